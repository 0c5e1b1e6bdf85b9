// The schedule's state and its requests, driven through the real Gantt view
// against the fake backend: loading (fields, default flag, failures, an older
// answer arriving late), the stored reorder with its undo, the drawer's save
// and merge, and the rows as a person uses them (hover strip, keys, drags).

#include "TestMain.h"
#include "ScheduleTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/FetchApiProvider.h"
#include "modules/schedule/GanttTimeline.h"
#include "modules/schedule/TreeTile.h"
#include "ui/kit/Kit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvane;
using namespace orvane::schedule;
using namespace orvane::testing;
using namespace orvane::testing::schedule;
using Reply = FakeBackend::Reply;

namespace {

// Plain pointers for the test body; the struct deletes nothing. The widgets and providers are
// built under `host`, so none of these pointers may be used once the host is gone.
struct GanttHost {
    QWidget *host = nullptr;
    HomeProvider *home = nullptr;
    FetchApiProvider *fetch = nullptr;
    DragAndDropTreeView *chart = nullptr;
};

// Builds the same chain for each test: home provider, then the fetch provider that works on it,
// then the view that gets both. Nothing is requested here; a test starts loading itself with
// fetchRecords(), so it can still program backend replies after this call.
GanttHost openGantt(ScreenHarness &h)
{
    GanttHost g;
    g.host = new QWidget;
    auto *lay = new QVBoxLayout(g.host);
    lay->setContentsMargins(0, 0, 0, 0);
    g.home = new HomeProvider(g.host);
    g.fetch = new FetchApiProvider(g.home, g.host, g.host);
    auto *view = new ExamplesView(g.fetch, g.home, g.host);
    g.chart = view->chart();
    lay->addWidget(view);
    h.show(g.host);
    return g;
}

// Searches depth first, each child before its own subtree, and returns the first match. `from`
// itself is not compared, so searching for a node's own name below it finds nothing. With
// duplicate names only the first one in tree order is reachable.
Node *findNode(Node *from, const QString &name)
{
    if (!from)
        return nullptr;
    for (Node *c : from->children) {
        // A node without data is skipped as a match, yet its children are still searched.
        if (c->data && c->data->name() == name)
            return c;
        if (Node *n = findNode(c, name))
            return n;
    }
    return nullptr;
}

// Direct children only, in their stored order, which is what the move tests compare. `n` must not
// be null, so a findNode() result passed straight in has to exist.
QStringList childNames(const Node *n)
{
    QStringList out;
    for (const Node *c : n->children)
        out << c->data->name();
    return out;
}

// The backend address points at a port nobody listens on.
void goOffline()
{
    // This changes the process-wide settings, not the fake backend, so it lasts until
    // useAsBackend() points the address back. Requests then fail at the connection instead of
    // getting an answer.
    Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
}

// Both halves matter: the flag alone is also clear after a failed load, when there may be no tree.
// A failed reload keeps the old root, so this is true then as well; tests of failures wait for
// `loadFailed` instead.
bool loaded(const GanttHost &g) { return !g.fetch->isLoadingFetchRecord && g.fetch->root(); }

// Looks through the rows the tree lists now, where entry i is model row i, and answers in viewport
// coordinates. A node inside a closed branch has no entry and gives a null point, (0, 0), which a
// mouse event would still accept, so ask only for rows that are open. Take the point again after
// anything that moves rows.
QPoint rowCentre(ui::AnimatedTreeView *tree, const QString &name)
{
    for (int i = 0; i < tree->entries().size(); ++i)
        if (Node::of(tree->entries().at(i)->node)->data->name() == name)
            return tree->visualRect(tree->model()->index(i, 0)).center();
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and does so
// again for each data row. A slot ending in _data only fills the table for the test of the same
// name.
class TstScheduleOps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadSendsItsFieldsAndHonoursTheDefaultFlag_data();
    void loadSendsItsFieldsAndHonoursTheDefaultFlag();
    void failedLoadOffersRetry_data();
    void failedLoadOffersRetry();
    void olderAnswerIsDropped();
    void storedMoveFieldsAndUndo();
    void secondMoveWaitsForTheFirst();
    void drawerSaveFieldsAndMerge();
    void rowsAsAPersonUsesThem();
    void dragAndDropMovesInMemory();

private:
    // The window and fake backend of the running test; empty between tests.
    std::unique_ptr<ScreenHarness> m_h;
};

void TstScheduleOps::init()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1200, 700));
    // The stored mobile number is what the load request sends as `user_id`, so the load test
    // expects exactly this value.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

// Destroys the harness before the next init(). Without this, the assignment there would build the
// new harness while the old one still exists.
void TstScheduleOps::cleanup() { m_h.reset(); }

