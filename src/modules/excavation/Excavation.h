#pragma once

// The excavation module: the log of excavation and debris vehicles of a slab.
//
// Built so far: the records of the pick lists and of the log's pages
// (ExcavationRecords.h). The screens are not registered yet, so the RCC slab
// card's "Excavation/Debris" (screen key "Excavation", extra slab_id, slab_no)
// opens nothing.

namespace orvane::excavation {

void registerModule();

} // namespace orvane::excavation
