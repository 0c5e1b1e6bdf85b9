// The HTTP helper against a real loopback server: what goes on the wire, what
// comes back for each kind of answer or failure, and what reaches the log.

#include "TestMain.h"
#include "FakeBackend.h"
#include "core/JsonCursor.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "net/NetworkHandler.h"

#include <QJsonObject>
#include <QJsonDocument>
#include <QApplication>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orvane;
using orvane::testing::FakeBackend;

namespace {

// A bare TCP server for what the fake backend cannot show: the raw request
// bytes, and answers that break off half-way.
class RawServer {
public:
    // `atOnce`: answers as soon as a client connects, before it has said anything.
    explicit RawServer(QByteArray answer, bool atOnce = false) : m_answer(std::move(answer))
    {
        // Port 0 lets the system choose a free port, so runs side by side do not collide; url()
        // reads the chosen number back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, atOnce] {
            QTcpSocket *s = m_server.nextPendingConnection();
            // A TLS client opens with a binary hello, not an HTTP header ending in a blank line,
            // so the waiting path below would have nothing to answer. Writing plain HTTP straight
            // away makes the handshake fail quickly.
            if (atOnce) {
                s->write(m_answer);
                s->flush();
                // Qt sends the bytes still waiting to be written before it closes the socket, so
                // the client gets the whole of m_answer and then sees the connection end.
                s->disconnectFromHost();
                return;
            }
            // The socket is the context object, so this handler goes away with it. The socket
            // itself is a child of m_server, which frees it at the latest when the RawServer is
            // destroyed.
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // A request can arrive in several pieces, and readyRead fires for each. The pieces
                // are collected in m_request and the checks start over each time until headers and
                // body are complete.
                m_request += s->readAll();
                const qsizetype headerEnd = m_request.indexOf("\r\n\r\n");
                // On this path the answer goes out once per server: after m_answered is set, later
                // bytes are still collected for headerLines() but get no reply.
                if (headerEnd < 0 || m_answered)
                    return;
                const qsizetype lengthAt = m_request.toLower().indexOf("content-length:");
                // The 15 is the length of "content-length:". With "Content-Length: 42" starting at
                // 100, its line ends at 118, so 118 - 100 - 15 = 3 characters are taken, " 42",
                // which trims to 42. A request without the header counts as having no body.
                const qsizetype length = lengthAt < 0 ? 0 : m_request.mid(lengthAt + 15, m_request.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
                // The 4 is the blank line's "\r\n\r\n". Closing while body bytes were still on
                // their way could look like a broken connection to the client instead of an
                // answer.
                if (m_request.size() < headerEnd + 4 + length)
                    return;
                m_answered = true;
                s->write(m_answer);
                s->flush();
                s->disconnectFromHost();
            });
        });
    }
    QUrl url(const char *scheme = "http") const
    {
        // The last path segment, ws-raw, is the operation name that answersAndFailures() expects
        // in the log for requests sent here.
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/orvane-new/ws-raw").arg(QLatin1String(scheme)).arg(m_server.serverPort()));
    }
    QList<QByteArray> headerLines() const
    {
        // Splitting at '\n' leaves a '\r' at the end of lines, so callers trim what they take out.
        // The first entry is the request line, not a header.
        return m_request.left(m_request.indexOf("\r\n\r\n")).split('\n');
    }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
    bool m_answered = false;
};

// A port on which nothing listens.
quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // The port has to be read while the server still listens, since serverPort() gives 0 after
    // close(). The number is only known to be free at this moment, so callers use it right away.
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// Splits each pair at its first '=', so "z=1" becomes field z with value 1, and a value may itself
// contain '='. Each pair needs an '='. Fields are set in list order, which the order checks depend
// on.
FormFields fieldsFrom(const QStringList &pairs)
{
    FormFields f;
    for (const QString &p : pairs) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        f.set(p.left(eq), p.mid(eq + 1));
    }
    return f;
}

// Keys of a JSON object's text in the order written (QJsonObject would sort them).
QStringList keysInOrder(const QByteArray &json)
{
    QStringList keys;
    detail::JsonCursor c(json);
    // Text that is not an object gives an empty list, which then fails the caller's comparison
    // instead of stopping the test here.
    if (c.peek() != detail::JsonCursor::Kind::Object || !c.enterObject())
        return keys;
    bool first = true;
    while (c.nextMember(first) > 0) {
        // The key is copied before skipValue() moves the cursor on. Values have to be skipped to
        // get to the next member, and one that cannot be skipped discards the keys gathered so
        // far.
        keys << QString::fromUtf8(c.key().data(), qsizetype(c.key().size()));
        if (!c.skipValue())
            return {};
    }
    return keys;
}

