// Both sockets against peers on loopback that go silent without closing (a
// stalling relay in between), send frames past the bound, or sit behind a TLS
// front; and what the default log says of it all.

#include "TestMain.h"
#include "FakeChatServer.h"
#include "FakeSocketServer.h"
#include "StreamingServer.h"
#include "TcpRelay.h"
#include "TestSupport.h"

#include "core/Settings.h"
#include "net/ChatSocketService.h"
#include "net/DebugService.h"
#include "net/SocketService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslSocket>
#include <QThread>
#include <QtTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

const QString kUser = QStringLiteral("9876543210");
const QString kPeer = QStringLiteral("9812345670");
const QString kHeartbeat = QStringLiteral("{\"type\":\"ping\"}");

SocketTimings socketTimings(int heartbeatMs)
{
    SocketTimings t;
    t.heartbeatMs = heartbeatMs;
    t.pingMs = heartbeatMs;
    t.msPerSecond = 1; // "5 s" = 5 ms
    t.immediateCloseMs = 0;
    return t;
}

// The notification socket with its own connection log and a toast counter.
struct NotificationRig {
    FakeSocketServer server;
    DebugService log;
    SocketService socket{nullptr, &log};
    QStringList toasts;

    explicit NotificationRig(int heartbeatMs = 60000)
    {
        socket.setTimings(socketTimings(heartbeatMs));
        socket.setToastSink([this](const QString &m, const QString &) { toasts.append(m); });
        SocketService::setNotificationGate(true);
    }
    QStringList lines() const
    {
        QStringList out;
        for (const QString &l : log.connectionLogs())
            out.append(DebugService::messageOf(l));
        return out;
    }
    int linesStartingWith(const QString &prefix) const
    {
        return int(lines().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))).size());
    }
    // A frame and a ping behind it: once the ping is logged, the frame was handled.
    bool pushAndSettle(const QString &frame, int expectReceivers = 1)
    {
        const int pings = linesStartingWith(QStringLiteral("💬 Ping received"));
        if (server.sendToAll(frame) != expectReceivers || server.sendToAll(kHeartbeat) != expectReceivers)
            return false;
        return waitUntil([&] { return linesStartingWith(QStringLiteral("💬 Ping received")) > pings; });
    }
};

QString notificationFrame(const QString &message, const QJsonObject &data = {{QStringLiteral("notification_type"), QStringLiteral("legal")}})
{
    const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("notification")}, {QStringLiteral("message"), message}, {QStringLiteral("data"), data}};
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

QStringList g_socketLog;
void recordSocketLine(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
{
    g_socketLog << QString::fromLatin1(ctx.category) + QStringLiteral(": ") + msg;
}

// Every log message while it lives, with the category in front.
struct RecordedLog {
    QtMessageHandler previous;
    RecordedLog()
    {
        g_socketLog.clear();
        previous = qInstallMessageHandler(recordSocketLine);
    }
    ~RecordedLog() { qInstallMessageHandler(previous); }
    QString all() const { return g_socketLog.join(QLatin1Char('\n')); }
};

} // namespace

