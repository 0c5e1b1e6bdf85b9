/*
 * Builds what the hub is opened with from one project or tower record, turning absent texts into
 * empty ones.
 */
#include "modules/projects/ProjectRecords.h"

namespace orvane::projects {

QString ProjectDetails::hubProjectName() const
{
    const QString name = textOf(project_name);
    // An absent tower name is also empty here, so such a record takes the form with the place.
    if (!tower_name.isEmpty())
        return name;
    // Always the comma and the blank, also when the place is empty.
    return name + QStringLiteral(", ") + textOf(place_name);
}

ProjectContext ProjectDetails::hubContext() const
{
    ProjectContext c;
    c.projectId = textOf(project_id);
    // Both tower fields are plain strings, already empty when absent, hence no textOf.
    c.towerId = towar_id;
    c.projectName = hubProjectName();
    c.towerName = tower_name;
    c.contractorMagicLink = textOf(contractor_magic_link);
    c.vendorMagicLink = textOf(vend_magic_link);
    c.consultantMagicLink = textOf(consultant_magic_link);
    c.origin = QStringLiteral("Project");
    return c;
}

} // namespace orvane::projects
