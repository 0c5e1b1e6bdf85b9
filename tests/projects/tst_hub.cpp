/*
 * Checks the project hub, WorkProgressList, against a fake backend: what it asks for, which tiles
 * it builds from the answer and where a tap leads. A test describes an answer with item() and
 * hubAnswer(), then openHub() sets it up, shows the hub and waits. The screens behind the tiles
 * are fakes put in the two registries by registerScreen() and registerRoute(). Each fake notes
 * what it was given in the shared list `opened`, which the tests then read. init() empties the
 * registries and that list before every test row, so a test has to register its fakes before it
 * taps.
 */
#include "TestMain.h"
#include "ProjectsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/contracts/Contracts.h"
#include "modules/finishing/Finishing.h"
#include "modules/legal/Legal.h"
#include "modules/masonry/Masonry.h"
#include "modules/projects/GridList.h"
#include "modules/projects/HubTiles.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/TeamListView.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/Purchase.h"
#include "modules/rcc/Rcc.h"
#include "modules/sales/Sales.h"
#include "modules/schedule/Schedule.h"
#include "modules/tasks/Tasks.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace orvane;
using namespace orvane::projects;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Requests are counted under this name: the first is the fetch when the hub opens, the second is
// the first refresh.
const QString kHubOp = QStringLiteral("ws-project-management-web");

// Builds one tile as raw JSON text. The flags are texts so that odd values such as "true" or ""
// can be tried. Nothing is escaped, so a title must not hold quotation marks, and `more` has to
// begin with a comma.
QByteArray item(const QString &title, const QString &active = QStringLiteral("1"), const QString &setup = QStringLiteral("1"),
                const QByteArray &more = {})
{
    QByteArray o = "{\"title\":\"" + title.toUtf8() + "\",\"discription\":\"About " + title.toUtf8()
                   + "\",\"is_active\":\"" + active.toUtf8() + "\",\"is_setup_done\":\"" + setup.toUtf8() + "\"" + more + "}";
    return o;
}

// Joins the items with commas between them: two items a and b give "project_structure":[a,b].
// `extra` adds fields beside the list and must begin with a comma too.
Reply hubAnswer(const QList<QByteArray> &items, const QByteArray &extra = {})
{
    QByteArray list = "[";
    for (int i = 0; i < items.size(); ++i)
        list += (i ? "," : "") + items[i];
    list += "]";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"project_structure\":" + list + extra);
}

// An empty tower name stands for the whole project, and the tower id is then empty as well. The
// three links differ, so a mix-up between them would show. origin is not set here, so the
// "Project" that later tests find was put there by the hub.
ProjectContext alpha(const QString &tower = QStringLiteral("Tower A"))
{
    ProjectContext c;
    c.projectId = QStringLiteral("42");
    c.towerId = tower.isEmpty() ? QString() : QStringLiteral("7");
    c.projectName = QStringLiteral("Alpha Park");
    c.towerName = tower;
    c.contractorMagicLink = QStringLiteral("https://links.example/c");
    c.vendorMagicLink = QStringLiteral("https://links.example/v");
    c.consultantMagicLink = QStringLiteral("https://links.example/k");
    return c;
}

// What a fake module screen saw when the hub opened it.
struct Opened {
    // The name of the args type's screen, or the route with its leading slash; the same text that
    // the test registered.
    QString key;
    // Filled by screens only. A route gets its project through `args`, so this stays as
    // constructed.
    ProjectContext context;
    // Keeps the typed arguments; tests read them back with door.args<T>(), where T must be the
    // type the screen was registered for.
    ui::ScreenDoor door;
    QString redirectFlag; // flagRedirectToWorkProgress at the moment the screen was built
    // This and `args` are filled by routes only. It tells a route opened with arguments from one
    // opened with a null pointer.
    bool hasArgs = false;
    NotificationArgs args;
};
// Grows by one for each screen built, in order of opening. Tests that tap several tiles clear it
// before each tap, so opened[0] is the latest one.
QList<Opened> opened;

template <class Args>
void standIn()
{
    ui::ScreenRegistry::instance().add<Args>([](const Args &args, const ProjectContext &c) -> QWidget * {
        const QString key = QString::fromLatin1(Args::screen);
        // The flag is read inside the builder because the hub has to write it before the screen
        // exists. Reading it after the tap would not prove that order.
        opened << Opened{key, c, ui::ScreenDoor(args), Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), false, {}};
        auto *w = new QWidget;
        // The object name lets a test recognise the fake as the navigator's current page.
        w->setObjectName(QStringLiteral("fake-") + key);
        return w;
    });
}

// Turns a name known at run time into a type: the fold goes through the whole list and calls
// standIn for the type whose screen name matches. A name that matches none registers nothing.
template <class... Args>
void standInNamed(const QString &screen)
{
    ((screen == QLatin1String(Args::screen) ? standIn<Args>() : void()), ...);
}

