/*
 * Declares a form page that keeps its input in two forms: the tap fields hold the text on screen,
 * while m_picked, m_chosenIds and m_chosen hold the values behind it. The member list is not a
 * constructor argument; it comes in separately through setMembers.
 */
#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"

#include <QDate>

namespace orvane::ui {
// Forward declarations are enough, because the class handles these two types through pointers
// alone.
class ChoiceDialog;
class PickedFilesStrip;
}

namespace orvane::tasks {

// A quick task outside any meeting: deadline, text, assignees and pictures.
class AddTaskScreen : public TaskPage {
    Q_OBJECT
public:
    AddTaskScreen(const QString &projectId, const QString &towarId, const QString &projectName, const QString &towarName,
                  QWidget *parent = nullptr);

    void openDeadlinePicker();
    void setDeadline(const QDate &date);
    ui::ChoiceDialog *customShowUpdateDialog();
    // "ASSIGN": the participants check, then the confirmation.
    void pressAssign();
    void assignTask();

    const Members &members() const { return m_members; }
    void setMembers(const QList<MemberDetail> &members);
    QString chosenIds() const { return m_chosenIds; }
    TapField *deadlineField() const { return m_deadline; }
    TapField *taskField() const { return m_task; }
    TapField *participantsField() const { return m_participants; }
    ui::PickedFilesStrip *images() const { return m_images; }
    QPushButton *assignButton() const { return m_assign; }

private:
    QString m_projectId, m_towarId;
    Members m_members;
    QString m_chosenIds;
    Members m_chosen;
    // Stays empty until a day is picked, so "no deadline yet" needs no special date value.
    std::optional<QDate> m_picked;
    TapField *m_deadline = nullptr;
    TapField *m_task = nullptr;
    TapField *m_participants = nullptr;
    ui::PickedFilesStrip *m_images = nullptr;
    QPushButton *m_assign = nullptr;
};

} // namespace orvane::tasks
