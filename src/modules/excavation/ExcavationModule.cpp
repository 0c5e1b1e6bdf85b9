#include "modules/excavation/Excavation.h"

#include "modules/excavation/ExcavationScreen.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/excavation/OrderSuppliesScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::excavation {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("Excavation"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ExcavationScreen(ctx, extra.value(QStringLiteral("slab_no")).toString(),
                                    extra.value(QStringLiteral("slab_id")).toString());
    });
    screens.add(QStringLiteral("Supplies"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new OrderSuppliesScreen(ctx, extra.value(QStringLiteral("slab_no")).toString(),
                                       extra.value(QStringLiteral("slab_id")).toString());
    });
    // The side menu's page: the filter header, no back arrow.
    screens.add(QStringLiteral("OrderHistoryView"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new OrderHistoryView(NotificationArgs::sideMenuDefault());
    });
    // A notification's arguments (the application sets the side menu's default
    // for a push without any).
    ui::RouteRegistry::instance().add(QStringLiteral("/orderHistoryViewScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new OrderHistoryView(args ? *args : NotificationArgs::sideMenuDefault());
    });
}

} // namespace orvane::excavation
