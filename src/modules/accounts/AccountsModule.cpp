/*
 * Connects the account screens to the application's registries by pairing an argument struct, or a
 * route name, with a factory for the widget. Registration builds no screen; a widget comes into
 * being when its factory is called. The factories pass no parent, so whoever calls one has to take
 * charge of the widget.
 */
#include "modules/accounts/Accounts.h"

#include "modules/accounts/AccountManagementView.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "modules/accounts/PoDetails.h"
#include "modules/accounts/PoRequestedView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::accounts {

// Has to run before one of these screens or the route is looked up, since the registries learn of
// them here.
void registerModule()
{
    ensureAccountIcons();
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<AccountManagementArgs>([](const AccountManagementArgs &, const ProjectContext &ctx) -> QWidget * {
        return new AccountManagementView(ctx);
    });
    screens.add<PoAssignedPreviewArgs>([](const PoAssignedPreviewArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PoAssignedPreviewHtml(ctx, a.orderId, a.poNo, a.stage, a.document);
    });
    screens.add<PoDetailsArgs>([](const PoDetailsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PoDetails(ctx, a.order);
    });
    const ui::RouteDeclaration poRequestedViewRoute{
        .name = QStringLiteral("/poRequestedViewScreen"),
        .screen = QStringLiteral("PoRequestedView"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("rccverifyorder")},
    };
    ui::RouteRegistry::instance().add(poRequestedViewRoute, [](const NotificationArgs *args) -> QWidget * {
        // The argument comes as a pointer, so a null one is replaced by an empty NotificationArgs
        // instead of being dereferenced.
        return new PoRequestedView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::accounts
