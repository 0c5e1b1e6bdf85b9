/*
 * Registers the notification list with the screen registry, so that opening NotificationListArgs
 * creates a NotificationsScreen with the given project context.
 */
#include "modules/notifications/Notifications.h"

#include "modules/notifications/NotificationsScreen.h"
#include "ui/ScreenRegistry.h"

namespace orvane::notifications {

void registerModule()
{
    ui::ScreenRegistry::instance().add<NotificationListArgs>(
        [](const NotificationListArgs &, const ProjectContext &ctx) -> QWidget * { return new NotificationsScreen(ctx); });
}

} // namespace orvane::notifications
