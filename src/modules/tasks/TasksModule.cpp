/*
 * Registers a factory for each of two screens under its argument struct; each factory builds a new
 * page from the project context.
 */
#include "modules/tasks/Tasks.h"

#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "ui/ScreenRegistry.h"

namespace orvane::tasks {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<TaskDashboardArgs>([](const TaskDashboardArgs &, const ProjectContext &ctx) -> QWidget * {
        return new TaskCountScreen(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName);
    });
    // The task and the origin flag come from the arguments, the project and tower from the
    // context.
    screens.add<TaskDetailsArgs>([](const TaskDetailsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new TaskDetailsScreen(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName, a.task, a.fromTaskList);
    });
}

} // namespace orvane::tasks
