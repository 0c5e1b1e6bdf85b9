#pragma once

// The finishing module: the finishing hub of a tower.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext:
//   "FinishingManagement"     the context alone; the hub's "Finishings" tile.
//   "CertifyFinishingScreen"  the certification of one item; `extra`:
//       finishing_id, material_label, floor_id ("0" exterior), floor_label,
//       finishing_type ("1" exterior, "2" interior) as texts, and
//       certified_quantity, total_quantity as numbers.
//   "InventoryQuantification" the interior inventory of the tower.
//   "AddFinishing"            the work types; `extra` finishing_type ("1", "2").
//   "CheckListFinishingScreen" the tower's finishing checklists.
//   "DailyProgressReportInterior" the tower's finishing daily progress reports.
// The hub opens the certification from an exterior row and from an interior
// cell, and fetches that tab's list again when it closes.

namespace orvane::finishing {

void registerModule();

} // namespace orvane::finishing