// A stand-in for the screen of that name among those the hub opens.
void registerScreen(const QString &screen)
{
    // A test can only name screens whose args type stands in this list, so a new tile screen needs
    // its type added here first.
    standInNamed<rcc::RccStructureArgs, masonry::MasonryStructureArgs, budget::ProfitAndLossArgs, purchase::PurchaseRequestArgs,
                 workorders::WorkOrderRequestArgs, accounts::AccountManagementArgs, contracts::ContractCategoriesArgs,
                 contracts::ContractorsArgs, legal::PlansArgs, sales::SalesHomeArgs, tasks::TaskDashboardArgs, schedule::ScheduleArgs,
                 finishing::FinishingHubArgs, rcc::HubIssuesArgs, budget::OverviewArgs>(screen);
}

void registerRoute(const QString &route)
{
    // The route is captured by value, since the builder runs later, at the tap, when the caller's
    // text may be gone.
    ui::RouteRegistry::instance().add(route, [route](const NotificationArgs *args) -> QWidget * {
        Opened o{route, {}, {}, Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), args != nullptr, {}};
        // The arguments come as a pointer that may be null, so they are copied here for checks
        // made after the builder has returned.
        if (args)
            o.args = *args;
        opened << o;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("fake-") + route);
        return w;
    });
}

// Gives the first tile with that title, or nullptr. A refresh of the hub makes new tiles, so look
// the tile up again afterwards instead of keeping the pointer.
GridList *tileTitled(WorkProgressList *hub, const QString &title)
{
    for (GridList *t : hub->tiles())
        if (t->item().titleText() == title)
            return t;
    return nullptr;
}

// A negative x stands for the default point: halfway across and 20 pixels down, which on a tile
// 180 wide is (90, 20). The issue line has its own click target, so issueLine() clicks that widget
// directly.
void tap(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? QPoint(w->width() / 2, 20) : at);
    QCoreApplication::processEvents();
}

} // namespace


// Qt Test calls init() before every row of a table and not just once per test, so no row sees what
// another one registered, opened or resized.
class TestHub : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void requestFields_data();
    void requestFields();
    void title_data();
    void title();
    void tileTable();
    void noTiles_data();
    void noTiles();
    void overviewButton_data();
    void overviewButton();
    void failedRefreshKeepsTiles();
    void setupGate_data();
    void setupGate();
    void contextAndRedirectFlag();
    void routesCarryArgs();
    void myContracts_data();
    void myContracts();
    void refreshOnReturn_data();
    void refreshOnReturn();
    void refreshKeepsThePlace_data();
    void refreshKeepsThePlace();
    void issueLine();
    void teamIcon();
    void staleAnswerDropped();
    void screenshots_data();
    void screenshots();

private:
    // Made once for the whole run and reset by init().
    ScreenHarness *h = nullptr;
    // Gives nullptr when the hub sends no request at all. After a failed answer the hub is still
    // returned, with answer() empty.
    WorkProgressList *openHub(const Reply &answer, const ProjectContext &ctx = alpha());
};

void TestHub::initTestCase() { h = new ScreenHarness; }

// Brings back the starting point: empty registries, an empty `opened`, the window at its wide size
// after tests that shrink it, and a stored number and role for the hub to send.
void TestHub::init()
{
    h->reset();
    h->window()->resize(1280, 800);
    ui::ScreenRegistry::instance().clear();
    ui::RouteRegistry::instance().clear();
    opened.clear();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("consultant"));
}

WorkProgressList *TestHub::openHub(const Reply &answer, const ProjectContext &ctx)
{
    // The answer is set before the hub exists, so that it is ready for the first fetch.
    h->backend().on(kHubOp, answer);
    auto *hub = new WorkProgressList(ctx);
    h->show(hub);
    if (!h->backend().waitFor(kHubOp))
        return nullptr;
    // The result is ignored on purpose: a refused first fetch never sets answer(), and
    // overviewButton() needs the hub in exactly that state after the 2 seconds.
    waitUntil([hub] { return hub->answer().has_value(); }, 2000);
    return hub;
}

void TestHub::requestFields_data()
{
    QTest::addColumn<QString>("tower");
    QTest::addColumn<bool>("roleStored");
    QTest::newRow("tower, role") << "Tower A" << true;
    QTest::newRow("whole project, no role") << "" << false;
}

void TestHub::requestFields()
{
    QFETCH(QString, tower);
    QFETCH(bool, roleStored);
    // init() stores a role before every row, so the row without one has to take it away again
    // before the hub opens.
    if (!roleStored)
        Preferences::instance().remove(PrefKey::loginType);
    QVERIFY(openHub(hubAnswer({}), alpha(tower)));
    const FakeBackend::Request r = h->backend().last(kHubOp);
    // Only the first four keys are compared, with their order; further fields may follow them.
    QCOMPARE(r.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "login_type"}));
    QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(r.field("project_id"), QStringLiteral("42"));
    // For a whole project the field is still sent, with an empty value. The same goes for
    // login_type when no role is stored.
    QCOMPARE(r.field("towar_id"), tower.isEmpty() ? QString() : QStringLiteral("7"));
    QCOMPARE(r.field("login_type"), roleStored ? QStringLiteral("consultant") : QString());
}

