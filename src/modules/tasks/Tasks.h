#pragma once

// Tasks and meetings: the task dashboard, the user's task list, task details
// with completion, deadline extension and its history, quick tasks, meetings
// with their tasks, participants and shares.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName):
//   TaskDashboardArgs  the dashboard (the hub's "Task Manager" tile).
//   TaskDetailsArgs    one task; whether the screen beneath is the task list.
//
// The dashboard's tiles open other modules' screens and routes, and nothing
// when they are not registered:
//   dpr::TaskListArgs            context + the assignee
//   leads::SalesLeadsArgs        context (origin "Project") + the assignee
//   legal::TrackPermissionArgs   context + the assignee, an empty assignee name
//   "/poRequestedViewScreen"  response.towar_id, assign_to_id, flag_redirect "Verified"
//   "/woRequestedViewScreen"  the same with flag_redirect "RequestedNew"
//   "/sopScreen"              response.towar_id, assign_to_id
//
// Exported records (TaskRecords.h): UserTask and MemberDetail.

#include "modules/tasks/TaskRecords.h"
#include "ui/ScreenArgs.h"

namespace orvane::tasks {

void registerModule();

struct TaskDashboardArgs {
    static constexpr const char *screen = "TaskCountScreen";
};

struct TaskDetailsArgs {
    static constexpr const char *screen = "TaskDetailsScreen";
    ui::Needed<UserTask> task;
    bool fromTaskList = false; // the screen beneath is the task list
};

} // namespace orvane::tasks
