/*
 * Keeps the linked allotment fields consistent after one of them is edited. Each update reads
 * texts as numbers, rewrites the dependent fields and leaves the edited one alone; both FOC
 * updates finish in the shared purchase recalculation. The derived amounts use the strict reading
 * instead, so unreadable input gives no result rather than 0.
 */
#include "modules/tenants/AllotmentArithmetic.h"

#include "core/Format.h"

#include <QLocale>
#include <cmath>

namespace orvane::tenants {

std::optional<double> strictNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double lenientNumber(const QString &text) { return strictNumber(text).value_or(0.0); }

QString allotmentText(double value) { return fixedText(value, 2); }

namespace allotment {

void updateFromFocArea(double e, AllotmentFields &f)
{
    const double foc = lenientNumber(f.focArea);
    // Without an existing area there is nothing to divide by, so the old percent stays. With 400
    // and an FOC area of 50 it becomes "12.50".
    if (e > 0)
        f.focPercent = allotmentText(foc / e * 100);
    recalculateFromPurchaseAreaAndRate(e, f);
}

void updateFromFocPercentage(double e, AllotmentFields &f)
{
    const double p = lenientNumber(f.focPercent);
    if (e > 0)
        f.focArea = allotmentText(e * p / 100);
    // Must follow the write above, because the area is read back from its rounded text: 333.33 at
    // 12.5 % gives "41.67", and the total is then "375.00" with no purchase.
    recalculateFromPurchaseAreaAndRate(e, f);
}

void recalculateFromPurchaseAreaAndRate(double e, AllotmentFields &f)
{
    const double foc = lenientNumber(f.focArea);
    const double a = lenientNumber(f.purchasedArea);
    const double r = lenientNumber(f.rate);
    const double j = lenientNumber(f.adjusted);
    f.totalProposed = allotmentText(e + foc + a);
    if (r > 0)
        f.cost = allotmentText(a * r);
    f.balance = allotmentText(a * r - j);
}

void updateFromPurchaseCost(AllotmentFields &f)
{
    const double a = lenientNumber(f.purchasedArea);
    const double c = lenientNumber(f.cost);
    if (a > 0)
        f.rate = allotmentText(c / a);
    // Uses the cost as typed, not the rounded rate: 1000 over an area of 3 gives rate "333.33",
    // yet the balance still starts from 1000.
    f.balance = allotmentText(c - lenientNumber(f.adjusted));
}

void updateFromAdjustedAmount(AllotmentFields &f)
{
    f.balance = allotmentText(lenientNumber(f.cost) - lenientNumber(f.adjusted));
}

// Works backwards from the balance: 480000 plus 20000 adjusted gives cost "500000.00", and over an
// area of 100 the rate "5000.00".
void updateFromTotalConsideration(AllotmentFields &f)
{
    const double b = lenientNumber(f.balance);
    const double j = lenientNumber(f.adjusted);
    f.cost = allotmentText(b + j);
    const double a = lenientNumber(f.purchasedArea);
    if (a > 0)
        f.rate = allotmentText((b + j) / a);
}

std::optional<double> gstValue(const QString &balance, const QString &gstPercent)
{
    const auto b = strictNumber(balance);
    const auto g = strictNumber(gstPercent.trimmed());
    if (!b || !g)
        return std::nullopt;
    return *b * (*g / 100);
}

std::optional<QString> stampDuty(const QString &balance, double stampPercent)
{
    const auto b = strictNumber(balance);
    if (!b)
        return std::nullopt;
    return allotmentText(*b * stampPercent / 100);
}

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Whole numbers below 1e15 get their one decimal here; everything else takes the shortest
    // general form.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> tdsValue(const QString &balanceText, double tdsPercent)
{
    // Works on a copy since remove() edits in place. "₹ 1,25,000.00" becomes " 125000.00", whose
    // space strictNumber trims; at 1 % the result is "1250.0".
    QString n = balanceText;
    n.remove(QStringLiteral("₹"));
    n.remove(QLatin1Char(','));
    const auto b = strictNumber(n);
    if (!b)
        return std::nullopt;
    return shortestDecimalText(*b * tdsPercent / 100);
}

std::optional<QString> gstAmount(const QString &balance, double gstRate)
{
    const auto b = strictNumber(balance);
    if (!b)
        return std::nullopt;
    return allotmentText(*b * gstRate / 100);
}

} // namespace allotment

} // namespace orvane::tenants
