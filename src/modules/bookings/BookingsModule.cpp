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
    screens.add(QStringLiteral("BookingListingView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BookingListingView(ctx, BookingListingView::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("SalesBuyersListingView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new SalesBuyersListingView(ctx, SalesBuyersListingView::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("CashFlowView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new CashFlowView(ctx, extra.value(QStringLiteral("gst")).toBool());
    });
    screens.add(QStringLiteral("BookingDetailsView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BookingDetailsView(ctx, BookingDetailsView::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("ViewDocumentsView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ViewDocumentsView(ctx, ViewDocumentsView::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("PaymentReceivedListingView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PaymentReceivedListingView(ctx, PaymentReceivedListingView::Arguments::fromExtra(extra));
    });
    screens.add(QStringLiteral("PenaltyScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PenaltyScreen(ctx, extra.value(QStringLiteral("flat_buyer_id")).toString());
    });
}

} // namespace orvane::bookings
