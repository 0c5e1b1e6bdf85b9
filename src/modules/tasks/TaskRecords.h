/*
 * Pairs each record with a fields() table that ties JSON keys to its members, and each server
 * operation with the record its answer is read into. A page posts one of the Op constants and its
 * handler receives the Response struct named there, while the FromJson functions read a whole
 * envelope from a raw body. Members arrive as plain values; shareMembers or copyMembers turns them
 * into shared records whose isSelected marks the pickers read. Keys keep the server's own
 * spelling, so a key that looks misspelt must stay as it is.
 */
#pragma once

// The answers of the task module's operations and the task, meeting and member
// records its screens hand to each other. Every scalar is optional text (a
// number or a boolean makes the whole answer unreadable); lists default to
// empty; nested records are absent when the key is.
//
// UserTask and MemberDetail are exported: the notification list reads a
// meeting notification's task as a UserTask.

#include "core/Envelope.h"
#include "net/Operation.h"

#include <QJsonArray>
#include <memory>

namespace orvane::tasks {

using Text = std::optional<QString>;
// The text of an optional value, "" when absent.
inline QString textOf(const Text &t) { return t.value_or(QString()); }

// ---- ws-task-count ----------------------------------------------------------

struct Details {
    // The four counts are text and go through wholeCount before they are added up, so an absent or
    // non-numeric one counts as 0.
    Text total_my_task;
    Text comp_my_task;
    Text pend_my_task;
    Text extended_task;
    static constexpr auto fields()
    {
        // Each entry pairs the exact JSON key with the member that holds it. A new member must be
        // listed here as well, since code that walks this table sees nothing else of the struct.
        return std::tuple{field("total_my_task", &Details::total_my_task), field("comp_my_task", &Details::comp_my_task),
                          field("pend_my_task", &Details::pend_my_task), field("extended_task", &Details::extended_task)};
    }
};

// One module entry of the dashboard; the first is the user's own tasks.
struct TaskArr {
    // Compared as text by tileTargetFor, which knows "2" to "7"; an id such as "02" would match
    // none of them.
    Text id;
    Text name;
    // Absent when the entry has no details; calculateTaskStats then skips the entry altogether.
    std::optional<Details> details;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &TaskArr::id), field("name", &TaskArr::name), field("details", &TaskArr::details)};
    }
};

struct TaskCountModalResponse {
    Text error_code;
    Text msg;
    // The order matters, because the first entry stands for the user's own tasks.
    QList<TaskArr> task_arr;
    Text assign_to_id;
    static constexpr auto fields()
    {
        using R = TaskCountModalResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("task_arr", &R::task_arr),
                          field("assign_to_id", &R::assign_to_id)};
    }
};
using TaskCountModal = OptionalEnvelope<TaskCountModalResponse>;
Result<TaskCountModal> taskCountModalFromJson(const QByteArray &body);

// ---- members ------------------------------------------------------------------

// A member of a project (the task module's own; the sales booking has another).
// isSelected is the member's mark in a picker: false after reading, written
// after the eight keys.
struct MemberDetail {
    // Optional, so the pickers must cope with a member without a name: newMeetingSearchMatches
    // never finds one by typed text, and confirmPicker joins it as empty text.
    Text member_name;
    // Searched beside the name by shareSearchMatches only; the other two member searches look at
    // the name alone.
    Text contact_nubmer;
    // What the server is sent for a chosen member: confirmPicker, participantChange and
    // shareUserIds all join these ids with commas.
    Text member_id;
    Text Designation;
    Text profile_img;
    Text company_id;
    Text compay_name;
    Text type_name;
    // Decides who is included when a picker is confirmed. It belongs to the record and not to a
    // page, so two pages that need separate marks must hold copies.
    bool isSelected = false;

    // A copy of all nine values (the meeting details keep such copies).
    static MemberDetail from(const MemberDetail &other) { return other; }

    static constexpr auto fields()
    {
        using R = MemberDetail;
        // WriteOnly on the last entry keeps an isSelected key in an answer from setting the mark,
        // while the mark still goes out when a member is written.
        return std::tuple{field("member_name", &R::member_name), field("contact_nubmer", &R::contact_nubmer),
                          field("member_id", &R::member_id),     field("Designation", &R::Designation),
                          field("profile_img", &R::profile_img), field("company_id", &R::company_id),
                          field("compay_name", &R::compay_name), field("type_name", &R::type_name),
                          field("isSelected", &R::isSelected, WriteOnly)};
    }
};

