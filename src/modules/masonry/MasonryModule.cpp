/*
 * Makes the masonry screens reachable: three routes that a notification can also open, and the
 * item list. Each route's factory takes its arguments by pointer and puts an empty
 * NotificationArgs in place of null, so the builders below can take a reference. The status and
 * checklist routes turn them into page arguments for the screen registry, while the issue route
 * builds its widget directly.
 */
#include "modules/masonry/Masonry.h"

#include "modules/masonry/MasonryChecklists.h"
#include "modules/masonry/MasonryIssues.h"
#include "modules/masonry/MasonryStatusVariant.h"
#include "modules/masonry/MasonryStructure.h"
#include "modules/rccchecks/RccChecks.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::masonry {

void registerModule()
{
    const ui::RouteDeclaration masonryStatusScreenRoute{
        .name = QStringLiteral("/masonryStatusScreen"),
        .screen = QStringLiteral("MasonryStatusScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("masonryokreport")},
    };
    ui::RouteRegistry::instance().add(masonryStatusScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        return ui::ScreenRegistry::instance().create(
            rccchecks::StatusPageArgs{.variant = masonryStatusVariant(args ? *args : NotificationArgs{})});
    });
    const ui::RouteDeclaration checkListMasonryScreenRoute{
        .name = QStringLiteral("/checkListMasonryScreen"),
        .screen = QStringLiteral("CheckListMasonryScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("masnory_check")},
    };
    ui::RouteRegistry::instance().add(checkListMasonryScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        // The arguments pass through whole as the item; when the masonry list opens this route,
        // the masonry id is in response.slab_id.
        return ui::ScreenRegistry::instance().create(rccchecks::TradeChecklistArgs{
            .variant = masonryChecklistListVariant(), .item = args ? *args : NotificationArgs{}});
    });
    const ui::RouteDeclaration issueMasonryReportRoute{
        .name = QStringLiteral("/issueMasonryReportScreen"),
        .screen = QStringLiteral("IssueMasonryReport"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("masonryerrordetails")},
    };
    ui::RouteRegistry::instance().add(issueMasonryReportRoute, [](const NotificationArgs *args) -> QWidget * {
        return issueMasonryReport(args ? *args : NotificationArgs{});
    });
    // The list gets no route here: it is created by its argument type, and that argument is
    // ignored because project and tower come from the ProjectContext.
    ui::ScreenRegistry::instance().add<MasonryStructureArgs>(
        [](const MasonryStructureArgs &, const ProjectContext &ctx) -> QWidget * { return new MasonryStructure(ctx); });
}

} // namespace orvane::masonry
