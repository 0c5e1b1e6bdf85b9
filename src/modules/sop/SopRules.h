#pragma once

// The checklist's answer rules and the clock they read.

#include "modules/sop/SopRecords.h"

#include <functional>

namespace orvane::sop {

// "Yes": "1" becomes "0", anything else "1". "No": "2" becomes "0", anything
// else "2". Either sets the end date to `now`.
void answerYes(Detail &item, const QDateTime &now);
void answerNo(Detail &item, const QDateTime &now);

// The current local time the checklist stamps end dates with (tests set a
// fixed one; an empty function restores the system clock).
QDateTime sopNow();
void setSopClock(std::function<QDateTime()> clock);

// The item with this id among the sections, or null.
Detail *findItem(QList<SopDetailsStructure> &sections, const std::optional<QString> &id);

} // namespace orvane::sop
