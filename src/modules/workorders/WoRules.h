#pragma once

// The number and text rules of a work-order request, in one place so that the
// screens and the tests share them.
//
// Two number texts: fixedText(v, 2) (exact binary value, an exact tie up:
// amounts, row totals, the draft's value_total) and doubleText(v) (shortest
// text that reads back, "100000.0": the previews' and submissions' value_total).

#include "WoRequestRecords.h"

#include <QDate>
#include <QString>

namespace orvane::workorders {

// The party is a consultant exactly when the party type reads "Consultant".
bool isConsultant(const QString &woFor);

// A decimal text as a number; 0 for an empty text or one that is not a number.
double numberOf(const QString &text);
// Whether the text reads as a number ("12." does, a lone "." does not).
bool isNumberText(const QString &text);

// ---- percentage rows ----

// The amount of a row: ((valueOne x valueTwo) x p) / 100 with two decimals.
QString rowAmount(double valueOne, double valueTwo, const QString &percentage);

struct PercentageTotals {
    double percentage = 0; // held rounded to two decimals
    double amount = 0;
};
// The sums of the non-empty percentages and amounts of every row, each
// written with two decimals and read back.
PercentageTotals totalsOf(const QList<WoArrHeading> &headings);

// The headings, whole and in order, that hold a row with a percentage.
QList<WoArrHeading> keptHeadings(const QList<WoArrHeading> &headings);
// What a draft sends: the kept headings, or one default heading of one row
// of "100" percent and the whole total value.
QList<WoArrHeading> draftHeadings(const QList<WoArrHeading> &headings, double totalValue);

enum class PreviewCheck {
    Ok,
    NotHundred,  // "Please match total percentage to 100."
    NoSubtitle,  // "Please Enter Subtitle"
};
// PREVIEW WORK ORDER's checks in order: the total percentage strictly between
// 99.98 and 101, the amount sum equal to the total value at two decimals,
// then a subtitle on every row of every heading.
PreviewCheck previewCheck(const QList<WoArrHeading> &headings, const PercentageTotals &totals, double totalValue);

// ---- quantity items ----

// quantity x price with two decimals; empty while either text is empty.
QString itemTotal(const QString &quantity, const QString &unitPrice);
// The sum of the row totals that are not empty, each read back from its
// two-decimal text (not rounded itself).
double itemsTotal(const QList<QtyWoItems> &items);

// ---- dates ----

// Today as the wizard shows it, "dd MMM yyyy" with English month names.
QString shortDateText(const QDate &date);
// "05 Sep 2025" -> "05-09-2025" (empty when the text is not such a date).
QString estimationDateWire(const QString &shortDate);

} // namespace orvane::workorders
