/*
 * Maps three kinds of server answer from JSON to plain structs. Each struct lists its members in a
 * static fields() tuple that pairs a JSON key with a member pointer, and the payload structs nest
 * the row structs as lists. An Envelope around a payload is the type that the FromJson functions
 * ask fromJsonText for, and the caller gets a Result to check before use. The Op constants at the
 * end bind an endpoint name to its payload struct. A new member therefore needs both its
 * declaration and its entry in fields().
 */
#pragma once

// A vendor's payment history up to a date (ws-vender-payment-history-optimize),
// the invoices of one purchase order (ws-vender-po-invoice-list) and its
// challan reports as the history reads them (ws-get-po-challan, both dates
// required). Keys are written back in this order.

#include "core/Envelope.h"
#include "core/InvoiceDatum.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::payments {

namespace history {

// A grade of the vendor's orders (the grade filter's options, an order's grades).
struct SearchDatum {
    std::optional<QString> grade_name;
    // rowsForGrade() compares this with the chosen id as text and passes over an entry that has
    // none.
    std::optional<QString> grade_id;
    // Being static and constexpr, the tuple is built without an instance. It holds member
    // pointers, so one description serves for every object of the struct.
    static constexpr auto fields()
    {
        return std::tuple{field("grade_name", &SearchDatum::grade_name), field("grade_id", &SearchDatum::grade_id)};
    }
};

// The last price paid for a grade.
struct VenderGrade {
    // Held as text, so code that calculates with it has to parse it first and decide what an
    // unreadable price means.
    std::optional<QString> grade_price;
    std::optional<QString> grade_type_name;
    std::optional<QString> grade_unit;
    static constexpr auto fields()
    {
        return std::tuple{field("grade_price", &VenderGrade::grade_price), field("grade_type_name", &VenderGrade::grade_type_name),
                          field("grade_unit", &VenderGrade::grade_unit)};
    }
};

// One row: credit_type "0" a purchase order, "1" a payment, other values the third form.
struct PaymentHistory {
    std::optional<QString> is_star_marked;
    // The one member of this row held as a real date and flagged StrictDate. The other dates,
    // due_date, delivery_date and po_sign_date, stay as text and are not checked as dates by this
    // mapping.
    QDateTime key;
    QString project_name;
    QString challan_upload_status;
    // searchHistory() looks here for the order number. A row without it can still be found through
    // order_type_comma.
    std::optional<QString> po_no;
    // A separate key from po_no. The search does not look at it, so the two are not
    // interchangeable.
    QString purchase_order_number;
    QString invoice_number;
    QString due_date;
    QString delivery_date;
    QString amount;
    // Compared as text throughout. "1" makes the row a payment, while "0" and "2" are the values
    // the grade filter lets through, so a new value would vanish from the list as soon as a grade
    // is chosen.
    QString credit_type;
    // "1" alone puts an order under Overdue, but "0" counts as Due only together with is_paid "0".
    QString due_type;
    QString order_id;
    QString payment_type;
    QString invoice_pdf;
    QString raised_by;
    QString po_approve_by;
    QString invoice_status;
    // Kept as raw JSON, as is invoice_list_arr, so the types of the elements are not checked here
    // and the reader of the array has to do it.
    QJsonArray invoice_pdf_arr;
    QJsonArray invoice_list_arr;
    // When there is no value the row is neither Paid nor Unpaid, because the status filter looks
    // for exactly "1" or "0".
    std::optional<QString> is_paid;
    // One order can carry several grades, which is why the grade filter searches this list instead
    // of comparing a single id.
    QList<SearchDatum> order_type;
    // The text that the search reads. Nothing in this struct derives it from order_type, so code
    // that changes one must change the other as well.
    std::optional<QString> order_type_comma;
    std::optional<QString> status;
    std::optional<QString> po_approve_status;
    // A QJsonValue keeps whichever JSON type arrived, number or string, so the reader must handle
    // both. For example, toInt() on the string "3" gives its default of 0, not 3. The same holds
    // for paidInvCount and pending_invoice.
    QJsonValue totalInv;
    QJsonValue paidInvCount;
    QJsonValue pending_invoice;
    std::optional<QString> po_sign_date;

    // The match is exact, so an empty credit_type is not a payment. The status filter drops rows
    // by this test and paymentRows() keeps them by it, so both follow a change made here.
    bool isPayment() const { return credit_type == QLatin1String("1"); }