void TestHub::title_data()
{
    QTest::addColumn<QString>("tower");
    QTest::addColumn<QString>("title");
    QTest::newRow("no tower") << "" << "ALPHA PARK";
    // Both parts are put in capitals and joined by " - ", so "Alpha Park" and "Tower a" give
    // "ALPHA PARK - TOWER A".
    QTest::newRow("tower") << "Tower a" << "ALPHA PARK - TOWER A";
}

void TestHub::title()
{
    QFETCH(QString, tower);
    QFETCH(QString, title);
    WorkProgressList *hub = openHub(hubAnswer({}), alpha(tower));
    QVERIFY(hub);
    QCOMPARE(hub->titleBar()->title(), title);
}

void TestHub::tileTable()
{
    // Each item tries another rule. Eleven go in and nine tiles come out: only is_active "1" shows
    // a tile, so "Hidden" with "0" and "Not shown" with "true" are left out.
    const QList<QByteArray> items{
        item("R.C.C Structure", "1", "1", ",\"complete\":\"45.6\",\"issuse\":\"3\""),
        item("Budget", "1", "1", ",\"complete\":\"80\""),
        item("Hidden", "0"),
        item("Masonry", "1", "0", ",\"complete\":\"12.5\""),
        item("Permissions", "1", "0", ",\"issuse\":\"2\""),
        item("Profit & Loss"),
        item("Not shown", "true"),
        item("Accounts"),
        item("Mystery"),
        "{\"is_active\":\"1\"}",
        item("Finishings", "1", "0", ",\"issuse\":\"zero\""),
    };
    WorkProgressList *hub = openHub(hubAnswer(items));
    QVERIFY(hub);

    // What a tile must show for its item, compared by position in the loop below.
    struct Expect {
        QString title, picture;
        bool ring;
        QString ringLabel;
        bool setupSign;
        QString issue;
    };
    // The ring belongs to certain titles: "Budget" has none in spite of its "80". Labels are
    // rounded, 45.6 to 46 and 12.5 to 13, and a missing figure reads 0. An unknown or missing
    // title gets icon4, a missing is_setup_done counts as not set up, and a count that is no
    // number, "zero", gives no issue line.
    const QList<Expect> expected{
        {"R.C.C Structure", "icon1", true, "46", false, "3 issues Reported "},
        {"Budget", "scale", false, "", false, ""},
        {"Masonry", "icon8", true, "13", true, ""},
        {"Permissions", "icon2", true, "0", true, "2 Permissions Expired "},
        {"Profit & Loss", "legal_icon", false, "", false, ""},
        {"Accounts", "icon37", false, "", false, ""},
        {"Mystery", "icon4", false, "", false, ""},
        {"", "icon4", false, "", true, ""},
        {"Finishings", "finishing_icon", false, "", true, ""},
    };
    const QList<GridList *> tiles = hub->tiles();
    // Must come before the loop, which takes both lists by the same index.
    QCOMPARE(tiles.size(), expected.size());
    for (int i = 0; i < tiles.size(); ++i) {
        const Expect &e = expected[i];
        GridList *t = tiles[i];
        QCOMPARE(t->item().titleText(), e.title);
        QCOMPARE(t->pictureName(), e.picture);
        QCOMPARE(t->ringShown(), e.ring);
        QCOMPARE(t->ringLabel(), e.ringLabel);
        QCOMPARE(t->setupSignShown(), e.setupSign);
        QCOMPARE(t->issueText(), e.issue);
        QCOMPARE(t->size(), QSize(180, 230));
        QVERIFY(t->isVisible());
    }
    // The ring is drawn from the unrounded figure, 45.6 / 100 = 0.456; only its label is rounded.
    QCOMPARE(tiles[0]->ring()->fraction(), 0.456);
    // Tiles flow left to right and wrap.
    QCOMPARE(tiles[1]->y(), tiles[0]->y());
    QVERIFY(tiles[1]->x() > tiles[0]->x());
    // Nine tiles of 180 need 1620 pixels, more than the window's 1280, so the last one has to
    // stand on a lower row.
    QVERIFY(tiles.last()->y() > tiles[0]->y());
    // A tile without a title does nothing when tapped.
    const int depth = ui::Navigator::instance().depth();
    // Tile 7 is the one without a title. The depth is compared because neither a dialog nor a new
    // page may come from the tap.
    tap(tiles[7]);
    QVERIFY(noAlertOpen());
    QCOMPARE(ui::Navigator::instance().depth(), depth);
}

void TestHub::noTiles_data()
{
    QTest::addColumn<Reply>("answer");
    // Three answers with the same result: a list that is empty, one that is missing, and one whose
    // items are all inactive. An empty is_active counts as inactive, like "0".
    QTest::newRow("empty list") << hubAnswer({});
    QTest::newRow("absent") << FakeBackend::envelope("0", "ok");
    QTest::newRow("only inactive") << hubAnswer({item("Budget", "0"), item("Legal", "")});
}

