/*
 * Turns the schedule's server answers into typed records and holds the rows the drawer sends back.
 * Each record pairs server keys with members in `fields()`, and `parseScheduleAnswer` runs
 * `parseEnvelope` over that mapping before it picks the `checkDates` overload for the payload
 * type. A reason returned by `checkDates` turns a parsed payload into a failed Result, so later
 * code receives either a whole answer or an error text. Date setters write back into the same text
 * members that were parsed, so a record has one source for each date. `DupliacateDataPms` stands
 * apart: it is built from a `PmsStructure` and goes out as JSON text.
 */
#pragma once

// The records of the schedule's server operations. Dates are kept as the
// server wrote them (text), read through the accessors below, which apply the
// schedule's rules: an empty start reads as 1 January 2000, an empty end as
// 1 January 2101, a missing lower bound (`max_date`) as 2000, a missing upper
// bound (`min_date`) as 2101. Every parser also checks that each date text is
// a date; one that is not makes the whole answer unreadable.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/schedule/ScheduleDates.h"
#include "net/Operation.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::schedule {

using Text = std::optional<QString>;

struct RemarkList {
    // Text separates a member that has no value (nullopt) from one that holds "". Code that does
    // not care folds the two with `value_or(QString())`, as `PmsStructure::id()` does; code that
    // does care must test the optional first.
    Text trans_pms_remark;
    Text user_name;
    QString created_at; // a date-time; required
    static constexpr auto fields()
    {
        // The string is the key on the wire and the member pointer is where its value lands. A
        // member can be renamed with its pointer, but the string has to stay exactly as the server
        // writes it, odd spellings included.
        return std::tuple{field("trans_pms_remark", &RemarkList::trans_pms_remark),
                          field("user_name", &RemarkList::user_name),
                          field("created_at", &RemarkList::created_at, Required | NotNull)};
    }
    QDateTime createdAt() const;
};

// A linked work order, also the item of the work-order chooser.
struct WorkOrderList {
    // These members are all optional, so a work order with no id or number is still a readable
    // record. Users have to supply their own fallback, as `ScheduleView::viewWorkOrder` does with
    // empty strings.
    Text work_order_id;
    Text work_order_number;
    Text company_id_fk;
    Text mst_company_name;
    Text company_type;
    Text type_mag_id_fk;
    Text grade_type_id_fk;
    Text skill_type;
    static constexpr auto fields()
    {
        using W = WorkOrderList;
        return std::tuple{field("work_order_id", &W::work_order_id), field("work_order_number", &W::work_order_number),
                          field("company_id_fk", &W::company_id_fk), field("mst_company_name", &W::mst_company_name),
                          field("company_type", &W::company_type), field("type_mag_id_fk", &W::type_mag_id_fk),
                          field("grade_type_id_fk", &W::grade_type_id_fk), field("skill_type", &W::skill_type)};
    }
};

// One activity of the schedule with its subtree in `details`.
struct PmsStructure {
    Text mst_pms_id;
    Text parent_id_fk;
    Text pms_category_name;
    Text pms_order_no;
    QString pms_start_date; // required; "" = no start
    QString pms_end_date;   // required; "" = no end
    Text parent_start_date;
    Text parent_end_date;
    Text totol_percentage;
    Text consume_percentage;
    // The struct can hold a list of itself because QList keeps its elements on the heap, so the
    // size of PmsStructure need not be known here. A direct member or a std::optional of the same
    // type would not compile. Copying an activity brings its subtree along, and changing one of
    // two copies leaves the other as it was.
    QList<PmsStructure> details;
    Text check_status;
    Text project_pms_id_fk;
    Text min_date;
    Text max_date;
    Text pms_total_days;
    std::optional<bool> expand; // kept by the client only
    Text pms_color_code;
    QList<RemarkList> remark_list;
    // There are two kinds of "no work orders" here: nullopt when the key is missing and an empty
    // list when it came with no items. Test the optional before going through the list, and test
    // the list for emptiness before taking its first item.
    std::optional<QList<WorkOrderList>> work_order_details; // absent, not empty, when missing
    Text cms_original_start_date;
    Text cms_original_end_date;
    Text rcc_slab_sync;
    Text project_slab_masnory_type;

