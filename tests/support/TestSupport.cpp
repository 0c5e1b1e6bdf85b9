/*
 * Gives screen tests a private environment, a window with a fake backend, and helpers that act as
 * a user and wait for the result. The harness installs its page stack in the process-wide
 * navigator, so dialogs and pages must go before the window does. Most helpers run the event loop
 * themselves, and widgets can be deleted during such a call. The waiting helpers poll a condition
 * against a deadline, and settling builds on them by combining busy indicators, network replies,
 * pictures and list fetches. One helper starts the test program again as a child with a scaled
 * screen.
 */
#include "TestSupport.h"

#include "ui/ImageCache.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/CustomLoading.h"
#include "ui/ThreeDotIndicator.h"
#include "net/NetworkHandler.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvane::testing {

// The folder is made once per process, so later calls point to the same one and find what earlier
// tests left there.
void isolateEnvironment()
{
    // Inside the test program's private folder (see TestMain.cpp), which goes
    // when the program ends.
    static QTemporaryDir *dir =
        new QTemporaryDir(qEnvironmentVariable("ORVANE_TEST_ISOLATED", QDir::tempPath()) + QStringLiteral("/isolated-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", (dir->path() + QStringLiteral("/config")).toUtf8());
    // Pictures cached on disk and data files stay with this test process too:
    // tests run side by side, and a cached answer from another one would lie.
    qputenv("XDG_CACHE_HOME", (dir->path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_DATA_HOME", (dir->path() + QStringLiteral("/data")).toUtf8());
    const QString runtime = dir->path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The runtime folder must belong to the user alone; Qt complains about wider permissions.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("ORVANE_CONFIG", (dir->path() + QStringLiteral("/none.conf")).toUtf8());
    // Reloaded only after all the variables are set, so nothing is read from the earlier paths.
    Settings::instance().reload();
    Preferences::instance().reload();
}

ScreenHarness::ScreenHarness(QSize size)
{
    isolateEnvironment();
    m_backend = std::make_unique<FakeBackend>();
    m_backend->start();
    m_backend->useAsBackend();
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("ORVANE"));
    auto *lay = new QVBoxLayout(m_window.get());
    lay->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(m_window.get());
    lay->addWidget(m_stack);
    m_window->resize(size);
    // The navigator outlives each harness, so pages of an earlier one are dropped before it gets
    // the new stack.
    ui::Navigator::instance().clear();
    ui::Navigator::instance().setHost(m_stack);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("test window was not exposed");
}

// Runs while the window and the backend still exist, as members go after this body. The deferred
// deletes are sent by hand because processEvents() leaves them alone.
ScreenHarness::~ScreenHarness()
{
    closeAllDialogs();
    ui::Navigator::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenHarness::show(QWidget *screen)
{
    ui::Navigator::instance().push(screen);
    QCoreApplication::processEvents();
}

// Keeps the window and the running backend. The recorded requests are cleared last, so those noted
// during the teardown go too.
void ScreenHarness::reset()
{
    closeAllDialogs();
    ui::Navigator::instance().clear();
    ui::FilePicker::clearAnswers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Preferences::instance().clear();
    m_backend->clearRequests();
}

// The condition is checked before the deadline, so a timeout of 0 still tests it once and a result
// from the last wait still counts.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

// Port 0 lets the system choose a free one. Nothing holds it after the return.
quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed when the probe goes
}

ui::MessageAlert *waitForAlert(int timeoutMs) { return waitForTopLevel<ui::MessageAlert>(timeoutMs); }

ui::PlainDialog *waitForPlainDialog(int timeoutMs) { return waitForTopLevel<ui::PlainDialog>(timeoutMs); }

// Waits the whole settle time and then looks once, so an alert that comes up late in that time is
// still seen.
bool noAlertOpen(int settleMs)
{
    QTest::qWait(settleMs);
    return !openTopLevel<ui::MessageAlert>() && !openTopLevel<ui::PlainDialog>();
}

void closeAllDialogs()
{
    // The list is taken before the first close, so a dialog opened in answer to a closing one is
    // not closed here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->close();
    QCoreApplication::processEvents();
}

// The trimmed text must match entirely: " OK " is found by "OK", but "&OK" is not. Disabled
// buttons are returned as well, and root itself is not searched.
QAbstractButton *findButton(QWidget *root, const QString &text)
{
    if (!root)
        return nullptr;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text().trimmed() == text)
            return b;
    return nullptr;
}

// Carries its own time stamps, so a test can set the gap between taps without waiting: at 1000 the
// press is stamped 1000 and the release 1040. The position is in the widget's coordinates, its
// centre if none is given.
void tapAtTime(QWidget *w, ulong at, std::optional<QPointF> where)
{
    const QPointF local = where.value_or(QRectF(w->rect()).center());
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(at);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(at + 40);
    QApplication::sendEvent(w, &release);
}

bool clickButton(QWidget *root, const QString &text)
{
    QAbstractButton *b = findButton(root, text);
    if (!b || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QCoreApplication::processEvents();
    return true;
}

// Only the nearest scrolling ancestor moves; one further out stays where it is.
void scrollIntoView(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w);
            break;
        }
        if (auto *list = qobject_cast<ui::CardScroller *>(p)) {
            list->ensureRowVisible(list->rowOf(w));
            break;
        }
    }
    QCoreApplication::processEvents();
}

