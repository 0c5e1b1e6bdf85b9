#pragma once

// One order of the status of supplies: label, dash and value rows (P.O.
// number with its star, dates, the order and delivery state boxes, vendor
// with its contacts button, slab, people and the quantities), "VIEW GRN"
// when the order has goods-received notes, and a right arrow. A card of the
// paged list: bound again for every row it shows.

#include "modules/purchase/SupplyRecords.h"
#include "ui/TapFrame.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::purchase {

class SupplyOrderCard : public ui::TapFrame {
    Q_OBJECT
public:
    explicit SupplyOrderCard(QWidget *parent = nullptr);

    void bind(const RccBookingHistory &order, int row);
    int row() const { return m_row; }
    // The texts of the rows as shown, label -> value (tests).
    QString valueOf(const QString &label) const;
    QPushButton *grnButton() const { return m_grn; }
    QToolButton *contactsButton() const { return m_phone; }
    bool showsStar() const;

Q_SIGNALS:
    void openOrder(int row);
    void openGrn(int row);
    void openContacts(int row);

private:
    QLabel *stateBox(QWidget *parent);
    ui::AppText *addRow(const QString &label, QWidget *value, int row);

    QWidget *m_body = nullptr;
    QGridLayout *m_grid = nullptr;
    int m_row = -1;
    QHash<QString, ui::AppText *> m_values;
    QHash<QString, QWidget *> m_rowWidgets;
    QLabel *m_star = nullptr;
    QLabel *m_poState = nullptr;
    QLabel *m_delivery = nullptr;
    ui::AppText *m_deliveredOn = nullptr;
    QPushButton *m_grn = nullptr;
    QToolButton *m_phone = nullptr;
    QLabel *m_verified = nullptr;
    QString m_verifiedText;
};

} // namespace orvane::purchase
