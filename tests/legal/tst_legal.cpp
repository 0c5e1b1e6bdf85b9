// The legal compliance list, its item actions, an item's sub-documents and
// the plans and elevation grid, driven as a user would against the fake
// backend: what is asked (fields in order), paging and racing answers, the
// mended failures, and what the screens show.

#include "TestMain.h"
#include "LegalTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/Legal.h"
#include "modules/legal/LegalCard.h"
#include "modules/legal/LegalDocsScreen.h"
#include "modules/legal/LegalScreen.h"
#include "modules/legal/NotifyDateDialog.h"
#include "modules/legal/PlansAndElevation.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CardScroller.h"
#include "ui/CustomLoading.h"
#include "ui/DatePicker.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QWheelEvent>
#include <QScrollBar>

using namespace orvane;
using namespace orvane::legal;
using namespace orvane::testing;
using namespace legaltest;
using Reply = FakeBackend::Reply;

namespace {
// The two operation names under which the tests register answers with FakeBackend and then count,
// await and read back the requests. The same text has to serve in on(), waitFor(), count() and
// last(), so it is kept in one place.
const QString kLegalList = QStringLiteral("ws-get-project-legal");
const QString kPlans = QStringLiteral("ws-get-plans-elevation");

// Project 101 and tower 201 come back as project_id and towar_id in the requests the tests check.
// The project id stands both in the arguments and in their response, so a test cannot tell which
// of the two the screen read.
NotificationArgs legalArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.project_id = QStringLiteral("101");
    return a;
}

// The names come out in the order of records(), which has the flagged items first. Comparing whole
// lists therefore checks the order as well as the content.
QStringList legalNames(LegalScreen *s)
{
    QStringList out;
    for (const LegalDetail &d : s->records())
        out << d.name();
    return out;
}

// A failed QVERIFY returns from its test at once and can leave a dialog open. init() calls this so
// that the next test does not find that dialog when it looks for its own.
void endDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ui::ChoiceDialog *>(w); d && d->isVisible())
            d->finish();
    closeAllDialogs();
}

// File parts are passed over even when the name matches. An absent part gives a marker instead of
// an empty string, so a part sent with empty text and one not sent at all remain different in a
// comparison.
QString partText(const FakeBackend::Request &req, const QString &name)
{
    for (const auto &p : req.parts)
        if (p.name == name && !p.isFile())
            return QString::fromUtf8(p.data);
    return QStringLiteral("<missing>");
}

// A tiny PNG for the plan pictures.
QByteArray pngBytes()
{
    // A new QImage has undefined pixels, so fill() is needed for a defined picture. The format is
    // named in save() because a buffer has no file suffix from which Qt could choose one.
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(QColor(0x60, 0x90, 0xC0));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}
} // namespace

// One harness serves all tests. Qt Test calls initTestCase() once, then init() and cleanup()
// around each test function, and around each data row of statusChange. A typical test registers an
// answer, opens a screen, acts on it, waits for the request by operation name, and then compares
// both the fields sent and what the screen shows. Since everything answers through the event loop,
// results are awaited, and the absence of a request is checked after a short pause.
class TstLegal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstRequestAndTabs();
    void pagingAndRacing();
    void searchAsTyped();
    void cardShowsItem();
    void statusChange_data();
    void statusChange();
    void statusChangeKeepsTheFocusOnItsItem();
    void statusSendsTheItemsOwnRemark();
    void changesOfTwoItemsInFlight();
    void notifyDatesAndRemark();
    void uploadThenStatus();
    void documentsAndSubDocuments();
    void plansGrid();
    void plansFailures();
    void screenshots();

private:
    // Takes the body of the first list answer, not a finished reply. The returned screen is
    // already shown in the harness window.
    LegalScreen *openLegal(const QByteArray &first);
    std::unique_ptr<ScreenHarness> m_h;
    // What DocumentOpener reported as opened in the current test, oldest first. The tests read
    // last(), which needs at least one entry, so an opening action has to come before it.
    QList<ui::DocumentOpener::Opened> m_opened;
    // Addresses handed to the system instead of a viewer inside the application, such as the video
    // of plansGrid.
    QList<QUrl> m_system;
    // The result the system handler gives back. Setting it to false plays a system that cannot
    // open the address; init() puts it back to true.
    bool m_systemOpens = true;
    // Holds the file that uploadThenStatus sends. The directory is deleted with the test object,
    // so the path remains valid while an upload is still reading it.
    QTemporaryDir m_files;
};

// A failure here makes Qt Test skip the test functions. The module is registered before they run
// because plansGrid gets its screen from ScreenRegistry by its arguments and not with new.
void TstLegal::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    registerModule();
    QVERIFY(m_files.isValid());
}

void TstLegal::init()
{
    endDialogs();
    // A snack bar of the last test must not cover this one's screenshots.
    for (ui::SnackBar *bar : m_h->window()->findChildren<ui::SnackBar *>())
        bar->hide();
    // The tests count requests from zero. In searchAsTyped, for example, request 7 is one for
    // opening the screen plus six for the keys typed, so requests left from an earlier test would
    // break the counts.
    m_h->reset();
    // plansGrid and screenshots change the window size, and the number of grid columns depends on
    // the width, so each test starts again from the size the harness was built with.
    m_h->window()->resize(1280, 800);
    // This number is what the requests carry as user_id; firstRequestAndTabs and uploadThenStatus
    // compare it.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_opened.clear();
    m_system.clear();
    m_systemOpens = true;
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_opened << o; });
    // The handler reads m_systemOpens when it is called, not when it is set. A test can therefore
    // change the outcome between two taps without installing another handler.
    ui::SystemOpener::setHandler([this](const QUrl &u) {
        m_system << u;
        return m_systemOpens;
    });
}

// Both functions capture this object and write to its lists, so they are replaced by empty ones
// after each test. Qt Test calls this after a failed test too.
void TstLegal::cleanup()
{
    ui::DocumentOpener::setObserver({});
    ui::SystemOpener::setHandler({});
}

// The answer has to be registered before the screen exists, so that its opening request already
// meets it. It remains registered: a later reload gets the same page until a test calls on() again
// for the list.
LegalScreen *TstLegal::openLegal(const QByteArray &first)
{
    m_h->backend().on(kLegalList, FakeBackend::json(first));
    auto *s = new LegalScreen(legalArgs());
    m_h->show(s);
    // Waits for the state to leave Loading and not for a number of records, because the first page
    // may be empty or an error. Tests that need cards wait for those themselves.
    waitUntil([s] { return s->list()->state() != ui::PagedListBase::State::Loading; });
    QCoreApplication::processEvents();
    return s;
}

