#include "modules/masonry/Masonry.h"

#include "modules/masonry/MasonryStatusScreen.h"
#include "modules/masonry/MasonryStructure.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::masonry {

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/masonryStatusScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new MasonryStatusScreen(args ? *args : NotificationArgs{});
    });
    ui::ScreenRegistry::instance().add(QStringLiteral("MasonryStructure"),
                                       [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
                                           return new MasonryStructure(ctx);
                                       });
}

} // namespace orvane::masonry
