#pragma once

// The finishing module: the finishing hub of a tower.
//
// Screen key (ui::ScreenRegistry), with a ProjectContext:
//   "FinishingManagement"  the context alone; the hub's "Finishings" tile.
//
// It opens, when a module provides it, "CertifyFinishingScreen" with the
// context and `extra`: finishing_id, material_label, floor_id, floor_label,
// finishing_type (text), certified_quantity, total_quantity (numbers); the
// exterior list is fetched again when it closes.

namespace orvane::finishing {

void registerModule();

} // namespace orvane::finishing
