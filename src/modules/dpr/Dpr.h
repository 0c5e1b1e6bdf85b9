#pragma once

// The daily progress reports of an RCC slab: the slab's report list, the
// report form, its server preview and the generation of the final report.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/dailyProgressReportScreen"  DailyProgressReport. Uses project_id, project_name,
//                                 towar_name and, in response: slab_id, slab_no,
//                                 towar_id. "generatedpr" notifications open it.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra` (text):
//   "DailyProgressReport"  slab_id, slab_no; projectId, towerId, projectName, towerName.
//
// Exported for the finishing reports, which run the same screens configured
// with their own DprVariant (operations, field orders, sections): the records
// (DprRecords.h), the form state (DprReport.h), the payload builder
// (DprPayload.h), DailyProgressReport, AddDprScreen and PreviewDPRScreen.

namespace orvane::dpr {

void registerModule();

} // namespace orvane::dpr
