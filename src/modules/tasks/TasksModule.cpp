#include "modules/tasks/Tasks.h"

#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "ui/ScreenRegistry.h"

namespace orvane::tasks {

namespace {

UserTask taskOf(const QVariant &v)
{
    if (v.canConvert<UserTask>() && v.metaType() == QMetaType::fromType<UserTask>())
        return v.value<UserTask>();
    auto parsed = fromJsonText<UserTask>(v.toString().toUtf8());
    return parsed ? parsed.value() : UserTask{};
}

} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("TaskCountScreen"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new TaskCountScreen(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName);
    });
    screens.add(QStringLiteral("TaskDetailsScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new TaskDetailsScreen(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName,
                                     taskOf(extra.value(QStringLiteral("user_task"))),
                                     extra.value(QStringLiteral("isFromTaskList")).toBool());
    });
}

} // namespace orvane::tasks
