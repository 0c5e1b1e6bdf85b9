/*
 * Turns numbers and dates into display texts and reads them back. Rupee amounts with Indian
 * grouping run through formatAmount, which rounds with roundHalfUp and then splits the result into
 * digits; the variants that take server text go through parseNumber first and show "-" when that
 * fails. fixedText rounds from the exact binary value instead, so the two paths can differ: 1.005
 * to two places is 1.01 with roundHalfUp and "1.00" with fixedText. No function keeps state
 * between calls.
 */
#include "core/Format.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <system_error>

namespace orvane {

QString indianGrouping(const QString &digits)
{
    if (digits.size() <= 3)
        return digits;
    QString head = digits.left(digits.size() - 3);
    const QString tail = digits.right(3);
    QString grouped;
    // Cuts pairs off the right end of the head until at most two digits remain: "1234567" has tail
    // "567", then ",34" is split off and "12" stays, giving "12,34,567".
    while (head.size() > 2) {
        grouped.prepend(QLatin1Char(',') + head.right(2));
        head.chop(2);
    }
    return head + grouped + QLatin1Char(',') + tail;
}

static QString formatAmount(double amount, const QString &symbol)
{
    if (!std::isfinite(amount))
        amount = 0;
    // Work in whole paise so that rounding is done once, half away from zero.
    const double rounded = roundHalfUp(amount, 2);
    // The sign is taken after rounding, so -0.001 becomes zero and shows no minus.
    const bool negative = rounded < 0;
    QString whole;
    QString frac;
    if (std::fabs(rounded) < 1e15) {
        // Rounding to an integer removes the small error of the multiplication; 1234.05 gives
        // 123405, split into "1234" and "05". The zero padding keeps 5 paise from reading as 50.
        const qint64 paise = qRound64(std::fabs(rounded) * 100.0);
        whole = QString::number(paise / 100);
        frac = QStringLiteral("%1").arg(paise % 100, 2, 10, QLatin1Char('0'));
    } else {
        // Beyond what paise in 64 bits can hold exactly: the digits as the double has them.
        const QString text = QString::number(std::fabs(rounded), 'f', 2);
        whole = text.left(text.size() - 3);
        frac = text.right(2);
    }
    return (negative ? QStringLiteral("-") : QString()) + symbol + indianGrouping(whole) + QLatin1Char('.') + frac;
}

QString currencyFormat(double amount) { return formatAmount(amount, QStringLiteral("\u20B9 ")); }
QString currencyFormatWothoutSymbol(double amount) { return formatAmount(amount, QString()); }

namespace StringExtension {
QString capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}
} // namespace StringExtension

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole values below this limit are written with all their digits; larger ones fall through to
    // the shortest form, which may use an exponent.
    if (value == std::floor(value) && std::fabs(value) < 1e21) {
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double roundHalfUp(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, places);
    // The shortest decimal text of the value decides the half, not its binary
    // neighbour (2.675 is stored as 2.67499999..., but is written 2.675).
    const QString text = QString::number(value * factor, 'g', 15);
    const double scaled = text.toDouble();
    // Rounds the magnitude and puts the sign back, so -2.5 becomes -floor(3.0) = -3 and not -2.
    const double r = scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5);
    return r / factor;
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Qt also reads "inf" and "nan" as numbers, so the finite check is needed to turn those texts
    // away.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString fixedText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The upper bound keeps the index of the deciding digit well inside the 1100 fraction digits
    // produced below.
    decimals = qBound(0, decimals, 100);
    // The exact decimal expansion of the double: 1100 places hold every
    // fraction a double can have (its last digit lies within 1074 places).
    static constexpr int kExactPlaces = 1100;
    // The largest double has 309 digits before the point, so 420 extra characters leave room for
    // them and the point.
    std::string buf(420 + kExactPlaces, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed,
                                   kExactPlaces);
    if (res.ec != std::errc())
        return QString::number(value, 'f', decimals);
    const std::string exact(buf.data(), res.ptr);
    const std::size_t point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string frac = exact.substr(point + 1);
    std::string kept = whole + frac.substr(0, std::size_t(decimals));
    // Everything after the kept digits decides: at least half a unit rounds up.
    const bool up = frac.at(std::size_t(decimals)) >= '5';
    if (up) {
        // Adds one to the digit string by hand: nines turn to zero and carry left, and the first
        // other digit takes the carry.
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        // The carry ran past the front: 9.996 to two decimals goes from "999" to "000" and then
        // "1000", which is cut into "10.00".
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // Must be computed after the carry, which can add a whole digit.
    const std::size_t wholeDigits = kept.size() - std::size_t(decimals);
    QString out = QString::fromLatin1(kept.data(), qsizetype(wholeDigits));
    if (decimals > 0)
        out += QLatin1Char('.') + QString::fromLatin1(kept.data() + wholeDigits, decimals);
    // The sign follows the unrounded value, so -0.001 to two decimals is "-0.00", while negative
    // zero itself gets no minus.
    return (std::signbit(value) && value != 0 ? QStringLiteral("-") : QString()) + out;
}

