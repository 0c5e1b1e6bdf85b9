#pragma once

#include "RccTaskRecords.h"
#include "ui/PagedListController.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class PagedCardList;
class SearchDebounce;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

// The RCC site tasks of a project (or one tower, or one assignee), twenty at
// a time: a pending and a completed tab with the server's counts, a search by
// title that waits 500 ms after the last keystroke, the server's filter groups
// in the "FILTER" dialog, one card per task. A card opens the task's details;
// the list loads its first page again when they close.
//
// Whatever restarts the list (a search, a tab, a filter, the return from the
// details) supersedes a page still on its way, and a load-more continues the
// list on screen with its own tab, search and filters.
class TaskListScreen : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId;
        QString towarId;
        QString projectName;
        QString towarName;
        std::optional<QString> assignToId; // the task manager's assignee
    };

    explicit TaskListScreen(const Arguments &args, QWidget *parent = nullptr);

    const Arguments &arguments() const { return m_args; }
    bool isPending() const { return m_pending; }
    ui::PagedCardList *list() const { return m_list; }
    QList<DprTaskList> tasks() const;
    QLineEdit *searchField() const { return m_search; }
    QPushButton *pendingTab() const { return m_pendingTab; }
    QPushButton *completedTab() const { return m_completedTab; }
    QToolButton *filterButton() const { return m_filterButton; }
    const QList<FilterList> &filterGroups() const { return m_groups; }
    const QList<FilterList> &chosenFilters() const { return m_chosen; }
    bool filtersApplied() const { return !m_chosen.isEmpty(); }

    // A tap on a tab (the one shown does nothing), on the filter icon, on a card.
    void showTab(bool pending);
    void openFilter();
    void openTask(const DprTaskList &task);

private:
    void fetchPage(const ui::PageTicket &ticket);
    void restart();
    void updateTabs();
    void updateFilterIcon();
    QWidget *makeCard(QWidget *parent);
    void bindCard(QWidget *card, const DprTaskList &task);

    Arguments m_args;
    bool m_pending = true;
    QString m_pendingCount;
    QString m_completeCount;
    QList<FilterList> m_groups;
    QList<FilterList> m_chosen;
    int m_groupIndex = 0;
    std::function<void()> m_closeFilter; // the dialog waits for the list it asked for

    ui::TitleBar *m_title = nullptr;
    QToolButton *m_filterButton = nullptr;
    QPushButton *m_pendingTab = nullptr;
    QPushButton *m_completedTab = nullptr;
    QLineEdit *m_search = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::PagedCardList *m_list = nullptr;
};

} // namespace orvane::dpr
