#pragma once

// The budget module: the project budget with its categories, over-budget
// lists and statutory cost, bank reconciliation, profit and loss, and the
// master dashboard.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/budgetScreen"   BudgetScreen. Uses project_id, project_name, towar_name
//                     and the towar_id of response (empty: the whole project).
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (projectId, towerId, projectName, towerName):
//   ProfitAndLossArgs    the context alone.
//   OverviewArgs         the project overview (the hub's "Overview"): one card
//                        per active module, then the tenants module's card
//                        (tenants::TenantOverviewArgs) when registered.
//   MasterDashboardArgs  the side menu's "Master Dashboard" page: no project
//                        context (the request names the user only).
// The budget screen makes its categories, over-budget lists, statutory cost
// and bank reconciliation itself.
//
// Shared with the screens built on this module: formatToIndianStandard
// (core/Format.h), the from/to filter row DateRangeFilter and the DateField
// (BudgetWidgets.h). The profit-and-loss sales card and the overview's sales
// card open sales::SalesHomeArgs with the origin "Project"; the overview's
// order cards open accounts::AccountManagementArgs and
// contracts::ContractorsArgs, its slab card rcc::RccStructureArgs.

#include "ui/ScreenArgs.h"

namespace orvane::budget {

void registerModule();

struct ProfitAndLossArgs {
    static constexpr const char *screen = "ProfitAndLoss";
};

struct OverviewArgs {
    static constexpr const char *screen = "OverviewScreen";
};

struct MasterDashboardArgs {
    static constexpr const char *screen = "MasterDashboard";
};

} // namespace orvane::budget
