#include "modules/budget/Budget.h"

#include "modules/budget/AutoRecon.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/budget/BudgetScreen.h"
#include "modules/budget/MasterDashboard.h"
#include "modules/budget/OverBudgetScreen.h"
#include "modules/budget/OverviewScreen.h"
#include "modules/budget/ProfitAndLoss.h"
#include "modules/budget/StatutoryCostScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::budget {

namespace {
QList<ArrBudgetCost> breakdownOf(const QVariantMap &extra)
{
    const QByteArray json = extra.value(QStringLiteral("arr_budget_cost")).toString().toUtf8();
    if (json.isEmpty())
        return {};
    auto parsed = listFromJsonText<ArrBudgetCost>(json);
    return parsed ? parsed.value() : QList<ArrBudgetCost>{};
}
} // namespace

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/budgetScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new BudgetScreen(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("ProfitAndLoss"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new ProfitAndLoss(ctx);
    });
    screens.add(QStringLiteral("BudgetCategories"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BudgetCategories(BudgetCategories::Kind::RawMaterial, ctx, breakdownOf(extra));
    });
    screens.add(QStringLiteral("BudgetWoCategories"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BudgetCategories(BudgetCategories::Kind::Contract, ctx, breakdownOf(extra));
    });
    screens.add(QStringLiteral("RawMaterialOverBudget"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new OverBudgetScreen(OverBudgetScreen::Kind::RawMaterial, ctx, QString(), QStringLiteral("Over Budget"));
    });
    screens.add(QStringLiteral("ContractOverBudgetScreen"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new OverBudgetScreen(OverBudgetScreen::Kind::Contract, ctx, QString(), QStringLiteral("CONTRACTS"));
    });
    screens.add(QStringLiteral("StatutoryCostScreen"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new StatutoryCostScreen(ctx, QString(), QStringLiteral("CONTRACTS"));
    });
    screens.add(QStringLiteral("AutoRecon"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new AutoRecon(ctx);
    });
    screens.add(QStringLiteral("OverviewScreen"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new overview::OverviewScreen(ctx);
    });
    screens.add(QStringLiteral("MasterDashboard"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new MasterDashboard;
    });
}

} // namespace orvane::budget
