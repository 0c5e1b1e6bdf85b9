#pragma once

// Work orders: the request wizard (by percentage or by quantity, for a
// consultant or a contractor, with the server's previews, drafts and
// submission), the requested work-order list with its preview, assignment,
// digital issue or rejection, and the hand signature.
//
// Other modules open these screens only through the registries:
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   WorkOrderRequestArgs  the request wizard's first screen (the project hub's
//                         "Request Work Order" tile). Uses projectId, towerId,
//                         projectName, towerName and the three magic links.
//   WoPreviewArgs         one work order's PDF with the actions its status
//                         allows. Uses projectId, projectName, towerId (may be empty).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/woRequestedViewScreen"  WoRequestedView. Uses project_id, project_name
//                      and, in response: towar_id, assign_to_id, flag_redirect
//                      ("Requested", "Assigned", "Issued", "RequestedNew").
//
// The request wizard ends on the project hub: its screens close themselves
// when the preference flagRedirectToWorkProgress reads "true" (see
// WizardScreen.h); the hub writes "false" before it opens the wizard.

#include "ui/ScreenArgs.h"

#include <QString>

namespace orvane::workorders {

void registerModule();

struct WorkOrderRequestArgs {
    static constexpr const char *screen = "WorkOrderWidget";
};

struct WoPreviewArgs {
    static constexpr const char *screen = "WoPreviewHtml";
    ui::Needed<QString> woOrderId;
    QString woOrderNo{};
    QString status{}; // "Requested", "Assigned", "Issued", "project", ...
};

} // namespace orvane::workorders