void TstScheduleOps::loadSendsItsFieldsAndHonoursTheDefaultFlag_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("rows");
    // The seven rows are Excavation, RCC Frame, Slab 1, Shuttering, Casting, Slab 2 and Finishing;
    // the three top-level ones are Excavation, RCC Frame and Finishing.
    QTest::newRow("\"1\": everything open") << "1" << 7;
    QTest::newRow("\"0\": only the top level") << "0" << 3;
    QTest::newRow("missing: only the top level") << "" << 3;
}

// Checks one load from request to screen: the loading state, the fields sent, how many rows the
// flag opens, and the nodes built from the answer.
void TstScheduleOps::loadSendsItsFieldsAndHonoursTheDefaultFlag()
{
    QFETCH(QString, flag);
    auto &b = m_h->backend();
    // on() sets the standing reply for an endpoint. onNext(), used in other tests, queues a reply
    // for one request, which is taken ahead of the standing one.
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree(), flag)));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    // No event loop has run since fetchRecords(), so this holds only if the loading flag is set
    // inside the call itself. The same goes for the loading face below.
    QVERIFY(g.fetch->isLoadingFetchRecord);
    QCOMPARE(g.chart->face(), DragAndDropTreeView::Face::Loading);
    QVERIFY(waitUntil([&] { return loaded(g); }));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-get-pms-structure"));
    // Compares the names and order of the first three fields only; further fields after them do
    // not fail the test.
    QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
    QCOMPARE(req.field(QStringLiteral("user_id")), QStringLiteral("9876543210"));
    QCOMPARE(req.field(QStringLiteral("towar_id")), QStringLiteral("201"));
    // The cast gives the value the type of the "rows" column, because QTEST fetches the expected
    // value as the type of its first argument.
    QTEST(int(g.chart->tree()->entries().size()), "rows");
    QCOMPARE(g.chart->face(), DragAndDropTreeView::Face::Chart);
    QCOMPARE(g.chart->title(), QStringLiteral("Skyline Tower A Plan"));
    // Every activity is marked shown, whatever the tree shows open.
    Node *casting = findNode(g.fetch->root(), QStringLiteral("Casting"));
    // `expand` is optional, and a missing value counts as not shown. In the rows that open only
    // the top level, Casting has no entry in the tree but must still carry true here.
    QVERIFY(casting && casting->data->expand.value_or(false));
    QCOMPARE(casting->parent->data->name(), QStringLiteral("Slab 1"));
    QCOMPARE(g.fetch->scheduleStartDate, std::optional<QDate>(QDate(2026, 1, 1)));
}

// Five ways a load can fail, from the transport up to the content. The last two arrive as readable
// JSON with a success envelope, so they fail only when the activities are turned into nodes.
void TstScheduleOps::failedLoadOffersRetry_data()
{
    QTest::addColumn<Reply>("failure");
    Reply refused = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No schedule"));
    Reply status = FakeBackend::json("oops", 500);
    Reply dropped; // stands for "no connection": the backend address points nowhere
    dropped.status = 0;
    // Error code "0" with an activity that has an id and nothing else: one incomplete activity
    // must fail the whole load, not leave a partial tree.
    Reply unreadable = FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"pms_structure\":[{\"mst_pms_id\":\"1\"}]}}");
    Activity bad{QStringLiteral("1x"), QStringLiteral("Bad id")};
    Reply badId = FakeBackend::json(scheduleAnswer({bad}));
    QTest::newRow("refused") << refused;
    QTest::newRow("status 500") << status;
    QTest::newRow("no connection") << dropped;
    QTest::newRow("activity without a start") << unreadable;
    QTest::newRow("an id that is not a number") << badId;
}

