// The root views: the update check at start, the update page, the start
// decision, the restore re-check and the named routes.

#include "TestMain.h"
#include "FakeUpdateEngine.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "shell/AppRoutes.h"
#include "shell/AppShell.h"
#include "shell/MyApp.h"
#include "shell/PayloadRouter.h"
#include "shell/RestoreHook.h"
#include "shell/UpdateCheckAhead.h"
#include "shell/UpdateManagerPage.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvane;
using namespace orvane::shell;
using testing::FakeProbe;
using testing::FakeUpdateEngine;

namespace {
// A module screen of this test, made where the navigator shows it.
struct PlacedScreenArgs {
    // The argument type ties registration and opening together: placedRoutesAreMadeInTheHost()
    // adds a factory for it and then opens the screen with a value of it.
    static constexpr const char *screen = "PlacedScreen";
};
} // namespace

// The install button's caption as a button holds it ("&&" shows as a plain "&").
static const QString kInstall = QStringLiteral("Install && Restart Now");

// A stand-in for a module screen: remembers the argument it was opened with.
class MarkerScreen : public QWidget {
public:
    // A null args pointer leaves received at its defaults, so hadArgs is what tells "no arguments"
    // from "empty arguments".
    MarkerScreen(const QString &name, const NotificationArgs *args, QWidget *parent = nullptr) : QWidget(parent)
    {
        // The tests recognise an opened screen by this name, which is the route it was registered
        // under.
        setObjectName(name);
        if (args)
            received = *args;
        hadArgs = args != nullptr;
    }
    NotificationArgs received;
    bool hadArgs = false;
};

