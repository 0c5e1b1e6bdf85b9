#pragma once

// The brokerage payment requests of the channel partners, with a confirmed
// approval or decline of any request that is not approved yet.
// Opened with PartnerPaymentsArgs (Sales.h): the partner's name, shown and
// named in the confirmation.

#include "core/NotificationArgs.h"
#include "modules/sales/BrokerRecords.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class SalesDialog;
}

namespace orvane::sales {

class PaymentCp : public QWidget {
    Q_OBJECT
public:
    PaymentCp(const ProjectContext &context, const QString &partnerName, QWidget *parent = nullptr);

    const QList<brokerpayments::BrokerPayment> &payments() const { return m_payments; }
    QList<QWidget *> entries() const { return m_entries; }
    ui::SalesDialog *confirmation() const;
    QString confirmationText() const { return m_confirmText; }
    QString refusal() const;

    void getAllBrokerPayment();
    void tapEntry(int index);
    void submitApprovePayment(const QString &paymentId, const QString &status);

private:
    void rebuild();

    ProjectContext m_context;
    QString m_name;
    QList<brokerpayments::BrokerPayment> m_payments;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<QWidget *> m_entries;
    QPointer<ui::SalesDialog> m_confirm;
    QPointer<QLabel> m_refusal;
    QString m_confirmText;
};

} // namespace orvane::sales
