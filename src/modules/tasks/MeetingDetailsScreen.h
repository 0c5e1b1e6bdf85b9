/*
 * Holds one opened meeting as the page's own state: the meeting record, its tasks, its shares and
 * three member lists, with getters that read them and private methods for the changes.
 * TaskCountScreen builds the page from a row of its meeting list, and reloads that list and its
 * counts when the navigator reports back.
 */
#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"

namespace orvane::ui {
class ChoiceDialog;
}

namespace orvane::tasks {

// One meeting: its date, participants, assignor and shares, and its tasks,
// with "ADD TASK", the participant dialog and the share dialog.
class MeetingDetailsScreen : public TaskPage {
    Q_OBJECT
public:
    MeetingDetailsScreen(const QString &projectId, const QString &towarId, const QString &projectName,
                         const QString &towarName, const MettingDatum &meeting, QWidget *parent = nullptr);

    void getMembersByProject();
    void getMettingDetailsByUser();
    void openTask(int index);
    void addTask();
    void askDeleteTask(int index);
    // "Add Participants" (the pencil) and "Share Meeting" (the bar action).
    ui::ChoiceDialog *customShowUpdateDialog();
    ui::ChoiceDialog *customShowUpdateDialogAddAssignor();

    const MettingDatum &meeting() const { return m_meeting; }
    const QList<UserTask> &tasks() const { return m_tasks; }
    const QList<ShareDetail> &shares() const { return m_shares; }
    // The field starts as a present but empty string, so has_value() is true on a new page and
    // doesn't prove that an id is known.
    std::optional<QString> profileId() const { return m_profileId; }
    // The const covers the list, not the records: a member's mark can still be flipped through its
    // reference, as the participant picker does.
    const Members &participants() const { return m_participants; }
    const Members &shareCandidates() const { return m_shareCandidates; }
    const Members &meetingMembers() const { return m_meetingMembers; }
    QString shareWith() const;
    QList<QWidget *> taskRows() const { return m_taskRows; }
    QToolButton *shareAction() const { return m_share; }
    QToolButton *editParticipants() const { return m_edit; }

private:
    void takeMembers(const QList<MemberDetail> &members);
    void deleteTask(const QString &taskId, int index);
    void addPartipantsByMeetingId(const QString &meetingId, const QString &participants, const QString &removed);
    void shareMettingWithOthers(const QString &meetingId, const QString &memberIds);
    void rebuildTasks();
    // A meeting without an id gives an empty string here, so callers that need a real id must test
    // for empty.
    QString meetingId() const { return m_meeting.metting_id.value_or(QString()); }

    QString m_projectId, m_towarId, m_projectName, m_towarName;
    MettingDatum m_meeting;
    Members m_meetingMembers; // the meeting's participants, handed to the meeting task page
    QList<UserTask> m_tasks;
    QList<ShareDetail> m_shares;
    std::optional<QString> m_profileId = QString();
    Members m_participants;
    Members m_shareCandidates;
    quint64 m_membersAsked = 0;
    quint64 m_detailsAsked = 0;
    ui::AppText *m_shareWith = nullptr;
    QWidget *m_taskList = nullptr;
    QList<QWidget *> m_taskRows;
    QToolButton *m_share = nullptr;
    QToolButton *m_edit = nullptr;
};

} // namespace orvane::tasks
