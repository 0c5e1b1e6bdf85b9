#pragma once

// The sold bookings of a project or tower page by page under one of four
// money headings: total sold, payment received, payment overdue, payment to
// receive. A row opens the booking's details (the list reloads when they
// close) and its documents; its icons show the buyer's number or write to the
// buyer's address.

#include "core/NotificationArgs.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/PagedListController.h"

#include <QWidget>

class QLineEdit;

namespace orvane::ui {
class PagedCardList;
class SearchDebounce;
}

namespace orvane::bookings {

class BookingPagedList;

class SalesBuyersListingView : public QWidget {
    Q_OBJECT
public:
    using Arguments = SalesBuyersArgs;

    SalesBuyersListingView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    QString heading() const;
    ui::PagedCardList *list() const { return m_list; }
    // Whether the running figure shows over the list's lower part (a page on its way).
    bool showsRunningFigure() const;
    QLineEdit *searchField() const { return m_search; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    QList<FlatBuyerRequestRef> bookings() const;

    void openBooking(int row);
    void openDocuments(int row);
    void openNumber(int row);
    void openMail(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeFigure();
    void fetch(const ui::PageTicket &ticket);

    ProjectContext m_context;
    Arguments m_args;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
    QWidget *m_figure = nullptr;
    BookingPagedList *m_paged = nullptr;
};

} // namespace orvane::bookings
