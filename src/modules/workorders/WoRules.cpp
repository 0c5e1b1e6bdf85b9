/*
 * Turns the texts typed in the wizard into numbers, and numbers into the texts that are shown and
 * sent. Number texts are read through plainNumber(), so numberOf() and isNumberText() agree on
 * what counts as a number. For a percentage order, totalsOf() sums the row texts and
 * previewCheck() judges those sums, so both must be given the same headings. The functions keep no
 * state between calls.
 */
#include "WoRules.h"

#include "core/Format.h"
#include "core/Record.h"

#include <QRegularExpression>

namespace orvane::workorders {

bool isConsultant(const QString &woFor) { return woFor == QLatin1String("Consultant"); }

namespace {
// Digits with at most one point, at least one digit: what the number fields let through.
std::optional<double> plainNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    // The pattern is not a filter: a text outside it, such as one with a sign, still goes to
    // parseNumber(), which decides alone.
    if (!pattern.match(t).hasMatch())
        return parseNumber(t);
    // The closing point of a half-typed number is dropped first, so "12." is read as "12"; ".5"
    // goes on unchanged.
    QString digits = t;
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return parseNumber(digits);
}
} // namespace

double numberOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return plainNumber(text).value_or(0);
}

// Tells a typed zero from an unreadable text, since numberOf() gives 0 for both.
bool isNumberText(const QString &text) { return plainNumber(text).has_value(); }

QString rowAmount(double valueOne, double valueTwo, const QString &percentage)
{
    const double p = percentage.isEmpty() ? 0.0 : numberOf(percentage);
    // Rounded once, at the end: 200 and 50 with "12.5" give 10000 x 12.5 / 100, so "1250.00".
    return fixedText(((valueOne * valueTwo) * p) / 100.0, 2);
}

PercentageTotals totalsOf(const QList<WoArrHeading> &headings)
{
    double percentage = 0;
    double amount = 0;
    for (const WoArrHeading &h : headings) {
        for (const WoArrRow &r : h.inner_wo_data) {
            if (!r.wo_percentage.isEmpty())
                percentage += numberOf(r.wo_percentage);
            if (!r.wo_amount.isEmpty())
                amount += numberOf(r.wo_amount);
        }
    }
    // Rounding the sums removes the binary drift of repeated adding: three rows of "33.33" come
    // out as 99.99, which previewCheck() accepts.
    return {numberOf(fixedText(percentage, 2)), numberOf(fixedText(amount, 2))};
}

QList<WoArrHeading> keptHeadings(const QList<WoArrHeading> &headings)
{
    QList<WoArrHeading> kept;
    for (const WoArrHeading &h : headings) {
        // One filled row keeps the whole heading, its rows without a percentage included.
        const bool hasPercentage = std::any_of(h.inner_wo_data.cbegin(), h.inner_wo_data.cend(),
                                               [](const WoArrRow &r) { return !r.wo_percentage.isEmpty(); });
        if (hasPercentage)
            kept.append(h);
    }
    return kept;
}

QList<WoArrHeading> draftHeadings(const QList<WoArrHeading> &headings, double totalValue)
{
    QList<WoArrHeading> kept = keptHeadings(headings);
    if (!kept.isEmpty())
        return kept;
    WoArrRow row;
    row.wo_percentage = QStringLiteral("100");
    row.wo_amount = fixedText(totalValue, 2);
    WoArrHeading heading;
    heading.inner_wo_data = {row};
    return {heading};
}

PreviewCheck previewCheck(const QList<WoArrHeading> &headings, const PercentageTotals &totals, double totalValue)
{
    if (!isBetween(totals.percentage, 99.98, 101))
        return PreviewCheck::NotHundred;
    // The amounts are each rounded to two decimals, the total value is not:
    // they are compared as the two-decimal texts the screen shows.
    if (fixedText(totals.amount, 2) != fixedText(totalValue, 2))
        return PreviewCheck::NotHundred;
    // Rows without a percentage need a name too. This runs last, so a missing name is reported
    // only once the numbers agree.
    for (const WoArrHeading &h : headings)
        for (const WoArrRow &r : h.inner_wo_data)
            if (r.wo_name.isEmpty())
                return PreviewCheck::NoSubtitle;
    return PreviewCheck::Ok;
}

QString itemTotal(const QString &quantity, const QString &unitPrice)
{
    // Only a truly empty text leaves the total empty; blanks count as 0 and give "0.00".
    if (quantity.isEmpty() || unitPrice.isEmpty())
        return QString();
    return fixedText(numberOf(quantity) * numberOf(unitPrice), 2);
}

double itemsTotal(const QList<QtyWoItems> &items)
{
    double sum = 0.0;
    for (const QtyWoItems &item : items)
        if (!item.total_amount.isEmpty())
            sum += numberOf(fixedText(numberOf(item.total_amount), 2));
    return sum;
}

QString shortDateText(const QDate &date) { return englishDate(date, QString::fromLatin1(kShortMonthDate)); }

QString estimationDateWire(const QString &shortDate)
{
    // An unreadable date becomes an empty text, not an error, and the request builders send it as
    // it is.
    const auto d = parseEnglishDate(shortDate, QString::fromLatin1(kShortMonthDate));
    return d ? englishDate(*d, QString::fromLatin1(kDashDate)) : QString();
}

QString woArrDataText(const QList<WoArrHeading> &headings) { return QString::fromUtf8(toJsonText(headings)); }

QString qtyWoItemsText(const QList<QtyWoItems> &items) { return QString::fromUtf8(toJsonText(items)); }

} // namespace orvane::workorders
