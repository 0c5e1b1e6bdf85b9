#pragma once

// The payments made to the contractor on one work order, and the total paid
// as the server reports it.

#include "ContractRecords.h"

#include <QWidget>

namespace orvane::contracts {

class LoadStack;

class ContractAmtPaidView : public QWidget {
    Q_OBJECT
public:
    ContractAmtPaidView(const QString &projectId, const QString &towerId, const QString &projectName,
                        const QString &workOrderId, QWidget *parent = nullptr);

    LoadStack *body() const { return m_stack; }
    const QList<payment::PaymentDetail> &payments() const { return m_rows; }
    QString footerText() const; // empty when no footer shows
    void fetch();

Q_SIGNALS:
    void answered();

private:
    void show(const payment::ResponseGetContractorPayments &r);

    QString m_projectId, m_towerId, m_projectName, m_workOrderId;
    QList<payment::PaymentDetail> m_rows;
    LoadStack *m_stack = nullptr;
    QWidget *m_listHost = nullptr;
    QWidget *m_footer = nullptr;
};

} // namespace orvane::contracts
