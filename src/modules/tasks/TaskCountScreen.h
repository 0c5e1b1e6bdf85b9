#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskWidgets.h"

#include <QPointer>

class QScrollArea;
class QStackedWidget;

namespace orvane::ui {
class CardScroller;
}

namespace orvane::tasks {

// The task dashboard of a project or tower: "MY TASK" with the user's counts
// per module and a tile per module, "MY MEETINGS" with the user's meetings.
class TaskCountScreen : public TaskPage {
    Q_OBJECT
public:
    enum class Tab { MyTask, MyMeetings };

    TaskCountScreen(const QString &projectId, const QString &towarId, const QString &projectName, const QString &towarName,
                    QWidget *parent = nullptr);

    // What a tap on a tab does ("MY MEETINGS" fetches the meetings every time).
    void selectTab(Tab tab);
    Tab tab() const { return m_tab; }
    void getTaskCount();
    void getUserMeetingsById();

    // A tap on the tile of the module entry at `entry` (1 = the second entry).
    void openTile(int entry);
    // A tap on a meeting, and on its delete icon.
    void openMeeting(int index);
    void askDeleteMeeting(int index);
    // A tap on the bottom bar.
    void pressBottomBar();

    const QList<TaskArr> &taskEntries() const { return m_entries; }
    QString assigneeId() const { return m_assigneeId; }
    TaskStats stats() const { return m_stats; }
    const QList<MettingDatum> &meetings() const { return m_meetings; }
    QString bottomBarText() const;
    QPushButton *bottomBar() const { return m_bottom; }
    QList<QWidget *> tiles() const { return m_tileWidgets; }
    // The meetings' rows that exist now, for the meetings in view (and a few
    // below), in order.
    QList<QWidget *> meetingRows() const;
    ui::CardScroller *meetingList() const { return m_meetingList; }
    ProjectContext context() const { return m_context; }

private:
    void deleteMeetingById(const QString &meetingId);
    void rebuildTotals();
    void rebuildTiles();
    void rebuildMeetings();
    void refreshTabs();
    QWidget *makeTile(int entry);

    ProjectContext m_context;
    QList<TaskArr> m_entries;
    QString m_assigneeId;
    TaskStats m_stats;
    QList<MettingDatum> m_meetings;
    Tab m_tab = Tab::MyTask;
    quint64 m_meetingsAsked = 0; // the newest meetings request

    QPushButton *m_tabButtons[2] = {};
    ui::AppText *m_totals[4] = {};
    QStackedWidget *m_pages = nullptr;
    QWidget *m_tileArea = nullptr;
    ui::CardScroller *m_meetingList = nullptr;
    QList<QWidget *> m_tileWidgets;
    QPushButton *m_bottom = nullptr;
};

} // namespace orvane::tasks
