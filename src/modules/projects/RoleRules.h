#pragma once

#include <QString>
#include <QStringList>

namespace orvane::projects {

// Which roles a user holds, as the project list's answer reports them, and
// which role the list works in.
struct RoleRules {
    bool developer = false;
    bool consultant = false;
    bool contractor = false;

    // Flags compared with "1" exactly.
    static RoleRules fromFlags(const QString &isDeveloper, const QString &isConsultant, const QString &isContractor);

    // The held roles in their fixed order: "developer", "consultant", "contractor".
    QStringList roles() const;
    // The switch is shown for two or three roles.
    bool switchShown() const { return roles().size() >= 2; }
    // The switch's labels, in capitals ("DEVELOPER", ...); empty when no switch.
    QStringList segments() const;
    // The role of a segment position; "" for a position that does not exist.
    QString roleAt(int position) const;
    // The position of a role among the segments, -1 when it has none.
    int positionOf(const QString &role) const;

    // The role to work in after an answer: a role chosen on the screen is kept
    // while the user still holds it; otherwise the first held role. "" when the
    // user holds none (then nothing is stored).
    QString decide(const QString &chosenRole) const;
};

} // namespace orvane::projects
