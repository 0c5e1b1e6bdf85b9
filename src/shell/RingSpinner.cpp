/*
 * Draws a faint full ring with a brighter arc whose angle comes from elapsed time, so late or
 * dropped ticks do not slow the turn. The timer only requests repaints, and runs only between show
 * and hide.
 */
#include "shell/RingSpinner.h"

#include <QDateTime>
#include <QPainter>

namespace orvane::shell {

RingSpinner::RingSpinner(int diameter, qreal lineWidth, QColor color, int periodMs, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_line(lineWidth), m_color(color), m_period(qMax(1, periodMs))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_started = QDateTime::currentMSecsSinceEpoch();
}

void RingSpinner::showEvent(QShowEvent *) { m_timer.start(); }
void RingSpinner::hideEvent(QHideEvent *) { m_timer.stop(); }

void RingSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width must fit inside: a 5 px line gives an
    // inset of 3.
    const qreal inset = m_line / 2 + 0.5;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor track = m_color;
    track.setAlphaF(0.12);
    p.setPen(QPen(track, m_line));
    p.drawEllipse(r);
    const qint64 t = (QDateTime::currentMSecsSinceEpoch() - m_started) % m_period;
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock. With a 1200 ms period, t
    // = 0 gives 1440 (the top) and t = 300 gives 0, a quarter turn clockwise.
    const int start = int(-360.0 * 16 * t / m_period) + 90 * 16;
    QPen arc(m_color, m_line);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    p.drawArc(r, start, -100 * 16);
}

} // namespace orvane::shell
