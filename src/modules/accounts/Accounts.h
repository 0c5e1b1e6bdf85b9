#pragma once

// The accounts module: the account-management hub and the account dashboard.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName, origin "Project" or "SideMenu"):
//   "AccountManagementView"  the hub (project hub tile, notifications).
//   "AccountManagement"      the same hub as the side menu's page.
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
// Shared with the payments screens: the record Vendor (AccountRecords.h).

namespace orvane::accounts {

void registerModule();

} // namespace orvane::accounts
