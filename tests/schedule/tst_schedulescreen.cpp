// The schedule screen as a person uses it against the fake backend: the app
// bar, the Gantt geometry, the row actions and header dialogs, the activity
// drawer, the work-order picker and the template form, with screenshots.

#include "TestMain.h"
#include "ScheduleTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/schedule/ActivityDrawer.h"
#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/GanttTimeline.h"
#include "modules/schedule/HeaderDialogs.h"
#include "modules/schedule/RowActions.h"
#include "modules/schedule/ScheduleView.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "modules/schedule/TemplateForm.h"
#include "ui/CalendarDateDialog.h"
#include "modules/schedule/TreeTile.h"
#include "modules/schedule/WorkOrderPicker.h"
#include "ui/Alerts.h"
#include "ui/DatePicker.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QValidator>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

using namespace orvane;
using namespace orvane::schedule;
using namespace orvane::testing;
using namespace orvane::testing::schedule;
using Reply = FakeBackend::Reply;

namespace {

// The answer holds two lists: project_pms_details becomes savedTemplates and project_default_lsit
// becomes defaultTemplates, and the tests rely on both orders. savedTemplates->at(1) is "Podium
// Draft" (81) and defaultTemplates->at(0) is "G+12 Residential Tower". The keys must stay spelled
// exactly as they are here, because the tests exercise the screen's parsing of them.
const QByteArray kTemplates =
    "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\","
    "\"project_pms_details\":[{\"mst_project_pms_id\":\"77\",\"project_pms_name\":\"Skyline Tower A Plan\",\"selected_flag\":\"1\","
    "\"delete_flag\":\"0\",\"project_name\":\"Skyline Heights\",\"project_pms_start_date\":\"2026-01-01\",\"project_pms_end_date\":\"2026-03-31\"},"
    "{\"mst_project_pms_id\":\"81\",\"project_pms_name\":\"Podium Draft\",\"selected_flag\":\"0\",\"delete_flag\":\"1\","
    "\"project_name\":\"Skyline Heights\",\"project_pms_start_date\":\"2026-02-01\",\"project_pms_end_date\":\"2026-06-30\"}],"
    "\"project_default_lsit\":[{\"mst_project_pms_id\":\"1\",\"project_pms_name\":\"G+12 Residential Tower\",\"selected_flag\":\"0\","
    "\"project_pms_decs\":\"Twelve slabs\"},{\"mst_project_pms_id\":\"2\",\"project_pms_name\":\"Villa Cluster\",\"selected_flag\":\"0\","
    "\"project_pms_decs\":\"Row villas\"}]}}";

// Builds a work-order answer whose ids follow the position in the list: "50" plus the index, so
// the first number gets id 500 and the second 501. An empty list gives an empty JSON array, which
// is how the "No Record Found" case is made. The numbers go in unescaped, so they must not contain
// quotes or backslashes.
QByteArray workOrders(const QStringList &numbers)
{
    QByteArray list;
    for (int i = 0; i < numbers.size(); ++i) {
        if (i)
            list += ',';
        list += "{\"work_order_id\":\"50" + QByteArray::number(i) + "\",\"work_order_number\":\"" + numbers.at(i).toUtf8() +
                "\",\"mst_company_name\":\"Acme Builders\",\"company_type\":\"Contractor\",\"skill_type\":\"Shuttering\"}";
    }
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"offset\":0,\"work_order_list\":[" + list + "]}}";
}

// Searches below the given node, depth first, and returns the first exact name match; the starting
// node itself is not compared. Names must therefore be unique in the part searched, or the
// earliest branch wins. Null comes back for a null start or an unknown name, so a test can also
// use it to check that a node is gone.
Node *nodeNamed(Node *from, const QString &name)
{
    if (!from)
        return nullptr;
    for (Node *c : from->children) {
        if (c->data && c->data->name() == name)
            return c;
        if (Node *n = nodeNamed(c, name))
            return n;
    }
    return nullptr;
}

// Lists the direct children only, in tree order, so a comparison checks membership and position
// together. The node and the data of each child must exist; there is no null check as in
// nodeNamed().
QStringList namesOf(const Node *n)
{
    QStringList out;
    for (const Node *c : n->children)
        out << c->data->name();
    return out;
}

// A date picker is open: answer it with a day.
bool answerDatePicker(const QDate &day)
{
    // False means either that no picker appeared in time or that OK could not be pressed, so one
    // QVERIFY in the caller covers both. The click that opens the picker has to come first.
    auto *d = waitForTopLevel<ui::AutoFormatDatePickerDialog>();
    if (!d)
        return false;
    d->calendar()->setSelectedDate(day);
    return d->press(QStringLiteral("OK"));
}

// Finds a dialog that a button click opened, where the test gets no pointer back from the call. It
// matches on visibility and object name, since several ScheduleDialog windows can exist at once.
// The result of the wait is not looked at: a timeout simply leaves the pointer null, which the
// caller has to check.
ScheduleDialog *openDialog(const QString &name)
{
    ScheduleDialog *found = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ScheduleDialog *>(w); d && d->isVisible() && d->objectName() == name)
                found = d;
        return found != nullptr;
    });
    return found;
}

} // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the _data slots. A
// _data slot feeds the test of the same name, and init() and cleanup() run around each of its
// rows, so no row sees the backend or the screen of the row before.
class TstScheduleScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void appBarTitleExportAndZoom();
    void ganttGeometry();
    void weekHeaderTakesTheLongestFormThatFits();
    void barsStayLevelWithTheirRows();
    void rowMenuAddDuplicateDeleteSync();
    void headerDialogs();
    void drawerFieldsAndSubmit();
    void topLevelActivityMovesItsOwnSiblings_data();
    void topLevelActivityMovesItsOwnSiblings();
    void workOrderPicker();
    void refusedWorkOrderAnswer_data();
    void refusedWorkOrderAnswer();
    void templateForm_data();
    void templateForm();
    void changeTemplateWithoutAStructure_data();
    void changeTemplateWithoutAStructure();

private:
    // The default end of 31 March 2026 gives a 90-day schedule from 1 January. An empty tower name
    // also leaves the tower id empty, and setupPending starts the screen on the template form
    // instead of the chart.
    ScheduleView *open(const QList<Activity> &tree, bool setupPending = false, const QString &tower = QStringLiteral("Tower A"),
                       const QString &end = QStringLiteral("2026-03-31"));
    std::unique_ptr<ScreenHarness> m_h;
    // The addresses the screen asked the system to open during the current test; init() empties
    // it.
    QList<QUrl> m_opened;
};

void TstScheduleScreen::init()
{
    // The harness comes first because the fake backend used below belongs to it. The fixed window
    // size keeps the layout and the screenshots comparable between runs.
    m_h = std::make_unique<ScreenHarness>(QSize(1366, 800));
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_opened.clear();
    // Takes the place of the system opener, so a link is recorded for the test to read. Returning
    // true reports the link as opened.
    ui::SystemOpener::setHandler([this](const QUrl &u) {
        m_opened << u;
        return true;
    });
    auto &b = m_h->backend();
    // on() sets a standing answer for an operation, and a later on() replaces it. onNext(), used
    // in the tests, answers one request and then the standing answer applies again. A test can so
    // refuse a save once and let the repeated press succeed.
    b.on(QStringLiteral("ws-get-project-pms"), FakeBackend::json(kTemplates));
    b.on(QStringLiteral("ws-get-pms-work-list"), FakeBackend::json(workOrders({"WO/SKY/024", "WO/SKY/025", "WO/SKY/026"})));
    // The template save's answer is not read: a 200 with any body is the save done.
    b.on(QStringLiteral("ws-set-project-pms"), Reply{200, QByteArray("created"), "text/plain"});
}

void TstScheduleScreen::cleanup()
{
    // The handler captures this test object and is held outside it, so it is taken away before the
    // harness goes.
    ui::SystemOpener::setHandler({});
    m_h.reset();
}

// Opens the screen and returns once its three opening requests are answered: the structure, the
// templates and the work orders. Tests can then read the tree, savedTemplates and workOrderList
// directly. It may be called again within one test, which sets a new structure answer and shows a
// new view.
ScheduleView *TstScheduleScreen::open(const QList<Activity> &tree, bool setupPending, const QString &tower, const QString &end)
{
    // The answer is registered before the view is made, since the view sends its requests as part
    // of opening.
    m_h->backend().on(QStringLiteral("ws-get-pms-structure"),
                      FakeBackend::json(scheduleAnswer(tree, QStringLiteral("1"), QStringLiteral("2026-01-01"), end)));
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = tower.isEmpty() ? QString() : QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = tower;
    auto *s = new ScheduleView(ctx, setupPending);
    m_h->show(s);
    // Both conditions are needed: the root must exist and the loading flag must have dropped,
    // otherwise the tree could still be changing. The two lists below arrive by their own
    // requests, in no fixed order, and have a wait of their own.
    waitUntil([s] { return s->fetch()->root() && !s->fetch()->isLoadingFetchRecord; });
    waitUntil([s] { return s->savedTemplates.has_value() && s->workOrderList.has_value(); });
    // Lets layouts and repaints queued by the last answers run, so that geometry read by the tests
    // is settled.
    QCoreApplication::processEvents();
    return s;
}