// Follows select_type through three requests: "0" when the screen opens, "1" after a tap on the
// first tab and "3" for the third. The highlight of the first tab on opening is display alone and
// does not narrow the first request.
void TstLegal::firstRequestAndTabs()
{
    auto &b = m_h->backend();
    LegalScreen *s = openLegal(legalPage(legalItems(1, 3), "3"));
    QVERIFY(b.waitFor(kLegalList));
    const auto first = b.last(kLegalList);
    // The keys are compared as an ordered list, so moving a field in the request fails the test
    // even when its value is right. The two device fields follow the screen's own.
    QCOMPARE(first.fields.keys(), (QStringList{"user_id", "project_id", "offset", "select_type", "search_data", "limit", "towar_id",
                                               "device_details", "device_type"}));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(first.field("project_id"), QStringLiteral("101"));
    QCOMPARE(first.field("offset"), QStringLiteral("0"));
    QCOMPARE(first.field("select_type"), QStringLiteral("0"));
    QCOMPARE(first.field("search_data"), QString());
    QCOMPARE(first.field("limit"), QStringLiteral("20"));
    QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS"));

    // The first tab is highlighted without being asked for.
    QCOMPARE(s->categoryButtons().size(), 3);
    QVERIFY(s->selectedCategory() && s->selectedCategory()->id == QStringLiteral("1"));
    QVERIFY(s->categoryButtons().first()->isChecked());
    QCOMPARE(s->categoryButtons().first()->text(), QStringLiteral("Land Title\n14"));
    // Leaves time for an unwanted second request. Highlighting the first tab must not send one, so
    // the count has to remain at one.
    QTest::qWait(50);
    QCOMPARE(b.count(kLegalList), 1);
    // Tapping it asks with its id; another tab follows the highlight by id.
    QTest::mouseClick(s->categoryButtons().first(), Qt::LeftButton);
    QVERIFY(b.waitFor(kLegalList, 2));
    QCOMPARE(b.last(kLegalList).field("select_type"), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return !b.requests().isEmpty() && s->categoryButtons().size() == 3; }));
    // The argument is a position in the row of tabs, while the request carries the id of the tab
    // found there: position 2 sends select_type "3".
    s->chooseCategory(2);
    QVERIFY(b.waitFor(kLegalList, 3));
    QCOMPARE(b.last(kLegalList).field("select_type"), QStringLiteral("3"));
    QCOMPARE(b.last(kLegalList).field("offset"), QStringLiteral("0"));
    // The size is tested before at(2), because at() requires an index in range and the row may be
    // without its buttons while an answer is being applied.
    QVERIFY(waitUntil([&] { return s->categoryButtons().size() == 3 && s->categoryButtons().at(2)->isChecked(); }));

    // An answer without categories leaves no tabs; its records still show.
    b.on(kLegalList, FakeBackend::json(legalPage(legalItems(7, 2), "2", QJsonArray{})));
    // The refresh replaces the three items by the two of this answer. Comparing the full list of
    // names shows that no old record stayed and that missing categories did not stop the records
    // from being read.
    s->refresh();
    QVERIFY(waitUntil([&] { return legalNames(s) == QStringList({"Legal item 7", "Legal item 8"}); }));
    QVERIFY(s->categoryButtons().isEmpty());
}

// Goes through one list's life on a single screen: first page, next page, refresh, end of paging,
// empty search and two competing searches. The steps build on each other, so their order matters.
void TstLegal::pagingAndRacing()
{
    auto &b = m_h->backend();
    // Page one: 20 items, the flagged ones (every 7th) first.
    LegalScreen *s = openLegal(legalPage(legalItems(1, 20, 7), "20"));
    QVERIFY(waitUntil([&] { return s->records().size() == 20; }));
    QCOMPARE(legalNames(s).mid(0, 3), (QStringList{"Legal item 7", "Legal item 14", "Legal item 1"}));

    // Load-more appends page two; the flagged stand first across both pages, in order.
    b.on(kLegalList, FakeBackend::json(legalPage(legalItems(21, 5, 7), "25")));
    // The offset sent is the one the previous answer gave, "20" here. The answer then carries
    // "25", and the list grows from 20 to 25 records.
    s->loadMore();
    QVERIFY(b.waitFor(kLegalList, 2));
    QCOMPARE(b.last(kLegalList).field("offset"), QStringLiteral("20"));
    // The next page of the list on show, though the first tab is highlighted.
    QVERIFY(s->selectedCategory() && s->selectedCategory()->id == QStringLiteral("1"));
    QCOMPARE(b.last(kLegalList).field("select_type"), QStringLiteral("0"));
    QVERIFY(waitUntil([&] { return s->records().size() == 25; }));
    // The second page holds items 21 to 25, of which 21 is a multiple of 7 and so flagged. It
    // moves from the front of page two to the third place overall, behind 7 and 14 and ahead of
    // item 1.
    QCOMPARE(legalNames(s).mid(0, 4), (QStringList{"Legal item 7", "Legal item 14", "Legal item 21", "Legal item 1"}));
    QCOMPARE(legalNames(s).last(), QStringLiteral("Legal item 25"));

    // Refresh reloads from the first page instead of appending the next.
    b.on(kLegalList, FakeBackend::json(legalPage(legalItems(1, 4), "")));
    s->refresh();
    QVERIFY(waitUntil([&] { return s->records().size() == 4; }));
    QCOMPARE(b.last(kLegalList).field("offset"), QStringLiteral("0"));
    // That answer had no offset: paging ends instead of asking for page one again.
    const int asked = b.count(kLegalList);
    // The request count is taken just before, so any request sent by this call would show as a
    // difference after the pause. hasMore() is checked as well, since it says why nothing was
    // sent.
    s->loadMore();
    QTest::qWait(100);
    QCOMPARE(b.count(kLegalList), asked);
    QVERIFY(!s->list()->controller()->hasMore());

    // A restart answered with no records: "No Record Found", not the old records.
    b.on(kLegalList, FakeBackend::json(legalPage({}, "0")));
    s->setSearchText(QStringLiteral("zzz"));
    // Waiting for the Empty state, and not merely for zero records, keeps the check from passing
    // in the moment when a restart has cleared the list but its answer is still due.
    QVERIFY(waitUntil([&] { return s->list()->state() == ui::PagedListBase::State::Empty; }));
    QCOMPARE(s->records().size(), 0);
    QCOMPARE(s->list()->emptyText(), QStringLiteral("No Record Found"));

    // A slow answer to an older search is dropped.
    b.on(kLegalList, [](const FakeBackend::Request &req) {
        // The reply is chosen by search text when the request arrives. "fi" gets items 50 to 52
        // after 400 ms, anything else gets item 60 at once, so the older question is answered
        // last.
        if (req.field("search_data") == QLatin1String("fi")) {
            Reply r = FakeBackend::json(legalPage(legalItems(50, 3), QString()));
            r.delayMs = 400;
            return r;
        }
        return FakeBackend::json(legalPage(legalItems(60, 1), QString()));
    });
    s->setSearchText(QStringLiteral("fi"));
    s->setSearchText(QStringLiteral("fir"));
    QVERIFY(waitUntil([&] { return legalNames(s) == QStringList{"Legal item 60"}; }));
    // The pause is longer than the 400 ms delay, so the late answer has had its time to arrive.
    // Without it the last comparison would run too early to notice old records overwriting the
    // newer ones.
    QTest::qWait(600);
    QCOMPARE(legalNames(s), QStringList{"Legal item 60"});
}

