#include "modules/sales/Sales.h"

#include "modules/sales/AvailableInventory.h"
#include "modules/sales/BrokerManagementList.h"
#include "modules/sales/BrokerMettingDetail.h"
#include "modules/sales/IndividualBrokerList.h"
#include "modules/sales/ParkingListScreen.h"
#include "modules/sales/PaymentCp.h"
#include "modules/sales/PlotDetailsView.h"
#include "modules/sales/PlotDisplayView.h"
#include "modules/sales/SalesBrochure.h"
#include "modules/sales/SalesManagementView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::sales {

namespace {
QString extraText(const QVariantMap &extra, const char *key, const QString &fallback = {})
{
    return extra.value(QString::fromLatin1(key), fallback).toString();
}
} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("SalesManagementView"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new SalesManagementView(ctx);
    });
    screens.add(QStringLiteral("AvailableInventory"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new AvailableInventory(ctx, extraText(extra, "member_ship_form", QStringLiteral("0")),
                                      extraText(extra, "sale_acc_tab", QStringLiteral("0")));
    });
    screens.add(QStringLiteral("ParkingListScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ParkingListScreen(ctx, extraText(extra, "flat_id"), extraText(extra, "heading"));
    });
    screens.add(QStringLiteral("PlotDisplayView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PlotDisplayView(ctx, extraText(extra, "member_ship_form", QStringLiteral("0")));
    });
    screens.add(QStringLiteral("PlotDetailsView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PlotDetailsView(ctx, extraText(extra, "member_ship_form", QStringLiteral("0")),
                                   extra.value(QStringLiteral("selection")).value<plots::Selection>());
    });
    screens.add(QStringLiteral("SalesBrochure"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new SalesBrochure(ctx);
    });
    screens.add(QStringLiteral("BrokerManagementList"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new BrokerManagementList(ctx);
    });
    screens.add(QStringLiteral("IndividualBrokerList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new IndividualBrokerList(ctx, IndividualBrokerList::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("BrokerMettingDetail"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BrokerMettingDetail(ctx, extraText(extra, "broker_id"));
    });
    screens.add(QStringLiteral("PaymentCp"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PaymentCp(ctx, extraText(extra, "name"));
    });
}

} // namespace orvane::sales
