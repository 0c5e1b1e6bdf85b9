#pragma once

// The bookings of a project (and tower) page by page in one of three kinds:
// sale requests, sold inventory, reservations. A status filter and a search
// by booking number or buyer above; the sold, registered and non-registered
// counters below, which also switch the list. A card opens the booking form
// (reservations), the lease record (leases) or the booking's details, and
// offers its penalties, documents and buyers' contacts.

#include "core/NotificationArgs.h"
#include "core/OrderShort.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/PagedListController.h"

#include <QWidget>

class QLineEdit;
class QStackedLayout;

namespace orvane::ui {
class AppText;
class PagedCardList;
class SearchDebounce;
class TabStrip;
}

namespace orvane::bookings {

class BookingPagedList;

class BookingListingView : public QWidget {
    Q_OBJECT
public:
    using Arguments = BookingListArgs;

    BookingListingView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    ui::PagedCardList *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    QString counterType() const { return m_type; }
    QString orderStatus() const { return m_orderStatus; }
    QStringList counterTexts() const;
    const QList<OrderShort> &filterOptions() const { return m_options; }
    QList<FlatBuyerRequestRef> bookings() const;

    // What the controls do.
    void selectCounter(const QString &type);
    void openFilter();
    void chooseFilter(const QString &id);
    void openCard(int row);
    void openPenalty(int row);
    void openDocuments(int row);
    void openContacts(int row, bool mail);
    // Reload from the first page, keeping counter, filter and search.
    void reload();

private:
    void fetch(const ui::PageTicket &ticket);
    void showLoaded();
    void updateCounters();

    ProjectContext m_context;
    Arguments m_args;
    bool m_loaded = false;
    QString m_type = QStringLiteral("sold");
    QString m_orderStatus;
    QList<OrderShort> m_options;
    QString m_counts[3];
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
    BookingPagedList *m_paged = nullptr;
    ui::TabStrip *m_counters = nullptr;
};

} // namespace orvane::bookings
