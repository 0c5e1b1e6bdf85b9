#pragma once

// The card of one purchase order, shared by the order history page and the
// history tab of a slab's supplies page (each with its own options), its two
// status badges, the quantity texts, and the ORDER DETAILS and PURCHASE
// ORDER'S dialogs.

#include "modules/excavation/OrderHistoryRecords.h"
#include "ui/OverlayDialog.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace orvane::excavation {

// Where the purchase-order documents are kept on the server.
inline const QString kPoDocumentFolder = QStringLiteral("images/po-document");

struct Badge {
    QString text;
    QColor fill;
    QColor ink;
    int size = 14;
};

// Which colours the delivery badge uses: the order history's (every state but
// "Order Delivered" red) or the supplies page's (processed and partially
// delivered on yellow).
enum class DeliveryPalette { History, Supplies };

Badge purchaseOrderBadge(const std::optional<QString> &poStatus);
Badge deliveryBadge(const std::optional<QString> &orderStatus, DeliveryPalette palette);
// The verifier: no badge (nothing) for "" and "---".
std::optional<Badge> verifierBadge(const std::optional<QString> &approvedBy);

// "10.00 MT, 2.50 MT" from the lines' ordered (or delivered) quantities; a
// quantity that is not a number is shown as received.
QString quantitiesText(const QList<OrderDetail> &lines, bool delivered);
// The lines' grade names joined by ", ".
QString gradesText(const QList<OrderDetail> &lines);
// The sum of the lines' quantities as the server's tools print it (12.0,
// 12.5); nothing when a quantity is not a number.
std::optional<QString> totalText(const QList<OrderDetail> &lines, bool delivered);
// "05-03-2024" as "05 Mar 2024"; anything else as received.
QString requirementDateText(const std::optional<QString> &castingDate);
// The colour of a CHANGE(%) text: blue for a negative number or exactly 100,
// red for any other number, nothing (black) for a text that is no number.
std::optional<QColor> changeColor(const std::optional<QString> &percentage);

struct OrderCardOptions {
    DeliveryPalette palette = DeliveryPalette::History;
    bool checkedByRow = true;          // "Checked By" when po_checked_by is set
    bool delQtyButton = false;         // "Del. Qty." on the first row
    // "Delivered To": false leaves it out when blank after trimming; true only
    // for the empty text (a missing value shows an empty row).
    bool deliveredToWhenBlank = false;
    std::function<void()> onTap;       // the card (outside its buttons)
    std::function<void()> onDelQty;
    std::function<void()> onViewDocs;
    std::function<void()> onViewGrn;
};

// The rows of a card as label/value texts (badges by their words), for tests.
QList<std::pair<QString, QString>> orderCardRows(const RccBookingHistory &order, const OrderCardOptions &options);
QWidget *orderCard(const RccBookingHistory &order, const OrderCardOptions &options, QWidget *parent);

// The frame the order dialogs share: a white card centred over the window
// with a black title band, the dialog's body, and a black "OK" that closes it.
class OrderCardDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    bool press(const QString &caption);

protected:
    // `name` stems the object names of the card ("<name>Card") and its band ("<name>Head").
    OrderCardDialog(QWidget *window, const QString &name, int cardWidth, const QString &title);
    QWidget *card() const { return m_card; }
    // The card's column: the body goes here, then addOkButton().
    QVBoxLayout *column() const { return m_column; }
    void addOkButton();

private:
    QWidget *m_card = nullptr;
    QVBoxLayout *m_column = nullptr;
};

// "ORDER DETAILS": the lines with their quantities and the totals. Opens
// nothing for an order without lines (or with a quantity that is no number).
class OrderDetailsDialog : public OrderCardDialog {
    Q_OBJECT
public:
    struct Options {
        bool remarkLine = true;
        bool closeOnOutsideTap = true;
    };
    static OrderDetailsDialog *open(QWidget *context, const RccBookingHistory &order, const Options &options);
    QStringList rowTexts() const { return m_rows; }

protected:
    void outsideTapped() override;

private:
    OrderDetailsDialog(QWidget *window, const RccBookingHistory &order, const Options &options);
    Options m_options;
    QStringList m_rows;
};

// "PURCHASE ORDER'S": the order's documents; a line opens its PDF.
class PurchaseOrdersDialog : public OrderCardDialog {
    Q_OBJECT
public:
    static PurchaseOrdersDialog *open(QWidget *context, const QList<ArrPoDoc> &documents);
    int lineCount() const { return int(m_documents.size()); }
    void tapLine(int index);

private:
    PurchaseOrdersDialog(QWidget *window, const QList<ArrPoDoc> &documents);
    QList<ArrPoDoc> m_documents;
};

// "View Documents": a tile per file of po-document.
void viewPoDocuments(QWidget *context, const QList<QString> &files);

} // namespace orvane::excavation
