/*
 * Makes the RCC screens reachable from elsewhere in the program. One call to registerModule() adds
 * a notification route to the route registry and four screen builders, keyed by argument type, to
 * the screen registry. What an opener passes in its arguments is combined here with the project
 * and tower of its context.
 */
#include "modules/rcc/Rcc.h"

#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/IssueReportedWorkProgress.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::rcc {

void registerModule()
{
    const ui::RouteDeclaration issueRccReportRoute{
        .name = QStringLiteral("/issueRccReportScreen"),
        .screen = QStringLiteral("IssueRccReport"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("slaberrordetails")},
    };
    ui::RouteRegistry::instance().add(issueRccReportRoute, [](const NotificationArgs *args) -> QWidget * {
        // A route opened without arguments still gets a screen, built from default-constructed
        // ones.
        return new IssueRccReport(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add<RccStructureArgs>([](const RccStructureArgs &, const ProjectContext &ctx) -> QWidget * { return new RccStructure(ctx); });
    // The project and tower come from the opener's context, the drawing and item from the
    // arguments.
    screens.add<RevisionArgs>([](const RevisionArgs &args, const ProjectContext &ctx) -> QWidget * {
        RevisionRccStructerView::Arguments a;
        a.projectId = ctx.projectId;
        a.towerId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.title = args.title;
        a.type = args.type;
        a.drawingId = args.drawingId;
        a.itemId = args.itemId;
        return new RevisionRccStructerView(a);
    });
    screens.add<HubIssuesArgs>([](const HubIssuesArgs &args, const ProjectContext &ctx) -> QWidget * {
        return new IssueReportedWorkProgress(ctx.projectName, ctx.towerName, args.issues);
    });
    // The context is ignored here, so the arguments must already name the project and tower.
    screens.add<IssueReportArgs>([](const IssueReportArgs &args, const ProjectContext &) -> QWidget * {
        return new IssueRccReport(args.variant, args.args);
    });
}

} // namespace orvane::rcc
