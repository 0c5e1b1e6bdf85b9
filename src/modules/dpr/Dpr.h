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
//   DprVariantArgs  DailyProgressReport run with another kind's DprVariant
//                 (DprVariant.h: operations, field orders, sections), as the
//                 finishing reports of a tower are: its form and preview run
//                 with the same settings. The context is not read.

#include "core/NotificationArgs.h"
#include "modules/dpr/DprVariant.h"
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

struct DprVariantArgs {
    static constexpr const char *screen = "DailyProgressReport";
    ui::Needed<DprVariant> variant;
    // project_id, project_name, towar_name and, in response: slab_id, slab_no,
    // towar_id (handed on to the form).
    ui::Needed<NotificationArgs> args;
    QString objectName = QStringLiteral("DailyProgressReport");
};

} // namespace orvane::dpr
