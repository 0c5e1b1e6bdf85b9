#pragma once

// The construction-schedule module: a project's schedule templates as a tree
// of activities drawn beside a Gantt timeline, with the activity drawer, the
// work-order link, row actions, moves and the spreadsheet export.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName) and `extra`:
//   "ScheduleView"   setupNotDone (bool): the hub item's is_setup_done is "0",
//                    the screen opens on the template form; freshState (bool):
//                    accepted, the screen always starts fresh (no activity
//                    selected, zoom "DAYS", no tree).
//
// Screens it opens in other modules:
//   "WoPreviewHtml"  the drawer's "View WO": projectId, projectName and extra
//                    wo_order_id, wo_order_no, status "Issued". Nothing opens
//                    while no module registers the key.

namespace orvane::schedule {

void registerModule();

} // namespace orvane::schedule
