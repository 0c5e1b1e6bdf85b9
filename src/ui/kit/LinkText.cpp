/*
 * Raises clicked() when a left press on the label is released within it, and passes the same
 * signal to the focus ring so that keyboard use arrives at the same slots.
 */
#include "ui/kit/LinkText.h"

#include "ui/FocusRing.h"

#include <QMouseEvent>

namespace orvane::ui {

namespace {
AppText::Style linkStyle(qreal px, Role role, bool underline)
{
    AppText::Style s;
    s.fontSize = px;
    s.color = Theme::color(role);
    s.underline = underline;
    return s;
}
} // namespace

LinkText::LinkText(const QString &text, QWidget *parent, qreal fontPx, Role role, bool underline)
    : AppText(text, linkStyle(fontPx, role, underline), parent)
{
    init();
}

LinkText::LinkText(const QString &text, const AppText::Style &style, QWidget *parent) : AppText(text, style, parent)
{
    init();
}

void LinkText::init()
{
    setObjectName(QStringLiteral("LinkText"));
    setCursor(Qt::PointingHandCursor);
    FocusRing::makeTappable(this, [this] { Q_EMIT clicked(); });
}

void LinkText::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        // Accepting the press stops it from reaching the parent widget.
        e->accept();
        return;
    }
    AppText::mousePressEvent(e);
}

void LinkText::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        e->accept();
        // Qt delivers the release to the widget that took the press, even when the pointer has
        // left it, so dragging off the text cancels the click.
        if (rect().contains(e->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    AppText::mouseReleaseEvent(e);
}

} // namespace orvane::ui
