/*
 * Tells the screen registry how to build each sales screen from its argument struct.
 * registerModule() adds one factory per struct type; code that wants a screen names only the
 * struct, and the factory picks the widget class and passes on the project context with the fields
 * that widget needs. This keeps callers free of the widget headers, which are included here
 * instead.
 */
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

// Adds to the one shared registry. The factories capture nothing, so they depend only on the
// arguments and context they are given.
void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    // No parent is passed in any of these factories, so the caller receives a widget it must place
    // or delete. This one also sends its first request from its constructor.
    screens.add<SalesHomeArgs>([](const SalesHomeArgs &, const ProjectContext &ctx) -> QWidget * { return new SalesManagementView(ctx); });
    screens.add<AvailableInventoryArgs>([](const AvailableInventoryArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new AvailableInventory(ctx, a.memberShipForm, a.saleAccTab);
    });
    screens.add<ParkingListArgs>([](const ParkingListArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new ParkingListScreen(ctx, a.flatId, a.heading);
    });
    screens.add<PlotMapArgs>([](const PlotMapArgs &a, const ProjectContext &ctx) -> QWidget * { return new PlotDisplayView(ctx, a.memberShipForm); });
    screens.add<PlotDetailsArgs>([](const PlotDetailsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PlotDetailsView(ctx, a.memberShipForm, a.selection);
    });
    screens.add<SalesBrochureArgs>([](const SalesBrochureArgs &, const ProjectContext &ctx) -> QWidget * { return new SalesBrochure(ctx); });
    screens.add<BrokerManagementArgs>([](const BrokerManagementArgs &, const ProjectContext &ctx) -> QWidget * {
        return new BrokerManagementList(ctx);
    });
    // Hands over the whole struct, so a new field in it reaches the screen without a change here.
    screens.add<BrokerBuyersArgs>([](const BrokerBuyersArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new IndividualBrokerList(ctx, a);
    });
    screens.add<BrokerMeetingsArgs>([](const BrokerMeetingsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new BrokerMettingDetail(ctx, a.brokerId);
    });
    screens.add<PartnerPaymentsArgs>([](const PartnerPaymentsArgs &a, const ProjectContext &ctx) -> QWidget * { return new PaymentCp(ctx, a.name); });
}

} // namespace orvane::sales