// Goes through the bar from left to right on one view: title, wrapping at small sizes, export and
// zoom, then the back arrow. It ends with a second view that has no tower. The export part empties
// the template record, so checks that need the record must stay before it.
void TstScheduleScreen::appBarTitleExportAndZoom()
{
    auto &b = m_h->backend();
    ScheduleView *s = open(smallTree());
    QCOMPARE(s->titleText(), QStringLiteral("SCHEDULE MANAGEMENT (SKYLINE HEIGHTS - TOWER A)"));
    // The three requests of the opening, each with the project and tower.
    for (const QString &op : {QStringLiteral("ws-get-pms-structure"), QStringLiteral("ws-get-project-pms"), QStringLiteral("ws-get-pms-work-list")})
        QCOMPARE(b.last(op).field(QStringLiteral("towar_id")), QStringLiteral("201"));
    // The opening request for work orders asks for a page of 50.
    QCOMPARE(b.last(QStringLiteral("ws-get-pms-work-list")).field(QStringLiteral("limit")), QStringLiteral("50"));
    QVERIFY(s->changeTemplateButton()->isVisible());
    screenshot(m_h->window(), QStringLiteral("schedule-days"));
    // At the window's least width the whole title still shows.
    const QSize wide = m_h->window()->size();
    m_h->window()->resize(1100, 650);
    QCoreApplication::processEvents();
    // A title that wraps changes its height, which posts further layout requests. They are
    // delivered here explicitly so the heights below are those of the final layout and not of a
    // step on the way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *title = s->findChild<ui::AppText *>(QStringLiteral("scheduleTitle"));
    QVERIFY(title);
    // Joining the shown lines with spaces must give back the whole title; a cut or elided line
    // would make the two differ.
    QCOMPARE(title->shownLines().join(QLatin1Char(' ')), s->titleText());
    QVERIFY(title->height() >= title->heightForWidth(title->width())); // every line inside the bar
    screenshot(m_h->window(), QStringLiteral("schedule-narrow"));
    // So in an 800 x 500 window (1600 x 1000 at twice the scale), on more lines.
    m_h->window()->resize(800, 500);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QCOMPARE(title->shownLines().join(QLatin1Char(' ')), s->titleText());
    // Guards the check above: at this width the title has to wrap, otherwise the test would say
    // nothing about several lines.
    QVERIFY(title->shownLines().size() > 1);
    QVERIFY(title->height() >= title->heightForWidth(title->width()));
    // Back to the first size, so the zoom screenshots further down are taken at full width.
    m_h->window()->resize(wide);
    QCoreApplication::processEvents();

    // The export: the template id, percent-encoded, under the backend's "/orvane-new/".
    QTest::mouseClick(s->exportButton(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toString(), Settings::instance().values().backendUrl + QStringLiteral("/orvane-new/ws-project-cms-excel-download?id=77"));
    // A space and an ampersand in the id show that the value is encoded as one piece: "7 7&x"
    // becomes 7%207%26x. Left raw, the ampersand would end the id and begin a second query item.
    s->fetch()->projectPmsInfoList.first().mst_project_pms_id = QStringLiteral("7 7&x");
    QCOMPARE(s->exportUrl().toString(QUrl::FullyEncoded).section(QLatin1Char('?'), 1), QStringLiteral("id=7%207%26x"));
    s->fetch()->projectPmsInfoList.clear();
    // The list was changed directly, so the screen has to be told to look at it again; the enabled
    // state of the button is refreshed through this notification.
    s->fetch()->notify();
    QVERIFY(!s->exportButton()->isEnabled()); // no template record: nothing to export
    QVERIFY(!s->exportUrl().isValid());

    // Zoom: the chosen button is white, the chart redraws at the new scale.
    QVERIFY(clickButton(s, QStringLiteral("Month")));
    QCOMPARE(s->home()->zoomMode, zoomMonth);
    // The zoom sets the pixels per day: 40 for days, 11.428 for weeks, 4 for months and 2 for
    // years. At the month scale a 31-day month is 124 pixels wide, and at the week scale seven
    // days take about 80.
    QCOMPARE(s->chart()->chart()->timeline()->dayWidth(), 4.0);
    QVERIFY(s->zoomButton(zoomMonth)->isChecked());
    QVERIFY(!s->zoomButton(zoomDays)->isChecked());
    QVERIFY(clickButton(s, QStringLiteral("Month"))); // the chosen zoom stays chosen when pressed again
    QVERIFY(s->zoomButton(zoomMonth)->isChecked());
    screenshot(m_h->window(), QStringLiteral("schedule-month"));
    QVERIFY(clickButton(s, QStringLiteral("Week")));
    QCOMPARE(s->chart()->chart()->timeline()->dayWidth(), 11.428);
    QVERIFY(clickButton(s, QStringLiteral("Year")));
    QCOMPARE(s->chart()->chart()->timeline()->dayWidth(), 2.0);
    screenshot(m_h->window(), QStringLiteral("schedule-year"));

    // The back arrow leaves every row closed.
    QTest::mouseClick(s->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    QCOMPARE(s->fetch()->treeController.expandedCount(), 0);

    // Without a tower: the project alone between the brackets.
    ScheduleView *noTower = open(smallTree(), false, QString());
    QCOMPARE(noTower->titleText(), QStringLiteral("SCHEDULE MANAGEMENT (SKYLINE HEIGHTS)"));
    // QCOMPARE treats a null and an empty QString as equal, so this holds whether the field is
    // sent empty or is absent.
    QCOMPARE(b.last(QStringLiteral("ws-get-pms-structure")).field(QStringLiteral("towar_id")), QString());
}

// Checks pixel positions against dates at the "Days" zoom, 40 pixels a day, with a schedule that
// starts on 1 January 2026. Two coordinate systems meet here: barRect() is relative to the visible
// viewport, while bandRect() is measured along the whole chart.
void TstScheduleScreen::ganttGeometry()
{
    // An activity 10 days after the schedule start, 4 days long; one 2 days in.
    Activity tenIn{QStringLiteral("41"), QStringLiteral("Ten days in"), QStringLiteral("2026-01-11"), QStringLiteral("2026-01-15"),
                   QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("12.5")};
    Activity twoIn{QStringLiteral("42"), QStringLiteral("Two days in"), QStringLiteral("2026-01-03"), QStringLiteral("2026-01-05"),
                   QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0.75")};
    Activity undated{QStringLiteral("43"), QStringLiteral("Not planned"), QString(), QString()};
    // The late end makes the chart long enough to scroll at each zoom used here. Two years are 730
    // days, so even at 2 pixels a day the chart is 1460 wide, more than the 1366-pixel window, and
    // the scroll value 10 set below can hold.
    ScheduleView *s = open({tenIn, twoIn, undated}, false, QStringLiteral("Tower A"), QStringLiteral("2027-12-31"));
    DragAndDropTreeView *chart = s->chart()->chart();
    GanttTimeline *tl = chart->timeline();
    Node *ten = nodeNamed(s->fetch()->root(), QStringLiteral("Ten days in"));
    Node *two = nodeNamed(s->fetch()->root(), QStringLiteral("Two days in"));
    QRectF bar = tl->barRect(ten);
    // Adding the scroll value turns the viewport position into a chart position: 11 January is 10
    // days after the start, so 10 x 40 = 400.
    QCOMPARE(bar.left() + tl->horizontalScrollBar()->value(), 400.0);
    // The bar covers both its first and its last day: 11 to 15 January are five days, so 5 x 40 =
    // 200, although the activity's own day count says 4.
    QCOMPARE(bar.width(), 200.0);
    // An activity without dates gives an empty rectangle. Callers use that to tell that there is
    // no bar, as barsStayLevelWithTheirRows() does when it skips such rows.
    QVERIFY(tl->barRect(nodeNamed(s->fetch()->root(), QStringLiteral("Not planned"))).isEmpty());
    QCOMPARE(tl->percentTextOf(ten), QStringLiteral("12.50%"));
    // A progress of 0.75 puts no text on the bar, while 12.5 above is padded to two decimals.
    QCOMPARE(tl->percentTextOf(two), QString());
    // Selecting it: the band at 400, 200 wide; the timeline moves to (10 - 4) x 40.
    chart->leafTap(ten);
    // Still 400 although the tap has scrolled the timeline to 240, because the band is not given
    // relative to the viewport.
    QCOMPARE(tl->bandRect().left(), 400.0);
    QCOMPARE(tl->bandRect().width(), 200.0);
    QCOMPARE(tl->horizontalScrollBar()->value(), 240);
    chart->leafTap(two);
    // The same rule gives (2 - 4) x 40 = -80 here, and the scroll bar stops at its minimum of 0.
    QCOMPARE(tl->horizontalScrollBar()->value(), 0);
    s->home()->setZoomMode(zoomYear);
    // The value 10 is chosen to differ from what a move would give: (10 - 4) x 2 = 12 at this
    // zoom.
    tl->horizontalScrollBar()->setValue(10);
    chart->leafTap(ten);
    QCOMPARE(tl->horizontalScrollBar()->value(), 10); // "YEAR" does not move
    // The bar's tooltip is its own text.
    QCOMPARE(barTooltip(*ten->data).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Ten days in (5Days) (12.5%)"));
}

// A week's header cell shows the week's first day in the longest form that
// fits the cell (a week cut by the range's edge has a narrower cell), never
// cut; only a cell too narrow for the day's number shortens it.
void TstScheduleScreen::weekHeaderTakesTheLongestFormThatFits()
{
    // The forms run from longest to shortest, and that order matters: the loop below takes the
    // index of a form as its rank, with lower meaning longer.
    const QStringList forms = GanttTimeline::weekHeaderForms(QDate(2026, 1, 5));
    QCOMPARE(forms, (QStringList{QStringLiteral("Monday, 5 January 2026"), QStringLiteral("Mon, 5 Jan 2026"), QStringLiteral("5 Jan 2026"),
                                 QStringLiteral("5 Jan"), QStringLiteral("5")}));
    // Measures with the schedule font at weight 600, the weight the header text is taken to have;
    // another weight here would shift the limits that the checks compare with.
    const auto width = [](const QString &text, int px) { return QFontMetrics(scheduleFont(px, 600)).horizontalAdvance(text); };
    // A whole week at the "Days" zoom: 7 x 40.
    QCOMPARE(GanttTimeline::headerFit(forms, 280), qMakePair(forms.first(), 14));
    for (const double cell : {280.0, 200.0, 160.0, 120.0, 80.0, 40.0, 20.0}) {
        const auto [text, px] = GanttTimeline::headerFit(forms, cell);
        // A text that was shortened is not in the list and gives -1, so this index also proves
        // that the cell shows a form uncut.
        const int at = int(forms.indexOf(text));
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("%1: %2").arg(cell).arg(text)));
        QVERIFY(px >= 11 && px <= 14);
        // Six pixels of the cell stay free of text: a cell of 80 leaves 74 for the form.
        QVERIFY2(width(text, px) <= cell - 6, qPrintable(QStringLiteral("%1: %2").arg(cell).arg(text)));
        // Each form ranked before the chosen one must be too wide even at 11, the smallest size.
        // The length of the form so takes precedence over the size of the type: a longer form at
        // 11 is preferred to a shorter one at 14. For the 280 cell the first form is chosen and
        // this loop has nothing to check.
        for (int longer = 0; longer < at; ++longer)
            QVERIFY2(width(forms.at(longer), 11) > cell - 6, qPrintable(QStringLiteral("%1: %2").arg(cell).arg(forms.at(longer))));
    }
    // Narrower than the day's number: that, shortened.
    QCOMPARE_NE(GanttTimeline::headerFit({QStringLiteral("12")}, 10).first, QStringLiteral("12"));
}

// The rows and the bars are drawn by two separate widgets that have to agree on the vertical
// position. After each change to the tree, such as closing, opening, a drop or scrolling, level()
// compares them row by row.
void TstScheduleScreen::barsStayLevelWithTheirRows()
{
    ScheduleView *s = open(smallTree());
    DragAndDropTreeView *chart = s->chart()->chart();
    ui::AnimatedTreeView *tree = chart->tree();
    GanttTimeline *tl = chart->timeline();
    const auto level = [&]() -> bool {
        // A row that is still sliding open has no final position, so animations are ended first
        // and the events that follow are processed before anything is measured.
        tree->finishAnimations();
        QCoreApplication::processEvents();
        for (int i = 0; i < tree->entries().size(); ++i) {
            // The entries are the rows now present in the tree, and their index is also the model
            // row used below. Children of a closed node are not among them.
            Node *n = Node::of(tree->entries().at(i)->node);
            const QRectF bar = tl->barRect(n);
            if (bar.isEmpty())
                continue;
            const QRect row = tree->visualRect(tree->model()->index(i, 0));
            // Each viewport has its own origin, so both centres are mapped to the window before
            // they are compared.
            const int rowY = tree->viewport()->mapTo(m_h->window(), row.center()).y();
            const int barY = tl->viewport()->mapTo(m_h->window(), bar.center().toPoint()).y();
            // One pixel of difference is allowed because both centres are rounded to whole pixels.
            if (std::abs(rowY - barY) > 1) {
                // The lambda returns only true or false, so the row that is off is written to the
                // log for whoever reads the failure.
                qWarning() << n->data->name() << rowY << barY;
                return false;
            }
        }
        return true;
    };
    QVERIFY(level());
    Node *slab1 = nodeNamed(s->fetch()->root(), QStringLiteral("Slab 1"));
    chart->parentTap(slab1); // collapse
    QVERIFY(level());
    chart->parentTap(nodeNamed(s->fetch()->root(), QStringLiteral("RCC Frame")));
    QVERIFY(level());
    chart->parentTap(nodeNamed(s->fetch()->root(), QStringLiteral("RCC Frame"))); // open again
    QVERIFY(level());
    // A drop in memory: the bars follow the new order at once.
    ui::TreeDragAndDropDetails d{nodeNamed(s->fetch()->root(), QStringLiteral("Finishing")),
                                 nodeNamed(s->fetch()->root(), QStringLiteral("Slab 2")), QPointF(0, 20), QRectF(0, 0, 400, 50)};
    QVERIFY(s->fetch()->onNodeAccepted(d));
    // Accepting the drop changes the nodes; this call then has the tree rebuild its rows, which
    // the following check measures.
    s->fetch()->treeController.notify();
    QVERIFY(level());
    tl->verticalScrollBar()->setValue(30);
    // Scrolling the timeline must carry the tree with it. If the tree has less than 30 pixels to
    // scroll, its own maximum is expected instead, since a scroll bar limits the value it is
    // given.
    QCOMPARE(tree->verticalScrollBar()->value(), tree->verticalScrollBar()->maximum() >= 30 ? 30 : tree->verticalScrollBar()->maximum());
    QVERIFY(level());
}

// Runs the row actions one after another on the same tree, and the later steps build on the
// earlier ones. The child added by ADD must show up in the JSON of the duplicate, "Slab 2" must
// still be there to be deleted, and the sync comes last because it loads the tree again.
void TstScheduleScreen::rowMenuAddDuplicateDeleteSync()
{
    auto &b = m_h->backend();
    QList<Activity> tree = smallTree();
    // Raw JSON added to "Slab 1", the first child of "RCC Frame". It is there for the sync part at
    // the end, where type "1" has to show as Masonry ticked and RCC not.
    tree[1].children[0].extra = ",\"rcc_slab_sync\":\"1\",\"project_slab_masnory_type\":\"1\"";
    ScheduleView *s = open(tree);
    DragAndDropTreeView *chart = s->chart()->chart();
    RowActions *actions = chart->rowActions();
    Node *root = s->fetch()->root();
    Node *slab1 = nodeNamed(root, QStringLiteral("Slab 1"));

    // The menu: the name, then the four actions.
    QMenu *menu = actions->openMenu(slab1, chart->mapToGlobal(QPoint(300, 200)));
    QVERIFY(menu);
    QStringList entries;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            entries << a->text();
    QCOMPARE(entries, (QStringList{"Slab 1", "ADD", "EDIT", "DELETE", "CREATE DUPLICATE"}));
    // Gives the popup time to be drawn before it is captured.
    QTest::qWait(50);
    screenshot(menu, QStringLiteral("schedule-row-menu"));
    menu->close();

    // ADD: a refusal keeps the dialog as typed, with the message; then the child is added.
    ScheduleDialog *add = actions->openAddChild(slab1);
    // A closed dialog may be hidden or already deleted. The guarded pointer turns null on
    // deletion, so the wait for closing can test both without touching a dead object.
    QPointer<ScheduleDialog> addGuard(add);
    QCOMPARE(add->title(), QStringLiteral("ADD TO SLAB 1"));
    QVERIFY(showsText(add, QStringLiteral("*Slab 1 - 15/01/2026 to 24/01/2026*")));
    auto *title = add->findChild<QLineEdit *>(QStringLiteral("childTitle"));
    QTest::keyClicks(title, QStringLiteral("Curing"));
    QTest::mouseClick(add->findChild<TapLineEdit *>(QStringLiteral("childStart")), Qt::LeftButton);
    QVERIFY(answerDatePicker(QDate(2026, 1, 20)));
    QTest::mouseClick(add->findChild<TapLineEdit *>(QStringLiteral("childEnd")), Qt::LeftButton);
    QVERIFY(answerDatePicker(QDate(2026, 1, 22)));
    screenshot(add->card(), QStringLiteral("schedule-add-child"));
    // Only the next request is refused. The second press further down gets its own accepted
    // answer, so the same dialog goes through both outcomes.
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Dates out of range")));
    QVERIFY(add->press(QStringLiteral("ADD")));
    // The first request has not been answered yet, so the button must not take a second press.
    QVERIFY(!add->press(QStringLiteral("ADD"))); // once while it runs
    QVERIFY(waitUntil([&] { return showsText(add, QStringLiteral("Dates out of range")); }));
    QVERIFY(add->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Curing"));
    FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    // The first ten field names are compared in the order they were sent. Fields after them are
    // not checked, so adding one at the end does not break the test, while inserting or reordering
    // does.
    QCOMPARE(req.fields.keys().mid(0, 10), (QStringList{"user_id", "project_id", "towar_id", "parent_id", "start_date", "end_date",
                                                        "pms_name", "remark", "pms_child_update", "updatedPmsListTemp"}));
    QCOMPARE(req.field(QStringLiteral("parent_id")), QStringLiteral("21"));
    QCOMPARE(req.field(QStringLiteral("start_date")), QStringLiteral("2026-01-20"));
    QCOMPARE(req.field(QStringLiteral("end_date")), QStringLiteral("2026-01-22"));
    QCOMPARE(req.field(QStringLiteral("pms_child_update")), QStringLiteral("[]"));
    Activity curing{QStringLiteral("33"), QStringLiteral("Curing"), QStringLiteral("2026-01-20"), QStringLiteral("2026-01-22"), QStringLiteral("21")};
    // The new node is built from added_pms_list, not from the typed text: the id 33 exists only in
    // this answer, and the duplicate below must carry it.
    b.onNext(QStringLiteral("ws-set-pms-structure"),
             FakeBackend::json(envelopeOk(",\"pms_start_date\":\"2026-01-01\",\"pms_end_date\":\"2026-03-31\",\"change_data\":[],"
                                          "\"added_pms_list\":[" + activityJson(curing) + "]")));
    QVERIFY(add->press(QStringLiteral("ADD")));
    QVERIFY(waitUntil([&] { return !addGuard || !addGuard->isVisible(); }));
    QCOMPARE(namesOf(slab1), (QStringList{"Shuttering", "Casting", "Curing"}));
    // The parent is open after the addition, and the next line checks that the child really has a
    // row in the tree.
    QVERIFY(s->fetch()->treeController.getExpansionState(slab1));
    QVERIFY(chart->tree()->rowOf(nodeNamed(root, QStringLiteral("Curing"))) >= 0);

    // CREATE DUPLICATE: the subtree goes as JSON; the copies come back as last siblings.
    Activity copy{QStringLiteral("51"), QStringLiteral("Slab 1 (copy)"), QStringLiteral("2026-01-15"), QStringLiteral("2026-01-24"), QStringLiteral("12")};
    copy.children = {Activity{QStringLiteral("52"), QStringLiteral("Shuttering (copy)")}};
    b.onNext(QStringLiteral("ws-set-duplicate-structure"), FakeBackend::json(envelopeOk(",\"final_data\":[" + activityJson(copy) + "]")));
    actions->duplicate(slab1);
    QVERIFY(b.waitFor(QStringLiteral("ws-set-duplicate-structure")));
    req = b.last(QStringLiteral("ws-set-duplicate-structure"));
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "pms_structure"}));
    // Matching the start of the text fixes the order of the keys as well as the root of the
    // subtree, which is 21. The next check looks for 33, the child added a moment ago, so the JSON
    // has to come from the present tree and not from the one first loaded.
    QVERIFY(req.field(QStringLiteral("pms_structure")).startsWith(QStringLiteral("[{\"pms_color_code\":\"#1E88E5\",\"mstPmsId\":\"21\"")));
    QVERIFY(req.field(QStringLiteral("pms_structure")).contains(QStringLiteral("\"mstPmsId\":\"33\"")));
    QVERIFY(waitUntil([&] { return namesOf(nodeNamed(root, QStringLiteral("RCC Frame"))).size() == 3; }));
    QCOMPARE(namesOf(nodeNamed(root, QStringLiteral("RCC Frame"))), (QStringList{"Slab 1", "Slab 2", "Slab 1 (copy)"}));
    QCOMPARE(namesOf(nodeNamed(root, QStringLiteral("Slab 1 (copy)"))), (QStringList{"Shuttering (copy)"}));

    // DELETE: a refusal keeps the activity and says why; a double tap sends once.
    Node *slab2 = nodeNamed(root, QStringLiteral("Slab 2"));
    ScheduleDialog *del = actions->openDelete(slab2);
    QPointer<ScheduleDialog> delGuard(del);
    QVERIFY(showsText(del, QStringLiteral("Are you Sure, You Want to Delete \"Slab 2\" as It Will Affect All your Sub-Categories.")));
    Reply slowRefusal = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Slab 2 has a work order"));
    // The delay keeps the first request running while the second press is tried; an instant answer
    // could free the button before that.
    slowRefusal.delayMs = 200;
    b.onNext(QStringLiteral("ws-delect-pms-structure"), slowRefusal);
    QVERIFY(del->press(QStringLiteral("DELETE")));
    QVERIFY(!del->press(QStringLiteral("DELETE")));
    QVERIFY(waitUntil([&] { return showsText(del, QStringLiteral("Slab 2 has a work order")); }));
    QCOMPARE(b.count(QStringLiteral("ws-delect-pms-structure")), 1);
    QVERIFY(nodeNamed(root, QStringLiteral("Slab 2")));
    req = b.last(QStringLiteral("ws-delect-pms-structure"));
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "mst_pms_id"}));
    QCOMPARE(req.field(QStringLiteral("mst_pms_id")), QStringLiteral("22"));
    // The answer lists no changes, so the node has to be removed on the strength of the success
    // code alone.
    b.onNext(QStringLiteral("ws-delect-pms-structure"), FakeBackend::json(envelopeOk(",\"change_data\":[]")));
    QVERIFY(del->press(QStringLiteral("DELETE")));
    QVERIFY(waitUntil([&] { return !delGuard || !delGuard->isVisible(); }));
    QVERIFY(!nodeNamed(root, QStringLiteral("Slab 2")));

    // Sync: the ticks come from the activity; "Yes" sends once and the tree loads again.
    const int loads = b.count(QStringLiteral("ws-get-pms-structure"));
    ScheduleDialog *sync = actions->openSync(slab1);
    QPointer<ScheduleDialog> syncGuard(sync);
    QVERIFY(sync->title().contains(QStringLiteral("You want to Sync Slab 1 with R.C.C Structure's Slab & Estimated Dates?")));
    QVERIFY(sync->findChild<QAbstractButton *>(QStringLiteral("Masonry"))->isChecked());
    QVERIFY(!sync->findChild<QAbstractButton *>(QStringLiteral("RCC"))->isChecked());
    screenshot(sync->card(), QStringLiteral("schedule-sync"));
    QTest::mouseClick(sync->findChild<QAbstractButton *>(QStringLiteral("RCC")), Qt::LeftButton); // both: "2"
    s->fetch()->projectPmsInfoList.clear(); // no template record: project_pms_id goes empty
    Reply slowSync = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Synced"));
    slowSync.delayMs = 150;
    b.onNext(QStringLiteral("ws-cms-rcc-sync"), slowSync);
    QVERIFY(sync->press(QStringLiteral("Yes")));
    QVERIFY(!sync->press(QStringLiteral("Yes")));
    QVERIFY(waitUntil([&] { return !syncGuard || !syncGuard->isVisible(); }));
    req = b.last(QStringLiteral("ws-cms-rcc-sync"));
    QCOMPARE(req.fields.keys().mid(0, 6), (QStringList{"user_id", "project_id", "towar_id", "parent_id", "project_pms_id", "pms_rcc_masnory_type"}));
    QCOMPARE(req.field(QStringLiteral("parent_id")), QStringLiteral("21"));
    QCOMPARE(req.field(QStringLiteral("project_pms_id")), QString());
    // The two ticks travel as one number: Masonry alone came in as "1", and with RCC ticked as
    // well "2" goes out.
    QCOMPARE(req.field(QStringLiteral("pms_rcc_masnory_type")), QStringLiteral("2"));
    QCOMPARE(b.count(QStringLiteral("ws-cms-rcc-sync")), 1);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-structure"), loads + 1));
}

