#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/TeamListView.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/ScreenRegistry.h"

namespace orvane::projects {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    // The side menu's "My Projects" page. The menu re-reads its flags on
    // Preferences::changed; the screen also signals preferencesUpdated().
    screens.add(QStringLiteral("ProjectList"), [](const ProjectContext &, const QVariantMap &, QWidget *parent) -> QWidget * {
        return new ProjectListScreenView({}, parent);
    });
    screens.add(QStringLiteral("ProjectTowarList"), [](const ProjectContext &c, const QVariantMap &) -> QWidget * {
        return new ProjectTowarList(c.projectId, c.projectName);
    });
    screens.add(QStringLiteral("WorkProgressList"), [](const ProjectContext &c, const QVariantMap &) -> QWidget * {
        return new WorkProgressList(c);
    });
    screens.add(QStringLiteral("TeamListView"), [](const ProjectContext &c, const QVariantMap &) -> QWidget * {
        return new TeamListView(c.projectId, c.projectName, c.towerName);
    });
}

} // namespace orvane::projects
