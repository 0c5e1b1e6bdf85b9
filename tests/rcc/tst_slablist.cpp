/*
 * Tests the slab list screen from its paged requests to the screens, dialogs and reports its cards
 * open, against a fake backend. openScreen() registers a list answer and shows the screen; tests
 * then wait for a request count or a number of cards before they act. Screens of other modules are
 * replaced by labels that init() registers, and what those were handed collects in m_opened.
 * Request counts run on through a test, so later waits name the total so far, not the number of
 * new requests. Slow or silent replies hold a request open where the state in between matters.
 */
#include "TestMain.h"
#include "RccTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/ChoiceDialog.h"
#include "modules/dpr/Dpr.h"
#include "modules/excavation/Excavation.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rcc/SlabCard.h"
#include "modules/rccchecks/RccChecks.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace orvane;
using namespace orvane::rcc;
using namespace orvane::testing;
using namespace rcctest;
using Reply = FakeBackend::Reply;

namespace {
const QString kList = QStringLiteral("ws-project-rcc-slab-new");
const QString kPrint = QStringLiteral("ws-set-diagram-request");

struct Opened {
    QString key;
    ProjectContext context;
    ui::ScreenDoor door;
};

// The slab id and number a slab card's screen was handed.
QStringList slabOf(const ui::ScreenDoor &door)
{
    // args<T>() gives null when the door holds another type, so the types are tried in turn. The
    // first two carry optional values, and a missing one becomes an empty string.
    if (const auto *a = door.args<dpr::SlabDprArgs>())
        return {a->slabId.value_or(QString()), a->slabNo.value_or(QString())};
    if (const auto *a = door.args<rccchecks::SlabChecklistArgs>())
        return {a->slabId.value_or(QString()), a->slabNo.value_or(QString())};
    if (const auto *a = door.args<excavation::SuppliesArgs>())
        return {a->slabId, a->slabNo};
    if (const auto *a = door.args<excavation::ExcavationArgs>())
        return {a->slabId, a->slabNo};
    // Reached for a type not tried above, such as SlabStatusArgs. The empty list then fails the
    // comparison with id and number.
    return {};
}

ui::ChoiceDialog *openChoice() { return waitForTopLevel<ui::ChoiceDialog>(); }

// Clicks near the top left corner, not in the centre, and runs the pending events so that the new
// state can be checked right after.
void tap(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, 6));
    QCoreApplication::processEvents();
}
} // namespace

class TstSlabList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstPageAndPaging();
    void searchlessRestartAndSupersededAnswer();
    void bodyStates_data();
    void bodyStates();
    void retryAfterFailedFirstPage();
    void refreshWhileItRuns_data();
    void refreshWhileItRuns();
    void delayText_data();
    void delayText();
    void cardContent();
    void expandOneAtATimeAcrossReloads();
    void printRequest_data();
    void printRequest();
    void otherModuleScreens_data();
    void otherModuleScreens();
    void slabCheckOpensStatus();
    void issueReportsFromCard();
    void drawingRows();
    void towerPicker();
    void averageSpeedBar();
    void manyPages();
    void screenshots();

private:
    RccStructure *openScreen(const Reply &first);
    std::unique_ptr<ScreenHarness> m_h;
    // In the order the screens were opened, so first() and last() are the oldest and the newest.
    // Emptied before each test.
    QList<Opened> m_opened;
};

void TstSlabList::init()
{
    if (!m_h)
        m_h = std::make_unique<ScreenHarness>();
    m_h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_opened.clear();
    ui::ScreenRegistry::instance().clear();
    // The pointer only tells the template which argument type to register; it is null at each call
    // below and never dereferenced.
    const auto standIn = [this]<class Args>(Args *) {
        ui::ScreenRegistry::instance().add<Args>([this](const Args &args, const ProjectContext &c) -> QWidget * {
            const QString key = QString::fromLatin1(Args::screen);
            // Recorded when the screen is created, so tests can check m_opened straight after a
            // click. The label also gets the key as object name, which lets a test recognise the
            // page on top.
            m_opened.append({key, c, ui::ScreenDoor(args)});
            auto *w = new QLabel(key);
            w->setObjectName(key);
            return w;
        });
    };
    standIn(static_cast<dpr::SlabDprArgs *>(nullptr));
    standIn(static_cast<rccchecks::SlabChecklistArgs *>(nullptr));
    standIn(static_cast<excavation::SuppliesArgs *>(nullptr));
    standIn(static_cast<excavation::ExcavationArgs *>(nullptr));
    standIn(static_cast<rccchecks::SlabStatusArgs *>(nullptr));
}

void TstSlabList::cleanup()
{
    ui::ScreenRegistry::instance().clear();
    // Puts a default reply in place of the last one, so that a slow, silent or computed list
    // answer does not reach into the next test.
    m_h->backend().on(kList, Reply{});
}

