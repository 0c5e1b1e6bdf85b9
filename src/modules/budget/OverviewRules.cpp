/*
 * Turns the record texts into what the overview's cards show: numbers, shares, formatted amounts,
 * shortened lists and red marks. The functions keep no state of their own, and the current time is
 * passed in, so equal arguments give equal results. Numbers are read through ovNumber(), and the
 * callers choose what an absent or unreadable text stands for.
 */
#include "modules/budget/OverviewRules.h"

#include "core/Format.h"
#include "ui/FractionBar.h"

#include <QHash>
#include <QTime>
#include <cmath>

namespace orvane::budget::overview {

namespace {
std::optional<double> ovNumber(const std::optional<QString> &text, bool absentIsZero)
{
    if (!text)
        return absentIsZero ? std::optional<double>(0.0) : std::nullopt;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool ovBlank(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

// Both indexes are inclusive, and a list that ends early just yields fewer entries.
template <class T>
QList<T> ovEntries(const QList<T> &list, int first, int last)
{
    QList<T> out;
    for (int i = first; i <= last && i < list.size(); ++i)
        out << list.at(i);
    return out;
}
} // namespace

QList<GaugePoint> gaugePoints(const std::optional<QString> &halfPieValue)
{
    const double v = ovNumber(halfPieValue, true).value_or(0);
    // For "30" the points are 30 and -70; the negative one relies on gaugeShares() taking absolute
    // values.
    return {{QStringLiteral("2nd"), v}, {QStringLiteral("3rd"), v - 100}};
}

QList<double> gaugeShares(const QList<GaugePoint> &points)
{
    double sum = 0;
    for (const GaugePoint &p : points)
        sum += std::abs(p.value);
    QList<double> out;
    // 30 and -70 give 0.3 and 0.7. The guard avoids dividing by zero when the list is empty or all
    // zeros.
    for (const GaugePoint &p : points)
        out << (sum > 0 ? std::abs(p.value) / sum : 0.0);
    return out;
}

QString gaugeLabel(const std::optional<QString> &halfPieValue)
{
    return halfPieValue.value_or(QStringLiteral("0")) + QStringLiteral(" %");
}

bool purchaseCostIsRed(const PoBudgetList &line)
{
    const auto est = ovNumber(line.est_total, true);
    const auto bought = ovNumber(line.purchase_amount, true);
    // Strictly less, so equal amounts are not red, and neither is a line with an unreadable
    // amount. An absent estimate counts as 0.
    return est && bought && *est < *bought;
}

bool contractPaidIsRed(const WoBudgetList &line)
{
    const auto value = ovNumber(line.budget_wo_est_contract_value, true);
    const auto paid = ovNumber(line.budget_wo_contract_paid, true);
    return value && paid && *value < *paid;
}

QString panelAmountText(const std::optional<QString> &amount) { return formatToIndianStandardText(amount); }

int overBudgetLineWidth(int windowWidth)
{
    // At 1800 the width is 600 - 420 = 180; at 1200 the sum is -20 and the floor of 150 holds.
    if (windowWidth > 1185)
        return qMax(150, windowWidth / 3 - 420);
    return 150;
}

double rccPointValue(const std::optional<QString> &percentage) { return ovNumber(percentage, true).value_or(0); }

// The first three entries.
QStringList rccLatestUpdates(const QList<QString> &updates) { return ovEntries(updates, 0, 2); }

QString poAmountText(const std::optional<QString> &amount)
{
    // Absent and blank both show a formatted zero, while woDueText() shows nothing for them.
    if (ovBlank(amount))
        return formatToIndianStandard(0);
    return formatToIndianStandardText(amount->trimmed());
}

QString woDueText(const std::optional<QString> &amount)
{
    if (ovBlank(amount))
        return QString();
    return formatToIndianStandardText(amount->trimmed());
}

QString woPaidText(const std::optional<QString> &amount)
{
    // Absent and blank differ here: the first gives the formatted zero, the second a bare "0".
    if (!amount)
        return formatToIndianStandard(0);
    if (amount->trimmed().isEmpty())
        return QStringLiteral("0");
    return formatToIndianStandardText(amount->trimmed());
}

double permissionSliceSize(const std::optional<QString> &percentage)
{
    const auto v = ovNumber(percentage, false);
    // An absent or unreadable percentage still gets a slice of size 1, but a readable "0" stays 0.
    return v ? *v : 1.0;
}

QStringList latestIssuedShown(const QList<QString> &list) { return ovEntries(list, 0, 3); }
// Starts at index 1, so the first entry is left out and a list of one shows nothing.
QList<TotoalExpired> expiredShown(const QList<TotoalExpired> &list) { return ovEntries(list, 1, 3); }
QStringList pendingShown(const QList<QString> &list) { return ovEntries(list, 1, 4); }

std::optional<QDate> parseCustomDate(const QString &text, int currentYear)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    // Exactly three parts are needed; a double space makes an empty fourth one and the text is
    // refused.
    if (parts.size() != 3)
        return std::nullopt;
    QString digits;
    for (QChar c : parts.at(0))
        if (c.isDigit())
            digits += c;
    bool ok = false;
    // "21st" leaves 21; a part without digits fails toInt() and becomes day 1.
    int day = digits.toInt(&ok);
    if (!ok)
        day = 1;
    static const QHash<QString, int> months{{"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"Jun", 6},
                                            {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
    // Matching is case-sensitive, and an unknown month counts as January.
    const int month = months.value(parts.at(1), 1);
    int year = parts.at(2).toInt(&ok);
    if (!ok)
        year = currentYear;
    // A day past the month's end runs on into the next month, as a calendar sum does.
    const QDate start(year, month, 1);
    if (!start.isValid())
        return std::nullopt;
    // "31st Feb 2023" is 1 February plus 30 days, which is 3 March.
    return start.addDays(day - 1);
}

bool customDateIsPast(const QString &text, const QDateTime &now)
{
    const auto d = parseCustomDate(text, now.date().year());
    // The date counts from its midnight; a text that cannot be parsed is not past.
    return d && QDateTime(*d, QTime(0, 0)) < now;
}

double salesBarFraction(const std::optional<QString> &percent)
{
    return ui::FractionBar::fromPercentText(percent.value_or(QString()));
}

QString averageText(const std::optional<QString> &average)
{
    return QStringLiteral("(Avg. ") + formatToIndianStandardText(average) + QLatin1Char(')');
}

} // namespace orvane::budget::overview
