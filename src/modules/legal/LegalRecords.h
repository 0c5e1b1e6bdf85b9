/*
 * Describes the server's legal answers as plain structs, each with a fields() table that ties JSON
 * keys to members. The reader fromJsonText walks those tables, so a nested answer is built from
 * the envelope down to its rows. The operation constants at the end pair a request name with the
 * record its answer is read into, which is how a request's callback gets a typed page. Nothing
 * here interprets the text; codes and flags stay as sent until the rules or the small helpers read
 * them.
 */
#pragma once

// The answers of the legal compliance list ("ws-get-project-legal"), of a
// legal item's sub-documents ("ws-get-project-sub-legal") and of plans and
// elevation ("ws-get-plans-elevation"). Scalars are nullable text; a list
// that is missing or null is empty; a value of another type makes the whole
// answer unreadable.

#include "core/Envelope.h"
#include "net/Operation.h"

namespace orvane::legal {

// One category tab.
struct MainCategoryList {
    // Also the tab's identity: the screen compares ids to find the chosen tab again in a newer
    // answer.
    std::optional<QString> id; // sent as select_type
    std::optional<QString> name;
    std::optional<QString> new_name; // the tab's label
    // Kept as text, since it is just shown under the label.
    std::optional<QString> count;

    // The table the reader works from. A member without an entry here is not filled from the
    // answer, so a new member needs both its declaration and a line in the tuple.
    static constexpr auto fields()
    {
        using R = MainCategoryList;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("new_name", &R::new_name),
                          field("count", &R::count)};
    }
};

// One legal item of the project.
struct LegalDetail {
    // Text, not a boolean. notifyChipOf takes anything but "0" as expiring, an absent value
    // included.
    std::optional<QString> is_expring;
    std::optional<QString> legal_name;
    // Not interchangeable with project_legal_id below, which is the one compared when the list is
    // reordered.
    std::optional<QString> legal_id;         // the legal item itself (its sub-documents)
    std::optional<QString> project_legal_id; // the project's record of it (status, remark, upload)
    std::optional<QString> exec_date;        // initiated on
    std::optional<QString> exp_date;         // notify on; empty: not set
    std::optional<QString> legal_remark;
    std::optional<QString> last_update_date;
    // Read through uploaded(), where "1" alone means yes.
    std::optional<QString> upload_flag;
    std::optional<QString> project_id_fk;
    // Read through flagged(); it decides whether the item is moved to the top of the list.
    std::optional<QString> legal_flag;
    // A number sent as text. legalStatusCode reads an absent value as 0, which is "Pending".
    std::optional<QString> legal_status;
    std::optional<QString> trans_legal_note;
    std::optional<QString> select_type_id;
    std::optional<QString> select_type_name;
    // A list here, while a sub-document carries a single name under the same key.
    QList<QString> document_pdf;

    // The scalars need no option, because a missing one is simply an empty optional. OrEmpty on
    // the list makes a missing or null document_pdf an empty list, so callers can loop over it
    // without a test.
    static constexpr auto fields()
    {
        using R = LegalDetail;
        return std::tuple{field("is_expring", &R::is_expring),
                          field("legal_name", &R::legal_name),
                          field("legal_id", &R::legal_id),
                          field("project_legal_id", &R::project_legal_id),
                          field("exec_date", &R::exec_date),
                          field("exp_date", &R::exp_date),
                          field("legal_remark", &R::legal_remark),
                          field("last_update_date", &R::last_update_date),
                          field("upload_flag", &R::upload_flag),
                          field("project_id_fk", &R::project_id_fk),
                          field("legal_flag", &R::legal_flag),
                          field("legal_status", &R::legal_status),
                          field("trans_legal_note", &R::trans_legal_note),
                          field("select_type_id", &R::select_type_id),
                          field("select_type_name", &R::select_type_name),
                          field("document_pdf", &R::document_pdf, OrEmpty)};
    }

    // Absent, empty and "0" all count as not flagged, as does any text other than exactly "1".
    bool flagged() const { return legal_flag.value_or(QString()) == QLatin1String("1"); }
    bool uploaded() const { return upload_flag.value_or(QString()) == QLatin1String("1"); }
    QString name() const { return legal_name.value_or(QString()); }
};

// A named total; the number stays text, like the other scalars.
struct BottomBar {
    std::optional<QString> name;
    std::optional<QString> total_count;

    static constexpr auto fields()
    {
        return std::tuple{field("name", &BottomBar::name), field("total_count", &BottomBar::total_count)};
    }
};

// One page of the list, with the tabs repeated beside the rows. The screen takes the tabs from
// each page it accepts, so they follow the newest answer.
struct GetAllLegalResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Handed to the paged list together with the rows of this page.
    std::optional<QString> offset;
    // When empty, the screen hides its tab strip.
    QList<MainCategoryList> main_category_list;
    QList<LegalDetail> legal_details;
    // A list of texts for the whole answer, not the status code that each item has under the same
    // name.
    QList<QString> legal_status;
    QList<BottomBar> bottom_bar;

    static constexpr auto fields()
    {
        using R = GetAllLegalResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("main_category_list", &R::main_category_list, OrEmpty),
                          field("legal_details", &R::legal_details, OrEmpty),
                          field("legal_status", &R::legal_status, OrEmpty), field("bottom_bar", &R::bottom_bar, OrEmpty)};
    }
};

