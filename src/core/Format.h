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

} // namespace orvane
