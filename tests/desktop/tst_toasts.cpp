// Toasts and payload routing: the toast service facade with a recording
// platform side, the start-up hooks' payload gate, and the navigator.

#include "TestMain.h"
#include "DesktopTestSupport.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "platform/NotificationIcon.h"
#include "platform/NotificationService.h"
#include "shell/DesktopServices.h"
#include "shell/StartupServices.h"
#include "ui/Navigator.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QFileInfo>
#include <QtTest>

namespace orvane { void registerAllModules(); }

using namespace orvane;
using namespace orvane::testing;
using platform::NotificationService;

namespace {
// A screen that shows what its route argument carried.
class ArgsScreen : public QLabel {
public:
    // The pointer may be null, since a route can be opened without args. Both ids then stay empty
    // and the label shows nothing, so a test can tell an empty hand-over from a lost one.
    explicit ArgsScreen(const NotificationArgs *args)
    {
        setObjectName(QStringLiteral("ArgsScreen"));
        if (args) {
            projectId = args->project_id;
            towerId = args->response.towar_id;
        }
        setText(projectId);
    }
    QString projectId;
    QString towerId;
};

// A payload that passes every check of the gate: a route that a notification names and that has a
// screen here, and args that convert to the record. project_id is a JSON number while towar_id is
// text. Rows that expect success use it unchanged, so a new required field in the record has to be
// added here too.
const QString kLegal = QStringLiteral("{\"route\":\"/legal\",\"args\":{\"notification_type\":\"legal\",\"project_id\":12,"
                                      "\"project_name\":\"Palm Court\",\"response\":{\"towar_id\":\"3\"}}}");
} // namespace

