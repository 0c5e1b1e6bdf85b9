#pragma once

// Records of the status of supplies ("ws-supplier-booking-history"): one page
// of purchase orders with their supply state. RccBookingHistory is the order
// a card shows and hands to the supplies page of that order; the vendor
// contact and the tower are the shared purchase-order parts.
//
// RccBookingHistory and its OrderDetail are the one purchase-order record of
// the client: the accounts' requested-order list and the order history read
// the same record (through their own records headers).

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/purchase/PurchaseOrderRecords.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// One line of an order. The supply list, the requested-order list of the
// accounts and the order history all carry this record; each reads what it
// needs of it.
struct OrderDetail {
    QString casting_unit;
    std::optional<QString> brand_supplier_name;
    // An ISO-8601 date, kept as "yyyy-MM-dd" by the supply list (whose reader
    // fails on any other text).
    std::optional<QString> casting_date;
    QString grade_type_name;
    std::optional<QString> grade_type_id;
    std::optional<QString> supplie_id;
    QString order_quantity;
    QString casting_for;
    QString unit_price;
    QString grade_name;
    QString grade_id;
    QString casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> delivery_quantity; // left out while nothing is delivered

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
                          field("grade_name", &R::grade_name),
                          field("grade_id", &R::grade_id),
                          field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit_id", &R::casting_unit_id),
                          field("delivery_quantity", &R::delivery_quantity)};
    }
};

// A slab the order was raised for.
struct SlabSelected {
    std::optional<QString> po_slab_id_fk;
    std::optional<QString> po_slab_name;
    static constexpr auto fields()
    {
        return std::tuple{field("po_slab_id_fk", &SlabSelected::po_slab_id_fk), field("po_slab_name", &SlabSelected::po_slab_name)};
    }
};

// An order's requirement date. The lists that carry the order read it
// differently: the requested-order list keeps whatever came, the supply list
// wants a text, the order history a date-time. So the value is kept as the
// server sent it (and written back so), beside the date-time it reads as.
// The record engine reads and writes it through the functions below (found
// by argument-dependent lookup).
struct OrderDeliveryDate {
    QJsonValue received;        // as sent; null when absent
    QDateTime dateTime;         // the text read as a date-time; invalid when it is none
    bool writtenAsDate = false; // written back as its date alone ("2024-03-06") instead of as received

    const QDateTime &operator*() const { return dateTime; }
};
bool readValue(const QJsonValue &v, OrderDeliveryDate &out, unsigned rule, const detail::Path &path, QString &error);
bool readDirect(detail::JsonCursor &c, OrderDeliveryDate &out, unsigned rule, const detail::Path &path, QString &error);
void writeMember(JsonText &w, const OrderDeliveryDate &value, unsigned rule);

// One purchase order: the record of the supply list, of the accounts'
// requested-order list and of the order history. The table reads every
// member as leniently as the most lenient of them; each list's reader checks
// what it needs beyond that (getPoStatusOfSupplyFromJson below,
// accounts::getPoDetailsByStatusFromJson, excavation::getOrderHistoryFromJson).
// `towar_id_fk` defaults to ""; the value as received (null when absent) is
// kept beside it by the accounts list and never written back.
struct RccBookingHistory {
    std::optional<QString> po_hand_sign_img;
    std::optional<QString> po_hand_sign_user_id;
    std::optional<QString> po_hand_sign_date;
    QString is_star_marked; // "1": the order is marked
    QString towar_id_fk;
    QString grn_active; // "1": goods-received notes exist
    std::optional<QString> po_assing_to;
    std::optional<QString> po_assing_date;
    std::optional<QString> casting_unit;
    std::optional<QString> po_verify_date;
    std::optional<QString> po_checked_by_date;
    std::optional<QString> po_verify_flag;
    std::optional<QString> po_verify_by;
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
    OrderDeliveryDate order_delivery_date;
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
    QList<QString> po_document;
    QList<SlabSelected> slab_selected;
    std::optional<QString> sort_dt;
    std::optional<QString> po_requsition;
    std::optional<QString> vender_name;
    QList<VenderPhone> vender_phone;
    std::optional<QString> raised_by;
    std::optional<QString> po_checked_by;
    std::optional<QString> po_assing_to_name;
    std::optional<QString> re_approved_reson;
    std::optional<QString> re_approved_date;
    std::optional<QString> order_deliver_date;
    std::optional<QString> slab_name;
    std::optional<QString> project_name;
    QList<OrderDetail> order_details;
    std::optional<QString> checked_by;
    std::optional<QString> delivery_quantity;
    QList<ArrPoDoc> arr_po_doc;
    std::optional<QString> project_delivered;
    std::optional<QString> authorize_flag;

    // towar_id_fk as received (not written back).
    std::optional<QString> receivedTowerId;

    static constexpr auto fields()
    {
        using R = RccBookingHistory;
        return std::tuple{
            field("po_hand_sign_img", &R::po_hand_sign_img),
            field("po_hand_sign_user_id", &R::po_hand_sign_user_id),
            field("po_hand_sign_date", &R::po_hand_sign_date),
            field("is_star_marked", &R::is_star_marked),
            field("towar_id_fk", &R::towar_id_fk),
            field("grn_active", &R::grn_active),
            field("po_assing_to", &R::po_assing_to),
            field("po_assing_date", &R::po_assing_date),
            field("casting_unit", &R::casting_unit),
            field("po_verify_date", &R::po_verify_date),
            field("po_checked_by_date", &R::po_checked_by_date),
            field("po_verify_flag", &R::po_verify_flag),
            field("po_verify_by", &R::po_verify_by),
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
            field("po_document", &R::po_document),
            field("slab_selected", &R::slab_selected),
            field("sort_dt", &R::sort_dt),
            field("po_requsition", &R::po_requsition),
            field("vender_name", &R::vender_name),
            field("vender_phone", &R::vender_phone),
            field("raised_by", &R::raised_by),
            field("po_checked_by", &R::po_checked_by),
            field("po_assing_to_name", &R::po_assing_to_name),
            field("re_approved_reson", &R::re_approved_reson),
            field("re_approved_date", &R::re_approved_date),
            field("order_deliver_date", &R::order_deliver_date),
            field("slab_name", &R::slab_name),
            field("project_name", &R::project_name),
            field("order_details", &R::order_details),
            field("checked_by", &R::checked_by),
            field("delivery_quantity", &R::delivery_quantity),
            field("arr_po_doc", &R::arr_po_doc),
            field("project_delivered", &R::project_delivered),
            field("authorize_flag", &R::authorize_flag),
        };
    }
};

// What the supply list and the order history need of an order beyond the
// table: the contact list and the line list given and not null. `order` is
// the order as decoded, `at` its place in the answer
// ("Response.rcc_booking_history[2].").
bool checkOrderLists(const QJsonObject &order, const QString &at, QString &why);
// The orders of a decoded answer ({"Response": {"rcc_booking_history": [...]}}).
QJsonArray ordersOf(const QByteArray &body);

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
// or line list, an order_delivery_date that is not a text, and a line's
// casting_date that is no ISO-8601 date.
Result<GetPoStatusOfSupply> getPoStatusOfSupplyFromJson(const QByteArray &body);

// One order record from its JSON text (what the registry hands between
// screens), by the rules of the supply list.
Result<RccBookingHistory> rccBookingHistoryFromJson(const QByteArray &json);

} // namespace orvane::purchase

Q_DECLARE_METATYPE(orvane::purchase::RccBookingHistory)
