/*
 * Turns a typed requirement type into the message that refuses it, or nothing when it may be
 * added.
 */
#include "core/RequirementRules.h"

namespace orvane {

std::optional<QString> customTypeProblem(const QStringList &typeNames, const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter a requirement type.");
    // Only case is ignored: "gold" clashes with "Gold", while blanks count.
    for (const QString &name : typeNames)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Entered requirement type already exists. Please enter new "
                                  "requirement type or select from a requirement type list.");
    return std::nullopt;
}

} // namespace orvane
