#pragma once

// The projects module: the user's projects, the towers of a project, the
// project hub with its module tiles and the project team.
//
// Screen (ui::ScreenRegistry): ProjectListArgs, the side menu's "My Projects"
// page (made in the side menu's page stack). The list opens the towers and
// the hub itself; the hub's tiles open other modules' screens (HubTiles.h).

#include "ui/ScreenArgs.h"

namespace orvane::projects {

void registerModule();

struct ProjectListArgs {
    static constexpr const char *screen = "ProjectList";
};

} // namespace orvane::projects
