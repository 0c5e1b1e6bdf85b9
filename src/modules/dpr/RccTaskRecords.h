/*
 * Describes the JSON answers as plain structs, each with a static fields() table that pairs a JSON
 * key with the member receiving it. An answer nests in two steps: an outer record with an optional
 * Response, and inside it error_code and msg beside the actual data. Scalars are optional, so
 * absent stays distinct from empty, while lists are plain and marked OrEmpty. The readers near the
 * end parse a body into these records, and the constants after them name the requests.
 */
#pragma once

// Records of the RCC site tasks: the task list ("ws-get-dpr-task-list"), one
// task with its deadline history ("ws-get-dpr-task-details") and the
// extensions with their documents ("ws-get-dpr-extend-details"). Members keep
// the server's spelling (assing_on, towar_id_fk...).
//
// Dates: deadline, assing_on and dpr_extended_date of the history must be
// readable dates when they are sent (an unreadable one fails the answer);
// completed_date "0000-00-00" means not completed and anything unreadable
// there reads as none; the remarks show their dpr_extended_date as received.

#include "core/Envelope.h"
#include "core/FilterList.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::dpr {

// ---- the task list ----------------------------------------------------------

struct DprTaskList {
    // Ids are kept as text and passed on unchanged.
    std::optional<QString> dpr_task_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> dpr_task_title;
    std::optional<QString> dpr_task_assign_id;
    std::optional<QString> task_remark;
    // Three states are possible: absent, valid, and sent but invalid. fetchDprTaskListFromJson()
    // rejects the third, so records from it hold only the first two.
    std::optional<QDateTime> deadline;
    // Text because "0000-00-00" has no valid month or day and would count as unreadable in a date
    // member; completedOn() does the conversion.
    std::optional<QString> completed_date; // "0000-00-00": not completed
    std::optional<QDateTime> assing_on;
    std::optional<QString> slab_name;
    std::optional<QString> assign_name;
    std::optional<QString> completed_name;
    std::optional<QString> dpr_task_status;
    std::optional<QString> task_deadline_status; // "1": the deadline was missed
    std::optional<QString> status_text;

    // The completion date, or none ("0000-00-00", empty or unreadable).
    std::optional<QDate> completedOn() const;
    // An absent status counts as not missed.
    bool deadlineMissed() const { return task_deadline_status.value_or(QString()) == QLatin1String("1"); }

    // A member without an entry here is not filled from the JSON, so a new one needs both its
    // declaration and its entry, with the key spelled as the server does.
    static constexpr auto fields()
    {
        using R = DprTaskList;
        return std::tuple{field("dpr_task_id", &R::dpr_task_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("dpr_task_title", &R::dpr_task_title),
                          field("dpr_task_assign_id", &R::dpr_task_assign_id),
                          field("task_remark", &R::task_remark),
                          field("deadline", &R::deadline),
                          field("completed_date", &R::completed_date),
                          field("assing_on", &R::assing_on),
                          field("slab_name", &R::slab_name),
                          field("assign_name", &R::assign_name),
                          field("completed_name", &R::completed_name),
                          field("dpr_task_status", &R::dpr_task_status),
                          field("task_deadline_status", &R::task_deadline_status),
                          field("status_text", &R::status_text)};
    }
};

// The two lists can be iterated without a presence test: OrEmpty in their entries leaves them
// empty when nothing was sent.
struct FetchDprTaskListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<DprTaskList> dpr_task_list;
    // The counts are text as well and need converting before any arithmetic.
    std::optional<QString> pending_count;
    std::optional<QString> complete_count;
    QList<FilterList> filter_arr;

    static constexpr auto fields()
    {
        using R = FetchDprTaskListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("offset", &R::offset),
                          field("dpr_task_list", &R::dpr_task_list, OrEmpty),
                          field("pending_count", &R::pending_count),
                          field("complete_count", &R::complete_count),
                          field("filter_arr", &R::filter_arr, OrEmpty)};
    }
};

// Response is optional, so a body without it can still parse; test it before dereferencing.
struct FetchDprTaskList {
    std::optional<FetchDprTaskListResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &FetchDprTaskList::Response)}; }
};

// ---- one task -----------------------------------------------------------------

struct ExtendDetail {
    std::optional<QString> user_name;
    // Has to be readable when present, or rccTaskDetailFromJson() fails the whole answer.
    std::optional<QDateTime> dpr_extended_date;
    std::optional<QString> user_id_fk;
    std::optional<QString> remark;

    static constexpr auto fields()
    {
        using R = ExtendDetail;
        return std::tuple{field("user_name", &R::user_name), field("dpr_extended_date", &R::dpr_extended_date),
                          field("user_id_fk", &R::user_id_fk), field("remark", &R::remark)};
    }
};

// Repeats the members of DprTaskList and adds the history and the documents. The two types are
// independent, so a field the server adds to both has to be entered in both structs and both
// tables.
struct DprTaskDetails {
    std::optional<QString> dpr_task_id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> dpr_task_title;
    std::optional<QString> dpr_task_assign_id;
    std::optional<QString> task_remark;
    std::optional<QDateTime> deadline;
    // Nothing here interprets this text; whether the task is completed is decided by
    // dpr_task_status.
    std::optional<QString> completed_date;
    std::optional<QDateTime> assing_on;
    std::optional<QString> slab_name;
    std::optional<QString> assign_name;
    std::optional<QString> completed_name;
    std::optional<QString> dpr_task_status; // "1": completed
    std::optional<QString> task_deadline_status;
    std::optional<QString> status_text;
    // Order carries meaning: the details page labels the first entry as the original deadline and
    // marks the last as the one in force.
    QList<ExtendDetail> extend_details;
    QList<QJsonValue> uploaded_document; // kept as read

