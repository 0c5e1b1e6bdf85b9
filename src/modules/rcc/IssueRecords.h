#pragma once

// Records of the slab issue reports: the choices offered when an issue is
// reported ("ws-get-issue-in-type"), the issues already reported
// ("ws-get-slab-issue-report"), and AddIssue, one issue row being entered.
// Every key these records read is required: absent or null fails the parse.
// The issue itself is projects::SlabIssueReport.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/projects/ProjectStructure.h"
#include "modules/rcc/SlabRecords.h"
#include "net/Operation.h"

#include <QList>
#include <QString>

namespace orvane::rcc {

using projects::SlabIssueReport;

struct IssueIn {
    QString issue_in_id;
    QString issue_in_name;
    static constexpr auto fields()
    {
        return std::tuple{field("issue_in_id", &IssueIn::issue_in_id, Strict),
                          field("issue_in_name", &IssueIn::issue_in_name, Strict)};
    }
};

// A person an issue can be reported to.
struct ReportTo {
    QString report_to_id;
    QString report_to_name;
    // Client side only: marked in the "SET REPORTING TO" dialog; every record starts unmarked.
    bool isSelected = false;
    static constexpr auto fields()
    {
        return std::tuple{field("report_to_id", &ReportTo::report_to_id, Strict),
                          field("report_to_name", &ReportTo::report_to_name, Strict)};
    }
};

struct RccIssueReportDropdownDataResponse {
    QString error_code;
    QString msg;
    QList<IssueIn> issue_in;
    QList<ReportTo> report_to;
    static constexpr auto fields()
    {
        using R = RccIssueReportDropdownDataResponse;
        return std::tuple{field("error_code", &R::error_code, Strict), field("msg", &R::msg, Strict),
                          field("issue_in", &R::issue_in, Strict), field("report_to", &R::report_to, Strict)};
    }
};
using RccIssueReportDropdownData = Envelope<RccIssueReportDropdownDataResponse>;

struct RccIssueReportsDataResponse {
    QString error_code;
    QString msg;
    QList<SlabIssueReport> slab_issue_report;
    static constexpr auto fields()
    {
        using R = RccIssueReportsDataResponse;
        return std::tuple{field("error_code", &R::error_code, Strict), field("msg", &R::msg, Strict),
                          field("slab_issue_report", &R::slab_issue_report, Strict)};
    }
};
using RccIssueReportsData = Envelope<RccIssueReportsDataResponse>;

// One issue of the upload's report_issue list.
struct ReportIssueItem {
    std::optional<QString> issue_in; // JSON null when the route names no drawing (masonry)
    QString report_to;
    QString remarks;
    static constexpr auto fields()
    {
        return std::tuple{field("issue_in", &ReportIssueItem::issue_in), field("report_to", &ReportIssueItem::report_to),
                          field("remarks", &ReportIssueItem::remarks)};
    }
};

// Recipient texts of a row from the marked entries, in list order: names joined
// with ", ", ids joined with ",".
struct RecipientText {
    QString names;
    QString ids;
};
RecipientText recipientText(const QList<ReportTo> &recipients);

// The part name of a row's file: "issue_vedio<i>[]" when the text after the
// last "." is "mp4" (any case), else "issue_image<i>[]".
QString issueFilePartName(const QString &fileName, int row);
// The text after the last "." (the whole name when there is none).
QString extensionOf(const QString &fileName);

Result<RccIssueReportDropdownData> rccIssueReportDropdownDataFromJson(const QByteArray &body);
Result<RccIssueReportsData> rccIssueReportsDataFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Operation kGetIssueInType{"ws-get-issue-in-type"};
inline constexpr Operation kSetDiagramRequest{"ws-set-diagram-request"};
inline constexpr Op<ResponseMessageSuccess> kSlabIssueSlove{"ws-slab-issue-slove"};
inline constexpr Operation kGetSlabIssueReport{"ws-get-slab-issue-report"};
inline constexpr Operation kSetSlabIssueReport{"ws-set-slab-issue-report"};

} // namespace orvane::rcc
