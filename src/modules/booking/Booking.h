#pragma once

// The booking module: the booking form of one or more flats (reserve, reject,
// proceed, the charge and total calculation), the buyer step after PROCEED
// (it opens "PaymentTermsView" or "SetLeasepaymenttermsview" by key) and the records the booking screens read,
// exported for the payment-terms, booking-records and tenant modules:
// BookingRecords.h (flat list, payment details, buyer-step records) and
// BookingCalculation.h (BookingFigures, recalculate) and PaymentTermsEntry.h (what
// the payment-term step is opened with: PaymentTermsView, PaymentTermsViewTenant).
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra`:
//   "BookaSaleFormView"  mode ("InventoryNew", "Reserve Avail", "Reserve", "Inventory",
//                        anything else a new sale), and as the mode needs: towarName,
//                        flatBuyerRequest (sales::FlatBuyerRequestRef), customCharges
//                        (sales::CustomChargeGroups), floor_type_id, flatNoIds (QStringList),
//                        totalflatAreaCount, strBuyerID, flatbuyerid, flatidfk, buyerName,
//                        emailId, mobileNumber, mst_sales_lead_id and broker_name (the lead's),
//                        buyerContactDetails (booking::BuyerContacts, shared).
//   "MembershipFormView" mode ("BookNewSale", "InventoryNew", "Reserve"), flatNoIds (QStringList),
//                        flatBuyerRequest (sales::FlatBuyerRequestRef, "Reserve"), strBuyerID,
//                        memberShipform ("0" unless given).

namespace orvane::booking {

void registerModule();

} // namespace orvane::booking
