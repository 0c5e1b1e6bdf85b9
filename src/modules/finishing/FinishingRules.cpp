/*
 * Holds the calculations, decisions and wording of the finishing screens as free functions that
 * keep no state. Quantities arrive as optional texts and mostly pass through quantityOf before
 * they are added, multiplied or formatted. Flags and heading totals are compared as texts instead,
 * so there the spelling counts.
 */
#include "modules/finishing/FinishingRules.h"

#include "core/Format.h"
#include "ui/Theme.h"

#include <cmath>

namespace orvane::finishing {

double quantityOf(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    const auto n = parseNumber(*text);
    // Infinity and NaN also become 0, as they would spread through every sum. Callers cannot tell
    // an unreadable quantity from a real 0.
    return n && std::isfinite(*n) ? *n : 0;
}

CertifyMark certifyMark(double c, double b)
{
    // With b at 5, c at 0 gives None, 5 gives Green, and 3 or 7 gives Yellow. Both at 0 falls
    // through to None.
    if (c == 0 && b > 0)
        return CertifyMark::None;
    if (c == b && c != 0)
        return CertifyMark::Green;
    if (c != 0 || b != 0)
        return CertifyMark::Yellow;
    return CertifyMark::None;
}

QColor markColor(CertifyMark mark)
{
    switch (mark) {
    case CertifyMark::Green:
        return ui::Theme::color(ui::Role::CertifiedWhole);
    case CertifyMark::Yellow:
        return ui::Theme::color(ui::Role::CertifiedPart);
    case CertifyMark::None:
        break;
    }
    // A default QColor is invalid, so callers can recognise None with isValid().
    return {};
}

QString boqText(double value)
{
    QString whole = wholeNumberText(value);
    const bool negative = whole.startsWith(QLatin1Char('-'));
    // The sign comes off before the grouping, so that it is not counted as a digit.
    if (negative)
        whole.remove(0, 1);
    return (negative ? QStringLiteral("-") : QString()) + indianGrouping(whole);
}

QString floorTitle(const QString &name, double consumed, double total)
{
    // A total of 0 would divide by nothing: the name alone.
    if (consumed > 0 && total != 0)
        return name + QStringLiteral(" (") + fixedText(consumed * 100.0 / total, 2) + QStringLiteral(" %)");
    return name;
}

QString headerTotalsText(const std::optional<QString> &consumed, const std::optional<QString> &quantity)
{
    return QStringLiteral("(") + consumed.value_or(QString()) + QStringLiteral(" / ") + quantity.value_or(QString()) +
           QStringLiteral(")");
}

bool headerTotalsDone(const std::optional<QString> &consumed, const std::optional<QString> &quantity)
{
    // Missing totals read as empty texts, so two missing ones are equal too.
    const QString c = consumed.value_or(QString());
    // Texts are compared, not numbers: "5" and "5.00" count as different.
    return c == quantity.value_or(QString()) && c != QLatin1String("0");
}

QString entryTotalsText(const std::optional<QString> &consumed, const std::optional<QString> &quantity)
{
    return QStringLiteral("(") + fixedText(quantityOf(consumed), 2) + QStringLiteral(" / ") + fixedText(quantityOf(quantity), 2) +
           QStringLiteral(")");
}

QString switchedColumnTotal(const std::optional<QString> &total, const std::optional<QString> &quantity, bool on)
{
    const double t = quantityOf(total);
    const double v = quantityOf(quantity);
    // For a total of 30 and a quantity of 12, switching on gives 42 and switching off 18.
    return wholeNumberText(on ? t + v : t - v);
}

QString joinedFloorIds(const QStringList &ids) { return ids.join(QLatin1Char(',')); }

double certifyLimit(double total, double certified, std::optional<double> editedQuantity)
{
    // The entry being edited is already part of certified, so its old quantity is added back: 100
    // - 60 + 10 leaves 50.
    const double limit = total - certified + editedQuantity.value_or(0.0);
    // Clears binary residue: 0.3 - 0.1 is slightly below 0.2 until rounded to nine decimals.
    return std::round(limit * 1e9) / 1e9;
}

QString certifyLimitText(double limit, bool editing)
{
    return editing ? fixedText(limit, 2) : doubleText(limit);
}

// The small tolerance keeps a quantity equal to the limit from failing on rounding noise.
bool withinLimit(double quantity, double limit) { return !(quantity > limit + 1e-9); }

QString inventoryHeading(const std::optional<QString> &name, const std::optional<QString> &sqft,
                         const std::optional<QString> &qtyPerFlat, bool last)
{
    if (last)
        return name.value_or(QString());
    // A null quantity compares unequal to "1" and so takes the flat-count wording.
    const bool perFlat = qtyPerFlat == QStringLiteral("1");
    const QString a = perFlat ? name.value_or(QString()) + QStringLiteral(" (") + sqft.value_or(QString()) + QStringLiteral(")")
                              : QString();
    const QString b = perFlat ? QStringLiteral("\n(Qty Per Flat)")
                              : QStringLiteral("Total Qty =  ") + qtyPerFlat.value_or(QString()) + QStringLiteral(" Flats");
    return a + QStringLiteral(" ") + b;
}

QString inventoryCellTotal(const QString &typed, const std::optional<QString> &flats)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("0");
    return doubleText(quantityOf(flats) * quantityOf(typed));
}

QString inventoryTotalText(const std::optional<QString> &total)
{
    QString grouped = formatINR(quantityOf(total));
    // Only the number is wanted, so the rupee sign and the space after it are cut out.
    return grouped.remove(QStringLiteral("\u20B9 "));
}

bool workTypeBefore(const std::optional<QString> &activeA, const std::optional<QString> &nameA,
                    const std::optional<QString> &activeB, const std::optional<QString> &nameB)
{
    const QString a = activeA.value_or(QString());
    const QString b = activeB.value_or(QString());
    if (a == b)
        return nameA.value_or(QString()) < nameB.value_or(QString());
    // The reversed comparison puts "1" before "0", and null, read as empty, last.
    return b < a;
}

bool workTypeTicked(const std::optional<QString> &isActive)
{
    if (!isActive)
        return false;
    const auto n = parseNumber(*isActive);
    return n && *n == 1;
}

} // namespace orvane::finishing
