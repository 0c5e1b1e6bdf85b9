// The client's connections against hostile and changing peers on loopback:
// answers past their size bound, a pool of connections that went bad, an
// HTTP/2 stream reset mid-body, and TLS fronts whose certificates are wrong or
// trusted only through SSL_CERT_FILE / SSL_CERT_DIR.

#include "TestMain.h"
#include "FakeBackend.h"
#include "StreamingServer.h"
#include "TcpRelay.h"
#include "TestSupport.h"

#include "core/Settings.h"
#include "net/NetworkHandler.h"
#include "platform/UpdateEngineFeed.h"
#include "ui/ImageCache.h"
#include "ui/PdfViewer.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QSet>
#include <QtEndian>
#include <QtTest>
#include <memory>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Reads one HTTP/1.1 request from `s` (headers and a body of its
// Content-Length) out of `buffer`; true once it is whole, and takes it away.
bool takeRequest(QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QByteArray head = buffer.left(end).toLower();
    qsizetype length = 0;
    if (const qsizetype at = head.indexOf("content-length:"); at >= 0)
        length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    if (buffer.size() < end + 4 + length)
        return false;
    buffer.remove(0, end + 4 + length);
    return true;
}

// A hostile server: status 200 and a body that never ends, written as fast as
// the client takes it, with a Content-Length that promises far more than any
// bound or with none at all. It notes whether the client hung up long before
// the body could have ended.
class EndlessServer {
public:
    static constexpr qint64 kGiveUpAt = 512LL * 1024 * 1024;

    EndlessServer(bool announce, QByteArray contentType) : m_announce(announce), m_type(std::move(contentType))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    if (s->property("answering").toBool() || !takeRequest(*buffer))
                        return;
                    s->setProperty("answering", true);
                    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_type + "\r\n";
                    head += m_announce ? "Content-Length: 1073741824\r\n\r\n" : "Connection: close\r\n\r\n";
                    s->write(head);
                    m_answering.insert(s);
                    if (!m_pace.isActive())
                        m_pace.start();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    m_answering.remove(s);
                    if (m_written[s] < kGiveUpAt)
                        ++m_cutEarly;
                    s->deleteLater();
                });
            }
        });
        // The body comes at a steady 64 KiB a millisecond at most, as over a
        // fast network: the end (kGiveUpAt) is then seconds away, whatever the
        // load on the machine, and a client that stops reading at its bound
        // has always cut the connection before it.
        m_pace.setInterval(1);
        m_pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_pace, &QTimer::timeout, [this] {
            for (QTcpSocket *s : std::as_const(m_answering))
                pump(s);
        });
    }
    ~EndlessServer()
    {
        // The sockets go with the server, after the members their handlers use.
        m_pace.stop();
        for (QTcpSocket *s : m_server.findChildren<QTcpSocket *>())
            QObject::disconnect(s, nullptr, nullptr, nullptr);
    }
    QUrl url(const QString &path = QStringLiteral("/orvane-new/ws-endless")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    // Connections the client ended while the body was still coming.
    int cutEarly() const { return m_cutEarly; }
    // Connections still open on the server's side.
    int openConnections() const { return int(m_server.findChildren<QTcpSocket *>().size()); }
    // All the body the server got to send, over every connection.
    qint64 written() const
    {
        qint64 all = 0;
        for (qint64 n : m_written)
            all += n;
        return all;
    }

private:
    void pump(QTcpSocket *s)
    {
        static const QByteArray chunk(64 * 1024, 'x');
        if (s->bytesToWrite() < 4 * chunk.size() && m_written[s] < kGiveUpAt) {
            s->write(chunk);
            m_written[s] += chunk.size();
        }
    }
    QTcpServer m_server;
    QTimer m_pace;
    QSet<QTcpSocket *> m_answering;
    bool m_announce;
    QByteArray m_type;
    QHash<QTcpSocket *, qint64> m_written;
    int m_cutEarly = 0;
};