// Covers the two dialogs of the chart's header. Creating a parent goes through a lost connection,
// an empty answer and a success; updating goes through an empty title, a refusal and a success. In
// each failure the dialog stays open, so one dialog serves all its steps.
void TstScheduleScreen::headerDialogs()
{
    auto &b = m_h->backend();
    ScheduleView *s = open(smallTree());
    DragAndDropTreeView *chart = s->chart()->chart();

    // CREATE NEW PARENT with nothing filled in: empty texts and parent "0"; then a last root.
    QTest::mouseClick(chart->addButton(), Qt::LeftButton);
    ScheduleDialog *add = openDialog(QStringLiteral("newParentDialog"));
    QPointer<ScheduleDialog> addGuard(add);
    QVERIFY(add);
    QCOMPARE(add->title(), QStringLiteral("CREATE NEW PARENT"));
    Reply dropped;
    dropped.status = 0;
    const QString backend = Settings::instance().values().backendUrl;
    // Points the screen at a local port where nothing listens, so the request fails in transport
    // instead of getting an answer. The address may be restored only after the flag has dropped,
    // when this request is over.
    Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
    QVERIFY(add->press(QStringLiteral("ADD")));
    QVERIFY(waitUntil([&] { return !s->fetch()->isAddingPms; })); // a transport error clears the flag
    Settings::instance().mutableValues().backendUrl = backend;
    QVERIFY(add->isVisible());
    Activity land{QStringLiteral("61"), QStringLiteral("Landscaping"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")};
    land.children = {Activity{QStringLiteral("62"), QStringLiteral("Lawn")}};
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::json(envelopeOk(",\"pms_start_date\":\"2026-01-01\",\"pms_end_date\":\"2026-04-30\","
                                                                                  "\"change_data\":[],\"added_pms_list\":[]")));
    QVERIFY(add->press(QStringLiteral("ADD")));
    // The failed attempt never reached the fake backend, so this is the first request it counts.
    QVERIFY(b.waitFor(QStringLiteral("ws-set-pms-structure"), 1));
    // The next press needs the button enabled again, so both the flag and the button are waited
    // for.
    QVERIFY(waitUntil([&] { return !s->fetch()->isAddingPms && add->button(QStringLiteral("ADD"))->isEnabled(); }));
    QVERIFY(add->isVisible()); // an empty added list is a failure
    QVERIFY(showsText(add, QStringLiteral("Something went wrong. Please try again.")));
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::json(envelopeOk(",\"pms_start_date\":\"2026-01-01\",\"pms_end_date\":\"2026-04-30\","
                                                                                  "\"change_data\":[],\"added_pms_list\":[" + activityJson(land) + "]")));
    QVERIFY(add->press(QStringLiteral("ADD")));
    QVERIFY(waitUntil([&] { return !addGuard || !addGuard->isVisible(); }));
    FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    QCOMPARE(req.fields.keys().mid(0, 7), (QStringList{"user_id", "project_id", "towar_id", "parent_id", "start_date", "end_date", "pms_name"}));
    QCOMPARE(req.field(QStringLiteral("parent_id")), QStringLiteral("0"));
    QCOMPARE(req.field(QStringLiteral("pms_name")), QString());
    QCOMPARE(req.field(QStringLiteral("start_date")), QString());
    // The dialog was sent empty, so the name "Landscaping" and its child "Lawn" can only come from
    // the answer.
    QCOMPARE(namesOf(s->fetch()->root()).last(), QStringLiteral("Landscaping"));
    QCOMPARE(namesOf(nodeNamed(s->fetch()->root(), QStringLiteral("Landscaping"))), (QStringList{"Lawn"}));
    // The schedule's end follows the answer as well: it was 31 March as loaded and is now 30
    // April.
    QCOMPARE(s->fetch()->scheduleEndDate, std::optional<QDate>(QDate(2026, 4, 30)));

    // UPDATE: validators, then the typed name and the answered dates.
    QTest::mouseClick(chart->editButton(), Qt::LeftButton);
    ScheduleDialog *upd = openDialog(QStringLiteral("updateHeaderDialog"));
    QPointer<ScheduleDialog> updGuard(upd);
    QVERIFY(upd);
    auto *name = upd->findChild<QLineEdit *>(QStringLiteral("headerTitle"));
    QCOMPARE(name->text(), QStringLiteral("Skyline Tower A Plan"));
    QVERIFY(showsText(upd, QStringLiteral("01/01/2026")));
    name->clear();
    QVERIFY(upd->press(QStringLiteral("UPDATE")));
    QVERIFY(showsText(upd, QStringLiteral("(Title Cannot Be Empty)")));
    QTest::keyClicks(name, QStringLiteral("Tower A Plan 2"));
    b.onNext(QStringLiteral("ws-set-project-pms-info"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Dates are locked")));
    QVERIFY(upd->press(QStringLiteral("UPDATE")));
    QVERIFY(waitUntil([&] { return showsText(upd, QStringLiteral("Dates are locked")); })); // a refusal says why
    // The dates in this answer differ on purpose from those the dialog sends, so the checks below
    // can tell which of the two the schedule keeps.
    b.onNext(QStringLiteral("ws-set-project-pms-info"),
             FakeBackend::json(envelopeOk(",\"pms_start_date\":\"2026-01-05\",\"pms_end_date\":\"2026-05-31\"")));
    QVERIFY(upd->press(QStringLiteral("UPDATE")));
    QVERIFY(waitUntil([&] { return !updGuard || !updGuard->isVisible(); }));
    req = b.last(QStringLiteral("ws-set-project-pms-info"));
    QCOMPARE(req.fields.keys().mid(0, 7), (QStringList{"user_id", "project_id", "towar_id", "project_pms_id", "project_pms_name",
                                                       "pms_start_date", "pms_end_date"}));
    QCOMPARE(req.field(QStringLiteral("project_pms_id")), QStringLiteral("77"));
    // The request carries the old start, 1 January, while scheduleStartDate below becomes 5
    // January from the answer. The title comes from the typed name, as the answer holds none.
    QCOMPARE(req.field(QStringLiteral("pms_start_date")), QStringLiteral("2026-01-01"));
    QCOMPARE(chart->title(), QStringLiteral("Tower A Plan 2"));
    QCOMPARE(s->fetch()->scheduleStartDate, std::optional<QDate>(QDate(2026, 1, 5)));
}

// Follows one activity through the drawer: the growing title, the percentage, the days, the linked
// work order, and then "Submit" blocked, refused and accepted. The steps share the drawer's state,
// so the values sent at the end are the sum of the edits before them, such as 25.00 from the
// slider and three more days on Shuttering.
void TstScheduleScreen::drawerFieldsAndSubmit()
{
    auto &b = m_h->backend();
    QList<Activity> tree = smallTree();
    // Gives "Slab 1" a linked work order, one remark and a progress of 45, so the drawer opens
    // with all of its sections filled.
    tree[1].children[0].extra =
        ",\"work_order_details\":[{\"work_order_id\":\"500\",\"work_order_number\":\"WO/SKY/024\",\"mst_company_name\":\"Acme Builders\","
        "\"company_type\":\"Contractor\",\"skill_type\":\"Shuttering\"}],\"remark_list\":[{\"trans_pms_remark\":\"Cover blocks checked\","
        "\"user_name\":\"Ravi Kumar\",\"created_at\":\"2026-01-16 17:40:12\"}],\"consume_percentage\":\"45\"";
    ScheduleView *s = open(tree);
    DragAndDropTreeView *chart = s->chart()->chart();
    Node *slab1 = nodeNamed(s->fetch()->root(), QStringLiteral("Slab 1"));
    chart->barTap(slab1);
    ActivityDrawer *d = s->drawer();
    QVERIFY(s->isDrawerOpen());
    QCOMPARE(d->width(), ActivityDrawer::drawerWidth);
    QCoreApplication::processEvents();
    QCOMPARE(d->title(), QStringLiteral("Slab 1"));
    // Index 0 is the opened activity and its children follow in order, both here and in
    // singleDimensionArray. The numbers 1 and 2 below therefore stand for Shuttering and Casting.
    QCOMPARE(d->rowWidgets().size(), 3); // Slab 1, Shuttering, Casting
    // A title takes one line, grows with its text up to four, then scrolls.
    QPlainTextEdit *titleField = d->rowWidgets().at(0).title;
    QCOMPARE(titleField->toPlainText(), QStringLiteral("Slab 1"));
    // The height of a single line is kept as the base that the field must return to once the short
    // title is back.
    const int oneLine = titleField->height();
    QCOMPARE(titleField->verticalScrollBar()->maximum(), 0);
    const int lineSpacing = QFontMetrics(titleField->font()).lineSpacing();
    // Up to four wrapped lines the whole title shows, without a scroll bar:
    // word by word the field grows a line at a time.
    const QString words = QStringLiteral("Slab 1 with the podium transfer beams and the two staircase landings ");
    const QStringList each = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QSet<int> seen;
    int before = oneLine;
    QString text;
    // Twelve words taken up to four times give at most 48 steps, and the loop normally ends
    // earlier, when the text passes four lines.
    for (int i = 0; i < 4 * each.size(); ++i) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + each.at(i % each.size());
        titleField->setPlainText(text);
        QCoreApplication::processEvents();
        // The text has no line breaks, so it is one block, and the line count of that block's
        // layout is the number of wrapped lines.
        const int lines = titleField->document()->firstBlock().layout()->lineCount();
        if (lines > ActivityDrawer::titleMaxLines)
            break;
        seen << lines;
        QVERIFY2(titleField->height() >= before, qPrintable(text));
        QCOMPARE(titleField->verticalScrollBar()->maximum(), 0);
        QVERIFY2(!titleField->verticalScrollBar()->isVisible(), qPrintable(text));
        // The field's height alone would include its frame; the viewport is what must have room
        // for the text lines.
        QVERIFY2(titleField->viewport()->height() >= lines * lineSpacing, qPrintable(text));
        before = titleField->height();
    }
    // Each count from one to four must have been seen, which proves that the loop really passed
    // through every height and did not stop early.
    QCOMPARE(seen, (QSet<int>{1, 2, 3, 4}));
    // Longer, it stays four lines high and scrolls.
    titleField->setPlainText(words.repeated(6));
    QCoreApplication::processEvents();
    const int fourLines = titleField->height();
    QVERIFY(titleField->viewport()->height() >= ActivityDrawer::titleMaxLines * lineSpacing);
    // Together with the line before, this places the height at four lines or more but less than
    // five.
    QVERIFY(titleField->viewport()->height() < (ActivityDrawer::titleMaxLines + 1) * lineSpacing);
    QVERIFY(titleField->verticalScrollBar()->maximum() > 0);
    titleField->setPlainText(words.repeated(12));
    QCoreApplication::processEvents();
    QCOMPARE(titleField->height(), fourLines);
    // Typing in the field writes through to the row's data, as the check on singleDimensionArray
    // shows, so the title has to be put back before the submit further down.
    titleField->setPlainText(QStringLiteral("Slab 1"));
    QCoreApplication::processEvents();
    QCOMPARE(titleField->height(), oneLine);
    QCOMPARE((*s->fetch()->singleDimensionArray)[0].pmsCategoryName, std::optional<QString>(QStringLiteral("Slab 1")));
    // As loaded, 9 is the difference between 15 and 24 January. A count typed later includes the
    // start day: 6 from 15 January ends on the 20th.
    QCOMPARE(d->rowWidgets().at(0).days->text(), QStringLiteral("9"));
    QCOMPARE(d->rowWidgets().at(1).start->text(), QStringLiteral("15/01/2026"));
    QCOMPARE(d->percentField()->text(), QStringLiteral("45.0"));
    QVERIFY(d->extendBox()->isChecked());
    QCOMPARE(d->workOrderText(), QStringLiteral("WO/SKY/024"));
    QVERIFY(d->viewButton()->isVisible() && d->clearButton()->isVisible());
    QVERIFY(showsText(d, QStringLiteral("Company Name - Acme Builders")));
    // The type line shows the order's skill_type, "Shuttering", and not its company_type,
    // "Contractor".
    QVERIFY(showsText(d, QStringLiteral("WO Type - Shuttering")));
    QVERIFY(showsText(d, QStringLiteral("Cover blocks checked")));
    QVERIFY(showsText(d, QStringLiteral("16/01/2026 17:40:12")));
    QVERIFY(showsText(d, QStringLiteral("-by Ravi Kumar")));
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("schedule-drawer"));

    // The percentage: cut to two decimals, capped at 100; the fraction follows.
    QLineEdit *pct = d->percentField();
    // Types key by key over the selected text, so the field's rules apply at each step: "150"
    // passes through 1 and 15 before it is capped.
    const auto typePercent = [&](const QString &text) {
        pct->selectAll();
        QTest::keyClicks(pct, text);
    };
    typePercent(QStringLiteral("150"));
    QCOMPARE(pct->text(), QStringLiteral("100"));
    typePercent(QStringLiteral("12.345"));
    QCOMPARE(pct->text(), QStringLiteral("12.34"));
    typePercent(QStringLiteral("0.5"));
    // The field shows a percentage while the model keeps a fraction, so 0.5 in the field is 0.005
    // here.
    QCOMPARE(s->home()->workCompletePercentage, 0.005);
    typePercent(QStringLiteral("50"));
    QCOMPARE(s->home()->workCompletePercentage, 0.5);
    // The slider counts in hundredths of a percent: 50 is 5000, and 2500 set below shows as 25.00.
    QCOMPARE(d->slider()->value(), 5000);
    // Unticked: the field is read-only and the slider inert.
    const auto darkPixels = [](QWidget *w) {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 60 ? 1 : 0;
        return n;
    };
    QVERIFY(darkPixels(d->slider()) > 0); // black while it can be moved
    d->extendBox()->click();
    QCOMPARE(s->home()->checkboxValue, 0);
    QVERIFY(pct->isReadOnly());
    QVERIFY(!d->slider()->isEnabled());
    QCOMPARE(darkPixels(d->slider()), 0); // greys while locked
    screenshot(d, QStringLiteral("schedule-drawer-locked"));
    // Ticked again before the slider is moved, since it is inert while the box is off.
    d->extendBox()->click();
    d->slider()->setValue(2500);
    QCOMPARE(pct->text(), QStringLiteral("25.00"));

    // Days: as many as reach the schedule's last day, 1 January 2101, from
    // Shuttering's start; a count past it is refused as it is typed or pasted.
    QLineEdit *days = d->rowWidgets().at(1).days;
    {
        // daysTo() gives the difference and the start day counts too, hence the added one: 27379
        // days lie between the dates, so 27380 is accepted and 27381 refused.
        const qint64 toLast = QDate(2026, 1, 15).daysTo(QDate(2101, 1, 1)) + 1;
        int pos = 0;
        for (const auto &[typed, state] : {std::pair{QString::number(toLast), QValidator::Acceptable},
                                           std::pair{QString(QStringLiteral("000") + QString::number(toLast)), QValidator::Acceptable},
                                           std::pair{QString::number(toLast + 1), QValidator::Invalid},
                                           std::pair{QStringLiteral("2000000000"), QValidator::Invalid},
                                           std::pair{QStringLiteral("12a"), QValidator::Invalid}}) {
            // validate() takes its text by reference and may change it, so it gets a copy.
            QString text = typed;
            QCOMPARE(days->validator()->validate(text, pos), state);
        }
        days->selectAll();
        // insert() replaces the selection in one go, as a paste does. The validator refuses the
        // result, so the old text "3" stays and Casting's end does not move.
        days->insert(QStringLiteral("2000000000"));
        QCOMPARE(days->text(), QStringLiteral("3"));
        QCOMPARE(d->rowWidgets().at(2).end->text(), QStringLiteral("24/01/2026"));
    }

    // Days: 6 days on Shuttering (3 as loaded) moves Casting's end by 3.
    days->selectAll();
    // Typed as 6 against the loaded 3, the difference is 3 days: Casting's end goes from 24 to 27
    // January, while Shuttering's own end is start plus count, 15 to 20 January.
    QTest::keyClicks(days, QStringLiteral("6"));
    QCOMPARE(d->rowWidgets().at(1).end->text(), QStringLiteral("20/01/2026"));
    QCOMPARE(d->rowWidgets().at(2).end->text(), QStringLiteral("27/01/2026"));

    // A start date picked through the row's picker.
    QTest::mouseClick(d->rowWidgets().at(2).start, Qt::LeftButton);
    QVERIFY(answerDatePicker(QDate(2026, 1, 21)));
    QCOMPARE(d->rowWidgets().at(2).start->text(), QStringLiteral("21/01/2026"));

    // Another work order linked: a remark is needed.
    s->home()->setWorkOrderListSelected(s->workOrderList->at(1));
    // The button stays enabled without a remark; submit() itself does the checking and reports
    // beside the field, and the count of 0 shows that nothing was sent.
    QVERIFY(d->submitButton()->isEnabled());
    d->submit();
    QCOMPARE(d->remarkError()->text(), QStringLiteral("(Remark Cannot Be Empty)"));
    QCOMPARE(b.count(QStringLiteral("ws-set-pms-structure")), 0);
    QTest::keyClicks(d->remarkField(), QStringLiteral("New contractor for the last bays"));

    // A row with a start and no end stops "Submit".
    (*s->fetch()->singleDimensionArray)[2].pmsEndDate.reset();
    d->submit();
    QCOMPARE(d->errorText(), QStringLiteral("(Please Enter Necessary Details)"));
    QVERIFY(d->endFrameRed(2));
    QCOMPARE(b.count(QStringLiteral("ws-set-pms-structure")), 0);
    (*s->fetch()->singleDimensionArray)[2].pmsEndDate = QDate(2026, 1, 27);

    // Refused: the drawer stays open with the message.
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Casting overlaps Slab 2")));
    d->submit();
    QVERIFY(waitUntil([&] { return d->errorText() == QStringLiteral("Casting overlaps Slab 2"); }));
    QVERIFY(s->isDrawerOpen());
    FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    QCOMPARE(req.field(QStringLiteral("mst_pms_id")), QStringLiteral("21"));
    QCOMPARE(req.field(QStringLiteral("parent_id")), QStringLiteral("12"));
    QCOMPARE(req.field(QStringLiteral("work_order_id")), QStringLiteral("501"));
    QCOMPARE(req.field(QStringLiteral("pms_progress")), QStringLiteral("25.00"));
    QCOMPARE(req.field(QStringLiteral("remark")), QStringLiteral("New contractor for the last bays"));
    // Slab 2, the sibling after Slab 1, ends three days later.
    QCOMPARE(req.field(QStringLiteral("updatedPmsListTemp")),
             QStringLiteral("[{\"pmsId\":\"22\",\"pmsCategoryName\":\"Slab 2\",\"start_date\":\"25-01-2026\",\"end_date\":\"08-02-2026\"}]"));
    QVERIFY(req.field(QStringLiteral("pms_child_update")).contains(QStringLiteral("\"pmsStartDate\":\"2026-01-21\"")));

    // Accepted: the drawer closes and the remark clears.
    b.onNext(QStringLiteral("ws-set-pms-structure"), FakeBackend::json(envelopeOk(",\"change_data\":[],\"added_pms_list\":[]")));
    d->submit();
    QVERIFY(waitUntil([&] { return !s->isDrawerOpen(); }));
    QVERIFY(d->remarkField()->toPlainText().isEmpty());
    // The answer listed no changes, so the new start in the tree comes from the drawer's own
    // edits. It is the date picked for Casting, 21 January.
    QCOMPARE(nodeNamed(s->fetch()->root(), QStringLiteral("Casting"))->data->startDate(), QDate(2026, 1, 21));

    // "Clear": no work order, 0 %, ticked again. "View WO" opens nothing without the preview.
    chart->barTap(slab1);
    QVERIFY(!s->viewWorkOrder(*s->home()->workOrderListSelected));
    QVERIFY(clickButton(d, QStringLiteral("Clear")));
    QVERIFY(!s->home()->workOrderListSelected);
    QCOMPARE(pct->text(), QStringLiteral("0"));
    QCOMPARE(s->home()->checkboxValue, 1);
    QVERIFY(!d->viewButton()->isVisible());
    QVERIFY(clickButton(d, QStringLiteral("Close")));
    QVERIFY(!s->isDrawerOpen());
    // Escape closes it as Close does, wherever the keyboard is in it.
    chart->barTap(slab1);
    QVERIFY(s->isDrawerOpen());
    // The key goes to a field inside the drawer and not to the drawer itself, so this also shows
    // that the field lets Escape through.
    QTest::keyClick(d->percentField(), Qt::Key_Escape);
    QVERIFY(!s->isDrawerOpen());
}

