#include "modules/schedule/Schedule.h"

#include "modules/schedule/ScheduleView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::schedule {

void registerModule()
{
    ui::ScreenRegistry::instance().add(QStringLiteral("ScheduleView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ScheduleView(ctx, extra.value(QStringLiteral("setupNotDone")).toBool());
    });
}

} // namespace orvane::schedule
