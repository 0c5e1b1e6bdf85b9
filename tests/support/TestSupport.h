#pragma once

#include <optional>

#include <QApplication>

// Helpers every widget test uses: an isolated environment, a window that hosts
// the navigator, finding and pressing what a person would see.

#include "FakeBackend.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

namespace orvane::ui {
class MessageAlert;
class PlainDialog;
}

namespace orvane::testing {

// Points XDG_CONFIG_HOME / XDG_RUNTIME_DIR at a private temporary folder so the
// user's own preferences are never touched. Call before anything reads preferences.
void isolateEnvironment();

// A fake backend plus a shown main window whose page stack is the navigator's.
class ScreenHarness {
public:
    explicit ScreenHarness(QSize size = QSize(1280, 800));
    ~ScreenHarness();
    FakeBackend &backend() { return *m_backend; }
    QWidget *window() { return m_window.get(); }
    QStackedWidget *stack() { return m_stack; }
    // Pushes a screen on the navigator and waits until it is shown.
    void show(QWidget *screen);
    // Clears the preferences and the navigator (between test functions).
    void reset();

private:
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<QWidget> m_window;
    QStackedWidget *m_stack = nullptr;
};

bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// A loopback TCP port nobody listens on at the moment of asking.
quint16 unusedLoopbackPort();

// The visible top-level widget of type T (an alert, a dialog, a notice), if any.
template <class T>
T *openTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}
// Waits up to timeoutMs for one to be open.
template <class T>
T *waitForTopLevel(int timeoutMs = 5000)
{
    T *found = nullptr;
    waitUntil([&] { return (found = openTopLevel<T>()) != nullptr; }, timeoutMs);
    return found;
}

// The open message alert / plain dialog, if any (waits up to timeoutMs).
ui::MessageAlert *waitForAlert(int timeoutMs = 3000);
ui::PlainDialog *waitForPlainDialog(int timeoutMs = 3000);
// No alert is open (processes events for a moment first).
bool noAlertOpen(int settleMs = 50);
// Closes every open alert and dialog.
void closeAllDialogs();

// The visible button under `root` whose text is `text` (trimmed, case-sensitive).
QAbstractButton *findButton(QWidget *root, const QString &text);
// Clicks it as a person would (mouse press and release at its centre).
bool clickButton(QWidget *root, const QString &text);
// A press at event time `at` and its release 40 ms later, sent as the
// platform sends them to the widget under the pointer, at `where` (the
// widget's centre when null): taps whose times matter (a double click).
void tapAtTime(QWidget *w, ulong at, std::optional<QPointF> where = std::nullopt);
// Scrolls `w` into view in the scroll area around it, as a person scrolls to
// what they tap; tapInView then clicks its centre.
void scrollIntoView(QWidget *w);
void tapInView(QWidget *w);
// Whether some visible label, button or field under root shows `text` (exact
// match). Widgets added to a shown screen are shown from the event loop (a
// queued call), so a text not shown yet is looked for again once the events
// already posted have run; no time passes (a timer that is not due stays put).
bool showsText(QWidget *root, const QString &text);
// Every visible text under root (labels, buttons, fields), in widget order.
QStringList visibleTexts(QWidget *root);

// How many busy indications are on show under root: the loading dialog's
// running figure, every visible ring spinner (the loading overlay's, a
// list's, a viewer's) and "Calculating" dots. A page whose data has arrived
// shows none.
int busyIndicatorsShown(QWidget *root);

// Busy indications on every window on show, the pages' and the dialogs', the
// loading dialog included: none once what was asked for has arrived.
int busyOnAnyWindow();

// Requests of the process's network manager still waiting for their answer.
int requestsInFlight();

// Nothing is on its way anywhere: no busy indication on show (busyOnAnyWindow),
// no request waiting for its answer, and no paged list fetching a page or about
// to ask for the next one by itself.
bool nothingLoading();

// Waits until nothing is loading, with every event the last answers caused
// handled: the state must hold before and after a full pass of the event loop,
// so a page that starts its next request from a queued call is not taken as
// settled in between. False when it does not settle within the time.
bool waitUntilSettled(int timeoutMs = 8000);

// A run on a scaled screen: `runOnScaledScreen` starts this test executable
// again with `arguments` (test class and function), its only screen 1600 x
// 1000 pixels at QT_SCALE_FACTOR=2, so 800 x 500 in logical pixels.
// `inScaledScreenRun()` tells the child run apart. The result is empty when the
// run passed and its output holds `passLine`, else the output to report.
bool inScaledScreenRun();
std::optional<QByteArray> runOnScaledScreen(const QStringList &arguments, const QByteArray &passLine,
                                            int timeoutMs = 120000);

// The class name of a widget without its namespaces ("" for none).
QString shortClassName(const QWidget *w);

// The back arrow of a page as a person finds it (null: none shown and enabled).
QAbstractButton *shownBackArrow(QWidget *page);

// Leaves `page` (the navigator's top page) by its back arrow, as a person
// does, or pops it when it has none, and waits until `below` is on top. A
// click within the double-click time of the tap that opened the page is the
// second half of that tap and lands nowhere: the person clicks again.
bool leaveByBackArrow(QWidget *page, QWidget *below);

// Every side-menu flag on, so every entry shows.
void turnOnEveryMenuEntry();

// The signed-in consultant of the door walks, stored as sign-in stores it.
void storeDoorWalkUser();

// Saves root->grab() as <build>/screenshots/<name>.png and returns the path.
QString screenshot(QWidget *root, const QString &name);
// The same for a window with the dialogs that cover it painted on top, as a
// person sees it (dialogs are windows of their own and a grab of the window
// alone would miss them).
QString screenshotWithDialogs(QWidget *window, const QString &name);

// Reads a fixture file from the source tree (ORVANE_TEST_SOURCE_DIR).
QByteArray readSourceFile(const QString &relativePath);

} // namespace orvane::testing
