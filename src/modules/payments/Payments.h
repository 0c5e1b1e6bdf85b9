#pragma once

// The payments module: payment requests, vendor dues and the assignment
// tracking of the account-management hub.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId,
// towerId, projectName, towerName) and `extra`:
//   "PaymentRequestedView"    extra "status": "Requested" or "Approved".
//   "PaymentDueList"          extra "kind" ("PaymentDue"/"PaymentOverDue"),
//                             "amount" (the total as text), "payment_type" ("0"/"1").
//   "TrackAccountManagement"  the context alone (its tower name is shown).
//   "PoPreviewHtml"           extra "order_id", "po_no": the order's PDF, read only.
//   "ChalanScreen"            extra "order_id" (the context's project and tower names).
//   "GrnListingView"          extra "order_id" (the context's project id, tower id, name).
//   "PaymentCompanyList"      extra "vender_id", "vender_name": the vendor's history
//                             up to a date (its rows open PoPreviewHtml, the
//                             invoices, the challans and the payments shown).
//   "InvoiceList"             extra "order_id": the order's invoices in the project.
//   "ViewChallanList"         extra "order_id": the order's challans in the project.
// Named route "/paymentRequestedViewScreen": the requested payments of all
// projects ("ALL PROJECT", empty ids).
//
// A vendor of the dues list opens "PaymentCompanyList"; the tracking rows push "/poRequestedViewScreen" and
// "/woRequestedViewScreen".

namespace orvane::payments {

void registerModule();

} // namespace orvane::payments
