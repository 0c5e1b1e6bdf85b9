/*
 * Holds what the server sends for permissions as plain records, with a static fields() table in
 * each that pairs JSON keys with members. A body goes through one of the FromJson functions into
 * an OptionalEnvelope, whose Response may be absent, and the records inside then feed the grouping
 * rules and the screen. Flags, counts and ids stay text here, so code that uses them has to
 * compare or convert them itself. The constants at the end tie an operation's server name to the
 * record its answer is read into.
 */
#pragma once

// The answers of the permission operations: the register's list
// ("ws-get-project-permission"), the document upload, the expiry-and-remark
// save and the tracking per assignee. Every scalar is nullable text; a list
// that is missing or null is empty; a value of another type makes the whole
// answer unreadable.

#include "core/AssingToList.h"
#include "core/Envelope.h"
#include "net/Operation.h"

namespace orvane::legal {

// A part of a permission that carries documents.
struct SubPermission {
    std::optional<QString> sub_permission_name;
    QList<QString> sub_permission_pdf; // file names (PDF, DWG or MP4 despite the key)
    QList<QString> sub_permission_dwg; // read and written back, not shown
    std::optional<QString> last_update_date;
    // Belongs to this part, not to the permission around it, which has its own
    // trans_project_per_id in PermissionDetail.
    std::optional<QString> id; // sent as trans_project_per_id by the upload

    // The key text is independent of the member's name, so the compiler cannot notice a misspelt
    // key. A new member needs its own entry in this tuple to be read from JSON.
    static constexpr auto fields()
    {
        using R = SubPermission;
        return std::tuple{field("sub_permission_name", &R::sub_permission_name),
                          field("sub_permission_pdf", &R::sub_permission_pdf, OrEmpty),
                          field("sub_permission_dwg", &R::sub_permission_dwg, OrEmpty),
                          field("last_update_date", &R::last_update_date), field("id", &R::id)};
    }
};

// One document of a permission's list of documents ("LOD").
struct LodList {
    std::optional<QString> trans_lod_document_id;
    std::optional<QString> file_name; // empty while the document is missing
    std::optional<QString> document_name;
    std::optional<QString> status;

    static constexpr auto fields()
    {
        using R = LodList;
        return std::tuple{field("trans_lod_document_id", &R::trans_lod_document_id),
                          field("file_name", &R::file_name), field("document_name", &R::document_name),
                          field("status", &R::status)};
    }
};

// One permission of a project.
struct PermissionDetail {
    // The assignee's name for display; the matching id is assing_to_id, so a change of assignee
    // has to update both members.
    std::optional<QString> assign_to_name;
    std::optional<QString> permission_remark;
    std::optional<QString> permission_name;
    std::optional<QString> assing_to_id;
    std::optional<QString> permission_id;
    // Identifies the permission across fetches, when its index in permission_details may have
    // changed.
    std::optional<QString> trans_project_per_id;
    // Goes into the expiry chip as it came, without parsing. exp_date_actual is the member with a
    // fixed day-first form that dateFromActual can turn into a QDate.
    std::optional<QString> exp_date;
    QString status; // required; "" reads as "0" (see normalize())
    // "1", "2" or "3" places the permission in the first, second or third category. With another
    // value, or none, it appears in the full list but under no category.
    std::optional<QString> select_type;
    std::optional<QString> permission_flag;
    std::optional<QString> is_expring;
    std::optional<QString> last_update_date;
    // The order matters: the card-level upload goes to the first entry, and the other uploads
    // choose an entry by its index.
    QList<SubPermission> sub_permission;
    std::optional<QString> upload_flag;
    QList<LodList> lod_list;
    std::optional<QString> exp_date_actual; // dd-MM-yyyy

    static constexpr auto fields()
    {
        using R = PermissionDetail;
        // The status entry alone is marked Required | NotNull, which is why that member is a plain
        // QString. The optional members can tell a missing or null value from an empty text, and
        // the two lists cannot.
        return std::tuple{field("assign_to_name", &R::assign_to_name),
                          field("permission_remark", &R::permission_remark),
                          field("permission_name", &R::permission_name),
                          field("assing_to_id", &R::assing_to_id),
                          field("permission_id", &R::permission_id),
                          field("trans_project_per_id", &R::trans_project_per_id),
                          field("exp_date", &R::exp_date),
                          field("status", &R::status, Required | NotNull),
                          field("select_type", &R::select_type),
                          field("permission_flag", &R::permission_flag),
                          field("is_expring", &R::is_expring),
                          field("last_update_date", &R::last_update_date),
                          field("sub_permission", &R::sub_permission, OrEmpty),
                          field("upload_flag", &R::upload_flag),
                          field("lod_list", &R::lod_list, OrEmpty),
                          field("exp_date_actual", &R::exp_date_actual)};
    }

