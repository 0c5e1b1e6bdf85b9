#pragma once

// The answers of the SOP operations: a checklist of sections and items with
// the employees items can be assigned to (ws-sop-get-details, whose items are
// also sent back as `sop_details`), a document upload, the SOP list, the
// submitted documents and the per-employee tracking. Every scalar is optional
// text (another JSON type makes the whole answer unreadable); lists default
// to empty.

#include "core/AssingToList.h"
#include "core/Envelope.h"
#include "net/Operation.h"

#include <QDateTime>

namespace orvane::sop {

using Text = std::optional<QString>;

// An item's start or end date. Read from day-month-year text ("5-3-2024",
// "05-03-2024"; out-of-range parts carry over as in a calendar, 31-02-2024 is
// 2 March 2024) at local midnight; written as a local ISO date-time
// (2024-03-05T00:00:00.000). Null or empty text is no date; any other text
// with fewer than three parts, or a part that is not a number, makes the
// answer unreadable ("Invalid date format: <text>").
struct SopDate {
    QDateTime value; // invalid: no date

    bool isSet() const { return value.isValid(); }
    static bool fromText(const QString &text, SopDate &out, QString &why);
    std::optional<QString> toText() const;
    bool operator==(const SopDate &) const = default;
};
// parseDate of the checklist answer: the date, nothing for null/empty text,
// or the error message.
struct ParsedSopDate {
    std::optional<QDateTime> date;
    QString error;
};
ParsedSopDate parseDate(const std::optional<QString> &text);
// dd-MM-yyyy ("05-03-2024"), the form the date request and the screen use.
QString formatDate(const QDate &date);

struct UploadImg {
    Text doc_id;
    Text doc_name;
    static constexpr auto fields()
    {
        return std::tuple{field("doc_id", &UploadImg::doc_id), field("doc_name", &UploadImg::doc_name)};
    }
};

// One check item of an SOP section.
struct Detail {
    Text id;
    Text sub_cat_id;
    Text name;
    Text check_flag; // "1" yes, "2" no, anything else unanswered
    Text remark;
    Text assing_to_id;
    Text assing_name;
    Text user_id_fk;
    Text user_name;
    QList<UploadImg> upload_img;
    Text tick_flag;
    SopDate start_date;
    SopDate end_date;
    static constexpr auto fields()
    {
        using R = Detail;
        return std::tuple{field("id", &R::id),
                          field("sub_cat_id", &R::sub_cat_id),
                          field("name", &R::name),
                          field("check_flag", &R::check_flag),
                          field("remark", &R::remark),
                          field("assing_to_id", &R::assing_to_id),
                          field("assing_name", &R::assing_name),
                          field("user_id_fk", &R::user_id_fk),
                          field("user_name", &R::user_name),
                          field("upload_img", &R::upload_img),
                          field("tick_flag", &R::tick_flag),
                          field("start_date", &R::start_date),
                          field("end_date", &R::end_date)};
    }
};

// One SOP section; `expanded` is the screen's own and never written.
struct SopDetailsStructure {
    Text id;
    Text name;
    QList<Detail> details;
    Text tick_flag;
    bool expanded = false;
    static constexpr auto fields()
    {
        using R = SopDetailsStructure;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("details", &R::details),
                          field("tick_flag", &R::tick_flag)};
    }
};

struct Response {
    Text error_code;
    Text msg;
    Text assign_track_flag;
    QList<AssingToList> assing_to_list;
    QList<SopDetailsStructure> sop_details_structure;
    Text sop_hide_show_flag;
    static constexpr auto fields()
    {
        using R = Response;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("assign_track_flag", &R::assign_track_flag),
                          field("assing_to_list", &R::assing_to_list),
                          field("sop_details_structure", &R::sop_details_structure),
                          field("sop_hide_show_flag", &R::sop_hide_show_flag)};
    }
};
using SopDetailsModal = OptionalEnvelope<Response>;
Result<SopDetailsModal> sopDetailsModalFromJson(const QByteArray &body);
// The request field `sop_details`: every section in screen order, keys in table order.
QByteArray sopDetailsText(const QList<SopDetailsStructure> &sections);

