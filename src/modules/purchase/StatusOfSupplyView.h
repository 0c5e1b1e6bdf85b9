#pragma once

// The status of supplies: the purchase orders followed for supply, one card
// per order, page by page, with search, two sorts and the server's FILTER.
// A card opens the supplies of that order; "VIEW GRN" its goods-received
// notes; "Inventory" the material inventory. A side-menu page (no back arrow)
// and the page of the route "/statusOfSupplyViewScreen".

#include "core/FilterList.h"
#include "core/NotificationArgs.h"
#include "modules/purchase/SupplyRecords.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace orvane::ui {
class ChoiceDialog;
class FilterDialog;
class PagedCardList;
class SearchDebounce;
class TitleBar;
struct PageTicket;
} // namespace orvane::ui

namespace orvane::purchase {

class SupplyOrderCard;

class StatusOfSupplyView : public QWidget {
    Q_OBJECT
public:
    explicit StatusOfSupplyView(const NotificationArgs &args, QWidget *parent = nullptr);

    const NotificationArgs &args() const { return m_args; }
    QString title() const;
    bool showsBackArrow() const;
    bool isLoaded() const { return m_loaded; }
    bool offersInventory() const;
    bool sortByRecent() const { return m_sortRecent; }
    QList<RccBookingHistory> orders() const;
    const QList<FilterList> &filterGroups() const { return m_groups; }
    const QList<FilterList> &chosenFilters() const { return m_chosen; }
    bool filterActive() const { return !m_chosen.isEmpty(); }
    ui::PagedCardList *list() const { return m_list; }
    SupplyOrderCard *cardForRow(int row) const;
    QLineEdit *searchField() const { return m_search; }
    QPushButton *filterButton() const { return m_filter; }
    QPushButton *recentButton() const { return m_recent; }
    QPushButton *poNumberButton() const { return m_poNumber; }
    QToolButton *inventoryButton() const { return m_inventory; }
    ui::TitleBar *titleBar() const { return m_bar; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }

    void getLeadFilter();
    void sortRecent();
    void sortPoNumber();
    ui::FilterDialog *openFilter();
    void openOrder(int row);
    void openGrn(int row);
    ui::ChoiceDialog *openContacts(int row);
    void openInventory();
    // Empties the list and asks for the first page again (after RESET,
    // APPLY FILTER and a return from an order).
    void reloadFromStart();

Q_SIGNALS:
    void pageApplied();

private:
    void fetchPoStatusOfSupply(const ui::PageTicket &ticket);
    void searchFor(const QString &text);
    void applySort();
    void refreshLook();
    ProjectContext context() const;

    NotificationArgs m_args;
    bool m_loaded = false;
    QString m_inventoryFlag = QStringLiteral("0");
    bool m_sortRecent = true;
    QList<FilterList> m_groups;
    QList<FilterList> m_chosen;
    QPointer<ui::FilterDialog> m_filterDialog;

    ui::TitleBar *m_bar = nullptr;
    QToolButton *m_inventory = nullptr;
    QStackedLayout *m_stack = nullptr;
    QPushButton *m_filter = nullptr;
    QPushButton *m_recent = nullptr;
    QPushButton *m_poNumber = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::purchase