class TestSockets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
    }
    void cleanup()
    {
        Settings::instance().reload();
        QLoggingCategory::setFilterRules(QString());
    }

    // A quiet peer that answers the protocol's pings keeps its connection; one
    // that goes silent without closing is dropped after two heartbeats, the
    // end is logged as any other, and the reconnect comes on the usual
    // schedule. What the server pushes next arrives once.
    void notificationSocketNoticesASilentPeer()
    {
        NotificationRig rig(100);
        QVERIFY(rig.server.start());
        TcpRelay relay(rig.server.port());
        QVERIFY(relay.start());
        rig.socket.setServerBase(relay.url(QStringLiteral("ws")));
        QSignalSpy heartbeats(&rig.socket, &SocketService::heartbeatSent);
        QSignalSpy scheduled(&rig.socket, &SocketService::reconnectScheduled);
        rig.socket.start(kUser);
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        QVERIFY(waitUntil([&] { return heartbeats.count() >= 5; }));
        QCOMPARE(rig.server.connectionCount(), 1);
        QCOMPARE(scheduled.count(), 0);
        QVERIFY(rig.socket.isOpen());

        rig.log.clear();
        relay.stallOpenConnections();
        QVERIFY(waitUntil([&] { return rig.server.connectionCount() == 2 && rig.socket.isOpen(); }, 15000));
        QCOMPARE(scheduled.count(), 1);
        const QStringList lines = rig.lines();
        const auto at = [&](const QString &prefix) {
            return int(lines.indexOf(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix) + QStringLiteral(".*"))));
        };
        const int silent = at(QStringLiteral("⚠️ No answer from the server for "));
        const int done = at(QStringLiteral("🔌 WS disconnected (after "));
        const int cleanup = at(QStringLiteral("Channel cleanup: Active"));
        const int again = at(QStringLiteral("🔁 Reconnecting in 5s (attempt 1)"));
        QVERIFY2(silent >= 0 && silent < done && done < cleanup && cleanup < again, qPrintable(lines.join('\n')));
        // Not before two heartbeats of silence.
        const int silentMs = lines.at(silent).section(QLatin1Char(' '), 7, 7).chopped(3).toInt();
        QVERIFY2(silentMs >= 150, qPrintable(lines.at(silent)));
        QCOMPARE(rig.linesStartingWith(QStringLiteral("Attempt #2: ")), 1);

        // The stalled connection still looks open to the server, which pushes to both.
        QVERIFY(rig.pushAndSettle(notificationFrame(QStringLiteral("Slab 7 poured")), 2));
        QCOMPARE(rig.toasts, QStringList{QStringLiteral("Slab 7 poured")});
        // The wire carries nothing new: only the heartbeat's JSON ping.
        QCOMPARE(rig.server.frames().size(), rig.server.frameCount(kHeartbeat));
        rig.socket.disconnect();
    }

    void chatSocketNoticesASilentPeer()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        server.addUser(kUser, QStringLiteral("Asha Patil"));
        server.addUser(kPeer, QStringLiteral("Rahul Mehta"));
        server.addChat({QStringLiteral("p2p-rahul"), QStringLiteral("p2p"), QString(), {kUser, kPeer}});
        TcpRelay relay(server.port());
        QVERIFY(relay.start());
        ChatSocketService socket;
        SocketTimings t = socketTimings(100);
        t.msPerSecond = 20; // "5 s" = 100 ms
        socket.setTimings(t);
        socket.setServerBase(relay.url(QStringLiteral("http")));
        QSignalSpy frames(&socket, &ChatSocketService::messageStream);
        QSignalSpy lost(&socket, &ChatSocketService::disconnected);
        socket.connect(kUser);
        QVERIFY(server.waitForOpen(kUser));
        QVERIFY(waitUntil([&] { return socket.isOpen(); }));

        relay.stallOpenConnections();
        QVERIFY(waitUntil([&] { return server.connectionCount() == 2 && socket.isOpen(); }, 15000));
        QCOMPARE(lost.count(), 1);
        QCOMPARE(server.openConnections(kUser), 2); // the stalled one never ended

        server.inject(kPeer, QStringLiteral("p2p-rahul"), QStringLiteral("Shuttering at 6"));
        QVERIFY(waitUntil([&] { return frames.count() == 1; }));
        server.inject(kPeer, QStringLiteral("p2p-rahul"), QStringLiteral("Bring the drawings"));
        QVERIFY(waitUntil([&] { return frames.count() == 2; }));
        QCOMPARE(frames.at(0).at(0).toJsonObject().value(QStringLiteral("content")).toString(), QStringLiteral("Shuttering at 6"));
        QCOMPARE(frames.at(1).at(0).toJsonObject().value(QStringLiteral("content")).toString(), QStringLiteral("Bring the drawings"));
        // Nothing of ours on the wire but protocol pings.
        QCOMPARE(server.framesFrom(kUser), QStringList());
        socket.close();
    }

    // A frame past the bound ends the connection before it is read whole; the
    // socket comes back and takes what comes next.
    void oversizedFramesEndTheConnection_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::newRow("notification socket") << false;
        QTest::newRow("chat socket") << true;
    }
    void oversizedFramesEndTheConnection()
    {
        QFETCH(bool, chat);
        Settings::instance().mutableValues().maxSocketMessageKiB = 64;
        const QString huge = notificationFrame(QString(100 * 1024, QLatin1Char('x')));
        if (!chat) {
            NotificationRig rig;
            QVERIFY(rig.server.start());
            rig.socket.setServerBase(rig.server.baseUrl());
            rig.socket.start(kUser);
            QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
            QCOMPARE(rig.server.sendToAll(huge), 1);
            QVERIFY(waitUntil([&] { return rig.server.connectionCount() == 2 && rig.socket.isOpen(); }));
            QVERIFY(rig.linesStartingWith(QStringLiteral("⚠️ The server sent a message larger than 64 KiB: connection closed")) == 1);
            QVERIFY(rig.pushAndSettle(notificationFrame(QStringLiteral("Deed uploaded"))));
            QCOMPARE(rig.toasts, QStringList{QStringLiteral("Deed uploaded")});
            rig.socket.disconnect();
            return;
        }
        FakeChatServer server;
        QVERIFY(server.start());
        ChatSocketService socket;
        SocketTimings t;
        t.msPerSecond = 1;
        socket.setTimings(t);
        socket.setServerBase(server.baseUrl());
        QSignalSpy frames(&socket, &ChatSocketService::messageStream);
        socket.connect(kUser);
        QVERIFY(server.waitForOpen(kUser));
        QCOMPARE(server.push(kUser, huge), 1);
        QVERIFY(waitUntil([&] { return server.connectionCount() == 2 && socket.isOpen(); }));
        QCOMPARE(server.push(kUser, QStringLiteral(R"({"type":"p2p","id":"m9","content":"small"})")), 1);
        QVERIFY(waitUntil([&] { return frames.count() == 1; }));
        QCOMPARE(frames.first().at(0).toJsonObject().value(QStringLiteral("id")).toString(), QStringLiteral("m9"));
        socket.close();
    }

    // A server that streams one message without end, as a frame that claims
    // a terabyte or as fragments that never finish it, is cut at the bound
    // while it arrives, also while the window's thread is busy: it has sent
    // at most the bound and 1 MiB (what the connection's buffers hold).
    void endlessMessagesAreCutWhileTheyArrive_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("fragments");
        QTest::newRow("notification socket, one frame") << false << false;
        QTest::newRow("notification socket, fragments") << false << true;
        QTest::newRow("chat socket, one frame") << true << false;
        QTest::newRow("chat socket, fragments") << true << true;
    }
    void endlessMessagesAreCutWhileTheyArrive()
    {
        QFETCH(bool, chat);
        QFETCH(bool, fragments);
        constexpr qint64 MiB = 1024 * 1024;
        Settings::instance().mutableValues().maxSocketMessageKiB = 2048;
        StreamingServer server(fragments ? StreamingServer::Kind::WebSocketFragments : StreamingServer::Kind::WebSocketFrame);
        QVERIFY(server.start());
        const QString host = QStringLiteral("127.0.0.1:") + QString::number(server.port());
        DebugService log;
        SocketService notifications{nullptr, &log};
        ChatSocketService chatSocket;
        if (chat) {
            chatSocket.setServerBase(QStringLiteral("http://") + host);
            chatSocket.connect(kUser);
        } else {
            SocketService::setNotificationGate(true);
            notifications.setServerBase(QStringLiteral("ws://") + host);
            notifications.start(kUser);
        }
        QVERIFY(waitUntil([&] { return server.sent() > 0; }, 20000));
        // The window's thread does something else for a while; the server goes on.
        QThread::msleep(400);
        QVERIFY(waitUntil([&] { return server.ended() >= 1; }, 20000));
        QVERIFY2(server.sent() <= 2 * MiB + MiB, qPrintable(QStringLiteral("%1 bytes sent").arg(server.sent())));
        if (chat)
            chatSocket.close();
        else
            notifications.disconnect();
    }

    // A socket behind a TLS front: a certificate it cannot trust is named with
    // its errors and host (and is no matter of the token); one whose authority
    // SSL_CERT_FILE names connects.
    void tlsFront_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("notification socket, unknown issuer") << false << false;
        QTest::newRow("notification socket, authority from SSL_CERT_FILE") << false << true;
        QTest::newRow("chat socket, unknown issuer") << true << false;
    }
    void tlsFront()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QFETCH(bool, chat);
        QFETCH(bool, trusted);
        OperatorTrust operatorTrust;
        if (trusted)
            QCOMPARE(operatorTrust.trust("SSL_CERT_FILE", TcpRelay::tlsFixture(QStringLiteral("test-ca.pem"))), 1);
        const QString refusal = QStringLiteral("certificate of 127.0.0.1 refused: The issuer certificate of a locally looked up certificate could not be found");
        RecordedLog recorded;
        if (chat) {
            FakeChatServer server;
            QVERIFY(server.start());
            TcpRelay front(server.port());
            QVERIFY(front.useTls(TcpRelay::tlsFixture(QStringLiteral("localhost.pem")), TcpRelay::tlsFixture(QStringLiteral("localhost.key"))));
            QVERIFY(front.start());
            ChatSocketService socket;
            SocketTimings t;
            t.msPerSecond = 1000; // one attempt while the test looks
            socket.setTimings(t);
            socket.setServerBase(front.url(QStringLiteral("https")));
            socket.connect(kUser);
            QVERIFY(waitUntil([&] { return socket.reconnectPending(); }));
            QCOMPARE(server.connectionCount(), 0);
            QVERIFY2(!g_socketLog.filter(QRegularExpression(QStringLiteral("^orvane.chat: ") + QRegularExpression::escape(refusal))).isEmpty(),
                     qPrintable(recorded.all()));
            socket.close();
            return;
        }
        NotificationRig rig;
        rig.socket.setTimings([] { SocketTimings t = socketTimings(60000); t.msPerSecond = 1000; return t; }());
        QVERIFY(rig.server.start());
        TcpRelay front(rig.server.port());
        QVERIFY(front.useTls(TcpRelay::tlsFixture(QStringLiteral("localhost.pem")), TcpRelay::tlsFixture(QStringLiteral("localhost.key"))));
        QVERIFY(front.start());
        rig.socket.setServerBase(front.url(QStringLiteral("wss")));
        QSignalSpy scheduled(&rig.socket, &SocketService::reconnectScheduled);
        rig.socket.start(kUser);
        if (trusted) {
            QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
            QVERIFY(rig.pushAndSettle(notificationFrame(QStringLiteral("Deed uploaded"))));
            QCOMPARE(rig.toasts.size(), 1);
            rig.socket.disconnect();
            return;
        }
        QVERIFY(waitUntil([&] { return scheduled.count() == 1; }));
        QCOMPARE(rig.server.connectionCount(), 0);
        const QStringList lines = rig.lines();
        QVERIFY2(rig.linesStartingWith(QStringLiteral("🔒 ") + refusal) == 1, qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Error type: SslHandshakeFailedError")));
        QCOMPARE(rig.linesStartingWith(QStringLiteral("🔍 Possible causes:")), 0);
        QCOMPARE(rig.linesStartingWith(QStringLiteral("   - Token invalid or expired")), 0);
        QCOMPARE(rig.linesStartingWith(QStringLiteral("🔁 Reconnecting in 5s (attempt 1)")), 1);
        rig.socket.disconnect();
    }

    // The default log says kinds and sizes: no message text, no name or
    // number, no address; a server's text cannot add a line of its own. The
    // frames category (off by default) has the rest.
    void defaultLogHoldsNoPersonalDataOrAddress()
    {
        RecordedLog recorded;
        NotificationRig rig;
        QVERIFY(rig.server.start());
        rig.socket.setServerBase(rig.server.baseUrl());
        rig.socket.start(kUser);
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        const QString personal = QStringLiteral("Call Ramesh Kumar on 9812345670 about flat 1204");
        QVERIFY(rig.pushAndSettle(notificationFrame(personal, {{QStringLiteral("notification_type"), QStringLiteral("legal\n[09:00:00.000] forged")}})));
        QVERIFY(rig.pushAndSettle(QStringLiteral("{\"type\":\"odd\\r\\n[09:00:00.000] ✅ Connection established to server\"}")));
        QCOMPARE(rig.toasts, QStringList{personal}); // the toast itself shows the text
        QVERIFY(rig.lines().contains(QStringLiteral("🔔 Showing notification: legal [09:00:00.000] forged, %1 characters").arg(personal.size())));
        QCOMPARE(rig.linesStartingWith(QStringLiteral("✅ Connection established to server")), 1);

        // The chat socket, likewise.
        FakeChatServer chatServer;
        QVERIFY(chatServer.start());
        ChatSocketService chat;
        chat.setServerBase(chatServer.baseUrl());
        chat.connect(kUser);
        QVERIFY(chatServer.waitForOpen(kUser));
        QSignalSpy frames(&chat, &ChatSocketService::messageStream);
        chatServer.push(kUser, QStringLiteral(R"({"type":"p2p\n[09:00:00.000] forged","content":"Ramesh Kumar 9812345670"})"));
        QVERIFY(waitUntil([&] { return frames.count() == 1; }));
        chat.close();
        rig.socket.disconnect();

        const QString port = QString::number(rig.server.port());
        for (const QString &line : std::as_const(g_socketLog)) {
            if (!line.startsWith(QLatin1String("orvane.")))
                continue; // the fake servers' own lines
            QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), qPrintable(line));
            for (const QString &secret : {QStringLiteral("Ramesh"), QStringLiteral("9812345670"), kUser, QStringLiteral("127.0.0.1"), port})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
        QVERIFY(recorded.all().contains(QStringLiteral("orvane.chat: received p2p [09:00:00.000] forged frame,")));

        // With the frames category on, the frames are there (on one line each).
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.socket.frames.debug=true"));
        g_socketLog.clear();
        rig.socket.start(kUser);
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        QVERIFY(rig.pushAndSettle(notificationFrame(personal)));
        QVERIFY(g_socketLog.filter(QStringLiteral("orvane.socket.frames: ")).join('\n').contains(QStringLiteral("Ramesh")));
        QVERIFY(g_socketLog.filter(QStringLiteral("orvane.socket.frames: ")).join('\n').contains(QStringLiteral("127.0.0.1")));
        rig.socket.disconnect();
    }
};

ORVANE_TEST_MAIN(TestSockets)
#include "tst_sockets.moc"
