#include "modules/tenants/Tenants.h"

#include "modules/tenants/RentREceiptScreen.h"
#include "modules/sales/SalesRules.h"
#include "modules/tenants/TenantDetail.h"
#include "modules/tenants/TenantManagementList.h"
#include "modules/tenants/TenantOverViewPage.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::tenants {

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/tenantManagementScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new TenantManagementList(args ? *args : NotificationArgs{});
    });
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("RentREceiptScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new RentREceiptScreen(ctx, extra.value(QStringLiteral("tenant_id")).toString());
    });
    screens.add(QStringLiteral("TenantDetail"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        TenantDetail::Args a;
        a.parkingReference = extra.value(QStringLiteral("inventy_parking_number")).toString();
        a.flatId = extra.value(QStringLiteral("flat_id")).toString();
        a.tenantId = extra.value(QStringLiteral("tenent_id")).toString();
        a.podiums = extra.value(QStringLiteral("podium_list")).value<QList<sales::PodiumList>>();
        return new TenantDetail(ctx, a);
    });
    screens.add(QStringLiteral("TenantOverViewPage"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new TenantOverViewPage(ctx);
    });
}

} // namespace orvane::tenants
