/*
 * Turns the hub answer's nullable texts into numbers and labels for its tiles, picks the active
 * items and decodes the answer body.
 */
#include "modules/projects/ProjectStructure.h"

#include "core/Format.h"

#include <cmath>

namespace orvane::projects {

double ProjectStructure::completeValue() const
{
    return parseNumber(textOf(complete)).value_or(0.0);
}

QString ProjectStructure::completeLabel() const
{
    const double rounded = roundHalfUp(completeValue(), 0);
    // Guard the conversion: the server's text can hold any number.
    if (std::fabs(rounded) > 1e15)
        return QString::number(rounded, 'f', 0);
    // Magnitudes up to 1e15 fit qint64, which ends near 9.2e18.
    return QString::number(qint64(rounded));
}

int ProjectStructure::issueCount() const
{
    bool ok = false;
    // " 3 " gives 3; "2.5", "-1", an absent text or one beyond int's range gives 0.
    const int n = textOf(issuse).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QList<ProjectStructure> ProjectManagementResponse::activeItems() const
{
    // The result holds copies, so changing them leaves project_structure as it was.
    QList<ProjectStructure> out;
    for (const ProjectStructure &item : project_structure)
        if (item.isActive())
            out.append(item);
    return out;
}

Result<ProjectManagement> projectManagementFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectManagement>(body);
}

} // namespace orvane::projects
