#pragma once

// The hand-signature pad of the signature dialogs (work orders, purchase
// orders): strokes drawn with the mouse, a pen or a finger in blue, width 3,
// on white. toPng() crops the picture to the drawn points: width and height
// are the points' extent plus 6 (whole pixels), the strokes 3 px from the
// left and top edges, butt caps, mitre joins, white background. Only the pad:
// the dialogs around it belong to their modules.

#include "ui/Theme.h"
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QWidget>

class QTabletEvent;
class QTouchEvent;

namespace orvane::ui {

class SignaturePad : public QWidget {
    Q_OBJECT
public:
    explicit SignaturePad(QWidget *parent = nullptr);

    static QColor penColor() { return Theme::color(Role::SignatureInk); }
    static constexpr qreal penWidth = 3.0;

    void clear();
    // No point drawn at all.
    bool isEmpty() const;
    // The strokes in pad coordinates, in drawing order.
    QList<QPolygonF> strokes() const { return m_strokes; }
    // Adds a whole stroke (keyboard-free input, tests).
    void addStroke(const QPolygonF &stroke);

    // The cropped picture of the strokes; a null image / empty bytes when empty.
    QImage toImage() const;
    QByteArray toPng() const;
    static QImage renderStrokes(const QList<QPolygonF> &strokes);

    QSize sizeHint() const override { return {450, 200}; }

Q_SIGNALS:
    // A stroke was added or the pad was cleared.
    void changed();

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void tabletEvent(QTabletEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void begin(const QPointF &p);
    void extend(const QPointF &p);
    void end();
    QPointF inside(const QPointF &p) const;
    void touch(QTouchEvent *e);

    QList<QPolygonF> m_strokes;
    bool m_drawing = false;
};

} // namespace orvane::ui