struct SopDocUploadResponse {
    Text error_code;
    Text msg;
    Text file_name;
    Text file_path;
    static constexpr auto fields()
    {
        using R = SopDocUploadResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("file_name", &R::file_name),
                          field("file_path", &R::file_path)};
    }
};
using SopDocUpload = OptionalEnvelope<SopDocUploadResponse>;
Result<SopDocUpload> sopDocUploadFromJson(const QByteArray &body);

// ---- ws-sop-list --------------------------------------------------------------

struct SopList {
    Text id;
    Text name;
    Text towar_id;
    Text project_id;
    Text pdf_flag;
    Text total_count;
    Text completed_count;
    static constexpr auto fields()
    {
        using R = SopList;
        return std::tuple{field("id", &R::id),         field("name", &R::name),         field("towar_id", &R::towar_id),
                          field("project_id", &R::project_id), field("pdf_flag", &R::pdf_flag),
                          field("total_count", &R::total_count), field("completed_count", &R::completed_count)};
    }
};

struct SopListResponse {
    Text error_code;
    Text msg;
    QList<SopList> sop_list;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &SopListResponse::error_code), field("msg", &SopListResponse::msg),
                          field("sop_list", &SopListResponse::sop_list)};
    }
};
using SopListModal = OptionalEnvelope<SopListResponse>;
Result<SopListModal> sopListModalFromJson(const QByteArray &body);

// ---- ws-sop-user-list ---------------------------------------------------------

struct SopListDetail {
    Text id;
    Text sop_id;
    Text user_id_fk;
    Text user_name;
    Text sop_file_name;
    Text file_path;
    Text created_at;
    static constexpr auto fields()
    {
        using R = SopListDetail;
        return std::tuple{field("id", &R::id),
                          field("sop_id", &R::sop_id),
                          field("user_id_fk", &R::user_id_fk),
                          field("user_name", &R::user_name),
                          field("sop_file_name", &R::sop_file_name),
                          field("file_path", &R::file_path),
                          field("created_at", &R::created_at)};
    }
};

struct SopUserListModalResponse {
    Text error_code;
    Text msg;
    QList<SopListDetail> sop_list_details;
    static constexpr auto fields()
    {
        using R = SopUserListModalResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("sop_list_details", &R::sop_list_details)};
    }
};
using SopUserListModal = OptionalEnvelope<SopUserListModalResponse>;
Result<SopUserListModal> sopUserListModalFromJson(const QByteArray &body);

// ---- ws-sop-assign-list -------------------------------------------------------

struct SopAssignList {
    Text trans_emp_name;
    Text trans_emp_id;
    Text pending_count;
    Text total_count;
    static constexpr auto fields()
    {
        using R = SopAssignList;
        return std::tuple{field("trans_emp_name", &R::trans_emp_name), field("trans_emp_id", &R::trans_emp_id),
                          field("pending_count", &R::pending_count), field("total_count", &R::total_count)};
    }
};

struct SopTrackModalResponse {
    Text error_code;
    Text msg;
    QList<SopAssignList> sop_assign_list;
    static constexpr auto fields()
    {
        using R = SopTrackModalResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("sop_assign_list", &R::sop_assign_list)};
    }
};
using SopTrackModal = OptionalEnvelope<SopTrackModalResponse>;
Result<SopTrackModal> sopTrackModalFromJson(const QByteArray &body);

// "a / b" of two counts, "-" for one that is absent.
QString countPair(const Text &first, const Text &second);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<SopTrackModalResponse> kSopAssignList{"ws-sop-assign-list"};
inline constexpr Op<ResponseMessageSuccess> kSopAssignTo{"ws-sop-assign-to"};
inline constexpr Op<ResponseMessageSuccess> kSopDateSet{"ws-sop-date-set"};
inline constexpr Op<SopDocUploadResponse> kSopDocUpload{"ws-sop-doc-upload", {.success = only200Statuses}};
inline constexpr Op<SopListResponse> kSopList{"ws-sop-list", {.needsSession = true}};
inline constexpr Op<ResponseMessageSuccess> kSopSetDetails{"ws-sop-set-details"};
inline constexpr Op<SopUserListModalResponse> kSopUserList{"ws-sop-user-list"};
inline constexpr Op<Response> kSopGetDetails{"ws-sop-get-details"};

} // namespace orvane::sop