// The activity is loaded with 9 days. Raising it to 12 must push the ends of the two later
// top-level activities by 3 and leave their starts alone. Lowering it to 7 must give an empty
// list, as a shorter activity does not pull the others forward.
void TstScheduleScreen::topLevelActivityMovesItsOwnSiblings_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("moved");
    QTest::newRow("raised by 3") << QStringLiteral("12")
                                 << QStringLiteral("[{\"pmsId\":\"12\",\"pmsCategoryName\":\"RCC Frame\",\"start_date\":\"15-01-2026\",\"end_date\":\"03-03-2026\"},"
                                                   "{\"pmsId\":\"13\",\"pmsCategoryName\":\"Finishing\",\"start_date\":\"01-03-2026\",\"end_date\":\"03-04-2026\"}]");
    QTest::newRow("shrunk") << QStringLiteral("7") << QStringLiteral("[]");
}

// A top-level activity opened after an activity of another branch: a change
// of its Days moves the activities after it at the top level, not the
// siblings of the activity opened before.
void TstScheduleScreen::topLevelActivityMovesItsOwnSiblings()
{
    QFETCH(QString, days);
    QFETCH(QString, moved);
    auto &b = m_h->backend();
    // A standing answer, so the submit is accepted and only the request's content is under test.
    b.on(QStringLiteral("ws-set-pms-structure"), FakeBackend::json(envelopeOk(",\"change_data\":[],\"added_pms_list\":[]")));
    QList<Activity> tree = smallTree();
    // Two children under "Excavation". "Trenching" follows "Site clearing", so if the siblings of
    // the activity opened first were still in use, id 42 would turn up in the list sent.
    tree[0].children = {Activity{QStringLiteral("41"), QStringLiteral("Site clearing"), QStringLiteral("2026-01-05"), QStringLiteral("2026-01-08"),
                                 QStringLiteral("11"), QStringLiteral("3")},
                        Activity{QStringLiteral("42"), QStringLiteral("Trenching"), QStringLiteral("2026-01-09"), QStringLiteral("2026-01-14"),
                                 QStringLiteral("11"), QStringLiteral("5")}};
    ScheduleView *s = open(tree);
    DragAndDropTreeView *chart = s->chart()->chart();
    chart->barTap(nodeNamed(s->fetch()->root(), QStringLiteral("Site clearing")));
    QCOMPARE(s->drawer()->title(), QStringLiteral("Site clearing"));
    // The second activity is opened while the drawer still shows the first, without closing it in
    // between; that is the state this test is about.
    chart->barTap(nodeNamed(s->fetch()->root(), QStringLiteral("Excavation")));
    ActivityDrawer *d = s->drawer();
    QCoreApplication::processEvents();
    QCOMPARE(d->title(), QStringLiteral("Excavation"));
    QLineEdit *field = d->rowWidgets().at(0).days;
    QCOMPARE(field->text(), QStringLiteral("9"));
    field->selectAll();
    // The keys arrive one at a time, so Days is 1 for a moment before it is 12. The list sent must
    // reflect the final count against the loaded one, 12 - 9 = 3.
    QTest::keyClicks(field, days);
    d->submit();
    QVERIFY(b.waitFor(QStringLiteral("ws-set-pms-structure")));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-set-pms-structure"));
    QCOMPARE(req.field(QStringLiteral("mst_pms_id")), QStringLiteral("11"));
    QCOMPARE(req.field(QStringLiteral("updatedPmsListTemp")), moved);
}

