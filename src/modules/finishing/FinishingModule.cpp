#include "modules/finishing/Finishing.h"

#include "modules/finishing/AddFinishing.h"
#include "modules/finishing/CertifyFinishingScreen.h"
#include "modules/finishing/FinishingChecklists.h"
#include "modules/finishing/FinishingDpr.h"
#include "modules/finishing/InventoryQuantification.h"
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
    ui::ScreenRegistry::instance().add(QStringLiteral("InventoryQuantification"),
                                       [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
                                           return new InventoryQuantification(ctx);
                                       });
    ui::ScreenRegistry::instance().add(QStringLiteral("AddFinishing"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new AddFinishing(ctx, extra.value(QStringLiteral("finishing_type"), QStringLiteral("1")).toString());
    });
    ui::ScreenRegistry::instance().add(QStringLiteral("CheckListFinishingScreen"),
                                       [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
                                           return new CheckListFinishingScreen(ctx);
                                       });
    ui::ScreenRegistry::instance().add(QStringLiteral("DailyProgressReportInterior"),
                                       [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
                                           return new DailyProgressReportInterior(ctx);
                                       });
}

} // namespace orvane::finishing
