#pragma once

// The finishing module: the finishing hub of a tower.
//
// Screen (ui::ScreenRegistry), with a ProjectContext: FinishingHubArgs, the
// hub's "Finishings" tile. The hub opens the rest itself: the certification
// of one item (from an exterior row and from an interior cell, fetching that
// tab's list again when it closes), the interior inventory, the work types,
// the checklists (rccchecks::TradeChecklistArgs with the finishing variant)
// and the daily progress reports of the tower.
//
// Screens it opens elsewhere: dpr::DprVariantArgs (the tower's daily progress
// reports, with the finishing settings).

#include "ui/ScreenArgs.h"

namespace orvane::finishing {

void registerModule();

struct FinishingHubArgs {
    static constexpr const char *screen = "FinishingManagement";
};

} // namespace orvane::finishing
