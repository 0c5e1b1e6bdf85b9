#pragma once

// The rules of the permission lists that do not depend on widgets: the filter
// options, the status table, the split into category tabs and the order of
// the lists, the search, the expiry chip and the date texts of the expiry dialog.

#include "core/OrderShort.h"
#include "modules/legal/PermissionRecords.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orvane::legal {

// The status filter: "All" (empty id), then "Pending" "0" ... "Expired" "9".
QList<OrderShort> permissionFilterOptions();

// The status chip of codes "0" to "8"; any other code shows its own text on grey.
QString permissionStatusLabel(const QString &code);
QColor permissionStatusColour(const QString &code);
// The nine choices of the status dialog, codes "0" to "8" in order.
QStringList permissionStatusChoices();

// Which permissions each list holds, as positions in the answer's list.
struct PermissionGroups {
    QList<int> full;
    // Categories "1", "2", "3". A category may have no list at all (the
    // assignee's list, when the answer placed nobody there).
    std::array<std::optional<QList<int>>, 3> categories;

    // The list a tab shows: the full list for "0", category 1 for "1",
    // category 2 for "2", category 3 for any other value.
    std::optional<QList<int>> forTab(const QString &selectType) const;
};

// The register's grouping: categories by select_type in answer order; when
// category 1 holds more than two, it keeps its first two and then lists the
// flagged before the others, and so does the full list; categories 2 and 3
// list the flagged first. Every group keeps the answer's order. Categories
// are always present (possibly empty).
PermissionGroups registerGroups(const QList<PermissionDetail> &items);
// The assignee's list: the answer's order everywhere; a category without
// permissions has no list.
PermissionGroups assigneeGroups(const QList<PermissionDetail> &items);

// The positions of `source` whose permission_name contains `text`, both in
// lower case; all of `source` for an empty text.
QList<int> searchPermissions(const QList<PermissionDetail> &items, const QList<int> &source, const QString &text);

// The expiry chip of a card.
struct ExpiryChip {
    QString text;
    bool redText = false;
    bool redBorder = false;
};
// The register: "Expired - <date>" in red when is_expring is "1", else
// "Expiry - <date>" when there is a date, else "Set Expiry Date".
ExpiryChip registerExpiryChip(const PermissionDetail &p);
// The assignee's list: "Set Expiry Date" whenever the date is empty; the
// border is red for is_expring "1" either way.
ExpiryChip assigneeExpiryChip(const PermissionDetail &p);

// The expiry dialog's texts: the picked date as shown (2026/3/5) and as sent
// (2026-03-05, empty without a date); the stored date read from dd-MM-yyyy.
QString expiryFieldText(const QDate &date);
QString expiryRequestText(const std::optional<QDate> &date);
std::optional<QDate> dateFromActual(const QString &ddMMyyyy);
// Today as a sub-permission's "Last Updated" after an upload (5 Mar 2026).
QString lastUpdatedText(const QDate &date);

} // namespace orvane::legal