// Takes each failure through three stages: a first load that fails with no tree to show, a retry
// by the button that succeeds, and a second failure while a good tree is on screen.
void TstScheduleOps::failedLoadOffersRetry()
{
    QFETCH(Reply, failure);
    auto &b = m_h->backend();
    // Status 0 is the marker set in the data function. Such a reply is never queued, since the
    // request must not reach the backend at all.
    const bool offline = failure.status == 0;
    if (offline)
        goOffline();
    else
        b.onNext(QStringLiteral("ws-get-pms-structure"), failure);
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    // The loading flag clears: a retry panel instead of placeholders for ever.
    QVERIFY(waitUntil([&] { return g.fetch->loadFailed; }));
    QVERIFY(!g.fetch->isLoadingFetchRecord);
    // Nothing was loaded before, so no root may exist, and the chart shows its failure face in
    // place of rows.
    QVERIFY(!g.fetch->root());
    QCOMPARE(g.chart->face(), DragAndDropTreeView::Face::Failed);
    // Retry loads the tree.
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree())));
    if (offline)
        b.useAsBackend();
    // The address has to be restored before this click, or the retry would fail again in the
    // offline case.
    QVERIFY(clickButton(g.chart, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    // Kept as a pointer so that the later comparison proves the same tree object survived, not an
    // equal one built anew.
    Node *oldRoot = g.fetch->root();
    // A failure after a good load keeps the old tree and says so above it.
    if (offline)
        goOffline();
    else
        b.onNext(QStringLiteral("ws-get-pms-structure"), failure);
    g.fetch->retry();
    QVERIFY(waitUntil([&] { return g.fetch->loadFailed; }));
    QCOMPARE(g.fetch->root(), oldRoot);
    // The answer was made without a flag argument, which leaves only the three top-level
    // activities open.
    QCOMPARE(g.chart->tree()->entries().size(), 3);
    // With a tree to show, the face stays on the chart and the failure is reported in the bar; the
    // failure face is for the case without a tree.
    QCOMPARE(g.chart->face(), DragAndDropTreeView::Face::Chart);
    QVERIFY(g.chart->failureBar()->isVisible());
}

// Two loads overlap and their answers arrive in reverse order. The tree must belong to the last
// request, not to the last answer.
void TstScheduleOps::olderAnswerIsDropped()
{
    auto &b = m_h->backend();
    Activity other{QStringLiteral("91"), QStringLiteral("Another project's activity")};
    Reply slow = FakeBackend::json(scheduleAnswer({other}));
    // Replies queued with onNext() are used in request order, so project 103 gets the slow one and
    // project 101 the immediate one.
    slow.delayMs = 400;
    b.onNext(QStringLiteral("ws-get-pms-structure"), slow);
    b.onNext(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree())));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("103"), QString());
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    // 600 ms is longer than the 400 ms delay of the first answer. Without this wait the checks
    // below would run before the late answer had a chance to replace the tree.
    QTest::qWait(600); // the older answer has come by now
    QCOMPARE(childNames(g.fetch->root()), (QStringList{"Excavation", "RCC Frame", "Finishing"}));
    QVERIFY(!findNode(g.fetch->root(), QStringLiteral("Another project's activity")));
}

