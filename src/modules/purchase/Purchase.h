#pragma once

// The purchase module: purchase-order requests with their preview and
// submission, the status of supplies, the supplies of one order with its
// challans, the challan upload and the material inventory.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName, vendorMagicLink):
//   PurchaseRequestArgs  the request form. The hub passes the context with the
//                        project's vendor invitation link; the slab supplies page
//                        adds a type preselected for row 0.
//   SupplyStatusArgs     the status of supplies as a side-menu page (the
//                        context of ProjectContext::sideMenu()) or the hub's.
// The status of supplies opens one order's supplies, its challan upload and
// the material inventory itself.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs (project_id,
// project_name, towar_name, and towar_id and navigation_flag of response):
//   "/statusOfSupplyViewScreen" StatusOfSupplyView; without an argument the
//                               side menu's default ("ALL PROJECT", "SideMenu").
//
// Opens other modules' payments::PoPreviewArgs and payments::GrnListArgs.
//
// Records for other modules (orvane_purchase_records): PurchaseRecords.h (with
// the rows' and slabs' wire forms), SupplyRecords.h, PurchaseOrderRecords.h
// (VenderPhone, ArrPoDoc, TowarList, GradeType).

#include "ui/ScreenArgs.h"

#include <QString>
#include <optional>

namespace orvane::purchase {

void registerModule();

// A type chosen for the request's first row (the slab supplies page's presets).
struct PurchasePreselection {
    QString slabName{};
    QString typeName{};
    QString typeId{};
};

struct PurchaseRequestArgs {
    static constexpr const char *screen = "RequestPurchaseOrderView";
    std::optional<PurchasePreselection> preselection{};
};

struct SupplyStatusArgs {
    static constexpr const char *screen = "StatusOfSupplyView";
};

} // namespace orvane::purchase
