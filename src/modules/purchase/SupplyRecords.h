#pragma once

// Records of the status of supplies ("ws-supplier-booking-history"): one page
// of purchase orders with their supply state. RccBookingHistory is the order
// a card shows and hands to the supplies page of that order; the vendor
// contact and the tower are the shared purchase-order parts.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/purchase/PurchaseOrderRecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// One line of an order.
struct OrderDetail {
    std::optional<QString> casting_unit;
    std::optional<QString> brand_supplier_name;
    // An ISO-8601 date, kept as "yyyy-MM-dd" (the reader fails on any other text).
    std::optional<QString> casting_date;
    std::optional<QString> grade_type_name;
    std::optional<QString> grade_type_id;
    std::optional<QString> supplie_id;
    std::optional<QString> order_quantity;
    std::optional<QString> casting_for;
    std::optional<QString> unit_price;
    std::optional<QString> casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> delivery_quantity;

    std::optional<QDate> castingDate() const;

    static constexpr auto fields()
    {
        using R = OrderDetail;
        return std::tuple{field("casting_unit", &R::casting_unit),
                          field("brand_supplier_name", &R::brand_supplier_name),
                          field("casting_date", &R::casting_date),
                          field("grade_type_name", &R::grade_type_name),
                          field("grade_type_id", &R::grade_type_id),
                          field("supplie_id", &R::supplie_id),
                          field("order_quantity", &R::order_quantity),
                          field("casting_for", &R::casting_for),
                          field("unit_price", &R::unit_price),
                          field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit_id", &R::casting_unit_id),
                          field("delivery_quantity", &R::delivery_quantity)};
    }
};

// One purchase order with its supply state.
struct RccBookingHistory {
    std::optional<QString> casting_unit;
    std::optional<QString> grn_active; // "1": goods-received notes exist
    std::optional<QString> project_id_fk;
    std::optional<QString> supplier_from;
    std::optional<QString> po_sign_date;
    std::optional<QString> order_remark;
    std::optional<QString> remarks;
    std::optional<QString> chalan_complet_status;
    std::optional<QString> po_approve_status;
    std::optional<QString> po_approve_by; // "---" or empty: nobody verified it
    std::optional<QString> user_id_fk;
    std::optional<QString> po_created_at;
    std::optional<QString> invoice_amount;
    std::optional<QString> gst_per;
    std::optional<QString> order_status; // "0" pending, "1" processed, "2" delivered, "4" partially delivered
    std::optional<QString> order_delivery_date;
    std::optional<QString> order_quantity;
    std::optional<QString> order_id;
    std::optional<QString> grade_name;
    std::optional<QString> grade_unit;
    std::optional<QString> grade_type_name;
    std::optional<QString> casting_date; // dd-MM-yyyy
    std::optional<QString> casting_for;
    std::optional<QString> slab_id_fk;
    std::optional<QString> po_no;
    std::optional<QString> vender_id_fk;
    std::optional<QString> po_status; // "0" pending, "1" assigned, "2" issued, "3" dispute
    std::optional<QString> po_amount;
    QList<VenderPhone> vender_phone;
    std::optional<QString> vender_name;
    std::optional<QString> raised_by;
    std::optional<QString> order_deliver_date;
    std::optional<QString> slab_name;
    std::optional<QString> project_name;
    QList<OrderDetail> order_details;
    std::optional<QString> checked_by;
    std::optional<QString> delivery_quantity;
    std::optional<QString> po_checked_by_date;
    std::optional<QString> po_checked_by;
    std::optional<QString> is_star_marked; // "1": the order is marked

    static constexpr auto fields()
    {
        using R = RccBookingHistory;
        return std::tuple{field("casting_unit", &R::casting_unit),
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
                          field("order_delivery_date", &R::order_delivery_date),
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
                          field("vender_phone", &R::vender_phone, Required | NotNull),
                          field("vender_name", &R::vender_name),
                          field("raised_by", &R::raised_by),
                          field("order_deliver_date", &R::order_deliver_date),
                          field("slab_name", &R::slab_name),
                          field("project_name", &R::project_name),
                          field("order_details", &R::order_details, Required | NotNull),
                          field("checked_by", &R::checked_by),
                          field("delivery_quantity", &R::delivery_quantity),
                          field("po_checked_by_date", &R::po_checked_by_date),
                          field("po_checked_by", &R::po_checked_by),
                          field("is_star_marked", &R::is_star_marked)};
    }
};

struct ResponseGetPoStatusOfSupply {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset; // the offset of the next page
    QList<RccBookingHistory> rcc_booking_history;
    QList<TowarList> towar_list;
    std::optional<QString> po_raw_material_flag; // "1": the list offers the material inventory

    static constexpr auto fields()
    {
        using R = ResponseGetPoStatusOfSupply;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("offset", &R::offset),
                          field("rcc_booking_history", &R::rcc_booking_history, Required | NotNull),
                          field("towar_list", &R::towar_list),
                          field("po_raw_material_flag", &R::po_raw_material_flag)};
    }
};

using GetPoStatusOfSupply = Envelope<ResponseGetPoStatusOfSupply>;

// Fails on text that is not JSON, a missing or null order list, contact list
// or line list, and a line's casting_date that is no ISO-8601 date.
Result<GetPoStatusOfSupply> getPoStatusOfSupplyFromJson(const QByteArray &body);

// One order record from its JSON text (what the registry hands between screens).
Result<RccBookingHistory> rccBookingHistoryFromJson(const QByteArray &json);

} // namespace orvane::purchase

Q_DECLARE_METATYPE(orvane::purchase::RccBookingHistory)
