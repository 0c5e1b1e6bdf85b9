#pragma once

// The masonry module: the masonry items of a tower, the status report of a
// check item, the checklists of an item and the issues of its drawings.
//
// Named routes (ui::RouteRegistry), argument a NotificationArgs:
//   "/masonryStatusScreen"      the status page "MasonryStatusScreen". Uses
//                               project_name and, in response: masonry_no,
//                               head_id, masonry_id, masonry_check_id (absent
//                               ids are sent as "").
//   "/checkListMasonryScreen"   the checklists "CheckListMasonryScreen". Uses
//                               project_id, project_name, towar_name and, in
//                               response: towar_id, slab_id (the masonry item id).
//   "/issueMasonryReportScreen" IssueMasonryReport: rcc::IssueReportArgs with the
//                               masonry variant. Uses project_name,
//                               project_id and, in response: drawing_id,
//                               drawing_title, masonry_id, head_id, check_type.
//
// Screen (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName): MasonryStructureArgs, the hub's "Masonry" tile.
//
// Screens it opens elsewhere: rcc::RevisionArgs (type "MASONRY", the item's
// masonry_id), rcc::IssueReportArgs (the issues of a drawing); the routes
// "/masonryStatusScreen" and "/checkListMasonryScreen" build
// rccchecks::StatusPageArgs and rccchecks::TradeChecklistArgs with the masonry
// variants.

#include "ui/ScreenArgs.h"

namespace orvane::masonry {

void registerModule();

struct MasonryStructureArgs {
    static constexpr const char *screen = "MasonryStructure";
};

} // namespace orvane::masonry
