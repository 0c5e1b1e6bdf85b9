#include "shell/Startup.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"
#include "platform/UpdateEngineRestart.h"
#include "shell/AppShell.h"
#include "shell/FirstPageGate.h"
#include "shell/RestoreHook.h"
#include "shell/StartupTrace.h"
#include "shell/UpdateCheckAhead.h"
#include "ui/DragScroll.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>

Q_LOGGING_CATEGORY(lcShell, "orvane.shell")

namespace orvane::shell {

const QStringList &installerHookArguments()
{
    static const QStringList hooks = {QStringLiteral("--veloapp-install"), QStringLiteral("--veloapp-updated"),
                                      QStringLiteral("--veloapp-obsolete"), QStringLiteral("--veloapp-uninstall")};
    return hooks;
}

bool isInstallerHookCall(int argc, char **argv)
{
    static const char *const hooks[] = {"--veloapp-install", "--veloapp-updated", "--veloapp-obsolete", "--veloapp-uninstall"};
    for (int i = 1; i < argc; ++i)
        for (const char *h : hooks)
            if (argv[i] && std::strcmp(argv[i], h) == 0)
                return true;
    return false;
}

std::optional<QRect> initialWindowFrame(std::optional<QSize> screen)
{
    if (!screen)
        return std::nullopt;
    const double left = std::round((screen->width() - 1000) / 2.0);
    const double top = std::round((screen->height() - 650) / 3.0);
    return QRect(qMax(0, int(left)), qMax(0, int(top)), 1000, 650);
}

WindowPlacement fitWindowFrame(const QRect &frame, const QSize &minimum, const QRect &available, const QMargins &frameMargins)
{
    // The window's own area is what the window manager's title bar and
    // borders leave of the usable area.
    const QSize room = available.size().shrunkBy(frameMargins).expandedTo(QSize(0, 0));
    const QSize least = minimum.boundedTo(room);
    const QSize size = frame.size().boundedTo(room);
    // What the window takes on screen, borders included: the minimum wins over a smaller frame.
    const QSize taken = size.expandedTo(least).grownBy(frameMargins);
    const int x = std::clamp(frame.left(), available.left(), available.left() + available.width() - taken.width());
    const int y = std::clamp(frame.top(), available.top(), available.top() + available.height() - taken.height());
    return {QRect(QPoint(x, y), size), least};
}

namespace {
// Fits the window once more when the window manager has put its title bar and
// borders around it (they are known only after the window is shown; without
// a window manager there are none, and nothing changes).
class FrameFit : public QObject {
public:
    FrameFit(QWidget *window, const QRect &available, const QSize &minimum)
        : QObject(window), m_window(window), m_available(available), m_minimum(minimum)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == m_window && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize) &&
            m_window->isVisible() && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QRect inner = m_window->geometry(), outer = m_window->frameGeometry();
            const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                                   outer.bottom() - inner.bottom());
            if (!margins.isNull()) {
                const WindowPlacement placed =
                    fitWindowFrame(QRect(outer.topLeft(), inner.size()), m_minimum, m_available, margins);
                deleteLater(); // once: later moves and resizes are the user's
                m_window->removeEventFilter(this);
                if (placed.frame.size() != inner.size() || placed.frame.topLeft() != outer.topLeft()) {
                    m_window->setMinimumSize(placed.minimum);
                    m_window->resize(placed.frame.size());
                    m_window->move(placed.frame.topLeft());
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    QRect m_available;
    QSize m_minimum;
};
} // namespace

void placeWindow(QWidget *window, std::optional<QSize> screen, std::optional<QRect> available)
{
    const auto frame = initialWindowFrame(screen);
    if (!frame || !window)
        return;
    WindowPlacement placed{*frame, minimumWindowSize};
    if (available && !available->isEmpty()) {
        placed = fitWindowFrame(*frame, minimumWindowSize, *available);
        new FrameFit(window, *available, minimumWindowSize);
    }
    window->resize(placed.frame.size());
    window->move(placed.frame.topLeft());
    window->setMinimumSize(placed.minimum);
    window->setWindowTitle(windowTitle);
}

namespace {
// The first real page: the home page the start decision chose (the logo page
// that stands in while it decides does not count).
bool isHomePage(QObject *obj)
{
    QWidget *home = ui::Navigator::instance().pages().value(0);
    return home && obj == home && !home->inherits("orvane::shell::LoadingPage");
}

// The main window: closing it ends the program (unless the tray service has
// taken over the close button, in which case it runs the exit itself).
class MainWindow : public QWidget {
public:
    explicit MainWindow(std::function<void()> onClose) : m_onClose(std::move(onClose))
    {
        setObjectName(QStringLiteral("OrvaneWindow"));
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        QWidget::closeEvent(e);
        if (e->isAccepted() && m_onClose)
            QTimer::singleShot(0, qApp, m_onClose);
    }

private:
    std::function<void()> m_onClose;
};
} // namespace

Startup::Startup(StartupServices services, ShellDeps deps, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_deps(deps.completed())
{
    m_screen = []() -> std::optional<ScreenArea> {
        if (QScreen *s = QGuiApplication::primaryScreen())
            return ScreenArea{s->geometry().size(), s->availableGeometry()};
        return std::nullopt;
    };
}

void Startup::setScreenSize(std::function<std::optional<QSize>()> f)
{
    m_screen = [f = std::move(f)]() -> std::optional<ScreenArea> {
        const std::optional<QSize> size = f ? f() : std::nullopt;
        if (!size)
            return std::nullopt;
        return ScreenArea{*size, QRect(QPoint(0, 0), *size)};
    };
}

Startup::~Startup() = default;

void Startup::step(const char *name, const std::function<void()> &fn)
{
    try {
        if (fn)
            fn();
        else
            qCInfo(lcShell).noquote() << QString::fromLatin1(name) + QStringLiteral(" not available");
    } catch (const std::exception &e) {
        qCWarning(lcShell).noquote() << QString::fromLatin1(name) + QStringLiteral(" failed: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        qCWarning(lcShell).noquote() << QString::fromLatin1(name) + QStringLiteral(" failed");
    }
}

void Startup::start(QStringList args, std::function<void(Outcome)> done)
{
    m_done = std::move(done);
    // A program restarted by an update waits until the old process has ended.
    platform::UpdateEngineRestart::waitForPreviousProcess(args);
    m_args = args;

    QTimer::singleShot(m_engineTimeoutMs, this, [this] {
        if (m_engineDone)
            return;
        qCWarning(lcShell) << "the update engine did not finish initialising; running without updates";
        m_engineDone = true;
        afterEngine();
    });
    StartupTrace::mark("update engine initialising");
    m_deps.engine->initialise([this](const QString &error) {
        if (m_engineDone)
            return;
        m_engineDone = true;
        StartupTrace::mark("update engine ready");
        if (!error.isEmpty())
            qCWarning(lcShell).noquote() << "the update engine could not be initialised (running without updates):" << error;
        afterEngine();
    });
}

void Startup::afterEngine()
{
    bool first = true;
    step("single-instance test", [&] { first = m_services.isFirstInstance ? m_services.isFirstInstance(m_args) : true; });
    if (!first) {
        bool handed = false;
        step("single-instance hand-off", [&] { handed = m_services.sendToFirstInstance && m_services.sendToFirstInstance(m_args); });
        if (handed) {
            step("window restore", [&] { if (m_services.restoreWindow) m_services.restoreWindow(nullptr); });
            if (m_done)
                m_done(Outcome::Exit);
            return;
        }
        qCWarning(lcShell) << "the first instance could not be reached; starting as the first instance";
    }
    // The root view's update check goes out now and is answered while the
    // services and the window are set up.
    auto ahead = std::make_shared<UpdateCheckAhead>(m_deps.engine);
    m_deps.engine = ahead;
    ahead->begin(m_deps.feedUrl());
    runFirstInstance();
}

// A check still under way when the window is due to show is usually answered
// a few milliseconds later: the window waits for it, hidden, up to the grace
// time, so the checking page is not made (and laid out, and thrown away) for a
// frame nobody sees. A longer check shows the window with the checking page.
void Startup::showWhenDecided(QWidget *window)
{
    auto shown = std::make_shared<bool>(false);
    auto show = [window, shown] {
        if (*shown)
            return;
        *shown = true;
        window->show();
        StartupTrace::mark("window shown");
    };
    if (!m_shell || m_shell->showing() != AppShell::Showing::Checking) {
        show();
        return;
    }
    connect(m_shell, &AppShell::checkAnswered, window, show, Qt::SingleShotConnection);
    QTimer::singleShot(qMax(0, m_deps.showGraceMs), window, show);
}

void Startup::exitApp()
{
    if (m_exiting)
        return;
    m_exiting = true;
    step("notification socket", m_services.stopSocket);
    if (m_window) {
        m_window->hide();
        m_window.release()->deleteLater();
    }
    QCoreApplication::exit(0);
}

void Startup::runFirstInstance()
{
    m_window = std::make_unique<MainWindow>([this] { exitApp(); });
    QWidget *window = m_window.get();
    StartupTrace::mark("window made");

    // a. hand-off server: a later start's arguments restore the window first.
    step("single-instance hand-off", [&] {
        if (!m_services.startHandoffServer)
            return;
        QPointer<QWidget> w(window);
        const bool listening = m_services.startHandoffServer([this, w](const QStringList &args) {
            step("window restore", [&] { if (m_services.restoreWindow) m_services.restoreWindow(w); });
            step("toast notifications", [&] { if (m_services.handleExternalArgs) m_services.handleExternalArgs(args); });
        });
        if (!listening)
            qCWarning(lcShell) << "the hand-off server is not listening; later starts cannot reach this one";
    });
    // b. toasts; c. the gate that lets socket messages become toasts.
    StartupTrace::mark("hand-off server started");
    step("toast notifications", m_services.initToasts);
    StartupTrace::mark("toasts ready");
    step("socket notifications", m_services.allowSocketNotifications);
    // d. tray and window control, and its restore hook.
    step("tray and window control", [&] {
        if (m_services.initTrayAndWindow)
            m_services.initTrayAndWindow(window, [this] { exitApp(); });
        if (m_services.setRestoreHook)
            m_services.setRestoreHook([] { RestoreHook::run(); });
    });
    StartupTrace::mark("tray and window control ready");
    // e. auto-start.
    step("auto-start", m_services.enableAutoStart);
    StartupTrace::mark("auto-start registered");
    // f. the notification socket, when a mobile number is stored (even an empty one).
    if (const auto phone = SessionService::getPhone())
        step("notification socket", [&] { if (m_services.startSocket) m_services.startSocket(*phone); });
    StartupTrace::mark("notification socket started (or none)");
    // g. the process-wide network manager.
    NetworkHandler::manager();
    StartupTrace::mark("network manager made");
    // The picture cache hears this run's first sign-out, also before it shows a picture.
    ui::ImageCache::followSession();
    // h. placement, when a screen is known.
    if (const std::optional<ScreenArea> screen = m_screen ? m_screen() : std::nullopt)
        placeWindow(window, screen->size, screen->available);
    // The one look of the client (palette, font, style sheet with the thin
    // scroll bars) and drag scrolling, in place before the first page is made.
    step("theme", [] {
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            ui::applyTheme(*app);
            ui::installDragScrolling(*app);
        }
    });
    StartupTrace::mark("theme applied");
    // i. the root view.
    ShellDeps deps = m_deps;
    const auto install = m_services.setPayloadCallback;
    deps.setPayloadCallback = [this, install](std::function<void(const QString &)> cb) {
        step("toast notifications", [&] { if (install) install(std::move(cb)); });
    };
    m_shell = new AppShell(deps, window);
    window->layout()->addWidget(m_shell);
    StartupTrace::mark("root view made");
    // Shown from the event loop, after what already waits there: an update check
    // answered while the services were set up replaces the checking page before
    // that is ever painted, and the first frame is the page the user stays on;
    // one answered a moment later is waited for (showWhenDecided).
    QTimer::singleShot(0, window, [this, window] { showWhenDecided(window); });
    // What the first page does not need (the notification socket's connection) waits for its paint.
    FirstPageGate::instance().watch(&isHomePage);
    if (m_done)
        m_done(Outcome::Running);
}

namespace {
// With ORVANE_REPORT_FIRST_PAINT set, prints one line when the first real page
// (the home page the start decision chose) has been painted, and with
// ORVANE_REPORT_PAINT_OF=<class name> one line when a widget of that class is
// first painted (a list's first row, say). Used by the start-up benchmark; with
// ORVANE_STARTUP_TRACE the same moments and the first paint of all are marks of
// the trace. Not installed otherwise.
class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(bool report, QByteArray watchedClass, QObject *parent)
        : QObject(parent), m_report(report), m_watchedClass(std::move(watchedClass))
    {
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::Paint)
            return false;
        if (!m_anyPainted) {
            m_anyPainted = true;
            StartupTrace::mark("first paint event");
        }
        if (!m_homeDone) {
            if (isHomePage(obj)) {
                m_homeDone = true;
                StartupTrace::mark("home page painting");
                whenPaintEnded(this, [this] {
                    StartupTrace::mark("home page painted");
                    say("orvane: first page painted\n");
                });
            }
        }
        if (!m_watchedDone && !m_watchedClass.isEmpty() && obj->inherits(m_watchedClass.constData())) {
            m_watchedDone = true;
            whenPaintEnded(this, [this] {
                StartupTrace::mark("watched widget painted");
                say("orvane: painted " + m_watchedClass + '\n');
            });
        }
        return false;
    }

private:
    void say(const QByteArray &line) const
    {
        if (!m_report)
            return;
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    }

    bool m_report;
    QByteArray m_watchedClass;
    bool m_anyPainted = false;
    bool m_homeDone = false;
    bool m_watchedDone = false;
};
} // namespace

