/*
 * Fills a white StatusPage with the logo, the dropping-signal picture and the maintenance message,
 * in that order from top to bottom.
 */
#include "shell/UnderMaintainence.h"

#include "shell/StatusAnimation.h"
#include "ui/kit/Kit.h"

namespace orvane::shell {

QString UnderMaintainence::message()
{
    return QStringLiteral("We are going through Maintenance\n          It won't take too long!");
}

UnderMaintainence::UnderMaintainence(QWidget *parent) : StatusPage(Qt::white, parent)
{
    setObjectName(QStringLiteral("UnderMaintainence"));
    addLogo(170);
    // 400 px is the upper limit; fitPictures shrinks it in a low window.
    addItem(new StatusAnimation(StatusAnimation::Unreachable, QSize(400, 400), this));
    ui::AppText::Style style;
    style.fontSize = 18;
    style.weight = 600;
    style.align = Qt::AlignCenter;
    style.wrap = true;
    addItem(new ui::AppText(message(), style, this), 8);
}

} // namespace orvane::shell
