#pragma once

// The accounts module: the account-management hub and the account dashboard.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName, origin
// "Project" or "SideMenu"):
//   AccountManagementArgs  the hub (project hub tile, notifications, the
//                          overview's purchase card, the master dashboard, and
//                          the side menu's page).
//   PoDetailsArgs, PoAssignedPreviewArgs  what the requested-order list opens.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/poRequestedViewScreen"  PoRequestedView: project_id, project_name,
//                             towar_name; response.flag_redirect the stage
//                             ("Verified", "Assigned", "Issued", other),
//                             response.towar_id, response.assign_to_id.
//
// What the list's cards open: PoDetails or PoAssignedPreviewHtml (the order,
// with the order's project, tower and project name as the context), the
// payments module's GRN list and challans (payments::GrnListArgs,
// payments::ChalanArgs). "E-Sign" opens the shared signature dialog
// (ui::SignatureUploadDialog, ws-set-po-hand-sign, part po_hand_sing).
//
// What the hub opens:
//   routes "/poRequestedViewScreen" and "/woRequestedViewScreen" with a
//   NotificationArgs (project_id, project_name, towar_name; response.towar_id
//   the current tower, assign_to_id "", flag_redirect the card's label);
//   payments::PaymentRequestedArgs, payments::PaymentDueArgs and
//   payments::TrackAccountsArgs, each with the context and the current tower
//   id; the dashboard (AccountDashboard) itself.
//
// The order details (PoDetails) open payments::PoPreviewArgs with "VIEW PO".
//
// Shared with the payments screens: the record Vendor (AccountRecords.h).

#include "modules/accounts/PoListRecords.h"
#include "ui/ScreenArgs.h"

namespace orvane::accounts {

void registerModule();

// The account-management hub.
struct AccountManagementArgs {
    static constexpr const char *screen = "AccountManagementView";
};

// A verified order of the requested list: its details.
struct PoDetailsArgs {
    static constexpr const char *screen = "PoDetails";
    ui::Needed<RccBookingHistory> order;
};

// An assigned or issued order as one of its documents; the list that opened it
// reloads when it closes.
struct PoAssignedPreviewArgs {
    static constexpr const char *screen = "PoAssignedPreviewHtml";
    ui::Needed<QString> orderId;
    QString poNo{};
    QString stage{}; // "Assigned", "Issued", ...
    ArrPoDoc document{};
};

} // namespace orvane::accounts
