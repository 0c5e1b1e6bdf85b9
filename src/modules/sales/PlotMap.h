#pragma once

// The plot map's drawing: a box of 600 x 462 that shows the site drawing with
// every plot painted over it (LinePainter), in a zoom-and-pan view. A tap is
// taken in the box's own coordinates, so zoom and pan do not change which
// plot it hits; the screen owns the hit test.

#include "modules/sales/PlotRecords.h"

#include <QGraphicsView>
#include <QImage>

class QGraphicsScene;

namespace orvane::sales {

// Paints every plot in list order: its red edges, then its opaque fill over
// them, then its name at the corners' mean less (4, 3).
class LinePainter {
public:
    static void paint(QPainter &p, const QList<plotlisting::PlotDetail> &plots);
};

class PlotMapView : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr int boxWidth = 600;
    static constexpr int boxHeight = 462;

    explicit PlotMapView(QWidget *parent = nullptr);
    void setPlots(const QList<plotlisting::PlotDetail> *plots);
    void setDrawing(const QImage &drawing);
    QImage drawing() const { return m_drawing; }
    void repaintPlots();
    void zoomBy(qreal factor);
    qreal zoom() const;
    // Where a point of the box is in the view's coordinates (tests tap there).
    QPoint viewPointOf(const QPointF &boxPoint) const;
    // Paints the box as it is drawn now (screenshots of the map alone).
    QImage renderBox() const;

Q_SIGNALS:
    // A tap (press and release without a drag) at a point of the box.
    void tapped(const QPointF &boxPoint);

protected:
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    friend class PlotBoxItem;
    QGraphicsScene *m_scene;
    class PlotBoxItem *m_box;
    const QList<plotlisting::PlotDetail> *m_plots = nullptr;
    QImage m_drawing;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace orvane::sales
