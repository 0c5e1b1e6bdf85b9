#pragma once

// The rules of the project overview's module cards: what each card draws
// from the values it is given. Kept apart from the widgets so each rule is
// written once and checked with a table of cases.

#include "modules/budget/OverviewRecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::budget::overview {

// ---- budget card ----
// The gauge's two points: "2nd" v and "3rd" v - 100, v the half-pie value
// (0 when absent or not a number).
struct GaugePoint {
    QString label;
    double value = 0;
};
QList<GaugePoint> gaugePoints(const std::optional<QString> &halfPieValue);
// Each point's share of the half ring: |value| over the sum of both magnitudes.
QList<double> gaugeShares(const QList<GaugePoint> &points);
// The label over the gauge: the value text and " %" (an absent value shows "0 %").
QString gaugeLabel(const std::optional<QString> &halfPieValue);
// The purchase cost is red when the estimated total is below the purchase
// amount (absent counts as 0; a text that is not a number: never red).
bool purchaseCostIsRed(const PoBudgetList &line);
// The paid amount is red when it exceeds the estimated contract value shown
// beside it (absent counts as 0; not a number: never red).
bool contractPaidIsRed(const WoBudgetList &line);
// An amount of a budget panel: "Rs 1,23,456.00"; absent gives Rs 0.00.
QString panelAmountText(const std::optional<QString> &amount);
// Width of an over-budget line: 150, or W / 3 - 420 in windows wider than
// 1185, never narrower than 150.
int overBudgetLineWidth(int windowWidth);

// ---- RCC card ----
// The days a slab is plotted at: its `percentage` read as a number (12, 12.5);
// absent or not a number plots 0.
double rccPointValue(const std::optional<QString> &percentage);
// The latest updates the card lists: the first three.
QStringList rccLatestUpdates(const QList<QString> &updates);

// ---- purchase-order and work-order cards ----
// Purchase rows: absent, empty or blank counts as 0 ("Rs 0.00").
QString poAmountText(const std::optional<QString> &amount);
// Work-order "Total Due": no value at all for absent, empty or blank texts.
QString woDueText(const std::optional<QString> &amount);
// Work-order "Total Paid": "0" for an empty or blank text, Rs 0.00 when absent.
QString woPaidText(const std::optional<QString> &amount);

// ---- permission card ----
// A slice's size: its `Percentage` read as a number; 1 when absent or not a number.
double permissionSliceSize(const std::optional<QString> &percentage);
// The lines of the three boxes: latest issued, the first four; expired,
// entries 2 to 4; pending, entries 2 to 5 (the first entry is never listed).
QStringList latestIssuedShown(const QList<QString> &list);
QList<TotoalExpired> expiredShown(const QList<TotoalExpired> &list);
QStringList pendingShown(const QList<QString> &list);
// An expiry date "5th Jan 2025": three parts split at single blanks; day
// digits (1 when none), month from "Jan".."Dec" exactly (1 otherwise), year
// (`currentYear` when not a number). Nothing when not three parts.
std::optional<QDate> parseCustomDate(const QString &text, int currentYear = QDate::currentDate().year());
// Whether the date lies before `now` (the start of that day): today counts as past.
bool customDateIsPast(const QString &text, const QDateTime &now = QDateTime::currentDateTime());

// ---- sales card ----
// The fill of a sales bar: percent / 100, clamped to 0..1; 0 when absent or not a number.
double salesBarFraction(const std::optional<QString> &percent);
// "(Avg. Rs 4,250.50)"; an absent average shows Rs 0.00, a non-number "-".
QString averageText(const std::optional<QString> &average);

} // namespace orvane::budget::overview
