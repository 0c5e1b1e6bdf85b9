#pragma once

// The recomputations of a rehab tenant's allotment while its fields are
// typed in, and the derived amounts (GST value, stamp duty, TDS, GST amount).
// Each operation reads the field texts and writes results as fixed text with
// two decimals, ties away from zero; a write never starts another operation
// (only the user's own edits do).
//
// Symbols: E existing area (the tenant's), F FOC area, P FOC percent,
// A purchased area, R rate per sq.ft., C purchased cost, J amount adjusted,
// B balance (total consideration value).

#include <QString>
#include <optional>

namespace orvane::tenants {

struct AllotmentFields {
    QString focArea;       // F
    QString focPercent;    // P
    QString purchasedArea; // A
    QString rate;          // R
    QString cost;          // C
    QString adjusted;      // J
    QString balance;       // B
    QString totalProposed; // written, never read
};

// Lenient: a number in the usual syntax (white space around allowed); empty or
// unreadable text (a comma included, "1,25") counts as 0.
double lenientNumber(const QString &text);
// Strict: the same syntax; unreadable text gives nothing.
std::optional<double> strictNumber(const QString &text);
// A result as the fields hold it: "25.00", "0.13", "-0.13".
QString allotmentText(double value);

namespace allotment {
void updateFromFocArea(double existingArea, AllotmentFields &f);
void updateFromFocPercentage(double existingArea, AllotmentFields &f);
void recalculateFromPurchaseAreaAndRate(double existingArea, AllotmentFields &f);
void updateFromPurchaseCost(AllotmentFields &f);
void updateFromAdjustedAmount(AllotmentFields &f);
void updateFromTotalConsideration(AllotmentFields &f);

// B x (G / 100), both read strictly (G trimmed); nothing when either is unreadable.
std::optional<double> gstValue(const QString &balance, const QString &gstPercent);
// B x rate / 100 as two decimals; nothing when B is unreadable.
std::optional<QString> stampDuty(const QString &balance, double stampPercent);
// The balance without "₹" and "," x rate / 100, in the shortest form with at
// least one decimal ("120.0", "12.5"); nothing when unreadable.
std::optional<QString> tdsValue(const QString &balanceText, double tdsPercent);
// B x the project's GST rate / 100 as two decimals; nothing when B is unreadable.
std::optional<QString> gstAmount(const QString &balance, double gstRate);
// A number in the shortest form with at least one decimal: 120 -> "120.0", 12.5 -> "12.5".
QString shortestDecimalText(double value);
} // namespace allotment

} // namespace orvane::tenants
