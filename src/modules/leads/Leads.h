#pragma once

// The sales leads of a project.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   SalesLeadsArgs        the lead list; optional assignee (the task manager's,
//                         sent with every request).
//   SalesLeadDetailsArgs  one lead. The interest choices and the masking come
//                         from the lead list's last answer.
//   LeadsOverviewArgs     the lead dashboard.
//   LeadPdfArgs           the server's PDF of a lead.
//   AddSalesLeadArgs      the lead form: with a lead it corrects that lead with
//                         the details' lists, else a new lead with the list's.
//                         Closed with the result "leave-details" after an edit,
//                         which closes the details as well.
//
// Other modules' screens these open (nothing opens, logged, while one is not
// registered): bookings::BookingDetailsArgs (the lead's flat_buyer_id, mode
// "SoldInventory") and booking::BookaSaleFormArgs (mode "BookNewSale", the
// lead's buyer, id and broker).
//
// Exported: the records (SalesLeadRecords.h: SalesLead for the booking
// screens, the list answer, the reference lists; LeadDashboardRecords.h) and
// the shared lead state (LeadSession.h).

#include "modules/leads/SalesLeadRecords.h"
#include "ui/ScreenArgs.h"

#include <optional>

namespace orvane::leads {

void registerModule();

struct SalesLeadsArgs {
    static constexpr const char *screen = "SalesLeadPage";
    std::optional<QString> assignToId{}; // the task manager's assignee
};

struct SalesLeadDetailsArgs {
    static constexpr const char *screen = "SalesLeadDeatilsPage";
    ui::Needed<SalesLead> lead;
    std::optional<QString> clientAccess{};
};

struct AddSalesLeadArgs {
    static constexpr const char *screen = "AddSalesLeadPage";
    using Result = QString; // "leave-details" after an edit
    QString clientAccess{};
    std::optional<SalesLead> editLead{}; // none: a new lead
};

struct LeadsOverviewArgs {
    static constexpr const char *screen = "OverviewPageSales";
};

struct LeadPdfArgs {
    static constexpr const char *screen = "TenantPdfView";
    std::optional<QString> leadId{};
};

} // namespace orvane::leads
