// The chat socket against the fake chat server on loopback, with short timings.

#include "TestMain.h"
#include "ChatTestSupport.h"

#include "core/SessionSignals.h"
#include "net/ChatSocketService.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

using namespace orvane;
using namespace orvane::testing;

// A TCP port that accepts and ends every connection at once (the handshake
// fails: an error, then the end of the same connection), noting when.
class SlammingPort : public QTcpServer {
public:
    // Arrival times in milliseconds since the port was made, oldest first.
    // fixedDelayOneAttemptPerLoss() takes the gap between neighbours as the delay between two
    // attempts, so each accepted connection must add exactly one entry.
    QList<qint64> at;
    QElapsedTimer clock;
    SlammingPort()
    {
        // The clock has to run before the port listens, or the first arrival would have no start
        // to count from. Port 0 lets the system pick a free one, which base() reads back.
        clock.start();
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes all connections that are pending, so that none stays open unanswered or goes
            // uncounted.
            while (QTcpSocket *s = nextPendingConnection()) {
                at.append(clock.elapsed());
                // abort() drops the connection without a handshake answer. The server owns the
                // sockets it hands out, so without deleteLater() they would pile up until the port
                // itself goes.
                s->abort();
                s->deleteLater();
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()); }
};

namespace {

// "5 s" of the chat socket = 5 * msPerSecond.
SocketTimings chatTimings(int msPerSecond)
{
    // The other timings keep their defaults. Since the delays scale with msPerSecond, 20 turns the
    // 5 s reconnect wait into 5 * 20 = 100 ms, and 1000 leaves it at real length.
    SocketTimings t;
    t.msPerSecond = msPerSecond;
    return t;
}

// Scans the bytes once and collects the keys of the outermost object only. For {"a":{"b":1},"c":2}
// it gives a and c: b is met at depth 2 and passed over.
QStringList keysInOrder(const QByteArray &json)
{
    // The order in the text (QJsonObject would sort them).
    QStringList out;
    int depth = 0;
    bool inString = false;
    QString current;
    bool expectKey = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Steps over the escaped character too, so that \" inside a value does not end the
            // string early. Both characters are left out of current, which is harmless as long as
            // the keys hold no escapes.
            if (c == '\\') { ++i; continue; }
            if (c == '"') {
                inString = false;
                if (expectKey && depth == 1) {
                    int j = i + 1;
                    while (j < json.size() && json[j] == ' ') ++j;
                    // The colon is what tells a key from a value. Brackets do not change depth, so
                    // in "k":["x","y"] the comma sets expectKey again and "y" gets as far as this
                    // test; with no colon after it, it is not taken.
                    if (j < json.size() && json[j] == ':')
                        out << current;
                }
                continue;
            }
            current += QLatin1Char(c);
            continue;
        }
        if (c == '"') { inString = true; current.clear(); continue; }
        // A key may follow an opening brace or a comma; a colon ends that until the next comma, so
        // the string after it counts as a value.
        if (c == '{') { ++depth; expectKey = true; }
        else if (c == '}') --depth;
        else if (c == ',') expectKey = true;
        else if (c == ':') expectKey = false;
    }
    return out;
}

} // namespace