// Members are handed between pages by reference: a mark set by one page is
// seen by every page that holds the same record.
using MemberRef = std::shared_ptr<MemberDetail>;
using Members = QList<MemberRef>;
// Gives the pages one common set of records to mark. Pass the resulting Members on to keep the
// marks common; calling this again on the same values makes unrelated records.
Members shareMembers(const QList<MemberDetail> &members);
// Fresh records with the same values (MemberDetail.from of each).
Members copyMembers(const QList<MemberDetail> &members);

struct GetAllMembersByProjectResponse {
    Text error_code;
    Text msg;
    // Plain values, as read. They need shareMembers or copyMembers before a function that takes
    // Members, such as confirmPicker, can use them.
    QList<MemberDetail> member_details;
    static constexpr auto fields()
    {
        using R = GetAllMembersByProjectResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("member_details", &R::member_details)};
    }
};
using GetAllMembersByProject = OptionalEnvelope<GetAllMembersByProjectResponse>;
Result<GetAllMembersByProject> getAllMembersByProjectFromJson(const QByteArray &body);

// ---- tasks --------------------------------------------------------------------

struct TaskExtendDetail {
    // This short form, date and person only, is nested in a UserTask. The extension with its
    // remark and documents is ExtendTaskDetail, which has its own operation, and the two share no
    // keys except extended_by.
    Text extended_date;
    Text extended_by;
    static constexpr auto fields()
    {
        return std::tuple{field("extended_date", &TaskExtendDetail::extended_date),
                          field("extended_by", &TaskExtendDetail::extended_by)};
    }
};

// The one task record of the module.
struct UserTask {
    Text project_id_fk;
    Text metting_id_fk;
    Text task_id;
    Text task_title;
    Text task_deadline;
    // Text and not a boolean; isCompleted is the one place here that gives it a meaning.
    Text task_complete_status;
    Text task_complete_date;
    Text task_create_at;
    Text task_completed_by;
    Text task_remark;
    Text user_id_fk;
    Text assign_by;
    Text metting_title;
    Text project_name;
    // The server's verdict on the deadline. deadlineOverdue reads this and does not compare
    // task_deadline with today's date.
    Text task_deadline_status;
    // Bare dates, with no word of who extended; task_extend_details below carries the person with
    // each date.
    QList<QString> task_extend_dates;
    Text assign_to;
    QList<QString> images;
    QList<TaskExtendDetail> task_extend_details;
    QList<QString> complete_images;

    // Only the exact text "1" counts as completed. Absent, empty, "0" and "true" all give false,
    // so a task whose status is missing shows as open.
    bool isCompleted() const { return task_complete_status.value_or(QString()) == QLatin1String("1"); }
    // Same test as isCompleted, on the deadline flag: an absent flag means not overdue, whatever
    // task_deadline says.
    bool deadlineOverdue() const { return task_deadline_status.value_or(QString()) == QLatin1String("1"); }

    static constexpr auto fields()
    {
        using R = UserTask;
        // The table mirrors the members one to one. Both extension keys begin with task_extend_d,
        // so take care which member each is tied to: the dates are a list of text, the details a
        // list of records.
        return std::tuple{field("project_id_fk", &R::project_id_fk),
                          field("metting_id_fk", &R::metting_id_fk),
                          field("task_id", &R::task_id),
                          field("task_title", &R::task_title),
                          field("task_deadline", &R::task_deadline),
                          field("task_complete_status", &R::task_complete_status),
                          field("task_complete_date", &R::task_complete_date),
                          field("task_create_at", &R::task_create_at),
                          field("task_completed_by", &R::task_completed_by),
                          field("task_remark", &R::task_remark),
                          field("user_id_fk", &R::user_id_fk),
                          field("assign_by", &R::assign_by),
                          field("metting_title", &R::metting_title),
                          field("project_name", &R::project_name),
                          field("task_deadline_status", &R::task_deadline_status),
                          field("task_extend_dates", &R::task_extend_dates),
                          field("assign_to", &R::assign_to),
                          field("images", &R::images),
                          field("task_extend_details", &R::task_extend_details),
                          field("complete_images", &R::complete_images)};
    }
};

