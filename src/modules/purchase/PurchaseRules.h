#pragma once

// The rules of a purchase-order request that do not depend on widgets: row
// totals, the checks before the preview, the slab choice behind "Requirement
// For", the request total and the date bounds.

#include "modules/purchase/PurchaseRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// A row's total: quantity x unit price with exactly three decimals, a half at
// the fourth decimal going up (2.5 x 100.125 -> "250.313"); "0" when either
// text is empty or is no number (a lone ".").
QString rowTotalText(const QString &quantity, const QString &unitPrice);

// The sum of the rows' totals, each read as a number (a text that is no
// number counts 0).
double requestTotal(const QList<POformDataArrayList> &rows);
// The total as the preview and the upload send it: exactly two decimals.
QString requestTotalText(double total);

// The first check a row fails before the preview, in order: type,
// description, Requirement For (`requirementForShown`: what the row's field
// shows), date, quantity (empty, or no number such as "."), then unit.
std::optional<QString> rowProblem(const POformDataArrayList &row, const QString &requirementForShown);

// Rebuilds the slab choice from a typed Requirement For text: the text is
// split at "," and each piece trimmed; pieces must name slabs in list order.
// `shown` are the indices (into `slabs`) of the slab list on show; slabs
// before the start position keep their flags. Returns the chosen slabs'
// indices in choice order.
QList<int> chooseSlabsFromText(QList<SlabDetail> &slabs, const QList<int> &shown, const QString &text);
// The chosen slabs of the shown list in list order (every slab with "1").
QList<int> chosenSlabs(const QList<SlabDetail> &slabs, const QList<int> &shown);
// Their names joined by ", ".
QString slabNamesText(const QList<SlabDetail> &slabs, const QList<int> &chosen);

// The requirement date's bounds: from 24 hours before `now` to 1 January of
// the year twenty years after now.
QDateTime firstRequirementDate(const QDateTime &now);
QDateTime lastRequirementDate(const QDateTime &now);

} // namespace orvane::purchase
