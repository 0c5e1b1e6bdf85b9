#pragma once

// The legal module: the permission register and its tracking per assignee,
// the legal compliance list, plans and elevation, and the project vault.
//
// Named routes (ui::RouteRegistry), argument a NotificationArgs:
//   "/permissions"   Permissions: project_id, project_name, towar_name, response.towar_id.
//   "/legal"         LegalScreen: project_id, project_name, response.towar_id and
//                    response.project_id (sent back by the status change).
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext and `extra`:
//   "TrackPermissionList"  one assignee's permissions: projectId, towerId, projectName,
//                          towerName; extra "assigneeId" (text; absent or null sends "0")
//                          and "assigneeName" (text, may be empty).
//   "PlansAndElevation"    the plans and elevation grid: projectId, towerId, projectName, towerName.
//   "ProjectVault"         VaultsScreen, the side menu's "Project Vault" page: no project
//                          context (the requests name the user only).

namespace orvane::legal {

void registerModule();

} // namespace orvane::legal
