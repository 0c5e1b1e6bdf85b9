#pragma once

// What the tenant list shows of one tenant: the residence label's colours,
// the detail rows and their money texts, the search text sent.

#include "modules/tenants/TenantRecords.h"

#include <QColor>
#include <QList>
#include <QString>

namespace orvane::tenants {

// A colour from hexadecimal text: "#" removed, six digits made opaque ("FF"
// in front), the lowest 32 bits as ARGB; absent, empty or not hexadecimal: black.
QColor hexToColorSafe(const std::optional<QString> &text);

struct ResidenceLabel {
    QString text;
    QColor box;
    QColor textColor;
    bool outline = false; // black outline for the label colour "#ffffff"
};
ResidenceLabel residenceLabel(const TenantListElement &t);

// One detail row: title, value and an optional green sub-value (" (Paid)").
struct TenantRow {
    QString title;
    QString value;
    QString sub;
};
QList<TenantRow> tenantRows(const TenantListElement &t);

// The search text sent: from three characters on, else empty.
QString tenantSearchSent(const QString &text);
// Whether the documents page may open the rent receipts.
bool receiptFlag(const TenantListElement &t);

} // namespace orvane::tenants
