#pragma once

// The invoices uploaded against one purchase order with their amounts and
// payment state; a tap on a row opens the invoice file.

#include "modules/payments/VendorHistoryRecords.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace orvane::payments {

class InvoiceList : public QWidget {
    Q_OBJECT
public:
    InvoiceList(const QString &projectId, const QString &projectName, const QString &orderId, QWidget *parent = nullptr);

    QString title() const;
    bool loaded() const { return m_loaded; }
    bool failureShown() const;
    const QList<invoices::InvoiceDatum> &rows() const { return m_rows; }
    static QString statusText(const invoices::InvoiceDatum &d);

    void wsvenderpoinvoicelist();
    void openInvoice(int row);

private:
    void rebuildRows();

    QString m_projectId;
    QString m_projectName;
    QString m_orderId;
    bool m_loaded = false;
    QList<invoices::InvoiceDatum> m_rows;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_failure = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
};

} // namespace orvane::payments