// The reply is registered before the screen is built, so the first request finds it. It stays in
// force for later requests until a test registers another.
RccStructure *TstSlabList::openScreen(const Reply &first)
{
    m_h->backend().on(kList, first);
    auto *s = new RccStructure(context());
    m_h->show(s);
    return s;
}

void TstSlabList::firstPageAndPaging()
{
    auto &b = m_h->backend();
    // The second argument of page() is the offset for the next page; a null QByteArray leaves the
    // list without one, which marks its end.
    RccStructure *s = openScreen(page(slabs(0, 10), "10"));
    QVERIFY(b.waitFor(kList, 1));
    const auto first = b.last(kList);
    QCOMPARE(first.fields.keys().mid(0, 5), (QStringList{"offset", "limit", "user_id", "project_id", "towar_id"}));
    QCOMPARE(first.field("offset"), QStringLiteral("0"));
    QCOMPARE(first.field("limit"), QStringLiteral("10"));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(first.field("project_id"), QStringLiteral("42"));
    QCOMPARE(first.field("towar_id"), QStringLiteral("7"));
    // The plain list must not send search or login fields at all, not even empty ones.
    QVERIFY(!first.fields.contains("search_data") && !first.fields.contains("login_type"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 10; }));

    // The next page asks for the server's offset and is appended.
    b.on(kList, page(slabs(10, 3), "13"));
    s->loadMore();
    QVERIFY(b.waitFor(kList, 2));
    QCOMPARE(b.last(kList).field("offset"), QStringLiteral("10"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 13; }));
    // Rows are counted from 0 across pages: ten from the first page and three from the second, so
    // index 12 is the last of the second page.
    QCOMPARE(s->slabs().at(12).slab_no, QStringLiteral("Slab 13"));

    // An answer without an offset ends the list: no further request.
    b.on(kList, page(slabs(13, 2), QByteArray()));
    s->loadMore();
    QVERIFY(b.waitFor(kList, 3));
    QVERIFY(waitUntil([&] { return s->cards().size() == 15; }));
    s->loadMore();
    // The request that must not come can't be waited for, so it gets 100 ms before the count is
    // checked.
    QTest::qWait(100);
    QCOMPARE(b.count(kList), 3);
    // Only the first card carries "Excavation/Debris", also after more pages.
    int excavation = 0;
    for (SlabCard *c : s->cards())
        excavation += findButton(c, QStringLiteral("Excavation/Debris")) ? 1 : 0;
    QCOMPARE(excavation, 1);
    QVERIFY(findButton(s->cards().first(), QStringLiteral("Excavation/Debris")));
}

void TstSlabList::searchlessRestartAndSupersededAnswer()
{
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page(slabs(0, 10), "10"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 10; }));

    // A load-more still on its way when the list reloads: its answer is dropped.
    Reply slow = page({{QStringLiteral("900"), QStringLiteral("Stale"), {}}}, "11");
    slow.delayMs = 400;
    // onNext answers just the next request. The load-more below uses it up, and the reload then
    // gets the reply registered with on().
    b.onNext(kList, slow);
    s->loadMore();
    // The slow reply must be taken by the load-more before the new one is registered and the list
    // reloads; otherwise the order under test would not be certain.
    QVERIFY(b.waitFor(kList, 2));
    b.on(kList, page(slabs(50, 2), QByteArray()));
    s->reload();
    QVERIFY(b.waitFor(kList, 3));
    QCOMPARE(b.last(kList).field("offset"), QStringLiteral("0"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    // Longer than the 400 ms delay, so the stale answer has had time to arrive. Had it been
    // accepted, the list would hold a third slab.
    QTest::qWait(600);
    QCOMPARE(s->slabs().size(), 2);
    for (const SlabDetail &d : s->slabs())
        QVERIFY(d.slab_no != QLatin1String("Stale"));
}

// Only a readable answer with error code "0" and no slabs counts as Empty. An error code "1" with
// an empty slab list is Failed, and so is an answer with code "0" that lacks the list.
void TstSlabList::bodyStates_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("body");
    Reply hung;
    hung.silent = true;
    QTest::newRow("first page on its way") << hung << int(RccStructure::Body::Loading);
    QTest::newRow("no slabs") << page({}, "0") << int(RccStructure::Body::Empty);
    QTest::newRow("server error") << FakeBackend::envelope("1", "No data", "\"slab_details\":[],\"averagedata\":\"\"")
                                  << int(RccStructure::Body::Failed);
    QTest::newRow("status 500") << FakeBackend::json("oops", 500) << int(RccStructure::Body::Failed);
    Reply dropped;
    dropped.drop = true;
    QTest::newRow("no answer") << dropped << int(RccStructure::Body::Failed);
    QTest::newRow("unreadable") << FakeBackend::json("{\"Response\":{\"error_code\":\"0\"}}") << int(RccStructure::Body::Failed);
}

