// Opens and closes every module's main screen through the navigator, round
// after round, against the demo backend's fixtures with every module
// registered as the program registers them, and prints the resident memory
// after the first and after the last round. Memory that a screen leaves
// behind when it closes shows as growth between the two.
//
//   bench_modules_soak [rounds]      (default 20; runs offscreen unless a platform is set)
// Goal: the last round within 2 MiB of the first.

#include "DemoWalk.h"

#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

using namespace orvane;

namespace {

qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A real event loop for a while, so answers arrive, timers run and pages
// deleted later are deleted.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets a just-opened screen load: until the loading overlay is gone (at most a few seconds).
void settleLoad()
{
    spin(30);
    QDeadlineTimer deadline(3000);
    while (ui::Navigator::instance().loadingOverlayShown() && !deadline.hasExpired())
        spin(20);
    spin(30);
}

// What a signed-in user reaches first in every module: a screen key, or a route ("/...").
const QStringList &mainScreens()
{
    static const QStringList screens = {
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
    return screens;
}

bool openMain(const QString &key, const ProjectContext &ctx)
{
    if (key.startsWith(QLatin1Char('/')))
        return ui::Navigator::instance().pushNamed(key, ctx.toArgs());
    return ui::openScreen(key, ctx);
}

// The live memory: freed heap handed back and the bounded picture cache emptied first.
qint64 liveKiB()
{
    ui::ImageCache::instance().clearMemory();
    spin(50);
    malloc_trim(0);
    return residentKiB();
}

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type >= QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVANE_TEST_SOURCE_DIR"))
        qputenv("ORVANE_TEST_SOURCE_DIR", ORVANE_SOURCE_DIR);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(2, atoi(argv[1])) : 20;

    testing::DemoWalk walk;
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");

    // The home page under every screen (the navigator keeps its last page).
    walk.show(new QWidget);

    QStringList missing;
    qint64 afterFirst = 0;
    qint64 afterLast = 0;
    const qint64 before = liveKiB();
    for (int round = 0; round < rounds; ++round) {
        for (const QString &key : mainScreens()) {
            const int depth = ui::Navigator::instance().depth();
            if (!openMain(key, ctx)) {
                if (round == 0)
                    missing << key;
                continue;
            }
            QElapsedTimer took;
            took.start();
            settleLoad();
            if (round == 0 && qEnvironmentVariableIsSet("SOAK_TRACE"))
                std::fprintf(stderr, "soak: %s %lld ms\n", qPrintable(key), (long long)took.elapsed());
            testing::closeAllDialogs();
            // Back to the home page, as the back button does (a screen may have pushed more).
            for (int guard = 0; ui::Navigator::instance().depth() > depth && guard < 20; ++guard)
                ui::Navigator::instance().pop();
            spin(10);
        }
        if (round == 0)
            afterFirst = liveKiB();
    }
    afterLast = liveKiB();

    const int opened = int(mainScreens().size() - missing.size());
    std::printf("%d main screens opened and closed %d times through the navigator (demo fixtures, every module registered)\n",
                opened, rounds);
    if (!missing.isEmpty())
        std::printf("not registered: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
    std::printf("resident memory: before %.1f MiB, after the first round %.1f MiB, after round %d %.1f MiB\n", before / 1024.0,
                afterFirst / 1024.0, rounds, afterLast / 1024.0);
    const double growthMiB = (afterLast - afterFirst) / 1024.0;
    std::printf("growth from the first to the last round: %.2f MiB (goal <= 2 MiB) %s\n", growthMiB,
                growthMiB <= 2.0 ? "met" : "ABOVE GOAL");
    return 0;
}