// With ORVANE_SCREENSHOT=<file.png> set, saves a picture of the main window
// ORVANE_SCREENSHOT_DELAY_MS (default 3000) after start-up, for looking at a
// run without a display (offscreen platform).
static void scheduleWindowPicture(Startup &startup)
{
    const QString file = qEnvironmentVariable("ORVANE_SCREENSHOT");
    if (file.isEmpty())
        return;
    const int delay = qEnvironmentVariableIsSet("ORVANE_SCREENSHOT_DELAY_MS") ? qEnvironmentVariableIntValue("ORVANE_SCREENSHOT_DELAY_MS") : 3000;
    QPointer<Startup> guard(&startup);
    QTimer::singleShot(delay, qApp, [guard, file] {
        if (guard && guard->window() && !guard->window()->grab().save(file))
            qCWarning(lcShell) << "the window picture could not be saved";
    });
}

int runStartup(QApplication &app, const StartupServices &services)
{
    // Settings that cannot be used are said first (and ignored).
    Settings::instance();
    StartupTrace::mark("settings read");
    const bool reportPaint = qEnvironmentVariableIsSet("ORVANE_REPORT_FIRST_PAINT");
    if (reportPaint || StartupTrace::enabled())
        app.installEventFilter(new FirstPaintReporter(reportPaint, qgetenv("ORVANE_REPORT_PAINT_OF"), &app));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    Startup startup(services, ShellDeps{});
    bool exitNow = false;
    bool decided = false;
    QStringList args = app.arguments();
    if (!args.isEmpty())
        args.removeFirst();
    startup.start(args, [&](Startup::Outcome o) {
        decided = true;
        exitNow = o == Startup::Outcome::Exit;
        if (exitNow)
            QCoreApplication::exit(0);
        else
            scheduleWindowPicture(startup);
    });
    if (decided && exitNow)
        return 0;
    const int code = app.exec();
    return exitNow ? 0 : code;
}

} // namespace orvane::shell
