#pragma once

// The answer of "ws-project-management-web": the module items behind the
// project hub's tiles, the overview switch, the project's team and its slab
// issues; and SlabIssueReport, one reported slab issue, which the RCC issue
// screens list as well.
//
// Reading rules (the server's contract for this answer):
//  - every scalar is a nullable text: a JSON string or null, an absent key
//    reads as null (std::nullopt); a number or a boolean fails the whole parse;
//  - every list is read element by element into records, in order; an absent
//    or null list is empty, an element that is not an object fails the parse;
//  - the one exception is `image` of SlabIssueReport / SlabIssueDetails: a
//    list of texts that must be there (absent or null fails the parse, so does
//    an element that is not a text).
// The writers (toJsonText) give the keys in the order of the field tables.
//
// Other modules link orvane_mod_projects to reuse these records.

#include "core/Record.h"
#include "net/Operation.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

namespace orvane::projects {

// "" for an absent text: how screens show and send a nullable text.
inline QString textOf(const std::optional<QString> &v) { return v.value_or(QString()); }

// One reported slab issue.
struct SlabIssueReport {
    std::optional<QString> mst_slab_issuer_report_id; // sent as slab_issue_id when the issue is resolved
    std::optional<QString> issue_in;                  // id of the kind of issue
    std::optional<QString> reports;                   // remarks ("Remarks : ")
    std::optional<QString> extracomment;
    std::optional<QString> submitdate;                // "Reported On : "
    std::optional<QString> resolvedate;
    std::optional<QString> user_id_fk;
    std::optional<QString> issue_resolve;             // "0" open, "1" resolved
    std::optional<QString> issus_in_name;             // "Issue In : "
    std::optional<QString> report_by;                 // reporter, RCC issue-report list
    std::optional<QString> reported_by;               // reporter, issues reported against work progress
    std::optional<QString> report_to_name;            // "Reported To : "
    std::optional<QString> report_to;
    std::optional<QString> issue_resolve_btn;
    std::optional<QString> resolved_date;             // "Resolved On : "
    QList<QString> image;                             // picture / video file names (required)
    std::optional<QString> image_path;                // folder address: image_path + "/" + file
    std::optional<QString> empname;                   // "Resolved By : "
    QList<QString> slab_vedio;                        // video file names (absent: empty)

    bool isResolved() const { return issue_resolve.value_or(QString()) == QLatin1String("1"); }
    // The address of one of the files named in `image` / `slab_vedio`.
    QString fileAddress(const QString &fileName) const { return textOf(image_path) + QLatin1Char('/') + fileName; }

    static constexpr auto fields()
    {
        using R = SlabIssueReport;
        return std::tuple{
            field("mst_slab_issuer_report_id", &R::mst_slab_issuer_report_id),
            field("issue_in", &R::issue_in),
            field("reports", &R::reports),
            field("extracomment", &R::extracomment),
            field("submitdate", &R::submitdate),
            field("resolvedate", &R::resolvedate),
            field("user_id_fk", &R::user_id_fk),
            field("issue_resolve", &R::issue_resolve),
            field("issus_in_name", &R::issus_in_name),
            field("report_by", &R::report_by),
            field("reported_by", &R::reported_by),
            field("report_to_name", &R::report_to_name),
            field("report_to", &R::report_to),
            field("issue_resolve_btn", &R::issue_resolve_btn),
            field("resolved_date", &R::resolved_date),
            field("image", &R::image, Required | NotNull),
            field("image_path", &R::image_path),
            field("empname", &R::empname),
            field("slab_vedio", &R::slab_vedio),
        };
    }
};

// The issues of one hub tile, shared between the hub and the issue list it
// opens: the list screen removes the issues it resolves from this very list.
using SlabIssueList = std::shared_ptr<QList<SlabIssueReport>>;

// One slab issue of the whole project (carried in the hub's answer, not shown).
struct SlabIssueDetails {
    std::optional<QString> mst_slab_issuer_report_id;
    std::optional<QString> issue_in;
    std::optional<QString> reports;
    std::optional<QString> extracomment;
    std::optional<QString> submitdate;
    std::optional<QString> resolvedate;
    std::optional<QString> user_id_fk;
    std::optional<QString> issue_resolve;
    std::optional<QString> slab_issue_check_type;
    std::optional<QString> slab_id_fk;
    std::optional<QString> issus_in_name;
    std::optional<QString> reported_by;
    std::optional<QString> slab_number;
    std::optional<QString> report_to_name;
    std::optional<QString> report_to;
    std::optional<QString> issue_resolve_btn;
    std::optional<QString> resolved_date;
    QList<QString> image; // required, as in SlabIssueReport
    std::optional<QString> image_path;

