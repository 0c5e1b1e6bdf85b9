/*
 * Makes the excavation pages reachable from the rest of the application. One call fills two
 * process-wide tables: the screen registry, which maps an argument type to a function building the
 * page, and the route registry, which maps a named route. Nothing is built at registration, since
 * each page comes into being when its function runs.
 */
#include "modules/excavation/Excavation.h"

#include "modules/excavation/ExcavationScreen.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/excavation/OrderSuppliesScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::excavation {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<ExcavationArgs>([](const ExcavationArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new ExcavationScreen(ctx, a.slabNo, a.slabId);
    });
    screens.add<SuppliesArgs>([](const SuppliesArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new OrderSuppliesScreen(ctx, a.slabNo, a.slabId);
    });
    // The side menu's page: the filter header, no back arrow.
    screens.add<OrderHistoryArgs>([](const OrderHistoryArgs &, const ProjectContext &) -> QWidget * {
        // The page ignores its own arguments here and opens with the same default as the route
        // below uses.
        return new OrderHistoryView(NotificationArgs::sideMenuDefault());
    });
    // A notification's arguments (the application sets the side menu's default
    // for a push without any).
    const ui::RouteDeclaration orderHistoryViewRoute{
        .name = QStringLiteral("/orderHistoryViewScreen"),
        .screen = QStringLiteral("OrderHistoryView"),
        .argument = ui::RouteDeclaration::Argument::OrSideMenuDefault,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("rccorderdeliver")},
    };
    ui::RouteRegistry::instance().add(orderHistoryViewRoute, [](const NotificationArgs *args) -> QWidget * {
        // A null args means the route was opened without notification arguments.
        return new OrderHistoryView(args ? *args : NotificationArgs::sideMenuDefault());
    });
}

} // namespace orvane::excavation
