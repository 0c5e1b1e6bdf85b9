#pragma once

// A count typed into a field: the years of a lease, the days of an activity.
// Such a count decides how many rows, fields or days a screen makes, so it is
// read against the range its screen can hold: a text of any length is read
// without wrapping round, and a count above the range is told apart from
// text that is no count at all (both are refused; a screen may say so
// differently).

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace orvane {

struct TypedCount {
    enum class Reading {
        NotACount,  // empty, or anything but the digits 0-9 once trimmed
        BelowRange, // a count under `lowest`
        AboveRange, // a count over `highest` (however many digits it has)
        Within,     // lowest <= value <= highest
    };
    Reading reading = Reading::NotACount;
    qint64 value = 0; // the count when it is Within, else 0

    bool within() const { return reading == Reading::Within; }
};

// `text` with its surrounding blanks trimmed, read as a whole number in
// decimal digits ("05" is 5), within lowest..highest.
TypedCount readTypedCount(const QString &text, qint64 lowest, qint64 highest);

// The last day a date the client writes may fall on: dates go to the server
// and onto documents with four-digit years ("2025-09-05", "05 Sep 25").
QDate lastWrittenDay();
// How many whole years `from` may move forward and stay on or before
// lastWrittenDay() (29 February moving to a year without one counts as
// 1 March); 0 for an invalid date or one past it.
int yearsLeftFrom(const QDate &from);

} // namespace orvane
