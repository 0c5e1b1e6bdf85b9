// Restarts a loopback notification server again and again while one client
// socket runs with short timers: the client must come back every time, show
// each pushed notification exactly once, and not grow in memory.
//
//   orvane_soak [restarts=50]
// Prints "reconnects: 50/50, delivered: 50/50, duplicates: 0, rss growth: N KiB"
// and exits with 0 when every count is complete and memory stayed flat.

#include "FakeSocketServer.h"

#include "net/DebugService.h"
#include "net/SocketService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>

using orvane::DebugService;
using orvane::SocketService;
using orvane::SocketTimings;
using orvane::testing::FakeSocketServer;

static qint64 rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs a real event loop (so objects deleted later are deleted, as in the
// program) until `done` holds or the time is up.
static bool spin(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QDeadlineTimer deadline(timeoutMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return done();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int restarts = argc > 1 ? qMax(1, atoi(argv[1])) : 50;
    // The whole run stops by itself, finished or not.
    QDeadlineTimer overall(180000);

    QLoggingCategory::setFilterRules(QStringLiteral("orvane.socket.info=false"));
    FakeSocketServer server;
    if (!server.start()) {
        std::fputs("soak: cannot listen on 127.0.0.1\n", stderr);
        return 2;
    }
    DebugService log;
    SocketService socket(nullptr, &log);
    SocketTimings t;
    t.heartbeatMs = 2;
    t.msPerSecond = 1; // reconnects after 5 ... 25 ms
    socket.setTimings(t);
    socket.setServerBase(server.baseUrl());
    SocketService::setNotificationGate(true);
    // Only the current notification is remembered: the harness itself must not grow.
    QString expected;
    int shownNow = 0;
    int duplicates = 0;
    socket.setToastSink([&](const QString &message, const QString &) {
        if (message == expected && shownNow == 0)
            ++shownNow;
        else
            ++duplicates;
    });
    socket.start(QStringLiteral("9876543210"));
    if (!spin([&] { return socket.isOpen(); }, 10000)) {
        std::fputs("soak: the first connection never came\n", stderr);
        return 2;
    }

    int reconnects = 0;
    int delivered = 0;
    qint64 baseline = -1;
    const int warmUp = qMin(10, restarts / 2);
    for (int i = 1; i <= restarts && !overall.hasExpired(); ++i) {
        server.stop();
        if (!spin([&] { return !socket.isOpen(); }, 10000))
            break;
        const int before = server.connectionCount();
        if (!server.start())
            break;
        if (!spin([&] { return server.connectionCount() > before && socket.isOpen() && server.openClients() == 1; }, 10000))
            continue;
        ++reconnects;
        server.clearRecords();
        expected = QStringLiteral("soak notification %1").arg(i);
        shownNow = 0;
        server.pushNotification(expected, "{\"notification_type\":\"legal\",\"msg\":\"soak\"}");
        if (spin([&] { return shownNow > 0; }, 10000))
            ++delivered;
        if (i == warmUp)
            baseline = rssKiB();
    }
    // A ping behind the last notification: once it is logged, anything late has arrived.
    const int pings = int(log.linesStartingWith(QStringLiteral("💬 Ping received")).size());
    if (server.sendToAll(QStringLiteral("{\"type\":\"ping\"}")) == 1)
        spin([&] { return log.linesStartingWith(QStringLiteral("💬 Ping received")).size() > pings; }, 5000);
    socket.disconnect();
    server.stop();
    const qint64 growth = baseline < 0 ? -1 : rssKiB() - baseline;

    std::printf("reconnects: %d/%d, delivered: %d/%d, duplicates: %d, rss growth: %lld KiB\n", reconnects, restarts, delivered,
                restarts, duplicates, static_cast<long long>(growth));
    std::printf("heartbeats: %d, connection log lines kept: %lld\n", log.messageCount(QStringLiteral("heartbeat")),
                static_cast<long long>(log.connectionLogs().size()));
    const bool ok = reconnects == restarts && delivered == restarts && duplicates == 0 && growth >= 0 && growth < 2048;
    return ok ? 0 : 1;
}