// An HTTP/2 server with prior knowledge (h2c) that answers the first request
// with status 200, a promised length, a piece of the body, and then resets
// the stream with `errorCode`.
class StreamResettingServer {
public:
    explicit StreamResettingServer(quint32 errorCode) : m_code(errorCode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                auto prefaceSeen = std::make_shared<bool>(false);
                s->write(frame(4, 0, 0, {})); // our SETTINGS
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer, prefaceSeen] {
                    *buffer += s->readAll();
                    static const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
                    if (!*prefaceSeen) {
                        if (buffer->size() < preface.size())
                            return;
                        buffer->remove(0, preface.size());
                        *prefaceSeen = true;
                    }
                    while (buffer->size() >= 9) {
                        const quint32 length = (quint8(buffer->at(0)) << 16) | (quint8(buffer->at(1)) << 8) | quint8(buffer->at(2));
                        if (buffer->size() < 9 + qsizetype(length))
                            return;
                        const quint8 type = quint8(buffer->at(3));
                        const quint8 flags = quint8(buffer->at(4));
                        const quint32 stream = qFromBigEndian<quint32>(buffer->constData() + 5) & 0x7fffffff;
                        buffer->remove(0, 9 + length);
                        if (type == 4 && !(flags & 1)) // their SETTINGS: acknowledged
                            s->write(frame(4, 1, 0, {}));
                        else if (type == 1 && !m_answered) // HEADERS of the first request
                            answer(s, stream);
                    }
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/orvane-new/ws-h2").arg(m_server.serverPort())); }

private:
    static QByteArray frame(quint8 type, quint8 flags, quint32 stream, const QByteArray &payload)
    {
        QByteArray f;
        const quint32 n = quint32(payload.size());
        f.append(char(n >> 16)).append(char(n >> 8)).append(char(n)).append(char(type)).append(char(flags));
        f.append(char(stream >> 24)).append(char(stream >> 16)).append(char(stream >> 8)).append(char(stream));
        return f + payload;
    }
    void answer(QTcpSocket *s, quint32 stream)
    {
        m_answered = true;
        // HPACK: ":status: 200" (static index 8), then "content-length: 1000"
        // as a literal with the static name (index 28).
        const QByteArray headers = QByteArray::fromHex("880f0d04") + QByteArray("1000");
        s->write(frame(1, 0x4, stream, headers));
        s->write(frame(0, 0, stream, QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"")));
        QByteArray code(4, '\0');
        qToBigEndian<quint32>(m_code, code.data());
        s->write(frame(3, 0, stream, code));
        s->flush();
    }
    QTcpServer m_server;
    quint32 m_code;
    bool m_answered = false;
};

