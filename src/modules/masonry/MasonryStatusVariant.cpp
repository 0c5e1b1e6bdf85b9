/*
 * Fills in the settings that turn the shared status page into the masonry one. The route's
 * arguments supply the title, item number and ids; the operations, headings and media folder are
 * fixed. The reader at the end converts the masonry answer into the page's own report type, so the
 * page needs no knowledge of masonry records.
 */
#include "modules/masonry/MasonryStatusVariant.h"

#include "modules/masonry/MasonryRecords.h"

namespace orvane::masonry {

rccchecks::StatusVariant masonryStatusVariant(const NotificationArgs &args)
{
    rccchecks::StatusVariant v;
    v.objectName = QStringLiteral("MasonryStatusScreen");
    // Opened from a notification without a project name: the page's own name.
    v.title = args.project_name.isEmpty() ? QStringLiteral("MASONRY STATUS") : args.project_name.toUpper();
    v.itemNo = textOf(args.response.masonry_no);
    v.band = QStringLiteral("MASONRY STATUS");
    v.imagesHeading = QStringLiteral("Masonry Images");
    v.reviewHeading = QStringLiteral("Masonry Review/Comments");
    v.getOperation = kGetMasonryReportOk;
    v.setOperation = kSetMasonryReportOk;
    // The same three ids go into the read and the write request, so a report is stored under the
    // keys it is later fetched by.
    const QString headId = textOf(args.response.head_id);
    const QString masonryId = textOf(args.response.masonry_id);
    const QString checkId = textOf(args.response.masonry_check_id);
    v.getFields = FormFields{{QStringLiteral("head_id"), headId},
                             {QStringLiteral("masonry_id"), masonryId},
                             {QStringLiteral("check_id"), checkId}};
    v.setFields = FormFields{{QStringLiteral("masonry_id"), masonryId},
                             {QStringLiteral("check_id"), checkId},
                             {QStringLiteral("head_id"), headId}};
    v.reasonIsComment = false;
    v.mediaFolder = QStringLiteral("images/masonryreport");
    v.modeFromReports = true;
    v.closeBeforeSuccessMessage = true;
    v.reader = rccchecks::reportReader<GetMasonryStatusResponse>([](const GetMasonryStatusResponse &r) {
        QList<rccchecks::StatusReport> out;
        // Reports keep the server's order, and an empty list stays empty. The start date and
        // report id are not carried over.
        for (const MasonryReport &m : r.masonry_report) {
            rccchecks::StatusReport one;
            one.est_complet_date = m.est_complet_date;
            one.submit_date = m.submit_date;
            one.review = m.masonry_report_review;
            one.images = m.image;
            one.videos = m.report_vedio;
            out.append(one);
        }
        return out;
    });
    return v;
}

} // namespace orvane::masonry
