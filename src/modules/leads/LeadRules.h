#pragma once

// The small rules of the lead details and the follow-up, each in one place.

#include "SalesLeadRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::leads {

// The fixed status choices of a follow-up: "0" Opened, "1" Approved, "2" Cancelled.
const QList<AreaRangeList> &leadStatusChoices();

// The status name of a lead's lead_buyer_status; empty for anything but "0".."2".
QString leadStatusName(const std::optional<QString> &status);

// The interest id of a lead's interest text: "0" Lucrative, "1" Enquiry,
// "2" Potential (exact spelling); anything else, none included, "".
QString leadInterestId(const std::optional<QString> &interest);

// "PROJECT - TOWER"; "PROJECT  " (two blanks) without a tower.
QString leadScreenTitle(const QString &projectName, const QString &towerName);

// "1st Update", "11th Update", "21st Update"...
QString followUpLabel(int position);

// Whether a follow-up's notify date ("dd-MM-yyyy") has begun: its local
// midnight lies before `now` (today and earlier count). An empty text, or one
// that is not such a date, has not.
bool notifyDateHasBegun(const QString &text, const QDateTime &now = QDateTime::currentDateTime());

} // namespace orvane::leads
