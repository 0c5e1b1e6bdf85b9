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
//                     The screen closes with the issues still listed as JSON text.
// The screens the slab list opens in other modules are listed in RccStructure.h.

#include "modules/projects/ProjectStructure.h"
#include "ui/ScreenArgs.h"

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
    using Result = QString; // the issues still listed, as JSON text
    ui::Needed<projects::SlabIssueList> issues;
};

} // namespace orvane::rcc
