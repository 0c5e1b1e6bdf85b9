#pragma once

// "Are you sure you want to reject this work order?" with the remark field
// ("Please Enter Remark"). YES with an empty remark shows "(Remark Cannot Be
// Empty)" and stays; any other text passes, blanks included. NO closes it.
// The remark belongs to the page: it is handed back on every change.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace orvane::workorders {

class WoRejectDialog : public QDialog {
    Q_OBJECT
public:
    using OnYes = std::function<void(const QString &remark)>;
    using OnChanged = std::function<void(const QString &remark)>;
    static WoRejectDialog *open(QWidget *context, const QString &remark, OnChanged onChanged, OnYes onYes);

    QLineEdit *remarkField() const { return m_field; }
    QString errorText() const;
    bool press(const QString &caption);

private:
    WoRejectDialog(QWidget *window, const QString &remark, OnChanged onChanged, OnYes onYes);
    void yes();

    OnChanged m_onChanged;
    OnYes m_onYes;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace orvane::workorders