// One page of the signed-in user's tasks, as kUserTaskByIdNew returns it. TaskManagerScreen keeps
// the last one for its lastReply().
struct GetUserTaskByIdResponse {
    Text error_code;
    Text msg;
    // Text like the other scalars, so it has to be converted before any arithmetic; wholeCount
    // does that and gives 0 for unreadable text.
    Text total_task_pending;
    QList<UserTask> user_task;
    // A QJsonValue can hold any kind of JSON value, whereas the meeting answers below declare this
    // key as a QJsonArray.
    QJsonValue order_list; // kept as it came
    Text offset;
    static constexpr auto fields()
    {
        using R = GetUserTaskByIdResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("total_task_pending", &R::total_task_pending),
                          field("user_task", &R::user_task),
                          field("order_list", &R::order_list),
                          field("offset", &R::offset)};
    }
};
using GetUserTaskById = OptionalEnvelope<GetUserTaskByIdResponse>;
Result<GetUserTaskById> getUserTaskByIdFromJson(const QByteArray &body);

// ---- meetings -----------------------------------------------------------------

struct ShareDetail {
    // Just id and name, unlike the fuller MemberDetail. The id is not used by shareWithText, which
    // shows names only.
    Text member_id;
    Text member_name;
    static constexpr auto fields()
    {
        return std::tuple{field("member_id", &ShareDetail::member_id), field("member_name", &ShareDetail::member_name)};
    }
};

// One meeting, used both in the list of meetings and in the details answer, so a change to a key
// here affects the reading of both operations.
struct MettingDatum {
    Text project_name;
    Text project_id;
    Text metting_id;
    Text metting_title;
    Text metting_create;
    Text assign_by;
    Text total_participants;
    // The people the meeting is shared with; shareWithText joins their names for display and
    // leaves out those without one.
    QList<ShareDetail> share_details;
    Text participants;
    // Participants as full member values. Turning them into Members with copyMembers gives a page
    // marks of its own that leave this meeting unchanged.
    QList<MemberDetail> member_details;
    Text taskcomple_details;
    Text total_task_assign;
    Text total_task_completed;
    Text taskcomple_status;
    // The same UserTask record as in the task list, so isCompleted and deadlineOverdue work on a
    // meeting's tasks as well.
    QList<UserTask> task_details;
    static constexpr auto fields()
    {
        using R = MettingDatum;
        return std::tuple{field("project_name", &R::project_name),
                          field("project_id", &R::project_id),
                          field("metting_id", &R::metting_id),
                          field("metting_title", &R::metting_title),
                          field("metting_create", &R::metting_create),
                          field("assign_by", &R::assign_by),
                          field("total_participants", &R::total_participants),
                          field("share_details", &R::share_details),
                          field("participants", &R::participants),
                          field("member_details", &R::member_details),
                          field("taskcomple_details", &R::taskcomple_details),
                          field("total_task_assign", &R::total_task_assign),
                          field("total_task_completed", &R::total_task_completed),
                          field("taskcomple_status", &R::taskcomple_status),
                          field("task_details", &R::task_details)};
    }
};

// The list answer. It shares its first five keys with the details answer below and differs in the
// last: filter_data here, profile_id there.
struct GetUserMeetingByIdResponse {
    Text error_code;
    Text msg;
    Text total_task_pending;
    // Empty when the key is absent, so look before taking the first meeting.
    QList<MettingDatum> metting_data;
    QJsonArray order_list;
    QList<QString> filter_data;
    static constexpr auto fields()
    {
        using R = GetUserMeetingByIdResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("total_task_pending", &R::total_task_pending),
                          field("metting_data", &R::metting_data),
                          field("order_list", &R::order_list),
                          field("filter_data", &R::filter_data)};
    }
};
using GetUserMeetingById = OptionalEnvelope<GetUserMeetingByIdResponse>;
Result<GetUserMeetingById> getUserMeetingByIdFromJson(const QByteArray &body);

