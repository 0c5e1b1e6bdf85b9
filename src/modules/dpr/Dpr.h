#pragma once

// The daily progress reports of an RCC slab: the slab's report list, the
// report form, its server preview and the generation of the final report;
// and the RCC site tasks that follow them: the task list, a task's details
// with its completion, the deadline extension and the extension remarks.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/dailyProgressReportScreen"  DailyProgressReport. Uses project_id, project_name,
//                                 towar_name and, in response: slab_id, slab_no,
//                                 towar_id. "generatedpr" notifications open it.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   SlabDprArgs   DailyProgressReport of a slab (projectId, towerId, projectName, towerName).
//   TaskListArgs  the RCC site tasks of the project (towerId: of one tower);
//                 optional assignee (the task manager's). A task opens
//                 RccTaskDetails, which opens RccExtendDeadlinePage and RccTaskRemarks.
//
// Exported for the finishing reports, which run the same screens configured
// with their own DprVariant (operations, field orders, sections): the records
// (DprRecords.h), the form state (DprReport.h), the payload builder
// (DprPayload.h), DailyProgressReport, AddDprScreen and PreviewDPRScreen.

#include "ui/ScreenArgs.h"

#include <QString>
#include <optional>

namespace orvane::dpr {

void registerModule();

struct SlabDprArgs {
    static constexpr const char *screen = "DailyProgressReport";
    std::optional<QString> slabId{};
    std::optional<QString> slabNo{};
};

struct TaskListArgs {
    static constexpr const char *screen = "TaskListScreen";
    std::optional<QString> assignToId{}; // the task manager's assignee
};

} // namespace orvane::dpr
