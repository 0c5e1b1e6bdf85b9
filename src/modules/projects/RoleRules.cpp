/*
 * Turns three role flags into an ordered list of held roles and answers from it what the role
 * switch shows and which role is in use.
 */
#include "modules/projects/RoleRules.h"

namespace orvane::projects {

RoleRules RoleRules::fromFlags(const QString &isDeveloper, const QString &isConsultant, const QString &isContractor)
{
    const QLatin1String one("1");
    return RoleRules{isDeveloper == one, isConsultant == one, isContractor == one};
}

QStringList RoleRules::roles() const
{
    QStringList out;
    if (developer)
        out << QStringLiteral("developer");
    if (consultant)
        out << QStringLiteral("consultant");
    if (contractor)
        out << QStringLiteral("contractor");
    return out;
}

QStringList RoleRules::segments() const
{
    if (!switchShown())
        return {};
    QStringList out;
    for (const QString &r : roles())
        out << r.toUpper();
    return out;
}

QString RoleRules::roleAt(int position) const
{
    // With fewer than two roles there are no segments, so the held role is set aside and any
    // position gives an empty string.
    const QStringList r = switchShown() ? roles() : QStringList();
    return position >= 0 && position < r.size() ? r.at(position) : QString();
}

int RoleRules::positionOf(const QString &role) const
{
    return switchShown() ? int(roles().indexOf(role)) : -1;
}

// Example: with consultant and contractor held, a chosen "developer" is dropped and "consultant"
// is returned.
QString RoleRules::decide(const QString &chosenRole) const
{
    const QStringList r = roles();
    if (r.isEmpty())
        return {};
    if (!chosenRole.isEmpty() && r.contains(chosenRole))
        return chosenRole;
    return r.first();
}

} // namespace orvane::projects
