#pragma once

// The invoices uploaded against one purchase order with their amounts and
// payment state; a tap on a row opens the invoice file.

#include "modules/payments/VendorHistoryRecords.h"

#include <QWidget>

class QStackedWidget;

namespace orvane::ui {
class AppText;
class CardScroller;
}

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
    // The invoices' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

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
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;
};

} // namespace orvane::payments
