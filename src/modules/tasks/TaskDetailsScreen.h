#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"
#include "ui/OverlayDialog.h"

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::tasks {

class TaskDetailsScreen;

// "TASK COMPLETED?": the completion remark and the picked files. Both belong
// to the screen, so closing and opening the dialog again shows them.
class CompletionDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    CompletionDialog(TaskDetailsScreen *screen, const QString &remark, const QStringList &files);
    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *files() const { return m_files; }
    bool press(const QString &caption);

protected:
    // A tap beside the card (or Escape) closes it, as CLOSE does.
    void outsideTapped() override;

private:
    QPointer<TaskDetailsScreen> m_screen;
    QWidget *m_card = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
};

// One task as its opener hands it over; completing it, asking for a later
// deadline and reading the extension history start here.
class TaskDetailsScreen : public TaskPage {
    Q_OBJECT
public:
    TaskDetailsScreen(const std::optional<QString> &projectId, const std::optional<QString> &towarId,
                      const QString &projectName, const QString &towarName, const UserTask &task, bool isFromTaskList,
                      QWidget *parent = nullptr);

    const UserTask &task() const { return m_task; }
    bool isFromTaskList() const { return m_fromTaskList; }

    // The completion dialog (also what "COMPLETE TASK" does).
    CompletionDialog *openCompletion();
    void markTaskComplete();
    void extendDeadline();
    void viewRemarks();

    QString remark() const { return m_remark; }
    QStringList pickedFiles() const { return m_files; }
    void setRemark(const QString &remark) { m_remark = remark; }
    void setPickedFiles(const QStringList &files) { m_files = files; }
    QPushButton *completeButton() const { return m_complete; }
    QPushButton *extendButton() const { return m_extend; }
    // The media address of a task picture and of a completion attachment.
    static QUrl taskImageUrl(const QString &name);
    static QUrl completionUrl(const QString &name);

private:
    void finishAfterCompletion();

    std::optional<QString> m_projectId;
    std::optional<QString> m_towarId;
    QString m_projectName, m_towarName;
    UserTask m_task;
    bool m_fromTaskList;
    QString m_remark;
    QStringList m_files;
    QPushButton *m_complete = nullptr;
    QPushButton *m_extend = nullptr;
};

} // namespace orvane::tasks
