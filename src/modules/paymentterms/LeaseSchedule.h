#pragma once

// The schedule of a lease: a tenure of whole years, a start date, a yearly
// increment per year after the first and the unit (Monthly or Yearly). The
// yearly base compounds by each increment; a monthly row is a twelfth of its
// year's base. The rows on screen, the rows sent as payment_term_json and
// the tenure details are all walked from the same state.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace orvane::paymentterms {

struct LeaseRow {
    QString yearLabel;
    QString dateRange;
    double amount = 0;
    double gst = 0;
    double grandTotal = 0;
};

struct LeaseState {
    QString yearlyLeaseValue; // the base of the first year (decimal text)
    QString gstPercentage;    // as handed in ("5" counts when it is no number)
    QString tenure;           // whole years as text; "" none chosen
    std::optional<QDate> startDate;
    QMap<int, QString> increments; // year (2..n) -> percentage text as typed
    QString unit = QStringLiteral("Monthly");
    bool scheduleSet = false;

    bool monthly() const { return unit == QLatin1String("Monthly"); }
    int years() const; // the tenure as a whole number (1 when it is none)

    // A new tenure: the start date and increments are forgotten, the unit stays.
    void chooseTenure(const QString &years);
    // The tenure dialog's Save.
    void saveTenure(const QDate &start, const QMap<int, QString> &incs, const QString &unit);
};

// Where a lease may start: the start picker runs from 1 January 2020 to
// 1 January 2100, and a lease ends on a day written with a four-digit year
// (core/TypedCount.h), so a long tenure moves the last start earlier. The
// longest tenure that can be scheduled at all starts on the first day: 7979
// years (95,748 monthly rows); a custom tenure above it is no valid year.
QDate firstLeaseStart();
QDate lastLeaseStart(int years);
int longestTenure();

// "05 Apr 25".
QString leaseShortDate(const QDate &date);
// The same day one month later, clamped to the month's last day (31 Jan -> 28 Feb).
QDate addOneMonth(const QDate &date);
// The same month and day `years` later; a day the month lacks rolls over (29 Feb 2024 + 1 -> 1 Mar 2025).
QDate addLeaseYears(const QDate &date, int years);

QList<LeaseRow> generateLeaseSchedule(const LeaseState &s);
// The rows as the server takes them: a JSON array of eight string members per row, no white space.
QString leasePaymentTermJson(const LeaseState &s);
// The tenure details JSON text, "" when the schedule is not set.
QString leaseTenureDetails(const LeaseState &s);
// The banner above the table: "5% Increment - 2nd year (Monthly) & more"; "" without increments.
QString leaseBannerText(const LeaseState &s);
// "TOTAL VALUE": the schedule's amounts when it is set, else the yearly value.
double leaseTotalValue(const LeaseState &s);
// What "PREVIEW BOOKING" hands on: the total (whole number) and the G.S.T total (shortest text).
QString leaseTotalText(const LeaseState &s);
QString leaseGstTotalText(const LeaseState &s);

// The tenure dialog's row label: "2nd", "3rd", then "th" for every other year (21th).
QString tenureOrdinal(int year);
// The leading part of a typed increment that is a decimal number text ("12a" -> "12", "1.2.3" -> "1.2").
QString leadingDecimal(const QString &text);

} // namespace orvane::paymentterms
