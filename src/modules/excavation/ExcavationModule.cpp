#include "modules/excavation/Excavation.h"

#include "modules/excavation/ExcavationScreen.h"
#include "ui/ScreenRegistry.h"

namespace orvane::excavation {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("Excavation"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ExcavationScreen(ctx, extra.value(QStringLiteral("slab_no")).toString(),
                                    extra.value(QStringLiteral("slab_id")).toString());
    });
}

} // namespace orvane::excavation
