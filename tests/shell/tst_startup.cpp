// Start-up: the installer hook calls of the real program, window placement and
// the order in which the desktop services are started.

#include "TestMain.h"
#include "FakeUpdateEngine.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "shell/AppShell.h"
#include "shell/Startup.h"
#include "ui/DragScroll.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QFile>
#include <QMargins>
#include <QProcess>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace orvane;
using namespace orvane::shell;
using orvane::testing::FakeUpdateEngine;

Q_DECLARE_METATYPE(std::optional<QSize>)
Q_DECLARE_METATYPE(std::optional<QRect>)

class TstStartup : public QObject {
    Q_OBJECT

    QStringList calls;
    std::shared_ptr<FakeUpdateEngine> engine;

    // Services that write down every call they get.
    StartupServices recordingServices(bool first = true, bool handed = true)
    {
        StartupServices s;
        s.isFirstInstance = [this, first](const QStringList &args) { calls << "isFirstInstance:" + args.join(','); return first; };
        s.sendToFirstInstance = [this, handed](const QStringList &args) { calls << "sendToFirstInstance:" + args.join(','); return handed; };
        s.startHandoffServer = [this](std::function<void(const QStringList &)> onArgs) { calls << "startHandoffServer"; handoff = onArgs; return true; };
        s.initToasts = [this] { calls << "initToasts"; };
        s.allowSocketNotifications = [this] { calls << "allowSocketNotifications"; };
        s.initTrayAndWindow = [this](QWidget *w, std::function<void()> exit) { calls << QStringLiteral("initTrayAndWindow:%1").arg(w != nullptr); exitApp = exit; };
        s.setRestoreHook = [this](std::function<void()> hook) { calls << "setRestoreHook"; restoreHook = hook; };
        s.restoreWindow = [this](QWidget *w) { calls << QStringLiteral("restoreWindow:%1").arg(w != nullptr); };
        s.handleExternalArgs = [this](const QStringList &args) { calls << "handleExternalArgs:" + args.join(' '); };
        s.setPayloadCallback = [this](std::function<void(const QString &)>) { calls << "setPayloadCallback"; };
        s.enableAutoStart = [this] { calls << "enableAutoStart"; };
        s.startSocket = [this](const QString &m) { calls << "startSocket:" + m; };
        s.stopSocket = [this] { calls << "stopSocket"; };
        return s;
    }
    std::function<void(const QStringList &)> handoff;
    std::function<void()> exitApp;
    std::function<void()> restoreHook;

    ShellDeps deps()
    {
        ShellDeps d;
        d.engine = engine;
        d.probe = std::make_shared<testing::FakeProbe>();
        d.feedUrl = [] { return QUrl(QStringLiteral("http://127.0.0.1:1/releases")); };
        return d;
    }

    std::optional<Startup::Outcome> run(Startup &s, const QStringList &args)
    {
        std::optional<Startup::Outcome> outcome;
        s.setScreenSize([] { return std::optional<QSize>(QSize(1920, 1080)); });
        s.start(args, [&](Startup::Outcome o) { outcome = o; });
        testing::waitUntil([&] { return outcome.has_value(); });
        return outcome;
    }

private Q_SLOTS:
    void initTestCase() { testing::isolateEnvironment(); }

    void init()
    {
        calls.clear();
        handoff = nullptr;
        exitApp = nullptr;
        engine = std::make_shared<FakeUpdateEngine>();
        Preferences::instance().clear();
    }

