#pragma once

#include "modules/accounts/PoDeliveryRecords.h"
#include "ui/OverlayDialog.h"

namespace orvane::accounts {

// "Order Details": per grade the ordered and the delivered quantity, as the
// server sends them, and the order's totals; "Close" closes it.
class DeliveredQuantityDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    static DeliveredQuantityDialog *open(QWidget *context, const PoDeliveryDetailsResponse &details);
    // The rows as shown: the header, one per grade, then "Total".
    const QList<QStringList> &rows() const { return m_rows; }
    bool press(const QString &caption);

protected:
    void outsideTapped() override { close(); }
    void windowChanged() override;

private:
    DeliveredQuantityDialog(QWidget *window, const PoDeliveryDetailsResponse &details);
    QWidget *m_card = nullptr;
    QList<QStringList> m_rows;
};

} // namespace orvane::accounts
