#pragma once

// "Set Expiry Date & Remark" of a permission: a read-only date field that
// opens the date picker (1 January 2000 to 1 January 2101) and shows the
// picked date as 2026/3/5, a remark of up to six lines, "CLOSE" and
// "SUBMIT". SUBMIT hands the date and the remark over and closes at once.

#include "ui/CardDialog.h"

#include <QDate>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::ui {
class AutoFormatDatePickerDialog;
}

namespace orvane::legal {

class ExpiryRemarkDialog : public ui::CardDialog {
    Q_OBJECT
public:
    struct Preset {
        QString dateText;           // shown as it is (the stored dd-MM-yyyy)
        std::optional<QDate> date;  // the picker's starting date
        QString remark;
        bool submitNeedsDate = false; // SUBMIT stays disabled until a date is picked
    };
    using Submit = std::function<void(const std::optional<QDate> &date, const QString &remark)>;

    ExpiryRemarkDialog(QWidget *context, const Preset &preset, Submit submit);

    QLineEdit *dateField() const { return m_dateField; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *submitButton() const { return m_submit; }
    std::optional<QDate> date() const { return m_date; }
    // Opens the date picker as a tap on the field does.
    ui::AutoFormatDatePickerDialog *pickDate();
    // What the picker hands back.
    void datePicked(const QDate &date);
    void submit();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    std::optional<QDate> m_date;
    bool m_needsDate;
    Submit m_onSubmit;
    QLineEdit *m_dateField;
    QPlainTextEdit *m_remark;
    QPushButton *m_submit;
};

} // namespace orvane::legal
