#pragma once

// The excavation module: the log of excavation and debris vehicles of a slab,
// its detail page and the form that adds a vehicle entry; the supplies page
// of a slab and the history of purchase orders.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName):
//   ExcavationArgs    ExcavationScreen of a slab. The RCC slab card's "Excavation/Debris".
//   SuppliesArgs      OrderSuppliesScreen of a slab. The slab card's "Order Supplies".
//   OrderHistoryArgs  the side menu's "Order History" (context unused).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/orderHistoryViewScreen"  OrderHistoryView; project_id, project_name and,
//                  in response, towar_id and navigation_flag ("SideMenu": the
//                  filter header and no back arrow). The "rccorderdeliver"
//                  notification pushes it.
//
// Screens it opens elsewhere: purchase::PurchaseRequestArgs (the slab and a
// preselected type), rccchecks::LabReportsArgs (the slab), payments::GrnListArgs
// (the order); the route "/architechCertificate".
//
// Operations: "ws-default-excavation-value" (the tower's pick lists),
// "ws-excavation-list" (a page of entries), "ws-excavation-add" (multipart,
// a new entry with its challan files), "ws-get-rcc-booking-history" (the
// purchase orders), "ws-rcc-booking-details" (a slab's material bookings).

#include "ui/ScreenArgs.h"

#include <QString>

namespace orvane::excavation {

void registerModule();

struct ExcavationArgs {
    static constexpr const char *screen = "Excavation";
    QString slabNo{};
    QString slabId{};
};

struct SuppliesArgs {
    static constexpr const char *screen = "Supplies";
    QString slabNo{};
    QString slabId{};
};

struct OrderHistoryArgs {
    static constexpr const char *screen = "OrderHistoryView";
};

} // namespace orvane::excavation
