// Single instance: the per-user lock and the loopback hand-off, with a real
// second process (desktop_helper) and raw loopback connections.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/RuntimeFolder.h"
#include "core/Settings.h"
#include "net/SingleInstanceIpc.h"
#include "platform/InstanceGuard.h"
#include "platform/NotificationService.h"
#include "platform/TrayService.h"
#include "shell/DesktopServices.h"
#include "shell/StartupServices.h"
#include "ui/Navigator.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

namespace orvane { void registerAllModules(); }

using namespace orvane;
using namespace orvane::testing;

namespace {

const QString kHelper = QStringLiteral(ORVANE_DESKTOP_HELPER);

// Runs the helper to its end; its exit code (-1 when it did not end).
int runHelper(const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(kHelper, args);
    if (!p.waitForStarted(10000))
        return -1;
    // The helper blocks on its own sockets; our event loop must serve the server meanwhile.
    if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, 20000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput().trimmed();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// What a sender presents first: the first instance's token and a line break.
QByteArray tokenLine(quint16 port)
{
    QFile f(SingleInstanceIpc::tokenPath(port));
    return f.open(QIODevice::ReadOnly) ? f.readAll() + '\n' : QByteArray();
}

bool closedToOthers(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (QFile::permissions(path) & others) == 0;
}


} // namespace

class TestHandoff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        QVERIFY2(QFile::exists(kHelper), qPrintable(kHelper));
        // The routes as the modules declare them at start-up, without their screens.
        registerAllModules();
        ui::RouteRegistry::instance().clear();
    }

    void secondProcessDeliversItsArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("two texts in order") << QStringList{QStringLiteral("{\"route\":\"/legal\","), QStringLiteral("\"args\":{}}")};
        QTest::newRow("no arguments") << QStringList();
        QTest::newRow("blanks, quotes and non-ASCII") << QStringList{QStringLiteral("Bügel \"✓\""), QStringLiteral("a  b"), QString()};
    }
    void secondProcessDeliversItsArguments()
    {
        QFETCH(QStringList, args);
        SingleInstanceIpc server;
        QList<QStringList> got;
        QVERIFY(server.startServer([&](const QStringList &a) { got.append(a); }, unusedLoopbackPort()));
        QCOMPARE(runHelper(QStringList{QStringLiteral("send"), QString::number(server.serverPort())} + args), 0);
        QVERIFY(waitUntil([&] { return got.size() == 1; }));
        QCOMPARE(got.first(), args);
        QVERIFY(waitUntil([&] { return server.openConnections() == 0; }));
    }

    void sendingWithNobodyListeningFails()
    {
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(unusedLoopbackPort()), QStringLiteral("x")}), 3);
        QVERIFY(!SingleInstanceIpc::sendArgs({QStringLiteral("x")}, unusedLoopbackPort(), 200));
    }

    // Whatever a local process sends, the server closes the connection, keeps
    // listening and still takes the next real message.
    void serverSurvivesWhatArrives_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("delivers"); // the odd connection itself is a message
        QTest::newRow("message split across writes") << "split" << true;
        QTest::newRow("sender keeps the connection open") << "no close" << true;
        QTest::newRow("text that is not JSON") << "garbage" << false;
        QTest::newRow("an array with a number") << "number element" << false;
        QTest::newRow("an object") << "object" << false;
        QTest::newRow("bytes that are not UTF-8") << "binary" << false;
        QTest::newRow("larger than the cap") << "oversized" << false;
        QTest::newRow("connects and sends nothing") << "idle" << false;
        QTest::newRow("200 rapid connections") << "flood" << false;
        QTest::newRow("a message without the token") << "no token" << false;
        QTest::newRow("a wrong token") << "wrong token" << false;
        QTest::newRow("the token cut short") << "short token" << false;
    }
    void serverSurvivesWhatArrives()
    {
        QFETCH(QString, kind);
        QFETCH(bool, delivers);
        SingleInstanceIpc server;
        HandoffLimits limits;
        limits.idleTimeoutMs = 150;
        server.setLimits(limits);
        QList<QStringList> got;
        QSignalSpy rejected(&server, &SingleInstanceIpc::messageRejected);
        QVERIFY(server.startServer([&](const QStringList &a) { got.append(a); }, unusedLoopbackPort()));
        const quint16 port = server.serverPort();

        const QByteArray token = tokenLine(port);
        QCOMPARE(token.size(), SingleInstanceIpc::TokenLength + 1);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        // Connected, and (unless told otherwise) the token presented.
        auto open = [&](bool withToken = true) -> QTcpSocket * {
            clients.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *c = clients.back().get();
            c->connectToHost(QHostAddress::LocalHost, port);
            if (!c->waitForConnected(5000))
                return nullptr;
            if (withToken)
                c->write(token);
            return c;
        };
        auto sendAndClose = [&](const QByteArray &bytes, bool withToken = true) {
            QTcpSocket *c = open(withToken);
            QVERIFY(c);
            c->write(bytes);
            c->flush();
            c->disconnectFromHost();
        };

        if (kind == QLatin1String("split")) {
            QTcpSocket *c = open();
            QVERIFY(c);
            c->write("[\"{\\\"route\\\":\\\"/le");
            c->flush();
            QVERIFY(waitUntil([&] { return server.pendingBytes() > 0; }));
            QVERIFY(got.isEmpty());
            c->write("gal\\\"}\",\"second\"]");
            c->flush();
            c->disconnectFromHost();
        } else if (kind == QLatin1String("no close")) {
            QTcpSocket *c = open();
            QVERIFY(c);
            c->write("[\"{\\\"route\\\":\\\"/legal\\\"}\",\"second\"]");
            c->flush();
            // The server closes it once the message is complete.
            QVERIFY(waitUntil([&] { return c->state() == QAbstractSocket::UnconnectedState; }));
        } else if (kind == QLatin1String("garbage")) {
            sendAndClose("open the vault");
        } else if (kind == QLatin1String("number element")) {
            sendAndClose("[\"a\",1]");
        } else if (kind == QLatin1String("object")) {
            sendAndClose("{\"route\":\"/legal\"}");
        } else if (kind == QLatin1String("binary")) {
            sendAndClose(QByteArray("[\"\xff\xfe\"]"));
        } else if (kind == QLatin1String("oversized")) {
            QTcpSocket *c = open();
            QVERIFY(c);
            c->write(QByteArray("[\"") + QByteArray(limits.maxMessageBytes + 10, 'a') + QByteArray("\"]"));
            // The server cuts it off without waiting for the end.
            QVERIFY(waitUntil([&] { return c->state() == QAbstractSocket::UnconnectedState; }));
        } else if (kind == QLatin1String("idle")) {
            QTcpSocket *c = open();
            QVERIFY(c);
            QVERIFY(waitUntil([&] { return c->state() == QAbstractSocket::UnconnectedState; }));
        } else if (kind == QLatin1String("flood")) {
            for (int i = 0; i < 200; ++i) {
                clients.push_back(std::make_unique<QTcpSocket>());
                QTcpSocket *c = clients.back().get();
                c->connectToHost(QHostAddress::LocalHost, port);
                if (i % 3 == 0)
                    c->write("[\"flood");
            }
            // Clients the kernel's accept queue turned away stay half-open on their side;
            // every connection the server did take is closed again.
            QVERIFY(waitUntil([&] { return rejected.count() >= 50 && server.openConnections() == 0; }, 20000));
        } else if (kind == QLatin1String("no token")) {
            sendAndClose("[\"{\\\"route\\\":\\\"/legal\\\"}\",\"second\"]", false);
        } else if (kind == QLatin1String("wrong token")) {
            QByteArray wrong = token;
            wrong[5] = wrong[5] == 'a' ? 'b' : 'a';
            sendAndClose(wrong + "[\"{\\\"route\\\":\\\"/legal\\\"}\",\"second\"]", false);
        } else if (kind == QLatin1String("short token")) {
            sendAndClose(token.left(20), false);
        }

        if (delivers) {
            QVERIFY(waitUntil([&] { return got.size() == 1; }));
            QCOMPARE(got.first(), (QStringList{QStringLiteral("{\"route\":\"/legal\"}"), QStringLiteral("second")}));
        } else {
            QVERIFY(waitUntil([&] { return rejected.count() >= 1; }));
        }
        QVERIFY(waitUntil([&] { return server.openConnections() == 0; }));
        QVERIFY(server.isListening());
        QCOMPARE(got.size(), delivers ? 1 : 0);

        // And the next second start still gets through.
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(port), QStringLiteral("after")}), 0);
        QVERIFY(waitUntil([&] { return !got.isEmpty() && got.last() == QStringList{QStringLiteral("after")}; }));
    }

    // With the start-up hooks: a second start's payload restores the window and
    // reaches the root's router; an empty list only restores.
    void handOffRestoresThenRoutes()
    {
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("41"));
        ui::RouteRegistry::instance().add(QStringLiteral("/legal"), [](const NotificationArgs *) { return new QLabel; });
        Settings::instance().mutableValues().handoffPort = unusedLoopbackPort();

        QWidget window;
        platform::TrayService::instance().init(&window);
        int restores = 0;
        shell::StartupServices services;
        shell::installDesktopServices(services);
        services.setRestoreHook([&] { ++restores; });
        QStringList routed;
        services.setPayloadCallback([&](const QString &p) { routed.append(p); });
        // What start-up installs: restore first, then the payload.
        QVERIFY(services.startHandoffServer([&](const QStringList &args) {
            services.restoreWindow(&window);
            services.handleExternalArgs(args);
        }));

        QVERIFY(!window.isVisible());
        // Another local connection without the token opens nothing.
        {
            QTcpSocket stranger;
            stranger.connectToHost(QHostAddress::LocalHost, Settings::instance().values().handoffPort);
            QVERIFY(stranger.waitForConnected(5000));
            stranger.write("[\"{\\\"route\\\":\\\"/legal\\\",\\\"args\\\":{\\\"project_id\\\":\\\"9\\\"}}\"]");
            QVERIFY(waitUntil([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
            QTest::qWait(50);
            QCOMPARE(restores, 0);
            QVERIFY(routed.isEmpty());
            QVERIFY(!window.isVisible());
        }
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(Settings::instance().values().handoffPort)}), 0);
        QVERIFY(waitUntil([&] { return restores == 1; }));
        QVERIFY(window.isVisible());
        QVERIFY(routed.isEmpty());

        window.hide();
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(Settings::instance().values().handoffPort),
                            QStringLiteral("{\"route\":\"/legal\","), QStringLiteral("\"args\":{\"project_id\":\"9\"}}")}),
                 0);
        QVERIFY(waitUntil([&] { return routed.size() == 1; }));
        QCOMPARE(routed.first(), QStringLiteral("{\"route\":\"/legal\", \"args\":{\"project_id\":\"9\"}}"));
        QVERIFY(window.isVisible());
        QVERIFY(restores >= 2);

        services.setRestoreHook({});
        platform::TrayService::instance().init(nullptr);
        platform::NotificationService::instance().setPayloadCallback({});
        Settings::instance().reload();
    }

    // The token is the user's alone (0600 in a 0700 folder) and goes with the
    // server; without it a second start hands nothing to whoever holds the port.
    void tokenFileIsPrivateAndGoesWithTheServer()
    {
        const quint16 port = unusedLoopbackPort();
        const QString path = SingleInstanceIpc::tokenPath(port);
        QVERIFY(path.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')));
        QVERIFY(!QFile::exists(path));
        {
            SingleInstanceIpc server;
            QVERIFY(server.startServer([](const QStringList &) {}, port));
            QVERIFY(QFile::exists(path));
            QVERIFY(closedToOthers(path));
            QVERIFY(QFile::permissions(path).testFlag(QFileDevice::ReadOwner));
            QVERIFY(RuntimeFolder::isPrivate(QFileInfo(path).absolutePath()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray token = f.readAll();
            QCOMPARE(token.size(), SingleInstanceIpc::TokenLength);
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(QString::fromLatin1(token)).hasMatch());
            server.stopServer();
            QVERIFY(!QFile::exists(path));
        }
        // A port held by someone else, with no token of ours: nothing is sent.
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::LocalHost, port));
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(port), QStringLiteral("{\"route\":\"/legal\"}")}), 3);
        QVERIFY(!squatter.hasPendingConnections());
    }

    // A local process that keeps every connection slot busy, each connection
    // sending one digit now and then and opened again as soon as it is closed,
    // holds up nobody: a real second start still hands over.
    void slowDripDoesNotHoldTheHandOff()
    {
        SingleInstanceIpc server;
        QList<QStringList> got;
        QVERIFY(server.startServer([&](const QStringList &a) { got.append(a); }, unusedLoopbackPort()));
        const quint16 port = server.serverPort();
        const int slots = HandoffLimits{}.maxOpenConnections;
        std::vector<std::unique_ptr<QTcpSocket>> drips;
        for (int i = 0; i < slots; ++i) {
            drips.push_back(std::make_unique<QTcpSocket>());
            drips.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        QTimer drip;
        connect(&drip, &QTimer::timeout, &drip, [&] {
            for (const auto &d : drips) {
                if (d->state() == QAbstractSocket::UnconnectedState)
                    d->connectToHost(QHostAddress::LocalHost, port);
                else if (d->state() == QAbstractSocket::ConnectedState)
                    d->write("a");
            }
        });
        drip.start(100);
        QVERIFY(waitUntil([&] { return server.openConnections() == slots; }));
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(port), QStringLiteral("through")}), 0);
        QVERIFY(waitUntil([&] { return got.size() == 1; }));
        QCOMPARE(got.first(), QStringList{QStringLiteral("through")});
        drip.stop();
        for (const auto &d : drips)
            d->abort();
        QVERIFY(waitUntil([&] { return server.openConnections() == 0; }));
    }

    // After a first instance died, whoever binds its port learns neither its
    // token nor the arguments of a later start: the sender asks for proof of
    // the token first. A first instance that starts while the port is taken
    // does not leave the old token in place either.
    void impostorOnThePortReceivesNothing()
    {
        const quint16 port = unusedLoopbackPort();
        const QString path = SingleInstanceIpc::tokenPath(port);
        QByteArray stale;
        {
            SingleInstanceIpc dead;
            QVERIFY(dead.startServer([](const QStringList &) {}, port));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            stale = f.readAll();
        }
        // What the instance that died left behind.
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(f.write(stale), stale.size());
        }
        QTcpServer impostor;
        QVERIFY(impostor.listen(QHostAddress::LocalHost, port));
        QByteArray received;
        connect(&impostor, &QTcpServer::newConnection, &impostor, [&] {
            while (QTcpSocket *c = impostor.nextPendingConnection()) {
                connect(c, &QTcpSocket::readyRead, c, [&received, c] {
                    received += c->readAll();
                    // An answer of the right form that proves nothing.
                    if (received.size() >= 66 && !c->property("answered").toBool()) {
                        c->setProperty("answered", true);
                        c->write(QByteArray(SingleInstanceIpc::TokenLength, 'f') + '\n');
                    }
                });
            }
        });
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(port), QStringLiteral("secret-argument")}), 3);
        QVERIFY(waitUntil([&] { return !received.isEmpty(); }));
        QVERIFY2(received.startsWith('?') && received.size() == 66, received.constData());
        QVERIFY(!received.contains("secret-argument"));
        QVERIFY(!received.contains(stale));

        SingleInstanceIpc next;
        QVERIFY(!next.startServer([](const QStringList &) {}, port));
        QFile f(path);
        QVERIFY(!f.open(QIODevice::ReadOnly) || f.readAll() != stale);
    }

    // Without XDG_RUNTIME_DIR the lock and the token still live in a folder
    // of the user's own, never in the shared temporary folder: also when the
    // usual stand-in for it cannot be had (something else holds its name).
    void privateFolderWithoutXdgRuntimeDir_data()
    {
        QTest::addColumn<bool>("standInTaken");
        QTest::newRow("no XDG_RUNTIME_DIR") << false;
        QTest::newRow("no XDG_RUNTIME_DIR, its stand-in taken") << true;
    }
    void privateFolderWithoutXdgRuntimeDir()
    {
        QFETCH(bool, standInTaken);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray tmp = qgetenv("TMPDIR");
        QTemporaryDir shared;
        auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        });
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", shared.path().toUtf8());
        if (standInTaken) {
            QFile squat(shared.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name)));
            QVERIFY(squat.open(QIODevice::WriteOnly));
        }
        const QString lock = platform::InstanceGuard::defaultLockPath();
        QVERIFY(!lock.isEmpty());
        const QString folder = QFileInfo(lock).absolutePath();
        QVERIFY2(RuntimeFolder::isPrivate(folder), qPrintable(folder));
        QVERIFY(folder != QDir(shared.path()).absolutePath());
        QVERIFY(folder != QDir(QDir::tempPath()).absolutePath());
        QCOMPARE(QFileInfo(SingleInstanceIpc::tokenPath(40404)).absolutePath(), folder);

        // The hand-off works there, with a real second process.
        SingleInstanceIpc server;
        QStringList got;
        QVERIFY(server.startServer([&](const QStringList &a) { got = a; }, unusedLoopbackPort()));
        QVERIFY(closedToOthers(SingleInstanceIpc::tokenPath(server.serverPort())));
        QCOMPARE(runHelper({QStringLiteral("send"), QString::number(server.serverPort()), QStringLiteral("x")}), 0);
        QVERIFY(waitUntil([&] { return got == QStringList{QStringLiteral("x")}; }));
    }

    void oneInstancePerUser()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY(platform::InstanceGuard::defaultLockPath().startsWith(runtime + QLatin1Char('/')));
        const QString lock = runtime + QStringLiteral("/guard-test.lock");

        platform::InstanceGuard first(lock);
        QVERIFY(first.isFirstInstance());
        QByteArray out;
        QCOMPARE(runHelper({QStringLiteral("guard"), lock}, &out), 0);
        QCOMPARE(out, QByteArray("second"));

        // A first instance that has run for days still holds its lock.
        QFile f(lock);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(runHelper({QStringLiteral("guard"), lock}, &out), 0);
        QCOMPARE(out, QByteArray("second"));

        first.release();
        QCOMPARE(runHelper({QStringLiteral("guard"), lock}, &out), 0);
        QCOMPARE(out, QByteArray("first"));
    }

    void lockOfADeadInstanceIsTakenOver()
    {
        const QString lock = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/stale-test.lock");
        QByteArray out;
        QCOMPARE(runHelper({QStringLiteral("crash-holding"), lock}, &out), 0);
        QCOMPARE(out, QByteArray("first"));
        QVERIFY(QFile::exists(lock)); // left behind
        platform::InstanceGuard next(lock);
        QVERIFY(next.isFirstInstance());
    }
};

ORVANE_TEST_MAIN(TestHandoff)
#include "tst_handoff.moc"
