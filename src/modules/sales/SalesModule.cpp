#include "modules/sales/Sales.h"

#include "modules/sales/AvailableInventory.h"
#include "modules/sales/ParkingListScreen.h"
#include "modules/sales/SalesManagementView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::sales {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("SalesManagementView"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new SalesManagementView(ctx);
    });
    screens.add(QStringLiteral("AvailableInventory"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new AvailableInventory(ctx, extra.value(QStringLiteral("member_ship_form"), QStringLiteral("0")).toString(),
                                      extra.value(QStringLiteral("sale_acc_tab"), QStringLiteral("0")).toString());
    });
    screens.add(QStringLiteral("ParkingListScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ParkingListScreen(ctx, extra.value(QStringLiteral("flat_id")).toString(), extra.value(QStringLiteral("heading")).toString());
    });
}

} // namespace orvane::sales
