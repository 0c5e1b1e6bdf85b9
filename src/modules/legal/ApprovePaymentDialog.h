#pragma once

// "Approve Payment": "You are paying <amount> for <title>" and three choices,
// "DECLINE" (status "3"), "HOLD" ("2") and "APPROVE" ("1"). Only its close
// icon closes it (a tap outside does not). While a change runs the three
// buttons wait, so a double click sends once.

#include "modules/legal/CardDialog.h"
#include "modules/legal/VaultRecords.h"

#include <functional>

class QPushButton;

namespace orvane::legal {

class ApprovePaymentDialog : public CardDialog {
    Q_OBJECT
public:
    using Choose = std::function<void(const QString &status)>;
    ApprovePaymentDialog(QWidget *context, const PlotPayemntList &payment, Choose choose);

    QString sentence() const { return m_sentence; }
    const PlotPayemntList &payment() const { return m_payment; }
    // Presses "DECLINE", "HOLD" or "APPROVE" as a click would.
    bool press(const QString &caption);
    // The buttons wait while a change runs.
    void setBusy(bool busy);
    bool busy() const { return m_busy; }

private:
    QPushButton *choice(const QString &caption, const QString &status, const QString &style);

    PlotPayemntList m_payment;
    Choose m_choose;
    QString m_sentence;
    QList<QPushButton *> m_buttons;
    bool m_busy = false;
};

} // namespace orvane::legal
