#include "ui/BusyAnimation.h"

#include <QPainter>
#include <QtMath>

namespace orvane::ui {

BusyAnimation::BusyAnimation(bool dark, QWidget *parent) : QWidget(parent), m_dark(dark)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % 60;
        update();
    });
}

void BusyAnimation::showEvent(QShowEvent *) { m_timer.start(); }
void BusyAnimation::hideEvent(QHideEvent *) { m_timer.stop(); }

void BusyAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect().center();
    const qreal r = qMin(width(), height()) * 0.32;
    const QColor base = m_dark ? QColor(255, 255, 255) : QColor(20, 20, 20);
    // A white disc behind keeps the figure readable over any screen.
    p.setPen(Qt::NoPen);
    p.setBrush(m_dark ? QColor(0, 0, 0, 200) : QColor(255, 255, 255, 230));
    p.drawEllipse(c, r * 1.55, r * 1.55);
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const qreal phase = (i * 60.0 / dots + m_frame) / 60.0;
        const qreal angle = phase * 2 * M_PI;
        QColor col = base;
        col.setAlphaF(0.15 + 0.85 * (double(i) / dots));
        p.setBrush(col);
        const qreal size = r * (0.12 + 0.16 * (double(i) / dots));
        p.drawEllipse(QPointF(c.x() + r * qCos(angle), c.y() + r * qSin(angle)), size, size);
    }
}

} // namespace orvane::ui
