#pragma once

// Work orders: the request wizard (by percentage or by quantity, for a
// consultant or a contractor, with the server's previews, drafts and
// submission), the requested work-order list with its preview, assignment,
// digital issue or rejection, and the hand signature.
//
// Other modules open these screens only through the registries:
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext:
//   "WorkOrderWidget"  the request wizard's first screen (the project hub's
//                      "Request Work Order" tile). Uses projectId, towerId,
//                      projectName, towerName and the three magic links.
//   "WoPreviewHtml"    one work order's PDF with the actions its status
//                      allows. Uses projectId, projectName, towerId (may be
//                      empty) and these `extra` entries (text):
//                        wo_order_id, wo_order_no, status ("Requested",
//                        "Assigned", "Issued", "project", ...), and optionally
//                        wo_doc (toJsonText of a workorders::ArrWoDoc).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/woRequestedViewScreen"  WoRequestedView. Uses project_id, project_name
//                      and, in response: towar_id, assign_to_id, flag_redirect
//                      ("Requested", "Assigned", "Issued", "RequestedNew").
//
// The request wizard ends on the project hub: its screens close themselves
// when the preference flagRedirectToWorkProgress reads "true" (see
// WizardScreen.h); the hub writes "false" before it opens the wizard.

namespace orvane::workorders {

void registerModule();

} // namespace orvane::workorders
