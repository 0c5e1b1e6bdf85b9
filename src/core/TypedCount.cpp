#include "core/TypedCount.h"

namespace orvane {

TypedCount readTypedCount(const QString &text, qint64 lowest, qint64 highest)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    qint64 value = 0;
    bool above = false;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {}; // a sign, a point, a blank inside or another script's digit
        if (above)
            continue; // the rest must still be digits for the text to be a count
        const int digit = c.unicode() - '0';
        // value * 10 + digit > highest, asked without overflowing
        if (value > (highest - digit) / 10 || value * 10 + digit > highest)
            above = true;
        else
            value = value * 10 + digit;
    }
    if (above)
        return {TypedCount::Reading::AboveRange, 0};
    if (value < lowest)
        return {TypedCount::Reading::BelowRange, 0};
    return {TypedCount::Reading::Within, value};
}

QDate lastWrittenDay() { return QDate(9999, 12, 31); }

int yearsLeftFrom(const QDate &from)
{
    if (!from.isValid() || from > lastWrittenDay())
        return 0;
    return lastWrittenDay().year() - from.year();
}

} // namespace orvane
