/*
 * Builds a fixed column of logo, animation, title, message and button on a white status page. The
 * caller's retry callback is handed to the button, so the page itself holds no connection logic
 * and keeps only the button pointer for its accessor.
 */
#include "shell/NoInternetConnectionPage.h"
#include "ui/Look.h"

#include "shell/StatusAnimation.h"
#include "ui/kit/Kit.h"

namespace orvane::shell {

NoInternetConnectionPage::NoInternetConnectionPage(std::function<void()> retry, QWidget *parent)
    : StatusPage(Qt::white, parent)
{
    setObjectName(QStringLiteral("NoInternetConnectionPage"));
    addLogo(150);
    addItem(new StatusAnimation(StatusAnimation::Unreachable, QSize(400, 300), this));
    ui::AppText::Style title;
    title.fontSize = 20;
    title.weight = 600;
    title.align = Qt::AlignCenter;
    title.wrap = true;
    addItem(new ui::AppText(QStringLiteral("No Internet Connection"), title, this), 8);
    ui::AppText::Style body;
    body.fontSize = 16;
    body.color = ui::Theme::color(ui::Role::MutedInk);
    body.align = Qt::AlignCenter;
    body.wrap = true;
    auto *text = new ui::AppText(QStringLiteral("There is no internet connection!. Please check your internet signal."), body, this);
    text->setMaximumWidth(560);
    addItem(text, 10);
    // `retry` is moved from here, so it must not be used further down in the constructor.
    m_refresh = new ui::SimpleButton(QStringLiteral("REFRESH NOW"), this, std::move(retry));
    m_refresh->setFixedSize(150, 40);
    // The shared button's caption and side padding are made for wider buttons;
    // at 150 px the caption needs a little less of both to be seen whole.
    const ui::ButtonShape shape = ui::ButtonShape().text(ui::Theme::Size::Medium).pad(0, 6);
    // Font and look are both taken from the same `shape`; change the size or weight there, or the
    // two can disagree.
    m_refresh->setFont(ui::Theme::font(shape.fontPx, shape.weight));
    ui::setLook(m_refresh, ui::PrimaryButton::look(shape));
    addItem(m_refresh, 24);
}

} // namespace orvane::shell
