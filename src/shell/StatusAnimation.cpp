/*
 * Paints the looping pictures as a function of elapsed time: a timer asks for repaints, and
 * paintEvent turns the seconds since construction into positions, phases and colours. No frame
 * state is kept, so a late or skipped repaint only makes the motion coarser. The timer runs only
 * between the show and hide events.
 */
#include "shell/StatusAnimation.h"
#include "ui/Theme.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace orvane::shell {

StatusAnimation::StatusAnimation(Kind kind, QSize size, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_started(QDateTime::currentMSecsSinceEpoch())
{
    m_hint = size;
    setFixedSize(size);
    // About 30 repaints a second.
    m_timer.setInterval(33);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void StatusAnimation::showEvent(QShowEvent *) { m_timer.start(); }
// m_started is left alone, so a page shown again continues where the clock has got to, not from
// the beginning.
void StatusAnimation::hideEvent(QHideEvent *) { m_timer.stop(); }

void StatusAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Every picture is drawn in a 200 x 200 box, centred and scaled to fit.
    const qreal scale = qMin(width(), height()) / 200.0;
    // The shift comes before the scaling, so it is in widget pixels: a 400 x 300 widget gives
    // scale 1.5 and a shift of (50, 0).
    p.translate((width() - 200 * scale) / 2, (height() - 200 * scale) / 2);
    p.scale(scale, scale);
    const qreal t = (QDateTime::currentMSecsSinceEpoch() - m_started) / 1000.0;
    switch (m_kind) {
    case Unreachable: drawUnreachable(p, t); break;
    case Upgrade: drawUpgrade(p, t); break;
    }
}

static QPainterPath cloudPath()
{
    QPainterPath c;
    c.addEllipse(QRectF(40, 92, 56, 56));
    c.addEllipse(QRectF(70, 62, 72, 72));
    c.addEllipse(QRectF(112, 90, 52, 52));
    c.addRoundedRect(QRectF(56, 112, 96, 36), 18, 18);
    // Merges the overlapping shapes into one outline; otherwise the pen would also draw the edges
    // inside the cloud.
    return c.simplified();
}

void StatusAnimation::drawUnreachable(QPainter &p, qreal t)
{
    // Shadow under the cloud.
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::StatusShadow));
    p.drawEllipse(QRectF(50, 172, 100, 12));
    const qreal bob = qSin(t * 2.0) * 3;
    // Set after the shadow is drawn, so the shadow stays still while everything below moves up and
    // down by 3.
    p.translate(0, bob);
    p.setBrush(ui::Theme::color(ui::Role::StatusFace));
    p.setPen(QPen(ui::Theme::color(ui::Role::StatusInk), 4));
    p.drawPath(cloudPath());
    // The signal bars fill one by one, then all drop out.
    const int phase = int(t * 2.5) % 5; // 0..3 bars lit, 4 = none
    const QPointF base(100, 138);
    for (int i = 0; i < 3; ++i) {
        const qreal r = 14 + i * 11;
        // Each phase lasts 0.4 s, a full round 2 s. Phase 2 lights arcs 0 and 1; phases 0 and 4
        // light none.
        const bool lit = phase < 4 && i <= phase - 1;
        p.setPen(QPen(lit ? ui::Theme::color(ui::Role::Success) : ui::Theme::color(ui::Role::StatusIdle), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: this starts at 45 degrees and spans 90,
        // an arc opening above the dot.
        p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(phase == 4 ? ui::Theme::color(ui::Role::DeepDanger) : ui::Theme::color(ui::Role::StatusInk));
    p.drawEllipse(QRectF(base.x() - 5, base.y() - 5, 10, 10));
    // The red stroke through the signal pulses while it is lost.
    const qreal a = 0.55 + 0.45 * qSin(t * 5.0);
    QColor red = ui::Theme::color(ui::Role::DeepDanger);
    // The alpha swings between 0.1 and 1.0 in phases 0 to 3 and is held at 1.0 in phase 4.
    red.setAlphaF(phase == 4 ? 1.0 : a);
    p.setPen(QPen(red, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 84), QPointF(132, 146));
}

void StatusAnimation::drawUpgrade(QPainter &p, qreal t)
{
    // Speed lines run past the rocket.
    p.setPen(QPen(ui::Theme::color(ui::Role::StatusLine), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const qreal x = 30 + i * 35;
        const qreal y = std::fmod(t * 160 + i * 47, 220) - 20;
        p.drawLine(QPointF(x, y), QPointF(x, y + 22));
    }
    const qreal lift = qSin(t * 3.0) * 5;
    // Puts the origin on the rocket's axis, so the shapes below mirror around x = 0.
    p.translate(100, 96 + lift);
    // Flame.
    const qreal flicker = 1.0 + 0.25 * qSin(t * 25.0);
    QPainterPath flame;
    flame.moveTo(-12, 42);
    // The curve reaches only halfway to its control point, so the tip moves between y = 57 and 67.
    flame.quadTo(0, 42 + 40 * flicker, 12, 42);
    flame.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::StatusAmber));
    p.drawPath(flame);
    QPainterPath inner;
    inner.moveTo(-6, 42);
    inner.quadTo(0, 42 + 22 * flicker, 6, 42);
    inner.closeSubpath();
    p.setBrush(ui::Theme::color(ui::Role::StatusYellow));
    p.drawPath(inner);
    // Fins.
    p.setBrush(ui::Theme::color(ui::Role::DeepDanger));
    QPolygonF left({QPointF(-18, 10), QPointF(-36, 44), QPointF(-18, 38)});
    QPolygonF right({QPointF(18, 10), QPointF(36, 44), QPointF(18, 38)});
    p.drawPolygon(left);
    p.drawPolygon(right);
    // Body.
    QPainterPath body;
    // Drawn after the flame and fins, so it covers the edges where they join.
    body.moveTo(0, -64);
    body.cubicTo(26, -40, 22, 20, 18, 44);
    body.lineTo(-18, 44);
    body.cubicTo(-22, 20, -26, -40, 0, -64);
    p.setBrush(ui::Theme::color(ui::Role::StatusPanel));
    p.setPen(QPen(ui::Theme::color(ui::Role::StatusDark), 4));
    p.drawPath(body);
    // Window.
    p.setBrush(ui::Theme::color(ui::Role::Link));
    p.drawEllipse(QPointF(0, -14), 10, 10);
}

} // namespace orvane::shell
