#pragma once

// The RCC structure module: the slab list, drawing revisions, slab issue
// reports and the issues a hub tile reports.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/issueRccReportScreen"  IssueRccReport. Uses project_id, project_name and,
//                            in response: slab_id, slab_check_id, slab_check_type,
//                            drawing_id, drawing_title.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   RccStructureArgs  the slab list (projectId, towerId, projectName, towerName).
//   RevisionArgs      the revisions of a drawing of a slab or masonry item
//                     (projectId, towerId, projectName).
//   HubIssuesArgs     the issues a hub tile reports: the tile's own list object (a
//                     resolved issue is removed from it); projectName, towerName.
//   IssueReportArgs   the issue screen of "/issueRccReportScreen" run with another
//                     kind's IssueVariant (the masonry drawings) and the route's
//                     NotificationArgs; the context is not read.
// The screens the slab list opens in other modules are listed in RccStructure.h.

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "core/Result.h"
#include "modules/projects/ProjectStructure.h"
#include "modules/rcc/IssueRecords.h"
#include "ui/ScreenArgs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orvane::rcc {

void registerModule();

struct RccStructureArgs {
    static constexpr const char *screen = "RccStructure";
};

struct RevisionArgs {
    static constexpr const char *screen = "RevisionRccStructerView";
    QString title{};  // the item's number + " - " + the drawing title in upper case
    QString type{};   // "RCC" or "MASONRY"
    ui::Needed<QString> drawingId;
    ui::Needed<QString> itemId; // the slab id (RCC) or the masonry item id
};

struct HubIssuesArgs {
    static constexpr const char *screen = "IssueReportedWorkProgress";
    ui::Needed<projects::SlabIssueList> issues;
};

// What makes one issue screen: its title, operations, fields, how its list
// answer reads and the resolve's change_type. The RCC slab or drawing screen
// has its own; the masonry drawing screen is a preset of its module.
struct IssueVariant {
    QString objectName = QStringLiteral("IssueRccReport");
    QString title;
    Operation listOperation = kGetSlabIssueReport;
    FormFields listFields; // after user_id
    Operation uploadOperation = kSetSlabIssueReport;
    FormFields uploadFieldsBefore; // after user_id, before extra_comment
    FormFields uploadFieldsAfter;  // after extra_comment, before report_issue
    std::optional<QString> issueIn; // each report_issue entry's issue_in
    QString changeType = QStringLiteral("0");
    // "Attach Photo" outlined instead of black.
    bool outlinedAttach = false;
    // The resolve question stays open while the resolution runs (no loading
    // dialog) and closes on its success; a refusal leaves it open, unchanged.
    bool resolveInQuestion = false;
    // A 200/201 list answer as the cards to show: a refusal gives no cards, an
    // answer that is neither list nor refusal fails.
    std::function<Result<QList<SlabIssueReport>>(const QByteArray &body)> readList;
};

struct IssueReportArgs {
    static constexpr const char *screen = "IssueRccReport";
    ui::Needed<IssueVariant> variant;
    // project_id, project_name and, in response, the ids the variant's fields
    // were made from; drawing_title is shown over the rows.
    ui::Needed<NotificationArgs> args;
};

} // namespace orvane::rcc