// ws-metting-details-by-user: only the first meeting is used.
struct MettingDetailsByUserResponse {
    Text error_code;
    Text msg;
    Text total_task_pending;
    // A list even though one meeting is wanted. It can be empty, so check before reading the first
    // element.
    QList<MettingDatum> metting_data;
    QJsonArray order_list;
    Text profile_id;
    static constexpr auto fields()
    {
        using R = MettingDetailsByUserResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("total_task_pending", &R::total_task_pending),
                          field("metting_data", &R::metting_data),
                          field("order_list", &R::order_list),
                          field("profile_id", &R::profile_id)};
    }
};
using MettingDetailsByUser = OptionalEnvelope<MettingDetailsByUserResponse>;
Result<MettingDetailsByUser> mettingDetailsByUserFromJson(const QByteArray &body);

// ---- ws-task-extend-details ---------------------------------------------------

struct Document {
    // Serves twice in TaskRemarks: as the name on the tile and, percent-encoded, as the last part
    // of the address. It also decides whether the document is treated as a PDF.
    Text document_name;
    Text id;
    static constexpr auto fields()
    {
        return std::tuple{field("document_name", &Document::document_name), field("id", &Document::id)};
    }
};

// One deadline extension with its remark. TaskRemarks shows these in the order of the answer and
// refers to them by their index in that list.
struct ExtendTaskDetail {
    Text task_extend_date;
    Text task_extend_remak;
    Text extended_by;
    Text created_date;
    // When empty, the extension's block gets no "View Docs" button.
    QList<Document> documents;
    static constexpr auto fields()
    {
        using R = ExtendTaskDetail;
        return std::tuple{field("task_extend_date", &R::task_extend_date), field("task_extend_remak", &R::task_extend_remak),
                          field("extended_by", &R::extended_by), field("created_date", &R::created_date),
                          field("documents", &R::documents)};
    }
};

struct TaskExtendDetailsResponse {
    Text error_code;
    Text msg;
    QList<ExtendTaskDetail> extend_task_details;
    // One base path for the documents of every extension in the answer. TaskRemarks adds "/" and
    // the encoded document name, so the path is expected without a slash at its end.
    Text file_path;
    static constexpr auto fields()
    {
        using R = TaskExtendDetailsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("extend_task_details", &R::extend_task_details), field("file_path", &R::file_path)};
    }
};
using TaskExtendDetails = OptionalEnvelope<TaskExtendDetailsResponse>;
Result<TaskExtendDetails> taskExtendDetailsFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kDeleteMettingTaskById{"ws-delete-metting-task-by-id"};
// The type in the brackets fixes what a success handler receives, so it must be the record that
// fits the named operation's answer.
inline constexpr Op<GetAllMembersByProjectResponse> kGetMemberByProject{"ws-get-member-by-project"};
inline constexpr Op<GetUserMeetingByIdResponse> kListMettingByUserNew{"ws-list-metting-by-user-new"};
inline constexpr Op<MettingDetailsByUserResponse> kMettingDetailsByUser{"ws-metting-details-by-user"};
inline constexpr Op<ResponseMessageSuccess> kParticipaintAddByMetting{"ws-participaint-add-by-metting"};
inline constexpr Op<ResponseMessageSuccess> kShareMettingWithOther{"ws-share-metting-with-other"};
inline constexpr Op<ResponseMessageSuccess> kTaskCompletedByUser{"ws-task-completed-by-user"};
// The one operation here that sets an option, needsSession; the others keep the defaults of Op.
inline constexpr Op<TaskCountModalResponse> kTaskCount{"ws-task-count", {.needsSession = true}};
inline constexpr Op<ResponseMessageSuccess> kTaskExtendDateNew{"ws-task-extend-date-new"};
// Posted by TaskRemarks, whose handler takes a TaskExtendDetailsResponse.
inline constexpr Op<TaskExtendDetailsResponse> kTaskExtendDetails{"ws-task-extend-details"};
inline constexpr Op<GetUserTaskByIdResponse> kUserTaskByIdNew{"ws-user-task-by-id-new"};
// Chosen by submissionOperation for a new meeting; the other kinds of submission go to
// kAddNewTaskByMetting.
inline constexpr Op<ResponseMessageSuccess> kCreatNewMetting{"ws-creat-new-metting"};
inline constexpr Op<ResponseMessageSuccess> kAddNewTaskByMetting{"ws-add-new-task-by-metting"};

} // namespace orvane::tasks

// Lets a UserTask travel inside a QVariant. The macro has to stand outside the namespace and use
// the full type name.
Q_DECLARE_METATYPE(orvane::tasks::UserTask)
