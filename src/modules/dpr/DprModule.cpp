/*
 * Connects the daily report screens to navigation: one named route that a notification can also
 * open, and three factories looked up by the type of their argument struct. Each factory repacks
 * its arguments into what a screen's constructor takes and returns a new widget.
 */
#include "Dpr.h"

#include "DailyProgressReport.h"
#include "TaskListScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::dpr {

void registerModule()
{
    const ui::RouteDeclaration dailyProgressReportRoute{
        .name = QStringLiteral("/dailyProgressReportScreen"),
        .screen = QStringLiteral("DailyProgressReport"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("generatedpr")},
    };
    // A null pointer is replaced by a default NotificationArgs, so the screen is still built, with
    // empty arguments.
    ui::RouteRegistry::instance().add(dailyProgressReportRoute, [](const NotificationArgs *args) -> QWidget * {
        return new DailyProgressReport(args ? *args : NotificationArgs{});
    });
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<SlabDprArgs>([](const SlabDprArgs &args, const ProjectContext &ctx) -> QWidget * {
        // The context supplies the base values; the tower and slab assignments below must follow
        // it, or toArgs would overwrite them.
        NotificationArgs a = ctx.toArgs();
        a.towar_name = ctx.towerName;
        a.response.towar_id = ctx.towerId;
        a.response.slab_id = args.slabId;
        a.response.slab_no = args.slabNo;
        return new DailyProgressReport(a);
    });
    screens.add<TaskListArgs>([](const TaskListArgs &args, const ProjectContext &ctx) -> QWidget * {
        TaskListScreen::Arguments a;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towarName = ctx.towerName;
        a.assignToId = args.assignToId;
        return new TaskListScreen(a);
    });
    // The context is ignored here, so any project or tower data must already be in args.args.
    screens.add<DprVariantArgs>([](const DprVariantArgs &args, const ProjectContext &) -> QWidget * {
        auto *list = new DailyProgressReport(args.args, args.variant);
        list->setObjectName(args.objectName);
        return list;
    });
}

} // namespace orvane::dpr
