/*
 * Declares a form page that holds two member lists: those offered for the project and tower, and
 * those chosen from them. setMembers fills the first, the participant dialog fills the second, and
 * addTask passes the second on with the title.
 */
#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"

namespace orvane::ui {
class ChoiceDialog;
}

namespace orvane::tasks {

// The first step of a new meeting: its title and participants.
class CreateNewMeeting : public TaskPage {
    Q_OBJECT
public:
    CreateNewMeeting(const QString &projectId, const QString &towarId, const QString &projectName, const QString &towarName,
                     QWidget *parent = nullptr);

    ui::ChoiceDialog *customShowUpdateDialog();
    // "ADD TASK": both checks, then the meeting task page.
    void addTask();

    const Members &members() const { return m_members; }
    void setMembers(const QList<MemberDetail> &members);
    const Members &chosen() const { return m_chosen; }
    TapField *titleField() const { return m_title; }
    TapField *participantsField() const { return m_participants; }
    QString creationText() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_projectId, m_towarId, m_projectName, m_towarName;
    Members m_members;
    QString m_chosenIds;
    // Written by the participant dialog's answer; loading the offered members again does not touch
    // it.
    Members m_chosen;
    ui::AppText *m_created = nullptr;
    TapField *m_title = nullptr;
    TapField *m_participants = nullptr;
};

} // namespace orvane::tasks
