#include "modules/projects/HubTiles.h"

namespace orvane::projects {

namespace {

TileRule screen(QStringList keys, bool flag = false, bool refresh = false, bool setup = false)
{
    TileRule r;
    r.target = TileRule::Target::Screen;
    r.keys = std::move(keys);
    r.writesRedirectFlag = flag;
    r.refreshOnReturn = refresh;
    r.needsSetup = setup;
    return r;
}

TileRule route(const QString &name, bool flag = false, bool setup = false)
{
    TileRule r;
    r.target = TileRule::Target::Route;
    r.keys = {name};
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
        return screen({QStringLiteral("RccStructure")}, true, true);
    if (is("Masonry"))
        return screen({QStringLiteral("Masonry"), QStringLiteral("MasonryStructure")}, false, true);
    if (is("Profit & Loss"))
        return screen({QStringLiteral("ProfitAndLoss")});
    if (is("Request Purchase Order"))
        return screen({QStringLiteral("PurchaseOrderRequest"), QStringLiteral("RequestPurchaseOrderView")}, true, false, true);
    if (is("Request Work Order"))
        return screen({QStringLiteral("WorkOrderRequest"), QStringLiteral("WorkOrderWidget")}, true, false, true);
    if (is("Account Management"))
        return screen({QStringLiteral("AccountManagementView")}, true);
    if (is("My Contracts")) {
        if (textOf(item.group_flag) == QLatin1String("1"))
            return screen({QStringLiteral("MycontractListView")}, true);
        TileRule r = screen({QStringLiteral("MyContractsView")}, true);
        r.extra.insert(QStringLiteral("categoryId"), QString());
        r.extra.insert(QStringLiteral("developerId"), QString());
        return r;
    }
    if (is("Status of Supplies")) {
        TileRule r = route(QStringLiteral("/statusOfSupplyViewScreen"), true);
        r.supplyNavigation = true;
        return r;
    }
    if (is("Budget"))
        return route(QStringLiteral("/budgetScreen"), true);
    if (is("Plans and Elevation"))
        return screen({QStringLiteral("PlansAndElevation")}, true);
    if (is("Sales Management"))
        return screen({QStringLiteral("SalesManagementView")}, true, false, true);
    if (is("Permissions"))
        return route(QStringLiteral("/permissions"), false, true);
    if (is("Legal"))
        return route(QStringLiteral("/legal"), false, true);
    if (is("S.O.P"))
        return route(QStringLiteral("/sopScreen"));
    if (is("Tenant Management"))
        return route(QStringLiteral("/tenantManagementScreen"));
    if (is("Task Manager"))
        return screen({QStringLiteral("TaskCountScreen")});
    if (is("CMS")) {
        TileRule r = screen({QStringLiteral("ConstructionSchedule"), QStringLiteral("ScheduleView"), QStringLiteral("Schedule")}, false, true);
        r.extra.insert(QStringLiteral("setupNotDone"), textOf(item.is_setup_done) == QLatin1String("0"));
        r.extra.insert(QStringLiteral("freshState"), true);
        return r;
    }
    if (is("Finishings"))
        return screen({QStringLiteral("FinishingManagement")}, false, false, true);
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