// Runs the root views against fakes for the engine, the connectivity probe and the clock. The
// fakes and the stored preferences are renewed for each test, while one backend serves the whole
// run.
class TstAppShell : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeUpdateEngine> engine;
    std::shared_ptr<FakeProbe> probe;
    // Moves only when a test sets or advances it, so the restore throttle can be tested at exact
    // millisecond borders without waiting.
    std::shared_ptr<platform::ManualClock> clock;
    std::unique_ptr<testing::FakeBackend> backend;
    // Owns the widget under test through the layout, so resetting it also destroys that widget.
    std::unique_ptr<QWidget> window;
    // Filled when a root registers its callback through deps(). Calling it delivers a notification
    // payload to that root.
    std::function<void(const QString &)> payloadCallback;

    // The fakes are handed over as shared pointers, so a test can still change an answer or read a
    // counter after the root has been built.
    ShellDeps deps()
    {
        ShellDeps d;
        d.engine = engine;
        d.probe = probe;
        d.clock = clock;
        // The fake engine only records this address and never connects to it.
        d.feedUrl = [] { return QUrl(QStringLiteral("http://127.0.0.1:9/releases")); };
        d.installedVersion = QStringLiteral("2.5.4");
        // No delay before the start gate, so its requests follow within the short waits of the
        // tests.
        d.gateDelayMs = 0;
        d.setPayloadCallback = [this](std::function<void(const QString &)> cb) { payloadCallback = cb; };
        return d;
    }

    template <class W>
    W *showInWindow(W *w)
    {
        // Replaces the window of an earlier call, which destroys the widget shown in it. A test
        // therefore has one shown root at a time.
        window = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(window.get());
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(w);
        window->resize(1100, 700);
        window->show();
        // Only a warning, because QVERIFY returns without a value and so cannot be used in a
        // function that returns the widget.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return w;
    }

    // These are the two pages the start decision chooses between. The lambda copies r, as the loop
    // variable is gone by the time a page is made.
    static void registerSignInRoutes()
    {
        for (const QString &r : {Route::tutorial, Route::dashboard})
            ui::RouteRegistry::instance().add(r, [r](const NotificationArgs *a) { return new MarkerScreen(r, a); });
    }

    // An empty name means that there is no home page.
    static QString homeName(MyApp *app)
    {
        QWidget *home = app->homePage();
        return home ? home->objectName() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing::isolateEnvironment();
        backend = std::make_unique<testing::FakeBackend>();
        QVERIFY(backend->start());
        backend->useAsBackend();
        // The "all well" reply: no maintenance, no forced update, and the same version as
        // installedVersion in deps(). The gate then leaves the home page as it is.
        backend->on(QStringLiteral("ws-force-update-popup"),
                    testing::FakeBackend::envelope("0", "", "\"windows_maintains\":\"0\",\"web_force_update\":\"0\",\"windows_version\":\"2.5.4\""));
    }

    void init()
    {
        engine = std::make_shared<FakeUpdateEngine>();
        probe = std::make_shared<FakeProbe>();
        clock = std::make_shared<platform::ManualClock>();
        // The route registry is shared by the whole process, so routes added by one test would
        // otherwise still be there in the next.
        ui::RouteRegistry::instance().clear();
        registerSignInRoutes();
        Preferences::instance().clear();
        // With the flag absent, each test starts as in the "fresh installation" row unless it
        // stores something else first.
        Preferences::instance().remove(PrefKey::isFirstRun);
        backend->clearRequests();
    }

    // Widgets handed to deleteLater() wait for an event loop. Sending the deferred deletes here
    // makes them go within their own test and not in the middle of the next.
    void cleanup()
    {
        testing::closeAllDialogs();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Both rows expect the same end: a failed update check must not keep the user out of the
    // application.
    void checkingThenApplicationRoot_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no newer version") << false;
        QTest::newRow("engine fails") << true;
    }

    void checkingThenApplicationRoot()
    {
        QFETCH(bool, fails);
        // Set before the shell is built, so that its first check stays unanswered and the checking
        // state can be observed.
        engine->hold = true;
        if (fails)
            engine->answer.error = QStringLiteral("the update engine is not initialised");
        auto *shell = showInWindow(new AppShell(deps()));
        QCOMPARE(shell->showing(), AppShell::Showing::Checking);
        QVERIFY(testing::showsText(shell, QStringLiteral("Checking for updates...")));
        QVERIFY(!shell->app());
        // release() delivers the held answers but leaves hold alone. Clearing it first lets checks
        // made from now on be answered by the event loop.
        engine->hold = false;
        engine->release();
        QVERIFY(testing::waitUntil([&] { return shell->showing() == AppShell::Showing::App; }));
        QVERIFY(shell->app());
        QVERIFY(!testing::showsText(shell, QStringLiteral("Checking for updates...")));
        QCOMPARE(engine->feeds.first(), QUrl(QStringLiteral("http://127.0.0.1:9/releases")));
    }

    // The first check asked ahead of the root view: the next test of the same
    // feed takes its answer (never from inside the call), whichever comes first;
    // later tests and other feeds ask the engine again.
    void checkAskedAhead_data()
    {
        QTest::addColumn<bool>("answeredFirst");
        QTest::newRow("answer before the question") << true;
        QTest::newRow("question before the answer") << false;
    }

    void checkAskedAhead()
    {
        QFETCH(bool, answeredFirst);
        auto inner = std::make_shared<FakeUpdateEngine>();
        // The three values are available, version and error.
        inner->answer = {true, QStringLiteral("2.6.0"), {}};
        inner->hold = !answeredFirst;
        UpdateCheckAhead ahead(inner);
        const QUrl feed(QStringLiteral("http://127.0.0.1:9/releases"));
        ahead.begin(feed);
        // The fake answers through a zero timer, so one round of events brings the early answer in
        // before anyone has asked for it.
        if (answeredFirst)
            QCoreApplication::processEvents();
        std::optional<platform::UpdateCheck> got;
        QObject owner;
        ahead.isUpdateAvailable(feed, &owner, [&](const platform::UpdateCheck &c) { got = c; });
        // Even an answer that is already there must not arrive inside the call, so a caller can
        // finish its own setup first.
        QVERIFY(!got);
        if (!answeredFirst)
            inner->release();
        QVERIFY(testing::waitUntil([&] { return got.has_value(); }));
        QVERIFY(got->available);
        QCOMPARE(got->version, QStringLiteral("2.6.0"));
        // The question took over the early check and did not cause a second one.
        QCOMPARE(inner->checkCalls, 1);

        inner->hold = false;
        int later = 0;
        ahead.isUpdateAvailable(feed, &owner, [&](const platform::UpdateCheck &) { ++later; });
        ahead.isUpdateAvailable(QUrl(QStringLiteral("http://127.0.0.1:9/other")), &owner, [&](const platform::UpdateCheck &) { ++later; });
        // The early answer was used up by the first question: one early check plus two new ones
        // make 3.
        QCOMPARE(inner->checkCalls, 3);
        QVERIFY(testing::waitUntil([&] { return later == 2; }));
    }

    // Only the very next question may use the early answer. A question about another feed discards
    // it, so a later one for the original feed gets a fresh result and not an old one.
    void checkAskedAheadIsNotKeptForALaterTest()
    {
        auto inner = std::make_shared<FakeUpdateEngine>();
        UpdateCheckAhead ahead(inner);
        const QUrl feed(QStringLiteral("http://127.0.0.1:9/releases"));
        ahead.begin(feed);
        QCoreApplication::processEvents();
        QObject owner;
        ahead.isUpdateAvailable(QUrl(QStringLiteral("http://127.0.0.1:9/moved")), &owner, [](const platform::UpdateCheck &) {});
        ahead.isUpdateAvailable(feed, &owner, [](const platform::UpdateCheck &) {});
        QCOMPARE(inner->checkCalls, 3); // the early one, then both asked anew
    }

    // The owner dies between question and answer, so the callback must be dropped. In real use it
    // could refer to members of the destroyed owner.
    void checkAskedAheadForAnOwnerThatWent()
    {
        auto inner = std::make_shared<FakeUpdateEngine>();
        inner->hold = true;
        UpdateCheckAhead ahead(inner);
        const QUrl feed(QStringLiteral("http://127.0.0.1:9/releases"));
        ahead.begin(feed);
        int answers = 0;
        {
            QObject owner;
            ahead.isUpdateAvailable(feed, &owner, [&](const platform::UpdateCheck &) { ++answers; });
        }
        inner->release();
        // Gives an answer that was passed on through the event loop its chance to arrive, so that
        // the count of 0 means something.
        QCoreApplication::processEvents();
        QCOMPARE(answers, 0);
    }

    // A check answered before the root view is shown never makes the checking page.
    void checkingPageOnlyWhenShown()
    {
        engine->hold = true;
        // Builds the window by hand, because showInWindow() would show it at once.
        window = std::make_unique<QWidget>();
        auto *shell = new AppShell(deps());
        (new QVBoxLayout(window.get()))->addWidget(shell);
        window->resize(1100, 700);
        QCOMPARE(shell->showing(), AppShell::Showing::Checking);
        // The state is already Checking, but the page for it is made only when the shell is shown.
        QVERIFY(!shell->findChild<QWidget *>(QStringLiteral("CheckingForUpdates")));
        engine->hold = false;
        engine->release();
        QVERIFY(testing::waitUntil([&] { return shell->showing() == AppShell::Showing::App; }));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!shell->findChild<QWidget *>(QStringLiteral("CheckingForUpdates")));
        QVERIFY(!testing::showsText(shell, QStringLiteral("Checking for updates...")));
    }

    void updateAtStartThenSkip()
    {
        engine->answer = {true, QStringLiteral("2.6.0"), {}};
        auto *shell = showInWindow(new AppShell(deps()));
        QVERIFY(testing::waitUntil([&] { return shell->showing() == AppShell::Showing::UpdatePage; }));
        UpdateManagerPage *page = shell->startUpdatePage();
        QVERIFY(page);
        QVERIFY(testing::waitUntil([&] { return page->status() == QStringLiteral("A new version is available!"); }));
        QVERIFY(testing::findButton(page, kInstall));
        QVERIFY(!testing::findButton(page, QStringLiteral("Continue to App")));
        testing::screenshot(window.get(), QStringLiteral("update-page-available"));

        // Taken before the skip, because skipping builds the application root, which starts a
        // check of its own.
        const int checks = engine->checkCalls;
        QVERIFY(testing::clickButton(page, QStringLiteral("Skip for now")));
        QCOMPARE(shell->showing(), AppShell::Showing::App);
        QVERIFY(shell->app());
        // The root's own silent check finds the same update, but the user has
        // just skipped it: it is not offered a second time.
        QVERIFY(testing::waitUntil([&] { return engine->checkCalls > checks; }));
        // The counter rises when the question is asked; the answer comes later through the event
        // loop and needs this moment to take effect.
        QTest::qWait(50);
        QVERIFY(!qobject_cast<UpdateManagerPage *>(shell->app()->homePage()));
    }

    void updatePageTexts_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("checkError");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::newRow("up to date") << false << QString() << "Your application is up to date." << "Continue to App";
        // A failed check reads like "up to date": the page does not show the error and still
        // offers the way into the application.
        QTest::newRow("check fails") << false << "no network" << "Your application is up to date." << "Continue to App";
        QTest::newRow("update offered") << true << QString() << "A new version is available!" << kInstall;
    }

    void updatePageTexts()
    {
        QFETCH(bool, available);
        QFETCH(QString, checkError);
        QFETCH(QString, status);
        QFETCH(QString, button);
        engine->answer = {available, {}, checkError};
        // Holds the page's first check, so that the text shown while checking can be compared.
        engine->hold = true;
        int skipped = 0;
        auto *page = showInWindow(new UpdateManagerPage(engine, QUrl(QStringLiteral("http://x/releases")), [&] { ++skipped; }));
        QCOMPARE(page->status(), QStringLiteral("Checking for updates..."));
        QVERIFY(testing::showsText(page, QStringLiteral("Checking for updates...")));
        QVERIFY(testing::showsText(page, QStringLiteral("Software Updates")));
        engine->hold = false;
        engine->release();
        QVERIFY(testing::waitUntil([&] { return page->status() == status; }));
        QVERIFY(testing::showsText(page, status));
        QVERIFY(testing::findButton(page, button));
        // No caption letter turns into a keyboard shortcut (an "&" would).
        QVERIFY(QKeySequence::mnemonic(testing::findButton(page, button)->text()).isEmpty());
        if (!available) {
            testing::screenshot(window.get(), QStringLiteral("update-page-up-to-date"));
            QVERIFY(testing::clickButton(page, QStringLiteral("Continue to App")));
            // "Continue to App" runs the same callback as skipping.
            QCOMPARE(skipped, 1);
            return;
        }
        // Install: the engine fails; the text says why and the buttons come back.
        engine->hold = true;
        QVERIFY(testing::clickButton(page, kInstall));
        QCOMPARE(page->status(), QStringLiteral("Downloading and applying update..."));
        // Both buttons are gone while the update is applied, so a second install cannot be started
        // from the page meanwhile.
        QVERIFY(!testing::findButton(page, kInstall));
        QVERIFY(!testing::findButton(page, QStringLiteral("Skip for now")));
        QCOMPARE(engine->applyCalls, 1);
        engine->hold = false;
        engine->release();
        // The text after the colon is the engine's own error, here the applyError of the fake.
        QVERIFY(testing::waitUntil([&] { return page->status() == QStringLiteral("Update failed: disk full"); }));
        QVERIFY(testing::showsText(page, QStringLiteral("Update failed: disk full")));
        testing::screenshot(window.get(), QStringLiteral("update-page-failed"));
        QVERIFY(testing::findButton(page, QStringLiteral("Skip for now")));
        // A failed install can be tried again, and the second click reaches the engine as well.
        QVERIFY(testing::clickButton(page, kInstall));
        QVERIFY(testing::waitUntil([&] { return engine->applyCalls == 2; }));
    }

    // The state lists words that startDecision() turns into stored values. When gateRuns is false,
    // the root must neither probe the connection nor ask the backend.
    void startDecision_data()
    {
        QTest::addColumn<QString>("state"); // what the store holds before the start
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("gateRuns");
        QTest::newRow("fresh installation") << "" << Route::tutorial << false;
        QTest::newRow("first-run flag still true") << "first,user" << Route::tutorial << false;
        QTest::newRow("signed in") << "done,user" << Route::dashboard << true;
        // The stored key decides, not its content: an empty user id still counts as signed in.
        QTest::newRow("signed in, empty user id") << "done,emptyuser" << Route::dashboard << true;
        QTest::newRow("signed out") << "done" << Route::tutorial << true;
    }

    void startDecision()
    {
        QFETCH(QString, state);
        QFETCH(QString, home);
        QFETCH(bool, gateRuns);
        Preferences &prefs = Preferences::instance();
        // contains() on the list compares whole words, so "emptyuser" does not also match "user".
        const QStringList s = state.split(',', Qt::SkipEmptyParts);
        if (s.contains("first"))
            prefs.setBool(PrefKey::isFirstRun, true);
        if (s.contains("done"))
            prefs.setBool(PrefKey::isFirstRun, false);
        if (s.contains("user"))
            prefs.setString(PrefKey::userId, QStringLiteral("9876543210"));
        if (s.contains("emptyuser"))
            prefs.setString(PrefKey::userId, QString());
        // A marker for the store: a first run wipes it, any other start keeps it.
        prefs.setString(PrefKey::loginType, QStringLiteral("developer"));

        auto *app = showInWindow(new MyApp(deps()));
        QCOMPARE(homeName(app), home);
        QCOMPARE(app->windowTitle(), QStringLiteral("Orvane"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_IN"));
        // The flag is false after each kind of start, so the next start is no longer a first run.
        // On a first run it must be written after the store has been wiped.
        QCOMPARE(prefs.getBool(PrefKey::isFirstRun), std::optional<bool>(false));
        if (!gateRuns) {
            // A first run starts from a clean store and checks nothing.
            QVERIFY(!prefs.contains(PrefKey::loginType));
            // In the "first,user" row a user id was stored; it has to go together with the rest.
            QVERIFY(!prefs.contains(PrefKey::userId));
            // Nothing can be waited for when nothing should happen. With a gate delay of 0, a
            // wrong check would show up within this time.
            QTest::qWait(100);
            QCOMPARE(probe->calls, 0);
            QCOMPARE(backend->count(QStringLiteral("ws-force-update-popup")), 0);
        } else {
            // The gate probes the connection once, then asks the backend.
            QVERIFY(testing::waitUntil([&] { return probe->calls == 1; }));
            QVERIFY(backend->waitFor(QStringLiteral("ws-force-update-popup")));
            QCOMPARE(prefs.stringOr(PrefKey::loginType), QStringLiteral("developer"));
            QTest::qWait(50);
            QCOMPARE(homeName(app), home); // the server's "all well" changes nothing
        }
        // The decision is made once per root.
        app->checkLogin();
        // The count is the same as before the repeated call, so no second gate was started.
        QCOMPARE(probe->calls, gateRuns ? 1 : 0);
    }

    // Without a screen for the chosen route the root warns and shows a placeholder, so there is
    // still a home page.
    void homeRouteNotBuilt()
    {
        ui::RouteRegistry::instance().clear();
        // Must be set before the root is built, as the warning comes from there. The test also
        // fails if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no screen for route \"?/tutorial")));
        auto *app = showInWindow(new MyApp(deps()));
        QCOMPARE(homeName(app), QStringLiteral("EmptyHome"));
    }

    // The limit is 10 s and includes its border: at 9999 ms the second restore is dropped, at
    // 10000 ms it checks again.
    void restoreThrottle_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("checks");
        QTest::newRow("5 s apart") << 5000 << 1;
        QTest::newRow("9.999 s apart") << 9999 << 1;
        QTest::newRow("10 s apart") << 10000 << 2;
        QTest::newRow("a minute apart") << 60000 << 2;
    }

    void restoreThrottle()
    {
        QFETCH(int, gapMs);
        QFETCH(int, checks);
        auto *shell = showInWindow(new AppShell(deps()));
        QVERIFY(testing::waitUntil([&] { return shell->showing() == AppShell::Showing::App; }));
        QVERIFY(RestoreHook::isSet());
        // The start has already made a check, so only the difference counts. No events run from
        // here to the comparison, so a check started by the event loop cannot slip in.
        const int before = engine->checkCalls;
        clock->set(100000);
        RestoreHook::run();
        clock->advance(gapMs);
        RestoreHook::run();
        QCOMPARE(engine->checkCalls - before, checks);
    }

    // An update found on a window restore is shown over the running
    // application; skipping it returns to exactly the page that was open.
    void restoreUpdateKeepsOpenPages()
    {
        // A signed-in start, which gives the dashboard as home page and lets the gate run.
        Preferences::instance().setBool(PrefKey::isFirstRun, false);
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("9876543210"));
        auto *shell = showInWindow(new AppShell(deps()));
        QVERIFY(testing::waitUntil([&] { return shell->showing() == AppShell::Showing::App; }));
        QVERIFY(testing::waitUntil([&] { return probe->calls == 1; }));
        QVERIFY(backend->waitFor(QStringLiteral("ws-force-update-popup")));
        // Lets the gate finish with its reply before pages are pushed, so it cannot interfere with
        // the depths checked below.
        QTest::qWait(50);
        auto &nav = ui::Navigator::instance();
        QWidget *home = nav.pages().value(0);
        QCOMPARE(home->objectName(), Route::dashboard);
        auto *moduleScreen = new QWidget;
        moduleScreen->setObjectName(QStringLiteral("SlabList"));
        nav.push(moduleScreen);
        // Becomes null if the page is deleted, which a plain pointer would not show.
        QPointer<QWidget> guard(moduleScreen);

        // Changed only now, so the start found no update and went straight to the application.
        engine->answer = {true, QStringLiteral("2.6.0"), {}};
        clock->set(50000);
        RestoreHook::run();
        QVERIFY(testing::waitUntil([&] { return shell->restoreUpdatePage() != nullptr; }));
        QCOMPARE(shell->showing(), AppShell::Showing::App); // the application root stays
        QCOMPARE(nav.current(), shell->restoreUpdatePage());
        // The home page, the module screen and the update page on top.
        QCOMPARE(nav.depth(), 3);
        UpdateManagerPage *page = shell->restoreUpdatePage();
        QVERIFY(testing::waitUntil([&] { return page->updateAvailable(); }));

        // Another restore later does not stack a second update page.
        clock->advance(20000);
        RestoreHook::run();
        QTest::qWait(50);
        QCOMPARE(nav.depth(), 3);

        QVERIFY(testing::clickButton(page, QStringLiteral("Skip for now")));
        QCOMPARE(nav.current(), moduleScreen);
        QVERIFY(guard);
        QCOMPARE(nav.pages().value(0), home);
        QCOMPARE(nav.depth(), 2);
    }

    // The shell sets the hook when it is built and takes it away when it is destroyed. A hook left
    // behind would call into a shell that no longer exists.
    void restoreHookBelongsToTheShell()
    {
        {
            AppShell shell(deps());
            QVERIFY(RestoreHook::isSet());
        }
        QVERIFY(!RestoreHook::isSet());
    }

    void placedRoutesAreMadeInTheHost()
    {
        // The home page and a pushed route are made inside the navigator's page
        // host when their factory takes a parent; a one-argument factory still works.
        QList<QWidget *> parents;
        // Replaces the tutorial factory from init() with one that takes a parent. It refers to the
        // local list, and init() clears the registry before the next test.
        for (const QString &r : {Route::tutorial, QStringLiteral("/legal")})
            ui::RouteRegistry::instance().add(r, [r, &parents](const NotificationArgs *a, QWidget *parent) {
                parents << parent;
                return new MarkerScreen(r, a, parent);
            });
        ui::RouteRegistry::instance().add(QStringLiteral("/taskScreen"), [](const NotificationArgs *a) { return new MarkerScreen(QStringLiteral("/taskScreen"), a); });
        auto *app = showInWindow(new MyApp(deps()));
        auto &nav = ui::Navigator::instance();
        QVERIFY(nav.host());
        QCOMPARE(homeName(app), Route::tutorial);
        QVERIFY(nav.pushNamed(QStringLiteral("/legal"), NotificationArgs{}));
        // One entry for the home page and one for "/legal", both made directly inside the host.
        QCOMPARE(parents, QList<QWidget *>({nav.host(), nav.host()}));
        QCOMPARE(nav.current()->parentWidget(), nav.host());
        QVERIFY(nav.current()->isVisible());
        QVERIFY(nav.pushNamed(QStringLiteral("/taskScreen"), NotificationArgs{}));
        QCOMPARE(nav.current()->objectName(), QStringLiteral("/taskScreen"));
        // This factory knew no parent, so the navigator has to put the finished widget into the
        // host itself.
        QCOMPARE(nav.current()->parentWidget(), nav.host());
        QCOMPARE(nav.depth(), 3);
        // A module screen opened by its arguments is made in the host the same way.
        QWidget *screenParent = nullptr;
        ui::ScreenRegistry::instance().add<PlacedScreenArgs>(
            [&screenParent](const PlacedScreenArgs &, const ProjectContext &, QWidget *parent) -> QWidget * {
                screenParent = parent;
                return new QWidget(parent);
            });
        QVERIFY(ui::openScreen(PlacedScreenArgs{}));
        // The factory was given the host at creation; it was not moved there afterwards.
        QCOMPARE(screenParent, nav.host());
        QVERIFY(nav.current()->isVisible());
        QCOMPARE(nav.depth(), 4);
    }

    void unregisteredRouteOpensNothing()
    {
        auto *app = showInWindow(new MyApp(deps()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no screen for route \"?/legal")));
        // init() registers only the tutorial and the dashboard, so this route is unknown. The push
        // reports failure and the home page stays alone on the stack.
        QVERIFY(!ui::Navigator::instance().pushNamed(QStringLiteral("/legal"), NotificationArgs{}));
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        Q_UNUSED(app);
    }

    // The rows cover two rules: values in args that are not text may be converted, while a payload
    // of the wrong form is refused as a whole.
    void payloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("opened"); // the route now on top, "" = nothing opened
        QTest::newRow("checklist") << "{\"route\":\"/checklistScreen\",\"args\":{\"project_id\":12,\"project_name\":\"Skyline\",\"response\":{\"towar_id\":\"3\"}}}" << "/checklistScreen";
        // Objects and arrays in place of text are kept as their compact JSON, for example [1]
        // becomes "[1]".
        QTest::newRow("project id an object") << "{\"route\":\"/checklistScreen\",\"args\":{\"project_id\":{\"id\":1},\"show_status\":[1],\"project_name\":\"Skyline\",\"response\":{\"towar_id\":{\"id\":3}}}}" << "/checklistScreen";
        QTest::newRow("args null") << "{\"route\":\"/checklistScreen\",\"args\":null}" << "";
        // Not every field converts: a number is accepted for project_id but refused for msg.
        QTest::newRow("numeric msg") << "{\"route\":\"/legal\",\"args\":{\"msg\":5}}" << "";
        QTest::newRow("route not text") << "{\"route\":7,\"args\":{}}" << "";
        QTest::newRow("not JSON") << "{\"route\": \"/legal\"" << "";
        QTest::newRow("empty") << "" << "";
    }

    void payloads()
    {
        QFETCH(QString, payload);
        QFETCH(QString, opened);
        ui::RouteRegistry::instance().add(QStringLiteral("/checklistScreen"), [](const NotificationArgs *a) { return new MarkerScreen(QStringLiteral("/checklistScreen"), a); });
        // Both routes are registered, so when nothing opens, it is the payload that was refused
        // and not a screen that was lacking.
        ui::RouteRegistry::instance().add(QStringLiteral("/legal"), [](const NotificationArgs *a) { return new MarkerScreen(QStringLiteral("/legal"), a); });
        auto *app = showInWindow(new MyApp(deps()));
        QVERIFY(payloadCallback);
        // An empty payload is passed over silently. Expecting a warning for it would fail the
        // test, because an expected message must really appear.
        if (opened.isEmpty() && !payload.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid notification payload")));
        payloadCallback(payload);
        auto &nav = ui::Navigator::instance();
        if (opened.isEmpty()) {
            QCOMPARE(nav.depth(), 1);
            return;
        }
        // MarkerScreen has no Q_OBJECT macro, so qobject_cast cannot be used for it.
        auto *screen = dynamic_cast<MarkerScreen *>(nav.current());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), opened);
        if (QTest::currentDataTag() == QLatin1String("checklist")) {
            QCOMPARE(screen->received.project_id, QStringLiteral("12"));
            QCOMPARE(screen->received.response.towar_id, QStringLiteral("3"));
        } else {
            QCOMPARE(screen->received.project_id, QStringLiteral("{\"id\":1}"));
            QCOMPARE(screen->received.show_status, QStringLiteral("[1]"));
            QCOMPARE(screen->received.response.towar_id, QStringLiteral("{\"id\":3}"));
        }
        Q_UNUSED(app);
    }

    // "/" (a notification of an unknown type) opens the root's current home
    // page once more on top; the pages the user has open stay, half-filled
    // form and all.
    void rootRouteKeepsWhatIsOpen()
    {
        Preferences::instance().setBool(PrefKey::isFirstRun, false);
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("17"));
        auto *app = showInWindow(new MyApp(deps()));
        auto &nav = ui::Navigator::instance();
        QCOMPARE(homeName(app), Route::dashboard);
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("HalfFilledForm"));
        auto *field = new QLineEdit(form);
        field->setText(QStringLiteral("Cracks near column C4"));
        nav.push(form);
        QPointer<QWidget> formGuard(form);
        payloadCallback(QStringLiteral("{\"route\":\"/\",\"args\":{\"notification_type\":\"something-new\"}}"));
        // Carries out pending deletions, so a form that was only marked for deletion would be
        // noticed by the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(formGuard);
        // The home page, the form and the second home page. The form keeps its place at index 1.
        QCOMPARE(nav.depth(), 3);
        QCOMPARE(nav.pages().at(1), form);
        QCOMPARE(field->text(), QStringLiteral("Cracks near column C4"));
        // On top: a new page of the home page's kind, not the home page itself.
        QWidget *top = nav.current();
        QVERIFY(top != app->homePage());
        QCOMPARE(top->objectName(), Route::dashboard);
        // Closing it returns to the form as it was.
        nav.pop();
        QCOMPARE(nav.current(), form);
        QCOMPARE(field->text(), QStringLiteral("Cracks near column C4"));
        // The keys of going back take a home page opened again off too.
        QWidget *win = app->window();
        // Key presses go by keyboard focus, and a widget has that only while its window is active.
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win));
        const QList<QKeyCombination> keys{QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_Left)};
        // Each round opens the page again at depth 3, and the key has to bring it back to 2 with
        // the form untouched.
        for (const QKeyCombination key : keys) {
            payloadCallback(QStringLiteral("{\"route\":\"/\",\"args\":{\"notification_type\":\"something-new\"}}"));
            QCOMPARE(nav.depth(), 3);
            QCOMPARE(nav.current()->objectName(), Route::dashboard);
            // The key goes to the widget with the focus, as from a real keyboard, or to the window
            // when no widget has it.
            QWidget *to = QApplication::focusWidget();
            QTest::keyClick(to ? to : win, key.key(), key.keyboardModifiers());
            QVERIFY(testing::waitUntil([&] { return nav.depth() == 2; }));
            QCOMPARE(nav.current(), form);
            QCOMPARE(field->text(), QStringLiteral("Cracks near column C4"));
        }
    }

    void loadingOverlay()
    {
        auto *app = showInWindow(new MyApp(deps()));
        auto &nav = ui::Navigator::instance();
        QVERIFY(!app->loadingOverlay()->isVisible());
        nav.showLoadingOverlay();
        // Calls to show are counted: after two of them the first hide leaves the overlay visible
        // and the second removes it.
        nav.showLoadingOverlay();
        QVERIFY(app->loadingOverlay()->isVisible());
        QCOMPARE(app->loadingOverlay()->geometry(), app->rect());
        nav.hideLoadingOverlay();
        QVERIFY(app->loadingOverlay()->isVisible());
        nav.hideLoadingOverlay();
        // The count must not fall below zero. At -1 the next show would only bring it back to 0
        // and the overlay would stay hidden, which the last check rules out.
        nav.hideLoadingOverlay(); // an extra hide is harmless
        QVERIFY(!app->loadingOverlay()->isVisible());
        nav.showLoadingOverlay();
        QVERIFY(app->loadingOverlay()->isVisible());
        // Balances the last show, since the navigator is shared and its count could otherwise
        // carry over into a later test.
        nav.hideLoadingOverlay();
    }
};

ORVANE_TEST_MAIN(TstAppShell)
#include "tst_appshell.moc"
