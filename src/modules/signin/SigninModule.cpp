/*
 * Adds two routes that take no argument to the shared route registry, each a declaration paired
 * with a factory that makes a new screen per call.
 */
#include "SideMenuScreen.h"
#include "TutorialScreen.h"
#include "ui/Navigator.h"

namespace orvane::signin {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    // The two home pages, made in the navigator's host (the first page of a start).
    const ui::RouteDeclaration tutorialScreenRoute{
        .name = QStringLiteral("/tutorial"),
        .screen = QStringLiteral("TutorialScreen"),
        .argument = ui::RouteDeclaration::Argument::None,
    };
    // The factory ignores the notification arguments, matching Argument::None; a parent that is
    // not null owns the new screen and deletes it.
    routes.add(tutorialScreenRoute, [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new TutorialScreen(parent); });
    const ui::RouteDeclaration sideMenuScreenRoute{
        .name = QStringLiteral("/dashboard"),
        .screen = QStringLiteral("SideMenuScreen"),
        .argument = ui::RouteDeclaration::Argument::None,
    };
    routes.add(sideMenuScreenRoute, [](const NotificationArgs *, QWidget *parent) -> QWidget * { return new SideMenuScreen(parent); });
}

} // namespace orvane::signin
