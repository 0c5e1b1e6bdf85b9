#pragma once

// The booking records and collections: the booking list (sale requests, sold
// inventory, reservations), a booking's penalties, details, received payments
// and documents (with the document lists and architect certificates), the
// buyers by payment state and the cash flow per construction stage.
// Records: BookingsRecords.h; rules: BookingsRules.h.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra` (text unless noted):
//   "BookingListingView"         kind ("SalesRequest", "SoldInventory", "Reserve"), gst (bool),
//                                member_ship_form, sales_plot_flag.
//   "SalesBuyersListingView"     mode, gst (bool), type_id ("1" total sold, "2" received,
//                                "3" overdue, anything else to receive), amount (the tile's text).
//   "CashFlowView"               gst (bool).
//   "BookingDetailsView"         flatBuyerRequest (sales::FlatBuyerRequestRef, may be absent),
//                                mode ("SoldInventory" or a request kind), flat_buyer_id,
//                                memberShipForm (default "0"), title, inventryFlatName, flatTotalValue.
//   "ViewDocumentsView"          flat_buyer_id (or tenant_id), flat_funding_type, kind ("" or
//                                "TENANAT"), tenant_name, sales_plot_flag (member_ship_form is
//                                read as the plot flag when absent), compensation_receipt (bool).
//   "PaymentReceivedListingView" flat_payment_history (QList<booking::FlatPaymentHistory>),
//                                total_gst_paid, total_gst_due, total_gst_payable,
//                                total_gst_generated_histry (a missing figure counts as "0").
//   "PenaltyScreen"              flat_buyer_id.
//
// Keys of other modules' screens these open:
//   "BookaSaleFormView"   mode "Reserve", customCharges, buyerContactDetails, towarName,
//                         strBuyerID, flatbuyerid, flatidfk, flatBuyerRequest (the list reloads after).
//   "LeasePreview"        flat_buyer_id, mode (the list kind), memberShipForm, flatBuyerRequest.
//   "BookingPreview"      flatBuyerRequest.
//   "IndividualBrokerList" mode "CASHFLOW", id, name, selected_total, type_id, gst, collectable,
//                         collected, balance.
//   "RentREceiptScreen"   tenant_id.

namespace orvane::bookings {

void registerModule();

} // namespace orvane::bookings
