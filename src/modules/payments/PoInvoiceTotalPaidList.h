#pragma once

// The payments made to one vendor as the history hands them in, with the
// vendor's total paid (as handed, not the sum of the rows) at the bottom.

#include "modules/payments/VendorHistoryRecords.h"

#include <QWidget>

namespace orvane::ui {
class CardScroller;
}

namespace orvane::payments {

class PoInvoiceTotalPaidList : public QWidget {
    Q_OBJECT
public:
    PoInvoiceTotalPaidList(const QString &vendorName, const QString &projectName, const QList<history::PaymentHistory> &payments,
                           const QString &totalPaid, QWidget *parent = nullptr);

    QString title() const { return m_projectName.toUpper(); }
    const QList<history::PaymentHistory> &payments() const { return m_payments; }
    QString totalText() const;
    // The payments' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

private:
    QString m_vendorName;
    QString m_projectName;
    QList<history::PaymentHistory> m_payments;
    QString m_totalPaid;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::payments
