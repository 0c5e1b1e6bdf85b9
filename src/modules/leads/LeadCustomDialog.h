#pragma once

#include "ui/OverlayDialog.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::leads {

// "ADD CUSTOM": one field ("Please Enter Remark") with the caller's duplicate
// check, "CLOSE" and "ADD". The caller keeps the entry text (`text` is read
// and written live), so a closed dialog's text shows again next time; "ADD"
// hands the checked text to the caller, which closes the dialog when the
// value has been added.
class LeadCustomDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    using Check = std::function<QString(const QString &entry)>; // "" when the entry may be added
    using Add = std::function<void(LeadCustomDialog *dialog, const QString &entry)>;

    static LeadCustomDialog *open(QWidget *context, QString *text, Check check, Add add);

    QLineEdit *field() const { return m_field; }
    QString errorText() const;
    bool press(const QString &caption);

protected:
    void outsideTapped() override { close(); }

private:
    LeadCustomDialog(QWidget *context, QString *text, Check check, Add add);
    void add();

    QString *m_text;
    Check m_check;
    Add m_add;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace orvane::leads
