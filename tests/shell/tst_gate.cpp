// The connectivity and version gate of the application root, its status
// pages, and the connectivity probe itself.

#include "TestMain.h"
#include "FakeUpdateEngine.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "shell/ApiFailWid.h"
#include "shell/AppRoutes.h"
#include "shell/ForcefullyUpdate.h"
#include "shell/LoadingPage.h"
#include "shell/MyApp.h"
#include "shell/NoInternetConnectionPage.h"
#include "shell/UnderMaintainence.h"
#include "shell/VersionGate.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTcpServer>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::shell;
using testing::FakeBackend;

// Starts the real application root against a fake backend, a fake connectivity probe and stub
// pages, then reads the object name of the page on show to learn what the gate decided. A case
// sets the server's reply or the probe's state first, starts the app with a chosen installed
// version, and then waits for a request or a page change. The settings, preferences, routes and
// backend are shared across the whole run, so init() resets much of that state and some cases put
// back what they alter. Other cases call the version functions, the address parser and the TCP
// probe directly, or show a status page alone and measure it. The metatype declaration lets a data
// row carry a yes, a no or an unknown as an optional bool.
Q_DECLARE_METATYPE(std::optional<bool>)

class TstGate : public QObject {
    Q_OBJECT

    std::shared_ptr<testing::FakeUpdateEngine> engine;
    // Shared with the app through deps(), so a case can flip reachable while the app runs and read
    // from calls how often it was asked.
    std::shared_ptr<testing::FakeProbe> probe;
    // One backend serves the whole run, as its port is part of the settings; init() forgets the
    // recorded requests so that counts start at zero.
    std::unique_ptr<FakeBackend> backend;
    // Owns the page on show through the widget tree. Being the last member, it is also the first
    // destroyed, before the backend and the fakes.
    std::unique_ptr<QWidget> window;

    // Builds the app's dependencies from the current engine and probe, so init() must have made
    // them first. The feed address is on the loopback interface, and a gate delay of 0 spares the
    // cases a wait before the first check.
    ShellDeps deps(const QString &installed = QStringLiteral("2.5.4"))
    {
        ShellDeps d;
        d.engine = engine;
        d.probe = probe;
        d.clock = std::make_shared<platform::ManualClock>();
        d.feedUrl = [] { return QUrl(QStringLiteral("http://127.0.0.1:9/releases")); };
        d.installedVersion = installed;
        d.gateDelayMs = 0;
        return d;
    }

    // Adding the page to the layout makes the window its parent, so the returned pointer is good
    // only until the next host() call or window.reset(). The zero margins let the page fill the
    // window exactly, which the pixel and geometry checks count on.
    QWidget *host(QWidget *w, QSize size = QSize(1100, 700))
    {
        window = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(window.get());
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(w);
        window->resize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return w;
    }

    // A returning, signed-in user: the gate runs after the start decision.
    MyApp *startSignedIn(const QString &installed = QStringLiteral("2.5.4"))
    {
        // Both preferences must be set before MyApp exists, because they decide the start page:
        // serverAnswers() finds the side menu there without waiting for it.
        Preferences::instance().setBool(PrefKey::isFirstRun, false);
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("9876543210"));
        return static_cast<MyApp *>(host(new MyApp(deps(installed))));
    }

    // Gives an empty string while there is no home page, so a polling wait can call it at any time
    // after the start.
    static QString homeName(MyApp *app) { return app->homePage() ? app->homePage()->objectName() : QString(); }

    // Used where the expected result is that nothing changes. There is no event to wait for then,
    // so the event loop runs for 60 ms to let an unwanted page change show itself.
    static void settle() { QTest::qWait(60); }

