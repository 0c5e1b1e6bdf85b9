#pragma once

// Records of the challans of one purchase order: the answer of
// "ws-get-chalan-by-order" (also of "ws-set-chalan-by-order"), the work
// orders of a contractor ("ws-get-contractor-by-wo-list") and the uploaded
// challan files ("ws-get-po-challan"). Every scalar is a nullable text; a
// value of another JSON type makes the answer unreadable.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::purchase {

// A contractor the material can go to.
struct ContractorList {
    std::optional<QString> mst_company_id;
    std::optional<QString> mst_company_name;

    static constexpr auto fields()
    {
        return std::tuple{field("mst_company_id", &ContractorList::mst_company_id),
                          field("mst_company_name", &ContractorList::mst_company_name)};
    }
};

// A grade of the order with what remains of it.
struct GradeDetail {
    std::optional<QString> casting_unit;
    std::optional<QString> grade_type_name;
    std::optional<QString> grade_type_id;
    std::optional<QString> casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> total_qty;
    std::optional<QString> challan_qty;
    std::optional<QString> remaining_qty;

    static constexpr auto fields()
    {
        using R = GradeDetail;
        return std::tuple{field("casting_unit", &R::casting_unit),           field("grade_type_name", &R::grade_type_name),
                          field("grade_type_id", &R::grade_type_id),         field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit_id", &R::casting_unit_id),     field("total_qty", &R::total_qty),
                          field("challan_qty", &R::challan_qty),             field("remaining_qty", &R::remaining_qty)};
    }
};

// One recorded delivery.
struct ChalanDetail {
    std::optional<QString> grad_name;
    std::optional<QString> edited_name; // shown as "(Edited By- name)" when not empty
    std::optional<QString> grad_id;
    std::optional<QString> chalan_type; // the vehicle number
    std::optional<QString> chalan_quantity;
    std::optional<QString> chalan_id;
    std::optional<QString> stock_remark;
    std::optional<QString> company_id;
    std::optional<QString> challan_no;
    std::optional<QString> company_name;
    std::optional<QString> work_order_id;
    std::optional<QString> work_order_number;
    std::optional<QString> delivery_date;
    std::optional<QString> casting_unit_name;
    std::optional<QString> casting_unit_id;
    std::optional<QString> stock_consume_type; // "1" stock out, "0" handed over

    static constexpr auto fields()
    {
        using R = ChalanDetail;
        return std::tuple{field("grad_name", &R::grad_name),
                          field("edited_name", &R::edited_name),
                          field("grad_id", &R::grad_id),
                          field("chalan_type", &R::chalan_type),
                          field("chalan_quantity", &R::chalan_quantity),
                          field("chalan_id", &R::chalan_id),
                          field("stock_remark", &R::stock_remark),
                          field("company_id", &R::company_id),
                          field("challan_no", &R::challan_no),
                          field("company_name", &R::company_name),
                          field("work_order_id", &R::work_order_id),
                          field("work_order_number", &R::work_order_number),
                          field("delivery_date", &R::delivery_date),
                          field("casting_unit_name", &R::casting_unit_name),
                          field("casting_unit_id", &R::casting_unit_id),
                          field("stock_consume_type", &R::stock_consume_type)};
    }
};

struct ResponseGetPoChallanByOrder {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ContractorList> contractor_list;
    QList<GradeDetail> grade_details;
    QList<ChalanDetail> chalan_details;
    std::optional<QString> order_complet_flag; // "1": the order may be completed
    std::optional<QString> sop_challan_flag;   // "2": challan numbers are unique within the order

    static constexpr auto fields()
    {
        using R = ResponseGetPoChallanByOrder;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("contractor_list", &R::contractor_list),
                          field("grade_details", &R::grade_details),
                          field("chalan_details", &R::chalan_details),
                          field("order_complet_flag", &R::order_complet_flag),
                          field("sop_challan_flag", &R::sop_challan_flag)};
    }
};

using GetPoChallanByOrder = OptionalEnvelope<ResponseGetPoChallanByOrder>;
Result<GetPoChallanByOrder> getPoChallanByOrderFromJson(const QByteArray &body);

// A work order of a contractor.
struct WoList {
    std::optional<QString> work_order_number;
    std::optional<QString> work_order_id;

    static constexpr auto fields()
    {
        return std::tuple{field("work_order_number", &WoList::work_order_number),
                          field("work_order_id", &WoList::work_order_id)};
    }
};

struct ResponseGetContractorNo {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<WoList> wo_list;

    static constexpr auto fields()
    {
        using R = ResponseGetContractorNo;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("wo_list", &R::wo_list)};
    }
};

using GetContractorNo = OptionalEnvelope<ResponseGetContractorNo>;
Result<GetContractorNo> getContractorNoFromJson(const QByteArray &body);

// One uploaded challan file of an order.
struct ChallanReportList {
    std::optional<QString> po_challan_report_id;
    std::optional<QString> order_id_fk;
    std::optional<QString> po_challan_remarks;
    std::optional<QString> po_challan_report; // the file under "images/chalan-report/"
    std::optional<QString> po_challan_status;
    QDateTime po_challan_updated_at;
    QDateTime po_challan_cretated_at;

    static constexpr auto fields()
    {
        using R = ChallanReportList;
        return std::tuple{field("po_challan_report_id", &R::po_challan_report_id),
                          field("order_id_fk", &R::order_id_fk),
                          field("po_challan_remarks", &R::po_challan_remarks),
                          field("po_challan_report", &R::po_challan_report),
                          field("po_challan_status", &R::po_challan_status),
                          field("po_challan_updated_at", &R::po_challan_updated_at, Required | NotNull),
                          field("po_challan_cretated_at", &R::po_challan_cretated_at, Required | NotNull)};
    }
};

struct ResponseGetPoChallanList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ChallanReportList> challan_report_list;

    static constexpr auto fields()
    {
        using R = ResponseGetPoChallanList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("challan_report_list", &R::challan_report_list, Required | NotNull)};
    }
};

using GetPoChallanList = Envelope<ResponseGetPoChallanList>;
// Fails without the report list and on a report without readable date-times.
Result<GetPoChallanList> getPoChallanListFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
// Read as a different record by each of its screens (the challan list, the
// challan view, the upload page): its answer has no one record yet.
inline constexpr Operation kGetPoChallan{"ws-get-po-challan"};

} // namespace orvane::purchase
