#pragma once

// Records of the purchase-order history ("ws-get-rcc-booking-history"), read
// by the order history page and the history tab of a slab's supplies page,
// and of a slab's material bookings ("ws-rcc-booking-details").
//
// Both lists of the history answer are required, so a refusal that carries
// only error_code and msg is unreadable: the callers change nothing.

#include "core/Record.h"
#include "core/Result.h"
#include "modules/purchase/PurchaseOrderRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace orvane::excavation {

// The vendor contact, order document, tower and grade type of the history are
// the purchase-order parts.
using purchase::ArrPoDoc;
using purchase::GradeType;
using purchase::TowarList;
using purchase::VenderPhone;

// One grade line of an order.
struct OrderDetail {
    std::optional<QString> casting_unit;
    std::optional<QString> grade_type_name;
    std::optional<QString> grade_type_id;
    std::optional<QString> supplie_id;
    std::optional<QString> order_quantity;
    std::optional<QString> casting_for;
    std::optional<QString> unit_price;
    std::optional<QString> grade_name;
    std::optional<QString> grade_id;
    std::optional<QString> casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> delivery_quantity;

    static constexpr auto fields()
    {
        using R = OrderDetail;
        return std::tuple{field("casting_unit", &R::casting_unit), field("grade_type_name", &R::grade_type_name),
                          field("grade_type_id", &R::grade_type_id), field("supplie_id", &R::supplie_id),
                          field("order_quantity", &R::order_quantity), field("casting_for", &R::casting_for),
                          field("unit_price", &R::unit_price), field("grade_name", &R::grade_name),
                          field("grade_id", &R::grade_id), field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit_id", &R::casting_unit_id), field("delivery_quantity", &R::delivery_quantity)};
    }
};

// A project offered as a filter, with its towers.
struct OrderList {
    QString id;
    QString name;
    QList<TowarList> towar_list;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id, OrEmpty), field("name", &OrderList::name, OrEmpty),
                          field("towar_list", &OrderList::towar_list)};
    }
};

// One purchase order with its delivery state.
struct RccBookingHistory {
    std::optional<QString> casting_unit;
    std::optional<QString> po_checked_by_date;
    std::optional<QString> grn_active;
    std::optional<QString> project_id_fk;
    std::optional<QString> supplier_from;
    std::optional<QString> po_sign_date;
    std::optional<QString> order_remark;
    std::optional<QString> remarks;
    std::optional<QString> chalan_complet_status;
    std::optional<QString> po_approve_status;
    std::optional<QString> po_approve_by;
    std::optional<QString> user_id_fk;
    std::optional<QString> po_created_at;
    std::optional<QString> invoice_amount;
    std::optional<QString> gst_per;
    std::optional<QString> order_status;
    std::optional<QDateTime> order_delivery_date; // required; written back as yyyy-MM-dd
    std::optional<QString> order_quantity;
    std::optional<QString> order_id;
    std::optional<QString> grade_name;
    std::optional<QString> grade_unit;
    std::optional<QString> grade_type_name;
    std::optional<QString> casting_date;
    std::optional<QString> casting_for;
    std::optional<QString> slab_id_fk;
    std::optional<QString> po_no;
    std::optional<QString> vender_id_fk;
    std::optional<QString> po_status;
    std::optional<QString> po_amount;
    std::optional<QString> vender_name;
    QList<VenderPhone> vender_phone;
    std::optional<QString> raised_by;
    std::optional<QString> order_deliver_date;
    std::optional<QString> slab_name;
    std::optional<QString> project_name;
    QList<OrderDetail> order_details;
    std::optional<QString> checked_by;
    std::optional<QString> delivery_quantity;
    std::optional<QString> po_checked_by;
    QList<QString> po_document;
    std::optional<QString> project_delivered;
    QList<ArrPoDoc> arr_po_doc;

