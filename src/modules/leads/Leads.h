#pragma once

// The sales leads of a project.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra` (text):
//   "SalesLeadPage"  the lead list; optional assign_to_id (the task manager's
//                    assignee, sent with every request).
//
// Screen keys the lead list opens (nothing opens, logged, while a key is not
// registered): "SalesLeadDeatilsPage" (lead = the SalesLead as JSON text,
// client_access), "OverviewPageSales", "BookingDetailsView" (flat_buyer_id,
// mode "SoldInventory", title "").
//
// Exported: the records (SalesLeadRecords.h: SalesLead for the booking
// screens, the list answer, the reference lists) and the shared lead state
// (LeadSession.h).

namespace orvane::leads {

void registerModule();

} // namespace orvane::leads
