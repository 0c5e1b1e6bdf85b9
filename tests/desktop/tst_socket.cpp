// The notification socket against a real WebSocket server on loopback.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "FakeSocketServer.h"
#include "TestSupport.h"

#include "core/SessionSignals.h"
#include "net/DebugService.h"
#include "net/SocketService.h"
#include "platform/NotificationService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace orvane { void registerAllModules(); }

using namespace orvane;
using namespace orvane::testing;

namespace {

// Goes both ways: sendAndSettle pushes it to the client as a marker, and heartbeatCadence counts
// it among the frames the client sends.
const QString kPing = QStringLiteral("{\"type\":\"ping\"}");

// Base timings for a Rig; a test copies them and changes the one value it is about, as
// heartbeatCadence does with heartbeatMs.
SocketTimings fastTimings()
{
    SocketTimings t;
    t.heartbeatMs = 60000; // no pings unless a test wants them
    t.msPerSecond = 1;     // "5 s" = 5 ms
    // With a limit of zero no connection counts as closed immediately, however short it was; only
    // the "rejects" row of reconnectSchedule raises the limit.
    t.immediateCloseMs = 0;
    return t;
}

// A socket wired to a toast service whose platform side only records.
struct Rig {
    // Declared first, so it is built before the services and destroyed after them.
    LogCapture capture; // the whole history; the connection log keeps only the newest lines
    FakeSocketServer server;
    DebugService log;
    // The socket receives the address of log, so log has to stay declared above it: members are
    // built in declaration order and destroyed in reverse.
    SocketService socket{nullptr, &log};
    platform::NotificationService toasts;
    // Plain pointer for looking at the recorded toasts. Ownership passes to toasts in the
    // constructor, so nothing here deletes it, and it has to be reassigned whenever a test
    // installs another backend.
    FakeToastBackend *backend = new FakeToastBackend;

    // Leaves everything wired but unconnected: a test still has to call startServer, or set a
    // server base itself, before it starts the socket.
    explicit Rig(SocketTimings t = fastTimings())
    {
        // The backend goes in before init. Installing one leaves the service uninitialised, as
        // toastsBeforeInitAreDropped checks, and toasts are dropped in that state.
        toasts.setBackend(std::unique_ptr<FakeToastBackend>(backend));
        toasts.init();
        socket.setTimings(t);
        // The sink captures this Rig by pointer, so the Rig has to stay at the same address while
        // the socket can still deliver notifications.
        socket.setToastSink([this](const QString &m, const QString &p) { toasts.show(m, p); });
        // The gate is static and therefore shared by every Rig in the process. Opening it here
        // keeps a test that closed it, or stopped early on a failed check, from affecting the next
        // one.
        SocketService::setNotificationGate(true);
    }
    // The socket learns the address only after the server has started; on failure its server base
    // is left untouched and the caller's QVERIFY ends the test.
    bool startServer()
    {
        if (!server.start())
            return false;
        socket.setServerBase(server.baseUrl());
        return true;
    }
    // A frame, then a ping behind it: once the ping's line is logged, everything
    // the first frame caused has happened (the stream is ordered).
    bool sendAndSettle(const QString &frame)
    {
        // Counted before anything is sent, so the helper can be used repeatedly on one Rig: on a
        // second call pings is 1 and the wait ends when a second ping line appears.
        const int pings = int(messagesStartingWith(QStringLiteral("💬 Ping received")).size());
        // Exactly one client must receive each frame, so callers wait for isOpen() first. If the
        // frame itself reaches nobody, the ping is not sent and the helper fails at once instead
        // of waiting.
        if (server.sendToAll(frame) != 1 || server.sendToAll(kPing) != 1)
            return false;
        return waitUntil([&] { return messagesStartingWith(QStringLiteral("💬 Ping received")).size() > pings; });
    }
    // Rebuilds the list from the capture on each call and strips the time stamp, so tests can
    // compare exact texts. Reading from log instead would lose early lines once more than a
    // hundred have been written.
    QStringList messages() const
    {
        QStringList out;
        for (const QString &l : capture.lines("orvane.socket"))
            out.append(DebugService::messageOf(l));
        return out;
    }
    // For lines whose tail varies, such as an elapsed time or a reason; the comparison is
    // case-sensitive and keeps the order of logging.
    QStringList messagesStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &l : messages())
            if (l.startsWith(prefix))
                out.append(l);
        return out;
    }
};


} // namespace

