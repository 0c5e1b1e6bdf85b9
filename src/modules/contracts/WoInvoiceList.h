#pragma once

// The invoices raised against one work order, with amounts and payment
// state; a row opens its file.

#include "ContractRecords.h"

#include <QWidget>

namespace orvane::ui {
class AppText;
class CardScroller;
class ViewerTitleBar;
}

namespace orvane::contracts {

class LoadStack;

class WoInvoiceList : public QWidget {
    Q_OBJECT
public:
    // towerId: empty for the whole project (the company list passes none).
    WoInvoiceList(const QString &projectId, const QString &towerId, const QString &projectName,
                  const QString &workOrderId, QWidget *parent = nullptr);

    LoadStack *body() const { return m_stack; }
    const QList<invoice::InvoiceDatum> &invoices() const { return m_rows; }
    // The invoices' rows in view, in order (cards only for the rows in view).
    QList<QWidget *> rows() const;
    ui::CardScroller *list() const { return m_list; }
    void openRow(int row);
    void fetch();

Q_SIGNALS:
    void answered();

private:
    void show(const QList<invoice::InvoiceDatum> &rows);

    QString m_projectId, m_towerId, m_projectName, m_workOrderId;
    QList<invoice::InvoiceDatum> m_rows;
    ui::ViewerTitleBar *m_bar = nullptr;
    LoadStack *m_stack = nullptr;
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;
};

} // namespace orvane::contracts
