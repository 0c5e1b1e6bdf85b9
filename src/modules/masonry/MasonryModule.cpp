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
    ui::RouteRegistry::instance().add(QStringLiteral("/masonryStatusScreen"), [](const NotificationArgs *args) -> QWidget * {
        return ui::ScreenRegistry::instance().create(
            rccchecks::StatusPageArgs{.variant = masonryStatusVariant(args ? *args : NotificationArgs{})});
    });
    ui::RouteRegistry::instance().add(QStringLiteral("/checkListMasonryScreen"), [](const NotificationArgs *args) -> QWidget * {
        return ui::ScreenRegistry::instance().create(rccchecks::TradeChecklistArgs{
            .variant = masonryChecklistListVariant(), .item = args ? *args : NotificationArgs{}});
    });
    ui::RouteRegistry::instance().add(QStringLiteral("/issueMasonryReportScreen"), [](const NotificationArgs *args) -> QWidget * {
        return issueMasonryReport(args ? *args : NotificationArgs{});
    });
    ui::ScreenRegistry::instance().add<MasonryStructureArgs>(
        [](const MasonryStructureArgs &, const ProjectContext &ctx) -> QWidget * { return new MasonryStructure(ctx); });
}

} // namespace orvane::masonry
