#pragma once

// The number rules of the finishing screens.

#include <QColor>
#include <QString>
#include <optional>

namespace orvane::finishing {

// A quantity text as a number; missing, empty or not a number gives 0.
double quantityOf(const std::optional<QString> &text);

// The mark under a row's "Certify": c certified, b the BOQ.
enum class CertifyMark { None, Green, Yellow };
CertifyMark certifyMark(double certified, double boq);
QColor markColor(CertifyMark mark); // 0xFF4CAF50, 0xFFFFEB3B; invalid for None

// "Total BOQ": a whole number with Indian digit grouping, no symbol (1234567 -> "12,34,567").
QString boqText(double value);

// A floor card's title: the name, then " (x.xx %)" of consumed over total
// when something is consumed and the total is not 0.
QString floorTitle(const QString &name, double consumed, double total);

} // namespace orvane::finishing
