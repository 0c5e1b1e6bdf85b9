// Opens and closes every module's main screen through the navigator, round
// after round, against the demo backend's fixtures with every module
// registered as the program registers them, and prints the resident memory
// after the first and after the last round. Memory that a screen leaves
// behind when it closes shows as growth between the two, and the objects it
// leaves behind show in a count of live QObjects by class.
//
//   bench_modules_soak [rounds]          every main screen per round (default 20)
//   bench_modules_soak rounds <key>      one screen (a key or a "/route") opened and closed `rounds` times
//   bench_modules_soak rounds each       every screen alone, one after the other, with its own growth
// Runs offscreen unless a platform is set. Goal: the last round within 2 MiB of the first.

// The pixmap cache's fill in MiB (QPixmapCache::totalUsed, exported, declared for Qt's own tests).
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include "DemoWalk.h"
#include "LiveObjects.h"
#include "MainScreens.h"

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
#include <QMap>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

using namespace orvane;
using orvane::testing::LiveObjects::census;

namespace {

// The classes whose live count grew from `first` to `last`, most grown first, and where the top ones hang.
void printGrowth(const QMap<QByteArray, int> &first, const QMap<QByteArray, int> &last, int atMost, const char *indent)
{
    int total = 0;
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        total += it.value();
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        total -= it.value();
    const QStringList grown = testing::LiveObjects::grown(first, last);
    std::printf("%slive QObjects %+d%s%s\n", indent, total, grown.isEmpty() ? "" : "; grown: ",
                qPrintable(grown.mid(0, atMost).join(QStringLiteral(", "))));
    for (const QString &row : grown.mid(0, 3)) {
        const QByteArray name = row.section(QLatin1Char(' '), 0, 0).toLatin1();
        std::printf("%s  %s under %s\n", indent, name.constData(), qPrintable(testing::LiveObjects::parentsOf(name)));
    }
}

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

// The live memory: answers still on their way to closed screens arrived and
// let go, freed heap handed back and the bounded picture cache emptied first.
qint64 liveKiB()
{
    QDeadlineTimer deadline(5000);
    while (testing::LiveObjects::count([](const QObject *o) { return o->inherits("QNetworkReply"); }) > 0 && !deadline.hasExpired())
        spin(20);
    ui::ImageCache::instance().clearMemory();
    spin(50);
    malloc_trim(0);
    return residentKiB();
}

// The heap in use (KiB), steadier than the resident figure.
qint64 heapKiB()
{
    return qint64(mallinfo2().uordblks / 1024);
}

// One screen opened, loaded, its dialogs closed and popped back to the page under it.
void openAndClose(const QString &key, const ProjectContext &ctx, testing::DemoWalk &walk, QStringList *missing)
{
    const int depth = ui::Navigator::instance().depth();
    if (!testing::openMainScreen(key, ctx)) {
        if (missing && !missing->contains(key))
            *missing << key;
        return;
    }
    QElapsedTimer took;
    took.start();
    testing::loadAndClose(depth);
    if (missing && qEnvironmentVariableIsSet("SOAK_TRACE"))
        std::fprintf(stderr, "soak: %s %lld ms\n", qPrintable(key), (long long)took.elapsed());
    // The fake backend records every request for tests; the soak measures the program, not that log.
    walk.backend().clearRequests();
}

// SOAK_KEEP_ALIVE=1 ends without freeing anything (no destructor, no exit
// handler), so a heap profiler (heaptrack) lists everything still held,
// caches included, as not freed; comparing a run of few rounds with one of
// many shows what grows.
int finish()
{
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("SOAK_KEEP_ALIVE")) {
        QThread::sleep(1); // the profiler's writer has sent what it recorded
        std::_Exit(0);
    }
    return 0;
}