// Each move changes the tree first and sends its request after. The three parts cover an accepted
// move, a refused one and one that cannot connect; the last two must restore the old order.
void TstScheduleOps::storedMoveFieldsAndUndo()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree(), QStringLiteral("1"))));
    b.on(QStringLiteral("ws-project-pms-structure-move"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Moved")));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    TreeTile *tile = g.chart->rows();
    Node *root = g.fetch->root();

    // A top-level activity moved down: parent "0", its new place 1.
    tile->moveNodeDown(findNode(root, QStringLiteral("Excavation")));
    // Checked before waiting for the backend: the order changes locally inside the call.
    QCOMPARE(childNames(root), (QStringList{"RCC Frame", "Excavation", "Finishing"}));
    QCOMPARE(g.chart->tree()->entries().at(0)->node, root->children.at(0)); // shown at once
    QVERIFY(b.waitFor(QStringLiteral("ws-project-pms-structure-move")));
    FakeBackend::Request req = b.last(QStringLiteral("ws-project-pms-structure-move"));
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "mst_pms_id", "pms_position", "pms_parent_id"}));
    QCOMPARE(req.field(QStringLiteral("mst_pms_id")), QStringLiteral("11"));
    // Places count from 0 in the list as it is after the move: Excavation goes from 0 to 1.
    QCOMPARE(req.field(QStringLiteral("pms_position")), QStringLiteral("1"));
    QCOMPARE(req.field(QStringLiteral("pms_parent_id")), QStringLiteral("0"));
    // Needed before the next step, because a move is turned down while an earlier one is
    // unanswered.
    QVERIFY(waitUntil([&] { return !g.fetch->moveInFlight(); }));

    // A nested activity moved up: its parent's id, place 0; refused: put back, with the message.
    Node *rcc = findNode(root, QStringLiteral("RCC Frame"));
    b.onNext(QStringLiteral("ws-project-pms-structure-move"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No")));
    tile->moveNodeUp(findNode(root, QStringLiteral("Slab 2")));
    // The new order is visible although the refusal is already queued; only the answer undoes it.
    QCOMPARE(childNames(rcc), (QStringList{"Slab 2", "Slab 1"}));
    // By the time the move no longer counts as in flight, the undo must be done, since the order
    // is compared below without another wait.
    QVERIFY(waitUntil([&] { return !g.fetch->moveInFlight(); }));
    req = b.last(QStringLiteral("ws-project-pms-structure-move"));
    QCOMPARE(req.field(QStringLiteral("pms_position")), QStringLiteral("0"));
    // "12" is the id of RCC Frame, the parent of both slabs. Only a top-level activity sends "0".
    QCOMPARE(req.field(QStringLiteral("pms_parent_id")), QStringLiteral("12"));
    QCOMPARE(childNames(rcc), (QStringList{"Slab 1", "Slab 2"}));
    QVERIFY(waitUntil([&] { return ui::SnackBar::current(g.host) != nullptr; }));
    QCOMPARE(ui::SnackBar::current(g.host)->text(), QStringLiteral("Failed to move item. Please try again."));
    QCOMPARE(ui::SnackBar::current(g.host)->background(), ui::SnackBar::errorRed());

    // Without a connection: put back, "Error: " and the error.
    goOffline();
    tile->moveNodeDown(findNode(root, QStringLiteral("Shuttering")));
    // Offline the move is also shown first: Shuttering goes from 0 to 1 and comes back once the
    // connection fails.
    QCOMPARE(childNames(findNode(root, QStringLiteral("Slab 1"))), (QStringList{"Casting", "Shuttering"}));
    QVERIFY(waitUntil([&] { return !g.fetch->moveInFlight(); }));
    // The backend has to be reachable again, or the request count further down would stay the same
    // even if a move were sent.
    b.useAsBackend();
    QCOMPARE(childNames(findNode(root, QStringLiteral("Slab 1"))), (QStringList{"Shuttering", "Casting"}));
    QVERIFY(ui::SnackBar::current(g.host)->text().startsWith(QStringLiteral("Error: ")));
    QCOMPARE(ui::SnackBar::current(g.host)->background(), ui::SnackBar::errorRed());
    // The first and last of a list do not move.
    const int sent = b.count(QStringLiteral("ws-project-pms-structure-move"));
    tile->moveNodeUp(findNode(root, QStringLiteral("Shuttering")));
    tile->moveNodeDown(findNode(root, QStringLiteral("Casting")));
    // Gives a request that was sent by mistake time to arrive, so that the unchanged count means
    // something.
    QTest::qWait(50);
    QCOMPARE(b.count(QStringLiteral("ws-project-pms-structure-move")), sent);
}

// Sends one move with a slow refusal and tries two more while it is unanswered. Overlapping moves
// would leave the undo of the first working on an order that has changed since.
void TstScheduleOps::secondMoveWaitsForTheFirst()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree())));
    Reply slowRefusal = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No"));
    // The delay keeps the first move open while the two calls below are made.
    slowRefusal.delayMs = 300;
    b.onNext(QStringLiteral("ws-project-pms-structure-move"), slowRefusal);
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    Node *root = g.fetch->root();
    Node *exc = root->children.at(0);
    // The second argument is true for up and false for down; Excavation is first in the list, so
    // down is its only way.
    QVERIFY(g.fetch->moveNode(exc, false));
    // While the first answer is out, no second move starts (keys and arrows wait).
    QVERIFY(!g.fetch->moveNode(exc, false));
    // Both turned-down moves would be possible by position: the order is now RCC Frame,
    // Excavation, Finishing, so Excavation could go further down and Finishing could go up. Only
    // the unanswered move stops them.
    QVERIFY(!g.fetch->moveNode(root->children.at(2), true));
    QVERIFY(waitUntil([&] { return !g.fetch->moveInFlight(); }));
    // The refused move wrote back; the tree holds each node once.
    QCOMPARE(childNames(root), (QStringList{"Excavation", "RCC Frame", "Finishing"}));
    // The turned-down moves were not queued for later either: one request in total.
    QCOMPARE(b.count(QStringLiteral("ws-project-pms-structure-move")), 1);
}

