#pragma once

// The contractors and consultants of a category within a project and tower,
// page by page: one card per work order, or per company holding several.
// A server search by name, the side menu's own project and tower pickers,
// the money totals when the account may see them. A card opens the
// company's work orders or the contract detail; its buttons the work-order
// document, the bill of quantities and the invoices.

#include "ContractRecords.h"
#include "core/NotificationArgs.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace orvane::ui {
class PagedCardList;
struct PageTicket;
class SearchDebounce;
class ViewerTitleBar;
}

namespace orvane::contracts {

class ContractCard;

// What the contractor list and the company list are opened with.
struct ContractsArgs {
    ProjectContext context; // ids, names, origin ("SideMenu" or "Project")
    QString categoryId;
    QString developerId;
};

class MyContractsView : public QWidget {
    Q_OBJECT
public:
    explicit MyContractsView(const ContractsArgs &args, QWidget *parent = nullptr);

    QString title() const;
    ui::ViewerTitleBar *titleBar() const { return m_bar; }
    QLineEdit *searchField() const { return m_search; }
    ui::PagedCardList *list() const { return m_list; }
    ui::SearchDebounce *searchTimer() const { return m_debounce; }
    QList<contractor::ContractList> contracts() const;
    ContractCard *cardOf(int row) const;
    QWidget *totals() const { return m_totals; }
    QString projectSelectorText() const;
    QString towerSelectorText() const; // empty while no tower selector shows
    QStringList towerNames() const;
    double costToComplete() const { return m_cost; }

    void openProjectPicker();
    void openTowerPicker();
    void chooseProject(int index);
    void chooseTower(int index);
    void openCard(int row);
    void viewWo(int row);
    void viewBoq(int row);
    void viewInvoice(int row);
    void showInfo();

Q_SIGNALS:
    void answered();

private:
    void fetchPage(const ui::PageTicket &ticket);
    void onSearch(const QString &text);
    void rebuildHead();
    void rebuildTotals();
    // The row's project where the screen has none.
    ProjectContext cardContext(const contractor::ContractList &row) const;

    ContractsArgs m_args;
    QList<contractor::OrderList> m_projects;
    QList<contractor::TowarList> m_towers;
    QString m_towerName = QStringLiteral("All Tower");
    QString m_accountFlag = QStringLiteral("0");
    contractor::TotalBar m_totalsData;
    double m_cost = 0;

    ui::ViewerTitleBar *m_bar = nullptr;
    QWidget *m_projectSelector = nullptr;
    QWidget *m_towerSelector = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
    QWidget *m_totals = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace orvane::contracts
