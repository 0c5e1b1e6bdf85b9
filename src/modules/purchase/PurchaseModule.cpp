#include "modules/purchase/Purchase.h"

#include "modules/purchase/InventoryManagement.h"
#include "modules/purchase/RequestPurchaseOrderView.h"
#include "modules/purchase/StatusOfSupplyView.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "modules/purchase/UploadChallanofPo.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::purchase {

namespace {
std::optional<RequestPurchaseOrderView::Preselection> preselectionOf(const QVariantMap &extra)
{
    const QString typeName = extra.value(QStringLiteral("type_name")).toString();
    if (typeName.isEmpty())
        return std::nullopt; // only an opener that gives a type preselects
    return RequestPurchaseOrderView::Preselection{extra.value(QStringLiteral("slab_name")).toString(), typeName,
                                                  extra.value(QStringLiteral("type_id")).toString()};
}

// The route argument of a context (the side menu's page and the hub's tile).
NotificationArgs supplyArgsOf(const ProjectContext &ctx)
{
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
    screens.add(QStringLiteral("RequestPurchaseOrderView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new RequestPurchaseOrderView(ctx, preselectionOf(extra));
    });
    screens.add(QStringLiteral("StatusOfSupplyView"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new StatusOfSupplyView(supplyArgsOf(ctx));
    });
    screens.add(QStringLiteral("SuppliesPoDetails"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        auto order = rccBookingHistoryFromJson(extra.value(QStringLiteral("order")).toString().toUtf8());
        if (!order)
            return nullptr;
        return new SuppliesPoDetails(ctx, order.value());
    });
    screens.add(QStringLiteral("UploadChallanofPo"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new UploadChallanofPo(ctx.projectId, ctx.projectName, extra.value(QStringLiteral("order_id")).toString());
    });
    screens.add(QStringLiteral("InventoryManagement"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new InventoryManagement(ctx);
    });

    ui::RouteRegistry::instance().add(QStringLiteral("/statusOfSupplyViewScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new StatusOfSupplyView(args ? *args : NotificationArgs::sideMenuDefault());
    });
}

} // namespace orvane::purchase
