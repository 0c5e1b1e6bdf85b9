/*
 * Adapts masonry issues to the RCC issue report page. issueMasonryReport() turns the route's
 * arguments into a variant holding the operations, request fields and display options, and has the
 * screen registry create the page from it. The variant also carries the reader that parses a list
 * reply and passes each record through issueView(), so the page receives only slab issue records.
 */
#include "modules/masonry/MasonryIssues.h"

#include "core/Settings.h"
#include "modules/masonry/MasonryRecords.h"
#include "ui/ScreenRegistry.h"

namespace orvane::masonry {

// Most fields keep their names. The record id and the video move to the slab names, and image_path
// is made here from the settings.
rcc::SlabIssueReport issueView(const MasonryIssueReport &m)
{
    rcc::SlabIssueReport v;
    v.mst_slab_issuer_report_id = m.mst_masonry_issue_report_id;
    v.issue_in = m.issue_in;
    v.reports = m.reports;
    v.extracomment = m.extracomment;
    v.submitdate = m.submitdate;
    v.user_id_fk = m.user_id_fk;
    v.issue_resolve = m.issue_resolve;
    v.issus_in_name = m.issus_in_name;
    v.report_by = m.report_by;
    v.report_to_name = m.report_to_name;
    v.report_to = m.report_to;
    v.issue_resolve_btn = m.issue_resolve_btn;
    v.resolved_date = m.resolved_date;
    v.empname = m.empname;
    v.image = m.image;
    v.slab_vedio = m.report_vedio;
    // The card joins the folder address and a file name with "/".
    QString folder = Settings::instance().mediaUrl(QStringLiteral("images/masonryissue"), QString()).toString();
    // Every trailing slash goes, so that the join leaves exactly one: "masonryissue/" and "a.jpg"
    // would otherwise give "masonryissue//a.jpg".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    v.image_path = folder;
    return v;
}

rcc::IssueVariant masonryIssueVariant(const NotificationArgs &args)
{
    rcc::IssueVariant v;
    v.objectName = QStringLiteral("IssueMasonryReport");
    v.title = args.project_name.toUpper();
    v.listOperation = kGetMasonryIssueReport;
    v.uploadOperation = kSetMasonryIssueReport;
    // Absent ids become empty text, so their fields stay in the request instead of dropping out.
    const QString masonryId = args.response.masonry_id.value_or(QString());
    const QString drawingId = args.response.drawing_id.value_or(QString());
    const QString checkType = args.response.check_type ? detail::scalarAsText(*args.response.check_type).value_or(QString())
                                                       : QString();
    // The list asks for head "0" when the route names none; the upload sends it as it came.
    QString listHead = args.response.head_id.value_or(QString()).trimmed();
    // Trimming comes first, so a head of blanks also counts as none. A head of " 3 " is listed as
    // "3" but uploaded with its spaces.
    if (listHead.isEmpty())
        listHead = QStringLiteral("0");
    v.listFields = FormFields{{QStringLiteral("head_id"), listHead},
                              {QStringLiteral("masonry_id"), masonryId},
                              {QStringLiteral("check_id"), drawingId},
                              {QStringLiteral("check_type"), checkType}};
    v.uploadFieldsBefore = FormFields{{QStringLiteral("masonry_id"), masonryId},
                                      {QStringLiteral("check_id"), drawingId},
                                      {QStringLiteral("head_id"), args.response.head_id.value_or(QString())}};
    v.uploadFieldsAfter = FormFields{{QStringLiteral("check_type"), checkType}};
    // Passed on as the optional itself, unlike drawingId above, so a missing drawing can still be
    // told from an empty one.
    v.issueIn = args.response.drawing_id;
    v.changeType = QStringLiteral("1");
    v.outlinedAttach = true;
    v.resolveInQuestion = true;
    // A body that cannot be parsed is returned as a failure with the parser's error, which keeps
    // it distinct from a successful empty list. The reader captures nothing, so it does not depend
    // on the lifetime of args.
    v.readList = [](const QByteArray &body) -> Result<QList<rcc::SlabIssueReport>> {
        auto parsed = getMasonryIssueReportFromJson(body);
        if (!parsed)
            return Result<QList<rcc::SlabIssueReport>>::failure(parsed.error());
        QList<rcc::SlabIssueReport> out;
        // A missing Response or a refusal shows no cards.
        if (parsed->Response && parsed->Response->error_code == QStringLiteral("0"))
            for (const MasonryIssueReport &m : parsed->Response->masonry_issue_report)
                out.append(issueView(m));
        return out;
    };
    return v;
}

QWidget *issueMasonryReport(const NotificationArgs &args)
{
    return ui::ScreenRegistry::instance().create(rcc::IssueReportArgs{.variant = masonryIssueVariant(args), .args = args});
}

} // namespace orvane::masonry