// The search is sent for each key, without waiting for a pause in typing: the opening request and
// the six characters of " rera " make seven. The blanks at both ends count as keys and are sent
// untrimmed.
void TstLegal::searchAsTyped()
{
    auto &b = m_h->backend();
    LegalScreen *s = openLegal(legalPage(legalItems(1, 3), "3"));
    QTest::keyClicks(s->searchField(), QStringLiteral(" rera "));
    QVERIFY(b.waitFor(kLegalList, 7));
    QCOMPARE(b.last(kLegalList).field("search_data"), QStringLiteral(" rera "));
    QCOMPARE(b.last(kLegalList).field("offset"), QStringLiteral("0"));
    // The close icon empties the field and asks again.
    QAction *clear = s->searchField()->findChild<QAction *>(QStringLiteral("clearSearch"));
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    QVERIFY(b.waitFor(kLegalList, 8));
    QCOMPARE(b.last(kLegalList).field("search_data"), QString());
    QVERIFY(!clear->isVisible());
}

// The three items differ in what their cards must show. Item 2 is flagged and moves to row 0,
// which pushes the changed item 1 to row 1, while item 3 stays in row 2 without a notify date.
void TstLegal::cardShowsItem()
{
    QList<Legal> items = legalItems(1, 3);
    items[0].name = QStringLiteral("RERA Registration");
    items[0].status = QStringLiteral("3");
    items[0].uploadFlag = QStringLiteral("1");
    items[0].expDate = QStringLiteral("15-03-2026");
    items[0].expiring = QStringLiteral("1");
    items[0].remark = QStringLiteral("Renewed for 2026");
    items[0].category = QStringLiteral("Approvals");
    items[1].flagged = true;
    items[1].status = QStringLiteral("1");
    items[1].expDate = QStringLiteral("30-06-2027");
    LegalScreen *s = openLegal(legalPage(items, "3"));
    // cardAt() gives null while a row has no card, so the wait comes before the pointers are used.
    // Row 2 is included because it is read at the end.
    QVERIFY(waitUntil([&] { return s->cardAt(0) && s->cardAt(2); }));
    // The flagged item first.
    LegalCard *flagged = s->cardAt(0);
    QCOMPARE(flagged->item().name(), QStringLiteral("Legal item 2"));
    QVERIFY(flagged->titleRow()->showsFlag());
    QCOMPARE(flagged->titleRow()->statusChip()->label(), QStringLiteral("In Process"));
    QCOMPARE(flagged->notifyChip()->text(), QStringLiteral("Notify On - 30-06-2027"));
    // Both cards have a notify date, but the text turns red only where expiring is "1". Item 2
    // keeps the default of the test data and is black.
    QCOMPARE(flagged->notifyChip()->property("textColour").toString(), QStringLiteral("#000000"));
    LegalCard *rera = s->cardAt(1);
    QCOMPARE(rera->titleRow()->statusChip()->label(), QStringLiteral("Issued"));
    QVERIFY(rera->titleRow()->showsTick());
    QCOMPARE(rera->notifyChip()->text(), QStringLiteral("Notify On - 15-03-2026"));
    QCOMPARE(rera->notifyChip()->property("textColour").toString(), QStringLiteral("#bd0909"));
    QCOMPARE(rera->initiatedText(), QStringLiteral("Initiated On - 02-01-2026"));
    QCOMPARE(rera->remarkText(), QStringLiteral("Remark - Renewed for 2026"));
    QCOMPARE(rera->categoryText(), QStringLiteral("Approvals"));
    // Item 3 was given no expiry date here, so its chip asks for a date instead of showing one.
    QCOMPARE(s->cardAt(2)->notifyChip()->text(), QStringLiteral("Set Notify Date"));
}

// An empty alert text marks the row that must succeed; statusChange branches on it. The other two
// rows cover the ways to fail: an answer that refuses with a message, and an HTTP error whose body
// is not JSON, where the message is made from the status code.
void TstLegal::statusChange_data()
{
    QTest::addColumn<Reply>("answer");
    QTest::addColumn<QString>("alert");
    QTest::newRow("changed") << FakeBackend::envelope("0", "ok") << QString();
    QTest::newRow("refused") << FakeBackend::json(refusal("Status is locked after registration.")) << "Status is locked after registration.";
    QTest::newRow("server error") << Reply{502, "bad gateway"} << "The server answered with status 502 (Bad Gateway).";
}

void TstLegal::statusChange()
{
    QFETCH(Reply, answer);
    QFETCH(QString, alert);
    auto &b = m_h->backend();
    QList<Legal> items = legalItems(1, 2);
    // Status "2" is the third line of the dialog, counted from zero, which is why the third mark
    // is the one expected to be set below.
    items[1].status = QStringLiteral("2");
    LegalScreen *s = openLegal(legalPage(items, "2"));
    b.on(LegalScreen::opStatus, answer);
    QVERIFY(waitUntil([&] { return s->cardAt(1); }));
    QTest::mouseClick(s->cardAt(1)->titleRow()->statusChip(), Qt::LeftButton);
    auto *d = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("CHANGE STATUS"));
    QCOMPARE(d->lines(), (QStringList{"Pending", "In Process", "Applied", "Issued"}));
    QCOMPARE(d->marks(), (QList<bool>{false, false, true, false}));
    const int fetches = b.count(kLegalList);
    // Restarts of the list (a next page may still be asked for on its own).
    const auto restarts = [&b] {
        // A next page is asked for with the offset of the last answer, "2" here, so requests with
        // offset "0" are those that start the list again. The comparison yields 0 or 1, which is
        // added to the count.
        int n = 0;
        for (const FakeBackend::Request &r : b.requests())
            n += r.operation == kLegalList && r.field("offset") == QLatin1String("0");
        return n;
    };
    // Taken before the tap, as the reload may follow the status answer quickly. The success branch
    // expects exactly one more restart and the failure branch none.
    const int restartsBefore = restarts();
    QVERIFY(d->tapLine(3));
    // The dialog closes at once.
    QVERIFY(!openTopLevel<ui::ChoiceDialog>());
    QVERIFY(b.waitFor(LegalScreen::opStatus));
    const auto req = b.last(LegalScreen::opStatus);
    // Only the first six names are compared here, so fields after them do not matter to this test.
    QCOMPARE(req.fields.keys().mid(0, 6),
             (QStringList{"legal_status", "user_id", "trans_project_legal_id", "legal_remark", "towar_id", "project_id"}));
    QCOMPARE(req.field("legal_status"), QStringLiteral("3"));
    QCOMPARE(req.field("trans_project_legal_id"), QStringLiteral("l2"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    if (alert.isEmpty()) {
        ui::PlainDialog *done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Status Changed successfully."));
        QCOMPARE(done->buttonTexts(), QStringList{"Okay"});
        // The list starts again at the first page.
        QVERIFY(waitUntil([&] { return restarts() == restartsBefore + 1; }));
        QVERIFY(b.count(kLegalList) > fetches);
        done->press(QStringLiteral("Okay"));
    } else {
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), alert);
        // A failed change must show its alert alone. After the pause the number of restarts is
        // still the old one, which means the list on show was left as it was.
        QVERIFY(!openTopLevel<ui::PlainDialog>());
        QTest::qWait(50);
        QCOMPARE(restarts(), restartsBefore);
    }
}

