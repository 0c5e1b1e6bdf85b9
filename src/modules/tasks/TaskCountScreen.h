#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskWidgets.h"

#include <QPointer>

class QScrollArea;
class QStackedWidget;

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
    QList<QWidget *> meetingRows() const { return m_meetingRows; }
    ProjectContext context() const { return m_context; }

private:
    void deleteMeetingById(const QString &meetingId);
    void rebuildTotals();
    void rebuildTiles();
    void rebuildMeetings();
    void refreshTabs();
    QWidget *makeTile(int entry);
    QWidget *makeMeetingRow(int index);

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
    QWidget *m_meetingArea = nullptr;
    QList<QWidget *> m_tileWidgets;
    QList<QWidget *> m_meetingRows;
    QPushButton *m_bottom = nullptr;
};

} // namespace orvane::tasks
