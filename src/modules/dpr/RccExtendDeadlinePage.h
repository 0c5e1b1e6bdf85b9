#pragma once

#include "RccTaskDetails.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui {
class PickedFilesStrip;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

class TapField;

// A later deadline for an open task: "Extend Date" (today up to 1 January
// twenty years on), a remark and optional pictures. After the server took it,
// "Okay" closes this page and the task details under it: back on the task
// list, which loads again.
class RccExtendDeadlinePage : public QWidget {
    Q_OBJECT
public:
    // `details`: the page closed together with this one after an extension.
    RccExtendDeadlinePage(const TaskPageArguments &args, QWidget *details, QWidget *parent = nullptr);

    TapField *dateField() const { return m_date; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    ui::PickedFilesStrip *filesStrip() const { return m_files; }
    QPushButton *submitButton() const { return m_submit; }
    std::optional<QDate> chosenDate() const { return m_chosen; }
    QString dateError() const;
    QString remarkError() const;

    // A tap on the date field; what picking a day does.
    void pickDate();
    void setDate(const QDate &day);
    // "SUBMIT": the checks, then the request.
    void submit();

private:
    void assignTask();

    TaskPageArguments m_args;
    QPointer<QWidget> m_details;
    std::optional<QDate> m_chosen;

    ui::TitleBar *m_title = nullptr;
    TapField *m_date = nullptr;
    QLabel *m_dateError = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QLabel *m_remarkError = nullptr;
    ui::PickedFilesStrip *m_files = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace orvane::dpr