    // An absent status, or one other than "1", counts as open.
    bool isCompleted() const { return dpr_task_status.value_or(QString()) == QLatin1String("1"); }

    static constexpr auto fields()
    {
        using R = DprTaskDetails;
        return std::tuple{field("dpr_task_id", &R::dpr_task_id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("dpr_task_title", &R::dpr_task_title),
                          field("dpr_task_assign_id", &R::dpr_task_assign_id),
                          field("task_remark", &R::task_remark),
                          field("deadline", &R::deadline),
                          field("completed_date", &R::completed_date),
                          field("assing_on", &R::assing_on),
                          field("slab_name", &R::slab_name),
                          field("assign_name", &R::assign_name),
                          field("completed_name", &R::completed_name),
                          field("dpr_task_status", &R::dpr_task_status),
                          field("task_deadline_status", &R::task_deadline_status),
                          field("status_text", &R::status_text),
                          field("extend_details", &R::extend_details, OrEmpty),
                          field("uploaded_document", &R::uploaded_document, OrEmpty)};
    }
};

// The details are optional because an answer may carry just a code and a message. The details page
// accepts a success without them and shows blanks.
struct RccTaskDetailResponse {
    // The details page takes "0" as success and anything else, absence included, as a failure.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<DprTaskDetails> dpr_task_details;

    static constexpr auto fields()
    {
        using R = RccTaskDetailResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("dpr_task_details", &R::dpr_task_details)};
    }
};

// Outer record of the detail answer; the details page reports a missing Response as unreadable.
struct RccTaskDetail {
    std::optional<RccTaskDetailResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &RccTaskDetail::Response)}; }
};

// ---- the extensions -------------------------------------------------------------

struct Document {
    std::optional<QString> document_name;
    std::optional<QString> id;
    static constexpr auto fields()
    {
        return std::tuple{field("document_name", &Document::document_name), field("id", &Document::id)};
    }
};

// Not interchangeable with ExtendDetail: dpr_extended_date is text here and a date there, and the
// remark arrives under another key.
struct ExtendTaskDetail {
    std::optional<QString> dpr_extended_date; // shown as received
    std::optional<QString> trans_dpr_task_remark;
    std::optional<QString> extended_by;
    std::optional<QString> created_date;
    QList<Document> documents;

    static constexpr auto fields()
    {
        using R = ExtendTaskDetail;
        return std::tuple{field("dpr_extended_date", &R::dpr_extended_date),
                          field("trans_dpr_task_remark", &R::trans_dpr_task_remark),
                          field("extended_by", &R::extended_by), field("created_date", &R::created_date),
                          field("documents", &R::documents, OrEmpty)};
    }
};

struct GetDprExtendDetailsResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<ExtendTaskDetail> extend_task_details;
    // One value for the whole answer, not one per document.
    std::optional<QString> file_path;

    static constexpr auto fields()
    {
        using R = GetDprExtendDetailsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("extend_task_details", &R::extend_task_details, OrEmpty),
                          field("file_path", &R::file_path)};
    }
};

struct GetDprExtendDetails {
    std::optional<GetDprExtendDetailsResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &GetDprExtendDetails::Response)}; }
};

// One row with an unreadable deadline or assing_on fails the entire list.
Result<FetchDprTaskList> fetchDprTaskListFromJson(const QByteArray &body);
// Checks the deadline, assing_on and each date of the history in the same way.
Result<RccTaskDetail> rccTaskDetailFromJson(const QByteArray &body);
// Has no date check, since its dates stay text.
Result<GetDprExtendDetails> getDprExtendDetailsFromJson(const QByteArray &body);

// "dd-MM-yyyy" of a date, today's when there is none.
QString taskDateText(const std::optional<QDateTime> &date);

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kGetDprTaskDetails{"ws-get-dpr-task-details"};
// An Op carries the type its success callback receives, whereas the answer of a plain Operation is
// read by the caller, as fetchRccTaskDetails() does. This one completes a task and takes its files
// as "task_document[]".
inline constexpr Op<ResponseMessageSuccess> kSetDprCompletedTask{"ws-set-dpr-completed-task"};
// Typed with the inner response, not with the outer record that getDprExtendDetailsFromJson()
// returns.
inline constexpr Op<GetDprExtendDetailsResponse> kGetDprExtendDetails{"ws-get-dpr-extend-details"};
// Extends a deadline and takes its files as "extend_document[]"; despite the similar name it
// cannot stand in for kSetDprCompletedTask.
inline constexpr Op<ResponseMessageSuccess> kSetDprCompletedTaskNew{"ws-set-dpr-completed-task-new"};
inline constexpr Operation kGetDprTaskList{"ws-get-dpr-task-list"};

} // namespace orvane::dpr

// Lets a task row be stored in a QVariant. The macro has to stay outside the namespace and needs
// the fully qualified name.
Q_DECLARE_METATYPE(orvane::dpr::DprTaskList)