// The status chip of an item down the list, pressed: after "Status Changed
// successfully." and the reload it brings, the focus is on that same item's
// chip, and a pull past the top then shows every card with its own item.
void TstLegal::statusChangeKeepsTheFocusOnItsItem()
{
    auto &b = m_h->backend();
    const QList<Legal> items = legalItems(1, 14);
    // The empty offset ends paging, so the list stays at 14 rows and no next page disturbs the
    // layout while the test scrolls.
    LegalScreen *s = openLegal(legalPage(items, ""));
    b.on(LegalScreen::opStatus, FakeBackend::envelope("0", "ok"));
    ui::CardScroller *list = s->list()->scroller();
    QVERIFY(waitUntil([&] { return list->rowCount() == 14 && s->cardAt(0); }));
    QVERIFY(waitUntilSettled());
    // No item is flagged here, so rows keep the order of the items, and items.at(row) is the
    // record behind the card in that row. Row 5 is item 6, far enough down to need scrolling.
    const int row = 5;
    list->scrollToRow(row);
    QWidget *chip = s->cardAt(row)->titleRow()->statusChip();
    m_h->window()->activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the application is active,
    // so the focus checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_h->window()));
    chip->setFocus(Qt::TabFocusReason); // as a keyboard user reaches it
    QTest::mouseClick(chip, Qt::LeftButton);
    auto *d = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(d);
    QVERIFY(d->tapLine(3));
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QVERIFY(waitUntilSettled()); // the reload has come while the message shows
    done->press(QStringLiteral("Okay"));
    QVERIFY(waitUntil([&] { return !openTopLevel<ui::PlainDialog>(); }));
    QVERIFY(waitUntilSettled());
    // The focused widget is looked up afresh and compared with the chip that cardAt() gives now.
    // The earlier chip pointer is not used again, because the reload may have built new cards.
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    // Checked before rowOf(), so that focus that has gone somewhere outside the list is reported
    // with the class name of the widget that has it, not as a wrong row number.
    QVERIFY2(list->viewport()->isAncestorOf(f), qPrintable(shortClassName(f)));
    QCOMPARE(list->rowOf(f), row);
    QCOMPARE(f, s->cardAt(row)->titleRow()->statusChip());
    QVERIFY(showsText(s->cardAt(row), items.at(row).name));
    QVERIFY(list->viewport()->rect().intersects(s->cardAt(row)->geometry()));

    // Up to the top and past it: every row in view has its card, showing its own item.
    list->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        const QPointF pos(list->viewport()->width() / 2.0, 40);
        // An angle delta of 120 is one notch of a wheel, and a positive one scrolls up. With the
        // bar already at 0, these events pull beyond the top of the list.
        QWheelEvent e(pos, list->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &e);
    }
    QVERIFY(waitUntilSettled());
    list->layoutRows();
    for (int r = 0; r < list->rowCount(); ++r) {
        // rowRect() is turned into viewport coordinates by taking off the scroll position: with
        // the bar at 100, a row at 240 would be expected at 140.
        const QRect place = list->rowRect(r).translated(0, -list->verticalScrollBar()->value());
        // Rows outside the viewport may have no card, so they are passed over before cardAt() is
        // required to give one.
        if (!list->viewport()->rect().intersects(place))
            continue;
        LegalCard *card = s->cardAt(r);
        QVERIFY2(card && card->isVisible(), qPrintable(QStringLiteral("row %1 has no card").arg(r)));
        // A card can show the right item and still stand where another row belongs, so its place
        // is compared as well as its text.
        QCOMPARE(card->geometry().top(), place.top());
        QVERIFY2(showsText(card, items.at(r).name), qPrintable(QStringLiteral("row %1 is blank").arg(r)));
    }
}

// The remark in a status change must come from the item's own record and not from text last typed
// in a date dialog. Item one therefore has a stored remark, and something different is typed for
// item two.
void TstLegal::statusSendsTheItemsOwnRemark()
{
    auto &b = m_h->backend();
    QList<Legal> items = legalItems(1, 2);
    items[0].remark = QStringLiteral("Title clear");
    LegalScreen *s = openLegal(legalPage(items, "2"));
    b.on(LegalScreen::opStatus, FakeBackend::envelope("0", "ok"));
    // Another item's date dialog is used first, with a remark typed.
    NotifyDateDialog *dates = s->openNotifyDialog(1);
    QVERIFY(dates);
    dates->remarkField()->setPlainText(QStringLiteral("typed for item two"));
    // Closes the dialog without submitting, so the typed text never becomes item two's remark.
    // That is why the second status change below must send an empty one.
    dates->finish();
    // The first item's status change sends its own remark; the second's sends an empty one.
    s->openStatusDialog(0)->tapLine(1);
    QVERIFY(b.waitFor(LegalScreen::opStatus));
    QCOMPARE(b.last(LegalScreen::opStatus).field("legal_remark"), QStringLiteral("Title clear"));
    ui::PlainDialog *first = waitForPlainDialog();
    QVERIFY(first);
    first->press(QStringLiteral("Okay"));
    // Two things must hold before going on. Row 1 has to exist again after the reload, and the
    // first message must be gone, or the next waitForPlainDialog() could find that one.
    QVERIFY(waitUntil([&] { return s->records().size() == 2 && !openTopLevel<ui::PlainDialog>(); }));
    s->openStatusDialog(1)->tapLine(2);
    QVERIFY(b.waitFor(LegalScreen::opStatus, 2));
    QCOMPARE(b.last(LegalScreen::opStatus).field("legal_remark"), QString());
    // The change's own ending, inside this test.
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    done->press(QStringLiteral("Okay"));
}

