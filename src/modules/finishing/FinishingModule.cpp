#include "modules/finishing/Finishing.h"

#include "modules/finishing/CertifyFinishingScreen.h"
#include "modules/finishing/FinishingManagement.h"
#include "ui/ScreenRegistry.h"

namespace orvane::finishing {

void registerModule()
{
    ui::ScreenRegistry::instance().add(QStringLiteral("FinishingManagement"),
                                       [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
                                           return new FinishingManagement(ctx);
                                       });
    ui::ScreenRegistry::instance().add(QStringLiteral("CertifyFinishingScreen"),
                                       [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
                                           return new CertifyFinishingScreen(CertifyFinishingArgs::fromExtra(ctx, extra));
                                       });
}

} // namespace orvane::finishing
