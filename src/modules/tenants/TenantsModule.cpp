/*
 * Registers the module's named route and its three argument-based screens with the ui registries.
 * Only factories are stored, so no widget is built until a registry calls one; the constructors
 * are given no parent.
 */
#include "modules/tenants/Tenants.h"

#include "modules/tenants/RentREceiptScreen.h"
#include "modules/tenants/TenantDetail.h"
#include "modules/tenants/TenantManagementList.h"
#include "modules/tenants/TenantOverViewPage.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::tenants {

void registerModule()
{
    const ui::RouteDeclaration tenantManagementListRoute{
        .name = QStringLiteral("/tenantManagementScreen"),
        .screen = QStringLiteral("TenantManagementList"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("tenant")},
    };
    ui::RouteRegistry::instance().add(tenantManagementListRoute, [](const NotificationArgs *args) -> QWidget * {
        // args may be null, in which case the list opens with a default NotificationArgs.
        return new TenantManagementList(args ? *args : NotificationArgs{});
    });
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<RentReceiptArgs>([](const RentReceiptArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new RentREceiptScreen(ctx, a.tenantId);
    });
    screens.add<TenantDetailArgs>([](const TenantDetailArgs &a, const ProjectContext &ctx) -> QWidget * { return new TenantDetail(ctx, a); });
    // TenantOverviewArgs has no data and serves just as the key to the screen; the card works from
    // the context.
    screens.add<TenantOverviewArgs>([](const TenantOverviewArgs &, const ProjectContext &ctx) -> QWidget * {
        return new TenantOverViewPage(ctx);
    });
}

} // namespace orvane::tenants
