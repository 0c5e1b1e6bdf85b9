#pragma once

// What a vehicle entry shows, row by row: the log's card and the detail page
// list different rows for a truck entry and a hired-vehicle entry (see
// isTruckEntry), each a label and its value text.

#include "modules/excavation/ExcavationRecords.h"

#include <QDate>
#include <QList>
#include <QString>

namespace orvane::excavation {

// The folder of the challan documents on the server.
inline const QString kExcavationFolder = QStringLiteral("images/excavation");

struct EntryRow {
    QString label;
    QString value;
    bool operator==(const EntryRow &o) const { return label == o.label && value == o.value; }
};

// "12-03-2024 by Ravi Kumar": the entry's last change (today when it has
// none), then its author ("" when missing).
QString entryDateText(const FinalExcavalionList &entry, const QDate &today = QDate::currentDate());
// The hiring charges in the rupee format; a missing value counts as 0, a
// text that is not a number is shown as received.
QString hiringChargesText(const std::optional<QString> &charges);
// A totals-bar quantity with two decimals; missing counts as 0, a text that
// is not a number is shown as received.
QString quantityText(const std::optional<QString> &value);

// The rows of the log's card.
QList<EntryRow> cardRows(const FinalExcavalionList &entry, const QDate &today = QDate::currentDate());
// The rows of the detail page. "Upload Challan" (with an empty value) is
// only there for an entry with documents; the tiles follow it.
QList<EntryRow> detailRows(const FinalExcavalionList &entry, const QDate &today = QDate::currentDate());

} // namespace orvane::excavation
