#pragma once

// "MY CONTRACTS" by category: the contract categories of the signed-in user
// with their number of work orders, a client-side search, the money totals
// when the account may see them, and from the side menu its own project and
// tower pickers. A row opens the contractors of that category.

#include "ContractRecords.h"
#include "core/NotificationArgs.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class CardScroller;
class ViewerTitleBar;
}

namespace orvane::contracts {

class MycontractListView : public QWidget {
    Q_OBJECT
public:
    // context: project and tower ids (empty: all), names and origin
    // ("SideMenu": all projects, with pickers and no back arrow).
    explicit MycontractListView(const ProjectContext &context, QWidget *parent = nullptr);

    QString title() const;
    bool sideMenu() const { return m_ctx.fromSideMenu(); }
    ui::ViewerTitleBar *titleBar() const { return m_bar; }
    QLineEdit *searchField() const { return m_search; }
    // The categories shown (after the search) and the rows in view, in
    // order (cards only for the rows in view).
    const QList<category::FianlResult> &shown() const { return m_shown; }
    QList<QWidget *> rows() const;
    ui::CardScroller *list() const { return m_list; }
    QWidget *totals() const { return m_totals; } // null when not shown
    QString projectSelectorText() const;
    QString towerSelectorText() const; // empty when no tower selector shows
    const category::OrderList &chosenProject() const { return m_project; }
    const category::TowarList &chosenTower() const { return m_tower; }

    void fetch();
    // What the selectors, pickers and rows do.
    void openProjectPicker();
    void openTowerPicker();
    void openRow(int row);

Q_SIGNALS:
    void answered();

private:
    void applySearch();
    void rebuild();

    ProjectContext m_ctx;
    QList<category::FianlResult> m_all;
    QList<category::FianlResult> m_shown;
    QList<category::OrderList> m_projects;
    category::OrderList m_project;
    category::TowarList m_tower;
    QString m_accountFlag = QStringLiteral("0");
    std::optional<category::TotalBBar> m_totalsData;
    quint64 m_generation = 0;
    bool m_searched = false;

    ui::ViewerTitleBar *m_bar = nullptr;
    QWidget *m_projectSelector = nullptr;
    QWidget *m_towerSelector = nullptr;
    QLineEdit *m_search = nullptr;
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;
    QWidget *m_totals = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace orvane::contracts