void TstSlabList::bodyStates()
{
    QFETCH(Reply, reply);
    QFETCH(int, body);
    RccStructure *s = openScreen(reply);
    QVERIFY(m_h->backend().waitFor(kList, 1));
    // A request without an answer has no later state to wait for, so the screen is looked at after
    // a fixed pause and must still be loading.
    if (body == int(RccStructure::Body::Loading)) {
        QTest::qWait(150);
        QCOMPARE(int(s->body()), body);
        QVERIFY(!showsText(s, QStringLiteral("No Record Found")));
        return;
    }
    QVERIFY(waitUntil([&] { return int(s->body()) == body; }));
    // The text and the button exclude each other: "No Record Found" belongs to Empty and RETRY to
    // Failed, and each must be absent in the other state.
    QCOMPARE(showsText(s, QStringLiteral("No Record Found")), body == int(RccStructure::Body::Empty));
    QCOMPARE(bool(findButton(s, QStringLiteral("RETRY"))), body == int(RccStructure::Body::Failed));
}

void TstSlabList::refreshWhileItRuns_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("meanwhile");
    // The user's refresh keeps the answer it had: the emptied list says so.
    QTest::newRow("refresh button") << QStringLiteral("button") << int(RccStructure::Body::Empty);
    QTest::newRow("F5") << QStringLiteral("F5") << int(RccStructure::Body::Empty);
    // A reload (back from a slab's screens) starts over with the running figure.
    QTest::newRow("reload on return") << QStringLiteral("reload") << int(RccStructure::Body::Loading);
}