void TestHub::noTiles()
{
    QFETCH(Reply, answer);
    WorkProgressList *hub = openHub(answer);
    // An answer without tiles is still a good answer and must be kept, unlike a failed fetch.
    QVERIFY(hub && hub->answer());
    QVERIFY(hub->tiles().isEmpty());
    QVERIFY(showsText(hub, QStringLiteral("WORK PROGRESS")));
    QVERIFY(hub->teamButton()->isVisible());
}

void TestHub::overviewButton_data()
{
    QTest::addColumn<Reply>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1") << hubAnswer({}, ",\"project_over_view\":\"1\"") << true;
    QTest::newRow("0") << hubAnswer({}, ",\"project_over_view\":\"0\"") << false;
    QTest::newRow("absent") << hubAnswer({}) << false;
    // The refused answer carries project_over_view "1" all the same, so the row shows that fields
    // of a refusal are not used.
    QTest::newRow("first fetch failed") << FakeBackend::envelope("1", "no", "\"project_over_view\":\"1\"") << false;
}

void TestHub::overviewButton()
{
    QFETCH(Reply, answer);
    QFETCH(bool, shown);
    WorkProgressList *hub = openHub(answer);
    QVERIFY(hub);
    QTest::qWait(50);
    QCOMPARE(hub->overviewButton()->isVisible(), shown);
    // Only the refused row gets here, since openHub() has waited for the others to be applied.
    if (!hub->answer()) {
        // The failure panel with the server's word and Retry, not a figure running for ever.
        QVERIFY(waitUntil([hub] { return showsText(hub, QStringLiteral("no")) && findButton(hub, QStringLiteral("Retry")); }));
        QVERIFY(!showsText(hub, QStringLiteral("WORK PROGRESS")));
        QVERIFY(noAlertOpen());
    }
    if (shown) {
        // Registering after the hub is shown is early enough: the screen is looked up when the
        // button is clicked.
        registerScreen(QStringLiteral("OverviewScreen"));
        QVERIFY(clickButton(hub, QStringLiteral("Overview")));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].context.projectId, QStringLiteral("42"));
        QCOMPARE(opened[0].context.towerId, QStringLiteral("7"));
        QCOMPARE(opened[0].context.towerName, QStringLiteral("Tower A"));
    }
}

// Losing the connection on a refresh must not empty a hub that is already filled: the old tiles
// stay and no message disturbs the person. A first fetch that fails shows the panel with Retry
// instead, as overviewButton() checks.
void TestHub::failedRefreshKeepsTiles()
{
    registerScreen(QStringLiteral("RccStructure"));
    WorkProgressList *hub = openHub(hubAnswer({item("R.C.C Structure"), item("Budget")}));
    QVERIFY(hub);
    QCOMPARE(hub->tiles().size(), 2);
    // Set only after the hub is filled, so it is the refresh that fails and not the first fetch.
    // The RCC screen is used because closing it makes the hub fetch again.
    h->backend().on(kHubOp, FakeBackend::json("{}", 500));
    tap(tileTitled(hub, "R.C.C Structure"));
    ui::Navigator::instance().pop();
    QVERIFY(h->backend().waitFor(kHubOp, 2));
    // Time for the failed answer to be handled; before that the check on the tiles would prove
    // nothing.
    QTest::qWait(100);
    QCOMPARE(hub->tiles().size(), 2);
    QVERIFY(noAlertOpen());
}

void TestHub::setupGate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("registered"); // key or route the test registers ("" none)
    QTest::addColumn<QString>("dialog");     // expected dialog text, "" = the screen opens

    // The text for "Finishings" names "Sales Inventory" and not the tile's own title, unlike the
    // other dialogs in this table.
    QTest::newRow("Finishings not set up") << "Finishings" << "0" << "FinishingManagement" << "Please Setup Sales Inventory In Backend";
    QTest::newRow("Finishings set up") << "Finishings" << "1" << "FinishingManagement" << "";
    QTest::newRow("Permissions not set up") << "Permissions" << "0" << "/permissions" << "Please Setup Permissions In Backend";
    QTest::newRow("Permissions set up") << "Permissions" << "1" << "/permissions" << "";
    // An empty is_setup_done blocks the tile just as "0" does.
    QTest::newRow("Legal, setup absent") << "Legal" << "" << "/legal" << "Please Setup Legal In Backend";
    QTest::newRow("Request Purchase Order not set up") << "Request Purchase Order" << "0" << "RequestPurchaseOrderView"
                                                       << "Please Setup Request Purchase Order In Backend";
    QTest::newRow("Request Work Order set up") << "Request Work Order" << "1" << "WorkOrderWidget" << "";
    QTest::newRow("Sales Management not set up") << "Sales Management" << "0" << "SalesManagementView"
                                                 << "Please Setup Sales Management In Backend";
    QTest::newRow("Accounts has no screen") << "Accounts" << "1" << "" << "Please Setup Accounts In Backend";
    // Not every tile is held back by the set-up flag: "Masonry", "S.O.P" and "CMS" open with "0".
    QTest::newRow("Masonry opens without set-up") << "Masonry" << "0" << "MasonryStructure" << "";
    // The same dialog appears when set-up is done but nothing is registered for the tile, here for
    // a screen and in the next row for a route.
    QTest::newRow("R.C.C screen not registered") << "R.C.C Structure" << "1" << "" << "Please Setup R.C.C Structure In Backend";
    QTest::newRow("Budget route without screen") << "Budget" << "1" << "" << "Please Setup Budget In Backend";
    QTest::newRow("S.O.P route") << "S.O.P" << "0" << "/sopScreen" << "";
    QTest::newRow("CMS") << "CMS" << "0" << "ScheduleView" << "";
    QTest::newRow("Task Manager") << "Task Manager" << "1" << "TaskCountScreen" << "";
}

