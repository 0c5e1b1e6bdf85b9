#pragma once

// The tenants module: the tenant list of a redevelopment project, a tenant's
// rent receipts, the rehab-tenant allotment editor and the tenant dashboard
// card of the project overview.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/tenantManagementScreen"  TenantManagementList. Uses project_id,
//                              project_name, towar_name and the towar_id of
//                              response (empty: the whole project).
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   RentReceiptArgs     the tenant whose payments show.
//   TenantDetailArgs    a rehab tenant's allotment ("PROCEED" opens
//                       paymentterms::PaymentTermsViewTenantArgs).
//   TenantOverviewArgs  the dashboard card (the context alone); the project
//                       overview places it last.
//
// Opens bookings::DocumentsArgs (the tenant id, kind "TENANAT", the tenant's
// name, whether a compensation receipt is there).

#include "modules/sales/FlatListRecords.h"
#include "ui/ScreenArgs.h"

namespace orvane::tenants {

void registerModule();

struct RentReceiptArgs {
    static constexpr const char *screen = "RentREceiptScreen";
    ui::Needed<QString> tenantId;
};

struct TenantDetailArgs {
    static constexpr const char *screen = "TenantDetail";
    QString parkingReference{}; // sent back as inventy_parking_number
    QString flatId{};
    QString tenantId{};
    QList<sales::PodiumList> podiums{}; // shared with the opener
};

struct TenantOverviewArgs {
    static constexpr const char *screen = "TenantOverViewPage";
};

} // namespace orvane::tenants
