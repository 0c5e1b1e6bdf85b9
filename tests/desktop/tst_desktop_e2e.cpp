// The real program, end to end on loopback: a signed-in user's first instance
// connects the notification socket, a pushed notification becomes a
// freedesktop toast, a click on it opens the screen it names, a second start
// hands its payload over and exits, and the auto-start entry is written.
// Runs on the tests' private session bus (see cmake/Orvane.cmake); the
// notification server is this test.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "FakeSocketServer.h"
#include "TestSupport.h"

#include "core/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>

using namespace orvane;
using namespace orvane::testing;

namespace {
// Runs the real program as a child process against fakes served by this test process: an
// application backend, a notification socket and a notification server on the session bus.
// initTestCase stores a signed-in user, points the child at the fakes through environment
// variables and starts it. The later slots then observe that one running instance, so they share
// its state and depend on their order. The program's screens cannot be seen from here; an opened
// screen is recognised by the requests it sends to the backend.
const QString kProgram = QStringLiteral(ORVANE_PROGRAM);
const QString kMobile = QStringLiteral("+91 98765 43210");
// Serves both as the data of the pushed notification and as the args of the second start. Its
// project_id of 7 is what the backend request is checked for.
const QByteArray kData = "{\"notification_type\":\"slaberrordetails\",\"msg\":\"Slab issue\",\"project_id\":\"7\","
                         "\"project_name\":\"Palm Court\",\"response\":{\"project_id\":\"7\",\"towar_id\":\"2\","
                         "\"slab_id\":\"3\",\"slab_check_type\":\"1\"}}";
} // namespace

class TestDesktopEndToEnd : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    FakeSocketServer m_socket;
    FakeNotificationServer *m_toasts = nullptr;
    // Declared after the fakes and so destroyed before them: the child does not outlive the
    // servers it talks to.
    QProcess m_first;
    // Used for both starts, so that the second finds the same hand-off port and the same folders
    // as the first.
    QProcessEnvironment m_env;

    // Either request counts as the issue screen having opened. The total keeps growing over the
    // run, so a test notes it before acting and waits for a higher number.
    int issueRequests() const
    {
        return m_backend.count(QStringLiteral("ws-get-slab-issue-report")) + m_backend.count(QStringLiteral("ws-get-issue-in-type"));
    }

