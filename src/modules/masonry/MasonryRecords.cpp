#include "modules/masonry/MasonryRecords.h"

namespace orvane::masonry {

Result<GetProjectMasonry> getProjectMasonryFromJson(const QByteArray &text)
{
    return fromJsonText<GetProjectMasonry>(text);
}

Result<GetMasonryStatus> getMasonryStatusFromJson(const QByteArray &text)
{
    return fromJsonText<GetMasonryStatus>(text);
}

Result<GetMasonryIssueReport> getMasonryIssueReportFromJson(const QByteArray &text)
{
    auto r = fromJsonText<GetMasonryIssueReport>(text);
    // A resolve date that is there but does not read as ISO 8601 spoils the answer.
    if (r && r->Response)
        for (qsizetype i = 0; i < r->Response->masonry_issue_report.size(); ++i) {
            const auto &d = r->Response->masonry_issue_report.at(i).resolvedate;
            if (d && !d->isValid())
                return Result<GetMasonryIssueReport>::failure(
                    QStringLiteral("Response.masonry_issue_report[%1].resolvedate: not a date-time").arg(i));
        }
    return r;
}

} // namespace orvane::masonry
