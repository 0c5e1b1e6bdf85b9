#pragma once

// The finishing checklists of a tower (they belong to no slab: slab "0"): the
// checklist list and form of the RCC structure, configured with the
// finishing operations, heading and rules. The list ("CheckListFinishingScreen")
// is opened through the screen registry (rccchecks::TradeChecklistArgs); it
// opens its forms ("CreateNewFinishingCheckList") itself.

#include "core/NotificationArgs.h"
#include "modules/rccchecks/RccChecks.h"

namespace orvane::finishing {

// A new finishing checklist, or (editing) a saved one opened again.
rccchecks::ChecklistFormVariant finishingChecklistFormVariant(bool editing);
rccchecks::ChecklistListVariant finishingChecklistListVariant();
// The list's arguments for a tower: its context, slab "0".
NotificationArgs finishingChecklistArgs(const ProjectContext &context);

} // namespace orvane::finishing
