#pragma once

// The construction-schedule module: a project's schedule templates as a tree
// of activities drawn beside a Gantt timeline, with the activity drawer, the
// work-order link, row actions, moves and the spreadsheet export.
//
// Screen (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName): ScheduleArgs. The screen always starts fresh (no
// activity selected, zoom "DAYS", no tree).
//
// Screens it opens in other modules: workorders::WoPreviewArgs, the drawer's
// "View WO" (projectId, projectName, status "Issued"). Nothing opens while no
// module registers it.

#include "ui/ScreenArgs.h"

namespace orvane::schedule {

void registerModule();

struct ScheduleArgs {
    static constexpr const char *screen = "ScheduleView";
    bool setupNotDone = false; // the hub item's is_setup_done is "0": the template form first
};

} // namespace orvane::schedule
