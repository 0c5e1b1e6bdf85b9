#include "modules/notifications/Notifications.h"

#include "modules/notifications/NotificationsScreen.h"
#include "ui/ScreenRegistry.h"

namespace orvane::notifications {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    for (const QString &key : {QStringLiteral("NotificationList"), QStringLiteral("NotificationsScreen")})
        screens.add(key, [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * { return new NotificationsScreen(ctx); });
}

} // namespace orvane::notifications
