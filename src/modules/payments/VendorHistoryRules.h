#pragma once

// What the vendor history shows of its answer: the status and grade filters
// (each rebuilds the list from the whole history, so the later choice
// decides), the search on the order number and order type, the payment rows
// handed to the paid list, the capitalised names, and how a stored file's
// name picks its thumbnail and its viewer.

#include "modules/payments/VendorHistoryRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::payments {

// "All", "Open", "Closed", "Due", "Overdue", "Paid", "Unpaid".
QStringList historyStatusOptions();
QList<history::PaymentHistory> rowsForStatus(const QList<history::PaymentHistory> &all, const QString &option);
// Grade id "0": the whole history; else the order rows (credit type "0" or
// "2") with that grade among their order types.
QList<history::PaymentHistory> rowsForGrade(const QList<history::PaymentHistory> &all, const QString &gradeId);
// The rows whose po_no or order_type_comma holds the text, ignoring case; an
// empty text keeps every row.
QList<history::PaymentHistory> searchHistory(const QList<history::PaymentHistory> &base, const QString &text);
// The payment rows (credit type "1"), in order.
QList<history::PaymentHistory> paymentRows(const QList<history::PaymentHistory> &shown);

// The first letter upper-cased, the rest lower-cased ("All grades").
QString capitalizeFirst(const QString &text);
// The amount of a money text in rupees ("₹ 0.00" when it is no number).
QString rupeesText(const QString &amount);

// A stored file shows the PDF picture and opens in the PDF viewer when its
// last extension is pdf (ignoring case).
bool showsPdfThumbnail(const QString &fileName);
bool opensAsPdf(const QString &fileName);

} // namespace orvane::payments
