#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"

#include <QDate>

namespace orvane::ui {
class ChoiceDialog;
class PickedFilesStrip;
}

namespace orvane::tasks {

// One task within a meeting: with `isNew` it creates the meeting (its title
// and participants came from the New meeting page), otherwise it adds the
// task to the meeting `dataa`.
class AssignMeeting : public TaskPage {
    Q_OBJECT
public:
    AssignMeeting(bool isNew, const Members &members, const std::optional<QString> &meetingTitle, const QString &projectId,
                  const QString &projectName, const QString &towarId, const QString &towarName,
                  const std::optional<MettingDatum> &dataa, QWidget *parent = nullptr);

    void openDeadlinePicker();
    void setDeadline(const QDate &date);
    ui::ChoiceDialog *customShowUpdateDialog();
    // "ASSIGN": the three checks, then the confirmation.
    void pressAssign();
    // The confirmation's "Yes": creates the meeting or adds the task.
    void submit();

    bool isNew() const { return m_isNew; }
    const Members &members() const { return m_members; }
    QString chosenIds() const { return m_chosenIds; }
    TapField *deadlineField() const { return m_deadline; }
    TapField *assignField() const { return m_assign; }
    TapField *taskField() const { return m_task; }
    ui::PickedFilesStrip *images() const { return m_images; }
    QPushButton *assignButton() const { return m_button; }

private:
    void finishAfterSubmission();

    bool m_isNew;
    Members m_members;
    std::optional<QString> m_title;
    QString m_projectId, m_projectName, m_towarId, m_towarName;
    std::optional<MettingDatum> m_meeting;
    QString m_chosenIds;
    Members m_chosen;
    std::optional<QDate> m_picked;
    TapField *m_deadline = nullptr;
    TapField *m_assign = nullptr;
    TapField *m_task = nullptr;
    ui::PickedFilesStrip *m_images = nullptr;
    QPushButton *m_button = nullptr;
};

} // namespace orvane::tasks
