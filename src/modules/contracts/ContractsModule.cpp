/*
 * Makes the contract screens reachable: two are built from argument structs through the screen
 * registry, the work-order detail page from a named route. The registries keep factories, so a
 * page is constructed only when one of them runs.
 */
#include "Contracts.h"

#include "MyContractsDetailView.h"
#include "MyContractsView.h"
#include "MycontractListView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::contracts {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<ContractCategoriesArgs>([](const ContractCategoriesArgs &, const ProjectContext &ctx) -> QWidget * {
        return new MycontractListView(ctx);
    });
    screens.add<ContractorsArgs>([](const ContractorsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new MyContractsView(ContractsArgs{ctx, a.categoryId, a.developerId});
    });
    const ui::RouteDeclaration myContractsDetailViewRoute{
        .name = QStringLiteral("/myContractsDetailViewScreen"),
        .screen = QStringLiteral("MyContractsDetailView"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("wo-ceritify-work")},
    };
    // The factory turns a null argument into an empty NotificationArgs, because the page takes a
    // reference and needs an object to bind to.
    ui::RouteRegistry::instance().add(myContractsDetailViewRoute, [](const NotificationArgs *args) -> QWidget * {
        return new MyContractsDetailView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::contracts
