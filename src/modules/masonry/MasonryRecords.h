#pragma once

// Records of the masonry item list ("ws-get-project-masonry-new") and of the
// check status report ("ws-get-masonry-report-ok"). Every scalar is a nullable
// text: a value of any other JSON type fails the whole answer. Lists that are
// absent or null read as empty. The revisions of a drawing, the files of a
// revision and the tower are the RCC records (rcc::DrawingVersion,
// rcc::PdfElement, rcc::TowarList).

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/rcc/SlabRecords.h"
#include "net/Operation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::masonry {

using Text = std::optional<QString>;

// One check item of a head.
struct InnerBlock {
    Text check_title;
    Text check_id;
    Text is_setup_done;
    Text check_status_ok; // "1": done
    Text check_status_issue;
    Text click_active;

    static constexpr auto fields()
    {
        using R = InnerBlock;
        return std::tuple{field("check_title", &R::check_title), field("check_id", &R::check_id),
                          field("is_setup_done", &R::is_setup_done), field("check_status_ok", &R::check_status_ok),
                          field("check_status_issue", &R::check_status_issue),
                          field("click_active", &R::click_active)};
    }
};

// One check head of an item ("Blockwork", "Internal Plaster", ...).
struct MasonryCheck {
    Text head_title;
    Text head_id;
    QList<InnerBlock> inner_block;
    Text head_check; // "0": open; anything else (also null): done

    static constexpr auto fields()
    {
        using R = MasonryCheck;
        return std::tuple{field("head_title", &R::head_title), field("head_id", &R::head_id),
                          field("inner_block", &R::inner_block, OrEmpty), field("head_check", &R::head_check)};
    }
};

// One drawing of a masonry item. Its check id is `masonry_check_id`, not the
// slab drawing's `slab_check_id`.
struct Drawing {
    Text drawing_title;
    Text drawing_id;
    QList<QString> pdf; // each a JSON string
    QList<QString> dwg; // numbers read as their text
    Text masonry_check_id;
    Text submit_report; // "1": an issue report stands against the drawing
    Text issuse;        // "1": "Issues" button; "0": title in grey
    Text verify;        // "1": verified
    QList<rcc::DrawingVersion> drawing_version;

    static constexpr auto fields()
    {
        using R = Drawing;
        return std::tuple{field("drawing_title", &R::drawing_title), field("drawing_id", &R::drawing_id),
                          field("pdf", &R::pdf, OrEmpty), field("dwg", &R::dwg, OrEmpty | AnyText),
                          field("masonry_check_id", &R::masonry_check_id), field("submit_report", &R::submit_report),
                          field("issuse", &R::issuse), field("verify", &R::verify),
                          field("drawing_version", &R::drawing_version, OrEmpty)};
    }
};

// One masonry item: one card of the list.
struct MasonryDetail {
    Text masonry_id;
    Text masonry_no;
    Text est_complet_date;
    Text completed_date;
    Text complet_titile;
    Text error_title;
    Text complet_status;
    Text issue_report; // count as text; "0" hides the issue line
    Text issue_masnory_report;
    QList<Drawing> drawings;
    QList<MasonryCheck> masonry_check;
    Text check_list_flag; // "0": no checklist mark

    static constexpr auto fields()
    {
        using R = MasonryDetail;
        return std::tuple{field("masonry_id", &R::masonry_id), field("masonry_no", &R::masonry_no),
                          field("est_complet_date", &R::est_complet_date), field("completed_date", &R::completed_date),
                          field("complet_titile", &R::complet_titile), field("error_title", &R::error_title),
                          field("complet_status", &R::complet_status), field("issue_report", &R::issue_report),
                          field("issue_masnory_report", &R::issue_masnory_report),
                          field("drawings", &R::drawings, OrEmpty), field("masonry_check", &R::masonry_check, OrEmpty),
                          field("check_list_flag", &R::check_list_flag)};
    }
};

// The payload of one page of the list.
struct GetProjectMasonryResponse {
    Text error_code;
    Text msg;
    QList<rcc::TowarList> towar_list;
    QList<MasonryDetail> masonry_details;
    Text averagedata;
    Text document_path;
    Text offset; // the next page; absent: no further page

    static constexpr auto fields()
    {
        using R = GetProjectMasonryResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("towar_list", &R::towar_list, OrEmpty),
                          field("masonry_details", &R::masonry_details, OrEmpty),
                          field("averagedata", &R::averagedata), field("document_path", &R::document_path),
                          field("offset", &R::offset)};
    }
};

// {"Response": ...}; without "Response" (or with null) the root holds none.
using GetProjectMasonry = OptionalEnvelope<GetProjectMasonryResponse>;

