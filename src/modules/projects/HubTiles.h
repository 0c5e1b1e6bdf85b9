#pragma once

// What a tap on a project-hub tile opens, decided by the module item's title
// (and, for two titles, by its fields): one row per title in HubTiles.cpp,
// with the screen or route it opens and its flags. Module screens are opened
// by their argument structs (ui::ScreenRegistry) with the hub's
// ProjectContext; named routes, which their modules declare
// (ui::RouteDeclaration), are pushed with ProjectContext::toArgs(). A title
// without a row, a tile whose screen no module registered, or whose route
// has no screen, shows the set-up dialog "Please Setup <title> In Backend"
// ("Please Setup Sales Inventory In Backend" for "Finishings").
//
// The redirect flag: the preference flagRedirectToWorkProgress is written
// "false" before the screen opens (the request screens return to the hub
// when a preview sets it "true"). Refresh: the hub fetches its answer again
// when the opened screen closes. An item without a title does nothing when
// tapped.
//
// Other screens the hub opens:
//  - the "Overview" button: budget::OverviewArgs;
//  - a tile's issue line: rcc::HubIssuesArgs with the tile's own SlabIssueList
//    (the screen removes the issues it resolves), refresh when it closes;
//  - the people icon: TeamListView (this module).

#include "modules/projects/ProjectStructure.h"

#include "ui/ScreenRegistry.h"

#include <QString>
#include <optional>

namespace orvane::projects {

struct TileRule {
    enum class Target { Screen, Route };
    Target target = Target::Screen;
    ui::ScreenDoor screen;       // the module screen with its arguments
    QString route;               // or the route name
    bool needsSetup = false;     // opens only when is_setup_done is "1"
    bool writesRedirectFlag = false;
    bool refreshOnReturn = false;
    bool supplyNavigation = false; // the route's response carries navigation_flag "Project"
};

// The rule of an item's title; nullopt for a title without a screen.
std::optional<TileRule> tileRuleFor(const ProjectStructure &item);

// The set-up dialog's text for a title ("Finishings" asks for the sales inventory).
QString setupDialogText(const QString &title);

} // namespace orvane::projects
