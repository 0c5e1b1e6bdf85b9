#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/PaymentRecords.h"

#include <QWidget>

class QLineEdit;

namespace orvane::ui {
class AppText;
class CardScroller;
class HeaderBar;
}

namespace orvane::payments {

// The vendors with money due (or overdue) on purchase orders of a project,
// with their amounts and pending invoices; a search by vendor name on the
// client; the caller's total in the bottom bar. A vendor opens its history.
class PaymentDueList : public QWidget {
    Q_OBJECT
public:
    PaymentDueList(const ProjectContext &context, const QString &kind, const QString &total, const QString &paymentType,
                   QWidget *parent = nullptr);

    QString title() const;
    bool overdue() const { return m_kind != QLatin1String("PaymentDue"); }
    const QList<Vendor> &allVendors() const { return m_all; }
    const QList<Vendor> &shownVendors() const { return m_shown; }
    QString totalText() const;
    QLineEdit *searchField() const { return m_search; }
    ui::HeaderBar *header() const { return m_header; }
    // The vendors' rows (rows only for the vendors in view).
    ui::CardScroller *list() const { return m_list; }

    static QString amountDueText(const Vendor &v);
    static QString pendingInvoiceText(const Vendor &v);

    void wsVenderPaymentDuelist();
    void searchFor(const QString &text);
    void openVendor(int shownRow);

private:
    void rebuildRows();

    ProjectContext m_context;
    QString m_kind;
    QString m_total;
    QString m_paymentType;
    QList<Vendor> m_all;
    QList<Vendor> m_shown;

    ui::HeaderBar *m_header = nullptr;
    QLineEdit *m_search = nullptr;
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_empty = nullptr;
};

} // namespace orvane::payments
