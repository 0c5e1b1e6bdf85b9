#include "MainScreens.h"

#include "TestSupport.h"

#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace orvane::testing {

QStringList mainScreens()
{
    return {
        QStringLiteral("ProjectList"),          QStringLiteral("ProjectTowarList"),   QStringLiteral("WorkProgressList"),
        QStringLiteral("RccStructure"),         QStringLiteral("CheckListScreen"),    QStringLiteral("MasonryStructure"),
        QStringLiteral("DailyProgressReport"),  QStringLiteral("ScheduleView"),       QStringLiteral("FinishingManagement"),
        QStringLiteral("Excavation"),           QStringLiteral("ProfitAndLoss"),      QStringLiteral("MasterDashboard"),
        QStringLiteral("/budgetScreen"),        QStringLiteral("RequestPurchaseOrderView"), QStringLiteral("/statusOfSupplyViewScreen"),
        QStringLiteral("WorkOrderWidget"),      QStringLiteral("AccountManagementView"), QStringLiteral("PaymentRequestedView"),
        QStringLiteral("MyContracts"),          QStringLiteral("PlansAndElevation"),  QStringLiteral("TrackPermissionList"),
        QStringLiteral("ProjectVault"),         QStringLiteral("SalesManagementView"), QStringLiteral("SalesLeadPage"),
        QStringLiteral("TaskCountScreen"),      QStringLiteral("/sopScreen"),         QStringLiteral("NotificationList"),
        QStringLiteral("OrderHistoryView"),     QStringLiteral("ChatScreen"),         QStringLiteral("MyProfileView"),
    };
}

ProjectContext mainScreenContext()
{
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    return ctx;
}

bool openMainScreen(const QString &keyOrRoute, const ProjectContext &context)
{
    if (keyOrRoute.startsWith(QLatin1Char('/')))
        return ui::Navigator::instance().pushNamed(keyOrRoute, context.toArgs());
    return ui::openScreen(keyOrRoute, context);
}

namespace {

// A real event loop for a while, so answers arrive, timers run and pages
// deleted later are deleted.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void loadAndClose(int depth)
{
    runEventsFor(30);
    QDeadlineTimer deadline(3000);
    while (ui::Navigator::instance().loadingOverlayShown() && !deadline.hasExpired())
        runEventsFor(20);
    runEventsFor(30);
    closeAllDialogs();
    for (int guard = 0; ui::Navigator::instance().depth() > depth && guard < 20; ++guard)
        ui::Navigator::instance().pop();
    runEventsFor(10);
}

} // namespace orvane::testing
