/*
 * Keeps one table of screens, each a name paired with a function that opens it, and drives them
 * for tests. mainScreens() gives out the names, openMainScreen() looks one up and runs its opener
 * with the caller's context, and loadAndClose() turns the event loop until the screen has settled,
 * then pops back. The caller notes the navigator's depth before opening, because loadAndClose()
 * needs it to know where to stop.
 */
#include "MainScreens.h"

#include "TestSupport.h"

#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/chat/Chat.h"
#include "modules/contracts/Contracts.h"
#include "modules/dpr/Dpr.h"
#include "modules/excavation/Excavation.h"
#include "modules/finishing/Finishing.h"
#include "modules/leads/Leads.h"
#include "modules/legal/Legal.h"
#include "modules/masonry/Masonry.h"
#include "modules/notifications/Notifications.h"
#include "modules/payments/Payments.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/Projects.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/Purchase.h"
#include "modules/rcc/Rcc.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/sales/Sales.h"
#include "modules/schedule/Schedule.h"
#include "modules/signin/MyProfileView.h"
#include "modules/tasks/Tasks.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace orvane::testing {

namespace {

struct MainScreen {
    // A borrowed pointer, so the text must outlive the table; string literals do.
    const char *name;
    std::function<bool(const ProjectContext &)> open;
};

// The name comes from the argument type itself, so it cannot drift from the screen that is opened.
// The arguments are captured by value and reused at each opening; a type that needs a field set
// gets it from the table, the others take their defaults.
template <class Args>
MainScreen door(Args args = {})
{
    return {Args::screen, [args](const ProjectContext &context) { return ui::openScreen(args, context); }};
}

MainScreen route(const char *name)
{
    return {name, [name](const ProjectContext &context) {
                return ui::Navigator::instance().pushNamed(QString::fromLatin1(name), context.toArgs());
            }};
}

// A screen its own module makes and pushes.
template <class Screen>
MainScreen made(const char *name, std::function<Screen *(const ProjectContext &)> make)
{
    // The page is built at each opening, not with the table, so opening the same entry twice
    // pushes two separate pages.
    return {name, [make](const ProjectContext &context) {
                ui::Navigator::instance().push(make(context));
                return true;
            }};
}

const QList<MainScreen> &table()
{
    // Built at the first call and shared afterwards. Names have to differ, since openMainScreen()
    // stops at the first match.
    static const QList<MainScreen> screens = {
        door<projects::ProjectListArgs>(),
        made<projects::ProjectTowarList>("ProjectTowarList",
                                         [](const ProjectContext &c) { return new projects::ProjectTowarList(c.projectId, c.projectName); }),
        made<projects::WorkProgressList>("WorkProgressList", [](const ProjectContext &c) { return new projects::WorkProgressList(c); }),
        door<rcc::RccStructureArgs>(),
        door<rccchecks::SlabChecklistArgs>(),
        door<masonry::MasonryStructureArgs>(),
        door<dpr::SlabDprArgs>(),
        door<schedule::ScheduleArgs>(),
        door<finishing::FinishingHubArgs>(),
        door<excavation::ExcavationArgs>(),
        door<budget::ProfitAndLossArgs>(),
        door<budget::MasterDashboardArgs>(),
        route("/budgetScreen"),
        door<purchase::PurchaseRequestArgs>(),
        route("/statusOfSupplyViewScreen"),
        door<workorders::WorkOrderRequestArgs>(),
        door<accounts::AccountManagementArgs>(),
        door(payments::PaymentRequestedArgs{.status = QStringLiteral("Requested")}),
        door<contracts::ContractorsArgs>(),
        door<legal::PlansArgs>(),
        door(legal::TrackPermissionArgs{.assigneeId = QString()}),
        door<legal::VaultArgs>(),
        door<sales::SalesHomeArgs>(),
        door<leads::SalesLeadsArgs>(),
        door<tasks::TaskDashboardArgs>(),
        route("/sopScreen"),
        door<notifications::NotificationListArgs>(),
        door<excavation::OrderHistoryArgs>(),
        door<chat::ChatArgs>(),
        made<signin::MyProfileView>("MyProfileView", [](const ProjectContext &) { return new signin::MyProfileView; }),
    };
    return screens;
}

} // namespace

QStringList mainScreens()
{
    QStringList names;
    for (const MainScreen &s : table())
        names << QString::fromLatin1(s.name);
    return names;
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

// False has two sources: no entry has this name, or the entry's own opener returned false.
bool openMainScreen(const QString &name, const ProjectContext &context)
{
    for (const MainScreen &s : table())
        if (name == QLatin1String(s.name))
            return s.open(context);
    return false;
}

namespace {

// A real event loop for a while, so answers arrive, timers run and pages
// deleted later are deleted.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // A nested loop can leave deletions pending that were requested outside it; asking for them by
    // type runs them before returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void loadAndClose(int depth)
{
    // Gives the screen time to put up its overlay; without this the loop below could find none and
    // end at once.
    runEventsFor(30);
    // The limit is checked between slices of 20 ms. When it runs out, the screen is closed all the
    // same, still loading.
    QDeadlineTimer deadline(3000);
    while (ui::Navigator::instance().loadingOverlayShown() && !deadline.hasExpired())
        runEventsFor(20);
    runEventsFor(30);
    closeAllDialogs();
    // From depth 3 back to 1 takes two pops. The guard ends the loop after 20 pops if the depth
    // does not fall.
    for (int guard = 0; ui::Navigator::instance().depth() > depth && guard < 20; ++guard)
        ui::Navigator::instance().pop();
    runEventsFor(10);
}

} // namespace orvane::testing
