#pragma once

// Contractor contracts: contract categories, the contractors of a category
// and the work orders of one company, the contract detail of one work order,
// certification of work on a line, the invoices and the payments of a work
// order.
//
// Screens (ui::ScreenRegistry, by the argument structs below), with a
// ProjectContext (its origin "SideMenu" makes the side menu's page: no back arrow):
//   ContractCategoriesArgs  the categories (project hub tile and side menu with
//                           group_flag "1").
//   ContractorsArgs         the contractors of a category and developer (both
//                           may be empty: all of them).
//
// Named route (ui::RouteRegistry), argument a NotificationArgs:
//   "/myContractsDetailViewScreen"  MyContractsDetailView: project_id,
//                         project_name and, in response, towar_id,
//                         wo_order_no and wo_order_id.
//
// The work-order document opens as workorders::WoPreviewArgs (status "project").

#include "ui/ScreenArgs.h"

#include <QString>

namespace orvane::contracts {

void registerModule();

struct ContractCategoriesArgs {
    static constexpr const char *screen = "MycontractListView";
};

struct ContractorsArgs {
    static constexpr const char *screen = "MyContractsView";
    QString categoryId{};
    QString developerId{};
};

} // namespace orvane::contracts
