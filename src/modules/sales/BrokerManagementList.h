#pragma once

// The channel partners of a project or tower, a page at a time: per partner
// the flats sold through them, their value and the brokerage paid and due;
// the project's totals at the bottom; search by name; the invitation link.
// Opens BrokerBuyersArgs in mode "BROKERMANAGEMENT" (a card) and
// BrokerMeetingsArgs (the card's meeting icon); see Sales.h.

#include "core/NotificationArgs.h"
#include "modules/sales/BrokerRecords.h"
#include "ui/PagedListController.h"

#include <QWidget>

class QLineEdit;

namespace orvane::ui {
class PagedCardList;
}

namespace orvane::sales {

class AmountBar;

class BrokerManagementList : public QWidget {
    Q_OBJECT
public:
    explicit BrokerManagementList(const ProjectContext &context, QWidget *parent = nullptr);

    ui::PagedCardList *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QString inviteLink() const { return m_link; }
    const std::optional<brokerlist::TotalBar> &totals() const { return m_totals; }
    bool hasAnswer() const { return m_answered; }
    AmountBar *totalsBar() const { return m_bar; }
    QList<brokerlist::BrokerList> partners() const;

    void inviteCp();
    void openPartner(int row);
    void openMeetings(int row);

private:
    void fetch(const ui::PageTicket &ticket);
    void showTotals();

    ProjectContext m_context;
    ui::PagedCardList *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    AmountBar *m_bar = nullptr;
    QString m_link;
    std::optional<brokerlist::TotalBar> m_totals;
    bool m_answered = false;
};

} // namespace orvane::sales
