/*
 * Connects the module's screens to the two registries that create them. Routes are found by name
 * or notification type and build their screen from notification arguments; the other screens are
 * found by the type of their argument struct and take the project from the context. The factories
 * run later, when a screen is wanted, and return a new widget each time.
 */
#include "modules/legal/Legal.h"

#include "modules/legal/LegalLog.h"
#include "modules/legal/LegalScreen.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/legal/PlansAndElevation.h"
#include "modules/legal/VaultsScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"


namespace orvane::legal {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    const ui::RouteDeclaration permissionsRoute{
        .name = QStringLiteral("/permissions"),
        .screen = QStringLiteral("Permissions"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("permisson")},
    };
    // The arguments arrive as a pointer that may be null; the screen then starts from
    // default-constructed ones, so its constructor can take a plain reference.
    routes.add(permissionsRoute, [](const NotificationArgs *args) -> QWidget * {
        return new Permissions(args ? *args : NotificationArgs{});
    });
    const ui::RouteDeclaration legalScreenRoute{
        .name = QStringLiteral("/legal"),
        .screen = QStringLiteral("LegalScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("legal")},
    };
    routes.add(legalScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        return new LegalScreen(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    // The template argument is the lookup key: passing a TrackPermissionArgs selects this factory.
    // Project and tower come from the context, and the struct adds just the assignee.
    screens.add<TrackPermissionArgs>([](const TrackPermissionArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new TrackPermissionList(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName, a.assigneeId.value(), a.assigneeName);
    });
    // PlansArgs is not read; its type alone picks the screen.
    screens.add<PlansArgs>([](const PlansArgs &, const ProjectContext &ctx) -> QWidget * {
        return new PlansAndElevation(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName);
    });
    screens.add<VaultArgs>([](const VaultArgs &, const ProjectContext &) -> QWidget * { return new VaultsScreen; });
}

} // namespace orvane::legal
