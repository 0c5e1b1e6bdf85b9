/*
 * Stacks two white, centred, wrapping texts on the dark status page: the product name, then the
 * error as it was passed in, which is also kept for error().
 */
#include "shell/ApiFailWid.h"

#include "ui/kit/Kit.h"

namespace orvane::shell {

ApiFailWid::ApiFailWid(const QString &error, QWidget *parent) : StatusPage(background(), parent), m_error(error)
{
    setObjectName(QStringLiteral("ApiFailWid"));
    ui::AppText::Style style;
    style.fontSize = 20;
    style.color = Qt::white;
    style.align = Qt::AlignCenter;
    style.wrap = true;
    addItem(new ui::AppText(QStringLiteral("Orvane"), style, this));
    auto *text = new ui::AppText(error, style, this);
    text->setObjectName(QStringLiteral("apiFailError"));
    text->setMaximumWidth(700);
    addItem(text, 8);
}

} // namespace orvane::shell
