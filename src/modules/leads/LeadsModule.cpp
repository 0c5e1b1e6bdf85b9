#include "Leads.h"

#include "AddSalesLeadPage.h"
#include "LeadSession.h"
#include "OverviewPageSales.h"
#include "SalesLeadDeatilsPage.h"
#include "SalesLeadPage.h"
#include "TenantPdfView.h"
#include "ui/ScreenRegistry.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLeadsModule, "orvane.leads.module")

namespace orvane::leads {

void registerModule()
{
    auto &registry = ui::ScreenRegistry::instance();
    registry.add(QStringLiteral("SalesLeadPage"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        SalesLeadPage::Arguments a;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towarName = ctx.towerName;
        const QVariant assignee = extra.value(QStringLiteral("assign_to_id"));
        if (assignee.isValid() && !assignee.isNull())
            a.assignToId = assignee.toString();
        return new SalesLeadPage(a);
    });
    registry.add(QStringLiteral("SalesLeadDeatilsPage"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        auto lead = fromJsonText<SalesLead>(extra.value(QStringLiteral("lead")).toString().toUtf8());
        if (!lead) {
            qCWarning(lcLeadsModule) << "the lead details were asked for without a readable lead";
            return nullptr;
        }
        const LeadSession &s = LeadSession::instance();
        SalesLeadDeatilsPage::Arguments a;
        a.lead = *lead;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towarName = ctx.towerName;
        if (extra.contains(QStringLiteral("client_access")))
            a.clientAccess = extra.value(QStringLiteral("client_access")).toString();
        const bool sameProject = s.projectId() == ctx.projectId && s.towerId() == ctx.towerId;
        if (sameProject) {
            a.interests = s.lists.intrestFilters;
            a.listAnswer = s.leadListResponse;
        }
        return new SalesLeadDeatilsPage(a);
    });
    registry.add(QStringLiteral("AddSalesLeadPage"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        LeadSession &s = LeadSession::instance();
        AddSalesLeadPage::Arguments a;
        a.projectId = ctx.projectId;
        a.projectName = ctx.projectName;
        a.towarId = ctx.towerId;
        a.towarName = ctx.towerName;
        a.clientAccess = extra.value(QStringLiteral("client_access")).toString();
        if (extra.value(QStringLiteral("mode")).toString() == QLatin1String("edit")) {
            auto lead = fromJsonText<SalesLead>(extra.value(QStringLiteral("lead")).toString().toUtf8());
            if (!lead) {
                qCWarning(lcLeadsModule) << "the lead form was asked to edit an unreadable lead";
                return nullptr;
            }
            a.dataEdit = *lead;
            a.dataEditBool = false;
            a.lists = &s.detailsLists; // the details' lists
        } else {
            a.lists = &s.lists; // the list page's lists
        }
        return new AddSalesLeadPage(a);
    });
    registry.add(QStringLiteral("OverviewPageSales"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new OverviewPageSales({ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName});
    });
    registry.add(QStringLiteral("TenantPdfView"), [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        std::optional<QString> id;
        if (extra.contains(QStringLiteral("lead_id")))
            id = extra.value(QStringLiteral("lead_id")).toString();
        return new TenantPdfView(id);
    });
}

} // namespace orvane::leads