// Each screen alone: one round to warm what any first open loads once, then
// `rounds` more; prints what each left behind, the worst first.
int soakEach(int rounds, const ProjectContext &ctx, testing::DemoWalk &walk)
{
    struct Row {
        QString key;
        qint64 residentGrowth;
        qint64 heapGrowth;
    };
    QList<Row> rows;
    for (const QString &key : testing::mainScreens()) {
        QStringList missing;
        openAndClose(key, ctx, walk, &missing);
        if (!missing.isEmpty()) {
            std::printf("%s: not registered\n", qPrintable(key));
            continue;
        }
        openAndClose(key, ctx, walk, nullptr);
        const qint64 resident = liveKiB();
        const qint64 heap = heapKiB();
        const auto first = census();
        for (int round = 0; round < rounds; ++round)
            openAndClose(key, ctx, walk, nullptr);
        const qint64 residentAfter = liveKiB();
        const qint64 heapAfter = heapKiB();
        const auto last = census();
        std::printf("%-28s resident %+7lld KiB, heap %+7lld KiB over %d rounds\n", qPrintable(key),
                    (long long)(residentAfter - resident), (long long)(heapAfter - heap), rounds);
        printGrowth(first, last, 6, "    ");
        std::fflush(stdout);
        rows.append({key, residentAfter - resident, heapAfter - heap});
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.heapGrowth > b.heapGrowth; });
    std::printf("worst screens by heap growth over %d rounds:\n", rounds);
    for (int i = 0; i < rows.size() && i < 8; ++i)
        std::printf("  %-28s heap %+7lld KiB, resident %+7lld KiB\n", qPrintable(rows[i].key),
                    (long long)rows[i].heapGrowth, (long long)rows[i].residentGrowth);
    return finish();
}

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type >= QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char **argv)
{
    testing::LiveObjects::install();
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVANE_TEST_SOURCE_DIR"))
        qputenv("ORVANE_TEST_SOURCE_DIR", ORVANE_SOURCE_DIR);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(2, atoi(argv[1])) : 20;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    testing::DemoWalk walk;
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    const ProjectContext ctx = testing::mainScreenContext();

    // The home page under every screen (the navigator keeps its last page).
    walk.show(new QWidget);

    if (only == QLatin1String("each"))
        return soakEach(rounds, ctx, walk);
    const QStringList screens = only.isEmpty() ? testing::mainScreens() : QStringList{only};

    QStringList missing;
    qint64 afterFirst = 0;
    qint64 heapFirst = 0;
    QMap<QByteArray, int> censusFirst;
    const qint64 before = liveKiB();
    for (int round = 0; round < rounds; ++round) {
        for (const QString &key : screens)
            openAndClose(key, ctx, walk, round == 0 ? &missing : nullptr);
        if (round == 0) {
            afterFirst = liveKiB();
            heapFirst = heapKiB();
            censusFirst = census();
        }
    }
    const qint64 afterLast = liveKiB();
    const qint64 heapLast = heapKiB();

    const int opened = int(screens.size() - missing.size());
    std::printf("%d main screens opened and closed %d times through the navigator (demo fixtures, every module registered)\n",
                opened, rounds);
    if (!missing.isEmpty())
        std::printf("not registered: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
    std::printf("resident memory: before %.1f MiB, after the first round %.1f MiB, after round %d %.1f MiB\n", before / 1024.0,
                afterFirst / 1024.0, rounds, afterLast / 1024.0);
    // Qt's pixmap cache keeps the scaled pixmaps of icons (bounded, 10 MiB by default); its fill comes in whole MiB.
    std::printf("heap in use from the first to the last round: %+.2f MiB; Qt's pixmap cache about %d of %d MiB\n",
                (heapLast - heapFirst) / 1024.0, QPixmapCache::totalUsed(), QPixmapCache::cacheLimit() / 1024);
    printGrowth(censusFirst, census(), 10, "");
    const double growthMiB = (afterLast - afterFirst) / 1024.0;
    std::printf("growth from the first to the last round: %.2f MiB (goal <= 2 MiB) %s\n", growthMiB,
                growthMiB <= 2.0 ? "met" : "ABOVE GOAL");
    return finish();
}
