/*
 * Draws a share as an arc over a full circle. The share is stored as a fraction from 0 to 1, and
 * each setter schedules a repaint.
 */
#include "ui/ProgressRing.h"

#include <QPainter>
#include <cmath>

namespace orvane::ui {

ProgressRing::ProgressRing(double percent, QWidget *parent, int diameter, int lineWidth)
    : QWidget(parent), m_diameter(diameter), m_line(lineWidth)
{
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPercent(percent);
}

void ProgressRing::setPercent(double percent)
{
    // NaN cannot be ordered by the clamp, so it counts as 0; 150 gives 1.0.
    m_fraction = std::isnan(percent) ? 0.0 : qBound(0.0, percent / 100.0, 1.0);
    update();
}

void ProgressRing::setColors(const QColor &done, const QColor &track)
{
    m_done = done;
    m_track = track;
    update();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path: width 4 needs an inset of 2 to stay inside the widget.
    const qreal inset = m_line / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(Qt::white);
    p.setPen(QPen(m_track, m_line));
    p.drawEllipse(r);
    if (m_fraction > 0) {
        p.setPen(QPen(m_done, m_line, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree and negative spans run clockwise: 25 per cent gives
        // -1440.
        p.drawArc(r, 90 * 16, -int(std::lround(m_fraction * 360 * 16)));
    }
}

} // namespace orvane::ui
