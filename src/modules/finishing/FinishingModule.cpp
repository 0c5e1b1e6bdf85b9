/*
 * Registers the hub with the screen registry, so that FinishingHubArgs opens a new
 * FinishingManagement on the given project context.
 */
#include "modules/finishing/Finishing.h"

#include "modules/finishing/FinishingManagement.h"
#include "ui/ScreenRegistry.h"

namespace orvane::finishing {

void registerModule()
{
    ui::ScreenRegistry::instance().add<FinishingHubArgs>(
        [](const FinishingHubArgs &, const ProjectContext &ctx) -> QWidget * { return new FinishingManagement(ctx); });
}

} // namespace orvane::finishing
