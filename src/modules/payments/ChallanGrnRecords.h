#pragma once

// The challan reports (ws-get-po-challan) and the goods-received notes
// (ws-get-grn-details) of one purchase order.

#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>

namespace orvane::payments {

struct ChallanReportList {
    std::optional<QString> po_challan_report_id;
    std::optional<QString> order_id_fk;
    std::optional<QString> po_challan_remarks;
    std::optional<QString> po_challan_report;
    std::optional<QString> po_challan_status;
    std::optional<QDateTime> po_challan_updated_at;
    std::optional<QDateTime> po_challan_cretated_at;
    std::optional<QString> file_delete;
    static constexpr auto fields()
    {
        using R = ChallanReportList;
        return std::tuple{field("po_challan_report_id", &R::po_challan_report_id),
                          field("order_id_fk", &R::order_id_fk),
                          field("po_challan_remarks", &R::po_challan_remarks),
                          field("po_challan_report", &R::po_challan_report),
                          field("po_challan_status", &R::po_challan_status),
                          field("po_challan_updated_at", &R::po_challan_updated_at, StrictDate),
                          field("po_challan_cretated_at", &R::po_challan_cretated_at, StrictDate),
                          field("file_delete", &R::file_delete)};
    }
};

struct GetChalanListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ChallanReportList> challan_report_list;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &GetChalanListResponse::error_code), field("msg", &GetChalanListResponse::msg),
                          field("challan_report_list", &GetChalanListResponse::challan_report_list)};
    }
};
using GetChalanList = OptionalEnvelope<GetChalanListResponse>;
inline Result<GetChalanList> getChalanListFromJson(const QByteArray &body) { return fromJsonText<GetChalanList>(body); }

// A note's creation time as the server wrote it: the time to the millisecond
// and, when the text carries them, the three digits of microseconds after it.
// Null or missing is no time; a text that is not a date-time (the empty text
// too) makes the answer unreadable.
struct GrnDate {
    QDateTime value;
    int microseconds = 0; // 0..999, below the millisecond

    static bool fromText(const QString &text, GrnDate &out, QString &why);
    std::optional<QString> toText() const;
    bool operator==(const GrnDate &) const = default;
};

struct GrnDetail {
    std::optional<QString> grn_file_name;
    std::optional<QString> grn_sr_no;
    QString challan_no;
    std::optional<GrnDate> grn_created_date;
    std::optional<QString> grn_id;
    std::optional<QString> grade_id_fk;
    std::optional<QString> booking_type;
    std::optional<QString> grade_name;
    static constexpr auto fields()
    {
        using R = GrnDetail;
        return std::tuple{field("grn_file_name", &R::grn_file_name),
                          field("grn_sr_no", &R::grn_sr_no),
                          field("challan_no", &R::challan_no),
                          field("grn_created_date", &R::grn_created_date),
                          field("grn_id", &R::grn_id),
                          field("grade_id_fk", &R::grade_id_fk),
                          field("booking_type", &R::booking_type),
                          field("grade_name", &R::grade_name)};
    }
};

struct ResponseGetGrnList {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<GrnDetail> grn_details;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ResponseGetGrnList::error_code), field("msg", &ResponseGetGrnList::msg),
                          field("grn_details", &ResponseGetGrnList::grn_details)};
    }
};
using GetGrnList = OptionalEnvelope<ResponseGetGrnList>;
inline Result<GetGrnList> getGrnListFromJson(const QByteArray &body) { return fromJsonText<GetGrnList>(body); }

// "2024-03-20 12:30:00.000", three more digits when the time has
// microseconds ("2024-03-20 12:30:00.000250"), a closing "Z" for a time given in UTC.
QString grnDateText(const std::optional<GrnDate> &date);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseGetGrnList> kGetGrnDetails{"ws-get-grn-details"};

} // namespace orvane::payments