// Four saves in a row on the same tree: an undated activity, one with a work order, a branch with
// changed descendants, and a refusal. Each later step builds on what the earlier ones merged, so
// their order matters.
void TstScheduleOps::drawerSaveFieldsAndMerge()
{
    auto &b = m_h->backend();
    QList<Activity> tree = smallTree();
    // This is Slab 2, the second child of RCC Frame. The text starts with a comma because it is a
    // raw piece of JSON put into the activity's object.
    tree[1].children[1].extra =
        ",\"work_order_details\":[{\"work_order_id\":\"5024\",\"work_order_number\":\"WO/SKY/024\",\"mst_company_name\":\"Acme\"}]";
    tree[0].start = QString(); // an activity without dates
    tree[0].end = QString();
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(tree, QStringLiteral("1"))));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    Node *root = g.fetch->root();

    // The drawer of an undated activity: sentinel dates go as empty texts, no work order as "0".
    Node *exc = findNode(root, QStringLiteral("Excavation"));
    // A tap on a bar fills the drawer state in `home`: the selected item, the percentage text, the
    // work order and the two dates. The saves below read their dates from there, so a tap on the
    // right activity has to come before each new one.
    g.chart->barTap(exc);
    QCOMPARE(g.home->selectedItem, exc->data);
    QCOMPARE(g.home->percentageController, QStringLiteral("0.0"));
    // Without a consumed percentage the field shows "0".
    Node *frame = findNode(root, QStringLiteral("RCC Frame"));
    frame->data->consume_percentage.reset();
    g.chart->barTap(frame);
    QCOMPARE(g.home->percentageController, QStringLiteral("0"));
    QCOMPARE(g.home->workCompletePercentage, 0.0);
    // Back to Excavation, as the save below is for id 11 and takes the drawer's state.
    g.chart->barTap(exc);
    QCOMPARE(g.home->percentageController, QStringLiteral("0.0"));
    // The setter takes a fraction; the request carries a percentage with two decimals, so 0.5 is
    // sent as "50.00".
    g.home->setWorkCompletePercentageValue(0.5);
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::json(envelopeOk(",\"change_data\":[],\"added_pms_list\":[]")));
    bool ok = false;
    // The callback writes to a local variable by reference, so the test has to wait for it before
    // leaving the function.
    g.fetch->updateExistingPmsApi(g.home->selectedEndDateDrawer, QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("101"),
                                  QStringLiteral("Started"), g.home->selectedStartDateDrawer, QStringLiteral("201"),
                                  QStringLiteral("[]"), ui::RoadOptions().noLoading(), [&](bool done, const QString &) { ok = done; });
    QVERIFY(b.waitFor(QStringLiteral("ws-set-pms-structure")));
    FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    QCOMPARE(req.fields.keys().mid(0, 14),
             (QStringList{"user_id", "mst_pms_id", "project_id", "towar_id", "parent_id", "start_date", "end_date", "remark",
                          "store_date", "work_order_id", "pms_progress", "pms_child_update", "check_status", "updatedPmsListTemp"}));
    QCOMPARE(req.field(QStringLiteral("start_date")), QString());
    QCOMPARE(req.field(QStringLiteral("end_date")), QString());
    QCOMPARE(req.field(QStringLiteral("work_order_id")), QStringLiteral("0"));
    QCOMPARE(req.field(QStringLiteral("pms_progress")), QStringLiteral("50.00"));
    QCOMPARE(req.field(QStringLiteral("check_status")), QStringLiteral("1"));
    // Only the shape is checked, such as "2026-02-01 10:00:00", because the value depends on when
    // the test runs.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(req.field(QStringLiteral("store_date")))
                .hasMatch());
    // The edited list travels as JSON text inside one field. Only its beginning is compared: the
    // first object is the selected activity itself.
    QVERIFY(req.field(QStringLiteral("pms_child_update")).startsWith(QStringLiteral("[{\"pms_color_code\":\"#1E88E5\",\"mstPmsId\":\"11\"")));
    QVERIFY(waitUntil([&] { return ok; }));

    // Slab 2 with its work order: an empty change_data skips its step, the rest still merges.
    Node *slab2 = findNode(root, QStringLiteral("Slab 2"));
    g.chart->barTap(slab2);
    QCOMPARE(g.home->workOrderController, QStringLiteral("WO/SKY/024"));
    b.onNext(QStringLiteral("ws-set-pms-structure"),
             FakeBackend::json(envelopeOk(",\"pms_start_date\":\"2026-01-01\",\"pms_end_date\":\"2026-04-30\",\"change_data\":[],"
                                          "\"added_pms_list\":[{\"mst_pms_id\":\"22\",\"pms_category_name\":\"Slab 2 (east)\","
                                          "\"consume_percentage\":\"60\",\"check_status\":\"0\",\"min_date\":\"\",\"max_date\":\"\","
                                          "\"remark_list\":[{\"trans_pms_remark\":\"Pour done\",\"user_name\":\"Ravi\","
                                          "\"created_at\":\"2026-02-01 10:00:00\"}]}]")));
    // Must be cleared before each save; left true from the save before, it would end the wait
    // below at once.
    ok = false;
    g.fetch->updateExistingPmsApi(g.home->selectedEndDateDrawer, QStringLiteral("22"), QStringLiteral("12"), QStringLiteral("101"),
                                  QString(), g.home->selectedStartDateDrawer, QStringLiteral("201"), QStringLiteral("[]"),
                                  ui::RoadOptions().noLoading(), [&](bool done, const QString &) { ok = done; });
    QVERIFY(waitUntil([&] { return ok; }));
    req = b.last(QStringLiteral("ws-set-pms-structure"));
    QCOMPARE(req.field(QStringLiteral("work_order_id")), QStringLiteral("5024"));
    QCOMPARE(req.field(QStringLiteral("start_date")), QStringLiteral("2026-01-25"));
    QCOMPARE(slab2->data->consume_percentage, std::optional<QString>(QStringLiteral("60")));
    // The merge changes the existing node, so the `slab2` pointer stays good. From here on
    // findNode() no longer finds it as "Slab 2".
    QCOMPARE(slab2->data->name(), QStringLiteral("Slab 2 (east)"));
    QCOMPARE(slab2->data->remark_list.size(), 1);
    // The schedule's own end comes from `pms_end_date` at the top of the answer, not from an
    // activity.
    QCOMPARE(g.fetch->scheduleEndDate, std::optional<QDate>(QDate(2026, 4, 30)));

    // change_data: the top-level activity of the branch first, then its changed descendants.
    Node *rcc = findNode(root, QStringLiteral("RCC Frame"));
    g.chart->barTap(rcc);
    // The flat list follows the tree depth first, so index 2, edited below, is Shuttering.
    QCOMPARE(g.fetch->singleDimensionArray->size(), 5); // RCC Frame, Slab 1, Shuttering, Casting, Slab 2
    (*g.fetch->singleDimensionArray)[2].pmsEndDate = QDate(2026, 1, 20); // an edit in the drawer
    b.onNext(QStringLiteral("ws-set-pms-structure"),
             FakeBackend::json(envelopeOk(",\"change_data\":[{\"mst_pms_id\":\"12\",\"pms_start_date\":\"2026-01-15\","
                                          "\"pms_end_date\":\"2026-03-10\",\"pms_total_days\":\"54\",\"min_date\":\"\",\"max_date\":\"\"},"
                                          "{\"mst_pms_id\":\"32\",\"pms_category_name\":\"Casting\",\"pms_start_date\":\"2026-01-21\",\"pms_end_date\":\"2026-01-27\","
                                          "\"pms_total_days\":\"6\",\"consume_percentage\":\"10\",\"min_date\":\"\",\"max_date\":\"\"}],"
                                          "\"added_pms_list\":[]")));
    ok = false;
    g.fetch->updateExistingPmsApi(g.home->selectedEndDateDrawer, QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("101"),
                                  QString(), g.home->selectedStartDateDrawer, QStringLiteral("201"), QStringLiteral("[]"),
                                  ui::RoadOptions().noLoading(), [&](bool done, const QString &) { ok = done; });
    QVERIFY(waitUntil([&] { return ok; }));
    // The answer does not mention Shuttering: its new end comes from the edit in the flat list,
    // which a successful save writes into the tree.
    QCOMPARE(findNode(root, QStringLiteral("Shuttering"))->data->endDate(), QDate(2026, 1, 20));
    // Casting was not edited in the drawer; its dates and percentage come from `change_data`.
    QCOMPARE(findNode(root, QStringLiteral("Casting"))->data->endDate(), QDate(2026, 1, 27));
    QCOMPARE(findNode(root, QStringLiteral("Casting"))->data->consume_percentage, std::optional<QString>(QStringLiteral("10")));
    QCOMPARE(rcc->data->endDate(), QDate(2026, 3, 10));
    // The total matches the dates sent with it: from 15 January to 10 March 2026 is 31 + 23 = 54
    // days.
    QCOMPARE(rcc->data->pms_total_days, std::optional<QString>(QStringLiteral("54")));

    // A refusal changes nothing and says why.
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Dates overlap")));
    QString message;
    // A flag of its own is needed: `ok` is still true from the save before and a refusal sets it
    // to false, so neither value would show by itself that the answer has come.
    bool answered = false;
    g.fetch->updateExistingPmsApi(g.home->selectedEndDateDrawer, QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("101"),
                                  QString(), g.home->selectedStartDateDrawer, QStringLiteral("201"), QStringLiteral("[]"),
                                  ui::RoadOptions().noLoading(), [&](bool done, const QString &m) {
                                      ok = done;
                                      message = m;
                                      answered = true;
                                  });
    QVERIFY(waitUntil([&] { return answered; }));
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("Dates overlap"));
    // Still the end merged by the save before.
    QCOMPARE(rcc->data->endDate(), QDate(2026, 3, 10));
}