// The widget must survive the events that scrolling runs, since it is used again afterwards.
void tapInView(QWidget *w)
{
    scrollIntoView(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Gives raw contents: a label's markup stays in, empty texts are listed, and a password field
// shows its real text. Root's own text is left out.
QStringList visibleTexts(QWidget *root)
{
    QStringList out;
    if (!root)
        return out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            out << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            out << e->text();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            out << t->toPlainText();
    }
    return out;
}

// Matches a widget's whole text, not a part of it. Running events may delete root, hence the
// guard; the text is looked for up to four times, with queued events run in between.
bool showsText(QWidget *root, const QString &text)
{
    QPointer<QWidget> guard(root);
    const auto shown = [&] { return guard && visibleTexts(guard).contains(text); };
    for (int pass = 0; pass < 3; ++pass) {
        if (shown())
            return true;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return shown();
}

// isVisible() needs every ancestor shown too, so a spinner on a hidden page of a stack does not
// count.
int busyIndicatorsShown(QWidget *root)
{
    if (!root)
        return 0;
    int shown = 0;
    for (const QWidget *w : root->findChildren<ui::BusyAnimation *>())
        shown += w->isVisible() ? 1 : 0;
    for (const QWidget *w : root->findChildren<ui::RingSpinner *>())
        shown += w->isVisible() ? 1 : 0;
    for (const QWidget *w : root->findChildren<ui::ThreeDotIndicator *>())
        shown += w->isVisible() ? 1 : 0;
    return shown;
}

QString screenshot(QWidget *root, const QString &name)
{
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    root->grab().save(path);
    return path;
}

QString screenshotWithDialogs(QWidget *window, const QString &name)
{
    QPixmap pm = window->grab();
    QPainter p(&pm);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only dialogs whose direct parent is the window are painted; grabbing the window leaves
        // them out, as they are windows themselves.
        if (w == window || !w->isVisible() || w->parentWidget() != window)
            continue;
        // Both positions are on the screen, so their difference is the place in the picture: a
        // dialog at (300, 200) over a window at (100, 50) is drawn at (200, 150).
        p.drawPixmap(w->geometry().topLeft() - window->geometry().topLeft(), w->grab());
    }
    p.end();
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    pm.save(path);
    return path;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readSourceFile(const QString &relativePath)
{
    QFile f(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QLatin1Char('/') + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace orvane::testing

namespace orvane::testing {

int busyOnAnyWindow()
{
    int busy = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            busy += busyIndicatorsShown(w) + (ui::CustomLoading::isShowing(w) ? 1 : 0);
    return busy;
}

// Sees only replies still owned by the shared manager; finished ones awaiting deletion are not
// running and do not count.
int requestsInFlight()
{
    int running = 0;
    for (const QNetworkReply *r : NetworkHandler::manager().findChildren<QNetworkReply *>())
        running += r->isRunning() ? 1 : 0;
    return running;
}

bool nothingLoading()
{
    if (busyOnAnyWindow() != 0 || requestsInFlight() != 0 || ui::ImageCache::instance().picturesInFlight() != 0)
        return false;
    // Lists on hidden pages count as well, since visibility is not asked here.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (const ui::PagedListBase *list : top->findChildren<ui::PagedListBase *>())
            if (list->isFetching())
                return false;
    return true;
}

// One quiet moment is not enough, because a finished request may have queued the next one. So
// queued events run once more and the check is repeated. All rounds share one deadline: with 5000
// ms, a first round of 1200 leaves at most 3800 for the next.
bool waitUntilSettled(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Queued calls first (a page's opening request, a list's measure of its new rows).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!waitUntil(nothingLoading, int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (nothingLoading())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

// Keeps what follows the last colon: "a::b::Page" gives "Page", and a name without one stays
// whole, as -1 + 1 is 0. A class without Q_OBJECT reports its nearest base that has it.
QString shortClassName(const QWidget *w)
{
    if (!w)
        return {};
    const QString name = QString::fromLatin1(w->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

QAbstractButton *shownBackArrow(QWidget *page)
{
    if (!page)
        return nullptr;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled()
            && (b->objectName() == QLatin1String("backButton") || b->toolTip() == QLatin1String("Back")))
            return b;
    return nullptr;
}

// A page without an arrow is popped directly. Otherwise up to three taps are tried, but only while
// the page is still current, as the arrow may go with it.
bool leaveByBackArrow(QWidget *page, QWidget *below)
{
    ui::Navigator &nav = ui::Navigator::instance();
    closeAllDialogs();
    QAbstractButton *back = shownBackArrow(page);
    if (!back) {
        nav.popPage(page);
        return waitUntil([&] { return nav.current() == below; });
    }
    for (int attempt = 0; attempt < 3 && nav.current() == page; ++attempt) {
        tapInView(back);
        // Waits longer than a double click, so the next tap cannot pair with this one: an interval
        // of 400 ms gives 900.
        if (waitUntil([&] { return nav.current() == below; }, QApplication::doubleClickInterval() + 500))
            return true;
    }
    return waitUntil([&] { return nav.current() == below; });
}

// Has to be called again after a harness reset, which clears the preferences.
void turnOnEveryMenuEntry()
{
    auto &p = Preferences::instance();
    for (const QString &flag : {PrefKey::accountmanagment, PrefKey::masterDashboardFlag, PrefKey::statusofsupply, PrefKey::mycontract,
                                PrefKey::orderhistory, PrefKey::acquisitionTab})
        p.setString(flag, QStringLiteral("1"));
}

void storeDoorWalkUser()
{
    auto &p = Preferences::instance();
    p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    p.setString(PrefKey::loginType, QStringLiteral("consultant"));
    p.setString(PrefKey::userName, QStringLiteral("Asha Patil"));
}

bool inScaledScreenRun() { return qEnvironmentVariableIsSet("ORVANE_SCALED_SCREEN_RUN"); }

// No value means success; otherwise the result is the output or a reason to show. The call blocks
// without running this process's event loop, so the child cannot be served from it.
std::optional<QByteArray> runOnScaledScreen(const QStringList &arguments, const QByteArray &passLine, int timeoutMs)
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return QByteArray("cannot write the screen configuration");
    config.write(R"({"screens":[{"name":"small","x":0,"y":0,"width":1600,"height":1000,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    // Closed before the child starts, so the whole text is on disk when it reads the file.
    config.close();
    // The copy carries ORVANE_TEST_ISOLATED, which makes the child's start-up keep the scale and
    // platform set below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANE_SCALED_SCREEN_RUN"), QStringLiteral("1"));
    // A factor of 2 on the 1600 by 1000 screen leaves 800 by 500 logical pixels.
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QCoreApplication::applicationFilePath(), arguments);
    if (!proc.waitForFinished(timeoutMs))
        return QByteArray("the scaled run did not finish: ") + proc.readAll();
    const QByteArray out = proc.readAll();
    // The pass line is required as well, because an exit code of 0 does not prove that the wanted
    // test ran.
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0 || !out.contains(passLine))
        return out;
    return std::nullopt;
}

} // namespace orvane::testing
