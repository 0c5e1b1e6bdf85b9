// Restarts a loopback chat server again and again (default 50 times) under an
// open chat in the chat screen, while the user and a colleague send numbered
// messages, also while the server is down. It fails unless every message of
// the user reached the server once and in order, every message of the
// colleague that the server relayed to the user shows exactly once, the user
// never had two live connections, and memory grew by less than 2 MiB.
//
//   orvane_chat_soak [restarts=50]

#include "FakeChatServer.h"

#include "core/Preferences.h"
#include "modules/chat/ChatUI.h"
#include "net/ChatSocketService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace orvane;
using orvane::testing::FakeChatServer;

namespace {

const QString kUser = QStringLiteral("9876543210");
const QString kPeer = QStringLiteral("9812345670");
const QString kChat = QStringLiteral("p2p-soak");

qint64 soakRssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool soakSpin(const std::function<bool()> &done, int timeoutMs)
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
    poll.start(2);
    loop.exec();
    return done();
}

ChatFrame peerFrame(const QString &content)
{
    ChatFrame f;
    f.to = kUser;
    f.content = content;
    f.senderId = kPeer;
    f.senderName = QStringLiteral("Rahul Mehta");
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    QApplication app(argc, argv);
    const int restarts = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QElapsedTimer total;
    total.start();

    FakeChatServer server;
    if (!server.start())
        return 1;
    server.useAsChatServer();
    server.addUser(kUser, QStringLiteral("Asha Patil"));
    server.addUser(kPeer, QStringLiteral("Rahul Mehta"));
    server.addChat({kChat, QStringLiteral("p2p"), QString(), {kUser, kPeer}});
    // Which of the colleague's messages the server relayed while the user was connected.
    QStringList relayedToUser;
    QObject::connect(&server, &FakeChatServer::messageRelayed, &app, [&](const FakeChatServer::Message &m) {
        if (m.senderId == kPeer && server.openConnections(kUser) > 0)
            relayedToUser << m.content;
    });

    SocketTimings fast;
    fast.msPerSecond = 20; // reconnects 100 ms after a loss
    ChatSocketService::instance().setTimings(fast);
    ChatSocketService peer;
    peer.setTimings(fast);
    peer.setServerBase(server.baseUrl());
    peer.connect(kPeer);

    Preferences::instance().setString(PrefKey::mobileNo, kUser);
    Preferences::instance().setString(PrefKey::userName, QStringLiteral("Asha Patil"));
    QWidget window;
    window.resize(1100, 700);
    auto *ui = new chat::ChatUI(&window);
    ui->resize(window.size());
    window.show();
    if (!soakSpin([&] { return !ui->listLoading() && !ui->chatList().isEmpty() && peer.isOpen(); }, 10000))
        return 1;
    ui->selectChat(ui->chatList().first());
    soakSpin([&] { return !ui->historyLoading(); }, 10000);

    QStringList streamed;
    QObject::connect(&ChatSocketService::instance(), &ChatSocketService::messageStream, &app, [&](const QJsonObject &o) {
        streamed << o.value(QStringLiteral("content")).toString();
    });
    QStringList sent;
    auto userSends = [&](const QString &text) {
        ui->messageField()->setPlainText(text);
        ui->sendMessage();
        sent << text;
    };
    qint64 rssStart = -1;
    int completed = 0;
    for (int round = 1; round <= restarts && total.elapsed() < 150000; ++round) {
        userSends(QStringLiteral("client %1").arg(round));
        peer.sendP2P(peerFrame(QStringLiteral("peer %1").arg(round)));
        // The colleague's message on the user's screen before the server goes:
        // stopping at once would throw away frames still in the server's buffers.
        const QString peerText = QStringLiteral("peer %1").arg(round);
        soakSpin([&] {
            for (const auto &m : ui->messages())
                if (m.content == peerText)
                    return true;
            return false;
        }, 3000);
        server.stop();
        soakSpin([&] { return !ChatSocketService::instance().isOpen() && !peer.isOpen(); }, 3000);
        userSends(QStringLiteral("client %1 while down").arg(round));
        peer.sendP2P(peerFrame(QStringLiteral("peer %1 while down").arg(round)));
        soakSpin([] { return false; }, 30); // an attempt or so against the closed port
        if (!server.start(server.port()))
            break;
        if (!soakSpin([&] { return server.openConnections(kUser) == 1 && server.openConnections(kPeer) == 1; }, 5000))
            break;
        // Everything sent while down has arrived.
        soakSpin([&] { return ChatSocketService::instance().waitingFrames() == 0 && peer.waitingFrames() == 0; }, 3000);
        soakSpin([] { return false; }, 50);
        ++completed;
        if (round == qMin(5, restarts))
            rssStart = soakRssKiB();
    }
    soakSpin([] { return false; }, 300);
    const qint64 rssEnd = soakRssKiB();

    // The user's messages at the server: each once, in order.
    QStringList arrived;
    for (const QString &f : server.framesFrom(kUser)) {
        const QJsonObject o = QJsonDocument::fromJson(f.toUtf8()).object();
        if (o.value(QStringLiteral("type")).toString() == QLatin1String("p2p"))
            arrived << o.value(QStringLiteral("content")).toString();
    }
    const bool userOk = arrived == sent;
    // The colleague's relayed messages on the screen: each exactly once.
    int missing = 0, duplicates = 0;
    for (const QString &c : std::as_const(relayedToUser)) {
        int n = 0;
        for (const auto &m : ui->messages())
            n += m.content == c;
        missing += n == 0;
        if (n == 0 && qEnvironmentVariableIsSet("SOAK_DEBUG"))
            std::printf("  missing: %s (reached the stream: %d)\n", qPrintable(c), int(streamed.count(c)));
        duplicates += n > 1;
    }
    const int mostOpen = server.mostOpenAtOnce(kUser);
    const qint64 growth = rssStart > 0 ? rssEnd - rssStart : 0;
    std::printf("restarts: %d/%d, user messages: %lld sent, %lld arrived in order: %s\n", completed, restarts, (long long)sent.size(),
                (long long)arrived.size(), userOk ? "yes" : "no");
    std::printf("colleague messages relayed to the user: %lld, missing on screen: %d, shown twice: %d\n", (long long)relayedToUser.size(),
                missing, duplicates);
    std::printf("most live connections of the user at once: %d, rss growth: %lld KiB, %lld s\n", mostOpen, (long long)growth,
                (long long)(total.elapsed() / 1000));
    ChatSocketService::instance().close();
    const bool ok = completed == restarts && userOk && missing == 0 && duplicates == 0 && mostOpen == 1 && growth < 2048;
    std::printf("%s\n", ok ? "chat soak: passed" : "chat soak: FAILED");
    return ok ? 0 : 1;
}