// Works through real mouse and key events on the tree's viewport, so it covers hit testing and
// painting as well as the moves behind them.
void TstScheduleOps::rowsAsAPersonUsesThem()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree(), QStringLiteral("1"))));
    b.on(QStringLiteral("ws-project-pms-structure-move"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Moved")));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    ui::AnimatedTreeView *tree = g.chart->tree();
    TreeTile *tile = g.chart->rows();
    // Lets pending layout and paint events run before any geometry is read or a picture is taken.
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("schedule-guides"));

    // Hovering a row shows its strip; the arrows say where the row can go.
    const QPoint slab1 = rowCentre(tree, QStringLiteral("Slab 1"));
    QTest::mouseMove(tree->viewport(), slab1);
    const ui::TreeEntryPtr e = tree->entries().at(tree->indexAt(slab1).row());
    const QRect row = tree->visualRect(tree->indexAt(slab1));
    // partRect() works in coordinates of the row, so it gets the row's rectangle moved to the
    // origin. Adding `row.topLeft()` turns the result back into viewport coordinates for the mouse
    // events.
    const QRect local(0, 0, row.width(), row.height());
    QTest::mouseMove(tree->viewport(), tile->partRect(*e, local, TreeTile::Part::Up).translated(row.topLeft()).center());
    // Slab 1 is the first child of RCC Frame, so its up arrow has nowhere to go and says so; the
    // down arrow still offers a move.
    QCOMPARE(tile->pendingTooltip(), QStringLiteral("Top item"));
    QTest::mouseMove(tree->viewport(), tile->partRect(*e, local, TreeTile::Part::Down).translated(row.topLeft()).center());
    QCOMPARE(tile->pendingTooltip(), QStringLiteral("Shuffle Down"));
    QTest::mouseMove(tree->viewport(), tile->partRect(*e, local, TreeTile::Part::Info).translated(row.topLeft()).center());
    QCOMPARE(tile->pendingTooltip(), TreeTile::infoText);
    QTest::qWait(350);
    screenshot(m_h->window(), QStringLiteral("schedule-hover-strip"));
    // A tap on the information icon changes nothing; on the down arrow it moves the row.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tile->partRect(*e, local, TreeTile::Part::Info).translated(row.topLeft()).center());
    QCOMPARE(b.count(QStringLiteral("ws-project-pms-structure-move")), 0);
    // The rectangles measured above still fit, because nothing has moved so far. After this click
    // they are out of date, and the later steps ask rowCentre() again.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tile->partRect(*e, local, TreeTile::Part::Down).translated(row.topLeft()).center());
    QVERIFY(b.waitFor(QStringLiteral("ws-project-pms-structure-move")));
    QCOMPARE(childNames(findNode(g.fetch->root(), QStringLiteral("RCC Frame"))), (QStringList{"Slab 2", "Slab 1"}));
    // Otherwise the Up key further down could meet an unanswered move and be ignored.
    QVERIFY(waitUntil([&] { return !g.fetch->moveInFlight(); }));

    // A tap selects the row (grey background, timeline moved to it), then Up moves it back.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rowCentre(tree, QStringLiteral("Slab 1")) - QPoint(100, 0));
    QCOMPARE(g.home->selectedItem->name(), QStringLiteral("Slab 1"));
    // A day is 40 pixels wide and four days stay visible before the start: (14 - 4) * 40 = 400.
    QCOMPARE(g.chart->timeline()->horizontalScrollBar()->value(), (14 - 4) * 40); // 15 January is 14 days in
    // The key acts on the selected row, so it depends on the tap before it. Slab 1 is second now
    // and can go up.
    QTest::keyClick(tree, Qt::Key_Up);
    // Waits for two requests in total, counting the one from the arrow; waiting for one would
    // return at once.
    QVERIFY(b.waitFor(QStringLiteral("ws-project-pms-structure-move"), 2));
    QCOMPARE(childNames(findNode(g.fetch->root(), QStringLiteral("RCC Frame"))), (QStringList{"Slab 1", "Slab 2"}));
    // A tap on a parent toggles it; its children come back closed.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rowCentre(tree, QStringLiteral("RCC Frame")));
    // The controller's state changes with the click, while the rows leave in an animation; the
    // entries are counted only after that has ended.
    QVERIFY(!g.fetch->treeController.getExpansionState(findNode(g.fetch->root(), QStringLiteral("RCC Frame"))));
    QVERIFY(waitUntil([&] { return !tree->anyAnimation(); }, 2000));
    QCOMPARE(tree->entries().size(), 3);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rowCentre(tree, QStringLiteral("RCC Frame")));
    QVERIFY(waitUntil([&] { return !tree->anyAnimation(); }, 2000));
    // Three top-level rows plus Slab 1 and Slab 2. Shuttering and Casting stay hidden, as closing
    // the parent closed Slab 1 too.
    QCOMPARE(tree->entries().size(), 5); // Slab 1 closed now
    QVERIFY(!g.fetch->treeController.getExpansionState(findNode(g.fetch->root(), QStringLiteral("Slab 1"))));
}

