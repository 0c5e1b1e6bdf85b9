#pragma once

// The suggestions of the description type-ahead of both purchase-order
// editors (the request form and the account-management details screen): the
// descriptions the backend knows for the last requirement type either screen
// asked about. One list for the whole run, empty at start; closing a screen
// does not clear it. Only the UI thread reads and writes it.

#include <QStringList>

namespace orvane {

class CitiesService {
public:
    // The stored list, in order.
    static const QStringList &cities();
    // The entries whose lower-case form contains the typed text in lower
    // case, in order; an empty text gives the whole list. The list is not changed.
    static QStringList getSuggestions(const QString &typed);
    // The descriptions of an accepted grade-description answer replace the
    // list, in answer order. No text at all keeps the previous suggestions.
    static void replaceFrom(const QStringList &descriptions);
    // Tests: back to the empty list of a fresh start.
    static void reset();
};

} // namespace orvane
