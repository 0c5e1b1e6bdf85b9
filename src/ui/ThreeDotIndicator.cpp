/*
 * Draws an optional text and three dots and moves the emphasis from dot to dot with a timer.
 * Showing the widget starts the timer and hiding stops it; a tick advances the phase and asks for
 * a repaint, and painting reads that phase. The size hint and the painting work out the layout
 * separately from the same font and dot size, so a change to one must be made in the other.
 */
#include "ui/ThreeDotIndicator.h"

#include "ui/kit/Kit.h"

#include <QPainter>
#include <QTimerEvent>

namespace orvane::ui {

ThreeDotIndicator::ThreeDotIndicator(const QString &text, QWidget *parent, const QColor &color, int dotSize, int textPx)
    : QWidget(parent), m_text(text), m_color(color), m_dot(qMax(2, dotSize)), m_textPx(textPx)
{
    setObjectName(QStringLiteral("ThreeDotIndicator"));
    setAccessibleName(text.isEmpty() ? QStringLiteral("Waiting") : text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ThreeDotIndicator::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text.isEmpty() ? QStringLiteral("Waiting") : text);
    updateGeometry();
    update();
}

QFont ThreeDotIndicator::textFont() const
{
    QFont f(appFontFamily());
    f.setPixelSize(m_textPx);
    return f;
}

QSize ThreeDotIndicator::sizeHint() const
{
    const QFontMetrics fm(textFont());
    const int textWidth = m_text.isEmpty() ? 0 : fm.horizontalAdvance(m_text) + m_dot;
    // Each dot has a cell two dot sizes wide: size 6 gives 3 * 6 * 2 = 36 px.
    const int dotsWidth = 3 * m_dot * 2;
    return {textWidth + dotsWidth, qMax(fm.height(), m_dot * 2)};
}

void ThreeDotIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    if (!m_text.isEmpty()) {
        p.setFont(textFont());
        p.setPen(m_color);
        const QFontMetrics fm(textFont());
        p.drawText(QRect(0, 0, fm.horizontalAdvance(m_text), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        x = fm.horizontalAdvance(m_text) + m_dot;
    }
    // The dot of the current phase is full size and opaque, the others smaller and paler.
    const qreal cy = height() / 2.0 + (m_text.isEmpty() ? 0 : m_dot * 0.4);
    for (int i = 0; i < 3; ++i) {
        const bool current = i == m_phase;
        QColor c = m_color;
        c.setAlphaF(current ? 1.0 : 0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const qreal r = (current ? 1.0 : 0.7) * m_dot / 2.0;
        // Centres sit in the middle of their cells: with size 6 and no text they fall at 6, 18 and
        // 30.
        p.drawEllipse(QPointF(x + m_dot + i * m_dot * 2, cy), r, r);
    }
}

void ThreeDotIndicator::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_timer.start(stepMs, this);
}

void ThreeDotIndicator::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    m_timer.stop();
}

void ThreeDotIndicator::timerEvent(QTimerEvent *e)
{
    // The base class gets the ticks of other timers, so they cannot advance the phase.
    if (e->timerId() != m_timer.timerId())
        return QWidget::timerEvent(e);
    m_phase = (m_phase + 1) % 3;
    update();
}

} // namespace orvane::ui
