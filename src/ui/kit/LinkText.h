#pragma once

// A text that opens something: in the link colour (Role::Link unless the
// screen's link is another role), the pointing hand under the pointer, and a
// tappable control of the keyboard's ring (ui::FocusRing::makeTappable): Tab
// reaches it, Enter or Space opens it as a click does, and screen readers
// hear a link with its text and a Press action.
//
//     auto *more = new ui::LinkText(QStringLiteral("View All"), this);
//     connect(more, &ui::LinkText::clicked, this, [this] { openAll(); });

#include "ui/kit/Kit.h"

namespace orvane::ui {

class LinkText : public AppText {
    Q_OBJECT
public:
    explicit LinkText(const QString &text, QWidget *parent = nullptr, qreal fontPx = Theme::Size::Body,
                      Role role = Role::Link, bool underline = false);
    LinkText(const QString &text, const AppText::Style &style, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void init();
    bool m_pressed = false;
};

} // namespace orvane::ui
