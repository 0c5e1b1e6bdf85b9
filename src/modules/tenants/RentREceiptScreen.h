#pragma once

// A tenant's rent payments ("RENT RECEIPT"): one "ws-tenant-payment-list"
// after the first frame; five rows per payment, tiles made for the payments in view; a tap opens the payment's
// receipt PDF ("Receipt") at the address the server gives (nothing for a
// payment without one).

#include "core/NotificationArgs.h"
#include "modules/tenants/TenantRecords.h"

#include <QWidget>

namespace orvane::ui { class CardScroller; }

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
    // The tiles of the payments in view, in order.
    QList<QWidget *> paymentTiles() const;
    ui::CardScroller *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchTenantPaymentList();
    void rebuild();
    QWidget *makeTile(QWidget *parent);
    void bindTile(QWidget *tile, int i);
    ProjectContext m_context;
    QString m_tenantId;
    QList<TenantPaymentListElement> m_payments;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::tenants
