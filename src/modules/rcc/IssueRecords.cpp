/*
 * Builds the texts and file part names for reporting an issue, and parses two of the server's
 * answers about issues. Both parsers add one rule to the plain JSON parse: an answer whose
 * Response is null counts as a failure.
 */
#include "modules/rcc/IssueRecords.h"

#include "ui/DocumentOpener.h"

namespace orvane::rcc {

RecipientText recipientText(const QList<ReportTo> &recipients)
{
    RecipientText t;
    for (const ReportTo &r : recipients) {
        if (!r.isSelected)
            continue;
        // Each text gets a separator only once it has content of its own: marked entries A (id 3)
        // and C (id 9) give "A, C" and "3,9".
        if (!t.names.isEmpty())
            t.names += QStringLiteral(", ");
        t.names += r.report_to_name;
        if (!t.ids.isEmpty())
            t.ids += QLatin1Char(',');
        t.ids += r.report_to_id;
    }
    return t;
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A name ending in a dot gives an empty text; "a.b.png" gives "png".
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

QString issueFilePartName(const QString &fileName, int row)
{
    // A video goes out as a video whatever the case of its extension (clip.MP4 too).
    const bool video = ui::DocumentOpener::isVideo(fileName);
    return (video ? QStringLiteral("issue_vedio") : QStringLiteral("issue_image")) + QString::number(row)
        + QStringLiteral("[]");
}

Result<RccIssueReportDropdownData> rccIssueReportDropdownDataFromJson(const QByteArray &body)
{
    auto r = fromJsonText<RccIssueReportDropdownData>(body);
    // Checked here so that a caller holding a success can dereference Response without testing it.
    if (r && !r->Response)
        return Result<RccIssueReportDropdownData>::failure(QStringLiteral("Response: null"));
    return r;
}

Result<RccIssueReportsData> rccIssueReportsDataFromJson(const QByteArray &body)
{
    auto r = fromJsonText<RccIssueReportsData>(body);
    if (r && !r->Response)
        return Result<RccIssueReportsData>::failure(QStringLiteral("Response: null"));
    return r;
}

} // namespace orvane::rcc
