// The client on a company network: behind an HTTP forward proxy of our own
// (tests/support/ForwardProxy), and with certificate authorities an operator
// names through SSL_CERT_FILE, which every connection, the release feed's
// included, trusts without being told again.

#include "TestMain.h"
#include "FakeBackend.h"
#include "ForwardProxy.h"
#include "TcpRelay.h"
#include "TestSupport.h"

#include "net/NetworkHandler.h"
#include "platform/ConnectivityProbe.h"
#include "platform/UpdateEngineFeed.h"

#include <QNetworkReply>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace orvane;
using namespace orvane::platform;
using namespace orvane::testing;

namespace {

HttpResponse postViaNetwork(const QUrl &url)
{
    std::optional<HttpResponse> got;
    QObject owner;
    apiNetworkHandler().post(url, {{QStringLiteral("a"), QStringLiteral("1")}}, &owner, [&](const HttpResponse &r) { got = r; });
    waitUntil([&] { return got.has_value(); }, 20000);
    return got.value_or(HttpResponse{});
}

// A name only the proxy knows: Qt must go through the proxy to reach it (a
// loopback address would be reached directly).
const QString kProbeHost = QStringLiteral("probe.orvane.test");
const QString kApiHost = QStringLiteral("api.orvane.test");
const QString kTlsHost = QStringLiteral("other-host.invalid"); // the name in other-host.pem

} // namespace

class TestCompanyNetwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolateEnvironment(); }
    void cleanup() { NetworkHandler::manager().clearConnectionCache(); }

    // The connectivity probe through the proxy: a tunnel that opens is the
    // internet; a proxy that refuses or is not there is none, and a probe
    // round that ends with the proxy's own connections inside its sockets
    // ends cleanly.
    void probeThroughProxy_data()
    {
        QTest::addColumn<QString>("proxyState"); // "tunnels", "refuses", "down"
        QTest::addColumn<bool>("reachable");
        QTest::newRow("the proxy opens the tunnel") << "tunnels" << true;
        QTest::newRow("the proxy refuses") << "refuses" << false;
        QTest::newRow("the proxy is down") << "down" << false;
    }
    void probeThroughProxy()
    {
        QFETCH(QString, proxyState);
        QFETCH(bool, reachable);
        FakeBackend backend;
        QVERIFY(backend.start());
        ForwardProxy proxy;
        QVERIFY(proxy.start());
        proxy.route(kProbeHost, backend.port());
        proxy.setRefusing(proxyState == QLatin1String("refuses"));
        QNetworkProxy via = proxy.proxy();
        if (proxyState == QLatin1String("down"))
            via.setPort(unusedLoopbackPort());
        ApplicationProxy applied(via);

        // Two addresses, so that the round ends with a socket still connecting
        // through the proxy beside the one that answered.
        TcpConnectivityProbe probe({{kProbeHost, backend.port()}, {kProbeHost, quint16(backend.port())}}, 5000);
        std::optional<bool> answer;
        QObject owner;
        probe.check(&owner, [&](bool r) { answer = r; });
        QVERIFY(waitUntil([&] { return answer.has_value(); }, 10000));
        QCOMPARE(*answer, reachable);
        // Whatever the round left behind goes without harm.
        QTest::qWait(50);
        const QString connect = QStringLiteral("CONNECT %1:%2").arg(kProbeHost).arg(backend.port());
        if (proxyState == QLatin1String("down"))
            QVERIFY(proxy.passed().isEmpty());
        else
            QVERIFY2(proxy.passed().contains(connect), qPrintable(proxy.passed().join(QLatin1Char('|'))));
    }

    // A request to the backend goes through the proxy as an absolute address;
    // one the proxy refuses is a failure, never an answer of the backend.
    void restThroughProxy_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::newRow("forwarded") << false;
        QTest::newRow("refused by the proxy") << true;
    }
    void restThroughProxy()
    {
        QFETCH(bool, refusing);
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on(QStringLiteral("ws-op"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        ForwardProxy proxy;
        QVERIFY(proxy.start());
        proxy.route(kApiHost, backend.port());
        proxy.setRefusing(refusing);
        ApplicationProxy applied(proxy.proxy());
        const QString url = QStringLiteral("http://%1:%2/orvane-new/ws-op").arg(kApiHost).arg(backend.port());
        const HttpResponse r = postViaNetwork(QUrl(url));
        QCOMPARE(proxy.passed(), QStringList{QStringLiteral("POST ") + url});
        if (refusing) {
            QVERIFY(!r.statusOk());
            QCOMPARE(backend.count(QStringLiteral("ws-op")), 0);
            return;
        }
        QCOMPARE(r.status, 200);
        QCOMPARE(backend.count(QStringLiteral("ws-op")), 1);
        QCOMPARE(backend.last(QStringLiteral("ws-op")).field(QStringLiteral("a")), QStringLiteral("1"));
    }

    // https through the proxy's tunnel, to a server whose authority only
    // SSL_CERT_FILE names: set as at start-up, taken in before the connection.
    void httpsThroughProxyTrustsTheOperatorsAuthority()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on(QStringLiteral("ws-op"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        TcpRelay front(backend.port());
        QVERIFY(front.useTls(TcpRelay::tlsFixture(QStringLiteral("other-host.pem")), TcpRelay::tlsFixture(QStringLiteral("other-host.key"))));
        QVERIFY(front.start());
        ForwardProxy proxy;
        QVERIFY(proxy.start());
        proxy.route(kTlsHost, front.port());
        ApplicationProxy applied(proxy.proxy());
        OperatorTrust operatorTrust;
        qputenv("SSL_CERT_FILE", TcpRelay::tlsFixture(QStringLiteral("test-ca.pem")).toUtf8());
        const HttpResponse r = postViaNetwork(QUrl(QStringLiteral("https://%1:%2/orvane-new/ws-op").arg(kTlsHost).arg(front.port())));
        QCOMPARE(r.status, 200);
        QCOMPARE(proxy.passed(), QStringList{QStringLiteral("CONNECT %1:%2").arg(kTlsHost).arg(front.port())});
        QCOMPARE(backend.count(QStringLiteral("ws-op")), 1);
    }

    // The update engine's own first check, with nothing before it, trusts
    // what SSL_CERT_FILE names as every other connection does.
    void releaseFeedTrustsTheOperatorsAuthority()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.onPath(QStringLiteral("/releases"), FakeBackend::json("{\"releases\":[]}"));
        TcpRelay front(backend.port());
        QVERIFY(front.useTls(TcpRelay::tlsFixture(QStringLiteral("localhost.pem")), TcpRelay::tlsFixture(QStringLiteral("localhost.key"))));
        QVERIFY(front.start());
        OperatorTrust operatorTrust;
        qputenv("SSL_CERT_FILE", TcpRelay::tlsFixture(QStringLiteral("test-ca.pem")).toUtf8());
        QTemporaryDir install;
        UpdateEngineFeed::Options o;
        o.installDir = install.path();
        o.executableName = QStringLiteral("orvane");
        o.installedVersion = QStringLiteral("2.5.4");
        o.restarter = [](const QString &, const QStringList &) { return true; };
        UpdateEngineFeed engine(o);
        std::optional<QString> initError;
        engine.initialise([&](const QString &e) { initError = e; });
        QVERIFY(waitUntil([&] { return initError.has_value(); }));
        QCOMPARE(*initError, QString());
        std::optional<UpdateCheck> answer;
        QObject owner;
        engine.isUpdateAvailable(QUrl(front.url(QStringLiteral("https")) + QStringLiteral("/releases")), &owner,
                                 [&](const UpdateCheck &c) { answer = c; });
        QVERIFY(waitUntil([&] { return answer.has_value(); }, 10000));
        QCOMPARE(answer->error, QString());
        QCOMPARE(answer->available, false);
        QCOMPARE(front.failedHandshakes(), 0);
    }
};

ORVANE_TEST_MAIN(TestCompanyNetwork)
#include "tst_companynetwork.moc"
