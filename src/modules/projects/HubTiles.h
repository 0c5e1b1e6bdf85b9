#pragma once

// What a tap on a project-hub tile opens, decided by the module item's title
// (and, for two titles, by its flags). Module screens are opened through
// ui::ScreenRegistry with the hub's ProjectContext; named routes are pushed
// with ProjectContext::toArgs(). A tile whose screen no module registered, or
// whose route has no screen, behaves like a title without a screen: it shows
// the set-up dialog "Please Setup <title> In Backend" ("Please Setup Sales
// Inventory In Backend" for "Finishings").
//
// | title                    | needs set-up | "false" flag | opens (registry key, first registered / route)        | refresh |
// |--------------------------|--------------|--------------|-------------------------------------------------------|---------|
// | "R.C.C Structure"        |              | yes          | "RccStructure"                                        | yes     |
// | "Masonry"                |              |              | "Masonry", "MasonryStructure"                         | yes     |
// | "Profit & Loss"          |              |              | "ProfitAndLoss"                                       |         |
// | "Request Purchase Order" | yes          | yes          | "PurchaseOrderRequest", "RequestPurchaseOrderView" (1)|         |
// | "Request Work Order"     | yes          | yes          | "WorkOrderRequest", "WorkOrderWidget" (1)             |         |
// | "Account Management"     |              | yes          | "AccountManagementView" (2)                           |         |
// | "My Contracts" group "1" |              | yes          | "MycontractListView" (2)                              |         |
// | "My Contracts" otherwise |              | yes          | "MyContractsView" (2), extra categoryId/developerId ""|         |
// | "Status of Supplies"     |              | yes          | route "/statusOfSupplyViewScreen", navigation_flag "Project" |  |
// | "Budget"                 |              | yes          | route "/budgetScreen"                                 |         |
// | "Plans and Elevation"    |              | yes          | "PlansAndElevation"                                   |         |
// | "Sales Management"       | yes          | yes          | "SalesManagementView" (2)                             |         |
// | "Permissions"            | yes          |              | route "/permissions"                                  |         |
// | "Legal"                  | yes          |              | route "/legal"                                        |         |
// | "S.O.P"                  |              |              | route "/sopScreen"                                    |         |
// | "Tenant Management"      |              |              | route "/tenantManagementScreen"                       |         |
// | "Task Manager"           |              |              | "TaskCountScreen"                                     |         |
// | "CMS"                    |              |              | "ConstructionSchedule", "ScheduleView", "Schedule" (3)| yes     |
// | "Finishings"             | yes          |              | "FinishingManagement"                                 |         |
// | any other title          |              |              | the set-up dialog                                     |         |
//
// "false" flag: the preference flagRedirectToWorkProgress is written "false"
// before the screen opens (the request screens return to the hub when a
// preview sets it "true"). Refresh: the hub fetches its answer again when the
// opened screen closes. An item without a title does nothing when tapped.
//
// (1) The context carries the project's contractor, vendor and consultant magic links.
// (2) The context's origin is "Project".
// (3) extra: "setupNotDone" (bool, the item's is_setup_done is "0") and
//     "freshState" (true: the schedule starts with no item selected, zoom "DAYS",
//     and no tree nodes; it keeps its state to itself).
//
// Other keys the hub opens:
//  - the "Overview" button: "OverviewScreen";
//  - a tile's issue line: "IssueReportedWorkProgress", extra "issue_details" =
//    QVariant::fromValue(SlabIssueList) (the hub's own list; the screen removes
//    the issues it resolves), refresh when it closes;
//  - the people icon: TeamListView (this module).

#include "modules/projects/ProjectStructure.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace orvane::projects {

struct TileRule {
    enum class Target { Screen, Route };
    Target target = Target::Screen;
    QStringList keys;            // registry keys, in order of preference; or the one route name
    bool needsSetup = false;     // opens only when is_setup_done is "1"
    bool writesRedirectFlag = false;
    bool refreshOnReturn = false;
    bool supplyNavigation = false; // the route's response carries navigation_flag "Project"
    QVariantMap extra;           // handed to the screen's factory
};

// The rule of an item's title; nullopt for a title without a screen.
std::optional<TileRule> tileRuleFor(const ProjectStructure &item);

// The set-up dialog's text for a title ("Finishings" asks for the sales inventory).
QString setupDialogText(const QString &title);

} // namespace orvane::projects
