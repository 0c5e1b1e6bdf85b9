#pragma once

#include "shell/AppShell.h"
#include "shell/ShellDeps.h"
#include "shell/StartupServices.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace orvane::shell {

// The installer's hook arguments: a start with any of them exits at once.
const QStringList &installerHookArguments();
// Exact match of any argument (the program name excluded); needs no Qt application.
bool isInstallerHookCall(int argc, char **argv);

// The first window frame on a screen of `screen` size: 1000 x 650 at
// ((W - 1000) / 2, (H - 650) / 3), rounded half away from zero and kept on the
// screen's left and top edges. Nothing when no screen is known.
std::optional<QRect> initialWindowFrame(std::optional<QSize> screen);
inline constexpr QSize minimumWindowSize{1100, 650};
inline const QString windowTitle = QStringLiteral("ORVANE");

// The frame and minimum size on a screen whose usable area (the screen less
// its panels and task bars, in the window's own pixels, so a scale factor of 2
// halves it) is `available`: the first frame and the minimum as they are
// wherever the window fits; on a smaller area both shrink to it and the window
// is moved inside it, so no part of it opens off-screen.
struct WindowPlacement {
    QRect frame;
    QSize minimum;
    bool operator==(const WindowPlacement &o) const = default;
};
// With a window manager, `frameMargins` are its title bar and borders: the
// window's own area (frame.size(), the minimum) is what they leave, and the
// frame's top left (where move() puts the title bar) keeps them on the area.
WindowPlacement fitWindowFrame(const QRect &frame, const QSize &minimum, const QRect &available,
                               const QMargins &frameMargins = {});

// Places the window as above, sets its minimum size and title; does nothing
// when no screen is known. With the screen's usable area the frame and the
// minimum are fitted to it, and fitted again, title bar included, once a
// window manager has framed the window.
void placeWindow(QWidget *window, std::optional<QSize> screen, std::optional<QRect> available = std::nullopt);

// The start-up sequence after the hook check.
//
//   1. update engine initialised (failure or no answer within 10 s: logged, the
//      program runs without updates - every check then answers "no update");
//   2. single-instance test; a second instance hands its arguments to the first,
//      runs the restore routine and exits with 0. When the first instance cannot
//      be reached it is taken to be gone and this process starts as the first;
//   3. first instance: hand-off server (cannot listen: logged, later starts
//      simply start their own window), toasts, socket-notification gate, tray
//      and window control, auto-start, notification socket (when a mobile number
//      is stored), the shared network manager, window placement, the root view.
// A service hook that throws is logged and skipped; start-up always reaches the
// root view or ends, it never stops half-way.
class Startup : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Exit };

    Startup(StartupServices services, ShellDeps deps, QObject *parent = nullptr);
    ~Startup() override;

    // Runs the sequence with the program's arguments (without the program name).
    // `done` gets the outcome once the root view runs or the process should end.
    void start(QStringList args, std::function<void(Outcome)> done);

    QWidget *window() const { return m_window.get(); }
    AppShell *shell() const { return m_shell; }
    // Ends the program cleanly: socket stopped, window destroyed, exit code 0.
    void exitApp();

    // The screen used for placement: its size and its usable area; default:
    // the primary screen's. A size alone makes the whole screen usable.
    struct ScreenArea {
        QSize size;
        QRect available;
    };
    void setScreenArea(std::function<std::optional<ScreenArea>()> f) { m_screen = std::move(f); }
    void setScreenSize(std::function<std::optional<QSize>()> f);
    // How long step 1 may take.
    void setEngineInitTimeout(int ms) { m_engineTimeoutMs = ms; }

private:
    void afterEngine();
    void runFirstInstance();
    void showWhenDecided(QWidget *window);
    void step(const char *name, const std::function<void()> &fn);

    StartupServices m_services;
    ShellDeps m_deps;
    QStringList m_args;
    std::function<void(Outcome)> m_done;
    std::unique_ptr<QWidget> m_window;
    QPointer<AppShell> m_shell;
    std::function<std::optional<ScreenArea>()> m_screen;
    int m_engineTimeoutMs = 10000;
    bool m_engineDone = false;
    bool m_exiting = false;
};

// main(): builds the real dependencies, runs the sequence and the event loop.
int runStartup(QApplication &app, const StartupServices &services);

} // namespace orvane::shell
