/*
 * Turns the codes and texts a lead carries into what the lead screens show, and a typed notify
 * date into a yes or no. The functions keep no state apart from one constant list of status
 * choices, which also serves the name lookup. Unknown or missing input gives an empty text or
 * false.
 */
#include "LeadRules.h"

#include "core/Format.h"

#include <QStringList>

namespace orvane::leads {

const QList<AreaRangeList> &leadStatusChoices()
{
    static const QList<AreaRangeList> choices{{QStringLiteral("0"), QStringLiteral("Opened")},
                                              {QStringLiteral("1"), QStringLiteral("Approved")},
                                              {QStringLiteral("2"), QStringLiteral("Cancelled")}};
    return choices;
}

// Compares with each choice's id, so a new choice gets its name here without further work. A
// missing status matches none.
QString leadStatusName(const std::optional<QString> &status)
{
    for (const AreaRangeList &c : leadStatusChoices())
        if (status && c.id == *status)
            return c.name.value_or(QString());
    return QString();
}

QString leadInterestId(const std::optional<QString> &interest)
{
    const QString t = interest.value_or(QString());
    if (t == QLatin1String("Lucrative"))
        return QStringLiteral("0");
    if (t == QLatin1String("Enquiry"))
        return QStringLiteral("1");
    if (t == QLatin1String("Potential"))
        return QStringLiteral("2");
    return QString();
}

QString leadScreenTitle(const QString &projectName, const QString &towerName)
{
    // Both blanks are added in either case and only the hyphen depends on the tower: "Park" and
    // "a" give "PARK - A".
    return projectName.toUpper() + QLatin1Char(' ') + (towerName.isEmpty() ? QString() : QStringLiteral("-")) +
           QLatin1Char(' ') + towerName.toUpper();
}

QString followUpLabel(int position) { return getOrdinal(position) + QStringLiteral(" Update"); }

bool notifyDateHasBegun(const QString &text, const QDateTime &now)
{
    if (text.isEmpty())
        return false;
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return false;
    // QDate wants year, month, day, so the parts are read back to front: "05-03-2024" becomes
    // QDate(2024, 3, 5). The flags tell a failed number from a real one, and isValid() turns away
    // days such as 31-02.
    bool okDay = false, okMonth = false, okYear = false;
    const QDate day(parts.at(2).trimmed().toInt(&okYear), parts.at(1).trimmed().toInt(&okMonth),
                    parts.at(0).trimmed().toInt(&okDay));
    if (!okDay || !okMonth || !okYear || !day.isValid())
        return false;
    return QDateTime(day, QTime(0, 0)) < now;
}

} // namespace orvane::leads
