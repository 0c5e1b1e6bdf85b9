#pragma once

// The masonry module: the masonry items of a tower and the status report of a
// check item.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/masonryStatusScreen"  MasonryStatusScreen. Uses project_name and, in
//                           response: masonry_no, head_id, masonry_id,
//                           masonry_check_id (absent ids are sent as "").
//
// Screen key (ui::ScreenRegistry), with a ProjectContext:
//   "MasonryStructure"      the context alone (projectId, towerId, projectName,
//                           towerName); the hub's "Masonry" tile.
//
// Screens it opens elsewhere: "RevisionRccStructerView" (rcc; title, type
// "MASONRY", drawing_id, item_id = masonry_id), the routes
// "/checkListMasonryScreen" (response towar_id, slab_id = masonry_id) and
// "/issueMasonryReportScreen" (the drawing's ids, see MasonryStructure).

namespace orvane::masonry {

void registerModule();

} // namespace orvane::masonry
