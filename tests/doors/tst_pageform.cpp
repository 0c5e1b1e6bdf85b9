// Every page of the door walk, in three windows (1100 x 650, 1600 x 1000,
// and a 1600 x 1000 screen at QT_SCALE_FACTOR=2, which makes 800 x 500),
// passes the checks of a page's form: no label, button or field shows its
// text elided or cut unless it is marked as eliding by design, no message
// scrolls where the window has room for it, the keyboard reaches every
// control in page order, and every control tells a screen reader its role,
// name and action. The walk finds its pages itself
// (the hub's tiles, the side menu's entries, the notifications of each type),
// so a new tile, entry or type is checked by being there.
#include "DemoWalk.h"
#include "KeyboardChecks.h"
#include "TestSupport.h"
#include "TextChecks.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/notifications/NotificationsScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/schedule/ActivityDrawer.h"
#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/GanttTimeline.h"
#include "modules/schedule/Node.h"
#include "modules/schedule/ScheduleView.h"
#include "modules/signin/LoginScreen.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "shell/AppRoutes.h"
#include "ui/FailurePanel.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

QWidget *formTop() { return ui::Navigator::instance().current(); }

QStringList problemList(const QString &problem) { return problem.isEmpty() ? QStringList() : QStringList(problem); }

// What has the keyboard: a card dialog over the page, else the page.
QWidget *keyboardOwner(QWidget *page)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && page && modal != page->window() ? modal : page;
}

// The checks every page of the walk gets, in this one place.
struct PageCheck {
    const char *name;
    std::function<QStringList(QWidget *page)> problems;
};
const QList<PageCheck> &pageChecks()
{
    static const QList<PageCheck> checks{
        // Texts shown whole and messages without a needless scroll bar, on
        // the page and on the dialogs over it.
        {"texts", [](QWidget *) { return textProblemsOnShow(); }},
        // The page fits the window: no minimum size of its own makes the
        // window larger than the screen it was made for.
        {"window", [](QWidget *page) {
             const QSize asked = page && page->window() ? page->window()->property("orvaneAskedSize").toSize() : QSize();
             const QSize has = page && page->window() ? page->window()->size() : QSize();
             if (asked.isValid() && (has.width() > asked.width() || has.height() > asked.height()))
                 return QStringList{QStringLiteral("the page needs a window of %1 x %2, more than the %3 x %4 it has")
                                        .arg(has.width()).arg(has.height()).arg(asked.width()).arg(asked.height())};
             return QStringList();
         }},
        // The keyboard (tests/support/KeyboardChecks.h): a page with a field
        // holds the focus in its first one, and Tab goes round the page in
        // its reading order, every stop showing the focus.
        {"first field", [](QWidget *page) { return problemList(firstFieldFocusProblem(keyboardOwner(page))); }},
        {"tab chain", [](QWidget *page) { return problemList(tabChainProblem(keyboardOwner(page))); }},
        // What a screen reader hears: every control says what it is, its
        // name and its action (tests/support/KeyboardChecks.h).
        {"accessibility", [](QWidget *page) { return problemList(accessibilityProblem(keyboardOwner(page))); }},
    };
    return checks;
}

// The windows the walk is made in: its size in logical pixels, and whether
// it runs on a screen of its own at QT_SCALE_FACTOR=2.
struct FormWindow {
    const char *name;
    QSize size;
    bool scaled;
};
const QList<FormWindow> &formWindows()
{
    static const QList<FormWindow> windows{
        {"1100x650", QSize(1100, 650), false},
        {"1600x1000", QSize(1600, 1000), false},
        {"1600x1000 at scale 2", QSize(800, 500), true},
    };
    return windows;
}

// The parts of the walk, each a row of the table in every window.
const QStringList &formStages()
{
    static const QStringList stages{QStringLiteral("sign-in"),      QStringLiteral("projects"),      QStringLiteral("hub tiles"),
                                    QStringLiteral("side menu"),    QStringLiteral("notifications"), QStringLiteral("failure")};
    return stages;
}

void formClick(QWidget *w)
{
    tapInView(w);
    QCoreApplication::processEvents();
}

void formType(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

QString formFileName(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower())
        out += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return out;
}