// Qt makes a reply a child of the manager that created it, so an empty list means the reply
// objects have been destroyed, not merely finished. Tests wait on this where no callback tells
// them that a request is over.
bool noRequestInFlight()
{
    return NetworkHandler::manager().findChildren<QNetworkReply *>().isEmpty();
}

// Global because a Qt message handler is a plain function pointer and cannot carry state. Tests
// clear it before they install captureLog, so it holds only their own messages.
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &msg) { g_log << msg; }

} // namespace

// Tests run against a fresh FakeBackend: Qt Test calls init() and cleanup() around each test
// function and each of its data rows, and a slot ending in _data supplies the rows for the slot it
// is named after. The helpers post(), postOp() and upload() turn the callback interface into a
// blocking call by running the event loop until the answer is in, so the checks can be written in
// sequence.
class TestNetworkHandler : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeBackend> m_backend;
    QString m_savedBackend;

    // Posts and waits for the answer.
    HttpResponse post(const QUrl &url, const FormFields &fields)
    {
        bool done = false;
        HttpResponse got;
        NetworkHandler handler;
        handler.post(url, fields, nullptr, [&](const HttpResponse &r) { got = r; done = true; });
        // qWaitFor keeps the event loop running, which a RawServer in this same thread needs in
        // order to answer at all. If 20 s pass without an answer, a warning is logged and a
        // default HttpResponse comes back, so the caller's own checks fail.
        if (!QTest::qWaitFor([&] { return done; }, 20000))
            qWarning("no answer");
        return got;
    }
    HttpResponse postOp(const QString &op, const FormFields &fields) { return post(Settings::instance().endpoint(op), fields); }

    HttpResponse upload(const MultipartBody &body)
    {
        bool done = false;
        HttpResponse got;
        // Uploads go through the shared handler rather than a local one as in post(). The null
        // argument means that no owner object limits the callback's life.
        apiNetworkHandler().postMultipart(Settings::instance().endpoint(QStringLiteral("ws-upload")), body, nullptr,
                                          [&](const HttpResponse &r) { got = r; done = true; });
        if (!QTest::qWaitFor([&] { return done; }, 20000))
            qWarning("upload got no answer");
        return got;
    }

