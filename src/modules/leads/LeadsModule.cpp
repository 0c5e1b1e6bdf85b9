/*
 * Connects the lead screens' argument structs with the pages that show them. Each registered
 * builder copies the project and tower from the context, adds what its own arguments carry, and
 * returns a new page; the PDF page needs only the lead id. The details page and the lead form also
 * draw on the LeadSession that the other lead screens fill.
 */
#include "Leads.h"

#include "AddSalesLeadPage.h"
#include "LeadSession.h"
#include "OverviewPageSales.h"
#include "SalesLeadDeatilsPage.h"
#include "SalesLeadPage.h"
#include "TenantPdfView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::leads {

void registerModule()
{
    auto &registry = ui::ScreenRegistry::instance();
    registry.add<SalesLeadsArgs>([](const SalesLeadsArgs &args, const ProjectContext &ctx) -> QWidget * {
        SalesLeadPage::Arguments a;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towarName = ctx.towerName;
        a.assignToId = args.assignToId;
        return new SalesLeadPage(a);
    });
    registry.add<SalesLeadDetailsArgs>([](const SalesLeadDetailsArgs &args, const ProjectContext &ctx) -> QWidget * {
        const LeadSession &s = LeadSession::instance();
        SalesLeadDeatilsPage::Arguments a;
        a.lead = args.lead;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towarName = ctx.towerName;
        a.clientAccess = args.clientAccess;
        // The session may still hold another project's values. In that case the interests and the
        // list answer keep their defaults, and the details page opens without them.
        const bool sameProject = s.projectId() == ctx.projectId && s.towerId() == ctx.towerId;
        if (sameProject) {
            a.interests = s.lists.intrestFilters;
            a.listAnswer = s.leadListResponse;
        }
        return new SalesLeadDeatilsPage(a);
    });
    registry.add<AddSalesLeadArgs>([](const AddSalesLeadArgs &args, const ProjectContext &ctx) -> QWidget * {
        LeadSession &s = LeadSession::instance();
        AddSalesLeadPage::Arguments a;
        a.projectId = ctx.projectId;
        a.projectName = ctx.projectName;
        a.towarId = ctx.towerId;
        a.towarName = ctx.towerName;
        a.clientAccess = args.clientAccess;
        if (args.editLead) {
            a.dataEdit = *args.editLead;
            // False marks the correction of an existing lead; for a new lead the field keeps its
            // default.
            a.dataEditBool = false;
            // The form gets a pointer into the session, not a copy. The session outlives the page,
            // but the page sees each later refill or clear() of the lists.
            a.lists = &s.detailsLists; // the details' lists
        } else {
            a.lists = &s.lists; // the list page's lists
        }
        return new AddSalesLeadPage(a);
    });
    registry.add<LeadsOverviewArgs>([](const LeadsOverviewArgs &, const ProjectContext &ctx) -> QWidget * {
        // The values fill Arguments by position: project id, tower id, project name, tower name.
        // All four are strings, so a wrong order would still compile.
        return new OverviewPageSales({ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName});
    });
    registry.add<LeadPdfArgs>([](const LeadPdfArgs &args, const ProjectContext &) -> QWidget * { return new TenantPdfView(args.leadId); });
}

} // namespace orvane::leads
