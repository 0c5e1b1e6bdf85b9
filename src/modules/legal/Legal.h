#pragma once

// The legal module: the permission register and its tracking per assignee,
// the legal compliance list, plans and elevation, and the project vault.
//
// Named routes (ui::RouteRegistry), argument a NotificationArgs:
//   "/permissions"   Permissions: project_id, project_name, towar_name, response.towar_id.
//   "/legal"         LegalScreen: project_id, project_name, response.towar_id and
//                    response.project_id (sent back by the status change).
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a ProjectContext:
//   TrackPermissionArgs  one assignee's permissions: projectId, towerId, projectName,
//                        towerName, the assignee's id and name (may be empty).
//   PlansArgs            the plans and elevation grid: projectId, towerId, projectName, towerName.
//   VaultArgs            VaultsScreen, the side menu's "Project Vault" page: no project
//                        context (the requests name the user only).

#include "ui/ScreenArgs.h"

#include <QString>

namespace orvane::legal {

void registerModule();

struct TrackPermissionArgs {
    static constexpr const char *screen = "TrackPermissionList";
    ui::Needed<QString> assigneeId; // sent as assign_to_id
    QString assigneeName{};
};

struct PlansArgs {
    static constexpr const char *screen = "PlansAndElevation";
};

struct VaultArgs {
    static constexpr const char *screen = "ProjectVault";
};

} // namespace orvane::legal
