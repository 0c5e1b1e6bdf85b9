#include "modules/sales/Sales.h"

#include "modules/sales/SalesManagementView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::sales {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("SalesManagementView"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new SalesManagementView(ctx);
    });
}

} // namespace orvane::sales
