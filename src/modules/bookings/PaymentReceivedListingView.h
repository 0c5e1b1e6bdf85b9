#pragma once

// The payments received on one booking and its G.S.T totals, as the caller
// has loaded them (no request of its own); searched by title from three
// characters.

#include "core/NotificationArgs.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRecords.h"

#include <QWidget>

class QLineEdit;

namespace orvane::ui { class CardScroller; }

namespace orvane::bookings {

class PaymentReceivedListingView : public QWidget {
    Q_OBJECT
public:
    using Arguments = ReceivedPaymentsArgs;

    PaymentReceivedListingView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    // Indices of the payments shown, in order.
    QList<int> shownPayments() const { return m_shown; }
    // Entries are made for the payments in view only.
    ui::CardScroller *list() const { return m_list; }
    bool showsEmptyText() const;
    QStringList gstTexts() const { return m_gstTexts; }

    // "2026-03-05" or "2026-03-05 10:30:00" as "05 Mar 2026"; other text as it came.
    static QString dateText(const QString &text);

private:
    void applySearch(const QString &text);

    Arguments m_args;
    QLineEdit *m_search = nullptr;
    QList<int> m_shown; // what the search lets through, in order
    ui::CardScroller *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QStringList m_gstTexts;
};

} // namespace orvane::bookings