// Follows the search from opening the picker to linking an order. The counts are all relative to
// "before": opening adds one request and each typed letter one more, so after "WO" there are three
// and after "WO/S" five.
void TstScheduleScreen::workOrderPicker()
{
    auto &b = m_h->backend();
    ScheduleView *s = open(smallTree());
    s->chart()->chart()->barTap(nodeNamed(s->fetch()->root(), QStringLiteral("Casting")));
    const int before = b.count(QStringLiteral("ws-get-pms-work-list"));
    QTest::mouseClick(s->drawer()->workOrderField(), Qt::LeftButton);
    auto *picker = waitForTopLevel<WorkOrderPicker>();
    QVERIFY(picker);
    QPointer<WorkOrderPicker> pickerGuard(picker);
    QCOMPARE(picker->title(), QStringLiteral("Select Work Order"));
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-work-list"), before + 1));
    QVERIFY(waitUntil([&] { return picker->shownLines().size() == 3; }));
    QCOMPARE(picker->shownLines().first(), QStringLiteral("WO/SKY/024\nAcme Builders  |  Shuttering"));
    screenshot(picker->card(), QStringLiteral("schedule-work-orders"));

    // Two letters ask for everything; the third asks with the text.
    QTest::keyClicks(picker->searchField(), QStringLiteral("WO"));
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-work-list"), before + 3));
    QCOMPARE(b.last(QStringLiteral("ws-get-pms-work-list")).field(QStringLiteral("search_data")), QString());
    // The latest search wins: the older search's answer comes after the newer
    // one and is dropped. Answered by their texts: the two requests travel on
    // separate connections and may reach the server in either order.
    b.on(QStringLiteral("ws-get-pms-work-list"), [](const FakeBackend::Request &req) {
        if (req.field(QStringLiteral("search_data")) != QLatin1String("WO/"))
            return FakeBackend::json(workOrders({"WO/SKY/025"}));
        Reply late = FakeBackend::json(workOrders({"WO/OLD/001"}));
        late.delayMs = 300;
        return late;
    });
    QTest::keyClicks(picker->searchField(), QStringLiteral("/"));
    QTest::keyClicks(picker->searchField(), QStringLiteral("S"));
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-work-list"), before + 5));
    QStringList searched;
    // Skips the requests up to the two-letter search, so only the two with a text are left. They
    // are sorted afterwards because their order of arrival is not fixed.
    for (const auto &req : b.requestsFor(QStringLiteral("ws-get-pms-work-list")).mid(before + 3))
        searched << req.field(QStringLiteral("search_data"));
    searched.sort();
    QCOMPARE(searched, (QStringList{"WO/", "WO/S"}));
    const QStringList newest{"WO/SKY/025\nAcme Builders  |  Shuttering"};
    QVERIFY(waitUntil([&] { return picker->shownLines() == newest; }));
    QVERIFY(waitUntil([] { return requestsInFlight() == 0; })); // the older answer is in as well
    // The same check as before the wait, but now with the late answer in; only this one proves
    // that it was dropped.
    QCOMPARE(picker->shownLines(), newest);
    QCOMPARE(s->workOrderList->size(), 1);
    // An empty answer: "No Record Found".
    b.onNext(QStringLiteral("ws-get-pms-work-list"), FakeBackend::json(workOrders({})));
    QTest::keyClicks(picker->searchField(), QStringLiteral("x"));
    QVERIFY(waitUntil([&] { return picker->showsNoRecord(); }));

    // A tap links the order: its text in the drawer, the percentage read-only.
    b.on(QStringLiteral("ws-get-pms-work-list"), FakeBackend::json(workOrders({"WO/SKY/024", "WO/SKY/025"})));
    picker->searchField()->clear();
    QVERIFY(waitUntil([&] { return picker->shownLines().size() == 2; }));
    // Entry 1 is the second line, "WO/SKY/025". The picker then closes by itself.
    QVERIFY(picker->tapEntry(1));
    QVERIFY(waitUntil([&] { return !pickerGuard || !pickerGuard->isVisible(); }));
    QCOMPARE(s->home()->workOrderController, QStringLiteral("WO/SKY/025 \n Acme Builders  |  Shuttering"));
    // Linking an order also unticks the box, and the read-only percentage below follows from that.
    QCOMPARE(s->home()->checkboxValue, 0);
    QVERIFY(s->drawer()->percentField()->isReadOnly());
    QVERIFY(s->drawer()->viewButton()->isVisible());
}