    static constexpr auto fields()
    {
        using P = PmsStructure;
        // Required | NotNull is put on the two dates alone. An activity without one of these keys,
        // or with null in it, is refused, while "" passes and stands for no date. Every other key
        // may be missing without making the record unreadable.
        return std::tuple{
            field("mst_pms_id", &P::mst_pms_id), field("parent_id_fk", &P::parent_id_fk),
            field("pms_category_name", &P::pms_category_name), field("pms_order_no", &P::pms_order_no),
            field("pms_start_date", &P::pms_start_date, Required | NotNull),
            field("pms_end_date", &P::pms_end_date, Required | NotNull),
            field("parent_start_date", &P::parent_start_date), field("parent_end_date", &P::parent_end_date),
            field("totol_percentage", &P::totol_percentage), field("consume_percentage", &P::consume_percentage),
            field("details", &P::details), field("check_status", &P::check_status),
            field("project_pms_id_fk", &P::project_pms_id_fk), field("min_date", &P::min_date),
            field("max_date", &P::max_date), field("pms_total_days", &P::pms_total_days), field("expand", &P::expand),
            field("pms_color_code", &P::pms_color_code), field("remark_list", &P::remark_list),
            field("work_order_details", &P::work_order_details),
            field("cms_original_start_date", &P::cms_original_start_date),
            field("cms_original_end_date", &P::cms_original_end_date), field("rcc_slab_sync", &P::rcc_slab_sync),
            field("project_slab_masnory_type", &P::project_slab_masnory_type)};
    }

    QDate startDate() const;
    QDate endDate() const;
    QDate minDate() const;
    QDate maxDate() const;
    std::optional<QDate> parentStartDate() const;
    std::optional<QDate> cmsOriginalStartDate() const;
    std::optional<QDate> cmsOriginalEndDate() const;
    // Each setter rewrites one text of this one record. Setting a start from 3 May to 5 May does
    // not touch `pms_total_days`, the `parent_start_date` held by the activities in `details`, or
    // the dates of the parent; the caller has to bring those into line.
    void setStartDate(const QDate &d) { pms_start_date = isoDate(d); }
    void setEndDate(const QDate &d) { pms_end_date = isoDate(d); }
    void setMinDate(const QDate &d) { min_date = isoDate(d); }
    void setMaxDate(const QDate &d) { max_date = isoDate(d); }
    // The first linked work order, if any.
    const WorkOrderList *currentWorkOrder() const;
    // A missing id and an id of "" both come out as "". Two activities without an id therefore
    // compare equal through this method, so check for an empty result before using it to look one
    // up.
    QString id() const { return mst_pms_id.value_or(QString()); }
    QString name() const { return pms_category_name.value_or(QString()); }
};

struct ProjectPmsInfo {
    Text mst_project_pms_id;
    Text project_id_fk;
    Text towar_id_fk;
    Text developer_id_fk;
    Text project_pms_name;
    Text project_pms_start_date;
    Text project_pms_end_date;
    Text project_pms_status;
    Text project_pms_updated_at;
    Text project_pms_created_at;
    static constexpr auto fields()
    {
        using P = ProjectPmsInfo;
        return std::tuple{field("mst_project_pms_id", &P::mst_project_pms_id), field("project_id_fk", &P::project_id_fk),
                          field("towar_id_fk", &P::towar_id_fk), field("developer_id_fk", &P::developer_id_fk),
                          field("project_pms_name", &P::project_pms_name),
                          field("project_pms_start_date", &P::project_pms_start_date),
                          field("project_pms_end_date", &P::project_pms_end_date),
                          field("project_pms_status", &P::project_pms_status),
                          field("project_pms_updated_at", &P::project_pms_updated_at),
                          field("project_pms_created_at", &P::project_pms_created_at)};
    }
    // Unlike the start and end of a `PmsStructure`, these return an optional, so the caller
    // decides what to do for a project without dates.
    std::optional<QDate> startDate() const;
    std::optional<QDate> endDate() const;
};

// "ws-get-pms-structure"
struct ResponseProjectSchedule {
    // A readable answer can still be a refusal. After parsing, `scheduleInterpreter` asks
    // `isSuccess` about the payload, and a negative result becomes a ServerError with the text
    // from `messageOf`; the success callback does not run then.
    Text error_code;
    Text msg;
    Text pms_start_date;
    QList<ProjectPmsInfo> project_pms_info;
    Text default_flag;
    Text pms_end_date;
    // These are the top activities; the levels below hang in the `details` of each one. Work that
    // concerns the whole schedule has to descend through `details` rather than loop over this list
    // alone.
    QList<PmsStructure> pms_structure;
    static constexpr auto fields()
    {
        using R = ResponseProjectSchedule;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("pms_start_date", &R::pms_start_date), field("project_pms_info", &R::project_pms_info),
                          field("default_flag", &R::default_flag), field("pms_end_date", &R::pms_end_date),
                          field("pms_structure", &R::pms_structure)};
    }
};
using ProjectSchedule = OptionalEnvelope<ResponseProjectSchedule>;

