// One walk through the schedule against the demo backend's own fixture files
// with the program's registrations: the hub's "CMS" tile of Skyline Heights,
// Tower A, the tree opened, a slab's bar, its drawer and "Submit"; then the
// tile of a project whose schedule is not set up yet. Screenshots of every
// step go to screenshots/demo-schedule-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/schedule/ActivityDrawer.h"
#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/GanttTimeline.h"
#include "modules/schedule/Schedule.h"
#include "modules/schedule/ScheduleView.h"
#include "modules/schedule/TemplateForm.h"
#include "modules/schedule/WorkOrderPicker.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

using namespace orvane;
using namespace orvane::schedule;
using namespace orvane::testing;

namespace {

// The wait's condition stores its cast on each poll, so a different screen on top leaves null in
// the result. Callers check for that before using it.
ScheduleView *scheduleOnTop()
{
    ScheduleView *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<ScheduleView *>(ui::Navigator::instance().current())) && found->isVisible(); });
    return found;
}

// Clicks the first listed row with this name. Only rows now in the tree's entries can be hit: a
// child of a closed activity has none until its parent is opened. Position in the entries serves
// as the model row, so the two must stay in step.
bool tapRow(ui::AnimatedTreeView *tree, const QString &name)
{
    for (int i = 0; i < tree->entries().size(); ++i) {
        const Node *n = Node::of(tree->entries().at(i)->node);
        if (n->data && n->data->name() == name) {
            const QModelIndex idx = tree->model()->index(i, 0);
            // Scrolling comes first because visualRect answers in viewport coordinates, and the
            // click below needs the row to be on view. The click lands 120 pixels left of the
            // row's centre.
            tree->scrollTo(idx);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(idx).center() - QPoint(120, 0));
            return true;
        }
    }
    return false;
}

