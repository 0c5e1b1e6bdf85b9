#pragma once

// A paged, searchable list of bookings, one card each, in two modes:
// "BROKERMANAGEMENT", the bookings a channel partner brought (with the
// brokerage and the partner's payments), and "CASHFLOW", the bookings behind
// one figure of a construction stage of the cash flow (with a GST switch).
// Opened with BrokerBuyersArgs (Sales.h).
// Opens (nothing reloads when they close):
//   a card:       bookings::BookingDetailsArgs with the card's record and its
//                 flat_buyer_id, mode "SoldInventory"
//   "Documents":  bookings::DocumentsArgs with the booking's flat_buyer_id and funding type
//   "Payment":    PartnerPaymentsArgs (the partner's name)

#include "core/NotificationArgs.h"
#include "modules/sales/BrokerRecords.h"
#include "modules/sales/Sales.h"
#include "ui/PagedListController.h"

#include <QWidget>

class QLineEdit;

namespace orvane::ui {
class PagedCardList;
class ToggleSwitch;
}

namespace orvane::sales {

class AmountBar;

class IndividualBrokerList : public QWidget {
    Q_OBJECT
public:
    using Arguments = BrokerBuyersArgs;

    IndividualBrokerList(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    bool cashFlow() const { return m_args.mode == QLatin1String("CASHFLOW"); }
    bool gst() const { return m_gst; }
    void setGst(bool on);
    QString header() const;
    ui::PagedCardList *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    AmountBar *bottomBar() const { return m_bar; }
    QList<FlatBuyerRequestRef> bookings() const;

    void openBooking(int row);
    void openDocuments(int row);
    void openPayment();

private:
    void fetch(const ui::PageTicket &ticket);

    ProjectContext m_context;
    Arguments m_args;
    bool m_gst = false;
    ui::PagedCardList *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    ui::ToggleSwitch *m_gstSwitch = nullptr;
    AmountBar *m_bar = nullptr;
};

} // namespace orvane::sales
