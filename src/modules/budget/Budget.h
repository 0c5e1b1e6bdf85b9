#pragma once

// The budget module: the project budget with its categories, over-budget
// lists and statutory cost, bank reconciliation, profit and loss, and the
// master dashboard.
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/budgetScreen"   BudgetScreen. Uses project_id, project_name, towar_name
//                     and the towar_id of response (empty: the whole project).
//
// Screen keys (ui::ScreenRegistry), with a ProjectContext (projectId, towerId,
// projectName, towerName) and `extra`:
//   "ProfitAndLoss"             the context alone.
//   "BudgetCategories"          raw-material categories; extra "arr_budget_cost":
//                               JSON text of the group's ArrBudgetCost list.
//   "BudgetWoCategories"        contract categories; extra as above.
//   "RawMaterialOverBudget"     the context alone.
//   "ContractOverBudgetScreen"  the context alone.
//   "StatutoryCostScreen"       the context alone.
//   "AutoRecon"                 the context alone.
//   "OverviewScreen"            the project overview (the hub's "Overview"):
//                               one card per active module, then the
//                               "TenantOverViewPage" card when registered.
//   "MasterDashboard"           the side menu's "Master Dashboard" page: no
//                               project context (the request names the user only).
//
// Shared with the screens built on this module: formatToIndianStandard
// (core/Format.h), the from/to filter row DateRangeFilter and the DateField
// (BudgetWidgets.h). The profit-and-loss sales card opens "SalesManagementView"
// with the origin "Project".

namespace orvane::budget {

void registerModule();

} // namespace orvane::budget