// Most tests build their own NotificationService with fake backends, so they share nothing.
// payloadGate and handOffOpensTheScreenThroughTheRootsRouter work on process-wide state instead:
// the preferences, the route registry and the navigator.
class TestToasts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateEnvironment();
        // The routes as the modules declare them at start-up, with stand-in
        // screens on three of them and none on the others.
        registerAllModules();
        ui::RouteRegistry::instance().clear();
        ui::RouteRegistry::instance().add(QStringLiteral("/legal"), [](const NotificationArgs *a) { return new ArgsScreen(a); });
        // /tutorial has a screen but belongs to no notification type, so when the gate refuses it
        // the reason is the missing type and not a missing screen.
        ui::RouteRegistry::instance().add(QStringLiteral("/tutorial"), [](const NotificationArgs *a) { return new ArgsScreen(a); });
        ui::RouteRegistry::instance().add(QStringLiteral("/paymentRequestedViewScreen"), [](const NotificationArgs *a) { return new ArgsScreen(a); });
    }
    void init()
    {
        // Each test starts with user 41 signed in, because the gate refuses any payload while no
        // user id is stored. The one row that needs a signed-out state removes the id itself.
        Preferences::instance().clear();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("41"));
    }

    void externalArgsRestoreThenDeliverJoinedText_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected"); // what happened, in order
        // A start without arguments must not even raise the window, so the expected list is empty
        // rather than holding a lone "restore".
        QTest::newRow("no arguments") << QStringList() << QStringList();
        QTest::newRow("one argument holding the payload") << QStringList{kLegal} << QStringList{QStringLiteral("restore"), kLegal};
        // A command line that was split at a blank comes in as two pieces. Joined with one blank
        // they are JSON again, because white space between the comma and "args" has no meaning
        // there.
        QTest::newRow("two arguments joined with one blank")
            << QStringList{QStringLiteral("{\"route\":\"/legal\","), QStringLiteral("\"args\":{}}")}
            << QStringList{QStringLiteral("restore"), QStringLiteral("{\"route\":\"/legal\", \"args\":{}}")};
    }
    void externalArgsRestoreThenDeliverJoinedText()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        NotificationService toasts;
        // Both callbacks append to the same list, so one comparison checks what was called, how
        // often and in which order.
        QStringList happened;
        toasts.setRestoreWindow([&] { happened.append(QStringLiteral("restore")); });
        toasts.setPayloadCallback([&](const QString &p) { happened.append(p); });
        toasts.handleExternalArgs(args);
        QCOMPARE(happened, expected);
    }

    void clickOnToastRestoresThenDelivers()
    {
        NotificationService toasts;
        // The service takes ownership through the unique_ptr. The raw pointer is kept only to
        // drive and inspect the fake, and is valid as long as the service holds the backend.
        auto *backend = new FakeToastBackend;
        toasts.setBackend(std::unique_ptr<FakeToastBackend>(backend));
        QVERIFY(toasts.init());
        QStringList happened;
        toasts.setRestoreWindow([&] { happened.append(QStringLiteral("restore")); });
        // The payload of this click is dropped, not queued: once a callback is set, the second
        // click delivers kLegal a single time, and the final list holds two restores but one
        // payload.
        backend->click(kLegal); // before the root exists: restored, nothing else
        QCOMPARE(happened, QStringList{QStringLiteral("restore")});
        toasts.setPayloadCallback([&](const QString &p) { happened.append(p); });
        backend->click(kLegal);
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(happened, (QStringList{QStringLiteral("restore"), QStringLiteral("restore"), kLegal}));
    }

    void toastIdsAndIdentity()
    {
        NotificationService toasts;
        auto *backend = new FakeToastBackend;
        toasts.setBackend(std::unique_ptr<FakeToastBackend>(backend));
        // The id is made from the low 32 bits of the clock with the top bit cleared.
        // 0x123487654321 leaves 0x87654321, and masking with 0x7fffffff gives 0x07654321. The
        // value is chosen so that both the cut and the mask change something.
        qint64 now = 0x1234'8765'4321LL;
        toasts.setClock([&] { return now; });
        // A toast shown before init() is lost, not kept for later: nothing has reached the backend
        // here, and the count after the three toasts below is 3, not 4.
        toasts.show(QStringLiteral("before init"), QStringLiteral("{}"));
        QVERIFY(backend->shown.isEmpty());

        // This has to be set before init(), because that is when the backend receives its
        // identity. The id must arrive there exactly as configured.
        Settings::instance().mutableValues().toastActivatorGuid = QStringLiteral("0f0e0d0c-aaaa-bbbb-cccc-000011112222");
        QVERIFY(toasts.init());
        QCOMPARE(backend->identity.appName, QStringLiteral("Orvane Tarvel"));
        QCOMPARE(backend->identity.appUserModelId, QStringLiteral("com.orvane.tarvel"));
        QCOMPARE(backend->identity.activatorGuid, QStringLiteral("0f0e0d0c-aaaa-bbbb-cccc-000011112222"));
        // The icon is only named at start-up; the first toast writes it.
        QVERIFY(backend->identity.iconPath.endsWith(QStringLiteral("/orvane/app_icon.png")));
        QVERIFY(!QFileInfo::exists(backend->identity.iconPath));
        // This call writes the picture and returns the path it was given. The checks around it
        // show the file absent before and readable as an image afterwards.
        QCOMPARE(platform::NotificationIcon::readyToastIconFile(backend->identity.iconPath), backend->identity.iconPath);
        QVERIFY(!QImage(backend->identity.iconPath).isNull());

        toasts.show(QStringLiteral("one"), QStringLiteral("{\"route\":\"/\",\"args\":null}"));
        toasts.show(QStringLiteral("two"), QStringLiteral("{}"));
        // The clock lambda holds now by reference, so adding one here moves the service's time by
        // one millisecond and the third id becomes 0x07654322.
        now += 1;
        toasts.show(QStringLiteral("three"), QStringLiteral("{}"));
        QCOMPARE(backend->shown.size(), 3);
        QCOMPARE(backend->shown.at(0).id, quint32(0x87654321LL & 0x7fffffff));
        QCOMPARE(backend->shown.at(1).id, backend->shown.at(0).id); // same millisecond, same id
        QCOMPARE(backend->shown.at(2).id, backend->shown.at(0).id + 1);
        // The message goes into the body and the title stays empty, while the payload is passed
        // through character for character.
        QCOMPARE(backend->shown.at(0).title, QString());
        QCOMPARE(backend->shown.at(0).body, QStringLiteral("one"));
        QCOMPARE(backend->shown.at(0).payload, QStringLiteral("{\"route\":\"/\",\"args\":null}"));
        // Settings is shared by the whole process, so it is loaded again to drop the activator id
        // set above before other tests read it.
        Settings::instance().reload();
    }

    void initFallsBackWhenThePlatformServiceIsMissing_data()
    {
        QTest::addColumn<bool>("primaryOk");
        QTest::addColumn<bool>("fallbackOk");
        QTest::addColumn<QString>("shownBy"); // "" = nothing shows
        // The fallback could start in this row as well, so the row shows that it is left alone
        // when the primary one works.
        QTest::newRow("primary") << true << true << "primary";
        QTest::newRow("fallback") << false << true << "fallback";
        QTest::newRow("none") << false << false << "";
    }
    void initFallsBackWhenThePlatformServiceIsMissing()
    {
        QFETCH(bool, primaryOk);
        QFETCH(bool, fallbackOk);
        QFETCH(QString, shownBy);
        NotificationService toasts;
        // Both fakes are read after init() has picked one, so the service must keep the unused
        // backend alive as well. Destroying it early would leave these pointers dangling.
        auto *primary = new FakeToastBackend;
        auto *fallback = new FakeToastBackend;
        primary->initOk = primaryOk;
        fallback->initOk = fallbackOk;
        toasts.setBackend(std::unique_ptr<FakeToastBackend>(primary));
        toasts.setFallbackBackend(std::unique_ptr<FakeToastBackend>(fallback));
        QCOMPARE(toasts.init(), !shownBy.isEmpty());
        // This is called in the "none" row too: without a working backend show() has to return
        // quietly, and neither fake may record anything.
        toasts.show(QStringLiteral("m"), QStringLiteral("{}"));
        QCOMPARE(primary->shown.size(), shownBy == QLatin1String("primary") ? 1 : 0);
        QCOMPARE(fallback->shown.size(), shownBy == QLatin1String("fallback") ? 1 : 0);
        // Only the backend in use may deliver clicks.
        QStringList got;
        toasts.setPayloadCallback([&](const QString &p) { got.append(p); });
        primary->click(QStringLiteral("p"));
        fallback->click(QStringLiteral("f"));
        QCOMPARE(got, shownBy == QLatin1String("primary")   ? QStringList{QStringLiteral("p")}
                      : shownBy == QLatin1String("fallback") ? QStringList{QStringLiteral("f")}
                                                             : QStringList());
    }

    // Each refused row breaks one condition, so the logged text tells which check stopped it. When
    // a check is added to the gate, the accepted rows must be made to meet it as well.
    void payloadGate_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("logged"); // "" = passes the gate
        QTest::newRow("registered notification route") << kLegal << true << "";
        QTest::newRow("the payment requests' route") << "{\"route\":\"/paymentRequestedViewScreen\",\"args\":{}}" << true << "";
        QTest::newRow("nobody signed in") << kLegal << false << "❌ Invalid notification payload: nobody is signed in";
        QTest::newRow("not JSON") << "open /legal" << true << "❌ Invalid notification payload: not a JSON object";
        QTest::newRow("route not text") << "{\"route\":5,\"args\":{}}" << true << "❌ Invalid notification payload: route is not text";
        QTest::newRow("a route no notification names") << "{\"route\":\"/tutorial\",\"args\":{}}" << true
                                                       << "❌ Invalid notification payload: unknown route /tutorial";
        QTest::newRow("a notification route nobody registered") << "{\"route\":\"/budgetScreen\",\"args\":{}}" << true
                                                                << "❌ Invalid notification payload: route not available /budgetScreen";
        QTest::newRow("args null") << "{\"route\":\"/legal\",\"args\":null}" << true
                                   << "❌ Invalid notification payload: args is not an object";
        // The home route needs no notification type, but it is not excused from having an args
        // object.
        QTest::newRow("home route without args") << "{\"route\":\"/\",\"args\":null}" << true
                                                 << "❌ Invalid notification payload: args is not an object";
        QTest::newRow("home route") << "{\"route\":\"/\",\"args\":{}}" << true << "";
        // msg has to be text, so the number 7 makes the conversion to the record fail. The star
        // asks for exactly one line with the usual beginning, leaving the converter's own wording
        // open.
        QTest::newRow("args break the record") << "{\"route\":\"/legal\",\"args\":{\"msg\":7}}" << true << "*";
    }
    void payloadGate()
    {
        QFETCH(QString, payload);
        QFETCH(bool, signedIn);
        QFETCH(QString, logged);
        if (!signedIn)
            Preferences::instance().remove(PrefKey::userId);
        // The capture starts before the gate is called, and only lines of the toast category are
        // compared, so output from other parts does not disturb the count.
        LogCapture capture;
        QCOMPARE(shell::payloadMayOpen(payload), logged.isEmpty());
        const QStringList lines = capture.lines("orvane.toast");
        if (logged.isEmpty())
            QVERIFY(lines.isEmpty());
        else if (logged == QLatin1String("*"))
            QVERIFY(lines.size() == 1 && lines.first().startsWith(QStringLiteral("❌ Invalid notification payload: ")));
        else
            QCOMPARE(lines, QStringList{logged});
    }

    // The hooks start-up gets: a later start's payload restores the window, then
    // the application root's router opens the screen, with the payload's args.
    void handOffOpensTheScreenThroughTheRootsRouter()
    {
        ScreenHarness h;
        shell::StartupServices services;
        shell::installDesktopServices(services);
        int routed = 0;
        // Plays the part of the application root's router. A QVERIFY that fails in here leaves
        // only the lambda, so the screen would not be pushed and the checks after the call would
        // fail as well.
        services.setPayloadCallback([&](const QString &payload) {
            ++routed;
            const QJsonObject obj = QJsonDocument::fromJson(payload.toUtf8()).object();
            const auto args = NotificationArgs::fromJson(obj.value(QStringLiteral("args")).toObject());
            QVERIFY(args.ok());
            ui::Navigator::instance().pushNamed(obj.value(QStringLiteral("route")).toString(), args.value());
        });
        services.handleExternalArgs({QStringLiteral("{\"route\":\"/legal\","), QStringLiteral("\"args\":{\"project_id\":12,\"response\":{\"towar_id\":\"3\"}}}")});
        QCOMPARE(routed, 1);
        auto *screen = dynamic_cast<ArgsScreen *>(ui::Navigator::instance().current());
        QVERIFY(screen);
        // The number 12 of the payload has become the text "12" on its way through
        // NotificationArgs.
        QCOMPARE(screen->projectId, QStringLiteral("12"));
        QCOMPARE(screen->towerId, QStringLiteral("3"));

        // A payload the gate refuses never reaches the router.
        services.handleExternalArgs({QStringLiteral("{\"route\":\"/tutorial\",\"args\":{}}")});
        services.handleExternalArgs({});
        QCOMPARE(routed, 1);
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        // The callback holds routed by reference, so it is removed from the hooks and from the
        // process-wide service before this function's variables go away.
        services.setPayloadCallback({});
        platform::NotificationService::instance().setPayloadCallback({});
    }

    void iconIsOurs()
    {
        const QImage img = platform::NotificationIcon::image(64);
        QCOMPARE(img.size(), QSize(64, 64));
        QCOMPARE(img.pixelColor(1, 1).alpha(), 0);          // rounded corner
        QCOMPARE(img.pixelColor(32, 20).rgb(), qRgb(255, 255, 255)); // the tower
        QVERIFY(!platform::NotificationIcon::icon().isNull());
    }
};

ORVANE_TEST_MAIN(TestToasts)
#include "tst_toasts.moc"
