#include "modules/finishing/FinishingRules.h"

#include "core/Format.h"

#include <cmath>

namespace orvane::finishing {

double quantityOf(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    const auto n = parseNumber(*text);
    return n && std::isfinite(*n) ? *n : 0;
}

CertifyMark certifyMark(double c, double b)
{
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
        return QColor(0x4C, 0xAF, 0x50);
    case CertifyMark::Yellow:
        return QColor(0xFF, 0xEB, 0x3B);
    case CertifyMark::None:
        break;
    }
    return {};
}

QString boqText(double value)
{
    QString whole = wholeNumberText(value);
    const bool negative = whole.startsWith(QLatin1Char('-'));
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

} // namespace orvane::finishing
