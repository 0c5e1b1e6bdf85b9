#pragma once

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