void TestHub::setupGate()
{
    QFETCH(QString, title);
    QFETCH(QString, setup);
    QFETCH(QString, registered);
    QFETCH(QString, dialog);
    // A leading slash marks a route and anything else is a screen name; an empty text registers
    // nothing, so the tap has no place to go.
    if (registered.startsWith(QLatin1Char('/')))
        registerRoute(registered);
    else if (!registered.isEmpty())
        registerScreen(registered);
    WorkProgressList *hub = openHub(hubAnswer({item(title, "1", setup)}));
    QVERIFY(hub);
    GridList *tile = tileTitled(hub, title);
    QVERIFY(tile);
    tap(tile);
    if (dialog.isEmpty()) {
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].key, registered);
        QCOMPARE(ui::Navigator::instance().current()->objectName(), QStringLiteral("fake-") + registered);
        QVERIFY(noAlertOpen());
        // "CMS" opens although set-up is missing, so it has to tell its screen about that in the
        // arguments.
        if (title == QLatin1String("CMS")) // the template form first
            QCOMPARE(opened[0].door.args<schedule::ScheduleArgs>()->setupNotDone, true);
    } else {
        ui::PlainDialog *d = waitForPlainDialog();
        QVERIFY(d);
        QCOMPARE(d->message(), dialog);
        QCOMPARE(d->buttonTexts(), QStringList{"Okay"});
        // The dialog stands in place of the screen, so nothing may have been built behind it.
        QVERIFY(opened.isEmpty());
        QVERIFY(d->press(QStringLiteral("Okay")));
        QVERIFY(noAlertOpen(100));
    }
}

void TestHub::contextAndRedirectFlag()
{
    for (const char *key : {"RccStructure", "MasonryStructure", "WorkOrderWidget", "RequestPurchaseOrderView", "AccountManagementView",
                            "PlansAndElevation", "TaskCountScreen", "ProfitAndLoss"})
        registerScreen(QString::fromLatin1(key));
    WorkProgressList *hub = openHub(hubAnswer({item("R.C.C Structure"), item("Masonry"), item("Request Work Order"),
                                               item("Request Purchase Order"), item("Account Management"),
                                               item("Plans and Elevation"), item("Task Manager"), item("Profit & Loss")}));
    QVERIFY(hub);
    // Which tiles write "false" before their screen is built.
    const QMap<QString, QString> flagBefore{{"R.C.C Structure", "false"},        {"Masonry", "true"},
                                            {"Request Work Order", "false"},     {"Request Purchase Order", "false"},
                                            {"Account Management", "false"},     {"Plans and Elevation", "false"},
                                            {"Task Manager", "true"},            {"Profit & Loss", "true"}};
    // The map gives its titles in sorted order, not in the order of the tiles. That is no matter,
    // because each round sets the flag and empties `opened` itself.
    for (const QString &title : flagBefore.keys()) {
        // Looked up anew in each round, since closing the RCC or masonry screen replaces all the
        // tiles.
        GridList *tile = tileTitled(hub, title);
        QVERIFY(tile);
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
        opened.clear();
        tap(tile);
        QCOMPARE(opened.size(), 1);
        const Opened &o = opened[0];
        QCOMPARE(o.redirectFlag, flagBefore.value(title));
        QCOMPARE(o.context.projectId, QStringLiteral("42"));
        QCOMPARE(o.context.towerId, QStringLiteral("7"));
        QCOMPARE(o.context.projectName, QStringLiteral("Alpha Park"));
        QCOMPARE(o.context.towerName, QStringLiteral("Tower A"));
        QCOMPARE(o.context.origin, QStringLiteral("Project"));
        QCOMPARE(o.context.vendorMagicLink, QStringLiteral("https://links.example/v"));
        QCOMPARE(o.context.contractorMagicLink, QStringLiteral("https://links.example/c"));
        QCOMPARE(o.context.consultantMagicLink, QStringLiteral("https://links.example/k"));
        // The RCC and masonry screens refresh the hub (and rebuild its tiles) when they close.
        QSignalSpy applied(hub, &WorkProgressList::answerApplied);
        ui::Navigator::instance().pop();
        // The refresh must be finished before the next round, or the next tile could be replaced
        // between finding and tapping it.
        if (title == QLatin1String("R.C.C Structure") || title == QLatin1String("Masonry"))
            QVERIFY(applied.count() == 1 || applied.wait());
    }
}

