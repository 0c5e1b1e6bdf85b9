#pragma once

// The payments made to the contractor on one work order, and the total paid
// as the server reports it.

#include "ContractRecords.h"

#include <QWidget>

namespace orvane::ui {
class AppText;
class CardScroller;
} // namespace orvane::ui

namespace orvane::contracts {

class LoadStack;

// One payment: its four lines, a thin divider under them.
class PaymentCard : public QWidget {
    Q_OBJECT
public:
    explicit PaymentCard(QWidget *parent = nullptr);
    void setPayment(const payment::PaymentDetail &payment);
    QString transactionNo() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ui::AppText *m_transaction = nullptr;
    ui::AppText *m_date = nullptr;
    ui::AppText *m_amount = nullptr;
    ui::AppText *m_mode = nullptr;
};

class ContractAmtPaidView : public QWidget {
    Q_OBJECT
public:
    ContractAmtPaidView(const QString &projectId, const QString &towerId, const QString &projectName,
                        const QString &workOrderId, QWidget *parent = nullptr);

    LoadStack *body() const { return m_stack; }
    // The payments in view have cards; the total is the row after them.
    ui::CardScroller *list() const { return m_list; }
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
    ui::AppText *m_empty = nullptr;
    ui::CardScroller *m_list = nullptr;
    QString m_footerText;
};

} // namespace orvane::contracts
