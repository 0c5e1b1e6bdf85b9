/*
 * Paints the site drawing and its plots as a single scene item and turns mouse input into zoom,
 * panning and taps. PlotMapView holds the drawing but only points at the plot list, so the list
 * must outlive its use here and repaintPlots() must follow each change to it. The item sits
 * untransformed at the scene's origin, which makes scene coordinates and box coordinates the same;
 * the tapped signal relies on that.
 */
#include "modules/sales/PlotMap.h"

#include "modules/sales/SalesRules.h"
#include "ui/kit/Kit.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace orvane::sales {

void LinePainter::paint(QPainter &p, const QList<plotlisting::PlotDetail> &plots)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(7);
    for (const plotlisting::PlotDetail &plot : plots) {
        const auto points = plots::corners(plot);
        if (!points || points->isEmpty())
            continue;
        const qsizetype n = points->size();
        // Set again for each plot, because the label of the one before left the pen black.
        p.setPen(QPen(ui::Theme::color(ui::Role::PlotOutline), 2));
        // The modulo closes the outline: with four corners, i = 3 gives (3 + 1) % 4 = 0, so the
        // last edge runs back to the first corner.
        for (qsizetype i = 0; i < n; ++i)
            p.drawLine(points->at(i), points->at((i + 1) % n));
        p.setPen(Qt::NoPen);
        p.setBrush(plots::fillOf(plot));
        p.drawPath(plots::outlineOf(*points));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(plots::labelPosition(*points), QSizeF(PlotMapView::boxWidth, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   textOf(plot.inventry_flat_name));
    }
}

// The box: the drawing (scaled down only when larger, proportions kept,
// centred) under the painted plots.
class PlotBoxItem : public QGraphicsItem {
public:
    explicit PlotBoxItem(PlotMapView *view) : m_view(view) {}
    QRectF boundingRect() const override { return QRectF(0, 0, PlotMapView::boxWidth, PlotMapView::boxHeight); }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->fillRect(boundingRect(), Qt::white);
        const QImage &img = m_view->m_drawing;
        if (!img.isNull()) {
            // A drawing of 1200 x 800 shrinks to 600 x 400 and starts at (0, 31). One of 300 x 200
            // keeps its size and starts at (150, 131).
            QSizeF size = img.size();
            if (size.width() > boundingRect().width() || size.height() > boundingRect().height())
                size.scale(boundingRect().size(), Qt::KeepAspectRatio);
            const QRectF target(QPointF((boundingRect().width() - size.width()) / 2, (boundingRect().height() - size.height()) / 2), size);
            p->drawImage(target, img);
        }
        if (m_view->m_plots)
            LinePainter::paint(*p, *m_view->m_plots);
    }

private:
    PlotMapView *m_view;
};

PlotMapView::PlotMapView(QWidget *parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("plotMap"));
    m_scene = new QGraphicsScene(this);
    m_box = new PlotBoxItem(this);
    m_scene->addItem(m_box);
    m_scene->setSceneRect(m_box->boundingRect());
    setScene(m_scene);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(ui::Theme::color(ui::Role::SoftTint));
    setAlignment(Qt::AlignCenter);
}

void PlotMapView::setPlots(const QList<plotlisting::PlotDetail> *plots)
{
    m_plots = plots;
    repaintPlots();
}

void PlotMapView::setDrawing(const QImage &drawing)
{
    m_drawing = drawing;
    repaintPlots();
}

void PlotMapView::repaintPlots() { m_box->update(); }

// Ignores the whole step when the result would leave the range 0.5 to 8. From zoom 1, eleven
// single wheel notches reach about 7.43; a twelfth would give about 8.92 and changes nothing.
void PlotMapView::zoomBy(qreal factor)
{
    const qreal next = zoom() * factor;
    if (next < 0.5 || next > 8)
        return;
    scale(factor, factor);
}

// One axis is enough, as zoomBy scales both alike.
qreal PlotMapView::zoom() const { return transform().m11(); }

QPoint PlotMapView::viewPointOf(const QPointF &boxPoint) const { return mapFromScene(boxPoint); }

// Calls the item's paint directly, so the picture shows the whole box whatever the zoom and scroll
// position. The null arguments do no harm because that paint ignores them.
QImage PlotMapView::renderBox() const
{
    QImage img(boxWidth, boxHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    m_box->paint(&p, nullptr, nullptr);
    return img;
}

void PlotMapView::wheelEvent(QWheelEvent *e)
{
    // A usual wheel notch reports 120, so a delta of 240 gives two steps and a factor of 1.44.
    const int steps = e->angleDelta().y() / 120;
    if (steps == 0)
        return;
    zoomBy(std::pow(1.2, steps));
    e->accept();
}

void PlotMapView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressAt = e->position().toPoint();
        m_pressed = true;
    }
    QGraphicsView::mousePressEvent(e);
}

void PlotMapView::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class gets the release before any return below, so the hand drag it began on the
    // press can end.
    QGraphicsView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A drag pans the map; only a tap hits a plot.
    if ((e->position().toPoint() - m_pressAt).manhattanLength() > 6)
        return;
    // A tap gets here with |dx| + |dy| of at most 6: a shift of (3, 3) still counts, (4, 3) does
    // not. The view can also show ground outside the box, and the check below drops taps there.
    const QPointF p = mapToScene(e->position().toPoint());
    if (m_box->boundingRect().contains(p))
        Q_EMIT tapped(p);
}

} // namespace orvane::sales