void TstSlabList::refreshWhileItRuns()
{
    QFETCH(QString, how);
    QFETCH(int, meanwhile);
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page(slabs(0, 3), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 3; }));
    Reply slow = page(slabs(10, 2), QByteArray());
    // The delay leaves time to check the body, the text and the busy indicator while the second
    // request is still open.
    slow.delayMs = 400;
    b.on(kList, slow);
    if (how == QLatin1String("button"))
        QTest::mouseClick(s->findChild<QToolButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
    else if (how == QLatin1String("F5"))
        QTest::keyClick(s, Qt::Key_F5);
    else
        s->reload();
    // The checks below need the new request to be on its way; before that they would see the first
    // list.
    QVERIFY(b.waitFor(kList, 2));
    QCOMPARE(b.last(kList).field("offset"), QStringLiteral("0"));
    QCOMPARE(int(s->body()), meanwhile);
    QCOMPARE(showsText(s, QStringLiteral("No Record Found")), meanwhile == int(RccStructure::Body::Empty));
    // The running figure and the "No Record Found" text are alternatives here: a user's refresh
    // shows the text, a reload the figure.
    QCOMPARE(busyIndicatorsShown(s) > 0, meanwhile == int(RccStructure::Body::Loading));
    if (how == QLatin1String("button"))
        screenshot(m_h->window(), QStringLiteral("rcc-slabs-refreshing"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    QCOMPARE(s->body(), RccStructure::Body::List);
}

void TstSlabList::retryAfterFailedFirstPage()
{
    RccStructure *s = openScreen(FakeBackend::json("oops", 502));
    QVERIFY(waitUntil([&] { return s->body() == RccStructure::Body::Failed; }));
    m_h->backend().on(kList, page(slabs(0, 3), QByteArray()));
    QVERIFY(clickButton(s, QStringLiteral("RETRY")));
    QVERIFY(waitUntil([&] { return s->body() == RccStructure::Body::List && s->cards().size() == 3; }));
    // Retry starts again at offset 0, as no page was loaded before the failure.
    QCOMPARE(m_h->backend().last(kList).field("offset"), QStringLiteral("0"));
}

// The text counts the days from the estimate to the completion: 5 to 8 March is 3 days late, 21 to
// 19 March is 2 days early, and 30 December to 2 January is 3 days late across the year. The same
// day gives no text, and neither does a date that can't be read; "August" written out is one of
// those, as the month must be in its short form.
void TstSlabList::delayText_data()
{
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("text");
    QTest::newRow("three days late") << "5th Mar 2024" << "8th Mar 2024" << "Delayed (3 Days)";
    QTest::newRow("two days early") << "21st Mar 2024" << "19th Mar 2024" << "Advance (2 Days)";
    QTest::newRow("same day") << "2nd Apr 2024" << "2nd Apr 2024" << "";
    QTest::newRow("across a year") << "30th Dec 2023" << "2nd Jan 2024" << "Delayed (3 Days)";
    QTest::newRow("3rd and 23rd") << "3rd May 2024" << "23rd May 2024" << "Delayed (20 Days)";
    QTest::newRow("full month name") << "1st August 2024" << "3rd Aug 2024" << "";
    QTest::newRow("empty completion") << "1st Aug 2024" << "" << "";
    QTest::newRow("not a date") << "soon" << "8th Mar 2024" << "";
}

void TstSlabList::delayText()
{
    QFETCH(QString, est);
    QFETCH(QString, done);
    QFETCH(QString, text);
    QCOMPARE(getDelayText(est, done), text);
}

void TstSlabList::cardContent()
{
    // The third value of an entry is raw JSON appended to the slab's fields, so it has to begin
    // with a comma.
    QList<SlabSpec> list{
        {"1", "Slab 1", ",\"completed_date\":\"8th Mar 2024\",\"issue_report\":\"3\",\"complet_titile\":\"Casting done\","
                        "\"complet_status\":\"2\",\"error_title\":\"Cube test pending\",\"check_list_flag\":\"0\""},
        {"2", "Slab 2", ",\"complet_status\":\"2\""},
    };
    // The list does not fill the page, so the next page follows by itself.
    m_h->backend().onNext(kList, page(list, "2", ",\"block_flag\":\"1\""));
    Reply second = page(slabs(2, 1), QByteArray(), ",\"block_flag\":\"0\"");
    // The second page switches Order Supplies off for all cards. The delay keeps it away while the
    // first two cards are checked with the button still on.
    second.delayMs = 500;
    RccStructure *s = openScreen(second);
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    SlabCard *a = s->cards().at(0), *b = s->cards().at(1);
    QVERIFY(showsText(a, QStringLiteral("Completed on - 8th Mar 2024")));
    QVERIFY(showsText(a, QStringLiteral("Delayed (3 Days)")));
    QVERIFY(showsText(a, QStringLiteral("3 issues Reported")));
    QVERIFY(showsText(a, QStringLiteral("Casting done")));
    QVERIFY(showsText(a, QStringLiteral("Cube test pending")));
    // The deadline is not set in the list above but comes from the test data; with the completion
    // on 8 March it gives the 3 days checked before.
    QVERIFY(showsText(a, QStringLiteral("Est Deadline - 5th Mar 2024")));
    // A completion title: only "1" counts as done. Without one: anything but "0".
    QVERIFY(a->findChild<QLabel *>(QStringLiteral("slabOpen")));
    // Both slabs have status "2". The first has a completion title, so it needs "1" and stays
    // open; the second has none, and "2" is enough for done.
    QVERIFY(b->findChild<QLabel *>(QStringLiteral("slabDone")));
    QVERIFY(!a->findChild<QLabel *>(QStringLiteral("checklistMark")));
    QVERIFY(b->findChild<QLabel *>(QStringLiteral("checklistMark")));
    QVERIFY(!showsText(b, QStringLiteral("Completed on - ")));
    // Without a completion date there is nothing to compare with the deadline, so no delay label
    // is created.
    QVERIFY(!b->findChild<QLabel *>(QStringLiteral("delayText")));
    QVERIFY(!showsText(b, QStringLiteral("0 issues Reported")));
    QVERIFY(findButton(a, QStringLiteral("Order Supplies")) && findButton(b, QStringLiteral("Order Supplies")));
    QVERIFY(waitUntil([&] { return s->cards().size() == 3; }));
    // The follow-up asks for the offset "2" that the first page gave.
    QCOMPARE(m_h->backend().last(kList).field("offset"), QStringLiteral("2"));
    // The flag of the newest page with slabs decides for every card.
    for (SlabCard *c : s->cards())
        QVERIFY(!findButton(c, QStringLiteral("Order Supplies")));
}

// The expanded state belongs to a position in the list, not to a slab. After the reload, position
// 2 holds another slab and is still the one that is open.
void TstSlabList::expandOneAtATimeAcrossReloads()
{
    RccStructure *s = openScreen(page(slabs(0, 3), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 3; }));
    tap(s->cards().at(1));
    QCOMPARE(s->expandedPosition(), 1);
    QVERIFY(s->cards().at(1)->isExpanded());
    tap(s->cards().at(2));
    QCOMPARE(s->expandedPosition(), 2);
    // Opening one card closes the other, and the closed card must no longer show the texts of its
    // details.
    QVERIFY(!s->cards().at(1)->isExpanded() && s->cards().at(2)->isExpanded());
    QVERIFY(showsText(s->cards().at(2), QStringLiteral("VERIFIED")));
    QVERIFY(!showsText(s->cards().at(1), QStringLiteral("VERIFIED")));

    // The expanded position survives a reload: the card there opens again.
    m_h->backend().on(kList, page(slabs(5, 4), QByteArray()));
    s->reload();
    QVERIFY(waitUntil([&] { return s->cards().size() == 4; }));
    QCOMPARE(s->expandedPosition(), 2);
    QVERIFY(s->cards().at(2)->isExpanded());
    QVERIFY(showsText(s->cards().at(2), QStringLiteral("SLAB STATUS")));

    // Tapping the expanded card collapses it.
    tap(s->cards().at(2));
    // -1 stands for no expanded card.
    QCOMPARE(s->expandedPosition(), -1);
    QVERIFY(!s->cards().at(2)->isExpanded());
    QVERIFY(!s->cards().at(2)->expandedSection());
}

void TstSlabList::printRequest_data()
{
    QTest::addColumn<QList<int>>("pick");
    QTest::addColumn<QString>("drawingIds");
    QTest::addColumn<int>("status");
    QTest::newRow("nothing selected") << QList<int>{} << "" << 200;
    QTest::newRow("first and third") << QList<int>{2, 0} << "31,33" << 201;
    QTest::newRow("picked twice is off") << QList<int>{1, 1, 0} << "31" << 200;
    QTest::newRow("refused") << QList<int>{0} << "31" << 500;
}

void TstSlabList::printRequest()
{
    QFETCH(QList<int>, pick);
    QFETCH(QString, drawingIds);
    QFETCH(int, status);
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page(slabs(0, 2), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    tap(s->cards().at(1));
    // The body is not JSON on purpose: success depends on the HTTP status alone, and both 200 and
    // 201 lead to the confirmation.
    b.on(kPrint, FakeBackend::json("not read", status));
    QVERIFY(clickButton(s->cards().at(1), QStringLiteral("Print")));
    ui::ChoiceDialog *d = openChoice();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("PRINT DRAWINGS"));
    QCOMPARE(d->lines(), (QStringList{"Beam layout", "Column layout", "Shaft openings"}));
    for (int i : pick)
        QVERIFY(d->tapLine(i));
    // CLOSE keeps the selection; the dialog opens again as it was left.
    QVERIFY(d->press(QStringLiteral("CLOSE")));
    QVERIFY(clickButton(s->cards().at(1), QStringLiteral("Print")));
    d = openChoice();
    QVERIFY(d);
    QList<bool> expected{false, false, false};
    for (int i : pick)
        expected[i] = !expected[i];
    QCOMPARE(d->marks(), expected);
    QVERIFY(d->press(QStringLiteral("SUBMIT")));
    QVERIFY(b.waitFor(kPrint, 1));
    const auto req = b.last(kPrint);
    QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "slab_id", "drawing_id"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    // The second card was used, and the test slabs count their ids from 100.
    QCOMPARE(req.field("slab_id"), QStringLiteral("101"));
    QCOMPARE(req.field("drawing_id"), drawingIds);
    // A refused request ends silently, so this row checks for 200 ms that no alert opens and skips
    // the confirmation.
    if (status == 500) {
        QVERIFY(noAlertOpen(200));
        return;
    }
    ui::PlainDialog *ok = waitForPlainDialog();
    QVERIFY(ok);
    QCOMPARE(ok->message(), QStringLiteral("Hard copy will be delivered at site in 3 working days."));
    QVERIFY(ok->press(QStringLiteral("Okay")));
}

// The last column tells whether closing the screen loads the list again. Excavation is the one of
// these four that does not.
void TstSlabList::otherModuleScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("daily progress report") << "Daily Progress Report" << "DailyProgressReport" << true;
    QTest::newRow("checklist") << "Checklist" << "CheckListScreen" << true;
    QTest::newRow("order supplies") << "Order Supplies" << "Supplies" << true;
    QTest::newRow("excavation") << "Excavation/Debris" << "Excavation" << false;
}