private Q_SLOTS:
    // The order matters: the fakes start first because their addresses go into the environment,
    // the preferences and the desktop file are written next, and the program starts last and finds
    // everything in place.
    void initTestCase()
    {
        isolateEnvironment();
        QVERIFY(QFile::exists(kProgram));
        QVERIFY(m_backend.start());
        QVERIFY(m_socket.start());
        m_toasts = FakeNotificationServer::registerOnSessionBus();
        QVERIFY2(m_toasts, "run under dbus-run-session");

        // A user who signed in on an earlier run.
        Preferences &prefs = Preferences::instance();
        prefs.setBool(PrefKey::isFirstRun, false);
        prefs.setString(PrefKey::userId, QStringLiteral("41"));
        prefs.setString(PrefKey::mobileNo, kMobile);
        prefs.setString(PrefKey::loginType, QStringLiteral("developer"));
        // Written on a worker: on the disk before the program reads it.
        prefs.flush();

        // Listening without a port number lets the system pick a free one. The probe gives it up
        // again so that the program can listen there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString handoffPort = QString::number(probe.serverPort());
        probe.close();
        // Copied after isolateEnvironment(), so the child inherits the XDG folders and the session
        // bus that this process uses.
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("ORVANE_BACKEND_URL"), m_backend.baseUrl());
        m_env.insert(QStringLiteral("ORVANE_RELEASE_URL"), m_backend.baseUrl());
        m_env.insert(QStringLiteral("ORVANE_PROBE_ADDRESSES"), QStringLiteral("127.0.0.1:") + QString::number(m_backend.port()));
        m_env.insert(QStringLiteral("ORVANE_SOCKET_URL"), m_socket.baseUrl());
        m_env.insert(QStringLiteral("ORVANE_HANDOFF_PORT"), handoffPort);
        // The program installed for this user: its desktop file among the applications.
        const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + QStringLiteral("/com.orvane.tarvel.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=Orvane Tarvel\nExec=") + QFile::encodeName(kProgram) + "\n");
        // Closing writes the content out before the program starts. The desktop-entry hint checked
        // later depends on this file.
        entry.close();
        m_first.setProcessEnvironment(m_env);
        m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_first.start(kProgram, {});
        QVERIFY(m_first.waitForStarted(10000));
    }
    void cleanupTestCase()
    {
        // Qt Test calls this even when initTestCase failed, so the program may never have started.
        if (m_first.state() != QProcess::NotRunning) {
            m_first.kill();
            m_first.waitForFinished(5000);
        }
    }

    void socketConnectsWithTheStoredNumber()
    {
        QVERIFY(m_socket.waitForConnections(1, 60000));
        QCOMPARE(m_socket.requestUrls().first().path(), QStringLiteral("/socket"));
        // The stored number is +91 98765 43210. The plus sign has to travel as %2B, since a bare +
        // in a query can be read as a space, and each space becomes %20.
        QCOMPARE(m_socket.requestUrls().first().query(QUrl::FullyEncoded), QStringLiteral("userId=%2B91%2098765%2043210"));
        // The application root is up (it asks for the version gate) before a toast can open anything.
        QVERIFY(m_backend.waitFor(QStringLiteral("ws-force-update-popup"), 1, 60000));
    }

    void pushedNotificationIsATapThatOpensItsScreen()
    {
        QVERIFY(waitUntil([&] { return m_socket.openClients() == 1; }, 30000));
        QCOMPARE(m_socket.pushNotification(QStringLiteral("Slab 3 has a new issue"), kData), 1);
        QVERIFY(waitUntil([&] { return m_toasts->calls.size() == 1; }, 30000));
        const FakeNotificationServer::Call toast = m_toasts->calls.first();
        QCOMPARE(toast.appName, QStringLiteral("Orvane Tarvel"));
        QCOMPARE(toast.summary, QStringLiteral("Orvane Tarvel"));
        QCOMPARE(toast.body, QStringLiteral("Slab 3 has a new issue"));
        QCOMPARE(toast.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.orvane.tarvel"));
        QCOMPARE(toast.actions.value(0), QStringLiteral("default"));

        const int before = issueRequests();
        // Notify returns nextId and then raises it: the first toast got 7 and nextId is now 8. So
        // nextId - 1 is our toast, while nextId + 100, here 108, belongs to none.
        Q_EMIT m_toasts->ActionInvoked(m_toasts->nextId + 100, QStringLiteral("default")); // not ours
        Q_EMIT m_toasts->ActionInvoked(m_toasts->nextId - 1, QStringLiteral("default"));
        QVERIFY(waitUntil([&] { return issueRequests() > before; }, 30000));
        const QString op = m_backend.count(QStringLiteral("ws-get-issue-in-type")) ? QStringLiteral("ws-get-issue-in-type")
                                                                                   : QStringLiteral("ws-get-slab-issue-report");
        // The user_id field carries the mobile number, not the stored user id 41.
        QCOMPARE(m_backend.last(op).field(QStringLiteral("user_id")), kMobile);
        QCOMPARE(m_backend.last(op).field(QStringLiteral("project_id")), QStringLiteral("7"));
    }

    void secondStartHandsItsPayloadOverAndExits()
    {
        const int before = issueRequests();
        QProcess second;
        second.setProcessEnvironment(m_env);
        // Neither argument is valid JSON alone. The screen can open only when the first instance
        // receives both and joins them in order.
        second.start(kProgram, {QStringLiteral("{\"route\":\"/issueRccReportScreen\","),
                                QStringLiteral("\"args\":") + QString::fromUtf8(kData) + QLatin1Char('}')});
        QVERIFY(second.waitForStarted(10000));
        // waitUntil keeps this process's event loop turning, so the fakes can go on answering
        // while the second start runs.
        QVERIFY(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(waitUntil([&] { return issueRequests() > before; }, 30000));
        QCOMPARE(m_first.state(), QProcess::Running);
        QCOMPARE(m_socket.connectionCount(), 1); // the second start never opened a socket
    }

    void autoStartEntryNamesTheProgram()
    {
        // Read without waiting: the program has been running since initTestCase and has had the
        // earlier tests' time to write the entry.
        QFile entry(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/Orvane_Tarvel.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // The line breaks on both sides tie the match to a whole line, so the quoted path must
        // stand there without arguments. canonicalFilePath() resolves symbolic links, and the
        // entry has to name that resolved path.
        QVERIFY(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("\nExec=\"") + QFileInfo(kProgram).canonicalFilePath() + QStringLiteral("\"\n")));
    }
};

ORVANE_TEST_MAIN(TestDesktopEndToEnd)
#include "tst_desktop_e2e.moc"