// Each test makes its own ChatSocketService and its own listening end as locals, so connections
// and waiting frames do not pass from one test to the next. The sign-out signal is process-wide.
class TstChatSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateEnvironment(); }

    void addressAndQuery_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("query");
        QTest::newRow("a number") << "9876543210" << "userId=9876543210";
        // Unescaped, the & would start a second parameter and the # would cut off the rest as a
        // fragment. The blank, &, = and # must therefore arrive as %20, %26, %3D and %23.
        QTest::newRow("query characters stay inside the value") << "98 76&x=1#y" << "userId=98%2076%26x%3D1%23y";
    }
    void addressAndQuery()
    {
        QFETCH(QString, userId);
        QFETCH(QString, query);
        FakeChatServer server;
        QVERIFY(server.start());
        ChatSocketService socket;
        socket.setServerBase(server.baseUrl());
        socket.connect(userId);
        // connect() returns before the handshake is done. Without this wait the list of addresses
        // could still be empty, and first() needs an entry.
        QVERIFY(server.waitForOpen(userId));
        const QUrl url = server.connectionUrls().first();
        QCOMPARE(url.path(), QStringLiteral("/"));
        // Compared fully encoded, since a decoded query would hide whether the escapes were really
        // sent.
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QCOMPARE(url.port(), int(server.port()));
        // https must become wss and http must become ws, with host and port kept and "/" put
        // before the query.
        QCOMPARE(ChatSocketService::addressFor(QStringLiteral("https://chat.example:3008"), userId).toString(QUrl::FullyEncoded),
                 QStringLiteral("wss://chat.example:3008/?") + query);
        QCOMPARE(ChatSocketService::addressFor(QStringLiteral("http://10.0.0.5:3008"), userId).toString(QUrl::FullyEncoded),
                 QStringLiteral("ws://10.0.0.5:3008/?") + query);
    }

    void framesOnTheWire()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        castChatServer(server);
        ChatSocketService socket;
        socket.setServerBase(server.baseUrl());
        // The frame count of 4 below also covers this one: had it been kept for later, the server
        // would receive five.
        socket.sendP2P(textFrame(kRahul, QStringLiteral("lost"), kAsha, QStringLiteral("Asha"))); // before connect: nothing
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        socket.sendP2P(textFrame(kRahul, QStringLiteral("Slab 8 poured"), kAsha, QStringLiteral("Asha Patil")));
        ChatFrame reply = textFrame(QStringLiteral("g-site"), QStringLiteral("See photo"), kAsha, QStringLiteral("Asha Patil"));
        // Fills all six optional fields, so the frame must carry the five fixed keys followed by
        // these six in this order.
        reply.attachmentName = QStringLiteral("slab.png");
        reply.attachmentType = QStringLiteral("image/png");
        reply.fileUrl = QStringLiteral("http://h/uploads/slab.png");
        reply.replyToId = QStringLiteral("m7");
        reply.replyToText = QStringLiteral("Photo?");
        reply.replyToSender = QStringLiteral("Rahul Mehta");
        socket.sendGroup(reply);
        socket.setActiveChat(QStringLiteral("g-site"), QStringLiteral("group"));
        socket.clearActiveChat();
        QVERIFY(server.waitForFrames(4));
        const QStringList sent = server.framesFrom(kAsha);
        QCOMPARE(sent.size(), 4);
        // Comparing the whole text settles both the key order and that a plain message carries no
        // empty attachment or reply keys.
        QCOMPARE(sent[0], QStringLiteral(R"({"type":"p2p","to":"9812345670","content":"Slab 8 poured","senderId":"9876543210","senderName":"Asha Patil"})"));
        QCOMPARE(keysInOrder(sent[1].toUtf8()), (QStringList{"type", "to", "content", "senderId", "senderName", "attachmentName",
                                                             "attachmentType", "fileUrl", "replyToId", "replyToText", "replyToSender"}));
        QCOMPARE(objectOf(sent[1]).value("type").toString(), QStringLiteral("group"));
        QCOMPARE(objectOf(sent[1]).value("to").toString(), QStringLiteral("g-site"));
        QCOMPARE(sent[2], QStringLiteral(R"({"type":"status_active_chat","chatType":"group","chatId":"g-site"})"));
        // Clearing sends the same type with chatType and chatId left out, not with empty values.
        QCOMPARE(sent[3], QStringLiteral(R"({"type":"status_active_chat"})"));
        // Optional fields are dropped one by one, not as a group: replyToId goes out without
        // replyToText or replyToSender. The fixed keys stay even when content and senderName are
        // empty.
        ChatFrame replyOnly = textFrame(kRahul, QString(), kAsha, QString());
        replyOnly.replyToId = QStringLiteral("m7");
        QCOMPARE(keysInOrder(ChatSocketService::messageFrameText(QStringLiteral("p2p"), replyOnly)),
                 (QStringList{"type", "to", "content", "senderId", "senderName", "replyToId"}));
    }

    // Only JSON objects reach the listeners, every one of them to each listener.
    void incomingFrames()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        ChatSocketService socket;
        socket.setServerBase(server.baseUrl());
        QSignalSpy first(&socket, &ChatSocketService::messageStream);
        QSignalSpy second(&socket, &ChatSocketService::messageStream);
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        // Five frames are pushed. The broken text, the array and the bare string must be dropped
        // without ending the connection, because the two objects after them still have to arrive.
        for (const QString &f : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("\"text\""),
                                 QStringLiteral(R"({"type":"typing","from":"x"})"), QStringLiteral(R"({"type":"p2p","id":"m1"})")})
            QCOMPARE(server.push(kAsha, f), 1);
        QVERIFY(waitUntil([&] { return first.count() == 2; }));
        // waitUntil() returns as soon as the second frame is in, so a surplus one would go unseen
        // without this pause.
        QTest::qWait(50);
        QCOMPARE(first.count(), 2);
        QCOMPARE(second.count(), 2);
        QCOMPARE(first.at(0).at(0).toJsonObject().value("type").toString(), QStringLiteral("typing"));
        QCOMPARE(first.at(1).at(0).toJsonObject().value("id").toString(), QStringLiteral("m1"));
    }

    // A server that is down: one attempt per loss, a fixed delay apart, for ever;
    // an error followed by the end of the same connection is one loss.
    void fixedDelayOneAttemptPerLoss()
    {
        SlammingPort port;
        ChatSocketService socket;
        socket.setTimings(chatTimings(20)); // 100 ms
        socket.setServerBase(port.base());
        socket.connect(kAsha);
        // Six arrivals give five gaps to measure.
        QVERIFY(waitUntil([&] { return port.at.size() >= 6; }, 5000));
        socket.close();
        const QList<qint64> at = port.at;
        for (int i = 1; i < at.size(); ++i) {
            const qint64 gap = at[i] - at[i - 1];
            // The lower bound leaves 5 ms for timer rounding. If the error and the end of one
            // connection each planned an attempt, two arrivals would fall closer together than
            // this.
            QVERIFY2(gap >= 95, qPrintable(QStringLiteral("attempts %1 ms apart").arg(gap)));
            // Leaves room for a slow machine but not for a growing delay: doubling from 100 ms
            // would give 100, 200, 400 and fail at the third gap.
            QVERIFY2(gap < 400, qPrintable(QStringLiteral("attempts %1 ms apart").arg(gap)));
        }
        // Two and a half delays, long enough for a timer that survived close() to show itself.
        QTest::qWait(250);
        QCOMPARE(port.at.size(), at.size()); // closed: no more attempts
        QVERIFY(!socket.reconnectPending());
    }

    void newIdWhileWaitingConnectsAtOnce()
    {
        // Nothing listens here yet, so the first attempt fails and the wait begins. The server
        // later starts on this same port, which lets the base address stay as it is.
        const quint16 free = unusedLoopbackPort();
        ChatSocketService socket;
        socket.setTimings(chatTimings(1000)); // a real 5 s wait
        socket.setServerBase(QStringLiteral("http://127.0.0.1:") + QString::number(free));
        socket.connect(kAsha);
        QVERIFY(waitUntil([&] { return socket.reconnectPending(); }));
        FakeChatServer server;
        QVERIFY(server.start(free));
        QElapsedTimer clock;
        clock.start();
        socket.connect(kRahul);
        // The limit of 2 s is well below the 5 s wait, so an opening within it cannot come from
        // the planned reconnect; connect() itself must have dropped the wait and tried at once.
        QVERIFY(server.waitForOpen(kRahul, 1, 2000));
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(server.openConnections(kAsha), 0);
        QVERIFY(!socket.reconnectPending());
    }

    // connect() again replaces the connection: the old one's end changes nothing
    // and only one connection delivers.
    void replacedChannelDeliversOnce()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        ChatSocketService socket;
        socket.setTimings(chatTimings(20));
        socket.setServerBase(server.baseUrl());
        QSignalSpy frames(&socket, &ChatSocketService::messageStream);
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        socket.connect(kAsha);
        socket.connect(kAsha);
        QVERIFY(waitUntil([&] { return server.openConnections(kAsha) == 1 && socket.isOpen(); }));
        QTest::qWait(300); // the replaced ones' ends would plan reconnects by now
        const int made = server.connectionCount();
        // The second connect() may be replaced before its handshake reaches the server, so two or
        // three connections are both right.
        QVERIFY(made >= 2 && made <= 3);
        QCOMPARE(server.openConnections(kAsha), 1);
        QVERIFY(!socket.reconnectPending());
        QCOMPARE(server.push(kAsha, QStringLiteral(R"({"type":"p2p","id":"once"})")), 1);
        QVERIFY(waitUntil([&] { return frames.count() == 1; }));
        // Gives a second delivery of the same frame time to turn up before the count is checked
        // again.
        QTest::qWait(50);
        QCOMPARE(frames.count(), 1);
    }

    // Frames sent while the server is down wait and go out once, in order.
    void framesWaitForTheNextConnection()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        castChatServer(server);
        ChatSocketService socket;
        socket.setTimings(chatTimings(20));
        socket.setServerBase(server.baseUrl());
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        server.stop();
        // The socket must have noticed the loss first. A frame sent before that could go into the
        // dying connection instead of joining the waiting ones.
        QVERIFY(waitUntil([&] { return !socket.isOpen(); }));
        for (int i = 1; i <= 3; ++i)
            socket.sendP2P(textFrame(kRahul, QStringLiteral("n%1").arg(i), kAsha, QStringLiteral("Asha")));
        QCOMPARE(socket.waitingFrames(), 3);
        QTest::qWait(150); // a failed attempt or two while down
        // The same port again, because the socket keeps retrying the base address it was given.
        QVERIFY(server.start(server.port()));
        QVERIFY(server.waitForFrames(3));
        // Time for a repeated sending to arrive; the list below would then be longer than three.
        QTest::qWait(100);
        QStringList contents;
        for (const QString &f : server.framesFrom(kAsha))
            contents << objectOf(f).value("content").toString();
        QCOMPARE(contents, (QStringList{"n1", "n2", "n3"}));
        QCOMPARE(socket.waitingFrames(), 0);
        QCOMPARE(server.history(QStringLiteral("p2p-rahul")).size(), 3);
    }

    void signOutClosesForGood()
    {
        FakeChatServer server;
        QVERIFY(server.start());
        ChatSocketService socket;
        socket.setTimings(chatTimings(20));
        socket.setServerBase(server.baseUrl());
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        server.stop();
        QVERIFY(waitUntil([&] { return socket.reconnectPending(); }));
        // Puts a frame into the queue so that the sign-out has something to discard.
        socket.sendP2P(textFrame(kRahul, QStringLiteral("queued"), kAsha, QStringLiteral("Asha")));
        Q_EMIT SessionSignals::instance().signedOut();
        // No event loop runs between the signal and these checks, so the service has to drop user,
        // timer and queue before the emit returns.
        QVERIFY(!socket.hasUser());
        QVERIFY(!socket.reconnectPending());
        QCOMPARE(socket.waitingFrames(), 0);
        QCOMPARE(socket.userId(), QString());
        QVERIFY(server.start(server.port()));
        // Without a user a frame is dropped, not queued, even though the server is up again.
        socket.sendP2P(textFrame(kRahul, QStringLiteral("after"), kAsha, QStringLiteral("Asha")));
        QTest::qWait(300);
        QCOMPARE(server.connectionCount(), 1); // the one before the sign-out
        // Neither "queued" nor "after" may have gone out.
        QCOMPARE(server.frames().size(), 0);
        QCOMPARE(socket.waitingFrames(), 0);

        // Signed out while open: the connection ends too.
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        Q_EMIT SessionSignals::instance().signedOut();
        QVERIFY(waitUntil([&] { return server.openConnections() == 0; }));
        QTest::qWait(200);
        // One connection from each half of the test. A reconnect after the second sign-out would
        // make it three.
        QCOMPARE(server.connectionCount(), 2);
    }

    void logNamesNoContentNameOrNumber()
    {
        // Made before the service connects, so that the lines about connecting are checked as
        // well.
        ChatLogCapture log("orvane.chat");
        FakeChatServer server;
        QVERIFY(server.start());
        castChatServer(server);
        ChatSocketService socket;
        socket.setTimings(chatTimings(20));
        socket.setServerBase(server.baseUrl());
        socket.connect(kAsha);
        QVERIFY(server.waitForOpen(kAsha));
        ChatFrame f = textFrame(kRahul, QStringLiteral("Cement order 40 bags"), kAsha, QStringLiteral("Asha Patil"));
        f.replyToText = QStringLiteral("How many bags?");
        socket.sendP2P(f);
        QVERIFY(server.waitForFrames(1));
        server.inject(kRahul, QStringLiteral("p2p-rahul"), QStringLiteral("Secret cement price"));
        // Waiting for the log line, not for the frame, makes sure the receiving side has logged
        // before the text is searched.
        QVERIFY(waitUntil([&] { return log.all().contains(QStringLiteral("received p2p frame")); }));
        server.stop();
        // The loss and the planned retry write lines too, and those must not give away the
        // server's address.
        QVERIFY(waitUntil([&] { return log.all().contains(QStringLiteral("reconnecting")); }));
        const QString all = log.all();
        for (const QString &secret : {QStringLiteral("Cement"), QStringLiteral("bags"), QStringLiteral("Asha"), QStringLiteral("Rahul"),
                                      kAsha, kRahul, QStringLiteral("Secret"), server.baseUrl(), QStringLiteral("127.0.0.1")})
            QVERIFY2(!all.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + all));
        // The id 9876543210 appears with its last two digits alone, enough to tell users apart in
        // a log. This check and the next also show that the log was not simply empty.
        QVERIFY(all.contains(QStringLiteral("********10")));
        QVERIFY(all.contains(QStringLiteral("sent p2p frame")));
    }
};

// The Q_OBJECT class sits in a .cpp file, so moc's output has to be included after it; otherwise
// its meta-object code is missing at link time.
ORVANE_TEST_MAIN(TstChatSocket)
#include "tst_chatsocket.moc"
