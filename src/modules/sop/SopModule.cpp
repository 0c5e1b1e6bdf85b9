/*
 * Registers the "/sopScreen" route in the shared registry, with a factory that creates a SopScreen
 * from the notification arguments.
 */
#include "modules/sop/Sop.h"

#include "modules/sop/SopScreen.h"
#include "ui/Navigator.h"

namespace orvane::sop {

void registerModule()
{
    const ui::RouteDeclaration sopScreenRoute{
        .name = QStringLiteral("/sopScreen"),
        .screen = QStringLiteral("SopScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("ws-sop-list"), QStringLiteral("ws-sop-assign")},
    };
    ui::RouteRegistry::instance().add(sopScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        // Null arguments are replaced by default-constructed ones, since the pointer cannot be
        // dereferenced then.
        return new SopScreen(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::sop