// The same refusal has two outcomes depending on what asked for the list, so the flag selects
// which way the test goes.
void TstScheduleScreen::refusedWorkOrderAnswer_data()
{
    QTest::addColumn<bool>("searchChange");
    QTest::newRow("after a search change: the list empties") << true;
    QTest::newRow("on closing and opening again: the list stays") << false;
}

void TstScheduleScreen::refusedWorkOrderAnswer()
{
    QFETCH(bool, searchChange);
    auto &b = m_h->backend();
    const QString op = QStringLiteral("ws-get-pms-work-list");
    ScheduleView *s = open(smallTree());
    s->chart()->chart()->barTap(nodeNamed(s->fetch()->root(), QStringLiteral("Casting")));
    QTest::mouseClick(s->drawer()->workOrderField(), Qt::LeftButton);
    auto *picker = waitForTopLevel<WorkOrderPicker>();
    QVERIFY(picker);
    QVERIFY(waitUntil([&] { return picker->shownLines().size() == 3; }));
    const int before = b.count(op);
    // A standing refusal, set only after the picker has shown its three orders, so there is a list
    // to lose or to keep.
    b.on(op, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No work orders")));
    if (searchChange) {
        QTest::keyClicks(picker->searchField(), QStringLiteral("Z"));
        QVERIFY(b.waitFor(op, before + 1));
        QVERIFY(waitUntil([&] { return picker->shownLines().isEmpty(); }));
        // A refusal is not the same as an empty answer: the lines go, but "No Record Found" is not
        // shown, and the shared list is unset instead of empty.
        QVERIFY(!picker->showsNoRecord());
        QVERIFY(!s->workOrderList);
        return;
    }
    QPointer<WorkOrderPicker> guard(picker);
    QVERIFY(clickButton(picker, QStringLiteral("CLOSE")));
    // Closing the picker sends a request of its own, and opening it again sends another, hence
    // plus one here and plus two below.
    QVERIFY(b.waitFor(op, before + 1));
    // The first picker must be gone before the next search for a top-level picker, or that search
    // could find the old one.
    QVERIFY(waitUntil([&] { return !guard || !guard->isVisible(); }));
    QTest::mouseClick(s->drawer()->workOrderField(), Qt::LeftButton);
    QVERIFY(b.waitFor(op, before + 2));
    auto *again = waitForTopLevel<WorkOrderPicker>();
    QVERIFY(again);
    QVERIFY(waitUntil([] { return requestsInFlight() == 0; })); // both refusals are in
    QVERIFY(s->workOrderList);
    QCOMPARE(again->shownLines().size(), 3);
}

// "road" picks the branch the test takes through the form, and "flag" is the default_flag the save
// must carry. Only the switch to a saved template sends "1"; a new template made from a saved
// draft still sends "0".
void TstScheduleScreen::templateForm_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("flag");
    QTest::newRow("change mode, the template in use saved again") << "same" << "0";
    QTest::newRow("change mode, a built-in one after the confirmation") << "builtIn" << "0";
    QTest::newRow("first set-up with a built-in one") << "firstSetup" << "0";
    QTest::newRow("switch to a saved one") << "switch" << "1";
    QTest::newRow("change mode, a saved draft needs a new name") << "draft" << "0";
}

