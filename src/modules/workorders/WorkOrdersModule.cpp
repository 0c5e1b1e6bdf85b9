#include "WorkOrders.h"

#include "WoChoiceScreens.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::workorders {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("WorkOrderWidget"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new WorkOrderWidget(WizardContext::fromProject(ctx));
    });
}

} // namespace orvane::workorders