// Searches depth first through the whole node tree, so unlike tapRow it also finds activities
// under closed parents. The starting node itself is not compared, and a null start gives null.
// With duplicate names the first in tree order wins.
Node *findActivity(Node *from, const QString &name)
{
    for (Node *c : from ? from->children : QList<Node *>{}) {
        if (c->data && c->data->name() == name)
            return c;
        if (Node *n = findActivity(c, name))
            return n;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and both walks use the same DemoWalk,
// so the second one starts from whatever the first left behind.
class TstScheduleDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walkFromTheHubToASavedDrawer();
    void aScheduleNotSetUpOpensTheTemplateForm();
    void cleanupTestCase();

private:
    std::unique_ptr<DemoWalk> m_h;
};

void TstScheduleDemo::initTestCase()
{
    m_h = std::make_unique<DemoWalk>(QSize(1366, 800));
}

void TstScheduleDemo::cleanupTestCase()
{
    // Ends the shared walk here, inside the test run, rather than leaving it to the destructor of
    // the test object.
    m_h.reset();
}

void TstScheduleDemo::walkFromTheHubToASavedDrawer()
{
    auto &b = m_h->backend();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    QWidget *hubScreen = new projects::WorkProgressList(ctx);
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    QVERIFY(DemoWalk::tapHubTile(hub, QStringLiteral("CMS")));

    // The schedule of Tower A: the tree, its header and the templates.
    ScheduleView *s = scheduleOnTop();
    QVERIFY(s);
    // The title puts the context's project and tower names in capitals.
    QCOMPARE(s->titleText(), QStringLiteral("SCHEDULE MANAGEMENT (SKYLINE HEIGHTS - TOWER A)"));
    // A root alone is not enough: the loading flag must have cleared too before the rows are
    // counted.
    QVERIFY(waitUntil([&] { return s->fetch()->root() && !s->fetch()->isLoadingFetchRecord; }));
    DragAndDropTreeView *chart = s->chart()->chart();
    ui::AnimatedTreeView *tree = chart->tree();
    QCOMPARE(chart->title(), QStringLiteral("Skyline Tower A Plan"));
    QCOMPARE(tree->entries().size(), 5);
    // Templates and work orders are waited for separately from the tree. The optionals tell an
    // answer not yet there from an empty one.
    QVERIFY(waitUntil([&] { return s->savedTemplates.has_value() && s->workOrderList.has_value(); }));
    QCOMPARE(s->workOrderList->size(), 8);
    // The field name is matched exactly as the request spells it.
    QCOMPARE(b.last(QStringLiteral("ws-get-pms-structure")).field(QStringLiteral("towar_id")), QStringLiteral("201"));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("demo-schedule-01-opened"));

    // RCC Frame opened: its twelve slabs, each closed.
    QVERIFY(tapRow(tree, QStringLiteral("RCC Frame")));
    // The 5 top-level rows plus the 12 slabs make 17. Waiting for the animation as well keeps the
    // next click from aiming at a row that is still moving.
    QVERIFY(waitUntil([&] { return !tree->anyAnimation() && tree->entries().size() == 17; }, 3000));
    QVERIFY(!s->fetch()->treeController.getExpansionState(findActivity(s->fetch()->root(), QStringLiteral("Slab 1"))));
    // A slab row: selected, the timeline moves to its start.
    QVERIFY(tapRow(tree, QStringLiteral("Slab 3")));
    QCOMPARE(s->home()->selectedItem->name(), QStringLiteral("Slab 3"));
    GanttTimeline *tl = chart->timeline();
    QVERIFY(tl->horizontalScrollBar()->value() > 0);
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("demo-schedule-02-slab-selected"));

    // Its bar opens the drawer.
    Node *slab3 = findActivity(s->fetch()->root(), QStringLiteral("Slab 3"));
    // The rectangle is used directly as a click position in the timeline's viewport; an empty one
    // would mean there is no bar to hit.
    const QRectF bar = tl->barRect(slab3);
    QVERIFY(!bar.isEmpty());
    QTest::mouseClick(tl->viewport(), Qt::LeftButton, {}, bar.center().toPoint());
    QVERIFY(waitUntil([&] { return s->isDrawerOpen(); }));
    ActivityDrawer *d = s->drawer();
    QCOMPARE(d->title(), QStringLiteral("Slab 3"));
    QCOMPARE(d->percentField()->text(), QStringLiteral("72.5"));
    QTest::qWait(100);
    QVERIFY(showsText(d, QStringLiteral("No Remark Found")));
    screenshot(m_h->window(), QStringLiteral("demo-schedule-03-drawer"));

    // Link a work order, raise the percentage by hand, and submit.
    QTest::mouseClick(d->workOrderField(), Qt::LeftButton);
    // The picker is a top-level window, not a child of the drawer, so it is looked up by object
    // name among the application's windows. This pass only waits for it; the loop below fetches
    // the pointer.
    QVERIFY(waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("WorkOrderPicker"))
                return true;
        return false;
    }));
    QWidget *picker = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("WorkOrderPicker"))
            picker = w;
    QTest::keyClicks(picker->findChild<QLineEdit *>(QStringLiteral("workOrderSearch")), QStringLiteral("acme"));
    // The search replaces the view's own list, from 8 orders down to 3. The optional is tested
    // before its size is read.
    QVERIFY(waitUntil([&] { return s->workOrderList && s->workOrderList->size() == 3; }));
    QTest::qWait(100);
    screenshot(picker, QStringLiteral("demo-schedule-04-work-orders"));
    QVERIFY(qobject_cast<WorkOrderPicker *>(picker)->tapEntry(1)); // WO/SKY/025
    QVERIFY(waitUntil([&] { return d->workOrderText() == QStringLiteral("WO/SKY/025 \n Acme Builders  |  Reinforcement"); }));
    QVERIFY(d->percentField()->isReadOnly()); // linking an order locks the percentage...
    d->extendBox()->click();                  // ...until it may be extended by hand
    QVERIFY(!d->percentField()->isReadOnly());
    // Selecting first makes the typed text replace the old percentage instead of being added to
    // it.
    d->percentField()->selectAll();
    QTest::keyClicks(d->percentField(), QStringLiteral("80"));
    QTest::keyClicks(d->remarkField(), QStringLiteral("Deshuttering started"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-schedule-05-drawer-filled"));
    QVERIFY(clickButton(d, QStringLiteral("Submit")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-pms-structure")));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    // The request carries the slab's own id and, as its parent, the id of the activity it hangs
    // under.
    QCOMPARE(req.field(QStringLiteral("mst_pms_id")), QStringLiteral("1033"));
    QCOMPARE(req.field(QStringLiteral("parent_id")), QStringLiteral("1003"));
    QCOMPARE(req.field(QStringLiteral("project_id")), QStringLiteral("101"));
    QCOMPARE(req.field(QStringLiteral("work_order_id")), QStringLiteral("5025"));
    // The typed 80 is sent with two decimals, while the record checked below holds plain 80 and
    // the bar formats it again as 80.00%.
    QCOMPARE(req.field(QStringLiteral("pms_progress")), QStringLiteral("80.00"));
    QCOMPARE(req.field(QStringLiteral("remark")), QStringLiteral("Deshuttering started"));
    // The demo's answer: the drawer closes, the slab takes the saved values.
    QVERIFY(waitUntil([&] { return !s->isDrawerOpen(); }));
    QCOMPARE(slab3->data->consume_percentage, std::optional<QString>(QStringLiteral("80")));
    QCOMPARE(slab3->data->remark_list.size(), 1);
    QCOMPARE(tl->percentTextOf(slab3), QStringLiteral("80.00%"));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("demo-schedule-06-saved"));

    // Back to the hub.
    QTest::mouseClick(s->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    // Compares pointers: the hub must be the very screen opened at the start, not a new one like
    // it.
    QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == hubScreen; }));
}

void TstScheduleDemo::aScheduleNotSetUpOpensTheTemplateForm()
{
    // Drops the screens of the first walk, so that scheduleOnTop can only find the schedule opened
    // here.
    ui::Navigator::instance().clear();
    // No tower is set: this project opens its schedule with the tower fields left at their
    // defaults.
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("104");
    ctx.projectName = QStringLiteral("Lakeview Plots");
    QWidget *hubScreen = new projects::WorkProgressList(ctx);
    m_h->show(hubScreen);
    QVERIFY(DemoWalk::tapHubTile(qobject_cast<projects::WorkProgressList *>(hubScreen), QStringLiteral("CMS")));
    ScheduleView *s = scheduleOnTop();
    QVERIFY(s);
    // Read without waiting, so the view must know that setup is pending by the time it is visible.
    // The default templates, in contrast, arrive later and are waited for twice: first as data,
    // then as text on the screen.
    QVERIFY(s->isSetupPending);
    QCOMPARE(s->templateForm()->heading(), QStringLiteral("Create New Template"));
    QVERIFY(waitUntil([&] { return s->defaultTemplates.has_value(); }));
    QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("G+12 Residential Tower")); }));
    QVERIFY(!s->changeTemplateButton()->isVisible());
    screenshot(m_h->window(), QStringLiteral("demo-schedule-07-not-set-up"));
}

// The moc include that follows is needed because a Q_OBJECT class is declared in this source file;
// without it the class's meta-object code would be missing at link time.
ORVANE_TEST_MAIN(TstScheduleDemo)
#include "tst_scheduledemo.moc"
