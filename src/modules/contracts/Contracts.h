#pragma once

// Contractor contracts: contract categories, the contractors of a category
// and the work orders of one company, the contract detail of one work order,
// certification of work on a line, the invoices and the payments of a work
// order.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext:
//   "MyContracts"         the side-menu page: the categories when the extra
//                         groupFlag is "1", else the contractors; no back arrow.
//   "MycontractListView"  the categories (project hub tile, group_flag "1").
//   "MyContractsView"     the contractors; extra categoryId and developerId
//                         (text, may be empty).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/myContractsDetailViewScreen"  MyContractsDetailView: project_id,
//                         project_name and, in response, towar_id,
//                         wo_order_no and wo_order_id.
//
// The work-order document opens through the key "WoPreviewHtml" (status "project").

namespace orvane::contracts {

void registerModule();

} // namespace orvane::contracts