using GetAllLegal = OptionalEnvelope<GetAllLegalResponse>;
// Adds no check of its own for a missing Response, unlike getPlansElevationFromJson.
inline Result<GetAllLegal> getAllLegalFromJson(const QByteArray &body) { return fromJsonText<GetAllLegal>(body); }

// One sub-document of a legal item.
struct SubLegalDetail {
    std::optional<QString> sub_legal_name;
    std::optional<QString> sub_legal_id;
    std::optional<QString> legal_id_fk;
    std::optional<QString> sub_legal_start_date;
    std::optional<QString> sub_legal_end_date;
    std::optional<QString> sub_legal_last_update_date;
    // The same key as in LegalDetail, but this record has no helper that reads it, so users
    // compare the text themselves.
    std::optional<QString> upload_flag;
    std::optional<QString> project_id_fk;
    std::optional<QString> legal_status;
    std::optional<QString> document_pdf; // one file name
    std::optional<QString> is_expring;

    // document_pdf has no OrEmpty because it is one text here. A list under that key would make
    // the whole answer unreadable, so this record cannot stand in for LegalDetail.
    static constexpr auto fields()
    {
        using R = SubLegalDetail;
        return std::tuple{field("sub_legal_name", &R::sub_legal_name),
                          field("sub_legal_id", &R::sub_legal_id),
                          field("legal_id_fk", &R::legal_id_fk),
                          field("sub_legal_start_date", &R::sub_legal_start_date),
                          field("sub_legal_end_date", &R::sub_legal_end_date),
                          field("sub_legal_last_update_date", &R::sub_legal_last_update_date),
                          field("upload_flag", &R::upload_flag),
                          field("project_id_fk", &R::project_id_fk),
                          field("legal_status", &R::legal_status),
                          field("document_pdf", &R::document_pdf),
                          field("is_expring", &R::is_expring)};
    }
};

// The sub-document counterpart of GetAllLegalResponse, without category tabs.
struct GetAllSubLegalResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<SubLegalDetail> sub_legal_details;
    QList<QString> legal_status;
    // Elements of whatever JSON type are accepted, whereas the main list's bottom_bar must hold
    // BottomBar objects.
    QList<QJsonValue> bottom_bar; // stored as received

    static constexpr auto fields()
    {
        using R = GetAllSubLegalResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("sub_legal_details", &R::sub_legal_details, OrEmpty),
                          field("legal_status", &R::legal_status, OrEmpty), field("bottom_bar", &R::bottom_bar, OrEmpty)};
    }
};

using GetAllSubLegal = OptionalEnvelope<GetAllSubLegalResponse>;
inline Result<GetAllSubLegal> getAllSubLegalFromJson(const QByteArray &body) { return fromJsonText<GetAllSubLegal>(body); }

// One plan or elevation file.
struct PlansElevation {
    // planKindOf picks the tile's kind from this name; an absent one counts as a picture.
    std::optional<QString> image_name;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return std::tuple{field("image_name", &PlansElevation::image_name), field("name", &PlansElevation::name)};
    }
};

// Differs from the other answers in its list: without plans_elevation the answer is a failure, not
// an empty page.
struct ResponseGetPlansElevation {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<PlansElevation> plans_elevation; // required
    std::optional<QString> image_path;

    // Required covers a missing key and NotNull a key that is present but null. With OrEmpty
    // instead, both cases would look like a project without plans.
    static constexpr auto fields()
    {
        using R = ResponseGetPlansElevation;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("plans_elevation", &R::plans_elevation, Required | NotNull),
                          field("image_path", &R::image_path)};
    }
};

// Both the envelope and the list are required.
using GetPlansElevation = Envelope<ResponseGetPlansElevation>;
// Use this rather than fromJsonText directly: the plain reader can succeed with a null Response,
// and this function turns that into a failure.
Result<GetPlansElevation> getPlansElevationFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kAcquisitionFileUpload{"ws-acquisition-file-upload"};
// A plain Operation names the request without tying an answer type to it, unlike the Op constants
// around it.
inline constexpr Operation kGetPlansElevation{"ws-get-plans-elevation"};
// The type in Op must match what the success callback takes; LegalScreen's callback receives a
// GetAllLegalResponse because of it.
inline constexpr Op<GetAllLegalResponse> kGetProjectLegal{"ws-get-project-legal"};
inline constexpr Op<GetAllSubLegalResponse> kGetProjectSubLegal{"ws-get-project-sub-legal"};
inline constexpr Op<ResponseMessageSuccess> kPlotPaymentChangeStatus{"ws-plot-payment-change-status"};
inline constexpr Operation kPlotPaymentList{"ws-plot-payment-list"};
inline constexpr Op<ResponseMessageSuccess> kProjectPermissionAssign{"ws-project-permission-assign"};
inline constexpr Op<ResponseMessageSuccess> kSetLegalRemark{"ws-set-legal-remark"};
inline constexpr Op<ResponseMessageSuccess> kUpdateLegalStatus{"ws-update-legal-status"};
inline constexpr Op<ResponseMessageSuccess> kUpdatePermissionStatus{"ws-update-permission-status"};
// Together with the list, remark and status operations, this supplies the names LegalScreen
// publishes.
inline constexpr Op<ResponseMessageSuccess> kUploadLegalDiagram{"ws-upload-legal-diagram"};

} // namespace orvane::legal