// Four changes run at once: status for l1 and l2, dates for l3 and l1. Each must send its own
// item's id and values although other dialogs were opened meanwhile.
void TstLegal::changesOfTwoItemsInFlight()
{
    auto &b = m_h->backend();
    LegalScreen *s = openLegal(legalPage(legalItems(1, 3), "3"));
    // Slow answers keep each change on its way while the user goes on.
    Reply slow = FakeBackend::envelope("0", "ok");
    // The delay keeps the earlier changes unanswered while the later ones are entered. With
    // immediate answers the repeated press below would be an ordinary second change and not a
    // duplicate.
    slow.delayMs = 400;
    b.on(LegalScreen::opStatus, slow);
    b.on(LegalScreen::opRemark, slow);
    s->openStatusDialog(0)->tapLine(1);
    s->openStatusDialog(1)->tapLine(3);
    // The same item pressed again while its change runs is sent once.
    s->openStatusDialog(1)->tapLine(3);
    NotifyDateDialog *dates = s->openNotifyDialog(2);
    QVERIFY(dates);
    dates->initiatedPicked(QDate(2026, 2, 1));
    dates->notifyPicked(QDate(2027, 2, 1));
    QVERIFY(dates->submit());
    // Item l1 still has a status change running. Its dates must go out all the same, so the check
    // against repeats has to tell the two kinds of change apart and not lock the whole item.
    NotifyDateDialog *again = s->openNotifyDialog(0);
    QVERIFY(again);
    again->initiatedPicked(QDate(2026, 3, 1));
    again->notifyPicked(QDate(2027, 3, 1));
    QVERIFY(again->submit());
    QVERIFY(b.waitFor(LegalScreen::opStatus, 2));
    QVERIFY(b.waitFor(LegalScreen::opRemark, 2));
    QStringList statusItems, remarkItems;
    for (const auto &r : b.requestsFor(LegalScreen::opStatus))
        statusItems << r.field("trans_project_legal_id") + QLatin1Char('=') + r.field("legal_status");
    for (const auto &r : b.requestsFor(LegalScreen::opRemark))
        remarkItems << r.field("trans_project_legal_id") + QLatin1Char('=') + r.field("exec_date");
    QCOMPARE(statusItems, (QStringList{"l1=1", "l2=3"}));
    QCOMPARE(remarkItems, (QStringList{"l3=2026-02-01", "l1=2026-03-01"}));
    // Each change ends as its own: two "changed" messages.
    for (int i = 0; i < 2; ++i) {
        // The dialog may be deleted once it closes. QPointer then becomes null, which the wait
        // below accepts as closed, where a plain pointer would dangle. The wait also keeps the
        // second round from finding the first message again.
        QPointer<ui::PlainDialog> done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Status Changed successfully."));
        done->press(QStringLiteral("Okay"));
        QVERIFY(waitUntil([done] { return !done || !done->isVisible(); }));
    }
    // Gives a held-back duplicate time to appear. Two requests in all means the repeated press was
    // dropped, not queued until the first one ended.
    QTest::qWait(100);
    QCOMPARE(b.count(LegalScreen::opStatus), 2);
    // Once answered, the same item may change again.
    b.on(LegalScreen::opStatus, FakeBackend::envelope("0", "ok"));
    // (The list has started again; its second record is l2 once more.)
    QVERIFY(waitUntil([&] { return s->records().size() >= 2 && s->records().at(1).project_legal_id == QStringLiteral("l2"); }));
    s->openStatusDialog(1)->tapLine(0);
    QVERIFY(b.waitFor(LegalScreen::opStatus, 3));
    ui::PlainDialog *last = waitForPlainDialog();
    QVERIFY(last);
    last->press(QStringLiteral("Okay"));
}

// Covers the date dialog from its limits to the server's refusal. Choosing dates is done through
// initiatedPicked() and notifyPicked(), so the calendar itself is opened just to read its allowed
// range.
void TstLegal::notifyDatesAndRemark()
{
    auto &b = m_h->backend();
    LegalScreen *s = openLegal(legalPage(legalItems(1, 2), "2"));
    b.on(LegalScreen::opRemark, FakeBackend::envelope("0", "ok"));
    QVERIFY(waitUntil([&] { return s->cardAt(0); }));
    QTest::mouseClick(s->cardAt(0)->notifyChip(), Qt::LeftButton);
    auto *d = waitForTopLevel<NotifyDateDialog>();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("Set Notify Date & Remark"));
    QCOMPARE(d->initiatedField()->placeholderText(), QStringLiteral("Select Initiated Date"));
    QCOMPARE(d->notifyField()->placeholderText(), QStringLiteral("Select Notify Date"));
    // The pickers: the initiated date up to today, the notify date from today.
    ui::AutoFormatDatePickerDialog *picker = d->pickInitiated();
    QCOMPARE(picker->lastAllowedDay(), QDate::currentDate());
    QCOMPARE(picker->firstAllowedDay(), QDate(2000, 1, 1));
    picker->press(QStringLiteral("CANCEL"));
    picker = d->pickNotify();
    // The two ranges meet at today: the initiated date may run from 2000 up to today, the notify
    // date from today up to the start of 2101.
    QCOMPARE(picker->firstAllowedDay(), QDate::currentDate());
    QCOMPARE(picker->lastAllowedDay(), QDate(2101, 1, 1));
    picker->press(QStringLiteral("CANCEL"));

    // Only a notify date: the initiated date is missing and nothing is sent.
    d->notifyPicked(QDate(2027, 4, 9));
    QCOMPARE(d->notifyField()->text(), QStringLiteral("09/04/2027"));
    QVERIFY(clickButton(d->card(), QStringLiteral("Submit")));
    QCOMPARE(d->initiatedError(), QStringLiteral("(Initiated Date Cannot Be Empty)"));
    // Only the missing field is marked. The dialog stays open, and the pause that follows shows
    // that nothing was sent in the background.
    QCOMPARE(d->notifyError(), QString());
    QVERIFY(d->isVisible());
    QTest::qWait(50);
    QCOMPARE(b.count(LegalScreen::opRemark), 0);

    d->initiatedPicked(QDate(2026, 1, 5));
    // Picking a date takes its error away at once, without another submit.
    QCOMPARE(d->initiatedError(), QString());
    d->remarkField()->setPlainText(QStringLiteral("Notice served"));
    // Counted before submitting, because the reload may already be on its way when the request has
    // been checked.
    const int fetches = b.count(kLegalList);
    QVERIFY(d->submit());
    QVERIFY(waitUntil([] { return !openTopLevel<NotifyDateDialog>(); }));
    QVERIFY(b.waitFor(LegalScreen::opRemark));
    const auto req = b.last(LegalScreen::opRemark);
    // The names are easy to confuse: exp_date carries the notify date and exec_date the initiated
    // date. The two different days used here would reveal an exchange.
    QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "trans_project_legal_id", "legal_remark", "exp_date", "exec_date"}));
    QCOMPARE(req.field("trans_project_legal_id"), QStringLiteral("l1"));
    QCOMPARE(req.field("legal_remark"), QStringLiteral("Notice served"));
    QCOMPARE(req.field("exp_date"), QStringLiteral("2027-04-09"));
    QCOMPARE(req.field("exec_date"), QStringLiteral("2026-01-05"));
    QVERIFY(b.waitFor(kLegalList, fetches + 1));
    // A successful change of dates reloads the list without raising an alert.
    QVERIFY(noAlertOpen());

    // Opened again: empty fields; a refusal shows the server's message.
    b.on(LegalScreen::opRemark, FakeBackend::json(refusal("Notify date must follow the initiated date.")));
    // Opened for the same item that was just given dates and a remark, yet the date fields start
    // empty, so nothing is carried over from the earlier dialog.
    d = s->openNotifyDialog(0);
    QVERIFY(d->initiatedField()->text().isEmpty() && d->notifyField()->text().isEmpty());
    QVERIFY(!d->submit());
    QCOMPARE(d->notifyError(), QStringLiteral("(Notify Date Cannot Be Empty)"));
    d->initiatedPicked(QDate(2026, 1, 5));
    // This date does follow the initiated one, so the refusal can come from the server alone and
    // its text must be shown as sent. The true result of submit() means the dialog was complete,
    // not that the change was accepted.
    d->notifyPicked(QDate(2026, 12, 1));
    QVERIFY(d->submit());
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Notify date must follow the initiated date."));
}

