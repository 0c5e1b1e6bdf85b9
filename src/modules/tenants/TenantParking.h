#pragma once

// Choosing a rehab tenant's parking slots from the project's podiums: which
// slot another flat holds, the preselection from the saved slots, a tap on a
// slot, the check against "No. of Parking" and the total still available.

#include "modules/sales/FlatListRecords.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::tenants::parking {

// Whether another flat holds the slot: allotted (not "0") to another flat and
// not marked allocated ("1").
bool checkParkingAlocated(const sales::ParkingList &slot, const QString &flatId);
// The sum of the podiums' "available" (a text that is not a number counts 0).
double totalAvailable(const QList<sales::PodiumList> &podiums);
// "/ 12.0": the total in its shortest form with at least one decimal.
QString totalAvailableText(double total);

struct Selection {
    QList<sales::ParkingSlot> slots; // the very slot records of the podiums, in order
    QString text() const;            // serial numbers joined with ", "
    bool contains(const sales::ParkingSlot &slot) const { return slots.contains(slot); }
};

// Marks and selects every podium slot whose serial number a saved slot has.
Selection preselect(const QList<sales::ParkingList> &saved, const QList<sales::PodiumList> &podiums);

enum class TapResult { Unchanged, Chosen, Released, TooMany };
// A tap on a slot: a taken slot stays; a free one is chosen while fewer than
// the whole number in `count` are; a chosen one is released.
TapResult tap(Selection &selection, const sales::ParkingSlot &slot, const QString &flatId, const QString &count);
// "OK" of the popup: false (the red bar shows) while some but fewer than
// `count` slots are chosen.
bool okAllowed(const Selection &selection, const QString &count);
// The field check: with both texts not empty the count must equal the
// number chosen; nothing when it passes, else the message.
std::optional<QString> countCheck(const QString &count, const Selection &selection);

} // namespace orvane::tenants::parking
