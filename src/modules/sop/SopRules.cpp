/*
 * Flips a checklist item between "0", "1" and "2" with a new end date, finds items by id and
 * supplies a replaceable current time.
 */
#include "modules/sop/SopRules.h"

namespace orvane::sop {

namespace {
std::function<QDateTime()> &sopClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

void answerYes(Detail &item, const QDateTime &now)
{
    item.check_flag = item.check_flag.value_or(QString()) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    item.end_date.value = now;
}

void answerNo(Detail &item, const QDateTime &now)
{
    item.check_flag = item.check_flag.value_or(QString()) == QLatin1String("2") ? QStringLiteral("0") : QStringLiteral("2");
    item.end_date.value = now;
}

QDateTime sopNow() { return sopClock() ? sopClock()() : QDateTime::currentDateTime(); }

void setSopClock(std::function<QDateTime()> clock) { sopClock() = std::move(clock); }

Detail *findItem(QList<SopDetailsStructure> &sections, const std::optional<QString> &id)
{
    // Two unset ids compare equal, so an unset id finds the first item without one. The pointer
    // leads into the caller's list and lasts only until that list changes.
    for (SopDetailsStructure &s : sections)
        for (Detail &d : s.details)
            if (d.id == id)
                return &d;
    return nullptr;
}

} // namespace orvane::sop
