#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvane {

// "₹ 12,00,000.00": Indian digit grouping, two decimals, the minus sign in
// front of the symbol ("-₹ 5.00").
QString currencyFormat(double amount);
// The same without the symbol ("2.50").
QString currencyFormatWothoutSymbol(double amount);
// Indian grouping of a whole number's digits: 1200000 -> "12,00,000".
QString indianGrouping(const QString &digits);

namespace StringExtension {
// First character upper case, the rest lower case ("hELLO wORLD" -> "Hello world").
QString capitalize(const QString &text);
} // namespace StringExtension

// A number as the server's own tools print it: whole values keep ".0" ("6.0"),
// others the shortest text that reads back to the same double ("30.299999999999997").
QString doubleText(double value);
// Half-up rounding to n decimal places (2.345 -> 2.35 for n = 2, -2.5 -> -3 for n = 0).
double roundHalfUp(double value, int places);
// Parses text as a number the way the server writes it ("12", " 3.5 "); nullopt when it is not one.
std::optional<double> parseNumber(const QString &text);

// A number with exactly `decimals` decimals, rounded from the exact binary
// value with an exact tie going up (away from zero): 0.125 -> "0.13",
// 1.005 -> "1.00" (the double is just below 1.005), 2.675 -> "2.67",
// 250.3125 -> "250.313" for 3. Work-order amounts, purchase-order totals.
// NaN and infinities give "NaN", "Infinity", "-Infinity".
QString fixedText(double value, int decimals);
// A number rounded to a whole number, halves away from zero, without a
// point ("NaN" for a value that is not a number): 7.5 -> "8".
QString wholeNumberText(double value);
// Whole rupees with thousands commas: "₹ 126,000" (rounded, halves away from
// zero; "-₹ 1,500" below zero; 0 for a value that is not a number).
QString formatINR(double amount);
// A short amount for chart labels: lakhs as "L", thousands as "K", each
// rounded to a whole number (halves away from zero): 150000 -> "2L",
// 1500 -> "2K", 99999 -> "100K", 999 -> "999"; below zero written in full.
QString shortAmountText(double value);
// Strictly between: from < value < to (a NaN is never between). The total
// percentage of a payment schedule or work order counts as 100 when it is
// between 99.98 and 101.
bool isBetween(double value, double from, double to);
// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "101st", "111th".
QString getOrdinal(int n);

// Date texts with English month names as the C locale spells them ("Sep",
// never "Sept"), whatever the application's locale.
inline constexpr char kLongDate[] = "dd MMMM yyyy";      // "05 September 2025"
inline constexpr char kShortMonthDate[] = "dd MMM yyyy"; // "05 Sep 2025"
inline constexpr char kSlashDate[] = "yyyy/M/d";         // "2025/9/5"
inline constexpr char kWireDate[] = "yyyy-MM-dd";        // "2025-09-05"
inline constexpr char kDashDate[] = "dd-MM-yyyy";        // "05-09-2025"
// The date written with `pattern` (QDate patterns); "" for an invalid date.
QString englishDate(const QDate &date, const QString &pattern);
// The local date of a date-time, written the same way.
QString englishDate(const QDateTime &dateTime, const QString &pattern);
// Reads a date written with `pattern`; nullopt when the text is not one.
std::optional<QDate> parseEnglishDate(const QString &text, const QString &pattern);

// ---- Rupee texts of the budget screens -------------------------------------
// Budget, profit and loss, the budget sub-screens and the overview cards write
// amounts as "Rs 1,23,456.79": the symbol "Rs ", Indian digit grouping, two
// decimals rounded half away from zero (as currencyFormat), a minus sign
// before the symbol ("-Rs 1,500.50"); an amount that rounds to zero has none.
QString formatToIndianStandard(double amount);
// The server's amount text in that format: absent counts as 0; a text that is
// not a number (the empty text included) shows "-".
QString formatToIndianStandardText(const std::optional<QString> &amount);
// The server's amount text in currencyFormat ("₹ 379.50"), with the same rules.
QString currencyFormatText(const std::optional<QString> &amount);
// `amount` minus `subtracted`, each read as a number (absent counts as 0), in
// currencyFormat; "-" when either text is not a number.
QString currencyDifferenceText(const std::optional<QString> &amount, const std::optional<QString> &subtracted);

} // namespace orvane
