#include "RccChecks.h"

#include "CheckListScreen.h"
#include "ReportUploadPage.h"
#include "SlabStatusScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::rccchecks {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    routes.add(QStringLiteral("/checklistScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new CheckListScreen(args ? *args : NotificationArgs{});
    });
    routes.add(QStringLiteral("/architechCertificate"), [](const NotificationArgs *args) -> QWidget * {
        return new ArchitechCertificate(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add<SlabChecklistArgs>([](const SlabChecklistArgs &args, const ProjectContext &ctx) -> QWidget * {
        NotificationArgs a = ctx.toArgs();
        a.response.slab_id = args.slabId;
        a.response.slab_no = args.slabNo;
        return new CheckListScreen(a);
    });
    screens.add<SlabStatusArgs>([](const SlabStatusArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new SlabStatusScreen(ctx.towerId, ctx.projectName, a.slabNo, a.check, a.slabId, a.reportSubmitted);
    });
    screens.add<TradeChecklistArgs>([](const TradeChecklistArgs &a, const ProjectContext &) -> QWidget * {
        return new CheckListScreen(a.variant, a.item);
    });
    screens.add<StatusPageArgs>([](const StatusPageArgs &a, const ProjectContext &) -> QWidget * {
        return new SlabStatusScreen(a.variant);
    });
    screens.add<LabReportsArgs>([](const LabReportsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new UploadReportsScreen(ctx.projectId, ctx.projectName, ctx.towerName, a.slabId);
    });
}

} // namespace orvane::rccchecks