void TstLegal::uploadThenStatus()
{
    auto &b = m_h->backend();
    QList<Legal> items = legalItems(1, 2);
    items[0].status = QStringLiteral("1");
    LegalScreen *s = openLegal(legalPage(items, "2"));
    b.on(LegalScreen::opUpload, FakeBackend::envelope("0", "Uploaded"));
    const QString path = m_files.filePath(QStringLiteral("Title Search Report.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 title");
    // Closing writes the buffered bytes to disk. The upload reads the file by its path, so this
    // has to happen before the chip is clicked.
    f.close();
    // The queued path answers the file picker in place of the user, so it must be there before the
    // click. One is queued ahead of each upload in this test.
    ui::FilePicker::queueAnswer({path});
    QVERIFY(waitUntil([&] { return s->cardAt(0); }));
    const int fetches = b.count(kLegalList);
    QTest::mouseClick(s->cardAt(0)->uploadChip(), Qt::LeftButton);
    QVERIFY(b.waitFor(LegalScreen::opUpload));
    const auto req = b.last(LegalScreen::opUpload);
    // The upload is a multipart request: the user and the item travel as text parts, the document
    // as one file part under its original name. The checks below also hold it free of the device
    // fields that the list request has.
    QCOMPARE(req.textPartNames(), (QStringList{"user_id", "trans_project_legal_id"}));
    QCOMPARE(partText(req, "user_id"), QStringLiteral("9876543210"));
    QCOMPARE(partText(req, "trans_project_legal_id"), QStringLiteral("l1"));
    QCOMPARE(req.fileParts().size(), 1);
    QCOMPARE(req.fileParts().first().name, QStringLiteral("legalimg"));
    QCOMPARE(req.fileParts().first().fileName, QStringLiteral("Title Search Report.pdf"));
    QCOMPARE(req.fileParts().first().contentType, QStringLiteral("application/octet-stream"));
    QVERIFY(!req.fields.contains("device_details") && !req.fields.contains("device_type"));
    QVERIFY(req.header("authorization").isEmpty());

    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Document Upload Successfully."));
    QVERIFY(!ui::CustomLoading::isShowing(s));
    // The list is loaded again while the success message is still open, before "Okay" leads on to
    // the status dialog.
    QVERIFY(b.waitFor(kLegalList, fetches + 1));
    // "Okay": the status dialog, marked with the status from before the upload.
    done->press(QStringLiteral("Okay"));
    auto *status = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(status);
    QCOMPARE(status->marks(), (QList<bool>{false, true, false, false}));
    status->finish();

    // A refusal: its message, the loading dialog gone, no success.
    b.on(LegalScreen::opUpload, FakeBackend::json(refusal("Only PDF files are accepted.")));
    ui::FilePicker::queueAnswer({path});
    s->startUpload(0);
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Only PDF files are accepted."));
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QVERIFY(!openTopLevel<ui::PlainDialog>());
    // The alert is closed here so that the next waitForAlert() finds the one for the 201 answer
    // and not this one.
    a->press(QStringLiteral("CLOSE"));

    // HTTP 200 alone is an upload: a 201 shows no success either.
    FakeBackend::Reply created = FakeBackend::envelope("0", "Uploaded");
    // The body is the same as in the successful upload; just the status code differs. This shows
    // that the code is judged before the body.
    created.status = 201;
    b.on(LegalScreen::opUpload, created);
    ui::FilePicker::queueAnswer({path});
    s->startUpload(0);
    a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("The server answered with status 201."));
    QVERIFY(!openTopLevel<ui::PlainDialog>());
}

void TstLegal::documentsAndSubDocuments()
{
    auto &b = m_h->backend();
    QList<Legal> items = legalItems(1, 2);
    items[0].name = QStringLiteral("Title Search Report");
    // The second name is in capitals, so opening it shows that the type is recognised without
    // regard to case, and that the address keeps the name as the server gave it.
    items[0].documents = QStringList{QStringLiteral("title-search.pdf"), QStringLiteral("TITLE-ANNEX.PDF")};
    LegalScreen *s = openLegal(legalPage(items, "2"));
    QVERIFY(waitUntil([&] { return s->cardAt(0); }));
    QTest::mouseClick(s->cardAt(0)->documentsChip(), Qt::LeftButton);
    auto *d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d);
    QCOMPARE(d->options().title, QStringLiteral("Title Search Report"));
    QCOMPARE(d->tiles().size(), 2);
    d->openTile(1);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Pdf);
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/legal/TITLE-ANNEX.PDF")));
    // The viewer was opened on top of the tiles. Leaving it must bring the same dialog back into
    // view, so that another document can be chosen.
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return d->isVisible(); }));
    d->close();
    // An item without documents: "No Record Found".
    s->openDocuments(1);
    d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d && d->tiles().isEmpty());
    QVERIFY(showsText(d->card(), QStringLiteral("No Record Found")));
    d->close();

    // The arrow: the item's sub-documents.
    b.on(LegalDocsScreen::opSubLegal, FakeBackend::envelope("0", "ok", R"("offset":"2","sub_legal_details":[
        {"sub_legal_name":"Index II","sub_legal_id":"81","legal_id_fk":"1","sub_legal_start_date":"02-01-2026",
         "sub_legal_end_date":"02-01-2027","sub_legal_last_update_date":"05-01-2026","upload_flag":"1","project_id_fk":"101",
         "legal_status":"3","document_pdf":"index-2.pdf","is_expring":"0"},
        {"sub_legal_name":"Encumbrance Certificate","sub_legal_id":"82","legal_id_fk":"1","sub_legal_start_date":"",
         "sub_legal_end_date":"","sub_legal_last_update_date":"","upload_flag":"0","project_id_fk":"101",
         "legal_status":"0","document_pdf":"","is_expring":"1"}])"));
    QTest::mouseClick(s->cardAt(0)->arrow(), Qt::LeftButton);
    auto *docs = qobject_cast<LegalDocsScreen *>(ui::Navigator::instance().current());
    QVERIFY(docs);
    QCOMPARE(docs->title(), QStringLiteral("TITLE SEARCH REPORT"));
    QVERIFY(b.waitFor(LegalDocsScreen::opSubLegal));
    const auto req = b.last(LegalDocsScreen::opSubLegal);
    // These fields match the list request but for select_type, which gives way to a closing
    // legal_id.
    QCOMPARE(req.fields.keys().mid(0, 7),
             (QStringList{"user_id", "project_id", "offset", "search_data", "limit", "towar_id", "legal_id"}));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QCOMPARE(req.field("offset"), QStringLiteral("0"));
    QCOMPARE(req.field("limit"), QStringLiteral("20"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    // The sub-documents are asked for with the item's legal id "1" and not with "l1", the id that
    // status changes and uploads send.
    QCOMPARE(req.field("legal_id"), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return docs->rows().size() == 2; }));
    QCoreApplication::processEvents();
    QVERIFY(showsText(docs->rows().first(), QStringLiteral("Issued")));
    QVERIFY(showsText(docs->rows().first(), QStringLiteral("Start - 02-01-2026")));
    // A row with a document opens it; one without does nothing.
    docs->openRow(1);
    QCOMPARE(ui::Navigator::instance().current(), docs);
    docs->openRow(0);
    QCOMPARE(m_opened.last().title, QStringLiteral("index-2.pdf"));
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/images/legal/index-2.pdf")));
    QVERIFY(qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()));
    ui::Navigator::instance().pop();

    // No connection: "No Record Found" with Retry, which asks again.
    b.on(LegalDocsScreen::opSubLegal, Reply{200, {}, "application/json", 0, true});
    auto *again = new LegalDocsScreen(QStringLiteral("101"), QString(), QString());
    m_h->show(again);
    QVERIFY(waitUntil([&] { return again->body() == LegalDocsScreen::Body::Failed; }));
    QCOMPARE(b.last(LegalDocsScreen::opSubLegal).field("legal_id"), QString());
    // An accepted answer that leaves out the list altogether ends as Empty here. The plans screen
    // treats the same answer differently: plansFailures expects Failed for it.
    b.on(LegalDocsScreen::opSubLegal, FakeBackend::envelope("0", "ok"));
    QVERIFY(clickButton(again, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return again->body() == LegalDocsScreen::Body::Empty; }));
}

