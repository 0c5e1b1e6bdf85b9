#include "Leads.h"

#include "SalesLeadPage.h"
#include "ui/ScreenRegistry.h"

namespace orvane::leads {

void registerModule()
{
    ui::ScreenRegistry::instance().add(QStringLiteral("SalesLeadPage"),
                                       [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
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
}

} // namespace orvane::leads