// Tests that need a connection build their own Rig, so server, log and counters start fresh for
// each test and for each data row. Functions ending in _data supply the rows, and QtTest runs the
// matching test once per row.
class TestSocket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        registerAllModules(); // the routes and their notification types, as at start-up
    }

    // The mask keeps the length and the last two characters of the raw id, not of its encoded
    // form: ten digits give eight stars and "10", and the 17-character id gives fifteen stars and
    // "#x". An empty id still produces the userId key, with nothing after it.
    void connectsWithEncodedUserId_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("masked");
        QTest::newRow("plain number") << "9876543210" << "userId=9876543210" << "********10";
        // Unescaped, the & would start a second parameter called admin and the # would cut the
        // rest off as a fragment, so both must arrive as %26 and %23; the + must become %2B
        // because many servers read a bare one as a space.
        QTest::newRow("query characters stay inside the value")
            << "98 76&admin=1+2#x" << "userId=98%2076%26admin%3D1%2B2%23x" << "***************#x";
        QTest::newRow("empty") << "" << "userId=" << "";
    }
    void connectsWithEncodedUserId()
    {
        QFETCH(QString, userId);
        QFETCH(QString, query);
        QFETCH(QString, masked);
        Rig rig;
        QVERIFY(rig.startServer());
        // The spy is attached before start(), otherwise an early connected signal could be missed.
        QSignalSpy opened(&rig.socket, &SocketService::connected);
        rig.socket.start(userId);
        QVERIFY(rig.server.waitForConnections(1));
        QVERIFY(waitUntil([&] { return opened.count() == 1; }));

        const QUrl url = rig.server.requestUrls().first();
        QCOMPARE(url.path(), QStringLiteral("/socket"));
        // Compares the encoded form to pin the escaping; the next two checks decode it to show
        // that the value did not split into several parameters and comes back unchanged.
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded), userId);

        const QStringList lines = rig.messages();
        // These three lines must come first and in this order; the line about the established
        // connection is only required to be present somewhere.
        QCOMPARE(lines.mid(0, 3), (QStringList{
            QStringLiteral("Attempt #1: Connecting to the notification server..."),
            QStringLiteral("Token: ") + masked,
            QStringLiteral("⏳ Connecting (waiting for server response)...")}));
        QVERIFY(lines.contains(QStringLiteral("✅ Connection established to server")));
        // The full id must not appear in any line. The length condition leaves out the empty id,
        // which every string contains, and would also skip ids short enough to turn up by chance.
        if (userId.size() > 4)
            for (const QString &l : lines)
                QVERIFY2(!l.contains(userId), qPrintable(l));
        QVERIFY(rig.socket.isOpen());
    }

    void heartbeatCadence()
    {
        SocketTimings t = fastTimings();
        // Short enough for several beats within the wait; three pings show that the timer repeats
        // and does not fire just once.
        t.heartbeatMs = 15;
        Rig rig(t);
        QVERIFY(rig.startServer());
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(rig.server.waitForFrames(kPing, 3));
        rig.socket.disconnect();
        // Waits until the server has seen the close, so that pings still on their way are counted
        // before the totals are compared.
        QVERIFY(waitUntil([&] { return rig.server.openClients() == 0; }));
        QVERIFY(!rig.socket.heartbeatRunning());
        QVERIFY(!rig.socket.reconnectPending());
        // Every ping the client counted reached the server, and nothing else was sent.
        QCOMPARE(rig.server.frames().size(), rig.server.frameCount(kPing));
        QCOMPARE(rig.log.messageCount(QStringLiteral("heartbeat")), rig.server.frameCount(kPing));
        QCOMPARE(rig.messagesStartingWith(QStringLiteral("💓 Heartbeat sent")).size(), rig.server.frameCount(kPing));
    }

    // The first column selects the server set-up in the test body. The second lists complete log
    // lines that must occur somewhere, in any order.
    void reconnectSchedule_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::newRow("nobody listening") << "refused"
            << QStringList{QStringLiteral("Error type: ConnectionRefusedError"), QStringLiteral("🔍 Possible causes:"),
                           QStringLiteral("   - Token invalid or expired"), QStringLiteral("Channel cleanup: Active")};
        QTest::newRow("server ends every connection at once") << "rejects"
            << QStringList{QStringLiteral("⚠️ SERVER CLOSED CONNECTION IMMEDIATELY!"), QStringLiteral("   → Connection lasted < 600000ms"),
                           QStringLiteral("   → Server rejected the connection"), QStringLiteral("   → Likely cause: Authentication/Token issue"),
                           QStringLiteral("Channel cleanup: Active")};
        QTest::newRow("server ends connections after a while") << "closes"
            << QStringList{QStringLiteral("Channel cleanup: Active")};
    }
    void reconnectSchedule()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, expectedLines);
        SocketTimings t = fastTimings();
        // "rejects" and "closes" use the same server behaviour and differ only in this limit. At
        // 600000 ms each short connection counts as immediate, and the value reappears in the
        // expected "Connection lasted < 600000ms" line; at 0 the same close is an ordinary one.
        t.immediateCloseMs = server == QLatin1String("rejects") ? 600000 : 0;
        Rig rig(t);
        if (server == QLatin1String("refused")) {
            // The Rig's own server is never started for this row; the socket is pointed at a port
            // nobody listens on.
            rig.socket.setServerBase(QStringLiteral("ws://127.0.0.1:") + QString::number(unusedLoopbackPort()));
        } else {
            // Set before the server starts, so that the very first connection is ended too.
            rig.server.setCloseImmediately(true);
            QVERIFY(rig.startServer());
        }
        QSignalSpy scheduled(&rig.socket, &SocketService::reconnectScheduled);
        rig.socket.start(QStringLiteral("9876543210"));
        // At one millisecond per "second" the five waits before the sixth signal add up to
        // 5+10+15+20+25 = 75 ms, so the limit is only there for slow machines. More than six may
        // have been scheduled by then, hence only the first six are compared below.
        QVERIFY(waitUntil([&] { return scheduled.count() >= 6; }, 20000));
        rig.socket.disconnect();

        QList<int> seconds;
        QStringList reconnectLines;
        for (int i = 0; i < 6; ++i) {
            // The signal carries the delay in seconds first and the attempt number second; the
            // delay is the nominal one, not scaled by msPerSecond.
            seconds.append(scheduled.at(i).at(0).toInt());
            QCOMPARE(scheduled.at(i).at(1).toInt(), i + 1);
        }
        // The delay is five seconds times the attempt number, capped at 25, so attempts 5 and 6
        // both give 25. The series keeps growing when the server was reached and ended the
        // connection; a reset there would show up as another 5.
        QCOMPARE(seconds, (QList<int>{5, 10, 15, 20, 25, 25}));
        const QStringList logged = rig.messagesStartingWith(QStringLiteral("🔁 Reconnecting in "));
        QCOMPARE(logged.mid(0, 6), (QStringList{
            QStringLiteral("🔁 Reconnecting in 5s (attempt 1)"), QStringLiteral("🔁 Reconnecting in 10s (attempt 2)"),
            QStringLiteral("🔁 Reconnecting in 15s (attempt 3)"), QStringLiteral("🔁 Reconnecting in 20s (attempt 4)"),
            QStringLiteral("🔁 Reconnecting in 25s (attempt 5)"), QStringLiteral("🔁 Reconnecting in 25s (attempt 6)")}));
        const QStringList lines = rig.messages();
        for (const QString &e : expectedLines)
            QVERIFY2(lines.contains(e), qPrintable(e));
        if (server == QLatin1String("refused"))
            QVERIFY(!rig.messagesStartingWith(QStringLiteral("❌ WebSocket ERROR (after ")).isEmpty());
        // An immediate close is reported by its own block of lines in place of the usual
        // disconnect line, so the two kinds of report must not be mixed.
        if (server == QLatin1String("rejects"))
            QVERIFY(rig.messagesStartingWith(QStringLiteral("🔌 WS disconnected")).isEmpty());
        else
            QVERIFY(!rig.messagesStartingWith(QStringLiteral("🔌 WS disconnected (after ")).isEmpty());
        if (server == QLatin1String("refused")) {
            // The error comes first, then the end of the stream and the reconnect.
            const QStringList l = rig.messages();
            // QStringList::indexOf needs the expression to match the whole string, which is why
            // each pattern ends in ".*". It returns the first match, so the three positions
            // describe the first failed attempt.
            const int error = int(l.indexOf(QRegularExpression(QStringLiteral("❌ WebSocket ERROR.*"))));
            const int done = int(l.indexOf(QRegularExpression(QStringLiteral("🔌 WS disconnected.*"))));
            const int again = int(l.indexOf(QRegularExpression(QStringLiteral("🔁 Reconnecting.*"))));
            // Testing only error against -1 is enough: a missing later line would give -1 and
            // break the ordering.
            QVERIFY(error >= 0 && error < done && done < again);
        }

        // After disconnect nothing comes back.
        QVERIFY(!rig.socket.reconnectPending());
        const int attempts = rig.socket.attempts();
        rig.server.setCloseImmediately(false);
        QVERIFY(waitUntil([&] { return rig.socket.attempts() == attempts; }));
        QVERIFY(!rig.socket.isStarted());
    }

    // A deliberate disconnect is still followed by the end of the stream, the same event that
    // triggers a reconnect when the server closes. This test makes sure the two are told apart.
    void disconnectThenEndOfStreamSchedulesNothing()
    {
        Rig rig;
        QVERIFY(rig.startServer());
        QSignalSpy scheduled(&rig.socket, &SocketService::reconnectScheduled);
        QSignalSpy closed(&rig.socket, &SocketService::disconnected);
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(rig.server.waitForConnections(1));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        rig.socket.disconnect();
        // The checks below mean something only once the close has been handled; made earlier, they
        // would pass before a reconnect could have been scheduled.
        QVERIFY(waitUntil([&] { return closed.count() == 1; }));
        QCOMPARE(scheduled.count(), 0);
        QVERIFY(!rig.socket.reconnectPending());
        QCOMPARE(rig.server.connectionCount(), 1);
    }

    // Null, absent and unknown types, as well as a frame without data, fall back to "/". The
    // "permisson" row pins the misspelling as the value that is mapped, so correcting it in the
    // route table would break the match.
    void notificationBecomesOneToast_data()
    {
        QTest::addColumn<QByteArray>("data"); // empty: no data member
        QTest::addColumn<QString>("route");
        // Mixes a numeric project_id with a text one inside a nested object, to show that the data
        // reaches the toast's args whole and with its value types intact.
        QTest::newRow("legal") << QByteArray("{\"notification_type\":\"legal\",\"msg\":\"Deed uploaded\",\"project_id\":12,"
                                             "\"response\":{\"project_id\":\"12\",\"towar_id\":\"3\"},\"project_name\":\"Palm Court\"}")
                               << "/legal";
        QTest::newRow("no data") << QByteArray() << "/";
        QTest::newRow("server's spelling of permission") << QByteArray("{\"notification_type\":\"permisson\"}") << "/permissions";
        QTest::newRow("correct spelling is unknown") << QByteArray("{\"notification_type\":\"permission\"}") << "/";
        QTest::newRow("sop assign") << QByteArray("{\"notification_type\":\"ws-sop-assign\"}") << "/sopScreen";
        QTest::newRow("sop list") << QByteArray("{\"notification_type\":\"ws-sop-list\"}") << "/sopScreen";
        QTest::newRow("type null") << QByteArray("{\"notification_type\":null,\"msg\":\"x\"}") << "/";
        QTest::newRow("type absent") << QByteArray("{\"msg\":\"x\"}") << "/";
        QTest::newRow("work order") << QByteArray("{\"notification_type\":\"wo_authenticate\"}") << "/woRequestedViewScreen";
    }
    void notificationBecomesOneToast()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, route);
        Rig rig;
        QVERIFY(rig.startServer());
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));

        QJsonObject frame{{QStringLiteral("type"), QStringLiteral("notification")}, {QStringLiteral("message"), QStringLiteral("Deed uploaded")}};
        // The member is left out altogether for the empty row, which is a different case from
        // sending null or an empty object.
        if (!data.isEmpty())
            frame.insert(QStringLiteral("data"), QJsonDocument::fromJson(data).object());
        QVERIFY(rig.sendAndSettle(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact))));

        QCOMPARE(rig.backend->shown.size(), 1);
        const FakeToastBackend::Toast toast = rig.backend->shown.first();
        QCOMPARE(toast.title, QString());
        QCOMPARE(toast.body, QStringLiteral("Deed uploaded"));
        // Checks the raw text because member order is lost once it is parsed: route must come
        // before args, whereas QJsonObject would write its keys sorted, with args first. For the
        // legal row the payload starts with {"route":"/legal","args":.
        QVERIFY2(toast.payload.startsWith(QStringLiteral("{\"route\":\"") + route + QStringLiteral("\",\"args\":")), qPrintable(toast.payload));
        const QJsonObject payload = QJsonDocument::fromJson(toast.payload.toUtf8()).object();
        QCOMPARE(payload.size(), 2);
        QCOMPARE(payload.value(QStringLiteral("route")).toString(), route);
        // isNull() is false for a missing member, so args must be present and explicitly null;
        // together with the size of 2 this fixes the payload's shape.
        if (data.isEmpty())
            QVERIFY(payload.value(QStringLiteral("args")).isNull());
        else
            QCOMPARE(payload.value(QStringLiteral("args")).toObject(), QJsonDocument::fromJson(data).object());
        // The text is the user's: the log names its kind and length.
        const QString kind = QJsonDocument::fromJson(data).object().value(QStringLiteral("notification_type")).toString(QStringLiteral("untyped"));
        // "Deed uploaded" has 13 characters. A null or absent type, or no data at all, is logged
        // as "untyped", because toString falls back to its default for anything that is not a
        // string.
        QVERIFY(rig.messages().contains(QStringLiteral("🔔 Showing notification: ") + kind + QStringLiteral(", 13 characters")));
        QVERIFY(rig.messages().contains(QStringLiteral("➡️ Route: ") + route));
        QCOMPARE(rig.log.messageCount(QStringLiteral("received")), 2); // the notification and the ping behind it
    }

    // Each row breaks one expectation: valid JSON that is not an object, a message that is not
    // text or is missing, data that is not an object, a type that is a number. Missing data or a
    // null type is accepted, as the rows of notificationBecomesOneToast show.
    void malformedFramesShowNothing_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("not JSON") << "hello";
        QTest::newRow("an array") << "[1,2]";
        QTest::newRow("message is a number") << "{\"type\":\"notification\",\"message\":5,\"data\":{}}";
        QTest::newRow("message missing") << "{\"type\":\"notification\",\"data\":{}}";
        QTest::newRow("data is text") << "{\"type\":\"notification\",\"message\":\"m\",\"data\":\"x\"}";
        QTest::newRow("type is a number") << "{\"type\":\"notification\",\"message\":\"m\",\"data\":{\"notification_type\":3}}";
    }
    void malformedFramesShowNothing()
    {
        QFETCH(QString, frame);
        Rig rig;
        QVERIFY(rig.startServer());
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        // Success here also shows that the client goes on reading: the ping behind the bad frame
        // was still handled.
        QVERIFY(rig.sendAndSettle(frame));
        QCOMPARE(rig.backend->shown.size(), 0);
        // Exactly one error line per bad frame, and no line announcing a notification before the
        // frame was found faulty.
        QCOMPARE(rig.messagesStartingWith(QStringLiteral("❌ Error processing message: ")).size(), 1);
        QVERIFY(rig.messagesStartingWith(QStringLiteral("🔔")).isEmpty());
        QVERIFY(rig.socket.isOpen()); // a bad frame does not cost the connection
        // The raw frame never reaches the connection log.
        for (const QString &l : rig.messages())
            QVERIFY(!l.contains(frame));
    }

    void gateClosedDropsNotification()
    {
        Rig rig;
        QVERIFY(rig.startServer());
        // Has to come after the Rig is built, because its constructor opens the gate.
        SocketService::setNotificationGate(false);
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        QVERIFY(rig.sendAndSettle(QStringLiteral("{\"type\":\"notification\",\"message\":\"m\",\"data\":{\"notification_type\":\"legal\"}}")));
        QCOMPARE(rig.backend->shown.size(), 0);
        QVERIFY(rig.messages().contains(QStringLiteral("⚠️ Notification ignored: System not initialized")));
        // The same connection is used again, which shows that the gate is consulted for each
        // frame. The count of one below also shows that the notification dropped earlier was not
        // kept back and delivered later.
        SocketService::setNotificationGate(true);
        QVERIFY(rig.sendAndSettle(QStringLiteral("{\"type\":\"notification\",\"message\":\"m\",\"data\":{\"notification_type\":\"legal\"}}")));
        QCOMPARE(rig.backend->shown.size(), 1);
    }

    void toastsBeforeInitAreDropped()
    {
        Rig rig;
        // Installs a second backend without calling init and updates rig.backend in the same
        // expression, so that the count below is read from the backend now in use.
        rig.toasts.setBackend(std::unique_ptr<FakeToastBackend>(rig.backend = new FakeToastBackend));
        QVERIFY(!rig.toasts.isInitialised());
        QVERIFY(rig.startServer());
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        QVERIFY(rig.sendAndSettle(QStringLiteral("{\"type\":\"notification\",\"message\":\"m\"}")));
        QCOMPARE(rig.backend->shown.size(), 0);
    }

    void signOutStopsAndSignInRestarts()
    {
        Rig rig;
        QVERIFY(rig.startServer());
        // Makes the socket react to SessionSignals; the test then drives it through those signals
        // instead of calling disconnect and start itself.
        rig.socket.followSession();
        rig.socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));

        Q_EMIT SessionSignals::instance().signedOut();
        QVERIFY(waitUntil([&] { return rig.server.openClients() == 0; }));
        QVERIFY(!rig.socket.isStarted());
        QVERIFY(!rig.socket.reconnectPending());
        // The return value is the number of clients reached: none after the sign-out, one after
        // the next sign-in.
        QCOMPARE(rig.server.pushNotification(QStringLiteral("for the old user"), "{\"notification_type\":\"legal\"}"), 0);

        // Created only now, so it counts toasts of the new session alone.
        QSignalSpy shown(&rig.socket, &SocketService::notificationShown);
        Q_EMIT SessionSignals::instance().signedIn(QStringLiteral("+91 99887 76655"));
        QVERIFY(rig.server.waitForConnections(2));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        // Index 1 is the second connection's request. It must carry the new user's id, with the
        // plus and the spaces escaped.
        QCOMPARE(rig.server.requestUrls().at(1).query(QUrl::FullyEncoded), QStringLiteral("userId=%2B91%2099887%2076655"));
        // The attempt count starts again with the new session instead of continuing from the
        // previous user's.
        QCOMPARE(rig.socket.attempts(), 1);
        QCOMPARE(rig.server.pushNotification(QStringLiteral("for the new user"), "{\"notification_type\":\"legal\"}"), 1);
        QVERIFY(waitUntil([&] { return shown.count() == 1; }));
        QCOMPARE(rig.backend->shown.size(), 1);
        QCOMPARE(rig.backend->shown.first().body, QStringLiteral("for the new user"));
        QCOMPARE(rig.server.connectionCount(), 2);
    }

    // Start-up holds the first attempt until the first page is painted; the user
    // that holds by then is the one connected, and a sign-out cancels it.
    void heldStartWaitsForRelease_data()
    {
        // signInAgain acts while connecting is still held, signInDuringTls just after the release;
        // both must end in a single connection for the newer user.
        QTest::addColumn<bool>("signInAgain");
        QTest::addColumn<bool>("signOut");
        QTest::addColumn<bool>("signInDuringTls");
        QTest::addColumn<QString>("connectedQuery");
        QTest::newRow("released") << false << false << false << "userId=9876543210";
        QTest::newRow("another user signed in meanwhile") << true << false << false << "userId=9988776655";
        QTest::newRow("signed out meanwhile") << false << true << false << "";
        // The first attempt waits for the TLS set-up beside the window; a sign-in
        // then still makes one attempt, for the newer user.
        QTest::newRow("another user signed in during the TLS set-up") << false << false << true << "userId=9988776655";
    }
    void heldStartWaitsForRelease()
    {
        QFETCH(bool, signInAgain);
        QFETCH(bool, signOut);
        QFETCH(bool, signInDuringTls);
        QFETCH(QString, connectedQuery);
        Rig rig;
        QVERIFY(rig.startServer());
        rig.socket.followSession();
        // The hold has to be in place before start(), which would otherwise begin the first
        // attempt.
        rig.socket.holdConnecting();
        rig.socket.start(QStringLiteral("9876543210"));
        if (signInAgain)
            Q_EMIT SessionSignals::instance().signedIn(QStringLiteral("9988776655"));
        if (signOut)
            Q_EMIT SessionSignals::instance().signedOut();
        // Proving that nothing happens needs a fixed wait with the event loop running; a condition
        // that is already true would not give a stray attempt time to appear.
        QTest::qWait(50);
        QCOMPARE(rig.server.connectionCount(), 0);
        QVERIFY(rig.messagesStartingWith(QStringLiteral("Attempt #")).isEmpty());

        rig.socket.releaseConnecting();
        QVERIFY(!rig.socket.isConnectingHeld());
        // Emitted straight after the release without returning to the test's event loop, so the
        // new user arrives while the first attempt may still be waiting.
        if (signInDuringTls)
            Q_EMIT SessionSignals::instance().signedIn(QStringLiteral("9988776655"));
        // After a sign-out the release has nothing left to connect, so neither an attempt line nor
        // a connection may appear.
        if (connectedQuery.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(rig.server.connectionCount(), 0);
            QVERIFY(rig.messagesStartingWith(QStringLiteral("Attempt #")).isEmpty());
            return;
        }
        QVERIFY(rig.server.waitForConnections(1));
        QVERIFY(waitUntil([&] { return rig.socket.isOpen(); }));
        QTest::qWait(50); // a second attempt would have come by now
        QCOMPARE(rig.server.connectionCount(), 1);
        QCOMPARE(rig.server.requestUrls().first().query(QUrl::FullyEncoded), connectedQuery);
        // Replacing the user must not use up an attempt: the newer user's connection is still
        // number one.
        QCOMPARE(rig.socket.attempts(), 1);
    }

    void connectionLogKeepsNewestHundred()
    {
        DebugService log;
        for (int i = 1; i <= 101; ++i)
            log.log(QStringLiteral("line %1").arg(i));
        const QStringList lines = log.connectionLogs();
        QCOMPARE(lines.size(), 100);
        QCOMPARE(DebugService::messageOf(lines.first()), QStringLiteral("line 2"));
        QCOMPARE(DebugService::messageOf(lines.last()), QStringLiteral("line 101"));
        // Stored lines keep their time stamp, to the millisecond and in square brackets; messageOf
        // removes it for the comparisons above.
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] line 101$")).match(lines.last()).hasMatch());
        log.trackMessage(QStringLiteral("received"));
        log.trackMessage(QStringLiteral("received"));
        // Counts are kept per kind, and a kind that was never tracked reads as zero.
        QCOMPARE(log.messageCount(QStringLiteral("received")), 2);
        QCOMPARE(log.messageCount(QStringLiteral("heartbeat")), 0);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
ORVANE_TEST_MAIN(TestSocket)
#include "tst_socket.moc"