// The six entries are chosen for how their names end: a PDF, one in capitals, a video with ".pdf"
// inside its name, a picture that loads, one that fails, and one with no file name.
void TstLegal::plansGrid()
{
    auto &b = m_h->backend();
    const QByteArray png = pngBytes();
    // Counts real fetches of the picture, so that asking more than once for the same address can
    // be seen.
    int pictureFetches = 0;
    b.onPath(QStringLiteral("/orvane-new/media/backend/images/plans-elevation/front-elevation.png"), [&](const FakeBackend::Request &) {
        ++pictureFetches;
        Reply r{200, png, "image/png"};
        return r;
    });
    b.onPath(QStringLiteral("/orvane-new/media/backend/images/plans-elevation/broken.jpg"), Reply{404, "missing", "text/plain"});
    // The image_path value is sent to show that it is not used: the files are still fetched and
    // opened from the plans-elevation path.
    b.on(kPlans, FakeBackend::envelope("0", "ok", R"("plans_elevation":[
        {"image_name":"floor-plan.pdf","name":"Floor Plan"},
        {"image_name":"FLOOR-PLAN-B.PDF","name":"Floor Plan B"},
        {"image_name":"walkthrough.pdf.mp4","name":"Walkthrough"},
        {"image_name":"front-elevation.png","name":"Front Elevation"},
        {"image_name":"broken.jpg","name":"Side Elevation"},
        {"name":"Unnamed"}],"image_path":"x")"));
    // The image cache is shared by the whole process. A picture kept from before would be shown
    // without a request, and the expected count of one fetch would not be reached.
    ui::ImageCache::instance().clearAll();
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    // The screen is made the way navigation would make it, from its arguments and the project
    // context. The cast gives null if another kind of screen, or none, comes back.
    auto *s = qobject_cast<PlansAndElevation *>(ui::ScreenRegistry::instance().create(legal::PlansArgs{}, ctx));
    QVERIFY(s);
    m_h->window()->resize(1100, 700);
    m_h->show(s);
    QVERIFY(b.waitFor(kPlans));
    const auto req = b.last(kPlans);
    // The whole grid is asked for at once: there is no offset, limit or search field as in the
    // list.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "device_details", "device_type"}));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    QVERIFY(waitUntil([&] { return s->body() == PlansAndElevation::Body::Grid; }));
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(showsText(s, QStringLiteral("PLANS & ELEVATION")));
    // The entry without a file name still gets a tile, which counts as a picture because its name
    // has no extension to say otherwise.
    QCOMPARE(s->tiles().size(), 6);
    QCOMPARE(s->tiles().at(0)->kind(), PlanKind::Pdf);
    QCOMPARE(s->tiles().at(1)->kind(), PlanKind::Pdf);   // capitals
    QCOMPARE(s->tiles().at(2)->kind(), PlanKind::Video); // the last extension counts
    QCOMPARE(s->tiles().at(3)->kind(), PlanKind::Picture);
    QCOMPARE(s->tiles().at(5)->kind(), PlanKind::Picture);
    QCOMPARE(s->tiles().at(0)->caption(), QStringLiteral("Floor Plan"));
    // A video tile shows no caption although the answer named it "Walkthrough"; the PDF tile above
    // does show its name.
    QCOMPARE(s->tiles().at(2)->caption(), QString());
    QCOMPARE(s->columns(), 6);
    QVERIFY(waitUntil([&] { return s->tiles().at(3)->pictureState() == PlanTile::Picture::Shown; }));
    QVERIFY(waitUntil([&] { return s->tiles().at(4)->pictureState() == PlanTile::Picture::Failed; }));
    QCOMPARE(pictureFetches, 1); // asked once, however many want it
    // Whole-number division leaves room for rounding in the layout. A tile of 160 by 200 gives
    // 1600 / 200 = 8, and the check accepts any width from 0.8 up to just under 0.9 of the height.
    QCOMPARE(s->tiles().at(3)->width() * 10 / s->tiles().at(3)->height(), 8);

    // The failed picture's refresh icon asks again.
    b.onPath(QStringLiteral("/orvane-new/media/backend/images/plans-elevation/broken.jpg"), Reply{200, png, "image/png"});
    // The address is unchanged and has failed before, so the reload must ask the backend again and
    // not settle for the remembered failure.
    s->tiles().at(4)->reloadPicture();
    QVERIFY(waitUntil([&] { return s->tiles().at(4)->pictureState() == PlanTile::Picture::Shown; }));

    m_h->window()->resize(1440, 800);
    // The columns follow the window: six at a width of 1100, eight at 1440. The new layout comes
    // with the resize event, hence the wait.
    QVERIFY(waitUntil([&] { return s->columns() == 8; }));

    // Taps: the PDF viewer titled by the file name; a video by the system; a picture in the image viewer.
    s->openTile(1);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Pdf);
    QCOMPARE(m_opened.last().title, QStringLiteral("FLOOR-PLAN-B.PDF"));
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/plans-elevation/FLOOR-PLAN-B.PDF")));
    ui::Navigator::instance().pop();
    s->openTile(2);
    QVERIFY(m_system.last().toString().endsWith(QStringLiteral("/images/plans-elevation/walkthrough.pdf.mp4")));
    // No snack bar may show after the first tap, since the handler returned true. The same tap
    // with m_systemOpens set to false then has to bring the message.
    QVERIFY(!ui::SnackBar::current(s));
    m_systemOpens = false;
    s->openTile(2);
    QVERIFY(ui::SnackBar::current(s));
    QCOMPARE(ui::SnackBar::current(s)->text(), QStringLiteral("Could not launch video"));
    s->openTile(3);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Image);
    QCOMPARE(m_opened.last().title, QStringLiteral("front-elevation.png"));
    ui::Navigator::instance().pop();
}

