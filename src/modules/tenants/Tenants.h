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
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra`:
//   "RentREceiptScreen"   extra "tenant_id": the tenant whose payments show.
//   "TenantDetail"        a rehab tenant's allotment; extra "flat_id", "tenent_id",
//                         "inventy_parking_number" (sent back on save) and
//                         "podium_list" (QList<sales::PodiumList>, its slots
//                         shared with the opener). "PROCEED" opens
//                         "PaymentTermsViewTenant" with extra "entry".
//   "TenantOverViewPage"  the dashboard card (the context alone); the project
//                         overview places it last.
//
// Opens: "ViewDocumentsView" (flat_buyer_id = the tenant id, flat_funding_type
// "", kind "TENANAT", tenant_name, member_ship_form "0", compensation_receipt).

namespace orvane::tenants {

void registerModule();

} // namespace orvane::tenants
