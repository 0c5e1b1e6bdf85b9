/*
 * Stacks the logo, an animation, a message and a button on a white status page, with the button's
 * action held in a lambda.
 */
#include "shell/ForcefullyUpdate.h"

#include "core/Settings.h"
#include "shell/StatusAnimation.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

ForcefullyUpdate::ForcefullyUpdate(QWidget *parent) : StatusPage(Qt::white, parent)
{
    setObjectName(QStringLiteral("ForcefullyUpdate"));
    addLogo(170);
    addItem(new StatusAnimation(StatusAnimation::Upgrade, QSize(400, 400), this));
    ui::AppText::Style style;
    style.fontSize = 18;
    style.weight = 600;
    style.align = Qt::AlignCenter;
    style.wrap = true;
    addItem(new ui::AppText(QStringLiteral("We have hit the streak and reached optimum level."), style, this), 8);
    m_update = new ui::SimpleButton(QStringLiteral("UPDATE NOW"), this, [] {
        // The address is read at each click, not when the page is made. A failed launch is only
        // logged, and the button can be pressed again.
        const QUrl page = Settings::instance().downloadPageUrl();
        if (!ui::SystemOpener::open(page))
            qCWarning(lcShell).noquote() << "Could not launch " + page.toString();
    });
    m_update->setFixedSize(200, 45);
    addItem(m_update, 24);
}

} // namespace orvane::shell