// Unlike the arrows and keys, a drag changes only the tree in memory. No reply for the move
// endpoint is set up, and the counts near the end prove that none was needed.
void TstScheduleOps::dragAndDropMovesInMemory()
{
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-get-pms-structure"), FakeBackend::json(scheduleAnswer(smallTree(), QStringLiteral("1"))));
    GanttHost g = openGantt(*m_h);
    g.fetch->fetchRecords(QStringLiteral("101"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return loaded(g); }));
    ui::AnimatedTreeView *tree = g.chart->tree();
    QWidget *vp = tree->viewport();
    Node *root = g.fetch->root();
    // The last pointer position, kept outside the lambda so that a drag left open can be released
    // at the same spot.
    QPoint last;
    // Drags one row over another and, if asked, drops it. Both rows must be visible. QVERIFY in
    // here returns only from the lambda, so after a failure the test body still goes on.
    const auto dragTo = [&](const QString &from, const QString &to, int yInTarget, bool release, const QString &shot = {}) {
        const QPoint start = rowCentre(tree, from);
        QTest::mousePress(vp, Qt::LeftButton, {}, start);
        QTest::mouseMove(vp, start + QPoint(0, 12)); // a vertical movement starts the drag
        QVERIFY(tree->draggedNode());
        // Read after the drag has started, so the target's position is the one valid during the
        // drag.
        const QRect target = tree->visualRect(tree->model()->index(tree->rowOf(findNode(root, to)), 0));
        // The drop position is the top edge of the dragged image (the pointer keeps its offset of 25).
        last = QPoint(start.x(), target.top() + yInTarget + 25);
        // With `yInTarget` 20 the pointer goes 45 pixels below the target's top, which puts the
        // upper edge of the dragged image 20 pixels into the row. That edge, not the pointer,
        // picks the drop zone.
        QTest::mouseMove(vp, last);
        QCoreApplication::processEvents();
        if (!shot.isEmpty())
            screenshot(m_h->window(), shot);
        // Without a release the drag stays open, so the caller can look at the drop target or
        // press Escape.
        if (release)
            QTest::mouseRelease(vp, Qt::LeftButton, {}, last);
    };

    // Inside a row of another branch (30-60 % of its height): its last child, shown at once.
    dragTo(QStringLiteral("Excavation"), QStringLiteral("Slab 2"), 20, false, QStringLiteral("schedule-drop-marker"));
    // Checked first because the next line dereferences both.
    QVERIFY(tree->dropTarget() && tree->dropTarget()->details());
    QCOMPARE(ui::dropZoneOf(*tree->dropTarget()->details()), ui::DropZone::Inside);
    QCOMPARE(tree->dropHighlightedNode(), findNode(root, QStringLiteral("Slab 2")));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, last);
    QVERIFY(!tree->draggedNode());
    QCOMPARE(childNames(root), (QStringList{"RCC Frame", "Finishing"}));
    QCOMPARE(childNames(findNode(root, QStringLiteral("Slab 2"))), (QStringList{"Excavation"}));
    QVERIFY(tree->rowOf(findNode(root, QStringLiteral("Excavation"))) >= 0);
    // Slab 2 had no children before. It has to be opened by the drop, or the moved row would
    // vanish from view.
    QVERIFY(g.fetch->treeController.getExpansionState(findNode(root, QStringLiteral("Slab 2"))));

    // Into its own subtree: refused, nothing moves.
    dragTo(QStringLiteral("RCC Frame"), QStringLiteral("Casting"), 20, true);
    // Casting lies under Slab 1, inside RCC Frame. Accepting the drop would make the branch its
    // own descendant and cut it off from the root.
    QCOMPARE(childNames(root), (QStringList{"RCC Frame", "Finishing"}));
    QCOMPARE(findNode(root, QStringLiteral("RCC Frame"))->parent, root);

    // Above a row of another branch: before it, under that row's parent.
    dragTo(QStringLiteral("Shuttering"), QStringLiteral("Slab 2"), 5, true);
    // An offset of 5 falls in the top part of the row, so Shuttering lands before Slab 2 and
    // leaves Slab 1 for RCC Frame.
    QCOMPARE(childNames(findNode(root, QStringLiteral("RCC Frame"))), (QStringList{"Slab 1", "Shuttering", "Slab 2"}));
    QCOMPARE(childNames(findNode(root, QStringLiteral("Slab 1"))), (QStringList{"Casting"}));

    // On a sibling (the row's own target): just before it; no request is ever sent.
    dragTo(QStringLiteral("Slab 2"), QStringLiteral("Slab 1"), 10, true);
    // The order was Slab 1, Shuttering, Slab 2; dropped on Slab 1, Slab 2 takes the first place
    // and the others move down by one.
    QCOMPARE(childNames(findNode(root, QStringLiteral("RCC Frame"))), (QStringList{"Slab 2", "Slab 1", "Shuttering"}));
    QCOMPARE(b.count(QStringLiteral("ws-project-pms-structure-move")), 0);
    QCOMPARE(b.count(QStringLiteral("ws-set-pms-structure")), 0);

    // Escape ends a drag without a drop.
    dragTo(QStringLiteral("Finishing"), QStringLiteral("Slab 1"), 20, false);
    QTest::keyClick(tree, Qt::Key_Escape);
    QVERIFY(!tree->draggedNode());
    // The button is still down after Escape. Letting it go must not count as a drop, which the
    // unchanged order confirms.
    QTest::mouseRelease(vp, Qt::LeftButton);
    QCOMPARE(childNames(root), (QStringList{"RCC Frame", "Finishing"}));
}

// The moc output is included after this because a class with Q_OBJECT is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
ORVANE_TEST_MAIN(TstScheduleOps)
#include "tst_scheduleops.moc"
