#pragma once

// "Approve Payment": "You are paying <amount> for <title>" and three choices,
// "DECLINE" (status "3"), "HOLD" ("2") and "APPROVE" ("1"). Only its close
// icon closes it (a tap outside does not). While a change runs the three
// buttons wait, so a double click sends once.

#include "ui/CardDialog.h"
#include "modules/legal/VaultRecords.h"

#include <functional>

class QPushButton;

namespace orvane::legal {

class ApprovePaymentDialog : public ui::CardDialog {
    Q_OBJECT
public:
    using Choose = std::function<void(const QString &status)>;
    ApprovePaymentDialog(QWidget *context, const PlotPayemntList &payment, Choose choose);

    QString sentence() const { return m_sentence; }
    const PlotPayemntList &payment() const { return m_payment; }
    // The buttons wait while a change runs.
    void setBusy(bool busy);
    bool busy() const { return m_busy; }

private:
    void addChoice(const QString &caption, const QString &status, const ButtonLook &look);

    PlotPayemntList m_payment;
    Choose m_choose;
    QString m_sentence;
    bool m_busy = false;
};

} // namespace orvane::legal
