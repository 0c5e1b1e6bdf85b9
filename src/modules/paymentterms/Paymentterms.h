#pragma once

// The payment-terms module: the payment-term step of a sale, membership or
// rehab-tenant booking, the lease schedule with its tenure dialog, and the
// booking preview that submits them.
//
// Screen keys (ui::ScreenRegistry), each taking its record from `extra`:
//   "PaymentTermsView"        extra["entry"]: booking::PaymentTermsView
//   "PaymentTermsViewTenant"  extra["entry"]: booking::PaymentTermsViewTenant
//   "SetLeasepaymenttermsview" extra["entry"]: booking::SetLeasepaymenttermsview
//   "BookingPreviewView", "Bookingleasepreviewview"
//                             extra["arguments"]: paymentterms::BookingPreviewView::Arguments
//                             (isLease for a lease)
//   "BookingPreview"          a booking waiting for approval: the project context and
//                             extra["flatBuyerRequest"]: sales::FlatBuyerRequestRef
//   "LeasePreview"            the record of a lease booking: the project context and extra
//                             flatBuyerId, mode ("SoldInventory" or a request list),
//                             memberShipForm ("0" offers other charges), flatBuyerRequest.
//                             "Received" opens "PaymentReceivedListingView" with extra
//                             projectName, flatPaymentHistory (QList<booking::FlatPaymentHistory>),
//                             total_gst_paid, total_gst_due, total_gst_payable,
//                             total_gst_generated_histry.
// The records' lists are shared, so every step holds the very lists of the
// screens before it.

namespace orvane::paymentterms {

void registerModule();

} // namespace orvane::paymentterms
