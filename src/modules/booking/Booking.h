#pragma once

// The booking module: the booking form of one or more flats (reserve, reject,
// proceed, the charge and total calculation), the buyer step after PROCEED
// (it opens the payment-terms module's step or lease schedule) and the records the booking screens read,
// exported for the payment-terms, booking-records and tenant modules:
// BookingRecords.h (flat list, payment details, buyer-step records) and
// BookingCalculation.h (BookingFigures, recalculate) and PaymentTermsEntry.h (what
// the payment-term step is opened with: PaymentTermsView, PaymentTermsViewTenant).
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   BookaSaleFormArgs   the booking form; the mode ("InventoryNew", "Reserve Avail",
//                       "Reserve", "Inventory", anything else a new sale) says what it
//                       starts from, the other values are what that mode reads.
//   MembershipFormArgs  the club-membership form ("BookNewSale", "InventoryNew", "Reserve").
// The buyer step opens the payment-terms module's paymentterms::PaymentTermsViewArgs
// and paymentterms::SetLeaseTermsArgs.

#include "modules/booking/BookingRecords.h"
#include "ui/ScreenArgs.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace orvane::booking {

void registerModule();

// The buyers of a booking, shared by the form and the steps after it.
using BuyerContacts = std::shared_ptr<QList<FlatBuyerInfo>>;

struct BookaSaleFormArgs {
    static constexpr const char *screen = "BookaSaleFormView";
    QString mode{};
    QString towarName{};
    FlatBuyerRequestRef flatBuyerRequest{}; // may be null
    std::optional<CustomChargeGroups> customCharges{};
    QString floor_type_id{};
    std::optional<QStringList> flatNoIds{};
    QString totalflatAreaCount{};
    QString strBuyerID{};
    QString flatbuyerid{};
    QString flatidfk{};
    QString buyerName{}, emailId{}, mobileNumber{};
    // The sales lead the booking comes from (its id and broker's company name).
    QString salesLeadId{}, salesLeadBrokerName{};
    BuyerContacts buyerContactDetails{}; // may be null
};

struct MembershipFormArgs {
    static constexpr const char *screen = "MembershipFormView";
    QString mode{};
    FlatBuyerRequestRef flatBuyerRequest{}; // may be null ("Reserve" has one)
    std::optional<QStringList> flatNoIds{};
    QString memberShipform = QStringLiteral("0"); // as handed in; PROCEED always marks a membership
    QString strBuyerID{};
};

} // namespace orvane::booking