// Each road differs in how the form is filled and confirmed, and they join again at the end for
// one check of the request and the reload. The first set-up alone begins on the form; the others
// reach it through "Change Template".
void TstScheduleScreen::templateForm()
{
    QFETCH(QString, road);
    auto &b = m_h->backend();
    const bool first = road == QLatin1String("firstSetup");
    ScheduleView *s = open(smallTree(), first);
    TemplateForm *form = s->templateForm();
    if (!first) {
        QVERIFY(clickButton(s, QStringLiteral("Change Template")));
        QCOMPARE(form->heading(), QStringLiteral("Change Template"));
        QCOMPARE(form->templateName(), QStringLiteral("Skyline Tower A Plan"));
        QCOMPARE(form->startField()->text(), QStringLiteral("01/01/2026"));
        QVERIFY(!s->changeTemplateButton()->isVisible());
    } else {
        QCOMPARE(form->heading(), QStringLiteral("Create New Template"));
        // In the first set-up there is no chart to return to, so the form offers no way to cancel.
        QVERIFY(!findButton(form, QStringLiteral("Cancel")));
        QVERIFY(findButton(form, QStringLiteral("Create Schedule Management")));
        QVERIFY(!s->changeTemplateButton()->isVisible());
        // Nothing chosen: "(Please Select Template)" and nothing sent.
        QVERIFY(clickButton(form, QStringLiteral("Create Schedule Management")));
        QVERIFY(showsText(form, QStringLiteral("(Please Select Template)")));
        QVERIFY(showsText(form, QStringLiteral("(Start Date Cannot Be Empty)")));
        QCOMPARE(b.count(QStringLiteral("ws-set-project-pms")), 0);
        // The end picker needs a start first.
        QTest::mouseClick(form->endField(), Qt::LeftButton);
        // The short timeout of 200 ms is for a check that nothing opens, which has to wait out the
        // full time.
        QVERIFY(!waitForTopLevel<ui::AutoFormatDatePickerDialog>(200));
        // The start picker is the plain month calendar, which Escape cancels.
        QTest::mouseClick(form->startField(), Qt::LeftButton);
        // The pointer is guarded because the dialog deletes itself on closing; the wait after
        // Escape is for that deletion.
        QPointer<ui::CalendarDateDialog> calendar = waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(calendar);
        QTest::keyClick(calendar, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !calendar; }));
        QCOMPARE(form->startField()->text(), QString());
        // Sets both dates directly, so the road can go on without going through the pickers.
        form->setProjectDates(QDate(2026, 1, 1), QDate(2026, 12, 31));
    }
    QVERIFY(showsText(form, QStringLiteral("Orvane Template")));
    QVERIFY(showsText(form, QStringLiteral("Your's Saved Template")));
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("schedule-templates-") + road);

    // The name rule: a saved name, with spaces and in capitals, is refused.
    if (road == QLatin1String("builtIn") || first) {
        // The second argument tells the two lists apart: false for a built-in template, true for a
        // saved one. Choosing a built-in one clears the name, while a saved one brings its own
        // along.
        form->chooseTemplate(s->defaultTemplates->at(0), false);
        QCOMPARE(form->templateName(), QString());
        // Compared without outer spaces and without regard to case, this equals the saved "Podium
        // Draft".
        form->setTemplateName(QStringLiteral("  PODIUM draft "));
        form->pressCreate();
        QVERIFY(showsText(form, QStringLiteral("Please write unique name")));
        form->setTemplateName(QStringLiteral("Tower A Phase 2"));
    }
    if (road == QLatin1String("same")) {
        // Saving the template already in use asks for no confirmation, and the chart returns
        // before the save has been answered.
        form->pressCreate(); // the chart is back at once
        QVERIFY(!s->isSetupPending);
    } else if (road == QLatin1String("builtIn")) {
        form->pressCreate();
        ui::PlainDialog *confirm = waitForPlainDialog();
        QVERIFY(confirm);
        QVERIFY(confirm->message().startsWith(QStringLiteral("You are shifting to a New Template.")));
        // A refusal keeps the form and says why.
        b.onNext(QStringLiteral("ws-set-project-pms"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Name taken")));
        QVERIFY(confirm->press(QStringLiteral("Yes")));
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Name taken"));
        alert->press(QStringLiteral("CLOSE"));
        // The form must still be open after the refusal, so the next press can repeat the save
        // with the same entries.
        QVERIFY(s->isSetupPending);
        form->pressCreate();
        confirm = waitForPlainDialog();
        QVERIFY(confirm->press(QStringLiteral("Yes")));
    } else if (road == QLatin1String("firstSetup")) {
        form->pressCreate();
    } else if (road == QLatin1String("draft")) {
        // Its own name is a saved template's name: refused, nothing sent.
        form->chooseTemplate(s->savedTemplates->at(1), true);
        QCOMPARE(form->templateName(), QStringLiteral("Podium Draft"));
        form->pressCreate();
        QVERIFY(showsText(form, QStringLiteral("Please write unique name")));
        QVERIFY(!waitForPlainDialog(200));
        QCOMPARE(b.count(QStringLiteral("ws-set-project-pms")), 0);
        form->setTemplateName(QStringLiteral("Podium Draft 2"));
        form->pressCreate();
        ui::PlainDialog *confirm = waitForPlainDialog();
        QVERIFY(confirm);
        QVERIFY(confirm->press(QStringLiteral("Yes")));
    } else {
        form->chooseTemplate(s->savedTemplates->at(1), true);
        QCOMPARE(form->templateName(), QStringLiteral("Podium Draft"));
        // The saved dates show as received.
        QCOMPARE(form->startField()->text(), QStringLiteral("2026-02-01"));
        QCOMPARE(form->endField()->text(), QStringLiteral("2026-06-30"));
        QVERIFY(findButton(form, QStringLiteral("Switch Template")));
        form->pressSwitch();
        ui::PlainDialog *confirm = waitForPlainDialog();
        QCOMPARE(confirm->message(), QStringLiteral("Are you sure, you want to shift to another saved Template?"));
        QVERIFY(confirm->press(QStringLiteral("Yes")));
    }
    // The "builtIn" road sends twice, once refused and once accepted; the other roads send once.
    QVERIFY(b.waitFor(QStringLiteral("ws-set-project-pms"), road == QLatin1String("builtIn") ? 2 : 1));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-set-project-pms"));
    QCOMPARE(req.fields.keys().mid(0, 10),
             (QStringList{"user_id", "project_id", "towar_id", "project_pms_id", "project_pms_name", "project_pms_start_date",
                          "project_pms_end_date", "default_flag", "pms_reminder_start_date", "pms_reminder_end_date"}));
    // QTEST compares with the "flag" column of the current row, which is why that column is not
    // fetched at the top.
    QTEST(req.field(QStringLiteral("default_flag")), "flag");
    QVERIFY(waitUntil([&] { return !s->isSetupPending; }));
    // Two in all: the load on opening and the one after the save.
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-structure"), 2)); // the tree loads again
}

// Three ways to end up without a usable schedule: an HTTP error, a refusal in the envelope, and a
// success whose template information is empty. The last one passes the error check and can only be
// noticed by its content.
void TstScheduleScreen::changeTemplateWithoutAStructure_data()
{
    QTest::addColumn<Reply>("structure");
    QTest::newRow("status 500") << FakeBackend::json("oops", 500);
    QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No schedule"));
    QTest::newRow("no template information") << FakeBackend::json(
        "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_pms_info\":[],\"pms_structure\":[]}}");
}

// The chart is shown, so "Change Template" is offered even when the schedule
// could not be loaded; the form then opens with nothing chosen.
void TstScheduleScreen::changeTemplateWithoutAStructure()
{
    QFETCH(Reply, structure);
    auto &b = m_h->backend();
    // The view is built by hand here, because open() would register a good structure over this
    // answer and then wait for a root.
    b.on(QStringLiteral("ws-get-pms-structure"), structure);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    auto *s = new ScheduleView(ctx, false);
    m_h->show(s);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-pms-structure")));
    // Waits for the loading flag and the templates only, as a root cannot be counted on in these
    // cases.
    QVERIFY(waitUntil([s] { return !s->fetch()->isLoadingFetchRecord && s->savedTemplates.has_value(); }));
    QCoreApplication::processEvents();
    QVERIFY(s->changeTemplateButton()->isVisible());
    QVERIFY(clickButton(s, QStringLiteral("Change Template")));
    TemplateForm *form = s->templateForm();
    QVERIFY(s->isSetupPending);
    QCOMPARE(form->heading(), QStringLiteral("Change Template"));
    // The template list did load and marks one entry as selected, yet the form starts with none:
    // the list alone does not decide what is chosen.
    QVERIFY(!s->selectedTemplate);
    QCOMPARE(form->templateName(), QString());
    QVERIFY(!s->changeTemplateButton()->isVisible());
    // "Cancel" brings the chart back, and the button with it.
    QVERIFY(clickButton(form, QStringLiteral("Cancel")));
    QVERIFY(!s->isSetupPending);
    QVERIFY(s->changeTemplateButton()->isVisible());
}

// The test class is defined in this source file, so the code moc generates for its Q_OBJECT has to
// be included at the end; without it the meta-object would be undefined at link time.
ORVANE_TEST_MAIN(TstScheduleScreen)
#include "tst_schedulescreen.moc"