    static constexpr auto fields()
    {
        using R = RccBookingHistory;
        return std::tuple{field("casting_unit", &R::casting_unit),
                          field("po_checked_by_date", &R::po_checked_by_date),
                          field("grn_active", &R::grn_active),
                          field("project_id_fk", &R::project_id_fk),
                          field("supplier_from", &R::supplier_from),
                          field("po_sign_date", &R::po_sign_date),
                          field("order_remark", &R::order_remark),
                          field("remarks", &R::remarks),
                          field("chalan_complet_status", &R::chalan_complet_status),
                          field("po_approve_status", &R::po_approve_status),
                          field("po_approve_by", &R::po_approve_by),
                          field("user_id_fk", &R::user_id_fk),
                          field("po_created_at", &R::po_created_at),
                          field("invoice_amount", &R::invoice_amount),
                          field("gst_per", &R::gst_per),
                          field("order_status", &R::order_status),
                          field("order_delivery_date", &R::order_delivery_date, Required | NotNull | StrictDate | WrittenAsDate),
                          field("order_quantity", &R::order_quantity),
                          field("order_id", &R::order_id),
                          field("grade_name", &R::grade_name),
                          field("grade_unit", &R::grade_unit),
                          field("grade_type_name", &R::grade_type_name),
                          field("casting_date", &R::casting_date),
                          field("casting_for", &R::casting_for),
                          field("slab_id_fk", &R::slab_id_fk),
                          field("po_no", &R::po_no),
                          field("vender_id_fk", &R::vender_id_fk),
                          field("po_status", &R::po_status),
                          field("po_amount", &R::po_amount),
                          field("vender_name", &R::vender_name),
                          field("vender_phone", &R::vender_phone, Required | NotNull),
                          field("raised_by", &R::raised_by),
                          field("order_deliver_date", &R::order_deliver_date),
                          field("slab_name", &R::slab_name),
                          field("project_name", &R::project_name),
                          field("order_details", &R::order_details, Required | NotNull),
                          field("checked_by", &R::checked_by),
                          field("delivery_quantity", &R::delivery_quantity),
                          field("po_checked_by", &R::po_checked_by),
                          field("po_document", &R::po_document),
                          field("project_delivered", &R::project_delivered),
                          field("arr_po_doc", &R::arr_po_doc)};
    }
};

struct ResponseGetOrderHistory {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<RccBookingHistory> rcc_booking_history;
    QList<OrderList> order_list;

    static constexpr auto fields()
    {
        using R = ResponseGetOrderHistory;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("rcc_booking_history", &R::rcc_booking_history, Required | NotNull),
                          field("order_list", &R::order_list, Required | NotNull)};
    }
};

struct GetOrderHistory {
    ResponseGetOrderHistory Response;

    static constexpr auto fields() { return std::tuple{field("Response", &GetOrderHistory::Response, Required | NotNull)}; }
};

Result<GetOrderHistory> getOrderHistoryFromJson(const QByteArray &body);

// ---- a slab's material bookings ----

struct BookingDetail {
    std::optional<QString> grade_id;
    std::optional<QString> name;
    std::optional<QString> unit;
    std::optional<QString> est_qunatity;
    std::optional<QString> amount;
    std::optional<QString> order_quantity;
    std::optional<QString> order_amount;
    std::optional<QString> grade_percentage;
    QList<GradeType> grade_type;

    static constexpr auto fields()
    {
        using R = BookingDetail;
        return std::tuple{field("grade_id", &R::grade_id), field("name", &R::name), field("unit", &R::unit),
                          field("est_qunatity", &R::est_qunatity), field("amount", &R::amount),
                          field("order_quantity", &R::order_quantity), field("order_amount", &R::order_amount),
                          field("grade_percentage", &R::grade_percentage), field("grade_type", &R::grade_type)};
    }
};

struct ResponseRccBookingDetails {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BookingDetail> booking_details;

    static constexpr auto fields()
    {
        using R = ResponseRccBookingDetails;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("booking_details", &R::booking_details)};
    }
};

struct RccBookingDetails {
    std::optional<ResponseRccBookingDetails> Response;

    static constexpr auto fields() { return std::tuple{field("Response", &RccBookingDetails::Response)}; }
};

Result<RccBookingDetails> rccBookingDetailsFromJson(const QByteArray &body);

} // namespace orvane::excavation

Q_DECLARE_METATYPE(orvane::excavation::RccBookingHistory)