    // The comparison is exact: "1" is true, while a missing value, "", "0" or "01" is false. The
    // two tests below follow the same rule.
    bool flagged() const { return permission_flag.value_or(QString()) == QLatin1String("1"); }
    bool uploaded() const { return upload_flag.value_or(QString()) == QLatin1String("1"); }
    bool expiring() const { return is_expring.value_or(QString()) == QLatin1String("1"); }
    // A missing name and an empty one both come back as "". Code that must tell them apart has to
    // look at permission_name itself.
    QString name() const { return permission_name.value_or(QString()); }
    // Gives "" when the id is missing, so two permissions without an id compare equal. Check for
    // an empty text before using the result to find a permission.
    QString transId() const { return trans_project_per_id.value_or(QString()); }
};

// One category tab.
struct SelectDetail {
    // The tab's select_type is what PermissionGroups::forTab takes to pick the list. The name and
    // total_count come from the server and are not computed from the permissions.
    std::optional<QString> name;
    std::optional<QString> select_type; // "0": all permissions
    std::optional<QString> total_count;

    static constexpr auto fields()
    {
        using R = SelectDetail;
        return std::tuple{field("name", &R::name), field("select_type", &R::select_type),
                          field("total_count", &R::total_count)};
    }
};

// The whole answer of the list fetch: the permissions, the tabs to sort them under, the employees
// for assignment and two switches. The grouping functions refer to permissions by their position
// in permission_details, so reordering that list makes earlier groups point at the wrong entries.
struct ProjectPermissionResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<PermissionDetail> permission_details;
    QList<SelectDetail> select_details;
    QList<AssingToList> assing_to_list;
    std::optional<QString> permission_lod_flag; // the key is "permission-lod_flag"
    std::optional<QString> permission_user_track;

    static constexpr auto fields()
    {
        using R = ProjectPermissionResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("permission_details", &R::permission_details, OrEmpty),
                          field("select_details", &R::select_details, OrEmpty),
                          field("assing_to_list", &R::assing_to_list, OrEmpty),
                          field("permission-lod_flag", &R::permission_lod_flag),
                          field("permission_user_track", &R::permission_user_track)};
    }

    // A permission whose status came as "" has status "0".
    void normalize();
};

using ProjectPermission = OptionalEnvelope<ProjectPermissionResponse>;
// Use this instead of a direct fromJsonText call, because it also runs normalize() on the answer.
Result<ProjectPermission> projectPermissionFromJson(const QByteArray &body);

// The answer of the document upload.
struct UploadPermissionDiagraMResponseResponse {
    // Carried as text and not examined by the parse function. A successful Result means that the
    // body was readable, not that the server accepted the request, so callers have to look here as
    // well. The same holds for the other answers with an error_code.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> document_name;

    static constexpr auto fields()
    {
        using R = UploadPermissionDiagraMResponseResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("document_name", &R::document_name)};
    }
};
using UploadPermissionDiagraMResponse = OptionalEnvelope<UploadPermissionDiagraMResponseResponse>;
Result<UploadPermissionDiagraMResponse> uploadPermissionDiagraMResponseFromJson(const QByteArray &body);

// What the expiry-and-remark save stored.
struct RemarkData {
    std::optional<QString> exp_date;
    std::optional<QString> remark;

    static constexpr auto fields()
    {
        return std::tuple{field("exp_date", &RemarkData::exp_date), field("remark", &RemarkData::remark)};
    }
};

// The answer to kSetPermissionRemark, which carries the stored values back so that a card can be
// changed in place without another fetch.
struct ResponsePermissionPersionResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Absent is different from present with null members: the first brings no stored values at
    // all, the second brings a record whose date or remark is null.
    std::optional<RemarkData> remark_data;

    static constexpr auto fields()
    {
        using R = ResponsePermissionPersionResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("remark_data", &R::remark_data)};
    }
};
using PermissionPersionResponse = OptionalEnvelope<ResponsePermissionPersionResponse>;
Result<PermissionPersionResponse> permissionPersionResponseFromJson(const QByteArray &body);

// One assignee of the tracking list.
struct PermissionTrackingList {
    std::optional<QString> trans_emp_name;
    std::optional<QString> trans_emp_id;
    // Text like total_count, so convert both before comparing: as text, "10" sorts before "9".
    std::optional<QString> pending_count;
    std::optional<QString> total_count;

    static constexpr auto fields()
    {
        using R = PermissionTrackingList;
        return std::tuple{field("trans_emp_name", &R::trans_emp_name), field("trans_emp_id", &R::trans_emp_id),
                          field("pending_count", &R::pending_count), field("total_count", &R::total_count)};
    }
};

// An empty tracking list does not show whether the server sent no assignees or left the key out;
// error_code and msg are kept beside it for that reason.
struct TracklPermissionResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<PermissionTrackingList> permission_tracking_list;

    static constexpr auto fields()
    {
        using R = TracklPermissionResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("permission_tracking_list", &R::permission_tracking_list, OrEmpty)};
    }
};
using TracklPermission = OptionalEnvelope<TracklPermissionResponse>;
Result<TracklPermission> tracklPermissionFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ProjectPermissionResponse> kGetProjectPermission{"ws-get-project-permission"};
// The type argument is the inner response, not the OptionalEnvelope alias:
// TracklPermissionResponse here, TracklPermission for the parsed whole.
inline constexpr Op<TracklPermissionResponse> kProjectPermissionTrackList{"ws-project-permission-track-list"};
inline constexpr Op<ResponsePermissionPersionResponse> kSetPermissionRemark{"ws-set-permission-remark"};
inline constexpr Op<UploadPermissionDiagraMResponseResponse> kUploadPermissionDiagram{"ws-upload-permission-diagram"};

} // namespace orvane::legal
