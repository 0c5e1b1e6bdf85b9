#pragma once

// A tenant's rent payments ("RENT RECEIPT"): one "ws-tenant-payment-list"
// after the first frame; five rows per payment; a tap opens the payment's
// receipt PDF ("Receipt") at the address the server gives (nothing for a
// payment without one).

#include "core/NotificationArgs.h"
#include "modules/tenants/TenantRecords.h"

#include <QWidget>

class QVBoxLayout;

namespace orvane::tenants {

class RentREceiptScreen : public QWidget {
    Q_OBJECT
public:
    // `context`: project and tower (empty tower id: the whole project).
    RentREceiptScreen(const ProjectContext &context, const QString &tenantId, QWidget *parent = nullptr);

    QString title() const;
    const QList<TenantPaymentListElement> &payments() const { return m_payments; }
    // The rows of payment `i`: label and value.
    QList<QStringList> rowsOf(int i) const;
    // What a tap on payment `i` does.
    void openReceipt(int i);
    QList<QWidget *> paymentTiles() const { return m_tiles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchTenantPaymentList();
    void rebuild();
    ProjectContext m_context;
    QString m_tenantId;
    QList<TenantPaymentListElement> m_payments;
    QVBoxLayout *m_list = nullptr;
    QList<QWidget *> m_tiles;
};

} // namespace orvane::tenants
