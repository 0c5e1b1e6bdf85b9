#pragma once

// The checklists of a masonry item: the RCC checklist list and form configured
// with the masonry operations, heading and rules. The list is opened through
// the screen registry (rccchecks::TradeChecklistArgs) with the item's
// arguments; it opens its forms ("CreateNewMasnoryCheckList") itself.

#include "modules/rccchecks/RccChecks.h"

namespace orvane::masonry {

// A new masonry checklist, or (editing) a saved one opened again.
rccchecks::ChecklistFormVariant masonryChecklistFormVariant(bool editing);
// The checklists of one masonry item (response.slab_id), "CheckListMasonryScreen".
rccchecks::ChecklistListVariant masonryChecklistListVariant();

} // namespace orvane::masonry
