#pragma once

#include "DprDialogs.h"
#include "RccTaskRecords.h"

#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class PickedFilesStrip;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

// What the task pages are opened with.
struct TaskPageArguments {
    QString projectId;
    QString towarId;
    QString projectName;
    QString towarName;
    std::optional<QString> taskId; // sent as "" when absent
    QString taskIdText() const { return taskId.value_or(QString()); }
};

// "TASK COMPLETED?": a remark and pictures or videos (jpg, jpeg, png, mp4).
// The remark and the files belong to the details page, so "CLOSE" and a tap
// outside keep them for the next opening.
class TaskCompletionDialog : public DprDialog {
    Q_OBJECT
public:
    static TaskCompletionDialog *open(QWidget *context, QString *remark, QStringList *files,
                                      std::function<void()> onSubmit);
    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *filesStrip() const { return m_files; }

private:
    TaskCompletionDialog(QWidget *context, QString *remark, QStringList *files, std::function<void()> onSubmit);
    QPlainTextEdit *m_remark = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
};

// One RCC site task: who assigned it and when, its deadline, its title and
// the history of its deadlines. "COMPLETE TASK" completes it with a remark and
// files; "EXTEND DEADLINE" opens the extension page; "View Remarks" the
// extensions with their documents. A completed task shows "TASK COMPLETED".
class RccTaskDetails : public QWidget {
    Q_OBJECT
public:
    explicit RccTaskDetails(const TaskPageArguments &args, QWidget *parent = nullptr);

    const TaskPageArguments &arguments() const { return m_args; }
    const std::optional<DprTaskDetails> &task() const { return m_task; }
    bool isLoaded() const { return m_loaded; }
    QString remark() const { return m_remark; }
    QStringList pickedFiles() const { return m_files; }
    QPushButton *completeButton() const { return m_complete; }
    QPushButton *extendButton() const { return m_extend; }
    // The history rows shown (object name "historyRow", property "marker":
    // "crossed" or "outlined").
    QList<QWidget *> historyRows() const;

    void openCompletion();
    void openExtension();
    void openRemarks();
    // "SUBMIT" of the completion dialog.
    void markTaskComplete();

private:
    void fetchRccTaskDetails();
    void refresh();

    TaskPageArguments m_args;
    std::optional<DprTaskDetails> m_task;
    bool m_loaded = false;
    QString m_remark;
    QStringList m_files;

    ui::TitleBar *m_title = nullptr;
    QWidget *m_assignorName = nullptr;
    QWidget *m_assignedOn = nullptr;
    QWidget *m_deadline = nullptr;
    QWidget *m_taskTitle = nullptr;
    QVBoxLayout *m_history = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_completedBar = nullptr;
    QPushButton *m_complete = nullptr;
    QPushButton *m_extend = nullptr;
};

} // namespace orvane::dpr