void TstSlabList::otherModuleScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(bool, reloads);
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page(slabs(0, 2), QByteArray(), ",\"block_flag\":\"1\""));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    QVERIFY(clickButton(s->cards().at(0), button));
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().key, key);
    // The first card's slab must be passed on, whichever argument type the screen takes; slabOf()
    // evens out the differences.
    QCOMPARE(slabOf(m_opened.first().door), (QStringList{QStringLiteral("100"), QStringLiteral("Slab 1")}));
    QCOMPARE(m_opened.first().context.projectId, QStringLiteral("42"));
    QCOMPARE(m_opened.first().context.towerId, QStringLiteral("7"));
    QCOMPARE(m_opened.first().context.towerName, QStringLiteral("T2"));
    QCOMPARE(ui::Navigator::instance().current()->objectName(), key);

    // Taken before the pop, so that a reload caused by the return shows up as a difference of one.
    const int before = b.count(kList);
    ui::Navigator::instance().pop();
    // A fixed pause is used since the excavation row expects no request, and there would be
    // nothing to wait for.
    QTest::qWait(150);
    QCOMPARE(b.count(kList), before + (reloads ? 1 : 0));
    if (reloads)
        QCOMPARE(b.last(kList).field("offset"), QStringLiteral("0"));
}

void TstSlabList::slabCheckOpensStatus()
{
    RccStructure *s = openScreen(page(slabs(0, 2), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    tap(s->cards().at(1));
    const auto rows = s->cards().at(1)->findChildren<QWidget *>(QStringLiteral("slabCheckRow"));
    QCOMPARE(rows.size(), 2);
    tap(rows.at(0));
    QCOMPARE(m_opened.size(), 1);
    const Opened o = m_opened.first();
    QCOMPARE(o.key, QStringLiteral("SlabStatusScreen"));
    const rccchecks::SlabStatusArgs *status = o.door.args<rccchecks::SlabStatusArgs>();
    QVERIFY(status);
    QCOMPARE(status->slabId, QStringLiteral("101"));
    QCOMPARE(status->slabNo, std::optional<QString>(QStringLiteral("Slab 2")));
    // The first check row has its report submitted; the second, tapped further down, has not. The
    // two together show that the value comes from the row.
    QCOMPARE(status->reportSubmitted, true);
    QCOMPARE(status->check.slab_check_id, QStringLiteral("41"));
    QCOMPARE(status->check.slab_check_title, QStringLiteral("Shuttering"));

    ui::Navigator::instance().pop();
    QVERIFY(m_h->backend().waitFor(kList, 2));
    // Coming back reloads the list, so the cards and rows are looked up afresh. The position stays
    // expanded, which makes the check rows available again without a tap.
    QVERIFY(waitUntil([&] { return s->cards().size() == 2 && s->cards().at(1)->isExpanded(); }));
    tap(s->cards().at(1)->findChildren<QWidget *>(QStringLiteral("slabCheckRow")).at(1));
    QCOMPARE(m_opened.last().door.args<rccchecks::SlabStatusArgs>()->reportSubmitted, false);

    // A screen no module provides yet opens nothing.
    ui::Navigator::instance().pop();
    // Read after the pop, so that the button alone can change it.
    const int depth = ui::Navigator::instance().depth();
    QVERIFY(clickButton(s, QStringLiteral("DPR Task's")));
    QCOMPARE(ui::Navigator::instance().depth(), depth);
}

// The same report screen serves a slab and a drawing, and the request tells them apart. For the
// slab, slab_check_id repeats the slab id "5" and the type is "1"; for a drawing it is the
// drawing's own check id, such as "sc31", and the type is "0".
void TstSlabList::issueReportsFromCard()
{
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page({{"5", "Slab 5", ",\"issue_slab_report\":\"2\""}}, QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    tap(s->cards().at(0));
    SlabCard *card = s->cards().at(0);
    QVERIFY(findButton(card, QStringLiteral("2 Issue Reported")));

    QVERIFY(clickButton(card, QStringLiteral("Report Issues")));
    auto *slabLevel = qobject_cast<IssueRccReport *>(ui::Navigator::instance().current());
    QVERIFY(slabLevel);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-slab-issue-report"), 1));
    auto req = b.last(QStringLiteral("ws-get-slab-issue-report"));
    QCOMPARE(req.field("slab_id"), QStringLiteral("5"));
    QCOMPARE(req.field("slab_check_id"), QStringLiteral("5"));
    QCOMPARE(req.field("slab_check_type"), QStringLiteral("1"));
    QCOMPARE(slabLevel->title(), QStringLiteral("GREEN PARK - R.C.C STRUCTURE"));
    ui::Navigator::instance().pop();
    QVERIFY(b.waitFor(kList, 2)); // the list reloads after the issue reports

    QVERIFY(waitUntil([&] { return s->cards().size() == 1 && s->cards().at(0)->isExpanded(); }));
    // The reload has put new data on the screen, so the card is fetched again instead of using the
    // earlier pointer.
    card = s->cards().at(0);
    QVERIFY(clickButton(card, QStringLiteral("Issues")));
    QVERIFY(qobject_cast<IssueRccReport *>(ui::Navigator::instance().current()));
    QVERIFY(b.waitFor(QStringLiteral("ws-get-slab-issue-report"), 2));
    req = b.last(QStringLiteral("ws-get-slab-issue-report"));
    QCOMPARE(req.field("slab_check_id"), QStringLiteral("sc31"));
    QCOMPARE(req.field("slab_check_type"), QStringLiteral("0"));
    ui::Navigator::instance().pop();

    // The warning mark of a drawing with a report opens its issues, even when the row is inactive.
    QVERIFY(b.waitFor(kList, 3));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1 && s->cards().at(0)->isExpanded(); }));
    auto *mark = s->cards().at(0)->findChild<QToolButton *>(QStringLiteral("drawingIssueMark"));
    QVERIFY(mark);
    QTest::mouseClick(mark, Qt::LeftButton);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-slab-issue-report"), 3));
    // "sc33" belongs to the third drawing, while the Issues button above led to "sc31" of the
    // first.
    QCOMPARE(b.last(QStringLiteral("ws-get-slab-issue-report")).field("slab_check_id"), QStringLiteral("sc33"));
}