// Route screens get the project as NotificationArgs instead of a ProjectContext. Project id and
// the two names are plain fields, while the tower id and navigation_flag sit in the nested
// `response`.
void TestHub::routesCarryArgs()
{
    for (const char *r : {"/statusOfSupplyViewScreen", "/budgetScreen", "/permissions", "/legal", "/sopScreen",
                          "/tenantManagementScreen"})
        registerRoute(QString::fromLatin1(r));
    WorkProgressList *hub = openHub(hubAnswer({item("Status of Supplies"), item("Budget"), item("Permissions"),
                                               item("Legal"), item("S.O.P"), item("Tenant Management")}));
    QVERIFY(hub);
    const QMap<QString, QString> flagBefore{{"Status of Supplies", "false"}, {"Budget", "false"}, {"Permissions", "true"},
                                            {"Legal", "true"}, {"S.O.P", "true"}, {"Tenant Management", "true"}};
    // The tile pointers are kept across the pops, which works as long as closing these routes does
    // not refresh the hub. A route that does would need a new lookup in each round, as in
    // contextAndRedirectFlag().
    for (GridList *tile : hub->tiles()) {
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
        opened.clear();
        tap(tile);
        QCOMPARE(opened.size(), 1);
        const Opened &o = opened[0];
        const QString title = tile->item().titleText();
        QVERIFY(o.hasArgs);
        QCOMPARE(o.redirectFlag, flagBefore.value(title));
        QCOMPARE(o.args.project_id, QStringLiteral("42"));
        QCOMPARE(o.args.project_name, QStringLiteral("Alpha Park"));
        QCOMPARE(o.args.towar_name, QStringLiteral("Tower A"));
        QCOMPARE(o.args.response.towar_id, QStringLiteral("7"));
        // Only "Status of Supplies" is told that it was opened from a project; for the other
        // routes the field stays empty.
        QCOMPARE(o.args.response.navigation_flag,
                 title == QLatin1String("Status of Supplies") ? QStringLiteral("Project") : QString());
        ui::Navigator::instance().pop();
    }
}

void TestHub::myContracts_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QString>("key");
    // The tile's own group_flag picks the screen: "1" gives MycontractListView, while "0" and a
    // missing field both give MyContractsView.
    QTest::newRow("group 1") << QByteArray(",\"group_flag\":\"1\"") << "MycontractListView";
    QTest::newRow("group 0") << QByteArray(",\"group_flag\":\"0\"") << "MyContractsView";
    QTest::newRow("group absent") << QByteArray() << "MyContractsView";
}

void TestHub::myContracts()
{
    QFETCH(QByteArray, group);
    QFETCH(QString, key);
    // Both screens are registered for every row, so a wrong choice shows up as a wrong key instead
    // of the set-up dialog.
    registerScreen(QStringLiteral("MycontractListView"));
    registerScreen(QStringLiteral("MyContractsView"));
    // Set-up is "0" here and the screen still opens, so this tile is not held back by the flag.
    WorkProgressList *hub = openHub(hubAnswer({item("My Contracts", "1", "0", group)}));
    QVERIFY(hub);
    Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
    tap(hub->tiles().first());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].key, key);
    QCOMPARE(opened[0].redirectFlag, QStringLiteral("false"));
    QCOMPARE(opened[0].context.origin, QStringLiteral("Project"));
    if (key == QLatin1String("MyContractsView")) { // every category and developer
        QCOMPARE(opened[0].door.args<contracts::ContractorsArgs>()->categoryId, QString());
        QCOMPARE(opened[0].door.args<contracts::ContractorsArgs>()->developerId, QString());
    }
}

void TestHub::refreshOnReturn_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("registered");
    QTest::addColumn<bool>("refresh");
    // The hub fetches again after these three screens only; the other three rows stand for the
    // tiles that return without a new request.
    QTest::newRow("R.C.C Structure") << "R.C.C Structure" << "RccStructure" << true;
    QTest::newRow("Masonry") << "Masonry" << "MasonryStructure" << true;
    QTest::newRow("CMS") << "CMS" << "ScheduleView" << true;
    QTest::newRow("Budget") << "Budget" << "/budgetScreen" << false;
    QTest::newRow("Request Work Order") << "Request Work Order" << "WorkOrderWidget" << false;
    QTest::newRow("Task Manager") << "Task Manager" << "TaskCountScreen" << false;
}

void TestHub::refreshOnReturn()
{
    QFETCH(QString, title);
    QFETCH(QString, registered);
    QFETCH(bool, refresh);
    if (registered.startsWith(QLatin1Char('/')))
        registerRoute(registered);
    else
        registerScreen(registered);
    WorkProgressList *hub = openHub(hubAnswer({item(title)}));
    QVERIFY(hub);
    tap(hub->tiles().first());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(h->backend().count(kHubOp), 1);
    // The later answer has one tile more, so the change from one tile to two proves that the
    // refresh was also applied and not just requested.
    h->backend().on(kHubOp, hubAnswer({item(title), item("Budget")}));
    ui::Navigator::instance().pop();
    QCOMPARE(ui::Navigator::instance().current(), hub);
    if (refresh) {
        QVERIFY(h->backend().waitFor(kHubOp, 2));
        QVERIFY(waitUntil([&] { return hub->tiles().size() == 2; }));
    } else {
        // That no request is sent can only be seen by waiting a while and then finding the count
        // still at 1.
        QTest::qWait(150);
        QCOMPARE(h->backend().count(kHubOp), 1);
    }
}

