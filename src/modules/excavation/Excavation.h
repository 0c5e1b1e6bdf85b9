#pragma once

// The excavation module: the log of excavation and debris vehicles of a slab,
// its detail page and the form that adds a vehicle entry.
//
// Screen key (ui::ScreenRegistry), with a ProjectContext (projectId,
// towerId, projectName, towerName):
//   "Excavation"   ExcavationScreen; extra slab_id, slab_no (text). The RCC
//                  slab card's "Excavation/Debris".
//
// Operations: "ws-default-excavation-value" (the tower's pick lists),
// "ws-excavation-list" (a page of entries), "ws-excavation-add" (multipart,
// a new entry with its challan files).

namespace orvane::excavation {

void registerModule();

} // namespace orvane::excavation
