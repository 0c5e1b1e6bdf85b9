// Freedesktop notifications over a private session bus (dbus-run-session with
// tests/support/session-bus.conf, which starts nothing on demand), against a
// notification server registered by the test itself.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "FakeSocketServer.h"
#include "TestSupport.h"

#include "net/SocketService.h"
#include "platform/NotificationService.h"
#include "platform/linux/DBusToastBackend.h"
#include "platform/linux/XdgAutoStart.h"
#include "shell/DesktopServices.h"
#include "shell/StartupServices.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvane;
using namespace orvane::testing;
using platform::DBusToastBackend;
using platform::NotificationService;

// Drives the D-Bus toast backend through NotificationService and checks both directions: the
// Notify call that reaches the fake server, and the ActionInvoked and NotificationClosed signals
// that come back as clicks. The slots share one fake server, registered on first demand and kept
// for the rest of the run, so the case without a server has to come before those that call
// ensureServer(). The server's call list carries over too, and tests that count calls clear it
// first. Most slots build a Rig with a backend of its own; the last one goes through the
// NotificationService singleton.
class TestDBusToasts : public QObject {
    Q_OBJECT
    FakeNotificationServer *m_server = nullptr;

    // A failed registration leaves m_server null, so the next test tries again, and the false
    // result ends the calling test at its QVERIFY.
    bool ensureServer()
    {
        if (!m_server)
            m_server = FakeNotificationServer::registerOnSessionBus();
        return m_server != nullptr;
    }

    // A toast service over D-Bus whose clicks land in `clicked`.
    struct Rig {
        NotificationService toasts;
        // A plain pointer for the tests to look through; the constructor hands ownership to
        // toasts, so Rig must not delete it.
        DBusToastBackend *backend = new DBusToastBackend;
        QStringList clicked;
        Rig()
        {
            toasts.setBackend(std::unique_ptr<DBusToastBackend>(backend));
            // The callback holds the address of this Rig, which therefore has to stay in place
            // while toasts can still report a click.
            toasts.setPayloadCallback([this](const QString &p) { clicked.append(p); });
        }
        // Shows one toast and returns the server's id for it.
        uint show(const QString &message, const QString &payload)
        {
            // The spy is connected before show(), so the notified signal cannot slip past it. Its
            // first argument is the id the server chose.
            QSignalSpy notified(backend, &DBusToastBackend::notified);
            toasts.show(message, payload);
            // Returning 0 means that no answer came in time. It cannot be mistaken for a first
            // toast, as the fake server's ids start at 7.
            if (!waitUntil([&] { return notified.count() == 1; }))
                return 0;
            return notified.first().first().toUInt();
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        // When initTestCase fails, Qt Test skips the remaining test functions, so a missing bus is
        // reported once with its cause.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    // Runs first, before the fake server exists.
    void withoutNotificationServiceInitFails()
    {
        // Checks the precondition: if something already owned the name, the failure expected below
        // would not show how a missing service is handled.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value());
        DBusToastBackend backend;
        QString error;
        QVERIFY(!backend.init(platform::ToastIdentity::standard(), &error));
        QCOMPARE(error, QStringLiteral("no notification service on the session bus"));
    }

    void notifyArguments_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain server") << false << "Slab 4 & 5 <ready>" << "Slab 4 & 5 <ready>";
        // With body-markup the server reads the body as markup. Escaping turns <b> into &lt;b&gt;
        // and & into &amp;, so the user sees the characters of the message and not bold text.
        QTest::newRow("markup server gets the text escaped") << true << "Slab 4 & 5 <b>ready</b>"
                                                             << "Slab 4 &amp; 5 &lt;b&gt;ready&lt;/b&gt;";
    }
    void notifyArguments()
    {
        QFETCH(bool, markup);
        QFETCH(QString, message);
        QFETCH(QString, body);
        QVERIFY(ensureServer());
        m_server->calls.clear();
        // The two lists differ in body-markup alone, which makes it the capability that decides
        // about escaping. They are set before the Rig's backend asks for them.
        m_server->caps = markup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")}
                                : QStringList{QStringLiteral("body"), QStringLiteral("actions")};
        Rig rig;
        QVERIFY(rig.toasts.init());
        // The form of the body depends on the capabilities, so the toast has to wait until they
        // are known.
        QVERIFY(waitUntil([&] { return rig.backend->capabilitiesKnown(); }));
        QVERIFY(rig.show(message, QStringLiteral("{\"route\":\"/legal\",\"args\":{}}")) != 0);

        QCOMPARE(m_server->calls.size(), 1);
        const FakeNotificationServer::Call c = m_server->calls.first();
        QCOMPARE(c.appName, QStringLiteral("Orvane Tarvel"));
        // 0 asks for a new notification; another value would replace the one with that id.
        QCOMPARE(c.replacesId, 0u);
        // Who speaks in the summary (plain text for every server), the message in the body.
        QCOMPARE(c.summary, QStringLiteral("Orvane Tarvel"));
        QCOMPARE(c.body, body);
        QCOMPARE(c.actions.value(0), QStringLiteral("default"));
        QCOMPARE(c.actions.size() % 2, 0); // key, label pairs
        // -1 leaves it to the server how long the toast stays up.
        QCOMPARE(c.timeout, -1);
        const QUrl icon(c.icon);
        QVERIFY2(icon.isLocalFile() && QFileInfo::exists(icon.toLocalFile()), qPrintable(c.icon));
    }

