#include "SideMenuScreen.h"
#include "TutorialScreen.h"
#include "ui/Navigator.h"

namespace orvane::signin {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    // The two home pages, made in the navigator's host (the first page of a start).
    routes.add(QStringLiteral("/tutorial"), [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new TutorialScreen(parent); });
    routes.add(QStringLiteral("/dashboard"), [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new SideMenuScreen(parent); });
}

} // namespace orvane::signin