// One stored status report of a check item.
struct MasonryReport {
    Text masonry_start_date;
    Text masonry_report_review;
    Text masonry_report_ok_id;
    Text submit_date;
    Text est_complet_date;
    QList<QString> image;        // file names in "images/masonryreport"
    QList<QString> report_vedio; // the same folder

    static constexpr auto fields()
    {
        using R = MasonryReport;
        return std::tuple{field("masonry_start_date", &R::masonry_start_date),
                          field("masonry_report_review", &R::masonry_report_review),
                          field("masonry_report_ok_id", &R::masonry_report_ok_id), field("submit_date", &R::submit_date),
                          field("est_complet_date", &R::est_complet_date), field("image", &R::image, OrEmpty),
                          field("report_vedio", &R::report_vedio, OrEmpty)};
    }
};

struct GetMasonryStatusResponse {
    Text error_code;
    Text msg;
    QList<MasonryReport> masonry_report;
    Text expire;

    static constexpr auto fields()
    {
        using R = GetMasonryStatusResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("masonry_report", &R::masonry_report, OrEmpty), field("expire", &R::expire)};
    }
};

using GetMasonryStatus = OptionalEnvelope<GetMasonryStatusResponse>;

// One reported issue of a masonry drawing.
struct MasonryIssueReport {
    Text masonry_approved_by_id;
    Text mst_masonry_issue_report_id; // sent as slab_issue_id when resolved
    Text issue_in;
    Text reports;
    Text extracomment;
    Text submitdate;
    std::optional<QDateTime> resolvedate; // ISO 8601; unreadable fails the answer
    Text user_id_fk;
    Text issue_resolve; // "0" pending, "1" resolved
    Text empname;
    Text issus_in_name;
    Text report_by;
    Text report_to_name;
    Text report_to;
    Text resolved_date;
    QList<QString> image;        // in "images/masonryissue"
    QList<QString> report_vedio; // the same folder
    Text issue_resolve_btn;

    static constexpr auto fields()
    {
        using R = MasonryIssueReport;
        return std::tuple{field("masonry_approved_by_id", &R::masonry_approved_by_id),
                          field("mst_masonry_issue_report_id", &R::mst_masonry_issue_report_id),
                          field("issue_in", &R::issue_in), field("reports", &R::reports),
                          field("extracomment", &R::extracomment), field("submitdate", &R::submitdate),
                          field("resolvedate", &R::resolvedate), field("user_id_fk", &R::user_id_fk),
                          field("issue_resolve", &R::issue_resolve), field("empname", &R::empname),
                          field("issus_in_name", &R::issus_in_name), field("report_by", &R::report_by),
                          field("report_to_name", &R::report_to_name), field("report_to", &R::report_to),
                          field("resolved_date", &R::resolved_date), field("image", &R::image, OrEmpty),
                          field("report_vedio", &R::report_vedio, OrEmpty),
                          field("issue_resolve_btn", &R::issue_resolve_btn)};
    }
};

struct GetMasonryIssueReportResponse {
    Text error_code;
    Text msg;
    QList<MasonryIssueReport> masonry_issue_report;

    static constexpr auto fields()
    {
        using R = GetMasonryIssueReportResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("masonry_issue_report", &R::masonry_issue_report, OrEmpty)};
    }
};

using GetMasonryIssueReport = OptionalEnvelope<GetMasonryIssueReportResponse>;

// Top-level readers: the text must be a JSON object.
Result<GetMasonryIssueReport> getMasonryIssueReportFromJson(const QByteArray &text);
Result<GetProjectMasonry> getProjectMasonryFromJson(const QByteArray &text);
Result<GetMasonryStatus> getMasonryStatusFromJson(const QByteArray &text);

// The text of a nullable value ("" for null).
inline QString textOf(const Text &t) { return t.value_or(QString()); }

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<GetProjectMasonryResponse> kGetProjectMasonryNew{"ws-get-project-masonry-new"};
inline constexpr Operation kGetMasonryReportOk{"ws-get-masonry-report-ok"};
inline constexpr Operation kSetMasonryReportOk{"ws-set-masonry-report-ok"};
inline constexpr Operation kGetMasonryIssueReport{"ws-get-masonry-issue-report"};
inline constexpr Operation kSetMasonryIssueReport{"ws-set-masonry-issue-report"};
inline constexpr Operation kProjectMasnoryCheckListNew{"ws-project-masnory-check-list-new"};
inline constexpr Operation kProjectMasnoryCheck{"ws-project-masnory-check"};
inline constexpr Operation kProjectGetMasnoryCheckList{"ws-project-get-masnory-check-list"};

} // namespace orvane::masonry