void saveShot(const QPixmap &pm, const QString &name)
{
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    pm.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class tst_pageform : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;
    QString m_backendUrl;
    QString m_window;
    QStringList m_problems;
    QStringList m_walked;

    // Waits for the page's data, runs every check and photographs it.
    void check(const QString &page)
    {
        if (!waitUntilSettled(8000))
            m_problems << page + QStringLiteral(": still loading");
        // The window as it was made (a page before may have made it grow);
        // layouts that follow the answers settle from the event loop.
        m_walk->window()->resize(m_walk->window()->property("orvaneAskedSize").toSize());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_walked << page;
        for (const PageCheck &c : pageChecks())
            for (const QString &p : c.problems(formTop()))
                m_problems << page + QStringLiteral(" [") + QLatin1String(c.name) + QStringLiteral("]: ") + p;
        const QString shot = QStringLiteral("pageform-%1-%2").arg(formFileName(m_window), formFileName(page));
        screenshotWithDialogs(m_walk->window(), shot);
        // A page that scrolls is also photographed whole, to look at what is below the window.
        if (QWidget *top = formTop()) {
            QScrollArea *widest = nullptr;
            for (QScrollArea *s : top->findChildren<QScrollArea *>())
                if (s->isVisible() && s->widget() && s->widget()->height() > s->viewport()->height()
                    && (!widest || s->width() * s->height() > widest->width() * widest->height()))
                    widest = s;
            if (widest)
                saveShot(widest->widget()->grab(), shot + QStringLiteral("-whole"));
        }
    }

    void signIn()
    {
        m_walk->reset();
        storeDoorWalkUser();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        turnOnEveryMenuEntry();
    }

    signin::SideMenuScreen *openMenu()
    {
        if (!ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")))
            return nullptr;
        auto *menu = qobject_cast<signin::SideMenuScreen *>(formTop());
        if (!menu || !waitUntil([menu] { return menu->isLoaded(); }, 8000))
            return nullptr;
        return menu;
    }

    // The sign-in form, then its code step.
    void walkSignIn()
    {
        m_walk->reset();
        Preferences::instance().clear();
        QWidget *start = ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr);
        auto *tutorial = qobject_cast<signin::TutorialScreen *>(start);
        QVERIFY(tutorial);
        m_walk->show(tutorial);
        check(QStringLiteral("sign-in"));
        signin::LoginScreen *login = tutorial->login();
        formType(login->nameField()->field(), QStringLiteral("Asha Patil"));
        formType(login->mobileField()->field(), signin::LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
        QVERIFY(waitUntil([login] { return login->inCodeStep(); }));
        check(QStringLiteral("sign-in code"));
    }

    // My Projects, the towers of a project, the hub and its team.
    void walkProjects()
    {
        signIn();
        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        auto *list = qobject_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        QVERIFY(list);
        projects::ProjectCard *skyline = nullptr;
        QVERIFY(waitUntil([&] {
            for (projects::ProjectCard *c : list->cards())
                if (c->project().project_name == QStringLiteral("Skyline Heights"))
                    skyline = c;
            return list->isLoaded() && skyline;
        }, 8000));
        check(QStringLiteral("my projects"));
        formClick(skyline);
        QVERIFY(waitUntil([] { return qobject_cast<projects::ProjectTowarList *>(formTop()) != nullptr; }));
        auto *towers = qobject_cast<projects::ProjectTowarList *>(formTop());
        QVERIFY(waitUntil([towers] { return !towers->cards().isEmpty(); }, 8000));
        check(QStringLiteral("towers"));
        formClick(towers->cards().first());
        QVERIFY(waitUntil([] { return qobject_cast<projects::WorkProgressList *>(formTop()) != nullptr; }));
        auto *hub = qobject_cast<projects::WorkProgressList *>(formTop());
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        check(QStringLiteral("hub"));
        QAbstractButton *overview = hub->findChild<QAbstractButton *>(QStringLiteral("overviewButton"));
        QVERIFY(overview && overview->isVisible());
        formClick(overview);
        QVERIFY(waitUntil([hub] { return formTop() != hub; }));
        QWidget *cards = formTop();
        QVERIFY(waitUntil([cards] { return cards->findChild<QWidget *>(QStringLiteral("TenantOverViewPage")) && cards->findChild<QWidget *>(QStringLiteral("TenantOverViewPage"))->width() > 0; }, 8000));
        check(QStringLiteral("overview"));
        QVERIFY(leaveByBackArrow(cards, hub));
        QAbstractButton *team = hub->findChild<QAbstractButton *>(QStringLiteral("teamButton"));
        QVERIFY(team && team->isVisible());
        formClick(team);
        QVERIFY(waitUntil([hub] { return formTop() != hub; }));
        check(QStringLiteral("team"));
    }

    // The schedule's drawer, opened from an activity's bar.
    void walkScheduleDrawer(QWidget *page, const QString &title)
    {
        auto *s = qobject_cast<schedule::ScheduleView *>(page);
        QVERIFY(s);
        QVERIFY(waitUntil([&] { return s->fetch()->root() && !s->fetch()->isLoadingFetchRecord; }, 8000));
        schedule::GanttTimeline *tl = s->chart()->chart()->timeline();
        schedule::Node *slab = nullptr;
        std::function<void(schedule::Node *)> find = [&](schedule::Node *n) {
            if (!n || slab)
                return;
            if (!tl->barRect(n).isEmpty() && !n->children.isEmpty())
                slab = n;
            for (schedule::Node *c : n->children)
                find(c);
        };
        find(s->fetch()->root());
        QVERIFY2(slab, "no activity with a bar");
        QTest::mouseClick(tl->viewport(), Qt::LeftButton, {}, tl->barRect(slab).center().toPoint());
        QVERIFY(waitUntil([s] { return s->isDrawerOpen(); }));
        check(title + QStringLiteral(": drawer"));
    }

    // Every tile of the hub, and the pages a tile's screen opens that the walk goes on to.
    void walkHubTiles()
    {
        signIn();
        projects::WorkProgressList *hub = m_walk->openHub();
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        // Deeper pages, by the class of the tile's screen.
        const QHash<QString, std::function<void(QWidget *, const QString &)>> deeper{
            {QStringLiteral("ScheduleView"), [this](QWidget *page, const QString &t) { walkScheduleDrawer(page, t); }},
        };
        const int tiles = int(hub->tiles().size());
        for (int i = 0; i < tiles; ++i) {
            QVERIFY(waitUntil([hub, i] { return hub->tiles().size() > i; }));
            const QString title = hub->tiles().at(i)->item().titleText();
            // A tap within the double-click time of the back arrow's tap that
            // brought the hub back lands nowhere: a person taps again.
            const auto opened = [hub] { return formTop() != hub || waitForPlainDialog(0); };
            for (int attempt = 0; attempt < 3 && !opened(); ++attempt) {
                formClick(hub->tiles().at(i));
                waitUntil(opened, QApplication::doubleClickInterval() + 500);
            }
            QVERIFY2(waitUntil(opened), qPrintable(title));
            if (formTop() == hub) { // the set-up dialog of a module without a screen
                check(title + QStringLiteral(": set-up dialog"));
                closeAllDialogs();
                continue;
            }
            QWidget *page = formTop();
            check(title);
            if (const auto more = deeper.value(shortClassName(page)))
                more(page, title);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(leaveByBackArrow(page, hub), qPrintable(title));
        }
    }

    // Every side-menu page.
    void walkSideMenu()
    {
        signIn();
        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        for (const QString &entry : menu->visibleEntries()) {
            if (entry == QLatin1String("Logout"))
                continue;
            QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
            QVERIFY2(waitUntil([&] { return findButton(column, entry) != nullptr; }), qPrintable(entry));
            QVERIFY2(clickButton(column, entry), qPrintable(entry));
            const int page = menu->currentPage();
            QVERIFY2(waitUntil([menu, page] { return menu->pageWidget(page) != nullptr; }), qPrintable(entry));
            check(QStringLiteral("menu ") + entry);
        }
    }

    // The notification list and one notification of each type.
    void walkNotifications()
    {
        signIn();
        signin::SideMenuScreen *menu = openMenu();
        QVERIFY(menu);
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), QStringLiteral("Notifications")));
        QVERIFY(waitUntil([menu] { return menu->pageWidget(signin::SideMenuScreen::NotificationsPage) != nullptr; }));
        auto *notes = qobject_cast<notifications::NotificationsScreen *>(menu->pageWidget(signin::SideMenuScreen::NotificationsPage));
        QVERIFY(notes);
        QVERIFY(waitUntil([notes] { return !notes->notifications().isEmpty(); }, 8000));
        check(QStringLiteral("notifications"));
        QSet<QString> tapped;
        for (int i = 0; i < notes->notifications().size(); ++i) {
            const QString type = notes->notifications().at(i).notification_type.value_or(QString());
            if (tapped.contains(type))
                continue;
            tapped << type;
            notes->list()->scrollToRow(i);
            QWidget *card = nullptr;
            QVERIFY(waitUntilSettled(8000));
            QVERIFY(waitUntil([&] { return (card = notes->list()->cardForRow(i)) && card->isVisible(); }));
            formClick(card);
            if (!waitUntil([menu] { return formTop() != menu; }, 1000)) { // a type that leads nowhere
                closeAllDialogs();
                continue;
            }
            QWidget *page = formTop();
            check(QStringLiteral("notification ") + type);
            QVERIFY2(leaveByBackArrow(page, menu), qPrintable(type));
        }
    }

    // Pages that could not load: the failure panel with its reason, over a
    // list of the project and over a hub tile's screen.
    void walkFailure()
    {
        signIn();
        projects::WorkProgressList *hub = m_walk->openHub();
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        QVERIFY(waitUntilSettled(8000));
        // The server gone: its connections are refused (the longest reason).
        Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
        const auto retryShown = [] {
            for (QAbstractButton *b : formTop()->findChildren<QAbstractButton *>())
                if (b->isVisible() && b->text() == QLatin1String("Retry"))
                    return true;
            return false;
        };
        QVERIFY(DemoWalk::tapHubTile(hub, QStringLiteral("Budget")));
        QVERIFY(waitUntil([hub] { return formTop() != hub; }));
        QWidget *budget = formTop();
        QVERIFY(waitUntil(retryShown, 8000));
        check(QStringLiteral("failure panel"));
        QVERIFY(leaveByBackArrow(budget, hub));
        // A server that answers with an error status.
        Settings::instance().mutableValues().backendUrl = m_backendUrl;
        m_walk->backend().setFallback([](const FakeBackend::Request &) {
            FakeBackend::Reply r;
            r.status = 503;
            r.body = "busy";
            return r;
        });
        auto *towers = new projects::ProjectTowarList(QStringLiteral("101"), QStringLiteral("Skyline Heights"));
        m_walk->show(towers);
        QVERIFY(waitUntil(retryShown, 8000));
        check(QStringLiteral("failure page"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
        m_backendUrl = Settings::instance().values().backendUrl;
    }
    void cleanup()
    {
        Settings::instance().mutableValues().backendUrl = m_backendUrl;
        closeAllDialogs();
        ui::Navigator::instance().clear();
        m_walk->backend().setFallback([this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
    }
    void cleanupTestCase() { m_walk.reset(); }

    void everyPageShowsItsTextsWhole_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("scaled");
        for (const FormWindow &w : formWindows())
            for (const QString &stage : formStages())
                QTest::newRow(qPrintable(stage + QStringLiteral(" ") + QLatin1String(w.name))) << stage << w.size << w.scaled;
    }
    void everyPageShowsItsTextsWhole()
    {
        QFETCH(QString, stage);
        QFETCH(QSize, window);
        QFETCH(bool, scaled);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (scaled && !inScaledScreenRun()) {
            const auto failure = runOnScaledScreen({QStringLiteral("tst_pageform"), QStringLiteral("everyPageShowsItsTextsWhole:") + row},
                                                   "PASS   : tst_pageform::everyPageShowsItsTextsWhole(" + row.toUtf8() + ")", 240000);
            if (failure) {
                // The run's own report, line by line (a failure's message is kept short).
                for (const QByteArray &line : failure->split('\n'))
                    if (line.startsWith("QWARN") || line.startsWith("FAIL") || line.startsWith("   Loc"))
                        qWarning().noquote() << QString::fromUtf8(line);
                QFAIL("the run on the scaled screen failed; its report is above");
            }
            return;
        }
        if (scaled)
            QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), window);
        m_window = QString::fromLatin1(std::find_if(formWindows().cbegin(), formWindows().cend(), [&](const FormWindow &w) {
                                           return row.endsWith(QLatin1String(w.name));
                                       })->name);
        m_problems.clear();
        m_walked.clear();
        m_walk->window()->resize(window);
        m_walk->window()->setProperty("orvaneAskedSize", window);
        QCoreApplication::processEvents();
        if (stage == QLatin1String("sign-in"))
            walkSignIn();
        else if (stage == QLatin1String("projects"))
            walkProjects();
        else if (stage == QLatin1String("hub tiles"))
            walkHubTiles();
        else if (stage == QLatin1String("side menu"))
            walkSideMenu();
        else if (stage == QLatin1String("notifications"))
            walkNotifications();
        else if (stage == QLatin1String("failure"))
            walkFailure();
        else
            QFAIL("a stage the walk does not know");
        qInfo().noquote() << row << "walked:" << m_walked.join(QStringLiteral("; "));
        for (const QString &p : std::as_const(m_problems))
            qWarning().noquote() << p;
        QVERIFY2(m_problems.isEmpty(), qPrintable(QStringLiteral("%1 problem(s), each in a warning above").arg(m_problems.size())));
    }
};

ORVANE_TEST_MAIN(tst_pageform)
#include "tst_pageform.moc"