// "ws-set-pms-structure" when an activity is added.
struct ResponseAddPmsResponse {
    // The drawer's save uses the same operation but reads its answer as
    // `UpdateExistingDrawerResponse`. The choice is made at compile time by the payload type the
    // caller names, so the type given to the parser has to match the kind of request that was
    // sent.
    Text error_code;
    Text pms_start_date;
    Text pms_end_date;
    Text msg;
    QList<PmsStructure> change_data;
    QList<PmsStructure> added_pms_list;
    static constexpr auto fields()
    {
        using R = ResponseAddPmsResponse;
        return std::tuple{field("error_code", &R::error_code), field("pms_start_date", &R::pms_start_date),
                          field("pms_end_date", &R::pms_end_date), field("msg", &R::msg),
                          field("change_data", &R::change_data), field("added_pms_list", &R::added_pms_list)};
    }
};
using AddPmsResponse = OptionalEnvelope<ResponseAddPmsResponse>;

// One activity of the drawer update's answer.
struct AddedPmsList {
    // A close relative of `PmsStructure` that cannot stand in for it. The required dates are
    // swapped: start and end may be missing here while `min_date` and `max_date` must be present,
    // and in `PmsStructure` it is the other way round.
    Text mst_pms_id;
    Text parent_id_fk;
    Text pms_category_name;
    Text pms_order_no;
    Text pms_color_code;
    Text pms_start_date; // missing, null or "": no start
    Text pms_end_date;
    Text work_id_fk;
    Text progress_percentage;
    Text totol_percentage;
    Text consume_percentage;
    Text check_status;
    Text parent_start_date; // kept as text
    Text parent_end_date;
    std::optional<QList<WorkOrderList>> work_order_details;
    Text pms_total_days;
    QList<RemarkList> remark_list;
    // Holding raw JSON values means that the mapping asks nothing about the shape of the children.
    // Code that needs them as activities has to parse them itself, or take the subtree from a
    // `PmsStructure`.
    QList<QJsonValue> details; // kept as received
    Text cms_original_start_date;
    Text cms_original_end_date;
    QString min_date; // required
    QString max_date; // required
    static constexpr auto fields()
    {
        using A = AddedPmsList;
        return std::tuple{
            field("mst_pms_id", &A::mst_pms_id), field("parent_id_fk", &A::parent_id_fk),
            field("pms_category_name", &A::pms_category_name), field("pms_order_no", &A::pms_order_no),
            field("pms_color_code", &A::pms_color_code), field("pms_start_date", &A::pms_start_date),
            field("pms_end_date", &A::pms_end_date), field("work_id_fk", &A::work_id_fk),
            field("progress_percentage", &A::progress_percentage), field("totol_percentage", &A::totol_percentage),
            field("consume_percentage", &A::consume_percentage), field("check_status", &A::check_status),
            field("parent_start_date", &A::parent_start_date), field("parent_end_date", &A::parent_end_date),
            field("work_order_details", &A::work_order_details), field("pms_total_days", &A::pms_total_days),
            field("remark_list", &A::remark_list), field("details", &A::details),
            field("cms_original_start_date", &A::cms_original_start_date),
            field("cms_original_end_date", &A::cms_original_end_date), field("min_date", &A::min_date, Required | NotNull),
            field("max_date", &A::max_date, Required | NotNull)};
    }
    QDate startDate() const;
    QDate endDate() const;
    QDate minDate() const;
    QDate maxDate() const;
    std::optional<QDate> cmsOriginalStartDate() const;
    std::optional<QDate> cmsOriginalEndDate() const;
};

// "ws-set-pms-structure" when the drawer saves.
struct UpdateExistingDrawerResponse {
    Text error_code;
    Text msg;
    Text pms_start_date;
    Text pms_end_date;
    QList<AddedPmsList> change_data;
    QList<AddedPmsList> added_pms_list;
    static constexpr auto fields()
    {
        using R = UpdateExistingDrawerResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("pms_start_date", &R::pms_start_date), field("pms_end_date", &R::pms_end_date),
                          field("change_data", &R::change_data), field("added_pms_list", &R::added_pms_list)};
    }
};
using UpdateExistingDrawer = OptionalEnvelope<UpdateExistingDrawerResponse>;

