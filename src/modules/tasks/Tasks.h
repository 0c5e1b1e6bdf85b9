#pragma once

// Tasks and meetings: the task dashboard, the user's task list, task details
// with completion, deadline extension and its history, quick tasks, meetings
// with their tasks, participants and shares.
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName):
//   "TaskCountScreen"    the dashboard (the hub's "Task Manager" tile).
//   "TaskDetailsScreen"  one task; extra "user_task" (a tasks::UserTask, or the
//                        JSON text of one) and "isFromTaskList" (bool, false when
//                        absent: the screen beneath is not the task list).
//
// The dashboard's tiles open other modules' screens by key or route and
// nothing when they are not registered:
//   "TaskListScreen"       context + extra assign_to_id
//   "SalesLeadPage"        context (origin "Project") + extra assign_to_id
//   "TrackPermissionList"  context + extra assign_to_id, assign_to_name ""
//   "/poRequestedViewScreen"  response.towar_id, assign_to_id, flag_redirect "Verified"
//   "/woRequestedViewScreen"  the same with flag_redirect "RequestedNew"
//   "/sopScreen"              response.towar_id, assign_to_id
//
// Exported records (TaskRecords.h): UserTask and MemberDetail.

namespace orvane::tasks {

void registerModule();

} // namespace orvane::tasks