private Q_SLOTS:
    void init()
    {
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        // Read before useAsBackend() so that cleanup() can put the earlier address back.
        m_savedBackend = Settings::instance().values().backendUrl;
        m_backend->useAsBackend();
        // A default success answer for ws-op, so that tests which only look at the request need
        // not set one up.
        m_backend->on(QStringLiteral("ws-op"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    }
    void cleanup()
    {
        // The backend must outlive requests still under way. Destroying it earlier would turn them
        // into failures whose log lines and callbacks could land in the next test.
        QVERIFY(QTest::qWaitFor(noRequestInFlight, 20000));
        Settings::instance().mutableValues().backendUrl = m_savedBackend;
        m_backend.reset();
    }

    void deviceDetails()
    {
        postOp(QStringLiteral("ws-op"), {{QStringLiteral("a"), QStringLiteral("1")}});
        const auto req = m_backend->last(QStringLiteral("ws-op"));
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.field(QStringLiteral("device_type")), QStringLiteral("windows"));
        const QByteArray details = req.field(QStringLiteral("device_details")).toUtf8();
        const QStringList expectedKeys{QStringLiteral("appVersion"), QStringLiteral("buildNumber"), QStringLiteral("systemName"),
                                       QStringLiteral("systemVersion"), QStringLiteral("deviceModel"), QStringLiteral("model"),
                                       QStringLiteral("screenHeight"), QStringLiteral("screenWidth"), QStringLiteral("name"),
                                       QStringLiteral("identifierForVendor")};
        QCOMPARE(keysInOrder(details), expectedKeys);
        const QJsonObject o = QJsonDocument::fromJson(details).object();
        QCOMPARE(o.value(QStringLiteral("appVersion")).toString(), applicationVersion());
        QCOMPARE(o.value(QStringLiteral("buildNumber")).toString(), applicationBuildNumber());
        QCOMPARE(o.value(QStringLiteral("systemName")).toString(), QStringLiteral("windows"));
        QCOMPARE(o.value(QStringLiteral("deviceModel")).toString(), QStringLiteral("x86_64"));
        // The version differs from machine to machine, so only its presence is checked.
        QVERIFY(!o.value(QStringLiteral("systemVersion")).toString().isEmpty());
        for (const char *k : {"model", "screenHeight", "screenWidth", "name", "identifierForVendor"}) {
            // toString() also gives an empty string for a missing key or a number, so the type is
            // checked first. Together the two checks require the key to be present as an empty
            // string.
            QVERIFY2(o.value(QLatin1String(k)).isString(), k);
            QCOMPARE(o.value(QLatin1String(k)).toString(), QString());
        }
    }

    void fieldOrder_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expectedKeys");
        QTest::newRow("one field, then the device fields") << QStringList{"user_id=9"} << QStringList{"user_id", "device_details", "device_type"};
        QTest::newRow("caller order kept") << QStringList{"z=1", "a=2", "m=3"} << QStringList{"z", "a", "m", "device_details", "device_type"};
        // The caller's "linux" is replaced by "windows", but the field stays first. Only the
        // missing device_details is appended, which gives device_type, a, device_details.
        QTest::newRow("caller device_type keeps its place") << QStringList{"device_type=linux", "a=1"} << QStringList{"device_type", "a", "device_details"};
        QTest::newRow("caller device_details keeps its place") << QStringList{"a=1", "device_details=x", "b=2"} << QStringList{"a", "device_details", "b", "device_type"};
        QTest::newRow("no fields") << QStringList{} << QStringList{"device_details", "device_type"};
    }
    void fieldOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expectedKeys);
        const FormFields sent = fieldsFrom(fields);
        // A copy taken before the call, because comparing the map with itself afterwards would not
        // show a change made by the helper.
        const FormFields before = sent;
        postOp(QStringLiteral("ws-op"), sent);
        QCOMPARE(sent, before); // the caller's map is not changed
        const auto req = m_backend->last(QStringLiteral("ws-op"));
        QCOMPARE(req.fields.keys(), expectedKeys);
        QCOMPARE(req.field(QStringLiteral("device_type")), QStringLiteral("windows"));
        QCOMPARE(req.field(QStringLiteral("device_details")), NetworkHandler::deviceDetailsJson());
        // The caller's other fields must arrive with their values untouched. The two device fields
        // are left out here because the helper's values win over the caller's, as checked just
        // above.
        for (const auto &[k, v] : before.items())
            if (k != QLatin1String("device_type") && k != QLatin1String("device_details"))
                QCOMPARE(req.field(k), v);
    }

    void formEncoding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("onTheWire");
        // A bare '+' in a form body is decoded as a space, so it has to travel as %2B, and the
        // space itself as %20. The expected text ends in '&' because the device fields follow in
        // the same body.
        QTest::newRow("plus is not a space") << "phone" << "+91 98" << QByteArray("phone=%2B91%2098&");
        QTest::newRow("ampersand and equals") << "q" << "a&b=c" << QByteArray("q=a%26b%3Dc&");
        // Names and values are turned into UTF-8 first and then escaped byte by byte, so the rupee
        // sign becomes the three escapes %E2%82%B9 and the four-byte emoji becomes four.
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("n\xC3\xA4me") << QString::fromUtf8("\xE2\x82\xB9 5 \xF0\x9F\x98\x80")
                                            << QByteArray("n%C3%A4me=%E2%82%B9%205%20%F0%9F%98%80&");
        QTest::newRow("line breaks") << "remark" << "a\r\nb" << QByteArray("remark=a%0D%0Ab&");
        QTest::newRow("JSON text in a field") << "fliterlist" << "[{\"id\":\"1\"}]" << QByteArray("fliterlist=%5B%7B%22id%22%3A%221%22%7D%5D&");
        QTest::newRow("empty name and value") << "" << "" << QByteArray("=&");
    }
    void formEncoding()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, onTheWire);
        postOp(QStringLiteral("ws-op"), {{name, value}});
        const auto req = m_backend->last(QStringLiteral("ws-op"));
        // Only the start is compared, since the device fields come after it. The two checks below
        // then confirm that the server decodes the pair back to what was sent.
        QVERIFY2(req.body.startsWith(onTheWire), req.body.left(120).constData());
        QCOMPARE(req.fields.items().first().first, name);
        QCOMPARE(req.fields.items().first().second, value);
    }

    void singleContentTypeHeader()
    {
        RawServer raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        const HttpResponse r = post(raw.url(), {{QStringLiteral("a"), QStringLiteral("1")}});
        QCOMPARE(r.status, 200);
        QList<QByteArray> types;
        // Counted in the raw header lines, because a parsed header map can fold two headers of the
        // same name into one. The 13 below is the length of "content-type:".
        for (const QByteArray &line : raw.headerLines())
            if (line.toLower().startsWith("content-type:"))
                types << line.mid(13).trimmed();
        // The list must hold exactly this one entry, so a second header or an added charset
        // parameter fails the test.
        QCOMPARE(types, QList<QByteArray>{"application/x-www-form-urlencoded"});
    }

    void answersAndFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // the kind name in the log; "" = an answer
        QTest::addColumn<QString>("text");    // what a person is shown; "" = nothing
        QTest::newRow("200 answer") << "answer" << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << "" << "";
        QTest::newRow("201 answer") << "answer" << 201 << QByteArray("{}") << "" << "";
        // An HTTP error status is still an answer: the body is delivered and no transport failure
        // is recorded, yet failureText() has a sentence for the user.
        QTest::newRow("500 with a JSON body completes normally") << "answer" << 500 << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"boom\"}}")
                                                                 << "" << "The server answered with status 500 (Internal Server Error).";
        QTest::newRow("404 with an HTML body") << "answer" << 404 << QByteArray("<html>not here</html>") << ""
                                               << "The server answered with status 404 (Not Found).";
        QTest::newRow("connection dropped") << "drop" << 0 << QByteArray() << "NoConnection"
                                            << "The server could not be reached. Please check your internet connection.";
        QTest::newRow("nothing listening") << "refused" << 0 << QByteArray() << "ConnectionRefused"
                                           << "The server refused the connection. It may be down; please try again later.";
        QTest::newRow("silent server times out") << "silent" << 0 << QByteArray() << "TimedOut" << "The server did not answer within 1 s.";
        // A status line with 200 does arrive here, but the result must still report status 0, so
        // that half an answer cannot pass for a success.
        QTest::newRow("answer cut off after the status line") << "cut" << 0 << QByteArray() << "ReplyCutOff"
                                                              << "The connection broke off before the server's answer was complete.";
        // The row exists only where Qt has a TLS backend; without one the request would fail for a
        // different reason.
        if (QSslSocket::supportsSsl())
            QTest::newRow("secure connection fails") << "tls" << 0 << QByteArray() << "TlsFailure"
                                                     << "A secure connection to the server could not be made.";
    }
    void answersAndFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(QString, text);
        const int savedTimeout = Settings::instance().values().httpTimeoutSeconds;
        // A failed QCOMPARE returns from the function at once. The guard puts the time-out back on
        // that path too, so the 1 s of the silent row does not leak into other rows.
        auto restore = qScopeGuard([&] { Settings::instance().mutableValues().httpTimeoutSeconds = savedTimeout; });
        // Declared outside the branches so that the server is still alive when the request is
        // posted further down.
        std::unique_ptr<RawServer> raw;
        QUrl url = Settings::instance().endpoint(QStringLiteral("ws-case"));
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        if (kind == QLatin1String("drop")) {
            reply.drop = true;
        } else if (kind == QLatin1String("silent")) {
            reply.silent = true;
            Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        } else if (kind == QLatin1String("refused")) {
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/orvane-new/ws-case").arg(closedPort()));
        } else if (kind == QLatin1String("cut")) {
            // The header promises 500 body bytes, but only 17 follow before the connection closes.
            raw = std::make_unique<RawServer>("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"Response\":{\"err");
            url = raw->url();
        } else if (kind == QLatin1String("tls")) {
            // Plain HTTP is sent to a client that expects a TLS handshake, so the handshake fails.
            raw = std::make_unique<RawServer>("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", true);
            url = raw->url("https");
        }
        m_backend->on(QStringLiteral("ws-case"), reply);
        g_log.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        auto restoreLog = qScopeGuard([&] { qInstallMessageHandler(previous); });
        const HttpResponse r = post(url, {{QStringLiteral("a"), QStringLiteral("1")}});
        // The previous handler is put back before the checks, so that their own messages are not
        // captured. Dismissing the guard keeps it from doing the same a second time.
        qInstallMessageHandler(previous);
        restoreLog.dismiss();
        QCOMPARE(r.status, status);
        // Status 0 marks a request that got no usable answer. The checks tie it to
        // transportFailed() and to a Qt error being set, so the three cannot drift apart.
        QCOMPARE(r.transportFailed(), status == 0);
        if (status == 0)
            QVERIFY(r.networkError != QNetworkReply::NoError);
        else
            QCOMPARE(r.body, body);
        QCOMPARE(r.statusOk(), status == 200 || status == 201);
        // Never Qt's own words ("Operation canceled", a host name): one sentence of ours.
        QCOMPARE(r.failureText(), text);
        QCOMPARE(failureKindName(r.failure), failure.isEmpty() ? QStringLiteral("None") : failure);
        // A transport failure is logged once, by kind; an answer is not a failure here.
        const QStringList failed = g_log.filter(QStringLiteral("request failed:"));
        if (failure.isEmpty()) {
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
        } else {
            // The log names the operation, which is the last path segment of the address: ws-raw
            // for the two RawServer cases and ws-case for the others.
            const QString op = kind == QLatin1String("cut") || kind == QLatin1String("tls") ? QStringLiteral("ws-raw") : QStringLiteral("ws-case");
            // Comparing the whole list checks both the wording and that there is exactly one line,
            // for example "request failed: ws-case TimedOut".
            QCOMPARE(failed, QStringList{QStringLiteral("request failed: ") + op + QLatin1Char(' ') + failure});
        }
    }

    // Every kind of failure has its sentence; an HTTP status is named.
    void failureSentences_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("statusArrived");
        QTest::addColumn<QString>("kind");
        using E = QNetworkReply;
        // Qt reports an aborted request with the same code whatever the reason, so the timedOut
        // flag alone separates this row from the next.
        QTest::newRow("cancelled by the time-out") << int(E::OperationCanceledError) << true << false << "TimedOut";
        QTest::newRow("cancelled otherwise") << int(E::OperationCanceledError) << false << false << "NoConnection";
        QTest::newRow("socket time-out") << int(E::TimeoutError) << false << false << "TimedOut";
        QTest::newRow("refused") << int(E::ConnectionRefusedError) << false << false << "ConnectionRefused";
        QTest::newRow("host not found") << int(E::HostNotFoundError) << false << false << "HostNotFound";
        QTest::newRow("TLS") << int(E::SslHandshakeFailedError) << false << false << "TlsFailure";
        // With the same Qt error, an arrived status means that an answer had begun and was cut
        // off. Without it, as in the next row, the server counts as not reached.
        QTest::newRow("closed after the status line") << int(E::RemoteHostClosedError) << false << true << "ReplyCutOff";
        QTest::newRow("closed before any answer") << int(E::RemoteHostClosedError) << false << false << "NoConnection";
        QTest::newRow("proxy refused") << int(E::ProxyConnectionRefusedError) << false << false << "NoConnection";
        // Mid-body (an HTTP/2 stream reset) as an HTTP/1.1 cut; before any status nothing was readable.
        QTest::newRow("protocol breakdown after the status") << int(E::ProtocolFailure) << false << true << "ReplyCutOff";
        QTest::newRow("protocol breakdown before any status") << int(E::ProtocolFailure) << false << false << "UnreadableBody";
        QTest::newRow("invalid protocol operation after the status") << int(E::ProtocolInvalidOperationError) << false << true << "ReplyCutOff";
        // Qt also raises an error for HTTP statuses such as 500. These must map to HttpStatus, not
        // to a kind that blames the connection.
        QTest::newRow("an answer with an error status") << int(E::InternalServerError) << false << true << "HttpStatus";
        QTest::newRow("no error") << int(E::NoError) << false << true << "None";
    }
    void failureSentences()
    {
        QFETCH(int, error);
        QFETCH(bool, timedOut);
        QFETCH(bool, statusArrived);
        QFETCH(QString, kind);
        const FailureKind k = transportFailureKind(QNetworkReply::NetworkError(error), timedOut, statusArrived);
        QCOMPARE(failureKindName(k), kind);
        // None stands for success and has no sentence to check. For the other kinds, 503 and 7 are
        // sample values for the status and the time-out in seconds.
        if (k != FailureKind::None) {
            const QString text = describeFailure(k, 503, 7);
            QVERIFY(text.endsWith(QLatin1Char('.')));
            QVERIFY(!text.contains(QLatin1String("canceled"), Qt::CaseInsensitive));
        }
        QCOMPARE(describeFailure(FailureKind::TimedOut, 0, 7), QStringLiteral("The server did not answer within 7 s."));
        QCOMPARE(describeFailure(FailureKind::HttpStatus, 503), QStringLiteral("The server answered with status 503 (Service Unavailable)."));
        QCOMPARE(describeFailure(FailureKind::HostNotFound), QStringLiteral("The server's address could not be found. Please check your internet connection."));
    }

    void answerForADestroyedOwnerIsDropped()
    {
        // The first answer is held back for 50 ms and the second for 300 ms. The first delay
        // leaves time to delete the owner, and the second makes the unowned request finish last.
        FakeBackend::Reply slow = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("late"));
        slow.delayMs = 50;
        m_backend->on(QStringLiteral("ws-first"), slow);
        FakeBackend::Reply slower = slow;
        slower.delayMs = 300;
        m_backend->on(QStringLiteral("ws-second"), slower);

        bool ownedRan = false;
        bool otherRan = false;
        auto *owner = new QObject;
        apiNetworkHandler().postOperation(QStringLiteral("ws-first"), {}, owner, [&](const HttpResponse &) { ownedRan = true; });
        apiNetworkHandler().postOperation(QStringLiteral("ws-second"), {}, nullptr, [&](const HttpResponse &) { otherRan = true; });
        // The owner is deleted only once the server has the request, so the deletion falls between
        // request and answer. Deleting it earlier could test a request that was never sent.
        QVERIFY(m_backend->waitFor(QStringLiteral("ws-first")));
        delete owner;
        // The second answer is sent after the first, so once it is in, the first has been handled.
        QVERIFY(QTest::qWaitFor([&] { return otherRan; }, 20000));
        // The callbacks hold references to the local flags, so the function must not end while a
        // reply could still call them. ownedRan means something only after both replies are gone.
        QVERIFY(QTest::qWaitFor(noRequestInFlight, 20000));
        QVERIFY(!ownedRan);
    }

    void removeTempFile_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("file the server knows") << "known";
        QTest::newRow("file the server does not know") << "unknown";
        QTest::newRow("server answers 500") << "error";
        QTest::newRow("server drops the connection") << "drop";
        QTest::newRow("server is down") << "down";
    }
    void removeTempFile()
    {
        QFETCH(QString, server);
        // Answers are set up and requests looked up under this name, so it has to match the
        // operation the helper calls, odd spelling included.
        const QString op = QStringLiteral("ws-delet-temp-file");
        if (server == QLatin1String("known"))
            m_backend->on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("File deleted")));
        else if (server == QLatin1String("unknown"))
            m_backend->on(op, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("File not found")));
        else if (server == QLatin1String("error"))
            m_backend->on(op, FakeBackend::json("Internal Server Error", 500));
        else if (server == QLatin1String("drop")) {
            FakeBackend::Reply r;
            r.drop = true;
            m_backend->on(op, r);
        } else
            Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());

        // The call takes no callback, so waiting for the manager to have no replies left is how
        // the test learns that the request has ended, whether it succeeded or failed.
        RemoveTempFile::removeRecentTempFile(QStringLiteral("po_preview_17.pdf"));
        QVERIFY(QTest::qWaitFor(noRequestInFlight, 20000));
        // In the "down" case the address points at a closed port, so the fake backend has no
        // request to inspect.
        if (server != QLatin1String("down")) {
            // Qt's HTTP stack sends a request once more when the connection closes
            // before any answer; each copy is the same request.
            QVERIFY(m_backend->count(op) >= 1);
            QVERIFY(server == QLatin1String("drop") || m_backend->count(op) == 1);
            for (const auto &req : m_backend->requestsFor(op)) {
                // The extra parentheses keep the commas inside the braces from being read as
                // separate macro arguments.
                QCOMPARE(req.fields.keys(), (QStringList{"temporary_file_name", "device_details", "device_type"}));
                QCOMPARE(req.field(QStringLiteral("temporary_file_name")), QStringLiteral("po_preview_17.pdf"));
            }
        }
        // Lets a window queued for showing appear before the check. Whatever the server did, a
        // failed removal must not put a message in front of the user.
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));
    }

    void logHoldsNoRequestFieldsOrAddresses()
    {
        // Turns on the category's debug and info output, so that the checks below cover the most
        // detailed logging and not just warnings.
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.net.debug=true\norvane.net.info=true"));
        g_log.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        auto restore = qScopeGuard([&] {
            qInstallMessageHandler(previous);
            QLoggingCategory::setFilterRules(QString());
        });
        const QString secret = QStringLiteral("S3cr3t-Tok3n-9f8e7d");
        const QString phone = QStringLiteral("9876501234");
        postOp(QStringLiteral("ws-op"), {{QStringLiteral("user_id"), phone}, {QStringLiteral("otp"), secret}});
        RemoveTempFile::removeRecentTempFile(QStringLiteral("booking_Ramesh_Kumar.pdf"));
        QVERIFY(QTest::qWaitFor(noRequestInFlight, 20000));
        // A refused request takes the failure path, which writes its own log line. That line must
        // leave out the field values and the address as well.
        const QUrl dead(QStringLiteral("http://127.0.0.1:%1/orvane-new/ws-op").arg(closedPort()));
        post(dead, {{QStringLiteral("otp"), secret}});
        restore.dismiss();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // Joined into one text so that a forbidden value is found anywhere inside a message. The
        // checks on g_log itself match whole entries, so those lines must be exactly as built
        // here.
        const QString all = g_log.join(QLatin1Char('\n'));
        QVERIFY(!all.contains(secret));
        QVERIFY(!all.contains(phone));
        QVERIFY(!all.contains(QLatin1String("Ramesh")));
        QVERIFY2(!all.contains(QLatin1String("127.0.0.1")), qPrintable(all));
        // The lines the helper is known by are there.
        QVERIFY(g_log.contains(QLatin1String("getDeviceInfo") + QString(57, QLatin1Char('-'))));
        QVERIFY(g_log.contains(QString(62, QLatin1Char('-'))));
        QVERIFY(g_log.contains(QString(22, QLatin1Char('+'))));
    }

    void multipartParts()
    {
        // The length is given because the data contains a null byte; without it the array would
        // end after 28 of the 37 bytes. The line starting with "--" looks like a part boundary,
        // and the 0xff byte is not valid UTF-8, so the content must pass through as raw bytes.
        const QByteArray pdf = QByteArray("%PDF-1.4\r\n--not-a-boundary\r\n\0\xff binary", 37);
        const QByteArray jpg = QByteArray(3000, '\xd8');
        MultipartBody body;
        body.addField(QStringLiteral("project_id"), QStringLiteral("12"));
        // The unusual content type must be sent as given, not corrected. The second file has the
        // same part name and no type, so it tests that repeated names are kept and that the
        // default type is filled in.
        body.addFile({QStringLiteral("document[]"), QStringLiteral("plan.png"), QStringLiteral("application/pdf/png"), pdf});
        body.addField(QStringLiteral("remark"), QString::fromUtf8("line one\r\nline two \xE2\x82\xB9"));
        body.addFile({QStringLiteral("document[]"), QStringLiteral("site.jpg"), QString(), jpg});
        const HttpResponse r = upload(body);
        QCOMPARE(r.status, 200); // no answer set up: the fake's fallback envelope

        const auto req = m_backend->last(QStringLiteral("ws-upload"));
        QVERIFY(req.header("content-type").startsWith("multipart/form-data; boundary="));
        QVERIFY(req.header("authorization").isEmpty());
        // Fields and files were added alternately, and the parts must arrive in that same order,
        // so the checks go by index.
        QCOMPARE(req.parts.size(), 4);
        QCOMPARE(req.parts[0].name, QStringLiteral("project_id"));
        QVERIFY(!req.parts[0].isFile());
        QCOMPARE(req.parts[0].data, QByteArray("12"));
        QCOMPARE(req.parts[1].name, QStringLiteral("document[]"));
        QCOMPARE(req.parts[1].fileName, QStringLiteral("plan.png"));
        QCOMPARE(req.parts[1].contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(req.parts[1].data, pdf);
        QCOMPARE(QString::fromUtf8(req.parts[2].data), QString::fromUtf8("line one\r\nline two \xE2\x82\xB9"));
        QCOMPARE(req.parts[3].fileName, QStringLiteral("site.jpg"));
        QCOMPARE(req.parts[3].contentType, QStringLiteral("application/octet-stream"));
        QCOMPARE(req.parts[3].data, jpg);
        // Uploads go as they are: no device fields.
        QVERIFY(!req.fields.contains(QStringLiteral("device_details")));
        QVERIFY(!req.fields.contains(QStringLiteral("device_type")));
        // Only plain fields appear here; the two document[] files are found among the parts alone.
        QCOMPARE(req.fields.keys(), (QStringList{"project_id", "remark"}));
    }

    void multipartBearer_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("no token, no header") << QString() << QByteArray();
        QTest::newRow("token") << "abc.def-123" << QByteArray("Bearer abc.def-123");
        // The carriage return and the line feed each become one '_', so the rest of the text stays
        // inside the value instead of starting a header of its own.
        QTest::newRow("line break in the token stays out of the headers") << "abc\r\nX-Evil: 1" << QByteArray("Bearer abc__X-Evil: 1");
    }
    void multipartBearer()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, header);
        MultipartBody body;
        body.addField(QStringLiteral("a"), QStringLiteral("1"));
        body.setBearerToken(token);
        upload(body);
        const auto req = m_backend->last(QStringLiteral("ws-upload"));
        QCOMPARE(req.header("authorization"), header);
        QVERIFY(req.header("x-evil").isEmpty());
    }

    void multipartHeaderText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("contentType");
        QTest::newRow("quote in the file name") << "file" << "my \"best\" plan.pdf" << "application/pdf";
        // The quote would end the file name and the line breaks would start new headers and then
        // the body, if they were written out unchanged.
        QTest::newRow("header injected through the file name")
            << "file" << "x.pdf\"\r\nContent-Type: text/html\r\n\r\n<script>" << "application/pdf";
        QTest::newRow("line break in the part name") << "file\r\nX-Evil: 1" << "a.pdf" << "application/pdf";
        QTest::newRow("line break in the content type") << "file" << "a.pdf" << "application/pdf\r\nX-Evil: 1";
        QTest::newRow("backslash and control characters") << "file" << QString::fromUtf8("a\\b\x01\x7f.pdf") << "";
        QTest::newRow("non-ASCII file name") << "file" << QString::fromUtf8("n\xC3\xA4me \xE2\x82\xB9.pdf") << "";
    }
    void multipartHeaderText()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, contentType);
        MultipartBody body;
        body.addFile({name, fileName, contentType, QByteArray("payload")});
        upload(body);
        const auto req = m_backend->last(QStringLiteral("ws-upload"));
        // A single part with its payload intact shows that nothing in the name, file name or type
        // ended the header block early.
        QCOMPARE(req.parts.size(), 1);
        const auto &part = req.parts.first();
        QCOMPARE(part.data, QByteArray("payload"));
        for (const QString &text : {part.name, part.fileName, part.contentType}) {
            QVERIFY2(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('"')),
                     qPrintable(text));
        }
        // Sizes are compared because the text may differ: the file name with quotes has 18
        // characters and must still have 18 once its two quotes are replaced.
        QCOMPARE(part.fileName.size(), fileName.size()); // each unsafe character is replaced, nothing dropped
        // Only the one part header block: nothing injected became a header.
        const QByteArray headers = req.body.left(req.body.indexOf("\r\n\r\n"));
        // The block consists of the boundary line and two headers, disposition and type. Three
        // lines have two breaks between them, so a third break would mean an extra header.
        QCOMPARE(headers.count("\r\n"), 2);
        // The text itself may remain within a header value; what must not occur is a line that
        // begins with it.
        QVERIFY(!req.body.toLower().contains("\r\nx-evil"));
        if (contentType.isEmpty())
            QCOMPARE(part.contentType, QStringLiteral("application/octet-stream"));
    }

    void localFilePart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lab report.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.7 data");
        // Closing flushes the buffered bytes to disk, so that addLocalFile() reads the complete
        // content.
        f.close();
        MultipartBody body;
        QVERIFY(body.addLocalFile(QStringLiteral("report"), path, QString()));
        // A file that cannot be read gives false and adds no part. The count of one part below
        // confirms that the body stays usable after the failed call.
        QVERIFY(!body.addLocalFile(QStringLiteral("report"), dir.filePath(QStringLiteral("missing.pdf")), QString()));
        upload(body);
        const auto req = m_backend->last(QStringLiteral("ws-upload"));
        QCOMPARE(req.parts.size(), 1);
        // Only the last path component is sent, with its space kept; the local directory does not
        // go to the server.
        QCOMPARE(req.parts[0].fileName, QStringLiteral("lab report.pdf"));
        QCOMPARE(req.parts[0].data, QByteArray("%PDF-1.7 data"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// the definition; without it the build lacks the meta-object through which Qt Test finds the
// slots.
ORVANE_TEST_MAIN(TestNetworkHandler)
#include "tst_networkhandler.moc"
