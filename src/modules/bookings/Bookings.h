#pragma once

// The booking records and collections: the booking list (sale requests, sold
// inventory, reservations), a booking's penalties, details, received payments
// and documents (with the document lists and architect certificates), the
// buyers by payment state and the cash flow per construction stage.
// Records: BookingsRecords.h; rules: BookingsRules.h.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   BookingListArgs       the booking list of one kind.
//   SalesBuyersArgs       the buyers by payment state.
//   CashFlowArgs          the cash flow per construction stage.
//   BookingDetailsArgs    one booking, loaded by its flat_buyer_id.
//   DocumentsArgs         the documents of a booking or of a tenant.
//   ReceivedPaymentsArgs  the payments received on a booking and its G.S.T totals,
//                         as the caller loaded them.
//   PenaltyArgs           the penalties of a booking.
//
// What these open in other modules: booking::BookaSaleFormArgs (a reservation;
// the list reloads after), paymentterms::LeasePreviewArgs, paymentterms::BookingPreviewArgs,
// sales::BrokerBuyersArgs (the cash flow's stage figures) and
// tenants::RentReceiptArgs (a tenant's compensation receipt).

#include "modules/booking/BookingRecords.h"
#include "ui/ScreenArgs.h"

#include <optional>

namespace orvane::bookings {

void registerModule();

struct BookingListArgs {
    static constexpr const char *screen = "BookingListingView";
    QString kind{};           // "SalesRequest", "SoldInventory", "Reserve"
    bool gst = false;       // amounts including GST
    QString membershipFlag{}; // "1": club memberships
    QString plotFlag{};       // handed to the documents page
};

struct SalesBuyersArgs {
    static constexpr const char *screen = "SalesBuyersListingView";
    QString mode{};
    bool gst = false;
    QString typeId{};    // "1" total sold, "2" received, "3" overdue, anything else to receive
    QString totalText{}; // the tile's amount
};

struct CashFlowArgs {
    static constexpr const char *screen = "CashFlowView";
    bool gst = false;
};

struct BookingDetailsArgs {
    static constexpr const char *screen = "BookingDetailsView";
    booking::FlatBuyerRequestRef record{};      // may be null; the server's record replaces it
    QString mode{};                             // "SoldInventory" or a request kind
    ui::Needed<QString> flatBuyerId;          // the booking to load
    QString memberShipForm = QStringLiteral("0");
    QString title{};                            // the heading when not empty
    std::optional<QString> inventryFlatName{};  // after the buyer's name in the heading
    std::optional<QString> flatTotalValue{};    // under "Total Value(100%)" when not empty
};

struct DocumentsArgs {
    static constexpr const char *screen = "ViewDocumentsView";
    ui::Needed<QString> holderId; // the booking's flat_buyer_id, or the tenant's id
    QString fundingType{};          // "1": bank funded
    QString kind{};                 // "" booking, the tenant kind for a tenant
    QString holderName{};           // the tenant's name
    QString plotFlag = QStringLiteral("0");
    bool compensation = false;    // the tenant has a compensation receipt
};

struct ReceivedPaymentsArgs {
    static constexpr const char *screen = "PaymentReceivedListingView";
    QList<booking::FlatPaymentHistory> payments{};
    // A figure the caller does not have counts as zero.
    QString gstPaid = QStringLiteral("0");
    QString gstDue = QStringLiteral("0");
    QString gstPayable = QStringLiteral("0");
    QString gstGenerated = QStringLiteral("0");
};

struct PenaltyArgs {
    static constexpr const char *screen = "PenaltyScreen";
    ui::Needed<QString> flatBuyerId;
};

} // namespace orvane::bookings