// Back from a module far down the hub, the hub's tiles are made anew: the
// view stays where it was, the tile just used in view under the pointer.
void TestHub::refreshKeepsThePlace_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("registered");
    QTest::newRow("R.C.C Structure") << "R.C.C Structure" << "RccStructure";
    QTest::newRow("CMS") << "CMS" << "ScheduleView";
}

void TestHub::refreshKeepsThePlace()
{
    QFETCH(QString, title);
    QFETCH(QString, registered);
    registerScreen(registered);
    h->window()->resize(900, 600);
    QList<QByteArray> items;
    // At 900 pixels at most five tiles of 180 fit in a row, so 30 need six rows or more, at least
    // 1380 pixels high in a window of 600. Item 13 lies in the middle, so the view can stand away
    // from both ends.
    for (int i = 0; i < 30; ++i)
        items << item(i == 13 ? title : QStringLiteral("Budget"));
    WorkProgressList *hub = openHub(hubAnswer(items));
    QVERIFY(hub);
    QVERIFY(waitUntil([&] { return hub->tiles().size() == 30; }));
    auto *scroll = hub->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The bar gets its range only once the tiles are laid out; scrolling earlier would have no
    // effect.
    QVERIFY(waitUntil([&] { return bar->maximum() > 600; }));
    GridList *tile = tileTitled(hub, title);
    QVERIFY(tile);
    scroll->ensureWidgetVisible(tile, 0, 0);
    QCoreApplication::processEvents();
    const int at = bar->value();
    // At either end of the range an unchanged position could be mere chance, so the test insists
    // on a place in between.
    QVERIFY(at > 0 && at < bar->maximum());
    // Becomes null when the old tile is deleted. The wait below uses that to know that the tiles
    // were really replaced.
    QPointer<GridList> used(tile);
    tap(tile);
    QCOMPARE(opened.size(), 1);
    ui::Navigator::instance().pop();
    QCOMPARE(ui::Navigator::instance().current(), hub);
    QVERIFY(h->backend().waitFor(kHubOp, 2));
    QVERIFY(waitUntil([&] { return !used && tileTitled(hub, title); }));
    // The new tiles have to be laid out first; the scroll bar's value means nothing while the
    // height of the content is still changing.
    QVERIFY(waitUntilSettled());
    QCOMPARE(bar->value(), at);
    GridList *again = tileTitled(hub, title);
    // The tile's place is worked out in the coordinates of the visible area, so that the two
    // rectangles can be compared.
    const QRect shown(again->mapTo(scroll->viewport(), QPoint(0, 0)), again->size());
    QVERIFY(scroll->viewport()->rect().intersects(shown));
}

void TestHub::issueLine()
{
    registerScreen(QStringLiteral("IssueReportedWorkProgress"));
    registerScreen(QStringLiteral("RccStructure"));
    const QByteArray issues = ",\"issuse\":\"2\",\"issue_details\":[{\"mst_slab_issuer_report_id\":\"5\",\"image\":[]},"
                              "{\"mst_slab_issuer_report_id\":\"6\",\"image\":[\"a.png\"]}]";
    WorkProgressList *hub = openHub(hubAnswer({item("R.C.C Structure", "1", "1", issues),
                                               item("Permissions", "1", "1", ",\"issuse\":\"4\"")}));
    QVERIFY(hub);
    GridList *rcc = tileTitled(hub, "R.C.C Structure");
    QVERIFY(rcc->issueLine() && rcc->issueLine()->isVisible());
    QWidget *line = rcc->issueLine();
    // Clicks the line itself, which lies inside the tile: the event must not go on to the tile and
    // open its screen as well.
    QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
    QCoreApplication::processEvents();
    // Only the issue list opens, not the tile's screen.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].key, QStringLiteral("IssueReportedWorkProgress"));
    QCOMPARE(opened[0].context.projectName, QStringLiteral("Alpha Park"));
    QCOMPARE(opened[0].context.towerName, QStringLiteral("Tower A"));
    const SlabIssueList list = opened[0].door.args<rcc::HubIssuesArgs>()->issues;
    QVERIFY(list);
    // The list holds the two entries of issue_details, including the one whose image list is
    // empty.
    QCOMPARE(list->size(), 2);
    // The screen works on the tile's own list.
    QCOMPARE(list.get(), rcc->issues().get());
    // The pointer is shared, so an issue removed by the issue screen is gone from the tile too,
    // without a request: both go from 2 to 1.
    list->removeFirst();
    QCOMPARE(rcc->issues()->size(), 1);

    QSignalSpy applied(hub, &WorkProgressList::answerApplied);
    ui::Navigator::instance().pop();
    // The refresh replaces the tiles, so `rcc` must not be used after this point, and
    // "Permissions" is looked up only now.
    QVERIFY(applied.wait());
    QCOMPARE(h->backend().count(kHubOp), 2);

    // "Permissions": the line shows, a tap on it does nothing.
    GridList *perm = tileTitled(hub, "Permissions");
    // The wording depends on the tile: "issues Reported" for R.C.C Structure, "Permissions
    // Expired" here, both with a space at the end.
    QCOMPARE(perm->issueText(), QStringLiteral("4 Permissions Expired "));
    opened.clear();
    QTest::mouseClick(perm->issueLine(), Qt::LeftButton, {}, perm->issueLine()->rect().center());
    QCoreApplication::processEvents();
    QVERIFY(opened.isEmpty());
    QVERIFY(noAlertOpen());
}

