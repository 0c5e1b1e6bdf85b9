/*
 * Registers the module's screens and its named route with factories, so a page is built only when
 * one of them is called. Both ways to the supply status end in the same widget, which takes a
 * NotificationArgs: the screen factory converts its ProjectContext first, while the route hands
 * its argument on.
 */
#include "modules/purchase/Purchase.h"

#include "modules/purchase/RequestPurchaseOrderView.h"
#include "modules/purchase/StatusOfSupplyView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::purchase {

namespace {
// The route argument of a context (the side menu's page and the hub's tile).
NotificationArgs supplyArgsOf(const ProjectContext &ctx)
{
    // Tested first, because a side-menu context gets the default arguments whole and none of its
    // own fields are copied.
    if (ctx.fromSideMenu())
        return NotificationArgs::sideMenuDefault();
    NotificationArgs a = ctx.toArgs();
    a.response.navigation_flag = QStringLiteral("Project");
    return a;
}
} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<PurchaseRequestArgs>([](const PurchaseRequestArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new RequestPurchaseOrderView(ctx, a.preselection);
    });
    screens.add<SupplyStatusArgs>([](const SupplyStatusArgs &, const ProjectContext &ctx) -> QWidget * {
        return new StatusOfSupplyView(supplyArgsOf(ctx));
    });
    const ui::RouteDeclaration statusOfSupplyViewRoute{
        .name = QStringLiteral("/statusOfSupplyViewScreen"),
        .screen = QStringLiteral("StatusOfSupplyView"),
        .argument = ui::RouteDeclaration::Argument::OrSideMenuDefault,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("partiallyordersupply")},
    };
    ui::RouteRegistry::instance().add(statusOfSupplyViewRoute, [](const NotificationArgs *args) -> QWidget * {
        // A null pointer means the route came without an argument, so it is tested before it is
        // dereferenced.
        return new StatusOfSupplyView(args ? *args : NotificationArgs::sideMenuDefault());
    });
}

} // namespace orvane::purchase