// "ws-set-project-pms-info"
struct UpdateProjectPmsInfoResponse {
    Text error_code;
    Text msg;
    Text pms_start_date;
    Text pms_end_date;
    static constexpr auto fields()
    {
        using R = UpdateProjectPmsInfoResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("pms_start_date", &R::pms_start_date), field("pms_end_date", &R::pms_end_date)};
    }
};
using UpdateProjectPmsInfo = OptionalEnvelope<UpdateProjectPmsInfoResponse>;

// "ws-project-pms-structure-move"
struct ProjectPmsStructureMoveResponse {
    Text error_code;
    Text msg;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ProjectPmsStructureMoveResponse::error_code),
                          field("msg", &ProjectPmsStructureMoveResponse::msg)};
    }
};
using ProjectPmsStructureMove = OptionalEnvelope<ProjectPmsStructureMoveResponse>;

// "ws-set-duplicate-structure"
struct ResponseDuplicatePmsResponse {
    Text error_code;
    Text msg;
    QList<PmsStructure> final_data;
    static constexpr auto fields()
    {
        using R = ResponseDuplicatePmsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("final_data", &R::final_data)};
    }
};
using DuplicatePmsResponse = OptionalEnvelope<ResponseDuplicatePmsResponse>;

// "ws-delect-pms-structure"
struct ResponseDeletePmsResponse {
    Text error_code;
    Text msg;
    QList<PmsStructure> change_data;
    static constexpr auto fields()
    {
        using R = ResponseDeletePmsResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("change_data", &R::change_data)};
    }
};
using DeletePmsResponse = OptionalEnvelope<ResponseDeletePmsResponse>;

// "ws-get-pms-work-list"
struct ResponseGetPmsWorkList {
    Text error_code;
    Text msg;
    // Read as a 64-bit number and nullopt when missing, whereas the request sends its own offset
    // as text. `ScheduleView::fetchWorkOrders` asks from offset 0 each time and takes only the
    // list from this answer.
    std::optional<qint64> offset;
    QList<WorkOrderList> work_order_list;
    static constexpr auto fields()
    {
        using R = ResponseGetPmsWorkList;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("work_order_list", &R::work_order_list)};
    }
};
using GetPmsWorkList = OptionalEnvelope<ResponseGetPmsWorkList>;

// One schedule template of "ws-get-project-pms".
struct ProjectDefaultLsit {
    // Used for both lists of the answer below, and also built by hand:
    // `ScheduleView::changeTemplate` fills in the id, the name and `selected_flag` and leaves the
    // rest as nullopt. Code that is given a selected template must therefore not count on its
    // other members.
    Text mst_project_pms_id;
    Text project_pms_name;
    Text selected_flag;
    Text project_pms_decs;
    Text delete_flag;
    Text project_id_fk;
    Text towar_id_fk;
    Text project_name;
    // These two dates stay as received. The `checkDates` overload for this answer returns nullopt
    // without looking at them, so a reader has to be ready for text that does not convert to a
    // date.
    Text project_pms_start_date;
    Text project_pms_end_date;
    static constexpr auto fields()
    {
        using P = ProjectDefaultLsit;
        return std::tuple{field("mst_project_pms_id", &P::mst_project_pms_id),
                          field("project_pms_name", &P::project_pms_name), field("selected_flag", &P::selected_flag),
                          field("project_pms_decs", &P::project_pms_decs), field("delete_flag", &P::delete_flag),
                          field("project_id_fk", &P::project_id_fk), field("towar_id_fk", &P::towar_id_fk),
                          field("project_name", &P::project_name),
                          field("project_pms_start_date", &P::project_pms_start_date),
                          field("project_pms_end_date", &P::project_pms_end_date)};
    }
};

struct ResponseGetyPmsProjectResponse {
    Text error_code;
    Text msg;
    // `ScheduleView::getProjectPms` copies this list to `savedTemplates` and the next one to
    // `defaultTemplates`. Both hold the same type, so the compiler will not notice if they are
    // swapped.
    QList<ProjectDefaultLsit> project_pms_details;
    QList<ProjectDefaultLsit> project_default_lsit;
    static constexpr auto fields()
    {
        using R = ResponseGetyPmsProjectResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("project_pms_details", &R::project_pms_details),
                          field("project_default_lsit", &R::project_default_lsit)};
    }
};
using GetyPmsProjectResponse = OptionalEnvelope<ResponseGetyPmsProjectResponse>;

