#pragma once

// The RCC structure module: the slab list, drawing revisions, slab issue
// reports and the issues a hub tile reports.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/issueRccReportScreen"  IssueRccReport. Uses project_id, project_name and,
//                            in response: slab_id, slab_check_id, slab_check_type,
//                            drawing_id, drawing_title.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra` (text unless noted):
//   "RccStructure"              the context alone (projectId, towerId, projectName, towerName).
//   "RevisionRccStructerView"   title, type ("RCC" / "MASONRY"), drawing_id, item_id
//                               (slab id or masonry item id); projectId, towerId, projectName.
//   "IssueRccReport"            slab_id, slab_check_id, slab_check_type, drawing_id,
//                               drawing_title; projectId, projectName, towerId, towerName.
//   "IssueReportedWorkProgress" issue_details: the tile's projects::SlabIssueList
//                               (the shared list object; a resolved issue is removed
//                               from it), or JSON text of a SlabIssueReport list;
//                               projectName, towerName. The screen closes with the
//                               issues still listed as JSON text.
// The screens the slab list opens in other modules are listed in RccStructure.h.

namespace orvane::rcc {

void registerModule();

} // namespace orvane::rcc
