/*
 * Ties the budget module's screens to the names and argument structs by which other modules open
 * them. registerModule() hands over functions that make a screen and builds none itself, and it
 * has to run before the first of these screens is asked for. Each call of such a function makes a
 * new widget.
 */
#include "modules/budget/Budget.h"

#include "modules/budget/BudgetScreen.h"
#include "modules/budget/MasterDashboard.h"
#include "modules/budget/OverviewScreen.h"
#include "modules/budget/ProfitAndLoss.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::budget {

void registerModule()
{
    const ui::RouteDeclaration budgetScreenRoute{
        .name = QStringLiteral("/budgetScreen"),
        .screen = QStringLiteral("BudgetScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("budget-set")},
    };
    ui::RouteRegistry::instance().add(budgetScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        // The pointer may be null; the screen then starts with default arguments.
        return new BudgetScreen(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add<ProfitAndLossArgs>([](const ProfitAndLossArgs &, const ProjectContext &ctx) -> QWidget * { return new ProfitAndLoss(ctx); });
    screens.add<OverviewArgs>([](const OverviewArgs &, const ProjectContext &ctx) -> QWidget * { return new overview::OverviewScreen(ctx); });
    screens.add<MasterDashboardArgs>([](const MasterDashboardArgs &, const ProjectContext &) -> QWidget * { return new MasterDashboard; });
}

} // namespace orvane::budget
