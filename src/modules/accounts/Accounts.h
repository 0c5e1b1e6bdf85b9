#pragma once

// The accounts module: the account-management hub and the account dashboard.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName, origin "Project" or "SideMenu"):
//   "AccountManagementView"  the hub (project hub tile, notifications).
//   "AccountManagement"      the same hub as the side menu's page.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/poRequestedViewScreen"  PoRequestedView: project_id, project_name,
//                             towar_name; response.flag_redirect the stage
//                             ("Verified", "Assigned", "Issued", other),
//                             response.towar_id, response.assign_to_id.
//
// What the list's cards open (screen keys, extra in brackets): "PoDetails"
// and "PoAssignedPreviewHtml" (order: JSON of the RccBookingHistory,
// order_id, po_no, stage, arr_po_doc: JSON of one ArrPoDoc; the context the
// order's project, tower and project name; PoDetails reads only "order"), "GrnListingView" and
// "ChalanScreen" (order_id). "E-Sign" opens the shared signature dialog
// (ui::SignatureUploadDialog, ws-set-po-hand-sign, part po_hand_sing).
//
// What the hub opens:
//   routes "/poRequestedViewScreen" and "/woRequestedViewScreen" with a
//   NotificationArgs (project_id, project_name, towar_name; response.towar_id
//   the current tower, assign_to_id "", flag_redirect the card's label);
//   keys "PaymentRequestedView" (extra "status": "Requested"/"Approved"),
//   "PaymentDueList" (extra "kind" "PaymentDue"/"PaymentOverDue", "amount",
//   "payment_type" "0"/"1") and "TrackAccountManagement", each with the
//   context and the current tower id; the dashboard (AccountDashboard) itself.
//
// The order details (PoDetails) open "PoPreviewHtml" (extra order_id, po_no)
// with "VIEW PO".
//
// Shared with the payments screens: the record Vendor (AccountRecords.h).

namespace orvane::accounts {

void registerModule();

} // namespace orvane::accounts
