#pragma once

// The purchase module: purchase-order requests with their preview and
// submission, the status of supplies, the supplies of one order with its
// challans, the challan upload and the material inventory.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId,
// towerId, projectName, towerName, vendorMagicLink) and `extra`:
//   "RequestPurchaseOrderView"  the request form. The hub passes the context
//                               with the project's vendor invitation link; the
//                               slab supplies page adds "slab_name", "type_name"
//                               and "type_id" (a type preselected for row 0).
//   "StatusOfSupplyView"        the status of supplies as a side-menu page
//                               (the context of ProjectContext::sideMenu()).
//   "SuppliesPoDetails"         one order; extra "order": the order record
//                               (RccBookingHistory) as JSON text.
//   "UploadChallanofPo"         the challan upload; extra "order_id".
//   "InventoryManagement"       the material inventory of the context.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs (project_id,
// project_name, towar_name, and towar_id and navigation_flag of response):
//   "/statusOfSupplyViewScreen" StatusOfSupplyView; without an argument the
//                               side menu's default ("ALL PROJECT", "SideMenu").
//
// Opened by key, owned by other modules: "PoPreviewHtml" (extra "order_id",
// "po_no") and "GrnListingView" (extra "order_id").
//
// Records for other modules (orvane_purchase_records): PurchaseRecords.h,
// PurchaseRules.h, CitiesService.h, SupplyRecords.h, PurchaseOrderParts.h
// (VenderPhone, ArrPoDoc, TowarList, GradeType).

namespace orvane::purchase {

void registerModule();

} // namespace orvane::purchase
