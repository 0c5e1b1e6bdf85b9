#pragma once

// The sales leads of a project.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra`:
//   "SalesLeadPage"         the lead list; optional assign_to_id (the task
//                           manager's assignee, sent with every request).
//   "SalesLeadDeatilsPage"  one lead: lead (the SalesLead as JSON text),
//                           client_access. The interest choices and the
//                           masking come from the lead list's last answer.
//   "OverviewPageSales"     the lead dashboard.
//   "TenantPdfView"         the server's PDF of a lead: lead_id.
//   "AddSalesLeadPage"      the lead form: client_access; mode "edit" with
//                           lead (JSON text) corrects that lead with the
//                           details' lists, else a new lead with the list's.
//                           Closed with the result "leave-details" after an
//                           edit, which closes the details as well.
//
// Screen keys these open (nothing opens, logged, while a key is not
// registered): "BookingDetailsView" (flat_buyer_id, mode "SoldInventory",
// title ""), "BookaSaleFormView" (mode "BookNewSale", buyerName, emailId,
// mobileNumber, mst_sales_lead_id, broker_name, salesLeadData = the lead as
// JSON text).
//
// Exported: the records (SalesLeadRecords.h: SalesLead for the booking
// screens, the list answer, the reference lists; LeadDashboardRecords.h) and
// the shared lead state (LeadSession.h).

namespace orvane::leads {

void registerModule();

} // namespace orvane::leads
