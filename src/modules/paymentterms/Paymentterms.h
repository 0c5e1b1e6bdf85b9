#pragma once

// The payment-terms module: the payment-term step of a sale, membership or
// rehab-tenant booking, the lease schedule with its tenure dialog, and the
// booking preview that submits them.
//
// Screens (ui::ScreenRegistry, by the argument structs below):
//   PaymentTermsViewArgs        the payment-term step of a sale or membership.
//   PaymentTermsViewTenantArgs  the payment-term step of a rehab-tenant allotment.
//   SetLeaseTermsArgs           the lease schedule of a lease booking.
//   BookingPreviewArgs          a booking waiting for approval, with the project context.
//   LeasePreviewArgs            the record of a lease booking, with the project context.
//                               "Received" opens bookings::ReceivedPaymentsArgs with the
//                               answer's payments and G.S.T totals.
// The records' lists are shared, so every step holds the very lists of the
// screens before it. The entries are the booking module's records
// (modules/booking/PaymentTermsEntry.h), filled there without this module.

#include "modules/booking/PaymentTermsEntry.h"
#include "ui/ScreenArgs.h"

namespace orvane::paymentterms {

void registerModule();

struct PaymentTermsViewArgs {
    static constexpr const char *screen = "PaymentTermsView";
    ui::Needed<booking::PaymentTermsView> entry;
};

struct PaymentTermsViewTenantArgs {
    static constexpr const char *screen = "PaymentTermsViewTenant";
    ui::Needed<booking::PaymentTermsViewTenant> entry;
};

struct SetLeaseTermsArgs {
    static constexpr const char *screen = "SetLeasepaymenttermsview";
    ui::Needed<booking::SetLeasepaymenttermsview> entry;
};

struct BookingPreviewArgs {
    static constexpr const char *screen = "BookingPreview";
    ui::Needed<booking::FlatBuyerRequestRef> record;
};

struct LeasePreviewArgs {
    static constexpr const char *screen = "LeasePreview";
    ui::Needed<QString> flatBuyerId;                // the booking whose payment details load
    QString mode{};                                   // "SoldInventory" or a request list
    QString memberShipForm = QStringLiteral("0");   // "0" offers the other charges
    booking::FlatBuyerRequestRef record{};            // the list's row
};

} // namespace orvane::paymentterms
