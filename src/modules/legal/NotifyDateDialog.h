#pragma once

// "Set Notify Date & Remark" of a legal item: the initiated date (up to
// today) and the notify date (from today), both picked in the date picker and
// shown as 05/03/2026, and a remark of up to four lines. "Submit" checks that
// both dates are set ("(Initiated Date Cannot Be Empty)", "(Notify Date Cannot
// Be Empty)"), hands them over and closes at once; "CLOSE" and a tap outside
// close it.

#include "ui/CardDialog.h"

#include <QDate>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvane::ui {
class AutoFormatDatePickerDialog;
}

namespace orvane::legal {

class NotifyDateDialog : public ui::CardDialog {
    Q_OBJECT
public:
    using Submit = std::function<void(const QDate &initiated, const QDate &notify, const QString &remark)>;

    NotifyDateDialog(QWidget *context, Submit submit);

    QLineEdit *initiatedField() const { return m_initiatedField; }
    QLineEdit *notifyField() const { return m_notifyField; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QString initiatedError() const;
    QString notifyError() const;

    ui::AutoFormatDatePickerDialog *pickInitiated();
    ui::AutoFormatDatePickerDialog *pickNotify();
    void initiatedPicked(const QDate &date);
    void notifyPicked(const QDate &date);
    // What "Submit" does: false (and nothing is handed over) while a date is missing.
    bool submit();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QLineEdit *dateField(const QString &hint);
    QLabel *errorLabel();

    Submit m_onSubmit;
    std::optional<QDate> m_initiated;
    std::optional<QDate> m_notify;
    QLineEdit *m_initiatedField;
    QLineEdit *m_notifyField;
    QLabel *m_initiatedError;
    QLabel *m_notifyError;
    QPlainTextEdit *m_remark;
};

} // namespace orvane::legal
