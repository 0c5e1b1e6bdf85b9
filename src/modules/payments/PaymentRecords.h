/*
 * Defines what the payment screens exchange with the server. Each record has a fields() table that
 * pairs a JSON key with a member, and the reader functions turn a body into an envelope around
 * such a record. The operation constants at the end tie a server operation to the record it
 * answers with, which is the type a success callback receives. Values are kept as text, mostly
 * optional, so a missing value stays distinct from an empty one until a screen formats it.
 */
#pragma once

// The records of the payment screens: payment requests, vendor dues and the
// assignment tracking.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/accounts/AccountRecords.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::payments {

using accounts::Vendor;

// One payment request against a purchase order or a work order.
struct PoWoPayment {
    // Identifies the payment when a decision is sent, and is the key by which a payment already
    // decided is recognised.
    std::optional<QString> payment_vender_id;
    // The text "--" stands for no approver: the card then leaves the line out.
    std::optional<QString> approved_by;
    // "1" puts the "Hold" badge on the card in the list of requested payments.
    std::optional<QString> hold_status;
    std::optional<QString> vender_name;
    std::optional<QString> request_by;
    std::optional<QString> due_amount;
    std::optional<QString> overdue_amount;
    // "1" makes the card call the payee "Contractor"; any other value, or none, gives "Vendor".
    std::optional<QString> po_wo_flag;
    std::optional<QString> po_no;
    std::optional<QString> invoice_no;
    // Text as sent. The card shows "₹ 0" when it is empty and formats it as 0 when it is missing
    // or not a number.
    std::optional<QString> amount_request;
    std::optional<QString> status;
    std::optional<QString> payment_mode;
    // A file name rather than an address: the view joins it to the invoice folder. Not optional,
    // so empty is the one sign of no invoice.
    QString po_invoice_image;
    std::optional<QString> invoice_payment_updated_at;
    std::optional<QString> invoice_payment_created_at;
    std::optional<QString> advance_amount;
    // A whole address, opened as it stands, unlike po_invoice_image.
    std::optional<QString> document_img;
    std::optional<QString> document_remark;
    // A new member needs its entry here as well, since this table is what links it to a JSON key.
    static constexpr auto fields()
    {
        using R = PoWoPayment;
        return std::tuple{
            field("payment_vender_id", &R::payment_vender_id),
            field("approved_by", &R::approved_by),
            field("hold_status", &R::hold_status),
            field("vender_name", &R::vender_name),
            field("request_by", &R::request_by),
            field("due_amount", &R::due_amount),
            field("overdue_amount", &R::overdue_amount),
            field("po_wo_flag", &R::po_wo_flag),
            field("po_no", &R::po_no),
            field("invoice_no", &R::invoice_no),
            field("amount_request", &R::amount_request),
            field("status", &R::status),
            field("payment_mode", &R::payment_mode),
            field("po_invoice_image", &R::po_invoice_image),
            field("invoice_payment_updated_at", &R::invoice_payment_updated_at),
            field("invoice_payment_created_at", &R::invoice_payment_created_at),
            field("advance_amount", &R::advance_amount),
            field("document_img", &R::document_img),
            field("document_remark", &R::document_remark),
        };
    }
};

struct ResponseGetPaymentDetailsStatus {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The only list in these records marked Required in its table; the vendor and track lists are
    // not.
    QList<PoWoPayment> po_wo_payment;
    static constexpr auto fields()
    {
        using R = ResponseGetPaymentDetailsStatus;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("po_wo_payment", &R::po_wo_payment, Required)};
    }
};
using GetPaymentDetailsStatus = Envelope<ResponseGetPaymentDetailsStatus>;
Result<GetPaymentDetailsStatus> getPaymentDetailsStatusFromJson(const QByteArray &body);

// The vendor-dues list: read from `vendor_due_list`, written as `vender_due_list`.
struct ResponseGetPaymentDueList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<Vendor> vendor_due_list;
    // Carried along and written back by toJson(); the page of dues shows the total its caller
    // passed instead.
    std::optional<QString> total_due;
    static constexpr auto fields()
    {
        using R = ResponseGetPaymentDueList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("vendor_due_list", &R::vendor_due_list), field("total_due", &R::total_due)};
    }
    // The answer written back: {"error_code", "msg", "vender_due_list", "total_due"}.
    QByteArray toJson() const;
};
using GetPaymentDueList = Envelope<ResponseGetPaymentDueList>;
Result<GetPaymentDueList> getPaymentDueListFromJson(const QByteArray &body);

// The orders assigned to one employee.
struct TrackList {
    std::optional<QString> trans_emp_name;
    std::optional<QString> trans_emp_id;
    // Both counts are text, so convert them before any arithmetic.
    std::optional<QString> total_count;
    std::optional<QString> pending_count;
    static constexpr auto fields()
    {
        return std::tuple{field("trans_emp_name", &TrackList::trans_emp_name), field("trans_emp_id", &TrackList::trans_emp_id),
                          field("total_count", &TrackList::total_count), field("pending_count", &TrackList::pending_count)};
    }
};

struct TrackAssignResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<TrackList> track_list;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &TrackAssignResponse::error_code), field("msg", &TrackAssignResponse::msg),
                          field("track_list", &TrackAssignResponse::track_list)};
    }
};
using TrackAssign = OptionalEnvelope<TrackAssignResponse>;
Result<TrackAssign> trackAssignFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kPaymentChangeStatus{"ws-payment-change-status"};
inline constexpr Op<ResponseGetPaymentDetailsStatus> kPaymentDetailsByStatus{"ws-payment-details-by-status"};
// The type argument is the inner answer, not its envelope, so a callback gets the vendor list
// directly.
inline constexpr Op<ResponseGetPaymentDueList> kPoVenderPaymentDueListOptimize{"ws-po-vender-payment-due-list-optimize"};
inline constexpr Op<TrackAssignResponse> kTrackingAssignToList{"ws-tracking-assign-to-list"};

} // namespace orvane::payments