    void hookArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform"); // "" = no platform set at all
        QTest::addColumn<bool>("exitsAtOnce");
        for (const QString &hook : installerHookArguments()) {
            QTest::addRow("%s, no display", qPrintable(hook)) << QStringList{hook} << QString() << true;
            QTest::addRow("%s, broken platform", qPrintable(hook)) << QStringList{hook} << QStringLiteral("no-such-platform") << true;
        }
        QTest::newRow("hook after other arguments") << QStringList{QStringLiteral("{\"route\":"), QStringLiteral("--veloapp-obsolete")} << QStringLiteral("no-such-platform") << true;
        QTest::newRow("longer text") << QStringList{QStringLiteral("--veloapp-installx")} << QStringLiteral("no-such-platform") << false;
        QTest::newRow("with a value") << QStringList{QStringLiteral("--veloapp-updated=1")} << QStringLiteral("no-such-platform") << false;
        QTest::newRow("no dashes") << QStringList{QStringLiteral("veloapp-uninstall")} << QStringLiteral("no-such-platform") << false;
        QTest::newRow("other case") << QStringList{QStringLiteral("--VELOAPP-INSTALL")} << QStringLiteral("no-such-platform") << false;
        QTest::newRow("inside a payload") << QStringList{QStringLiteral("x --veloapp-install")} << QStringLiteral("no-such-platform") << false;
    }

    // The real program: a hook call ends with 0 before any window system is
    // needed; anything else goes on to start the application, which here fails
    // for want of a usable platform - proof that it did not stop early.
    void hookArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(bool, exitsAtOnce);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("ORVANE_HANDOFF_PORT"), QStringLiteral("1"));
        QProcess proc;
        proc.setProcessEnvironment(env);
        proc.start(QStringLiteral(ORVANE_APP_EXECUTABLE), args);
        QVERIFY(proc.waitForStarted());
        if (!proc.waitForFinished(20000)) {
            proc.kill();
            proc.waitForFinished();
            QVERIFY2(!exitsAtOnce, "a hook call did not end");
            return; // still running: it certainly did not stop early
        }
        const QByteArray err = proc.readAllStandardError();
        if (exitsAtOnce) {
            QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
            QCOMPARE(proc.exitCode(), 0);
            QVERIFY2(!err.contains("platform plugin"), err.constData());
        } else {
            QVERIFY2(proc.exitStatus() == QProcess::CrashExit || proc.exitCode() != 0, err.constData());
            QVERIFY2(err.contains("platform plugin"), err.constData());
        }
    }

    void placement_data()
    {
        QTest::addColumn<std::optional<QSize>>("screen");
        QTest::addColumn<std::optional<QRect>>("frame");
        QTest::newRow("1920x1080") << std::optional<QSize>(QSize(1920, 1080)) << std::optional<QRect>(QRect(460, 143, 1000, 650));
        QTest::newRow("1366x768") << std::optional<QSize>(QSize(1366, 768)) << std::optional<QRect>(QRect(183, 39, 1000, 650));
        QTest::newRow("half rounds up") << std::optional<QSize>(QSize(1001, 651)) << std::optional<QRect>(QRect(1, 0, 1000, 650));
        QTest::newRow("smaller than the frame") << std::optional<QSize>(QSize(800, 600)) << std::optional<QRect>(QRect(0, 0, 1000, 650));
        QTest::newRow("no screen") << std::optional<QSize>() << std::optional<QRect>();
    }

    void placement()
    {
        QFETCH(std::optional<QSize>, screen);
        QFETCH(std::optional<QRect>, frame);
        QCOMPARE(initialWindowFrame(screen), frame);
        QWidget w;
        placeWindow(&w, screen);
        if (frame) {
            QCOMPARE(w.pos(), frame->topLeft());
            QCOMPARE(w.minimumSize(), QSize(1100, 650));
            QCOMPARE(w.windowTitle(), QStringLiteral("ORVANE"));
        } else {
            // No screen: none of the three calls is made.
            QCOMPARE(w.minimumSize(), QSize(0, 0));
            QCOMPARE(w.windowTitle(), QString());
        }
    }

    // The window on screens of every size and scale: the frame and minimum
    // above where they fit; on a smaller usable area (a small screen, a task
    // bar, a scale factor of 2) both shrink to it and the window is inside it.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen"); // device pixels
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("taskBar"); // device pixels at the bottom
        QTest::addColumn<QRect>("frame"); // the window's pixels
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1 << 0 << QRect(460, 143, 1000, 650) << QSize(1100, 650);
        QTest::newRow("1366x768, task bar") << QSize(1366, 768) << 1 << 40 << QRect(183, 39, 1000, 650) << QSize(1100, 650);
        QTest::newRow("2560x1440 at 2") << QSize(2560, 1440) << 2 << 0 << QRect(140, 23, 1000, 650) << QSize(1100, 650);
        QTest::newRow("1100x650") << QSize(1100, 650) << 1 << 0 << QRect(0, 0, 1000, 650) << QSize(1100, 650);
        QTest::newRow("1000x650") << QSize(1000, 650) << 1 << 0 << QRect(0, 0, 1000, 650) << QSize(1000, 650);
        QTest::newRow("1000x650, task bar") << QSize(1000, 650) << 1 << 40 << QRect(0, 0, 1000, 610) << QSize(1000, 610);
        QTest::newRow("1600x1000 at 2") << QSize(1600, 1000) << 2 << 0 << QRect(0, 0, 800, 500) << QSize(800, 500);
        QTest::newRow("1600x1000 at 2, task bar") << QSize(1600, 1000) << 2 << 80 << QRect(0, 0, 800, 460) << QSize(800, 460);
    }

    // Under a window manager its title bar and borders come out of the usable
    // area too: the window's own area is what they leave, the frame on screen.
    void windowFitsBesideItsTitleBar_data()
    {
        QTest::addColumn<QRect>("available"); // the window's pixels
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("1920x1080: room to spare") << QRect(0, 0, 1920, 1080) << QMargins(2, 30, 2, 2)
                                                  << QRect(460, 143, 1000, 650) << QSize(1100, 650);
        QTest::newRow("1600x1000 at 2") << QRect(0, 0, 800, 500) << QMargins(0, 30, 0, 0) << QRect(0, 0, 800, 470)
                                        << QSize(800, 470);
        QTest::newRow("1600x1000 at 2, borders, a top panel") << QRect(0, 14, 800, 486) << QMargins(3, 28, 3, 3)
                                                              << QRect(0, 14, 794, 455) << QSize(794, 455);
        QTest::newRow("1000x650") << QRect(0, 0, 1000, 650) << QMargins(0, 24, 0, 0) << QRect(0, 0, 1000, 626)
                                  << QSize(1000, 626);
    }

    void windowFitsBesideItsTitleBar()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, margins);
        QFETCH(QRect, frame);
        QFETCH(QSize, minimum);
        const WindowPlacement placed =
            fitWindowFrame(*initialWindowFrame(available.size()), minimumWindowSize, available, margins);
        QCOMPARE(placed, (WindowPlacement{frame, minimum}));
        // Frame and all, the window lies on the usable area.
        const QRect onScreen(placed.frame.topLeft(), placed.frame.size().expandedTo(placed.minimum).grownBy(margins));
        QVERIFY(available.contains(onScreen));
    }

    void windowFitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, scale);
        QFETCH(int, taskBar);
        QFETCH(QRect, frame);
        QFETCH(QSize, minimum);
        const QSize logical = screen / scale;
        const QRect available(QPoint(0, 0), QSize(logical.width(), logical.height() - taskBar / scale));
        QCOMPARE(fitWindowFrame(*initialWindowFrame(logical), minimumWindowSize, available), (WindowPlacement{frame, minimum}));

        // The real start-up with that screen.
        Startup s(recordingServices(), deps());
        s.setScreenArea([&] { return std::optional<Startup::ScreenArea>(Startup::ScreenArea{logical, available}); });
        std::optional<Startup::Outcome> outcome;
        s.start({}, [&](Startup::Outcome o) { outcome = o; });
        QVERIFY(testing::waitUntil([&] { return outcome.has_value() && s.window() && s.window()->isVisible(); }));
        // The platform's window frame (the offscreen one draws a thin border)
        // comes out of the area as well, once it is known.
        QWidget *w = s.window();
        const QMargins margins(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                               w->frameGeometry().right() - w->geometry().right(),
                               w->frameGeometry().bottom() - w->geometry().bottom());
        const WindowPlacement framed = fitWindowFrame(*initialWindowFrame(logical), minimumWindowSize, available, margins);
        QTRY_COMPARE(w->minimumSize(), framed.minimum);
        QCOMPARE(w->pos(), framed.frame.topLeft());
        QCOMPARE(w->pos(), frame.topLeft());
        QVERIFY(available.contains(QRect(w->pos(), w->size().expandedTo(w->minimumSize()).grownBy(margins))));
        if (margins.isNull())
            QCOMPARE(w->minimumSize(), minimum);
    }

    // The program started at QT_SCALE_FACTOR=2 on a 1600 x 1000 screen: its
    // window opens inside the screen (run in a process of its own, as the
    // scale is read when the application starts).
    void windowInsideAScaledScreen()
    {
        if (testing::inScaledScreenRun()) {
            QScreen *screen = QGuiApplication::primaryScreen();
            QVERIFY(screen);
            QCOMPARE(screen->geometry().size(), QSize(800, 500));
            Startup s(recordingServices(), deps());
            std::optional<Startup::Outcome> outcome;
            s.start({}, [&](Startup::Outcome o) { outcome = o; });
            QVERIFY(testing::waitUntil([&] { return outcome.has_value() && s.window() && s.window()->isVisible(); }));
            QVERIFY(testing::waitUntil([&] { return s.shell()->showing() == AppShell::Showing::App; }));
            const QRect shown(s.window()->pos(), s.window()->size());
            QVERIFY2(screen->availableGeometry().contains(shown),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
            QVERIFY(s.window()->minimumWidth() <= 800 && s.window()->minimumHeight() <= 500);
            testing::screenshot(s.window(), QStringLiteral("startup-scale-2"));
            return;
        }
        const auto failure = testing::runOnScaledScreen(
            {QStringLiteral("tst_startup"), QStringLiteral("windowInsideAScaledScreen")},
            "PASS   : TstStartup::windowInsideAScaledScreen()", 60000);
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }

    void firstInstanceOrder_data()
    {
        QTest::addColumn<std::optional<QString>>("mobile");
        QTest::addColumn<QString>("socketCall");
        QTest::newRow("mobile stored") << std::optional<QString>(QStringLiteral("9876543210")) << QStringLiteral("startSocket:9876543210");
        QTest::newRow("empty mobile stored") << std::optional<QString>(QString()) << QStringLiteral("startSocket:");
        QTest::newRow("no mobile") << std::optional<QString>() << QString();
    }

    void firstInstanceOrder()
    {
        QFETCH(std::optional<QString>, mobile);
        QFETCH(QString, socketCall);
        if (mobile)
            Preferences::instance().setString(PrefKey::mobileNo, *mobile);
        Startup s(recordingServices(), deps());
        QCOMPARE(run(s, {QStringLiteral("a"), QStringLiteral("b")}), Startup::Outcome::Running);
        QVERIFY(s.shell());
        QVERIFY(testing::waitUntil([&] { return s.shell()->showing() == AppShell::Showing::App; }));
        QStringList expected = {"isFirstInstance:a,b", "startHandoffServer", "initToasts", "allowSocketNotifications",
                                "initTrayAndWindow:1", "setRestoreHook", "enableAutoStart"};
        if (!socketCall.isEmpty())
            expected << socketCall;
        expected << "setPayloadCallback";
        QCOMPARE(calls, expected);
        QCOMPARE(engine->initCalls, 1);
        QVERIFY(s.window() && s.window()->isVisible());
        QCOMPARE(s.window()->pos(), QPoint(460, 143));
        QCOMPARE(s.window()->windowTitle(), QStringLiteral("ORVANE"));
        QVERIFY(s.shell());

        // A later start's arguments: the window is restored first, then the payload goes on.
        calls.clear();
        handoff({QStringLiteral("{\"route\":"), QStringLiteral("\"/\"}")});
        QCOMPARE(calls, (QStringList{"restoreWindow:1", "handleExternalArgs:{\"route\": \"/\"}"}));
        // The restore hook handed to the tray is the shell's update re-check.
        const int before = engine->checkCalls;
        restoreHook();
        QCOMPARE(engine->checkCalls, before + 1);
    }

    // A check still under way when the window is due to show: the window waits
    // for it, hidden, and its first page is the application root; the checking
    // page is never made. (A check longer than the wait shows the checking
    // page: the "still checking" row below.)
    void windowWaitsForACheckAnsweredSoon()
    {
        engine->hold = true;
        ShellDeps d = deps();
        d.showGraceMs = 60000;
        Startup s(recordingServices(), d);
        QCOMPARE(run(s, {}), Startup::Outcome::Running);
        QTest::qWait(50);
        QVERIFY(s.window());
        QVERIFY(!s.window()->isVisible());
        QCOMPARE(s.shell()->showing(), AppShell::Showing::Checking);
        engine->hold = false;
        engine->release();
        QVERIFY(testing::waitUntil([&] { return s.window()->isVisible(); }));
        QCOMPARE(s.shell()->showing(), AppShell::Showing::App);
        QVERIFY(!s.shell()->findChild<QWidget *>(QStringLiteral("CheckingForUpdates")));
    }

    // The root view's update check goes out as soon as this is known to be the
    // first instance, and the window shows after what already waits on the event
    // loop: a check answered meanwhile means the first page shown is the one the
    // user stays on, and the checking page is never made. A check still out
    // when the window has waited for it as long as it may puts the checking page up.
    void windowShowsAfterAnEarlyAnswer_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("answered during start-up") << false;
        QTest::newRow("still checking") << true;
    }

    void windowShowsAfterAnEarlyAnswer()
    {
        QFETCH(bool, held);
        engine->hold = held;
        Startup s(recordingServices(), deps());
        QCOMPARE(run(s, {}), Startup::Outcome::Running);
        // The early check, which the root view takes instead of asking again,
        // and, once the application root is made, the root's silent check.
        QCOMPARE(engine->checkCalls, held ? 1 : 2);
        QVERIFY(testing::waitUntil([&] { return s.window() && s.window()->isVisible(); }));
        QCoreApplication::processEvents();
        auto *checking = s.shell()->findChild<QWidget *>(QStringLiteral("CheckingForUpdates"));
        if (!held) {
            QCOMPARE(s.shell()->showing(), AppShell::Showing::App);
            QVERIFY(!checking);
            return;
        }
        QCOMPARE(s.shell()->showing(), AppShell::Showing::Checking);
        QVERIFY(checking && checking->isVisible());
        QVERIFY(testing::showsText(s.shell(), QStringLiteral("Checking for updates...")));
        engine->hold = false;
        engine->release();
        QVERIFY(testing::waitUntil([&] { return s.shell()->showing() == AppShell::Showing::App; }));
        QCOMPARE(engine->feeds.first(), QUrl(QStringLiteral("http://127.0.0.1:1/releases")));
    }

    // The program's look is in place before the first page shows: the theme's
    // palette and style sheet (thin scroll bars without arrows) and drag
    // scrolling on every scroll area.
    void themeBeforeTheFirstPage()
    {
        QPalette paletteAtFirstPage;
        QString sheetAtFirstPage;
        Startup s(recordingServices(), deps());
        // Seen when the first page is made, not after.
        ui::RouteRegistry::instance().add(QStringLiteral("/tutorial"), [&](const NotificationArgs *) {
            paletteAtFirstPage = QApplication::palette();
            sheetAtFirstPage = qApp->styleSheet();
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("TutorialScreen"));
            auto *lay = new QVBoxLayout(page);
            auto *area = new QScrollArea(page);
            area->setObjectName(QStringLiteral("pageScroll"));
            auto *tall = new QWidget;
            tall->setMinimumHeight(3000);
            area->setWidget(tall);
            lay->addWidget(area);
            return page;
        });
        auto unregister = qScopeGuard([] { ui::RouteRegistry::instance().clear(); });
        QCOMPARE(run(s, {}), Startup::Outcome::Running);
        QVERIFY(testing::waitUntil([&] { return s.window()->findChild<QScrollArea *>(QStringLiteral("pageScroll")) != nullptr; }));
        QCOMPARE(paletteAtFirstPage.color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(paletteAtFirstPage.color(QPalette::Highlight), QColor(Qt::black));
        QCOMPARE(sheetAtFirstPage, ui::themeStyleSheet());
        QCOMPARE(s.window()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(QApplication::font().family(), ui::appFontFamily());
        auto *area = s.window()->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(testing::waitUntil([&] { return area->isVisible(); }));
        // The thin bar of the theme: 10 px, no arrow buttons.
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 10);
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->value();
        opt.pageStep = bar->pageStep();
        const QRect addLine = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar);
        QVERIFY2(addLine.height() <= 0 || addLine.width() <= 0, qPrintable(QStringLiteral("%1x%2").arg(addLine.width()).arg(addLine.height())));
        QVERIFY(ui::hasDragScrolling(area));
        testing::screenshot(s.window(), QStringLiteral("startup-themed"));
    }

    void secondInstance_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("first instance reached") << true;
        QTest::newRow("first instance gone") << false;
    }

    void secondInstance()
    {
        QFETCH(bool, reached);
        Startup s(recordingServices(false, reached), deps());
        const auto outcome = run(s, {QStringLiteral("x")});
        if (reached) {
            QCOMPARE(outcome, Startup::Outcome::Exit);
            QCOMPARE(calls, (QStringList{"isFirstInstance:x", "sendToFirstInstance:x", "restoreWindow:0"}));
            QVERIFY(!s.window());
        } else {
            // Nobody took the arguments: this process becomes the first instance.
            QCOMPARE(outcome, Startup::Outcome::Running);
            QCOMPARE(calls.mid(0, 3), (QStringList{"isFirstInstance:x", "sendToFirstInstance:x", "startHandoffServer"}));
            QVERIFY(s.window());
        }
    }

    // Whatever fails before the root view, the program still reaches it.
    void failuresBeforeTheRoot_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("engine init error") << "engine";
        QTest::newRow("engine never answers") << "silent-engine";
        QTest::newRow("hand-off cannot listen") << "handoff";
        QTest::newRow("toasts throw") << "toasts";
        QTest::newRow("tray throws") << "tray";
        QTest::newRow("no services at all") << "none";
    }

    void failuresBeforeTheRoot()
    {
        QFETCH(QString, failure);
        StartupServices services = recordingServices();
        if (failure == "engine")
            engine->initError = QStringLiteral("cannot read the install folder");
        if (failure == "silent-engine")
            engine->answerInit = false;
        if (failure == "handoff")
            services.startHandoffServer = [](auto) { return false; };
        if (failure == "toasts")
            services.initToasts = [] { throw std::runtime_error("no toast service"); };
        if (failure == "tray")
            services.initTrayAndWindow = [](QWidget *, std::function<void()>) { throw std::runtime_error("no tray"); };
        if (failure == "none")
            services = StartupServices{};
        engine->answer.error = QStringLiteral("engine not ready"); // every check fails: no update
        Startup s(services, deps());
        s.setEngineInitTimeout(100);
        QCOMPARE(run(s, {}), Startup::Outcome::Running);
        QVERIFY(s.shell());
        QVERIFY(testing::waitUntil([&] { return s.shell()->showing() == AppShell::Showing::App; }));
        if (failure == "toasts" || failure == "tray")
            QVERIFY(calls.contains("enableAutoStart")); // the later steps still ran
    }

    void exitAppStopsTheSocket()
    {
        Startup s(recordingServices(), deps());
        QCOMPARE(run(s, {}), Startup::Outcome::Running);
        QVERIFY(exitApp);
        calls.clear();
        exitApp();
        exitApp(); // a second close request while exiting does nothing more
        QCOMPARE(calls, QStringList{"stopSocket"});
        QVERIFY(!s.window());
    }
};

ORVANE_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
