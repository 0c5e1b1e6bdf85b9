#include "modules/projects/Projects.h"

#include "modules/projects/ProjectListScreenView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::projects {

void registerModule()
{
    // The side menu's "My Projects" page. The menu re-reads its flags on
    // Preferences::changed; the screen also signals preferencesUpdated().
    ui::ScreenRegistry::instance().add<ProjectListArgs>([](const ProjectListArgs &, const ProjectContext &, QWidget *parent) -> QWidget * {
        return new ProjectListScreenView({}, parent);
    });
}

} // namespace orvane::projects