void TstSlabList::drawingRows()
{
    RccStructure *s = openScreen(page(slabs(0, 1), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    tap(s->cards().at(0));
    const auto rows = s->cards().at(0)->findChildren<QWidget *>(QStringLiteral("drawingRow"));
    QCOMPARE(rows.size(), 3);
    // Of the three drawings only the first offers the Issues button.
    QVERIFY(findButton(rows.at(0), QStringLiteral("Issues")));
    QVERIFY(!findButton(rows.at(1), QStringLiteral("Issues")));
    QVERIFY(!findButton(rows.at(2), QStringLiteral("Issues")));

    const int depth = ui::Navigator::instance().depth();
    tap(rows.at(1)); // issuse "0": the row ignores taps
    QCOMPARE(ui::Navigator::instance().depth(), depth);
    tap(rows.at(0));
    auto *rev = qobject_cast<RevisionRccStructerView *>(ui::Navigator::instance().current());
    QVERIFY(rev);
    // Project name, slab number and drawing title are joined and put in capitals.
    QCOMPARE(rev->title(), QStringLiteral("GREEN PARK - SLAB 1 - BEAM LAYOUT"));
    QVERIFY(m_h->backend().waitFor(QStringLiteral("ws-project-rcc-slab-details-new"), 1));
    const auto req = m_h->backend().last(QStringLiteral("ws-project-rcc-slab-details-new"));
    // The revisions page gets the slab's id as its item id, next to the id of the tapped drawing.
    QCOMPARE(req.field("slab_id"), QStringLiteral("100"));
    QCOMPARE(req.field("drawing_id"), QStringLiteral("31"));
    const int lists = m_h->backend().count(kList);
    ui::Navigator::instance().pop();
    QTest::qWait(150);
    QCOMPARE(m_h->backend().count(kList), lists); // no reload after the revisions
}

// Choosing a tower must send a new first page for it and update both the current tower and the
// context that later screens are given.
void TstSlabList::towerPicker()
{
    auto &b = m_h->backend();
    RccStructure *s = openScreen(page(slabs(0, 2), QByteArray(),
                                      ",\"towar_list\":[{\"towar_id\":\"7\",\"towar_name\":\"T2\"},"
                                      "{\"towar_id\":\"8\",\"towar_name\":\"T3\"}]"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    QVERIFY(showsText(s, QStringLiteral("T2")));
    s->openTowerPicker();
    ui::ChoiceDialog *d = openChoice();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("SELECT TOWER"));
    // The context starts with tower 7, so its line is the one marked.
    QCOMPARE(d->marks(), (QList<bool>{true, false}));

    // The loading dialog belongs to the request of the new tower, no longer.
    Reply slow = page(slabs(20, 1), QByteArray(), ",\"towar_list\":[{\"towar_id\":\"7\",\"towar_name\":\"T2\"},"
                                          "{\"towar_id\":\"8\",\"towar_name\":\"T3\"}]");
    // Keeps the request open long enough for the loading dialog to be seen.
    slow.delayMs = 300;
    b.on(kList, slow);
    // One tap on a line makes the choice and sends the request; unlike the print dialog, there is
    // no SUBMIT to press.
    QVERIFY(d->tapLine(1));
    QVERIFY(b.waitFor(kList, 2));
    QCOMPARE(b.last(kList).field("towar_id"), QStringLiteral("8"));
    QCOMPARE(b.last(kList).field("offset"), QStringLiteral("0"));
    QVERIFY(ui::CustomLoading::isShowing(s));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QCOMPARE(s->currentTower().towar_name.value_or(QString()), QStringLiteral("T3"));
    QCOMPARE(s->context().towerId, QStringLiteral("8"));

    // Other page requests show no loading dialog.
    Reply hung;
    // Without an answer the reload stays open, so the missing dialog is checked while a request is
    // really running.
    hung.silent = true;
    b.on(kList, hung);
    s->reload();
    QVERIFY(b.waitFor(kList, 3));
    QVERIFY(!ui::CustomLoading::isShowing(s));
}

void TstSlabList::averageSpeedBar()
{
    RccStructure *s = openScreen(page(slabs(0, 1), QByteArray()));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    QVERIFY(showsText(s, QStringLiteral("Average Slab Speed : 12 days")));
    auto *bar = s->findChild<QWidget *>(QStringLiteral("averageBar"));
    tap(bar);
    ui::PlainDialog *d = waitForPlainDialog();
    QVERIFY(d);
    QCOMPARE(d->message(), QStringLiteral("Average Slab speed is based on a algorithm calculated on the last 3 slabs."));
    d->press(QStringLiteral("Okay"));

    Reply blank = page(slabs(0, 1), QByteArray());
    // Swaps the average for blanks in the finished JSON. A value of spaces counts as no value, and
    // the bar is hidden.
    blank.body.replace("\"averagedata\":\"12\"", "\"averagedata\":\"   \"");
    m_h->backend().on(kList, blank);
    s->reload();
    QVERIFY(m_h->backend().waitFor(kList, 2));
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    QVERIFY(!bar->isVisible());
}

void TstSlabList::manyPages()
{
    // Thirty pages one after another: every page is appended once, in order.
    auto &b = m_h->backend();
    // The answer is computed from the offset of each request. Offset 0 gives slabs 1 to 10 and
    // next offset 10; offset 290 gives the last ten and no next offset, because 290 + 10 is not
    // below 300.
    b.on(kList, [](const FakeBackend::Request &r) {
        const int offset = r.field(QStringLiteral("offset")).toInt();
        const QByteArray next = offset + 10 < 300 ? QByteArray::number(offset + 10) : QByteArray();
        return page(slabs(offset, 10), next);
    });
    auto *s = new RccStructure(context());
    m_h->show(s);
    QElapsedTimer t;
    t.start();
    // The list has a row for every slab and cards only for the rows in view.
    for (int n = 10; n <= 300; n += 10) {
        // Uses "at least n" since the screen may fetch a page by itself when the list does not
        // fill the view. It also waits for the running request to end before the next page is
        // asked for.
        QVERIFY(waitUntil([&] { return s->list()->rowCount() >= n && !s->paging().isLoading(); }, 10000));
        s->loadMore();
    }
    QCOMPARE(s->list()->rowCount(), 300);
    // The last loadMore() comes after the end of the list and must not send a 31st request.
    QCOMPARE(b.count(kList), 30);
    qInfo("300 slabs in %lld ms", t.elapsed());
    QCOMPARE(s->slabs().at(299).slab_no, QStringLiteral("Slab 300"));
    // Shows that cards are made for the rows near the view and not for all 300; an exact number
    // would depend on the window size.
    QVERIFY(s->list()->cardWidgetCount() < 60);
    // The row has to be scrolled into view first, since a row out of view need not have a card to
    // tap.
    s->list()->scrollToRow(250);
    tap(s->list()->cardForRow(250));
    QVERIFY(static_cast<SlabCard *>(s->list()->cardForRow(250))->isExpanded());
    QCOMPARE(static_cast<SlabCard *>(s->list()->cardForRow(250))->slab().slab_no, QStringLiteral("Slab 251"));
    t.restart();
    QAbstractScrollArea *scroll = s->list();
    for (int i = 0; i < 50; ++i) {
        // Multiplies before dividing to keep the integer steps even: with a maximum of 1000, the
        // positions are 0, 20, 40 and so on up to 980.
        scroll->verticalScrollBar()->setValue(i * scroll->verticalScrollBar()->maximum() / 50);
        QCoreApplication::processEvents();
        // repaint() draws at once, so the time measured includes the painting. It is only logged;
        // no limit is checked.
        s->repaint();
    }
    qInfo("50 scroll steps in %lld ms", t.elapsed());
}

void TstSlabList::screenshots()
{
    // Three different cards for one picture: a completed slab with issues and an error title, one
    // with just a completion title, and one with the plain test data.
    QList<SlabSpec> list{
        {"1", "Slab 1", ",\"completed_date\":\"8th Mar 2024\",\"issue_report\":\"3\",\"issue_slab_report\":\"2\","
                        "\"complet_status\":\"1\",\"error_title\":\"Cube test pending\""},
        {"2", "Slab 2", ",\"complet_titile\":\"Shuttering in progress\""},
        {"3", "Slab 3", {}},
    };
    RccStructure *s = openScreen(page(list, QByteArray(), ",\"block_flag\":\"1\",\"towar_list\":[{\"towar_id\":\"7\",\"towar_name\":\"T2\"}]"));
    QVERIFY(waitUntil([&] { return s->cards().size() == 3; }));
    tap(s->cards().at(0));
    // Gives the expanded card a moment to settle before the picture is taken.
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("rcc_slab_list_expanded"));
}

ORVANE_TEST_MAIN(TstSlabList)
#include "tst_slablist.moc"
