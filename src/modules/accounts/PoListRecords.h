#pragma once

// The answer of the requested-purchase-order list (ws-po-details-by-status-latest):
// one page of orders with their material rows and documents, the vendors of
// the vendor filter and the base address of the stored hand signatures.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/purchase/PurchaseOrderRecords.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::accounts {

namespace polist {

// One material row of an order.
struct OrderDetail {
    QString casting_unit;
    std::optional<QString> brand_supplier_name;
    QString grade_type_name;
    QString grade_type_id;
    QString supplie_id;
    QString order_quantity;
    QString casting_for;
    QString unit_price;
    QString grade_name;
    QString grade_id;
    QString casting_unit_name;
    QString casting_unit_id;
    QString delivery_quantity;
    static constexpr auto fields()
    {
        using R = OrderDetail;
        return std::tuple{
            field("casting_unit", &R::casting_unit),
            field("brand_supplier_name", &R::brand_supplier_name),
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
            field("delivery_quantity", &R::delivery_quantity),
        };
    }
};

// A grade type of a booking type.
using Detail = purchase::GradeType;

} // namespace polist

// An order's documents are the shared purchase-order document record.
using purchase::ArrPoDoc;

struct SlabSelected {
    std::optional<QString> po_slab_id_fk;
    std::optional<QString> po_slab_name;
    static constexpr auto fields()
    {
        return std::tuple{field("po_slab_id_fk", &SlabSelected::po_slab_id_fk), field("po_slab_name", &SlabSelected::po_slab_name)};
    }
};

struct VenderListPO {
    std::optional<QString> vender_id;
    std::optional<QString> vender_company_name;
    std::optional<QString> vender_name;
    static constexpr auto fields()
    {
        return std::tuple{field("vender_id", &VenderListPO::vender_id), field("vender_company_name", &VenderListPO::vender_company_name),
                          field("vender_name", &VenderListPO::vender_name)};
    }
};

struct BookingType {
    std::optional<QString> grade_id;
    std::optional<QString> name;
    std::optional<QString> count;
    QList<polist::Detail> details;
    static constexpr auto fields()
    {
        return std::tuple{field("grade_id", &BookingType::grade_id), field("name", &BookingType::name),
                          field("count", &BookingType::count), field("details", &BookingType::details, Required)};
    }
};

// One purchase order. `towar_id_fk` defaults to ""; the value as received
// (null when absent) is kept beside it and never written back.
struct RccBookingHistory {
    std::optional<QString> po_hand_sign_img;
    std::optional<QString> po_hand_sign_user_id;
    std::optional<QString> po_hand_sign_date;
    QString is_star_marked;
    QString towar_id_fk;
    QString grn_active;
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
    std::optional<QString> po_approve_by;
    std::optional<QString> user_id_fk;
    std::optional<QString> po_created_at;
    std::optional<QString> invoice_amount;
    std::optional<QString> gst_per;
    std::optional<QString> order_status;
    QJsonValue order_delivery_date;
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
    QList<QString> po_document;
    QList<SlabSelected> slab_selected;
    std::optional<QString> sort_dt;
    std::optional<QString> po_requsition;
    std::optional<QString> vender_name;
    // The vendors' phone entries are not used here; kept as received.
    QJsonArray vender_phone;
    std::optional<QString> raised_by;
    std::optional<QString> po_checked_by;
    std::optional<QString> po_assing_to_name;
    std::optional<QString> re_approved_reson;
    std::optional<QString> re_approved_date;
    std::optional<QString> order_deliver_date;
    std::optional<QString> slab_name;
    std::optional<QString> project_name;
    QList<polist::OrderDetail> order_details;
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

struct ResponseGetPoDetailsByStatus {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<VenderListPO> vender_list;
    QList<RccBookingHistory> rcc_booking_history;
    QList<BookingType> booking_type;
    std::optional<QString> hand_sign_url;
    static constexpr auto fields()
    {
        using R = ResponseGetPoDetailsByStatus;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("offset", &R::offset),
            field("vender_list", &R::vender_list),
            field("rcc_booking_history", &R::rcc_booking_history, Required),
            field("booking_type", &R::booking_type, Required),
            field("hand_sign_url", &R::hand_sign_url),
        };
    }
};
using GetPoDetailsByStatus = Envelope<ResponseGetPoDetailsByStatus>;
// Reads the answer; each order also keeps its towar_id_fk as received.
Result<GetPoDetailsByStatus> getPoDetailsByStatusFromJson(const QByteArray &body);
// The same for a payload already taken out of its envelope by the request road.
void keepReceivedTowerIds(ResponseGetPoDetailsByStatus &page, const QByteArray &body);

} // namespace orvane::accounts

Q_DECLARE_METATYPE(orvane::accounts::RccBookingHistory)
