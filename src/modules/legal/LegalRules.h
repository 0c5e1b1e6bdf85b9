#pragma once

// The rules of the legal screens that need no widgets: the status table of a
// legal item, the notify chip, the order of the list, the category sent, and
// the kind and grid of the plans and elevation tiles.

#include "modules/legal/LegalRecords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::legal {

// "Pending", "In Process", "Applied", "Issued" for "0" to "3"; "4" has the
// green of "Issued" and no label of its own; anything else shows as sent, on grey.
QString legalStatusLabel(const QString &code);
QColor legalStatusColour(const QString &code);
QStringList legalStatusChoices();
// The code as a number, 0 when absent; -1 when it is not a number.
int legalStatusCode(const std::optional<QString> &status);

// "Set Notify Date" for an empty date, else "Notify On - <date>", red when
// is_expring is anything but "0".
struct NotifyChip {
    QString text;
    bool red = false;
};
NotifyChip notifyChipOf(const LegalDetail &d);

// The whole list with every flagged item before every other, each group in
// the list's order.
QList<LegalDetail> flaggedLegalFirst(QList<LegalDetail> items);

// select_type of the list request: "0" with no category selected, "" for a
// category without an id, else its id.
QString selectTypeField(const std::optional<MainCategoryList> &selected);

// The kind of a plans and elevation file, from the text after its last "."
// compared ignoring case.
enum class PlanKind { Pdf, Video, Picture };
PlanKind planKindOf(const std::optional<QString> &imageName);
// Columns of the grid: the width divided by 180, at least one.
int planColumns(int width);

} // namespace orvane::legal
