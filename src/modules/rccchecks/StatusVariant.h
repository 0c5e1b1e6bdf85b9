#pragma once

// The settings of a status page, free of widgets, so that another module
// (masonry, for its check items) configures the page and opens it through the
// screen registry (StatusPageArgs, RccChecks.h).

#include "core/FormFields.h"
#include "modules/rccchecks/CheckListRecords.h"
#include "ui/RequestRoad.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvane::rccchecks {

// One stored status report as the page shows it.
struct StatusReport {
    std::optional<QString> est_complet_date;
    std::optional<QString> submit_date;
    std::optional<QString> review;
    QStringList images; // file names in the variant's media folder
    QStringList videos;
};

// What makes one status page: its texts, operations, fields and folder. The
// slab stage check (slabStatusVariant) and the masonry check item are presets.
struct StatusVariant {
    QString objectName = QStringLiteral("SlabStatusScreen");
    QString title;  // the app bar
    QString itemNo; // the number shown above the band
    QString band = QStringLiteral("SLAB STATUS");
    QString imagesHeading = QStringLiteral("Slab Images");
    QString reviewHeading = QStringLiteral("Slab Review/Comments");
    Operation getOperation = kGetSlabReportOk;
    Operation setOperation = kSetSlabReportOk;
    FormFields getFields; // sent after user_id
    FormFields setFields; // sent after user_id, before message and reason
    // The slab report sends the comment as its reason too; the masonry one "".
    bool reasonIsComment = true;
    QString mediaFolder = QStringLiteral("images/slabreport");
    // The slab list knows whether a report exists (report_submitted): the page
    // starts in view mode and only then asks for it. Otherwise the page asks at
    // once and shows the view mode while the stored report list is not empty.
    bool modeFromReports = false;
    bool viewModeAtStart = false;
    // After a stored report: close the page once the report has been asked for
    // again, then say so over the page beneath (the masonry check item), instead
    // of saying so on the page and closing it from the message's button.
    bool closeBeforeSuccessMessage = false;
    // Reads a 200/201 answer into the stored reports (reportReader<P>()).
    using Reader = std::function<ui::RequestRoad::Interpreter(std::function<void(const QList<StatusReport> &)>)>;
    Reader reader;
};

template <RecordType P, class Convert>
StatusVariant::Reader reportReader(Convert convert)
{
    return [convert](std::function<void(const QList<StatusReport> &)> done) {
        return ui::RequestRoad::interpreter<P>([convert, done](const P &payload) { done(convert(payload)); });
    };
}

} // namespace orvane::rccchecks
