#include "core/Format.h"

#include <QLocale>
#include <cmath>

namespace orvane {

QString indianGrouping(const QString &digits)
{
    if (digits.size() <= 3)
        return digits;
    QString head = digits.left(digits.size() - 3);
    const QString tail = digits.right(3);
    QString grouped;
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
    const bool negative = rounded < 0;
    QString whole;
    QString frac;
    if (std::fabs(rounded) < 1e15) {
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
    const double r = scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5);
    return r / factor;
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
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
    return currencyFormat(*a - *b);
}

} // namespace orvane
