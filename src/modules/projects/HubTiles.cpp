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

namespace orvane::projects {

namespace {

TileRule screen(ui::ScreenDoor door, bool flag = false, bool refresh = false, bool setup = false)
{
    TileRule r;
    r.target = TileRule::Target::Screen;
    r.screen = std::move(door);
    r.writesRedirectFlag = flag;
    r.refreshOnReturn = refresh;
    r.needsSetup = setup;
    return r;
}

TileRule route(const QString &name, bool flag = false, bool setup = false)
{
    TileRule r;
    r.target = TileRule::Target::Route;
    r.route = name;
    r.writesRedirectFlag = flag;
    r.needsSetup = setup;
    return r;
}

} // namespace

std::optional<TileRule> tileRuleFor(const ProjectStructure &item)
{
    const QString title = item.titleText();
    const auto is = [&title](const char *t) { return title == QLatin1String(t); };

    if (is("R.C.C Structure"))
        return screen(rcc::RccStructureArgs{}, true, true);
    if (is("Masonry"))
        return screen(masonry::MasonryStructureArgs{}, false, true);
    if (is("Profit & Loss"))
        return screen(budget::ProfitAndLossArgs{});
    if (is("Request Purchase Order"))
        return screen(purchase::PurchaseRequestArgs{}, true, false, true);
    if (is("Request Work Order"))
        return screen(workorders::WorkOrderRequestArgs{}, true, false, true);
    if (is("Account Management"))
        return screen(accounts::AccountManagementArgs{}, true);
    if (is("My Contracts")) {
        if (textOf(item.group_flag) == QLatin1String("1"))
            return screen(contracts::ContractCategoriesArgs{}, true);
        return screen(contracts::ContractorsArgs{}, true);
    }
    if (is("Status of Supplies")) {
        TileRule r = route(QStringLiteral("/statusOfSupplyViewScreen"), true);
        r.supplyNavigation = true;
        return r;
    }
    if (is("Budget"))
        return route(QStringLiteral("/budgetScreen"), true);
    if (is("Plans and Elevation"))
        return screen(legal::PlansArgs{}, true);
    if (is("Sales Management"))
        return screen(sales::SalesHomeArgs{}, true, false, true);
    if (is("Permissions"))
        return route(QStringLiteral("/permissions"), false, true);
    if (is("Legal"))
        return route(QStringLiteral("/legal"), false, true);
    if (is("S.O.P"))
        return route(QStringLiteral("/sopScreen"));
    if (is("Tenant Management"))
        return route(QStringLiteral("/tenantManagementScreen"));
    if (is("Task Manager"))
        return screen(tasks::TaskDashboardArgs{});
    if (is("CMS")) {
        return screen(schedule::ScheduleArgs{.setupNotDone = textOf(item.is_setup_done) == QLatin1String("0")}, false, true);
    }
    if (is("Finishings"))
        return screen(finishing::FinishingHubArgs{}, false, false, true);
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
