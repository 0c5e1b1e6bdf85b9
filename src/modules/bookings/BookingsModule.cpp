/*
 * Fills the shared screen registry with one factory per argument type, so a booking screen is
 * picked by the type of the arguments it is opened with.
 */
#include "modules/bookings/Bookings.h"

#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/CashFlowView.h"
#include "modules/bookings/PaymentReceivedListingView.h"
#include "modules/bookings/PenaltyScreen.h"
#include "modules/bookings/SalesBuyersListingView.h"
#include "modules/bookings/ViewDocumentsView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::bookings {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    // The lambdas name QWidget * as their return type because the deduced type would be a pointer
    // to the concrete view. The widget is created without a parent and no pointer is kept here, so
    // whoever receives it has to take ownership.
    screens.add<BookingListArgs>([](const BookingListArgs &a, const ProjectContext &ctx) -> QWidget * { return new BookingListingView(ctx, a); });
    screens.add<SalesBuyersArgs>([](const SalesBuyersArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new SalesBuyersListingView(ctx, a);
    });
    // This view takes just the gst value, not the whole arguments struct.
    screens.add<CashFlowArgs>([](const CashFlowArgs &a, const ProjectContext &ctx) -> QWidget * { return new CashFlowView(ctx, a.gst); });
    screens.add<BookingDetailsArgs>([](const BookingDetailsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new BookingDetailsView(ctx, a);
    });
    screens.add<DocumentsArgs>([](const DocumentsArgs &a, const ProjectContext &ctx) -> QWidget * { return new ViewDocumentsView(ctx, a); });
    screens.add<ReceivedPaymentsArgs>([](const ReceivedPaymentsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PaymentReceivedListingView(ctx, a);
    });
    screens.add<PenaltyArgs>([](const PenaltyArgs &a, const ProjectContext &ctx) -> QWidget * { return new PenaltyScreen(ctx, a.flatBuyerId); });
}

} // namespace orvane::bookings
