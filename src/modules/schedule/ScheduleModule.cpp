/*
 * Registers the factory for ScheduleArgs, which builds a new ScheduleView from the project context
 * and setupNotDone.
 */
#include "modules/schedule/Schedule.h"

#include "modules/schedule/ScheduleView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::schedule {

void registerModule()
{
    ui::ScreenRegistry::instance().add<ScheduleArgs>(
        [](const ScheduleArgs &a, const ProjectContext &ctx) -> QWidget * { return new ScheduleView(ctx, a.setupNotDone); });
}

} // namespace orvane::schedule
