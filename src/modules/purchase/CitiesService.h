#pragma once

// The suggestions of the description type-ahead of both purchase-order
// editors (the request form and the account-management details screen): the
// descriptions the backend knows for the last requirement type either screen
// asked about. One list for the whole run, empty at start; closing a screen
// does not clear it. Only the UI thread reads and writes it.

#include "modules/purchase/PurchaseRecords.h"

#include <QStringList>

namespace orvane::purchase {

class CitiesService {
public:
    // The stored list, in order.
    static const QStringList &cities();
    // The entries whose lower-case form contains the typed text in lower
    // case, in order; an empty text gives the whole list. The list is not changed.
    static QStringList getSuggestions(const QString &typed);
    // An accepted grade-description answer: its descriptions replace the list,
    // in answer order. Entries without a text are skipped; an answer that
    // leaves no text keeps the previous suggestions.
    static void replaceFrom(const QList<SimilarDescription> &descriptions);
    // Tests: back to the empty list of a fresh start.
    static void reset();
};

} // namespace orvane::purchase