void TstLegal::plansFailures()
{
    auto &b = m_h->backend();
    // These cases run in a loop and not as Qt Test data rows, so the name is passed to QVERIFY2 to
    // tell which one failed.
    struct Case {
        const char *name;
        Reply reply;
        PlansAndElevation::Body body;
    };
    // The dividing line is not simply success against error. A refusal, an empty list and a 500
    // all count as having no plans, while a missing list, unreadable text and a lost connection
    // count as a failed load that offers Retry.
    const QList<Case> cases{
        {"refused", FakeBackend::json(refusal("No plans uploaded.")), PlansAndElevation::Body::NoRecord},
        {"empty list", FakeBackend::envelope("0", "ok", R"("plans_elevation":[])"), PlansAndElevation::Body::NoRecord},
        {"server error", Reply{500, "x"}, PlansAndElevation::Body::NoRecord},
        {"no list", FakeBackend::envelope("0", "ok"), PlansAndElevation::Body::Failed},
        {"not JSON", Reply{200, "<html>"}, PlansAndElevation::Body::Failed},
        {"no connection", Reply{200, {}, "application/json", 0, true}, PlansAndElevation::Body::Failed},
    };
    for (const Case &c : cases) {
        b.on(kPlans, c.reply);
        // The tower name is empty, so the title is the project name alone, without the " - " that
        // joins the two in plansGrid.
        auto *s = new PlansAndElevation(QStringLiteral("101"), QString(), QStringLiteral("Green Acres"), QString());
        m_h->show(s);
        QVERIFY2(waitUntil([&] { return s->body() != PlansAndElevation::Body::Loading; }), c.name);
        QVERIFY2(s->body() == c.body, c.name);
        QCOMPARE(s->title(), QStringLiteral("GREEN ACRES"));
        // "No Record Found" only after an answer without plans; no answer says so.
        if (c.body == PlansAndElevation::Body::NoRecord)
            QVERIFY2(showsText(s, QStringLiteral("No Record Found")), c.name);
        else
            QVERIFY2(showsText(s, QStringLiteral("The plans could not be loaded.")) && !showsText(s, QStringLiteral("No Record Found")), c.name);
        if (c.body == PlansAndElevation::Body::Failed) {
            // The good answer has to be registered before Retry is pressed, since the press sends
            // the request straight away.
            b.on(kPlans, FakeBackend::envelope("0", "ok", R"("plans_elevation":[{"image_name":"a.pdf","name":"A"}])"));
            QVERIFY(clickButton(s, QStringLiteral("Retry")));
            QVERIFY2(waitUntil([&] { return s->body() == PlansAndElevation::Body::Grid; }), c.name);
        }
        // Leaves the screen before the next case, so that the six screens do not pile up in the
        // navigator.
        ui::Navigator::instance().pop();
    }
}

// Produces three pictures and checks just enough to know that each screen has reached the state
// worth showing. The items are varied so that the list shows several statuses, a flag and an
// expiring date together.
void TstLegal::screenshots()
{
    QList<Legal> items = legalItems(1, 6);
    items[0].name = QStringLiteral("Title Search Report");
    items[0].status = QStringLiteral("3");
    items[0].uploadFlag = QStringLiteral("1");
    items[0].remark = QStringLiteral("Clear title for 30 years");
    items[1].name = QStringLiteral("RERA Registration");
    items[1].flagged = true;
    items[1].status = QStringLiteral("1");
    items[1].expDate = QStringLiteral("15-03-2026");
    items[1].expiring = QStringLiteral("1");
    items[1].category = QStringLiteral("Approvals");
    items[2].name = QStringLiteral("NA Conversion Order");
    items[2].status = QStringLiteral("2");
    items[2].expDate = QStringLiteral("30-06-2027");
    LegalScreen *s = openLegal(legalPage(items, "6"));
    QVERIFY(waitUntil([&] { return s->cardAt(0); }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-legal-list"));
    NotifyDateDialog *d = s->openNotifyDialog(0);
    d->initiatedPicked(QDate(2026, 1, 5));
    // Fails on purpose: the notify date was left out, so the picture shows the dialog with its
    // error text.
    QVERIFY(!d->submit());
    QTest::qWait(50);
    screenshot(d, QStringLiteral("legal-legal-notify-dialog"));
    d->finish();

    const QByteArray png = pngBytes();
    // Only front.png is given an answer. The entry missing.png has none and is expected to fail,
    // which puts a failed tile into the same picture.
    m_h->backend().onPath(QStringLiteral("/orvane-new/media/backend/images/plans-elevation/front.png"), Reply{200, png, "image/png"});
    m_h->backend().on(kPlans, FakeBackend::envelope("0", "ok", R"("plans_elevation":[
        {"image_name":"front.png","name":"Front Elevation"},{"image_name":"ground-floor.pdf","name":"Ground Floor Plan"},
        {"image_name":"walkthrough.mp4","name":"Walkthrough"},{"image_name":"missing.png","name":"Rear Elevation"}])"));
    m_h->window()->resize(1100, 700);
    auto *plans = new PlansAndElevation(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
    m_h->show(plans);
    QVERIFY(waitUntil([&] { return plans->body() == PlansAndElevation::Body::Grid; }));
    QVERIFY(waitUntil([&] { return plans->tiles().at(0)->pictureState() == PlanTile::Picture::Shown; }));
    // Both pictures must have ended, one shown and one failed, before the grab, or the result
    // would depend on how far loading had come.
    QVERIFY(waitUntil([&] { return plans->tiles().at(3)->pictureState() == PlanTile::Picture::Failed; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-plans-grid"));
}

// Supplies the program's entry point for this class. The generated moc code is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
ORVANE_TEST_MAIN(TstLegal)
#include "tst_legal.moc"
