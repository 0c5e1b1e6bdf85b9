/*
 * Registers the module's screens with the two registries: named routes opened with a
 * NotificationArgs, and argument structs opened together with a ProjectContext. Each entry is a
 * factory that creates its screen with new and returns it to the registry's caller.
 * CheckListScreen is reached by one route and two structs, so a change to its constructors touches
 * three entries here.
 */
#include "RccChecks.h"

#include "CheckListScreen.h"
#include "ReportUploadPage.h"
#include "SlabStatusScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::rccchecks {

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    const ui::RouteDeclaration checkListScreenRoute{
        .name = QStringLiteral("/checklistScreen"),
        .screen = QStringLiteral("CheckListScreen"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("slab_check")},
    };
    // A null argument becomes an empty NotificationArgs, so the factory never dereferences null,
    // but the screen then starts without ids.
    routes.add(checkListScreenRoute, [](const NotificationArgs *args) -> QWidget * {
        return new CheckListScreen(args ? *args : NotificationArgs{});
    });
    const ui::RouteDeclaration architechCertificateRoute{
        .name = QStringLiteral("/architechCertificate"),
        .screen = QStringLiteral("ArchitechCertificate"),
        .argument = ui::RouteDeclaration::Argument::Required,
        .fromNotification = true,
        .notificationTypes = {QStringLiteral("architech-certificate")},
    };
    routes.add(architechCertificateRoute, [](const NotificationArgs *args) -> QWidget * {
        return new ArchitechCertificate(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    // CheckListScreen takes its slab from the response part of a NotificationArgs, so the context
    // is converted first and the slab fields are written over it.
    screens.add<SlabChecklistArgs>([](const SlabChecklistArgs &args, const ProjectContext &ctx) -> QWidget * {
        NotificationArgs a = ctx.toArgs();
        a.response.slab_id = args.slabId;
        a.response.slab_no = args.slabNo;
        return new CheckListScreen(a);
    });
    screens.add<SlabStatusArgs>([](const SlabStatusArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new SlabStatusScreen(ctx.towerId, ctx.projectName, a.slabNo, a.check, a.slabId, a.reportSubmitted);
    });
    // The context is ignored here: project, tower and item travel in a.item.
    screens.add<TradeChecklistArgs>([](const TradeChecklistArgs &a, const ProjectContext &) -> QWidget * {
        return new CheckListScreen(a.variant, a.item);
    });
    screens.add<StatusPageArgs>([](const StatusPageArgs &a, const ProjectContext &) -> QWidget * {
        return new SlabStatusScreen(a.variant);
    });
    screens.add<LabReportsArgs>([](const LabReportsArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new UploadReportsScreen(ctx.projectId, ctx.projectName, ctx.towerName, a.slabId);
    });
}

} // namespace orvane::rccchecks
