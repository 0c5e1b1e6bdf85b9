#pragma once

// What a tap on a project-hub tile opens, decided by the module item's title
// (and, for two titles, by its flags). Module screens are opened by their
// argument structs (ui::ScreenRegistry) with the hub's ProjectContext; named
// routes are pushed with ProjectContext::toArgs(). A tile whose screen no
// module registered, or whose route has no screen, behaves like a title
// without a screen: it shows the set-up dialog "Please Setup <title> In
// Backend" ("Please Setup Sales Inventory In Backend" for "Finishings").
//
// | title                    | needs set-up | "false" flag | opens (screen arguments / route)                      | refresh |
// |--------------------------|--------------|--------------|-------------------------------------------------------|---------|
// | "R.C.C Structure"        |              | yes          | rcc::RccStructureArgs                                 | yes     |
// | "Masonry"                |              |              | masonry::MasonryStructureArgs                         | yes     |
// | "Profit & Loss"          |              |              | budget::ProfitAndLossArgs                             |         |
// | "Request Purchase Order" | yes          | yes          | purchase::PurchaseRequestArgs (1)                     |         |
// | "Request Work Order"     | yes          | yes          | workorders::WorkOrderRequestArgs (1)                  |         |
// | "Account Management"     |              | yes          | accounts::AccountManagementArgs (2)                   |         |
// | "My Contracts" group "1" |              | yes          | contracts::ContractCategoriesArgs (2)                 |         |
// | "My Contracts" otherwise |              | yes          | contracts::ContractorsArgs (2), no category/developer |         |
// | "Status of Supplies"     |              | yes          | route "/statusOfSupplyViewScreen", navigation_flag "Project" |  |
// | "Budget"                 |              | yes          | route "/budgetScreen"                                 |         |
// | "Plans and Elevation"    |              | yes          | legal::PlansArgs                                      |         |
// | "Sales Management"       | yes          | yes          | sales::SalesHomeArgs (2)                              |         |
// | "Permissions"            | yes          |              | route "/permissions"                                  |         |
// | "Legal"                  | yes          |              | route "/legal"                                        |         |
// | "S.O.P"                  |              |              | route "/sopScreen"                                    |         |
// | "Tenant Management"      |              |              | route "/tenantManagementScreen"                       |         |
// | "Task Manager"           |              |              | tasks::TaskDashboardArgs                              |         |
// | "CMS"                    |              |              | schedule::ScheduleArgs (3)                            | yes     |
// | "Finishings"             | yes          |              | finishing::FinishingHubArgs                           |         |
// | any other title          |              |              | the set-up dialog                                     |         |
//
// "false" flag: the preference flagRedirectToWorkProgress is written "false"
// before the screen opens (the request screens return to the hub when a
// preview sets it "true"). Refresh: the hub fetches its answer again when the
// opened screen closes. An item without a title does nothing when tapped.
//
// (1) The context carries the project's contractor, vendor and consultant magic links.
// (2) The context's origin is "Project".
// (3) setupNotDone: the item's is_setup_done is "0". The schedule always
//     starts fresh (no item selected, zoom "DAYS", no tree nodes) and keeps
//     its state to itself.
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