void TestHub::teamIcon()
{
    WorkProgressList *hub = openHub(hubAnswer({}));
    QVERIFY(hub);
    // The real team list opens here and not a fake, so it needs an answer of its own; an empty
    // list will do.
    h->backend().on(TeamListView::operation(), FakeBackend::envelope("0", "ok", "\"Tema_Details\":[]"));
    QTest::mouseClick(hub->teamButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto *team = qobject_cast<TeamListView *>(ui::Navigator::instance().current());
    QVERIFY(team);
    QCOMPARE(team->titleBar()->title(), QStringLiteral("ALPHA PARK - TOWER A"));
    QVERIFY(h->backend().waitFor(TeamListView::operation()));
    QCOMPARE(h->backend().last(TeamListView::operation()).field("project_id"), QStringLiteral("42"));
    ui::Navigator::instance().pop();
    QTest::qWait(100);
    QCOMPARE(h->backend().count(kHubOp), 1); // the team list does not refresh the hub
}

void TestHub::staleAnswerDropped()
{
    registerScreen(QStringLiteral("RccStructure"));
    WorkProgressList *hub = openHub(hubAnswer({item("R.C.C Structure")}));
    QVERIFY(hub);
    // First refresh answers late with an older picture; the second answers at once.
    Reply slow = hubAnswer({item("R.C.C Structure"), item("Old")});
    slow.delayMs = 400;
    // onNext() answers are used up in the order they are given: the first refresh gets the slow
    // one and the second refresh the quick one.
    h->backend().onNext(kHubOp, slow);
    h->backend().onNext(kHubOp, hubAnswer({item("R.C.C Structure"), item("New"), item("Newer")}));
    tap(hub->tiles().first());
    ui::Navigator::instance().pop();
    QVERIFY(h->backend().waitFor(kHubOp, 2));
    // The second refresh starts while the first is still waiting for its answer, which is held
    // back for 400 ms.
    tap(hub->tiles().first());
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return hub->tiles().size() == 3; }));
    // 600 ms is longer than that delay, so the older answer has arrived by now. It must be
    // dropped, and the three tiles stay.
    QTest::qWait(600);
    QCOMPARE(hub->tiles().size(), 3);
}

void TestHub::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1280;
    QTest::newRow("narrow") << 600;
}

void TestHub::screenshots()
{
    QFETCH(int, width);
    h->window()->resize(width, 900);
    // A tile for each kind of picture, ring, issue line and set-up sign, so that one screenshot
    // shows them together.
    const QStringList titles{"R.C.C Structure", "Masonry", "Permissions", "Plans and Elevation", "Status of Supplies",
                             "Account Management", "Task Manager", "My Contracts", "Request Purchase Order",
                             "Request Work Order", "Sales Management", "Accounts", "Budget", "Tenant Management",
                             "CMS", "Legal", "Profit & Loss", "Finishings", "S.O.P", "Vendors"};
    QList<QByteArray> items;
    for (const QString &t : titles) {
        QByteArray more;
        if (t == "R.C.C Structure")
            more = ",\"complete\":\"45.6\",\"issuse\":\"3\"";
        else if (t == "Masonry")
            more = ",\"complete\":\"72\"";
        else if (t == "Permissions")
            more = ",\"complete\":\"100\",\"issuse\":\"2\"";
        // Three tiles are left without set-up so that the sign is in the picture.
        const bool setup = !(t == "Finishings" || t == "Sales Management" || t == "Legal");
        items << item(t, "1", setup ? "1" : "0", more);
    }
    WorkProgressList *hub = openHub(hubAnswer(items, ",\"project_over_view\":\"1\""));
    QVERIFY(hub);
    // Every title must give a tile, or the screenshot would be taken with gaps that are easy to
    // overlook.
    QCOMPARE(hub->tiles().size(), titles.size());
    QTest::qWait(50);
    screenshot(h->window(), width > 600 ? QStringLiteral("hub-wide") : QStringLiteral("hub-narrow"));
}

ORVANE_TEST_MAIN(TestHub)
#include "tst_hub.moc"
