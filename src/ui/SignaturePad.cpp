/*
 * Records a hand signature as a list of polylines and turns them into a picture. The mouse, pen
 * and touch handlers all feed the same three steps: begin() opens a stroke, extend() adds points
 * while m_drawing holds, and end() closes it and reports the change. The pad on screen and the
 * exported picture share one stroke painter, so both draw a stroke the same way. toPng() goes
 * through toImage() to renderStrokes(), which sizes the picture by the points and not by the pad.
 */
#include "ui/SignaturePad.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QTouchEvent>
#include <cmath>

namespace orvane::ui {

// Flat caps stop at the end points, so a stroke of no length has no area to paint;
// drawSignatureStroke() handles that case apart.
static QPen signaturePen()
{
    return QPen(SignaturePad::penColor(), SignaturePad::penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// One stroke: a polyline, or a dot for a lone point (a tap leaves a mark).
static void drawSignatureStroke(QPainter &p, const QPolygonF &stroke)
{
    // Repeated points count as one, so a stroke given to addStroke() with the same point twice is
    // a dot too. The stroke must hold at least one point, because first() needs one.
    bool lone = true;
    for (const QPointF &pt : stroke)
        lone = lone && pt == stroke.first();
    if (lone) {
        p.setPen(Qt::NoPen);
        p.setBrush(SignaturePad::penColor());
        p.drawEllipse(stroke.first(), SignaturePad::penWidth / 2, SignaturePad::penWidth / 2);
        return;
    }
    p.setPen(signaturePen());
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(stroke);
}

SignaturePad::SignaturePad(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SignaturePad"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMinimumSize(100, 60);
}

// Also drops a stroke in progress: with m_drawing false, further moves add nothing until the next
// press.
void SignaturePad::clear()
{
    m_strokes.clear();
    m_drawing = false;
    update();
    Q_EMIT changed();
}

bool SignaturePad::isEmpty() const
{
    for (const QPolygonF &s : m_strokes)
        if (!s.isEmpty())
            return false;
    return true;
}

// Points are kept as given, not moved to the pad's edge as drawn ones are.
void SignaturePad::addStroke(const QPolygonF &stroke)
{
    if (stroke.isEmpty())
        return;
    m_strokes.append(stroke);
    update();
    Q_EMIT changed();
}

QPointF SignaturePad::inside(const QPointF &p) const
{
    // Points beyond the pad are drawn on its edge.
    return {qBound<qreal>(0, p.x(), width()), qBound<qreal>(0, p.y(), height())};
}

void SignaturePad::begin(const QPointF &p)
{
    m_drawing = true;
    m_strokes.append(QPolygonF{inside(p)});
    update();
}

void SignaturePad::extend(const QPointF &p)
{
    if (!m_drawing || m_strokes.isEmpty())
        return;
    const QPointF q = inside(p);
    // A release where the pointer already is adds no point, so a tap stays a single point.
    if (m_strokes.last().last() != q)
        m_strokes.last().append(q);
    update();
}

void SignaturePad::end()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    Q_EMIT changed();
}

void SignaturePad::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        begin(e->position());
}

void SignaturePad::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() & Qt::LeftButton)
        extend(e->position());
}

void SignaturePad::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // The release point goes in before end(), after which extend() would drop it.
        extend(e->position());
        end();
    }
}

void SignaturePad::tabletEvent(QTabletEvent *e)
{
    // Accepted, so the pen does not draw a second time through synthesised mouse events.
    switch (e->type()) {
    case QEvent::TabletPress:
        begin(e->position());
        break;
    case QEvent::TabletMove:
        // A pen hovering over the pad can send moves too; only a pressed one draws.
        if (e->buttons() != Qt::NoButton || e->pressure() > 0)
            extend(e->position());
        break;
    case QEvent::TabletRelease:
        extend(e->position());
        end();
        break;
    default:
        break;
    }
    e->accept();
}

void SignaturePad::touch(QTouchEvent *e)
{
    // One finger draws; the others are ignored.
    const QList<QEventPoint> &points = e->points();
    if (points.isEmpty())
        return;
    const QEventPoint &pt = points.first();
    switch (pt.state()) {
    case QEventPoint::Pressed:
        begin(pt.position());
        break;
    case QEventPoint::Updated:
        extend(pt.position());
        break;
    case QEventPoint::Released:
        extend(pt.position());
        end();
        break;
    default:
        break;
    }
}

bool SignaturePad::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        touch(static_cast<QTouchEvent *>(e));
        e->accept();
        return true;
    case QEvent::TouchCancel:
        // A cancelled touch keeps the points drawn so far as a finished stroke.
        end();
        e->accept();
        return true;
    default:
        return QWidget::event(e);
    }
}

void SignaturePad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPolygonF &s : std::as_const(m_strokes))
        drawSignatureStroke(p, s);
}

QImage SignaturePad::renderStrokes(const QList<QPolygonF> &strokes)
{
    bool any = false;
    qreal minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const QPolygonF &s : strokes)
        for (const QPointF &pt : s) {
            // The first point sets all four limits; starting from the zeros would stretch the
            // picture to the pad's corner.
            if (!any) {
                minX = maxX = pt.x();
                minY = maxY = pt.y();
                any = true;
            }
            minX = qMin(minX, pt.x());
            maxX = qMax(maxX, pt.x());
            minY = qMin(minY, pt.y());
            maxY = qMax(maxY, pt.y());
        }
    if (!any)
        return {};
    // The points' extent plus 6, cut to whole pixels; strokes 3 px in from the left and top.
    const int w = int(std::floor(maxX - minX + 6));
    const int h = int(std::floor(maxY - minY + 6));
    QImage img(qMax(1, w), qMax(1, h), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // For points from (10, 20) to (110.5, 60) the picture is 106 by 46 and everything shifts by
    // (-7, -17), so the point (10, 20) lands on (3, 3).
    p.translate(3 - minX, 3 - minY);
    for (const QPolygonF &s : strokes)
        if (!s.isEmpty())
            drawSignatureStroke(p, s);
    p.end();
    return img;
}

QImage SignaturePad::toImage() const { return renderStrokes(m_strokes); }

QByteArray SignaturePad::toPng() const
{
    const QImage img = toImage();
    if (img.isNull())
        return {};
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG"))
        return {};
    return bytes;
}

} // namespace orvane::ui
