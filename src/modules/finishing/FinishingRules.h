#pragma once

// The number rules of the finishing screens.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::finishing {

// A quantity text as a number; missing, empty or not a number gives 0.
double quantityOf(const std::optional<QString> &text);

// The mark under a row's "Certify": c certified, b the BOQ.
enum class CertifyMark { None, Green, Yellow };
CertifyMark certifyMark(double certified, double boq);
QColor markColor(CertifyMark mark); // CertifiedWhole, CertifiedPart; invalid for None

// "Total BOQ": a whole number with Indian digit grouping, no symbol (1234567 -> "12,34,567").
QString boqText(double value);

// A floor card's title: the name, then " (x.xx %)" of consumed over total
// when something is consumed and the total is not 0.
QString floorTitle(const QString &name, double consumed, double total);

// ---- interior floor cards ----

// A work type's header totals "(consumed / quantity)" as received (missing: empty).
QString headerTotalsText(const std::optional<QString> &consumed, const std::optional<QString> &quantity);
// The header's tick: both totals the same text (missing ones as empty), neither "0".
bool headerTotalsDone(const std::optional<QString> &consumed, const std::optional<QString> &quantity);
// An entry's "(c / q)", each with 2 decimals (missing, blank or not a number: 0).
QString entryTotalsText(const std::optional<QString> &consumed, const std::optional<QString> &quantity);
// A column total after an entry of `quantity` is switched on (added) or off
// (taken away): a whole number, halves away from zero.
QString switchedColumnTotal(const std::optional<QString> &total, const std::optional<QString> &quantity, bool on);
// The ready-for-possession ids of a floor: the units' floor ids joined by ",".
QString joinedFloorIds(const QStringList &ids);

// ---- certification ----

// What may still be certified: total - certified, plus the quantity of the
// entry being edited. Rounded to 9 places, so 100 - 40.1 reads 59.9.
double certifyLimit(double total, double certified, std::optional<double> editedQuantity);
// The limit as the over-limit dialog writes it: a new certification in the
// number's shortest form with a point (7.0, 7.25), an edited one with 2 decimals.
QString certifyLimitText(double limit, bool editing);
// Whether a quantity passes the limit (equal passes).
bool withinLimit(double quantity, double limit);

// ---- inventory quantification ----

// A heading of the matrix's sideways part (entries from the second; `last`:
// the final entry, which shows its name alone).
QString inventoryHeading(const std::optional<QString> &name, const std::optional<QString> &sqft,
                         const std::optional<QString> &qtyPerFlat, bool last);
// A cell's total while typing: blank gives "0", else flats x the typed quantity.
QString inventoryCellTotal(const QString &typed, const std::optional<QString> &flats);
// A total as the matrix writes it: whole number, thousands grouped (1,234,568); null or not a number: 0.
QString inventoryTotalText(const std::optional<QString> &total);

// ---- work types ----

// The work types' order: on ("1") before off, then by name (character codes; missing: empty).
bool workTypeBefore(const std::optional<QString> &activeA, const std::optional<QString> &nameA,
                    const std::optional<QString> &activeB, const std::optional<QString> &nameB);
// Whether a work type's tick shows: is_active read as the number 1.
bool workTypeTicked(const std::optional<QString> &isActive);

} // namespace orvane::finishing
