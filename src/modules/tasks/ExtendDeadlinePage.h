#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"

#include <QDate>

class QPlainTextEdit;

namespace orvane::ui {
class PickedFilesStrip;
}

namespace orvane::tasks {

// A later deadline for an open task: the date, the reason and photos.
class ExtendDeadlinePage : public TaskPage {
    Q_OBJECT
public:
    ExtendDeadlinePage(const std::optional<QString> &projectId, const QString &towarId, const QString &projectName,
                       const QString &towarName, const UserTask &task, QWidget *parent = nullptr);

    // The calendar (today .. 1 January twenty years on).
    void openDatePicker();
    void setDate(const QDate &date);
    std::optional<QDate> chosenDate() const { return m_date; }
    QString dateText() const;
    // What "SUBMIT" does: both checks, then the upload.
    void submit();

    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *images() const { return m_images; }
    QPushButton *submitButton() const { return m_submit; }
    QString dateMessage() const;
    QString remarkMessage() const;

private:
    void assignTask();
    void finishAfterExtension();

    std::optional<QString> m_projectId;
    QString m_towarId;
    UserTask m_task;
    std::optional<QDate> m_date;
    TapField *m_dateField = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QLabel *m_remarkMessage = nullptr;
    ui::PickedFilesStrip *m_images = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace orvane::tasks
