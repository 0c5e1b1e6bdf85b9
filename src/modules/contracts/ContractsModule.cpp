#include "Contracts.h"

#include "MyContractsDetailView.h"
#include "MyContractsView.h"
#include "MycontractListView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::contracts {

namespace {
ContractsArgs contractsArgs(const ProjectContext &ctx, const QVariantMap &extra)
{
    ContractsArgs a;
    a.context = ctx;
    a.categoryId = extra.value(QStringLiteral("categoryId")).toString();
    a.developerId = extra.value(QStringLiteral("developerId")).toString();
    return a;
}
} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("MyContracts"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        ProjectContext side = ctx;
        side.origin = QStringLiteral("SideMenu");
        if (extra.value(QStringLiteral("groupFlag")).toString() == QLatin1String("1"))
            return new MycontractListView(side);
        return new MyContractsView(contractsArgs(side, extra));
    });
    screens.add(QStringLiteral("MycontractListView"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new MycontractListView(ctx);
    });
    screens.add(QStringLiteral("MyContractsView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new MyContractsView(contractsArgs(ctx, extra));
    });
    ui::RouteRegistry::instance().add(QStringLiteral("/myContractsDetailViewScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new MyContractsDetailView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::contracts