    // The desktop-entry hint names our desktop file (without ".desktop") only
    // where a notification server looks for it, among the installed
    // applications; otherwise it is left out, never naming a file that is not there.
    void desktopEntryNamesAnInstalledApplication_data()
    {
        QTest::addColumn<QString>("file"); // written below the test's folder; empty: none
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no desktop file") << QString() << false << QString();
        QTest::newRow("only the auto-start entry") << QString() << true << QString();
        QTest::newRow("the user's applications") << "data/applications/com.orvane.tarvel.desktop" << true
                                                 << "com.orvane.tarvel";
        QTest::newRow("the system's applications") << "share/applications/com.orvane.tarvel.desktop" << false
                                                   << "com.orvane.tarvel";
    }
    void desktopEntryNamesAnInstalledApplication()
    {
        QFETCH(QString, file);
        QFETCH(bool, autostart);
        QFETCH(QString, hint);
        QVERIFY(ensureServer());
        QTemporaryDir dir;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), dataDirs = qgetenv("XDG_DATA_DIRS"), config = qgetenv("XDG_CONFIG_HOME");
        // A failing QVERIFY returns from the function at once. The guard puts the three variables
        // back on that path as well, so later tests do not see this test's folders.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_DATA_HOME", dataHome);
            qputenv("XDG_DATA_DIRS", dataDirs);
            qputenv("XDG_CONFIG_HOME", config);
        });
        // All three folders lie inside the temporary one, so an application installed on the
        // machine cannot supply the hint. The rows' paths follow from these names:
        // data/applications is the user's folder, share/applications the system's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(file)).path()));
            // entry closes at the end of this block, so the file is complete before the Rig exists
            // and the backend can look for it.
            QFile entry(dir.filePath(file));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Orvane Tarvel\nExec=orvane\n");
        }
        // An auto-start entry on its own does not count as an installed application: the second
        // row writes it and still expects no hint.
        if (autostart)
            QVERIFY(platform::xdg::writeAutostartEntry(QStringLiteral("/opt/orvane/orvane")));

        m_server->calls.clear();
        Rig rig;
        QVERIFY(rig.toasts.init());
        QVERIFY(rig.show(QStringLiteral("Slab 4 is ready"), QStringLiteral("{\"route\":\"/legal\",\"args\":{}}")) != 0);
        QCOMPARE(m_server->calls.size(), 1);
        const QVariantMap hints = m_server->calls.first().hints;
        // Presence is checked apart from the value, because value() gives an empty string for a
        // missing key and could not tell that from a hint sent empty.
        QCOMPARE(hints.contains(QStringLiteral("desktop-entry")), !hint.isEmpty());
        QCOMPARE(hints.value(QStringLiteral("desktop-entry")).toString(), hint);
        QCOMPARE(hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
    }

    void onlyClicksOnOurOwnIdsRoute()
    {
        QVERIFY(ensureServer());
        Rig rig;
        QVERIFY(rig.toasts.init());
        const QString first = QStringLiteral("{\"route\":\"/legal\",\"args\":{\"project_id\":\"1\"}}");
        const QString second = QStringLiteral("{\"route\":\"/sopScreen\",\"args\":{\"project_id\":\"2\"}}");
        const uint a = rig.show(QStringLiteral("one"), first);
        const uint b = rig.show(QStringLiteral("two"), second);
        QVERIFY(a && b && a != b);
        // Both toasts are open, listed in the order they were shown.
        QCOMPARE(rig.backend->openIds(), (QList<uint>{a, b}));

        // Another program's notification, our toast's other action, then our toast.
        Q_EMIT m_server->ActionInvoked(a + b + 100, QStringLiteral("default"));
        Q_EMIT m_server->ActionInvoked(a, QStringLiteral("snooze"));
        Q_EMIT m_server->ActionInvoked(b, QStringLiteral("default"));
        // The signals leave one connection in order, so once the click on b has arrived the two
        // before it have been handled too. A list holding just the second payload shows that they
        // were ignored.
        QVERIFY(waitUntil([&] { return !rig.clicked.isEmpty(); }));
        QCOMPARE(rig.clicked, QStringList{second});

        // A closed toast forgets its payload: a late click on it does nothing.
        QSignalSpy activated(rig.backend, &platform::ToastBackend::activated);
        Q_EMIT m_server->NotificationClosed(a, 2);
        Q_EMIT m_server->ActionInvoked(a, QStringLiteral("default"));
        const uint c = rig.show(QStringLiteral("three"), first); // a round trip behind the two signals
        QVERIFY(c);
        // The click took b off the list and the close took a off, which leaves c alone.
        QVERIFY(waitUntil([&] { return rig.backend->openIds() == QList<uint>{c}; }));
        QCOMPARE(activated.count(), 0);
        QCOMPARE(rig.clicked, QStringList{second});
        // A second click on an already clicked toast does nothing either.
        Q_EMIT m_server->ActionInvoked(c, QStringLiteral("default"));
        Q_EMIT m_server->ActionInvoked(c, QStringLiteral("default"));
        QVERIFY(waitUntil([&] { return rig.clicked.size() == 2; }));
        // The count reaches 2 with the first of the two clicks. Another round trip lets the second
        // one arrive before the list is compared.
        QVERIFY(rig.show(QStringLiteral("four"), first)); // round trip
        QCOMPARE(rig.clicked, (QStringList{second, first}));
    }

    // Start-up's hooks leave the bus alone until the first page is painted; a
    // notification that arrives before then still becomes a toast.
    void startupToastsAreSetUpOnFirstUse()
    {
        QVERIFY(ensureServer());
        m_server->calls.clear();
        shell::StartupServices services;
        shell::installDesktopServices(services);
        services.initToasts();
        NotificationService &toasts = NotificationService::instance();
        QVERIFY(!toasts.isInitialised());

        FakeSocketServer server;
        QVERIFY(server.start());
        SocketService &socket = SocketService::instance();
        SocketService::setNotificationGate(true);
        // The address has to be set before start(), which connects to it.
        socket.setServerBase(server.baseUrl());
        socket.start(QStringLiteral("9876543210"));
        QVERIFY(waitUntil([&] { return socket.isOpen(); }));
        QCOMPARE(server.pushNotification(QStringLiteral("Slab 3 has a new issue"), "{\"notification_type\":\"legal\"}"), 1);
        QVERIFY(waitUntil([&] { return m_server->calls.size() == 1; }));
        QCOMPARE(m_server->calls.first().body, QStringLiteral("Slab 3 has a new issue"));
        // The test made no init call on the service after finding it uninitialised, so the
        // arriving notification must have set it up.
        QVERIFY(toasts.isInitialised());
        QCOMPARE(toasts.activeBackend()->kind(), QStringLiteral("D-Bus notifications"));
        // The socket service is a singleton and outlives the local server, so the connection is
        // ended before the server is destroyed.
        socket.disconnect();
    }
};

ORVANE_TEST_MAIN(TestDBusToasts)
#include "tst_dbus_toasts.moc"
