#pragma once

// What an order card of the status of supplies shows, without widgets: the
// order and delivery state boxes, the quantity lines, the requirement date,
// and the two sorts of the list.

#include "modules/purchase/SupplyRecords.h"

#include <QColor>
#include <QString>

namespace orvane::purchase {

// What a status box means; the screen colours it (waiting, done, cancelled).
enum class StatusTone { Waiting, Done, Cancelled };

struct StatusBox {
    QString text;
    StatusTone tone = StatusTone::Waiting;
    QColor textColor;
    int fontSize = 14;
};

// By po_status: "0" Pending, "1" Assigned, "2" Issued, "3" Dispute, else "---".
StatusBox orderStateBox(const std::optional<QString> &poStatus);
// By order_status: "0" Order Pending, "1" Order Processed, "2" Order Delivered,
// "4" Partially Delivered, else Order Cancelled.
StatusBox deliveryStateBox(const std::optional<QString> &orderStatus);

enum class LineQuantity { Ordered, Delivered };
// Each line's quantity with three decimals and its unit, joined by ", "
// ("5.000 Bags, 2.500 MT"); a missing quantity counts 0, one that is no
// number shows as sent.
QString quantityLinesText(const QList<OrderDetail> &lines, LineQuantity which);
// The lines' grade names joined by ", ".
QString gradesText(const QList<OrderDetail> &lines);
// A dd-MM-yyyy date as "dd MMM yyyy"; any other text as sent.
QString requirementDateText(const std::optional<QString> &castingDate);
// The remaining quantity of the order details dialog: ordered less delivered
// (a missing value counts 0) in the shortest form ("12.0", "5.5").
QString remainingText(const std::optional<QString> &ordered, const std::optional<QString> &delivered);

// "Sort By P.O. No.": po_no ascending as plain text (PO/10 before PO/9).
void sortByPoNumber(QList<RccBookingHistory> &orders);
// "Sort By Recent": casting_date (dd-MM-yyyy) newest first.
void sortByRequirementDate(QList<RccBookingHistory> &orders);

} // namespace orvane::purchase
