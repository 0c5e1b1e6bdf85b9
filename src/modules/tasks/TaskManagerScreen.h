#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"
#include "ui/PagedListController.h"

class QLineEdit;

namespace orvane::ui {
class PagedCardList;
class SearchDebounce;
}

namespace orvane::tasks {

// The signed-in user's own tasks in a project or tower, twenty a page, with a
// search by title, a completion filter, and "ADD QUICK TASK".
class TaskManagerScreen : public TaskPage {
    Q_OBJECT
public:
    TaskManagerScreen(const QString &projectId, const QString &towarId, const QString &projectName, const QString &towarName,
                      QWidget *parent = nullptr);

    // From the top with an empty search (first show, return from a screen opened here).
    void reload();
    // Opens "MY TASK FILTER"; choose() is what a tap on one of its lines does.
    void selectMyTaskFilterModal();
    void choose(const QString &status);
    void openTask(int row);
    void addQuickTask();

    QString filterStatus() const { return m_filterStatus; }
    QString searchText() const;
    QList<UserTask> tasks() const;
    std::optional<GetUserTaskByIdResponse> lastReply() const { return m_lastReply; }
    ui::PagedCardList *list() const { return m_list; }
    QLineEdit *searchField() const { return m_searchField; }
    ui::SearchDebounce *searchDebounce() const { return m_debounce; }
    QString remainingText() const;

private:
    void getUserTaskById(const ui::PageTicket &ticket);
    void searchFor(const QString &text);

    QString m_projectId, m_towarId, m_projectName, m_towarName;
    QString m_filterStatus;
    std::optional<GetUserTaskByIdResponse> m_lastReply;
    ui::PagedCardList *m_list = nullptr;
    QLineEdit *m_searchField = nullptr;
    ui::SearchDebounce *m_debounce = nullptr;
    ui::AppText *m_remaining = nullptr;
};

} // namespace orvane::tasks
