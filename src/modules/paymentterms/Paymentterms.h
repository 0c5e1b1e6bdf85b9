#pragma once

// The payment-terms module: the payment-term step of a sale, membership or
// rehab-tenant booking and the booking preview that submits it.
//
// Screen keys (ui::ScreenRegistry), each taking its record from `extra`:
//   "PaymentTermsView"        extra["entry"]: booking::PaymentTermsView
//   "PaymentTermsViewTenant"  extra["entry"]: booking::PaymentTermsViewTenant
//   "BookingPreviewView"      extra["arguments"]: paymentterms::BookingPreviewView::Arguments
// The records' lists are shared, so every step holds the very lists of the
// screens before it.

namespace orvane::paymentterms {

void registerModule();

} // namespace orvane::paymentterms