// The date checks of each answer: the reason the answer is unreadable, or nothing.
std::optional<QString> checkDates(const PmsStructure &p);
// A returned text is a reason for failure and nullopt means that nothing was found, so a true
// optional is the bad case here. A new payload type needs its own overload, or
// `parseScheduleAnswer` will not compile for it.
std::optional<QString> checkDates(const AddedPmsList &a);
std::optional<QString> checkDates(const ResponseProjectSchedule &r);
std::optional<QString> checkDates(const ResponseAddPmsResponse &r);
std::optional<QString> checkDates(const UpdateExistingDrawerResponse &r);
std::optional<QString> checkDates(const UpdateProjectPmsInfoResponse &r);
std::optional<QString> checkDates(const ResponseDuplicatePmsResponse &r);
std::optional<QString> checkDates(const ResponseDeletePmsResponse &r);
// These four overloads let every payload go through the same template, including those with
// nothing to check. They accept the record as the envelope parser produced it.
inline std::optional<QString> checkDates(const ProjectPmsStructureMoveResponse &) { return std::nullopt; }
inline std::optional<QString> checkDates(const ResponseGetPmsWorkList &) { return std::nullopt; }
inline std::optional<QString> checkDates(const ResponseGetyPmsProjectResponse &) { return std::nullopt; }
inline std::optional<QString> checkDates(const ResponseMessageSuccess &) { return std::nullopt; }

// Parses an answer body into its payload: the envelope, then the date checks.
template <RecordType P>
Result<P> parseScheduleAnswer(const QByteArray &body)
{
    // The envelope goes first because the date checks need a finished record. When it fails, the
    // Result is returned as it is, which keeps the parser's own error text.
    auto parsed = parseEnvelope<P>(body);
    if (!parsed)
        return parsed;
    // The reason takes the place of the parsed payload, so one bad date costs the whole answer and
    // no half-valid list gets through. `scheduleInterpreter` then looks for a server refusal in
    // the body, and shows this text only if it finds none.
    if (auto why = checkDates(parsed.value()))
        return Result<P>::failure(*why);
    return parsed;
}

// The drawer's flat copy of one activity of the subtree it edits; sent back
// as `pms_child_update`.
struct DupliacateDataPms {
    std::optional<QString> mstPmsId;
    std::optional<QString> pmsCategoryName;
    std::optional<QString> parentIdFk;
    std::optional<QString> pmsOrderNo;
    std::optional<QString> pmsColorCode;
    // nullopt means that no date is set, a state `PmsStructure::startDate()` cannot express. Which
    // of the two a row receives for an unset start or end depends on the flag given to
    // `fromActivity`, so do not assume a value here without knowing how the row was built.
    std::optional<QDate> pmsStartDate;
    std::optional<QDate> pmsEndDate;
    std::optional<QDate> minDate;
    std::optional<QDate> maxDate;
    std::optional<QString> projectPmsIdFk;
    std::optional<QString> totalDays;       // the drawer rewrites it
    std::optional<QString> loadedTotalDays; // as loaded, never changed
    // A member of its own beside `pmsColorCode`: assigning one does not change the other.
    std::optional<QString> pms_color_code;
    std::optional<QDate> parentStartDate;

    // Built from an activity; `clearSentinels` leaves an unset start or end absent.
    static DupliacateDataPms fromActivity(const PmsStructure &p, bool clearSentinels);
    // The JSON object, keys in the order the server reads them.
    QByteArray toJsonText() const;
    // The rows come out as finished text because their key order matters. A QJsonObject keeps its
    // keys sorted, so passing the rows through one would lose that order.
    static QByteArray listJsonText(const QList<DupliacateDataPms> &rows);
};

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kCmsRccSync{"ws-cms-rcc-sync"};
inline constexpr Operation kDelectProjectPms{"ws-delect-project-pms"};
// The one operation here that carries its answer type, which lets `ScheduleView::setProjectPms`
// pass it to `RequestRoad::post` without an interpreter. The plain operations get theirs from the
// type named in the `postSchedule` call, or from a hand-written one as in `deleteProjectPms`.
inline constexpr Op<ResponseMessageSuccess> kSetProjectPms{"ws-set-project-pms"};
inline constexpr Operation kGetPmsStructure{"ws-get-pms-structure"};
inline constexpr Operation kProjectPmsStructureMove{"ws-project-pms-structure-move"};
inline constexpr Operation kSetPmsStructure{"ws-set-pms-structure"};
inline constexpr Operation kSetDuplicateStructure{"ws-set-duplicate-structure"};
inline constexpr Operation kDelectPmsStructure{"ws-delect-pms-structure"};
inline constexpr Operation kSetProjectPmsInfo{"ws-set-project-pms-info"};
inline constexpr Operation kGetProjectPms{"ws-get-project-pms"};
inline constexpr Operation kGetPmsWorkList{"ws-get-pms-work-list"};

} // namespace orvane::schedule
