#pragma once

// Dates of the schedule. Two fixed days stand for "no date": 1 January 2000
// (no start, no lower bound) and 1 January 2101 (no end, no upper bound).
// They are the outer bounds of every date picker of the schedule too.
// Dates are calendar days (local); a date-time from the server keeps its day.

#include <QDate>
#include <QString>
#include <optional>

namespace orvane::schedule {

inline QDate noStartDate() { return QDate(2000, 1, 1); }
inline QDate noEndDate() { return QDate(2101, 1, 1); }
inline bool isSentinel(const QDate &d) { return d == noStartDate() || d == noEndDate(); }
// Set: neither none nor a sentinel.
inline bool isRealDate(const std::optional<QDate> &d) { return d && d->isValid() && !isSentinel(*d); }

// ISO date or date-time text ("2024-03-01", "2024-03-01 10:30:00"); nothing
// for any other text (the empty text included).
std::optional<QDate> readDate(const QString &text);
// A date text member: empty text (or none, where allowed) gives `whenEmpty`;
// text that is not a date gives nothing.
std::optional<QDate> dateOr(const std::optional<QString> &text, const QDate &whenEmpty);

// "2024-03-05": year padded to four digits, month and day to two (JSON forms).
QString isoDate(const QDate &d);
// The request form: the empty text for either sentinel, else year (unpadded),
// month and day padded to two, joined by "-".
QString formatDate(const QDate &d);
// "dd/MM/yyyy" as the schedule shows dates; "dd-MM-yyyy" for moved siblings.
QString shownDate(const QDate &d);
QString dashDate(const QDate &d);

// Whole days from `from` to `to` (negative when `to` is earlier).
inline qint64 wholeDays(const QDate &from, const QDate &to) { return from.daysTo(to); }

} // namespace orvane::schedule