HttpResponse postTo(const QUrl &url)
{
    std::optional<HttpResponse> got;
    QObject owner;
    apiNetworkHandler().post(url, {{QStringLiteral("a"), QStringLiteral("1")}}, &owner, [&](const HttpResponse &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 20000);
    return got.value_or(HttpResponse{});
}

QStringList g_lines;
void recordLine(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
{
    g_lines << QString::fromLatin1(ctx.category) + QStringLiteral(": ") + msg;
}

bool nothingInFlight()
{
    const auto replies = NetworkHandler::manager().findChildren<QNetworkReply *>();
    return std::all_of(replies.begin(), replies.end(), [](const QNetworkReply *r) { return r->isFinished(); });
}

// What a person reads of an answer above its bound: the bound, and the setting to raise.
QString tooLarge(const QString &bound, const QString &setting)
{
    return QStringLiteral("The server's answer is larger than the %1 this client accepts, so it was not read. "
                          "To open it, raise the setting %2.").arg(bound, setting);
}

// Starts reading one answer from `url` by `road`, as the client's screens do;
// `failure` gets what a person reads of it once it has failed.
struct RoadRun {
    std::optional<QString> failure;
    QObject owner;
    std::unique_ptr<ui::PdfViewer> viewer;
    std::unique_ptr<QTemporaryDir> install;
    std::unique_ptr<platform::UpdateEngineFeed> engine;
};

void startRoad(const QString &road, const QUrl &url, RoadRun &run)
{
    auto answered = [&run](const HttpResponse &r) { run.failure = r.failureText(); };
    if (road == QLatin1String("form post")) {
        apiNetworkHandler().post(url, {{QStringLiteral("a"), QStringLiteral("1")}}, &run.owner, answered);
    } else if (road == QLatin1String("JSON road")) {
        apiNetworkHandler().getJson(url, &run.owner, answered);
    } else if (road == QLatin1String("JSON post")) {
        apiNetworkHandler().sendJson("POST", url, "{}", &run.owner, answered);
    } else if (road == QLatin1String("link document")) {
        apiNetworkHandler().get(url, &run.owner, answered);
    } else if (road == QLatin1String("PDF viewer")) {
        run.viewer = std::make_unique<ui::PdfViewer>(QStringLiteral("Demand note"), url.toString());
        QObject::connect(run.viewer.get(), &ui::PdfViewer::failed, &run.owner, [&run] {
            auto *detail = run.viewer->findChild<QLabel *>(QStringLiteral("failureDetail"));
            run.failure = detail ? detail->text() : QString();
        });
    } else if (road == QLatin1String("picture")) {
        ui::ImageCache::instance().fetch(url, &run.owner, [&run, url](const QImage &) {
            run.failure = ui::ImageCache::instance().failureOf(url);
        });
    } else {
        run.install = std::make_unique<QTemporaryDir>();
        platform::UpdateEngineFeed::Options o;
        o.installDir = run.install->path();
        o.executableName = QStringLiteral("orvane");
        o.installedVersion = QStringLiteral("2.5.4");
        o.restarter = [](const QString &, const QStringList &) { return true; };
        run.engine = std::make_unique<platform::UpdateEngineFeed>(o);
        std::optional<QString> ready;
        run.engine->initialise([&](const QString &e) { ready = e; });
        QVERIFY(waitUntil([&] { return ready.has_value(); }));
        run.engine->isUpdateAvailable(url, &run.owner, [&run](const platform::UpdateCheck &c) { run.failure = c.error; });
    }
}
const QString kCutOff = QStringLiteral("The connection broke off before the server's answer was complete.");

} // namespace

class TestConnections : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
    }
    void cleanup()
    {
        QVERIFY(waitUntil(nothingInFlight, 20000));
        Settings::instance().reload();
        NetworkHandler::manager().clearConnectionCache();
    }

    // Every road that reads an answer stops reading at its bound, whether the
    // server announced the length or not, and says the answer was too large.
    void oversizedAnswersAreCut_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("announced");
        for (const char *road : {"form post", "JSON road", "link document", "PDF viewer", "picture", "release feed"}) {
            QTest::addRow("%s, length announced", road) << QString::fromLatin1(road) << true;
            QTest::addRow("%s, no length", road) << QString::fromLatin1(road) << false;
        }
    }
    void oversizedAnswersAreCut()
    {
        QFETCH(QString, road);
        QFETCH(bool, announced);
        SettingsValues &v = Settings::instance().mutableValues();
        v.maxAnswerMiB = 1;
        v.maxDocumentMiB = 2;
        v.maxImageMiB = 1;
        v.maxFeedKiB = 64;
        EndlessServer server(announced, road == QLatin1String("PDF viewer") ? "application/pdf" : "application/json");
        QString failure;
        if (road == QLatin1String("form post")) {
            failure = postTo(server.url()).failureText();
        } else if (road == QLatin1String("JSON road") || road == QLatin1String("link document")) {
            std::optional<HttpResponse> got;
            QObject owner;
            auto done = [&](const HttpResponse &r) { got = r; };
            if (road == QLatin1String("JSON road"))
                apiNetworkHandler().getJson(server.url(), &owner, done);
            else
                QVERIFY(apiNetworkHandler().get(server.url(), &owner, done));
            QVERIFY(waitUntil([&] { return got.has_value(); }, 20000));
            QCOMPARE(failureKindName(got->failure), QStringLiteral("TooLarge"));
            QVERIFY(got->body.isEmpty());
            failure = got->failureText();
        } else if (road == QLatin1String("PDF viewer")) {
            ui::PdfViewer viewer(QStringLiteral("Demand note"), server.url(QStringLiteral("/media/demand.pdf")).toString());
            QVERIFY(waitUntil([&] { return viewer.status() == ui::PdfViewer::Status::Failed; }, 20000));
            auto *detail = viewer.findChild<QLabel *>(QStringLiteral("failureDetail"));
            QVERIFY(detail);
            failure = detail->text();
        } else if (road == QLatin1String("picture")) {
            const QUrl url = server.url(QStringLiteral("/media/photo.jpg"));
            std::optional<QImage> got;
            QObject owner;
            ui::ImageCache::instance().fetch(url, &owner, [&](const QImage &img) { got = img; });
            QVERIFY(waitUntil([&] { return got.has_value(); }, 20000));
            QVERIFY(got->isNull());
            failure = ui::ImageCache::instance().failureOf(url);
        } else {
            QTemporaryDir install;
            platform::UpdateEngineFeed::Options o;
            o.installDir = install.path();
            o.executableName = QStringLiteral("orvane");
            o.installedVersion = QStringLiteral("2.5.4");
            o.restarter = [](const QString &, const QStringList &) { return true; };
            platform::UpdateEngineFeed engine(o);
            std::optional<QString> ready;
            engine.initialise([&](const QString &e) { ready = e; });
            QVERIFY(waitUntil([&] { return ready.has_value(); }));
            std::optional<platform::UpdateCheck> check;
            QObject owner;
            engine.isUpdateAvailable(server.url(QStringLiteral("/releases")), &owner, [&](const platform::UpdateCheck &c) { check = c; });
            QVERIFY(waitUntil([&] { return check.has_value(); }, 20000));
            QVERIFY(!check->available);
            failure = check->error;
        }
        const QString expected = road == QLatin1String("form post") || road == QLatin1String("JSON road")
                                     ? tooLarge(QStringLiteral("1 MiB"), QStringLiteral("max_answer_mib"))
                                 : road == QLatin1String("link document") || road == QLatin1String("PDF viewer")
                                     ? tooLarge(QStringLiteral("2 MiB"), QStringLiteral("max_document_mib"))
                                 : road == QLatin1String("picture") ? tooLarge(QStringLiteral("1 MiB"), QStringLiteral("max_image_mib"))
                                                                    : tooLarge(QStringLiteral("64 KiB"), QStringLiteral("max_feed_kib"));
        QCOMPARE(failure, expected);
        // Cut off while it came, not read to its end.
        QVERIFY2(waitUntil([&] { return server.cutEarly() == 1; }, 20000),
                 qPrintable(QStringLiteral("%1 cut, %2 open, %3 bytes sent").arg(server.cutEarly()).arg(server.openConnections()).arg(server.written())));
    }

    // The bound holds while the answer arrives, also while the window's thread
    // is busy (a start building its first page): Qt holds only a small piece
    // of an answer nobody has read, so a server that streams without end has
    // sent at most the bound and 1 MiB (what the connection's buffers hold)
    // when the client cuts it.
    void boundsHoldWhileTheWindowIsBusy_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<qint64>("bound");
        constexpr qint64 MiB = 1024 * 1024;
        QTest::newRow("form post") << QStringLiteral("form post") << false << 4 * MiB;
        QTest::newRow("form post, length announced") << QStringLiteral("form post") << true << 4 * MiB;
        QTest::newRow("JSON road") << QStringLiteral("JSON road") << false << 4 * MiB;
        QTest::newRow("JSON post") << QStringLiteral("JSON post") << false << 4 * MiB;
        QTest::newRow("link document") << QStringLiteral("link document") << false << 3 * MiB;
        QTest::newRow("PDF viewer") << QStringLiteral("PDF viewer") << false << 3 * MiB;
        QTest::newRow("picture") << QStringLiteral("picture") << false << 2 * MiB;
        QTest::newRow("release feed") << QStringLiteral("release feed") << false << MiB;
    }
    void boundsHoldWhileTheWindowIsBusy()
    {
        QFETCH(QString, road);
        QFETCH(bool, announced);
        QFETCH(qint64, bound);
        constexpr qint64 MiB = 1024 * 1024;
        SettingsValues &v = Settings::instance().mutableValues();
        v.maxAnswerMiB = 4;
        v.maxDocumentMiB = 3;
        v.maxImageMiB = 2;
        v.maxFeedKiB = 1024;
        StreamingServer server(announced ? StreamingServer::Kind::HttpAnnounced : StreamingServer::Kind::HttpUnannounced,
                               road == QLatin1String("PDF viewer") ? "application/pdf" : "application/json");
        QVERIFY(server.start());
        RoadRun run;
        startRoad(road, server.url(road == QLatin1String("release feed") ? QStringLiteral("/releases") : QStringLiteral("/media/x")), run);
        QVERIFY(waitUntil([&] { return server.sent() > 0 || run.failure.has_value(); }, 20000));
        // The window's thread does something else for a while; the server goes on.
        QThread::msleep(400);
        QVERIFY(waitUntil([&] { return run.failure.has_value(); }, 20000));
        QVERIFY2(run.failure->contains(QLatin1String("larger than")), qPrintable(*run.failure));
        QVERIFY(waitUntil([&] { return server.ended() == 1; }, 20000));
        QCOMPARE(server.cut(), 1);
        QVERIFY2(server.sent() <= bound + MiB, qPrintable(QStringLiteral("%1 bytes sent for a bound of %2").arg(server.sent()).arg(bound)));
    }

    // The default bound of a REST answer admits a large account (100,000
    // projects answer about 43 MB); past a bound the refusal names the
    // setting to raise.
    void defaultBoundAdmitsALargeAccount()
    {
        constexpr qint64 MiB = 1024 * 1024;
        QVERIFY(NetworkHandler::maxAnswerBytes(NetworkHandler::AnswerKind::Json) >= 64 * MiB);
        FakeBackend backend;
        QVERIFY(backend.start());
        QByteArray rows;
        rows.reserve(44 * 1000 * 1000);
        rows += "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_list\":[";
        const QByteArray row = "{\"project_id\":\"000000\",\"project_name\":\"Tower of a large account, block\","
                               "\"project_location\":\"Ring road, sector twenty-one, the city\",\"image\":\"tower.jpg\","
                               "\"project_status\":\"Ongoing\",\"towers\":\"12\",\"units\":\"480\",\"sold\":\"211\","
                               "\"developer\":\"A developer of the city\",\"updated_at\":\"2026-12-17 10:00:00\","
                               "\"description\":\"Twelve towers of forty units each beside the ring road, with a club house, "
                               "a school, two parks and a market along the lake\"},";
        for (int i = 0; i < 100000; ++i)
            rows += row;
        rows.chop(1);
        rows += "]}}";
        QVERIFY(rows.size() > 43 * 1000 * 1000);
        FakeBackend::Reply big;
        big.body = rows;
        backend.on(QStringLiteral("ws-get-project-list"), big);
        const HttpResponse r = postTo(QUrl(backend.baseUrl() + QStringLiteral("/orvane-new/ws-get-project-list")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body.size(), rows.size());
    }

    // After a failure of the connection itself the pool is dropped: a Retry
    // opens a fresh connection instead of taking the next pooled one, which
    // went dead the same way (a network change, a NAT that forgot them all).
    void deadPooledConnectionsAreDropped()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        FakeBackend::Reply slow = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        slow.delayMs = 300; // three at once: three connections
        backend.on(QStringLiteral("ws-pooled"), slow);
        TcpRelay network(backend.port());
        QVERIFY(network.start());
        const QUrl url(network.url(QStringLiteral("http")) + QStringLiteral("/orvane-new/ws-pooled"));
        Settings::instance().mutableValues().httpTimeoutSeconds = 2;
        int answered = 0;
        QObject owner;
        for (int i = 0; i < 3; ++i)
            apiNetworkHandler().post(url, {}, &owner, [&](const HttpResponse &r) { answered += r.status == 200; });
        QVERIFY(waitUntil([&] { return answered == 3; }, 20000));
        QCOMPARE(network.connectionCount(), 3); // pooled, all kept open

        network.stallOpenConnections();
        backend.on(QStringLiteral("ws-pooled"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        const HttpResponse lost = postTo(url);
        QCOMPARE(failureKindName(lost.failure), QStringLiteral("TimedOut"));
        const HttpResponse retry = postTo(url);
        QCOMPARE(retry.status, 200);
        QCOMPARE(network.connectionCount(), 4);
        QCOMPARE(backend.count(QStringLiteral("ws-pooled")), 4);
    }

    // A stream reset after the status and part of the body reads as the same
    // cut answer as a connection that closes mid-body, on every road.
    void http2StreamResetIsACutAnswer_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::newRow("cancelled") << quint32(0x8);
        QTest::newRow("protocol error") << quint32(0x1);
        QTest::newRow("internal error") << quint32(0x2);
        QTest::newRow("refused stream") << quint32(0x7);
    }
    void http2StreamResetIsACutAnswer()
    {
        QFETCH(quint32, code);
        StreamResettingServer server(code);
        QNetworkRequest req = NetworkHandler::downloadRequest(server.url());
        req.setAttribute(QNetworkRequest::Http2DirectAttribute, true);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = NetworkHandler::manager().post(req, QByteArray("a=1"));
        QVERIFY(waitUntil([&] { return reply->isFinished(); }, 20000));
        QVERIFY(reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
        const HttpResponse r = NetworkHandler::responseOf(reply);
        QCOMPARE(r.status, 0);
        QCOMPARE(failureKindName(r.failure), QStringLiteral("ReplyCutOff"));
        QCOMPARE(r.failureText(), kCutOff);
        QCOMPARE(describeReply(reply), kCutOff);
        reply->deleteLater();
    }

    // A TLS front whose certificate is wrong is refused and the log says why
    // and for which host; one whose authority SSL_CERT_FILE or SSL_CERT_DIR
    // names is trusted.
    void tlsFront_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("trust"); // "", "file" or "dir"
        QTest::addColumn<QString>("refusal"); // a certificate error in Qt's words; "" = accepted
        QTest::newRow("unknown issuer") << "localhost" << ""
                                        << "The issuer certificate of a locally looked up certificate could not be found";
        QTest::newRow("host name mismatch") << "other-host" << "file"
                                            << "The host name did not match any of the valid hosts for this certificate";
        QTest::newRow("authority from SSL_CERT_FILE") << "localhost" << "file" << "";
        QTest::newRow("authority from SSL_CERT_DIR") << "localhost" << "dir" << "";
    }
    void tlsFront()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QFETCH(QString, certificate);
        QFETCH(QString, trust);
        QFETCH(QString, refusal);
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on(QStringLiteral("ws-op"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        TcpRelay front(backend.port());
        QVERIFY(front.useTls(TcpRelay::tlsFixture(certificate + QStringLiteral(".pem")), TcpRelay::tlsFixture(certificate + QStringLiteral(".key"))));
        QVERIFY(front.start());
        QTemporaryDir dir;
        OperatorTrust operatorTrust;
        if (trust == QLatin1String("file")) {
            QCOMPARE(operatorTrust.trust("SSL_CERT_FILE", TcpRelay::tlsFixture(QStringLiteral("test-ca.pem"))), 1);
        } else if (trust == QLatin1String("dir")) {
            QVERIFY(QFile::copy(TcpRelay::tlsFixture(QStringLiteral("test-ca.pem")), dir.filePath(QStringLiteral("orvane-test.pem"))));
            QCOMPARE(operatorTrust.trust("SSL_CERT_DIR", QStringLiteral("/nonexistent:") + dir.path()), 1);
        }

        g_lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordLine);
        const HttpResponse r = postTo(QUrl(front.url(QStringLiteral("https")) + QStringLiteral("/orvane-new/ws-op")));
        qInstallMessageHandler(previous);
        if (refusal.isEmpty()) {
            QCOMPARE(r.status, 200);
            QCOMPARE(backend.count(QStringLiteral("ws-op")), 1);
            return;
        }
        QCOMPARE(failureKindName(r.failure), QStringLiteral("TlsFailure"));
        QCOMPARE(backend.count(QStringLiteral("ws-op")), 0);
        const QStringList named = g_lines.filter(QStringLiteral("orvane.net: certificate of 127.0.0.1 refused: "));
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(refusal), qPrintable(named.first()));
        QVERIFY(g_lines.contains(QStringLiteral("orvane.net: request failed: ws-op TlsFailure")));
        // Never accepted on a second try either.
        QCOMPARE(postTo(QUrl(front.url(QStringLiteral("https")) + QStringLiteral("/orvane-new/ws-op"))).status, 0);
        QCOMPARE(backend.count(QStringLiteral("ws-op")), 0);
    }
};

ORVANE_TEST_MAIN(TestConnections)
#include "tst_connections.moc"
