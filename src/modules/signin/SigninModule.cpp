#include "CmsPageHtml.h"
#include "MyProfileView.h"
#include "SideMenuScreen.h"
#include "TutorialScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::signin {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    // The two home pages, made in the navigator's host (the first page of a start).
    routes.add(QStringLiteral("/tutorial"), [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new TutorialScreen(parent); });
    routes.add(QStringLiteral("/dashboard"), [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new SideMenuScreen(parent); });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("TutorialScreen"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new TutorialScreen;
    });
    screens.add(QStringLiteral("SideMenuScreen"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new SideMenuScreen;
    });
    screens.add(QStringLiteral("MyProfileView"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new MyProfileView;
    });
    // extra: "cmsId" ("1" About Us, "3" privacy policy, "4" terms), "openedFrom" ("SideMenu" hides the back arrow).
    screens.add(QStringLiteral("CmsPageHtml"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        const QString from = extra.value(QStringLiteral("openedFrom"), ctx.fromSideMenu() ? QStringLiteral("SideMenu") : QStringLiteral("Home")).toString();
        return new CmsPageHtml(extra.value(QStringLiteral("cmsId"), QStringLiteral("1")).toString(), from);
    });
}

} // namespace orvane::signin