QString wholeNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double r = std::round(value); // halves away from zero
    // std::round(-0.4) is negative zero, which would print as "-0"; it is replaced by plain zero.
    return QString::number(r == 0 ? 0.0 : r, 'f', 0);
}

QString formatINR(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    const double r = std::round(amount);
    const bool negative = r < 0;
    const QString digits = QString::number(std::fabs(r), 'f', 0);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits left is a multiple of three: in
        // "126000" that is at index 3. The first digit is excluded so that no text starts with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return (negative ? QStringLiteral("-") : QString()) + QStringLiteral("\u20B9 ") + grouped;
}

QString shortAmountText(double value)
{
    // The limits are tested before rounding, so 99999 stays in thousands. Negative values and NaN
    // fail both tests and reach the last line.
    if (value >= 100000)
        return wholeNumberText(value / 100000) + QLatin1Char('L');
    if (value >= 1000)
        return wholeNumberText(value / 1000) + QLatin1Char('K');
    return wholeNumberText(value);
}

bool isBetween(double value, double from, double to) { return from < value && value < to; }

QString getOrdinal(int n)
{
    const int last2 = std::abs(n % 100);
    const char *suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 112 has last2 = 12 and skips the switch, while 122
    // has 22 and gets "nd". The absolute values are needed because a remainder takes the sign of
    // n.
    if (last2 < 11 || last2 > 13) {
        switch (std::abs(n % 10)) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString englishDate(const QDate &date, const QString &pattern)
{
    return date.isValid() ? QLocale::c().toString(date, pattern) : QString();
}

QString englishDate(const QDateTime &dateTime, const QString &pattern)
{
    // The conversion must come before the date is taken: at UTC+5:30, 20:00 UTC already belongs to
    // the next day.
    return dateTime.isValid() ? englishDate(dateTime.toLocalTime().date(), pattern) : QString();
}

std::optional<QDate> parseEnglishDate(const QString &text, const QString &pattern)
{
    const QDate d = QLocale::c().toDate(text.trimmed(), pattern);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// ---- Rupee texts of the budget screens -------------------------------------

QString formatToIndianStandard(double amount) { return formatAmount(amount, QStringLiteral("Rs ")); }

// An amount text as a number: absent is 0, anything unreadable nothing.
static std::optional<double> amountOf(const std::optional<QString> &amount)
{
    if (!amount)
        return 0.0;
    return parseNumber(*amount);
}

QString formatToIndianStandardText(const std::optional<QString> &amount)
{
    const std::optional<double> value = amountOf(amount);
    return value ? formatToIndianStandard(*value) : QStringLiteral("-");
}

QString currencyFormatText(const std::optional<QString> &amount)
{
    const std::optional<double> value = amountOf(amount);
    return value ? currencyFormat(*value) : QStringLiteral("-");
}

QString currencyDifferenceText(const std::optional<QString> &amount, const std::optional<QString> &subtracted)
{
    const std::optional<double> a = amountOf(amount);
    const std::optional<double> b = amountOf(subtracted);
    if (!a || !b)
        return QStringLiteral("-");
    // Subtracts the unrounded numbers, so rounding happens once, on the difference.
    return currencyFormat(*a - *b);
}

} // namespace orvane