    static constexpr auto fields()
    {
        using R = SlabIssueDetails;
        return std::tuple{
            field("mst_slab_issuer_report_id", &R::mst_slab_issuer_report_id),
            field("issue_in", &R::issue_in),
            field("reports", &R::reports),
            field("extracomment", &R::extracomment),
            field("submitdate", &R::submitdate),
            field("resolvedate", &R::resolvedate),
            field("user_id_fk", &R::user_id_fk),
            field("issue_resolve", &R::issue_resolve),
            field("slab_issue_check_type", &R::slab_issue_check_type),
            field("slab_id_fk", &R::slab_id_fk),
            field("issus_in_name", &R::issus_in_name),
            field("reported_by", &R::reported_by),
            field("slab_number", &R::slab_number),
            field("report_to_name", &R::report_to_name),
            field("report_to", &R::report_to),
            field("issue_resolve_btn", &R::issue_resolve_btn),
            field("resolved_date", &R::resolved_date),
            field("image", &R::image, Required | NotNull),
            field("image_path", &R::image_path),
        };
    }
};

// One member of a company on the project team.
struct MemberDetails {
    std::optional<QString> member_name;
    std::optional<QString> contact_nubmer;
    std::optional<QString> member_id;
    std::optional<QString> Designation; // the server spells it with a capital D
    std::optional<QString> profile_img;

    static constexpr auto fields()
    {
        using R = MemberDetails;
        return std::tuple{
            field("member_name", &R::member_name),
            field("contact_nubmer", &R::contact_nubmer),
            field("member_id", &R::member_id),
            field("Designation", &R::Designation),
            field("profile_img", &R::profile_img),
        };
    }
};

// One company of the project team.
struct TemaDetails {
    std::optional<QString> company_id;
    std::optional<QString> compay_name;
    std::optional<QString> type_name;
    QList<MemberDetails> member_details;

    static constexpr auto fields()
    {
        using R = TemaDetails;
        return std::tuple{
            field("company_id", &R::company_id),
            field("compay_name", &R::compay_name),
            field("type_name", &R::type_name),
            field("member_details", &R::member_details),
        };
    }
};

// One module item: one tile of the project hub.
struct ProjectStructure {
    std::optional<QString> title;         // decides the tile's picture and screen
    std::optional<QString> discription;   // the tile's second line
    std::optional<QString> complete;      // percentage complete, decimal text
    std::optional<QString> issuse;        // number of reported issues, whole number text
    std::optional<QString> is_active;     // "1": shown as a tile
    std::optional<QString> is_setup_done; // "1": set up in the backend
    std::optional<QString> group_flag;    // "My Contracts": "1" opens the category list
    QList<SlabIssueReport> issue_details; // the issues behind `issuse`

    QString titleText() const { return textOf(title); }
    bool isActive() const { return textOf(is_active) == QLatin1String("1"); }
    bool isSetupDone() const { return textOf(is_setup_done) == QLatin1String("1"); }
    // `complete` as a number: absent, empty or not a number count as 0.
    double completeValue() const;
    // The label beside the progress ring: `complete` rounded half up to a whole
    // number, no percent sign ("45.6" -> "46", "12.5" -> "13", absent -> "0").
    QString completeLabel() const;
    // `issuse` when it is a whole number greater than 0; otherwise 0 (no issue line).
    int issueCount() const;

    static constexpr auto fields()
    {
        using R = ProjectStructure;
        return std::tuple{
            field("title", &R::title),
            field("discription", &R::discription),
            field("complete", &R::complete),
            field("issuse", &R::issuse),
            field("is_active", &R::is_active),
            field("is_setup_done", &R::is_setup_done),
            field("group_flag", &R::group_flag),
            field("issue_details", &R::issue_details),
        };
    }
};

struct ProjectManagementResponse {
    std::optional<QString> error_code;
    std::optional<QString> project_over_view; // "1": the hub shows "Overview"
    std::optional<QString> msg;
    QList<ProjectStructure> project_structure; // the module items, in tile order
    QList<TemaDetails> Tema_Details;
    QList<SlabIssueDetails> slab_issue_details;

    bool showsOverview() const { return textOf(project_over_view) == QLatin1String("1"); }
    // The items that take a place on the hub, in the answer's order.
    QList<ProjectStructure> activeItems() const;

    static constexpr auto fields()
    {
        using R = ProjectManagementResponse;
        return std::tuple{
            field("error_code", &R::error_code),
            field("project_over_view", &R::project_over_view),
            field("msg", &R::msg),
            field("project_structure", &R::project_structure),
            field("Tema_Details", &R::Tema_Details),
            field("slab_issue_details", &R::slab_issue_details),
        };
    }
};

// The root: without a Response (absent or null) the answer counts as failed.
struct ProjectManagement {
    std::optional<ProjectManagementResponse> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &ProjectManagement::Response)}; }
};

// Decodes an answer body; a body that is not a JSON object, or a value of the
// wrong type anywhere, is an error.
Result<ProjectManagement> projectManagementFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ProjectManagementResponse> kProjectManagementWeb{"ws-project-management-web"};

} // namespace orvane::projects

