/*
 * Makes the work-order screens known to the registries, so that other modules can open them
 * without including their classes. Two screens are found by their argument struct and one by its
 * route name. Each factory builds a new widget from what it is given and keeps nothing between
 * calls.
 */
#include "WorkOrders.h"

#include "WoChoiceScreens.h"
#include "WoPreviewHtml.h"
#include "WoRequestedView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::workorders {

// Has to run before one of these screens is requested, since the registries know them only from
// here.
void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<WorkOrderRequestArgs>([](const WorkOrderRequestArgs &, const ProjectContext &ctx) -> QWidget * {
        return new WorkOrderWidget(WizardContext::fromProject(ctx));
    });
    screens.add<WoPreviewArgs>([](const WoPreviewArgs &args, const ProjectContext &ctx) -> QWidget * {
        WoPreviewHtml::Args a;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.woOrderId = args.woOrderId;
        a.woOrderNo = args.woOrderNo;
        a.status = args.status;
        return new WoPreviewHtml(a);
    });
    const ui::RouteDeclaration woRequestedViewRoute{
        .name = QStringLiteral("/woRequestedViewScreen"),
        .screen = QStringLiteral("WoRequestedView"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("wo_authenticate")},
    };
    ui::RouteRegistry::instance().add(woRequestedViewRoute, [](const NotificationArgs *args) -> QWidget * {
        // A null argument becomes an empty NotificationArgs, so the view is still created, only
        // without any data.
        return new WoRequestedView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::workorders
