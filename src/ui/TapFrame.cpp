#include "ui/TapFrame.h"

#include "ui/FocusRing.h"

#include <QMouseEvent>

namespace orvane::ui {

TapFrame::TapFrame(QWidget *parent) : QFrame(parent) {}

void TapFrame::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab reaches a frame that does something; Enter or Space taps it.
    if (m_onTap)
        FocusRing::makeTappable(this, [this] {
            if (auto onTap = m_onTap)
                onTap();
        });
    else
        FocusRing::makeTappable(this, {});
}

void TapFrame::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void TapFrame::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click && m_onTap) {
        auto onTap = m_onTap; // the tap may rebuild this frame's parent
        onTap();
    }
}

} // namespace orvane::ui
