#include "modules/projects/HubTiles.h"

#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/contracts/Contracts.h"
#include "modules/finishing/Finishing.h"
#include "modules/legal/Legal.h"
#include "modules/masonry/Masonry.h"
#include "modules/purchase/Purchase.h"
#include "modules/rcc/Rcc.h"
#include "modules/sales/Sales.h"
#include "modules/schedule/Schedule.h"
#include "modules/tasks/Tasks.h"
#include "modules/workorders/WorkOrders.h"

#include <QList>
#include <functional>

namespace orvane::projects {

namespace {

enum Flag : unsigned {
    NeedsSetup = 1,       // opens only when the item's is_setup_done is "1"
    WritesRedirectFlag = 2, // flagRedirectToWorkProgress is written "false" first
    RefreshOnReturn = 4,  // the hub fetches its answer again when the screen closes
    SupplyNavigation = 8, // the route's argument carries navigation_flag "Project"
};

// Where a tile leads: a module screen (its arguments may depend on the item)
// or a named route, which the route's module declares.
struct TileDoor {
    std::function<ui::ScreenDoor(const ProjectStructure &)> screen;
    QString route;
};

template <ui::ScreenArguments A>
TileDoor screen(A args)
{
    return {.screen = [args](const ProjectStructure &) { return ui::ScreenDoor(args); }, .route = {}};
}

TileDoor route(const QString &name) { return {.screen = {}, .route = name}; }

struct TileRow {
    const char *title;
    TileDoor door;
    unsigned flags = 0;
};

// One row per title that opens something. The request screens get the
// project's contractor, vendor and consultant magic links with the context;
// the account management, contracts and sales screens see the origin
// "Project". The schedule always starts fresh (no item selected, zoom
// "DAYS", no tree nodes) and keeps its state to itself.
const QList<TileRow> &tileRows()
{
    static const QList<TileRow> rows = {
        {"R.C.C Structure", screen(rcc::RccStructureArgs{}), WritesRedirectFlag | RefreshOnReturn},
        {"Masonry", screen(masonry::MasonryStructureArgs{}), RefreshOnReturn},
        {"Profit & Loss", screen(budget::ProfitAndLossArgs{})},
        {"Request Purchase Order", screen(purchase::PurchaseRequestArgs{}), NeedsSetup | WritesRedirectFlag},
        {"Request Work Order", screen(workorders::WorkOrderRequestArgs{}), NeedsSetup | WritesRedirectFlag},
        {"Account Management", screen(accounts::AccountManagementArgs{}), WritesRedirectFlag},
        // Grouped contracts open their categories, the others the contractors
        // (no category or developer).
        {"My Contracts",
         {.screen =
              [](const ProjectStructure &item) {
                  if (textOf(item.group_flag) == QLatin1String("1"))
                      return ui::ScreenDoor(contracts::ContractCategoriesArgs{});
                  return ui::ScreenDoor(contracts::ContractorsArgs{});
              },
          .route = {}},
         WritesRedirectFlag},
        {"Status of Supplies", route(QStringLiteral("/statusOfSupplyViewScreen")), WritesRedirectFlag | SupplyNavigation},
        {"Budget", route(QStringLiteral("/budgetScreen")), WritesRedirectFlag},
        {"Plans and Elevation", screen(legal::PlansArgs{}), WritesRedirectFlag},
        {"Sales Management", screen(sales::SalesHomeArgs{}), NeedsSetup | WritesRedirectFlag},
        {"Permissions", route(QStringLiteral("/permissions")), NeedsSetup},
        {"Legal", route(QStringLiteral("/legal")), NeedsSetup},
        {"S.O.P", route(QStringLiteral("/sopScreen"))},
        {"Tenant Management", route(QStringLiteral("/tenantManagementScreen"))},
        {"Task Manager", screen(tasks::TaskDashboardArgs{})},
        // setupNotDone: the item's is_setup_done is "0".
        {"CMS",
         {.screen =
              [](const ProjectStructure &item) {
                  return ui::ScreenDoor(schedule::ScheduleArgs{.setupNotDone = textOf(item.is_setup_done) == QLatin1String("0")});
              },
          .route = {}},
         RefreshOnReturn},
        {"Finishings", screen(finishing::FinishingHubArgs{}), NeedsSetup},
    };
    return rows;
}

} // namespace

std::optional<TileRule> tileRuleFor(const ProjectStructure &item)
{
    const QString title = item.titleText();
    for (const TileRow &row : tileRows()) {
        if (title != QLatin1String(row.title))
            continue;
        TileRule r;
        r.target = row.door.screen ? TileRule::Target::Screen : TileRule::Target::Route;
        if (row.door.screen)
            r.screen = row.door.screen(item);
        r.route = row.door.route;
        r.needsSetup = row.flags & NeedsSetup;
        r.writesRedirectFlag = row.flags & WritesRedirectFlag;
        r.refreshOnReturn = row.flags & RefreshOnReturn;
        r.supplyNavigation = row.flags & SupplyNavigation;
        return r;
    }
    return std::nullopt;
}

QString setupDialogText(const QString &title)
{
    // Finishings are set up with the sales inventory.
    if (title == QLatin1String("Finishings"))
        return QStringLiteral("Please Setup Sales Inventory In Backend");
    return QStringLiteral("Please Setup ") + title + QStringLiteral(" In Backend");
}

} // namespace orvane::projects
