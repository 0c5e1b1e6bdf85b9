#pragma once

// The excavation module: the log of excavation and debris vehicles of a slab,
// its detail page and the form that adds a vehicle entry; the supplies page
// of a slab and the history of purchase orders.
//
// Screen key (ui::ScreenRegistry), with a ProjectContext (projectId,
// towerId, projectName, towerName):
//   "Excavation"   ExcavationScreen; extra slab_id, slab_no (text). The RCC
//                  slab card's "Excavation/Debris".
//   "Supplies"     OrderSuppliesScreen; extra slab_id, slab_no. The slab
//                  card's "Order Supplies".
//   "OrderHistoryView"  the side menu's "Order History" (context unused).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/orderHistoryViewScreen"  OrderHistoryView; project_id, project_name and,
//                  in response, towar_id and navigation_flag ("SideMenu": the
//                  filter header and no back arrow). The "rccorderdeliver"
//                  notification pushes it.
//
// Screens it opens elsewhere by key: "RequestPurchaseOrderView" (extra
// slab_name, type_name, type_id), "UploadReportsScreen" (slab_id),
// "GrnListingView" (order_id); the route "/architechCertificate".
//
// Operations: "ws-default-excavation-value" (the tower's pick lists),
// "ws-excavation-list" (a page of entries), "ws-excavation-add" (multipart,
// a new entry with its challan files), "ws-get-rcc-booking-history" (the
// purchase orders), "ws-rcc-booking-details" (a slab's material bookings).

namespace orvane::excavation {

void registerModule();

} // namespace orvane::excavation