    // Required is set on key and on the three arrays only. Plain QString members such as amount
    // carry no flag, even though their type cannot tell a missing value from an empty one.
    static constexpr auto fields()
    {
        using R = PaymentHistory;
        return std::tuple{field("is_star_marked", &R::is_star_marked),
                          field("key", &R::key, Required | StrictDate),
                          field("project_name", &R::project_name),
                          field("challan_upload_status", &R::challan_upload_status),
                          field("po_no", &R::po_no),
                          field("purchase_order_number", &R::purchase_order_number),
                          field("invoice_number", &R::invoice_number),
                          field("due_date", &R::due_date),
                          field("delivery_date", &R::delivery_date),
                          field("amount", &R::amount),
                          field("credit_type", &R::credit_type),
                          field("due_type", &R::due_type),
                          field("order_id", &R::order_id),
                          field("payment_type", &R::payment_type),
                          field("invoice_pdf", &R::invoice_pdf),
                          field("raised_by", &R::raised_by),
                          field("po_approve_by", &R::po_approve_by),
                          field("invoice_status", &R::invoice_status),
                          field("invoice_pdf_arr", &R::invoice_pdf_arr, Required),
                          field("invoice_list_arr", &R::invoice_list_arr, Required),
                          field("is_paid", &R::is_paid),
                          field("order_type", &R::order_type, Required),
                          field("order_type_comma", &R::order_type_comma),
                          field("status", &R::status),
                          field("po_approve_status", &R::po_approve_status),
                          field("totalInv", &R::totalInv),
                          field("paidInvCount", &R::paidInvCount),
                          field("pending_invoice", &R::pending_invoice),
                          field("po_sign_date", &R::po_sign_date)};
    }
};

// search_data and each row's order_type share the SearchDatum type, so the id of a chosen option
// can be compared directly with the grades of a row.
struct ResponseGetPaymentDetailsByVendor {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<SearchDatum> search_data;
    QList<VenderGrade> vender_grade;
    std::optional<QString> invoice_path;
    QList<PaymentHistory> payment_history;
    // The four totals are read as text beside the rows and are not summed from them, so they do
    // not follow a filter applied to payment_history.
    std::optional<QString> total_invoice;
    std::optional<QString> total_payment;
    std::optional<QString> total_balance;
    std::optional<QString> total_overdue;
    static constexpr auto fields()
    {
        using R = ResponseGetPaymentDetailsByVendor;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("search_data", &R::search_data, Required),
                          field("vender_grade", &R::vender_grade, Required),
                          field("invoice_path", &R::invoice_path),
                          field("payment_history", &R::payment_history, Required),
                          field("total_invoice", &R::total_invoice),
                          field("total_payment", &R::total_payment),
                          field("total_balance", &R::total_balance),
                          field("total_overdue", &R::total_overdue)};
    }
};
using GetPaymentDetailsByVendor = Envelope<ResponseGetPaymentDetailsByVendor>;
// The error_code in the body is mapped like any other field, so a Result that parsed still leaves
// the caller to read it. The function is inline because the header may be included by several
// source files, which would otherwise each define it.
inline Result<GetPaymentDetailsByVendor> getPaymentDetailsByVendorFromJson(const QByteArray &body)
{
    return fromJsonText<GetPaymentDetailsByVendor>(body);
}

} // namespace history

namespace invoices {

using orvane::InvoiceDatum;

struct ResponseGetInvoiceList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<InvoiceDatum> invoice_data;
    std::optional<QString> invoice_path;
    static constexpr auto fields()
    {
        using R = ResponseGetInvoiceList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("invoice_data", &R::invoice_data, Required), field("invoice_path", &R::invoice_path)};
    }
};
using GetInvoiceList = Envelope<ResponseGetInvoiceList>;
inline Result<GetInvoiceList> getInvoiceListFromJson(const QByteArray &body) { return fromJsonText<GetInvoiceList>(body); }

} // namespace invoices

namespace viewchallan {

// A challan report as the history's challan list reads it: both dates must be there.
struct ChallanReportList {
    std::optional<QString> po_challan_report_id;
    std::optional<QString> order_id_fk;
    std::optional<QString> po_challan_remarks;
    std::optional<QString> po_challan_report;
    std::optional<QString> po_challan_status;
    QDateTime po_challan_updated_at;
    // The quoted key in fields() has this same spelling and is what gets looked up in the answer,
    // so correcting it there would change what is read.
    QDateTime po_challan_cretated_at;
    static constexpr auto fields()
    {
        using R = ChallanReportList;
        return std::tuple{field("po_challan_report_id", &R::po_challan_report_id),
                          field("order_id_fk", &R::order_id_fk),
                          field("po_challan_remarks", &R::po_challan_remarks),
                          field("po_challan_report", &R::po_challan_report),
                          field("po_challan_status", &R::po_challan_status),
                          field("po_challan_updated_at", &R::po_challan_updated_at, Required | StrictDate),
                          field("po_challan_cretated_at", &R::po_challan_cretated_at, Required | StrictDate)};
    }
};

struct ResponseGetPoViewChallan {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ChallanReportList> challan_report_list;
    static constexpr auto fields()
    {
        using R = ResponseGetPoViewChallan;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("challan_report_list", &R::challan_report_list, Required)};
    }
};
using GetPoViewChallan = Envelope<ResponseGetPoViewChallan>;
inline Result<GetPoViewChallan> getPoViewChallanFromJson(const QByteArray &body) { return fromJsonText<GetPoViewChallan>(body); }

} // namespace viewchallan

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<history::ResponseGetPaymentDetailsByVendor> kVenderPaymentHistoryOptimize{"ws-vender-payment-history-optimize"};
// The template argument is the payload struct, not its Envelope. Only this operation sets
// needsSession; the history operation above leaves it at its default.
inline constexpr Op<invoices::ResponseGetInvoiceList> kVenderPoInvoiceList{"ws-vender-po-invoice-list", {.needsSession = true}};

} // namespace orvane::payments
