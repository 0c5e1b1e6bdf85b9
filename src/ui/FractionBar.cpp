/*
 * Two fractions are kept apart: the one asked for and the one on screen. setFraction stores the
 * first and starts the animation, each step writes the second and asks for a repaint, and
 * paintEvent draws from the second alone.
 */
#include "ui/FractionBar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvane::ui {

FractionBar::FractionBar(const QColor &fill, QWidget *parent, int height) : QWidget(parent), m_fill(fill), m_height(height)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation.setDuration(kAnimationMs);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shown = v.toDouble();
        update();
    });
}

double FractionBar::clamped(double fraction)
{
    // qBound cannot order a NaN. Infinity is caught here too and gives 0, not 1.
    if (!std::isfinite(fraction))
        return 0;
    return qBound(0.0, fraction, 1.0);
}

double FractionBar::fromPercentText(const QString &percent)
{
    bool ok = false;
    const double v = percent.trimmed().toDouble(&ok);
    return ok ? clamped(v / 100.0) : 0.0;
}

void FractionBar::setFraction(double fraction)
{
    const double target = clamped(fraction);
    m_animation.stop();
    m_target = target;
    // qFuzzyCompare is relative and does not work against 0, so both sides are raised by 1.
    if (qFuzzyCompare(1.0 + m_shown, 1.0 + target))
        return;
    m_animation.setStartValue(m_shown);
    m_animation.setEndValue(target);
    m_animation.start();
}

void FractionBar::setTrackColor(const QColor &c)
{
    m_track = c;
    update();
}

void FractionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(track, m_track);
    const qreal w = width() * m_shown;
    if (w <= 0)
        return;
    QPainterPath fill;
    fill.addRoundedRect(QRectF(0, 0, w, height()), r, r);
    // A fill narrower than the bar's height has tighter ends than the track: 4 wide in a height of
    // 10, its corners would stick out of the track's round end, so they are cut to it.
    p.fillPath(fill.intersected(track), m_fill);
}

} // namespace orvane::ui
