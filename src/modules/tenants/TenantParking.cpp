/*
 * Decides which parking slots a flat can take and holds the choice against the count entered.
 * preselect() restores a saved choice, tap() adds or releases one slot at a time, and okAllowed()
 * and countCheck() judge the result. A choice is recorded twice, as the `selected` mark on the
 * slot and in the Selection's list, so both have to change together.
 */
#include "modules/tenants/TenantParking.h"

#include "modules/tenants/AllotmentArithmetic.h"

#include <cmath>

namespace orvane::tenants::parking {

// True makes tap() leave the slot alone. For flat "12", the ids "0" and "12" are open, while "7"
// is blocked unless parking_is_allocated is "1".
bool checkParkingAlocated(const sales::ParkingList &slot, const QString &flatId)
{
    const QString allotted = slot.inventry_allocated_id.value_or(QString());
    if (slot.inventry_allocated_id == QStringLiteral("0"))
        return false;
    return slot.parking_is_allocated != QStringLiteral("1") && allotted != flatId;
}

double totalAvailable(const QList<sales::PodiumList> &podiums)
{
    double total = 0;
    for (const sales::PodiumList &p : podiums)
        total += strictNumber(p.available).value_or(0);
    return total;
}

QString totalAvailableText(double total) { return QStringLiteral("/ ") + allotment::shortestDecimalText(total); }

QString Selection::text() const
{
    QStringList serials;
    for (const sales::ParkingSlot &s : slots)
        serials << (s ? s->parking_serial_no.value_or(QString()) : QString());
    return serials.join(QStringLiteral(", "));
}

Selection preselect(const QList<sales::ParkingList> &saved, const QList<sales::PodiumList> &podiums)
{
    Selection out;
    for (const sales::ParkingList &entry : saved)
        for (const sales::PodiumList &podium : podiums)
            for (const sales::ParkingSlot &slot : podium.parking_list)
                if (slot && slot->parking_serial_no == entry.parking_serial_no) {
                    // Without the mark, tap() would take the slot for unchosen and add it again
                    // instead of releasing it.
                    slot->selected = QStringLiteral("true");
                    out.slots << slot;
                }
    return out;
}

namespace {
// " 2 " gives 2; "2.5" and empty text give no count, and then tap() adds nothing.
std::optional<int> wholeCount(const QString &count)
{
    bool ok = false;
    const int n = count.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

TapResult tap(Selection &selection, const sales::ParkingSlot &slot, const QString &flatId, const QString &count)
{
    if (!slot || checkParkingAlocated(*slot, flatId))
        return TapResult::Unchanged;
    if (slot->selected.isEmpty()) {
        const auto n = wholeCount(count);
        if (!n)
            return TapResult::Unchanged;
        // With count "2" and one slot chosen, 1 < 2 admits this one; the next gets TooMany.
        if (selection.slots.size() < *n) {
            slot->selected = QStringLiteral("true");
            selection.slots << slot;
            return TapResult::Chosen;
        }
        return TapResult::TooMany;
    }
    if (slot->selected == QLatin1String("true")) {
        slot->selected.clear();
        selection.slots.removeAll(slot);
        return TapResult::Released;
    }
    return TapResult::Unchanged;
}

bool okAllowed(const Selection &selection, const QString &count)
{
    if (selection.slots.isEmpty())
        return true;
    const auto n = wholeCount(count);
    if (!n)
        return false;
    // Three slots against a count of "2" pass here, but countCheck() wants equality and returns
    // its message.
    return selection.slots.size() >= *n;
}

std::optional<QString> countCheck(const QString &count, const Selection &selection)
{
    if (count.isEmpty() || selection.text().isEmpty())
        return std::nullopt;
    const auto n = strictNumber(count);
    if (n && *n == double(selection.slots.size()))
        return std::nullopt;
    return QStringLiteral("Parking Allocation should be same as Entered Parking Count");
}

} // namespace orvane::tenants::parking
