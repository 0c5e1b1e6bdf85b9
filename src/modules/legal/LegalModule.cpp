#include "modules/legal/Legal.h"

#include "modules/legal/LegalLog.h"
#include "modules/legal/LegalScreen.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/legal/PlansAndElevation.h"
#include "modules/legal/VaultsScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"


namespace orvane::legal {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    routes.add(QStringLiteral("/permissions"), [](const NotificationArgs *args) -> QWidget * {
        return new Permissions(args ? *args : NotificationArgs{});
    });
    routes.add(QStringLiteral("/legal"), [](const NotificationArgs *args) -> QWidget * {
        return new LegalScreen(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("TrackPermissionList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        const QVariant id = extra.value(QStringLiteral("assigneeId"));
        std::optional<QString> assigneeId;
        if (id.isValid() && !id.isNull())
            assigneeId = id.toString();
        return new TrackPermissionList(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName, assigneeId,
                                       extra.value(QStringLiteral("assigneeName")).toString());
    });
    screens.add(QStringLiteral("PlansAndElevation"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new PlansAndElevation(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName);
    });
    screens.add(QStringLiteral("ProjectVault"), [](const ProjectContext &, const QVariantMap &) -> QWidget * {
        return new VaultsScreen;
    });
}

} // namespace orvane::legal