private Q_SLOTS:
    void initTestCase()
    {
        testing::isolateEnvironment();
        // The pages as the program shows them: with the theme.
        ui::applyTheme(*qApp);
        // Started before it is made the program's backend. The object stays up until the test
        // class is destroyed, so a case changes its replies but not its address.
        backend = std::make_unique<FakeBackend>();
        QVERIFY(backend->start());
        backend->useAsBackend();
    }

    // The real dashboard and tutorial are replaced by bare widgets whose object names are what
    // homeName() reports. Clearing the preferences takes away the signed-in user that
    // startSignedIn() of the previous case left behind.
    void init()
    {
        engine = std::make_shared<testing::FakeUpdateEngine>();
        probe = std::make_shared<testing::FakeProbe>();
        ui::RouteRegistry::instance().clear();
        ui::RouteRegistry::instance().add(Route::dashboard, [](const NotificationArgs *) {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("SideMenuScreen"));
            return w;
        });
        ui::RouteRegistry::instance().add(Route::tutorial, [](const NotificationArgs *) {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("TutorialScreen"));
            return w;
        });
        Preferences::instance().clear();
        backend->clearRequests();
    }

    void cleanup()
    {
        window.reset();
        // Objects handed to deleteLater() would otherwise linger until an event loop gets to them.
        // Sending their delete events here destroys them before init() swaps in a new engine and
        // probe.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The home column is the page expected once the answer has been handled; the side menu there
    // means that the answer must change nothing.
    void serverAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("home");
        const QString stays = QStringLiteral("SideMenuScreen");
        // Wraps members in a successful answer: a member list of "a":"1" becomes
        // {"Response":{"error_code":"0","a":"1"}}. The list must not be empty, as the comma before
        // it is fixed and would leave invalid JSON.
        auto env = [](const char *members) -> QByteArray {
            return QByteArray("{\"Response\":{\"error_code\":\"0\",") + members + "}}";
        };
        QTest::newRow("all well") << env("\"windows_maintains\":\"0\",\"web_force_update\":\"0\",\"windows_version\":\"2.5.4\"") << 200 << false << "2.5.4" << stays;
        // Both conditions hold here, since 2.5.4 is below 9.0.0, so the row settles which page
        // wins.
        QTest::newRow("maintenance beats forced update") << env("\"windows_maintains\":\"1\",\"web_force_update\":\"1\",\"windows_version\":\"9.0.0\"") << 200 << false << "2.5.4" << "UnderMaintainence";
        // Parts compare as numbers: 9 is below 10, while a text comparison would put "10" before
        // "9" and miss the update.
        QTest::newRow("forced, 2.5.9 below 2.5.10") << env("\"windows_maintains\":\"0\",\"web_force_update\":\"1\",\"windows_version\":\"2.5.10\"") << 200 << false << "2.5.9" << "ForcefullyUpdate";
        // The maintenance member is left out from here on in the forced rows; its absence must
        // count as no maintenance.
        QTest::newRow("forced, already at that version") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.5.4\"") << 200 << false << "2.5.4" << stays;
        QTest::newRow("forced, newer installed") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.5.4\"") << 200 << false << "3.0.0" << stays;
        // Packed as getExtendedVersionNumber() does it, 2.4.1500 is 200000 + 4000 + 1500 = 205500,
        // above the 205004 of 2.5.4. Comparing the packed numbers would force an update to an
        // older version, so the parts have to decide from the left: 4 is below 5.
        QTest::newRow("forced, large patch number is no major") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.4.1500\"") << 200 << false << "2.5.4" << stays;
        // A server version with fewer than three parts is unreadable, and an unreadable version
        // never forces an update, however large its first part is.
        QTest::newRow("forced, version of two parts") << env("\"web_force_update\":\"1\",\"windows_version\":\"9.0\"") << 200 << false << "2.5.4" << stays;
        QTest::newRow("forced, no version") << env("\"web_force_update\":\"1\"") << 200 << false << "2.5.4" << stays;
        QTest::newRow("forced, fourth part ignored") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.5.4.1\"") << 200 << false << "2.5.4" << stays;
        // Only 2.5.4 is compared, and 2.5.9 is not below it. Reading the digits without their dots
        // would give 2541 against 259 and force an update.
        QTest::newRow("forced, 2.5.4.1 below 2.5.9") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.5.4.1\"") << 200 << false << "2.5.9" << stays;
        // The tail sits in the fourth part, which is dropped, leaving 2.6.0 above 2.5.9. Two rows
        // further on, beta is itself the third part, so that version is unreadable and the app
        // runs on.
        QTest::newRow("forced, beta tail ignored") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.6.0.beta\"") << 200 << false << "2.5.9" << "ForcefullyUpdate";
        QTest::newRow("forced, 2.5 against 2.5.9") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.5\"") << 200 << false << "2.5.9" << stays;
        QTest::newRow("forced, beta in the third part") << env("\"web_force_update\":\"1\",\"windows_version\":\"2.6.beta\"") << 200 << false << "2.5.9" << stays;
        QTest::newRow("not forced, newer version") << env("\"web_force_update\":\"0\",\"windows_version\":\"9.0.0\"") << 200 << false << "2.5.4" << stays;
        // The maintenance flag is set in this row and the next, yet must be ignored: an error code
        // other than "0" or a failed HTTP status makes the members void without bringing up the
        // failure page.
        QTest::newRow("error code 1 changes nothing") << QByteArray("{\"Response\":{\"error_code\":\"1\",\"windows_maintains\":\"1\"}}") << 200 << false << "2.5.4" << stays;
        QTest::newRow("HTTP 500 changes nothing") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"windows_maintains\":\"1\"}}") << 500 << false << "2.5.4" << stays;
        QTest::newRow("unreadable answer") << QByteArray("<html>oops</html>") << 200 << false << "2.5.4" << "ApiFailWid";
        // The error code is a JSON number here instead of a string. That counts as an unreadable
        // answer and not as an error code, so the failure page is expected.
        QTest::newRow("wrong type in answer") << QByteArray("{\"Response\":{\"error_code\":0}}") << 200 << false << "2.5.4" << "ApiFailWid";
        QTest::newRow("connection dropped") << QByteArray() << 200 << true << "2.5.4" << "ApiFailWid";
    }

    void serverAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(QString, installed);
        QFETCH(QString, home);
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        reply.drop = drop;
        backend->on(QStringLiteral("ws-force-update-popup"), reply);
        MyApp *app = startSignedIn(installed);
        // The start page is up before the server's answer is handled; a blocking answer replaces
        // it afterwards.
        QCOMPARE(homeName(app), QStringLiteral("SideMenuScreen"));
        QVERIFY(backend->waitFor(QStringLiteral("ws-force-update-popup")));
        // A page that should stay can't be waited for, as it is there already. The request must
        // have arrived first, then the settling time gives a wrong replacement its chance to
        // appear.
        if (home == QLatin1String("SideMenuScreen"))
            settle();
        else
            QVERIFY(testing::waitUntil([&] { return homeName(app) == home; }));
        QCOMPARE(homeName(app), home);
        // One form field with an empty name and value, then the device fields.
        const auto req = backend->last(QStringLiteral("ws-force-update-popup"));
        QCOMPARE(req.fields.keys(), (QStringList{QString(), QStringLiteral("device_details"), QStringLiteral("device_type")}));
        QCOMPARE(req.fields.items().first().second, QString());
        if (home == QLatin1String("ApiFailWid")) {
            auto *fail = qobject_cast<ApiFailWid *>(app->homePage());
            QVERIFY(!fail->error().isEmpty());
            QVERIFY(testing::showsText(fail, QStringLiteral("Orvane")));
        }
    }

    // A backend that takes the connection and never answers, with a 1 s
    // time-out: the page says the server did not answer (never "Operation
    // canceled"), and the log names the failure once.
    void silentServerSaysSo()
    {
        const int saved = Settings::instance().values().httpTimeoutSeconds;
        Settings::instance().mutableValues().httpTimeoutSeconds = 1;
        // The settings are shared by the whole run, and a failing check returns from the middle of
        // the function, so a guard puts the time-out back on every way out.
        auto restore = qScopeGuard([saved] { Settings::instance().mutableValues().httpTimeoutSeconds = saved; });
        FakeBackend::Reply silent;
        silent.silent = true;
        backend->on(QStringLiteral("ws-force-update-popup"), silent);
        // A Qt message handler is a plain function pointer, so the lambda can't capture the local
        // list and reaches it through this static pointer. While it is installed, messages go to
        // the list and not to the previous handler.
        static QStringList *sink = nullptr;
        QStringList log;
        sink = &log;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            if (sink)
                sink->append(m);
        });
        MyApp *app = startSignedIn();
        // The limit of 8 s leaves ample room above the 1 s time-out on a slow machine.
        QVERIFY(testing::waitUntil([&] { return homeName(app) == QLatin1String("ApiFailWid"); }, 8000));
        // Keeps the handler in place a little longer, so that a second report of the same failure
        // would be caught by the exact list comparison below.
        QTest::qWait(50);
        qInstallMessageHandler(previous);
        sink = nullptr;
        auto *fail = qobject_cast<ApiFailWid *>(app->homePage());
        QCOMPARE(fail->error(), QStringLiteral("The server did not answer within 1 s."));
        QVERIFY(testing::showsText(fail, QStringLiteral("Orvane")));
        QVERIFY(testing::showsText(fail, QStringLiteral("The server did not answer within 1 s.")));
        QVERIFY(!testing::showsText(fail, QStringLiteral("Operation canceled")));
        QCOMPARE(log.filter(QStringLiteral("request failed")), QStringList{QStringLiteral("request failed: ws-force-update-popup TimedOut")});
        testing::screenshot(window.get(), QStringLiteral("api-fail-timed-out"));
    }

    void versionComparisons_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("required");
        QTest::addColumn<std::optional<bool>>("below");
        // Unknown is an empty optional, distinct from no: it says that one of the two versions
        // could not be read.
        auto yes = std::optional<bool>(true), no = std::optional<bool>(false), unknown = std::optional<bool>();
        QTest::newRow("2.4.9 < 2.5.4") << "2.4.9" << "2.5.4" << yes;
        QTest::newRow("2.5.3 < 2.5.4") << "2.5.3" << "2.5.4" << yes;
        QTest::newRow("same") << "2.5.4" << "2.5.4" << no;
        QTest::newRow("2.6.0 is newer") << "2.6.0" << "2.5.4" << no;
        QTest::newRow("3.0.0 is newer") << "3.0.0" << "2.5.4" << no;
        QTest::newRow("2.5.9 < 2.5.10") << "2.5.9" << "2.5.10" << yes;
        QTest::newRow("2.5.10 > 2.5.9") << "2.5.10" << "2.5.9" << no;
        QTest::newRow("1.99.999 < 2.0.0") << "1.99.999" << "2.0.0" << yes;
        // A missing part counts as zero in this comparison. The one against the server's version
        // is stricter and finds 2.5 unreadable.
        QTest::newRow("2.5 equals 2.5.0") << "2.5" << "2.5.0" << no;
        QTest::newRow("2.5.4.1 is newer") << "2.5.4.1" << "2.5.4" << no;
        QTest::newRow("installed not a number") << "2.5.x" << "2.5.4" << unknown;
        QTest::newRow("negative part") << "2.-5.4" << "2.5.4" << unknown;
        QTest::newRow("required empty") << "2.5.4" << "" << unknown;
    }

    void versionComparisons()
    {
        QFETCH(QString, installed);
        QFETCH(QString, required);
        QFETCH(std::optional<bool>, below);
        QCOMPARE(isVersionBelow(installed, required), below);
        // isUpdateAvailable1() takes only the installed version, so it can be held to the same
        // expectation just in the rows whose required version is the built-in one.
        if (required == builtInVersion)
            QCOMPARE(isUpdateAvailable1(installed), below);
    }

    void versionNumbers()
    {
        // The packing is major * 100000 + minor * 1000 + patch: 200000 + 5000 + 10 = 205010. Parts
        // after the third are ignored, and fewer than three parts give -1.
        QCOMPARE(getExtendedVersionNumber(QStringLiteral("2.5.10")), 205010);
        QCOMPARE(getExtendedVersionNumber(QStringLiteral("2.5.9")), 205009);
        QCOMPARE(getExtendedVersionNumber(QStringLiteral("2.5.4.7")), 205004);
        QCOMPARE(getExtendedVersionNumber(QStringLiteral("2.5")), -1);
        QCOMPARE(getExtendedVersionNumber(QStringLiteral("2.6.0.beta")), 206000);
        QCOMPARE(isBelowServerVersion(QStringLiteral("2.5.9"), QStringLiteral("2.5.10")), std::optional<bool>(true));
        QCOMPARE(isBelowServerVersion(QStringLiteral("2.5.4"), QStringLiteral("2.5.4.1")), std::optional<bool>(false));
        QCOMPARE(isBelowServerVersion(QStringLiteral("2.5.9"), QStringLiteral("2.6.0.beta")), std::optional<bool>(true));
        QCOMPARE(isBelowServerVersion(QStringLiteral("2.5.9"), QStringLiteral("2.5")), std::optional<bool>());
        // A part too large for an integer is unreadable, so the answer is unknown and not a
        // wrapped number that might compare either way.
        QCOMPARE(isBelowServerVersion(QStringLiteral("2.5.9"), QStringLiteral("99999999999999999999.0.0")), std::optional<bool>());
    }

    void builtInVersionCheck_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("home");
        QTest::newRow("2.4.9 must update") << "2.4.9" << "ForcefullyUpdate";
        QTest::newRow("2.5.4 runs") << "2.5.4" << "SideMenuScreen";
        QTest::newRow("3.0.0 runs") << "3.0.0" << "SideMenuScreen";
        QTest::newRow("2.6.0 runs") << "2.6.0" << "SideMenuScreen";
        // A version that can't be read gives unknown, which must not lock the user out.
        QTest::newRow("unreadable runs") << "2.x" << "SideMenuScreen";
    }

    void builtInVersionCheck()
    {
        QFETCH(QString, installed);
        QFETCH(QString, home);
        // The server asks for neither maintenance nor an update, so a change of page can only come
        // from the version built into the program.
        backend->on(QStringLiteral("ws-force-update-popup"), FakeBackend::envelope("0", "", "\"windows_maintains\":\"0\",\"web_force_update\":\"0\""));
        MyApp *app = startSignedIn(installed);
        // The request is expected in the 2.4.9 row as well. The update page must still be there
        // after it, so a server that forces nothing does not lift the built-in requirement.
        QVERIFY(backend->waitFor(QStringLiteral("ws-force-update-popup")));
        settle();
        QCOMPARE(homeName(app), home);
    }

    // Offline at start; back online, "REFRESH NOW" brings the chosen page back
    // and asks the server.
    void offlineThenRefresh()
    {
        backend->on(QStringLiteral("ws-force-update-popup"), FakeBackend::envelope("0", "", "\"windows_maintains\":\"0\",\"web_force_update\":\"0\""));
        probe->reachable = false;
        MyApp *app = startSignedIn();
        QVERIFY(testing::waitUntil([&] { return homeName(app) == QLatin1String("NoInternetConnectionPage"); }));
        // The probe comes before the server: while offline, no version request may go out.
        QCOMPARE(backend->count(QStringLiteral("ws-force-update-popup")), 0);
        QVERIFY(testing::showsText(app, QStringLiteral("No Internet Connection")));
        QVERIFY(testing::showsText(app, QStringLiteral("There is no internet connection!. Please check your internet signal.")));

        // Still offline: the page stays.
        QVERIFY(testing::clickButton(app, QStringLiteral("REFRESH NOW")));
        // The first call was the check at start and the second comes from the button. Waiting for
        // the count proves that the check ran again before the page is found unchanged.
        QVERIFY(testing::waitUntil([&] { return probe->calls == 2; }));
        settle();
        QCOMPARE(homeName(app), QStringLiteral("NoInternetConnectionPage"));

        probe->reachable = true;
        QVERIFY(testing::clickButton(app, QStringLiteral("REFRESH NOW")));
        QVERIFY(testing::waitUntil([&] { return homeName(app) == QLatin1String("SideMenuScreen"); }));
        QVERIFY(backend->waitFor(QStringLiteral("ws-force-update-popup")));
        // The page came back before the server's answer was handled, so it is looked at again once
        // that answer has had time to act.
        settle();
        QCOMPARE(homeName(app), QStringLiteral("SideMenuScreen"));
    }

    void updateNowOpensTheDownloadPage()
    {
        QList<QUrl> opened;
        // Catches the address instead of opening a browser. The handler refers to the local list,
        // so it has to be removed before the function ends.
        ui::SystemOpener::setHandler([&](const QUrl &u) { opened << u; return true; });
        Settings::instance().mutableValues().websiteUrl = QStringLiteral("https://www.example.test");
        auto *page = host(new ForcefullyUpdate);
        QVERIFY(testing::clickButton(page, QStringLiteral("UPDATE NOW")));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.test/download-center/index.html"))});
        ui::SystemOpener::setHandler(nullptr);
    }

    void apiFailTextIsReadable()
    {
        auto *page = static_cast<ApiFailWid *>(host(new ApiFailWid(QStringLiteral("Connection refused"))));
        const QImage shot = page->grab().toImage();
        // A point near the corner, clear of the text, stands for the page's background.
        const QColor bg = shot.pixelColor(5, 5);
        QCOMPARE(bg, ApiFailWid::background());
        const auto labels = page->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (QLabel *l : labels) {
            // White text on a dark page.
            const QColor fg = l->palette().color(QPalette::WindowText);
            QVERIFY2(qAbs(fg.lightness() - bg.lightness()) > 150, qPrintable(l->text()));
        }
        // As painted under the theme: the page stays dark and the text shows.
        int light = 0, dark = 0;
        // Every second pixel in both directions is sampled, about 192,500 points for a page of
        // 1100 x 700 at a scale factor of 1. Lightness runs from 0 to 255, and above 200 counts as
        // text.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                (shot.pixelColor(x, y).lightness() > 200 ? light : dark)++;
        // At most about one sample in 21 may be light, so a theme painting the page white fails
        // here. The check after it needs more than 20 light samples, so text that was not painted
        // at all fails too.
        QVERIFY2(dark > light * 20, qPrintable(QStringLiteral("%1 light, %2 dark").arg(light).arg(dark)));
        QVERIFY(light > 20);
    }

    void screenshots()
    {
        const QSize size(1100, 650);
        struct Shot { const char *name; QWidget *page; };
        // All pages are made up front without a parent. Each gets its owner when host() takes it
        // and is deleted with the window at the end of its turn, so s.page must not be used after
        // that.
        const QList<Shot> shots = {
            {"no-internet", new NoInternetConnectionPage([] {})},
            {"under-maintenance", new UnderMaintainence},
            {"forcefully-update", new ForcefullyUpdate},
            {"api-fail", new ApiFailWid(QStringLiteral("Connection refused"))},
            {"loading-page", new LoadingPage},
        };
        for (const Shot &s : shots) {
            host(s.page, size);
            QTest::qWait(120); // let the animations draw a few frames
            const QString path = testing::screenshot(window.get(), QString::fromLatin1(s.name));
            QVERIFY(QFile::exists(path));
            // At the smallest window every line of text and every button is in view, whole.
            const QRect visible = window->rect();
            for (QLabel *l : s.page->findChildren<QLabel *>()) {
                if (!l->isVisible() || l->text().isEmpty())
                    continue;
                // A wrapped label can lie wholly inside the window and still cut off its last
                // line. Its height is therefore compared with what the text needs at the label's
                // actual width.
                if (l->wordWrap())
                    QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
                // Labels may be nested in other widgets, so their position is translated to window
                // coordinates before the comparison.
                QVERIFY2(visible.contains(QRect(l->mapTo(window.get(), QPoint(0, 0)), l->size())), qPrintable(l->text()));
            }
            for (QAbstractButton *b : s.page->findChildren<QAbstractButton *>()) {
                QVERIFY2(visible.contains(QRect(b->mapTo(window.get(), QPoint(0, 0)), b->size())), qPrintable(b->text()));
                QStyleOptionButton opt;
                opt.initFrom(b);
                opt.text = b->text();
                // Asks the style for the room left for the caption, which is narrower than the
                // button once borders and padding are taken off. A caption wider than that would
                // be clipped even though the button itself is in view.
                const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room.width(), qPrintable(b->text() + QStringLiteral(" %1 in %2 of %3; %4").arg(b->fontMetrics().horizontalAdvance(b->text())).arg(room.width()).arg(b->width()).arg(b->styleSheet())));
            }
            window.reset();
        }
        QVERIFY(testing::showsText(host(new UnderMaintainence), UnderMaintainence::message()));
    }

    // The second line of the maintenance text is painted with its ten leading blanks.
    void maintenanceTextKeepsItsIndent()
    {
        auto *page = host(new UnderMaintainence, QSize(1100, 650));
        ui::AppText *text = nullptr;
        // The page may hold several texts, so the right one is found by its full text;
        // shownLines() then tells how it was really broken into lines.
        for (auto *t : page->findChildren<ui::AppText *>())
            if (t->fullText() == UnderMaintainence::message())
                text = t;
        QVERIFY(text);
        const QStringList lines = text->shownLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("We are going through Maintenance"));
        QCOMPARE(lines.at(1), QString(10, QLatin1Char(' ')) + QStringLiteral("It won't take too long!"));
    }

    // An empty host marks a text that must be refused. An IPv6 address needs brackets, as its own
    // colons would otherwise hide where the port begins, and a port must lie between 1 and 65535.
    void probeAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("name") << "example.test:443" << "example.test" << 443;
        QTest::newRow("v4") << "127.0.0.1:8090" << "127.0.0.1" << 8090;
        QTest::newRow("v6") << "[::1]:80" << "::1" << 80;
        QTest::newRow("no port") << "example.test" << "" << 0;
        QTest::newRow("port zero") << "example.test:0" << "" << 0;
        QTest::newRow("port too big") << "example.test:70000" << "" << 0;
        QTest::newRow("bare v6") << "::1:80" << "" << 0;
        QTest::newRow("a URL") << "http://127.0.0.1:8090/probe" << "" << 0;
    }

    void probeAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto a = platform::parseProbeAddress(text);
        QCOMPARE(a.has_value(), !host.isEmpty());
        if (a) {
            QCOMPARE(a->host, host);
            QCOMPARE(int(a->port), port);
        }
    }

    void tcpProbe()
    {
        // Nothing configured: the backend's own host and port (the fake backend).
        Settings::instance().mutableValues().probeAddresses.clear();
        const auto defaults = platform::configuredProbeAddresses();
        QCOMPARE(defaults, (QList<platform::ProbeAddress>{{QStringLiteral("127.0.0.1"), backend->port()}}));
        // Nothing usable configured (a URL where host:port belongs): the backend too.
        Settings::instance().mutableValues().probeAddresses = {QStringLiteral("http://127.0.0.1:8090/probe")};
        // Announces the expected warning; Qt Test fails the case if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, "ignoring a probe address that is not host:port");
        QCOMPARE(platform::configuredProbeAddresses(), defaults);
        Settings::instance().mutableValues().probeAddresses.clear();

        // Listening without naming a port lets the system pick a free one. Closing the server
        // again leaves a port where connections are refused, which gives a quick and certain
        // failure.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 deadPort = closed.serverPort();
        closed.close();

        struct Case { QList<platform::ProbeAddress> addresses; bool reachable; };
        const QList<Case> cases = {
            {{}, true}, // the default: the backend
            {{{QStringLiteral("127.0.0.1"), deadPort}}, false},
            {{{QStringLiteral("127.0.0.1"), deadPort}, {QStringLiteral("127.0.0.1"), backend->port()}}, true},
        };
        QObject owner;
        for (const Case &c : cases) {
            platform::TcpConnectivityProbe probe(c.addresses, 2000);
            std::optional<bool> answer;
            probe.check(&owner, [&](bool r) { answer = r; });
            QVERIFY(!answer); // never answers from inside the call
            QVERIFY(testing::waitUntil([&] { return answer.has_value(); }));
            QCOMPARE(*answer, c.reachable);
        }
        // An owner that is gone gets no answer.
        bool called = false;
        {
            // The owner and the probe are both destroyed at the closing brace, before the event
            // loop runs again. The flag lives outside the block, so a late callback could still be
            // noticed during the wait that follows.
            QObject gone;
            platform::TcpConnectivityProbe probe({}, 2000);
            probe.check(&gone, [&](bool) { called = true; });
        }
        QTest::qWait(100);
        QVERIFY(!called);
    }
};

ORVANE_TEST_MAIN(TstGate)
#include "tst_gate.moc"
