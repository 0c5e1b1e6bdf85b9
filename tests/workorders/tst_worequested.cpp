// The requested work-order list against the fake backend: what each status
// flag sends and shows, the rows' lines, paging and the search, the date
// range, the FILTER dialog, and what a row opens.

#include "TestMain.h"
#include "WoListTestData.h"
#include "WoTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/workorders/WoDocumentsDialog.h"
#include "modules/workorders/WoOrderCard.h"
#include "modules/workorders/WoPreviewHtml.h"
#include "modules/workorders/WoRequestedView.h"
#include "modules/workorders/WoWidgets.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FilterDialog.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/kit/Kit.h"

#include <QLineEdit>
#include <QToolButton>

using namespace orvane;
using namespace orvane::workorders;
using namespace orvane::testing;
using namespace orvane::testing::wo;
using Reply = FakeBackend::Reply;

namespace {

// Web-service names, used both to script the fake backend's answers and to count or inspect the
// requests sent to it.
const QString kRqList = QStringLiteral("ws-get-wo-by-status");
const QString kRqCatalogue = QStringLiteral("ws-wo-filter-details");
const QString kRqStructure = QStringLiteral("ws-get-wo-structure");

// Two groups on purpose: filterApplyAndReset ticks the value at index 1 (id 62) and expects the
// untouched second group in the request too, so changing the order or the ids here breaks its
// expected string.
const QByteArray kRqCatalogueAnswer = R"({"Response":{"error_code":"0","msg":"ok","filter_list":[
 {"name":"Company","id":"company","details":[{"id":"61","name":"Acme Builders"},{"id":"62","name":"Shree Ganesh"}]},
 {"name":"Grade Type","id":"grade","details":[{"id":"21","name":"Shuttering Work"}]}]}})";

// Builds the arguments the list's route is opened with. A null flag leaves flag_redirect unset,
// which is not the same as setting it to an empty string; the "no flag" row depends on that.
NotificationArgs routeArgs(const QString &flag, const QString &project = QStringLiteral("101"),
                           const QString &tower = QStringLiteral("201"), const QString &assignTo = QString())
{
    NotificationArgs a;
    a.project_id = project;
    a.project_name = QStringLiteral("Skyline Heights");
    a.response.towar_id = tower;
    a.response.assign_to_id = assignTo;
    if (!flag.isNull())
        a.response.flag_redirect = flag;
    return a;
}

} // namespace

// Drives the real list screen through its route and checks it from both ends: the fields of the
// requests that reach the fake backend, and what the cards, fields and dialogs then show. One
// harness serves the whole run; init() resets it and scripts the default answers, and a test that
// needs other data replaces an answer before it opens the list.
class TstWoRequested : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Filled by the observer set in initTestCase and emptied before each test, so last() is a
    // document the running test opened.
    QList<ui::DocumentOpener::Opened> viewed;

    FakeBackend &backend() { return h->backend(); }

    // Opens the list over a blank page and returns it once its first request has ended, or null if
    // the route or the page does not come up, so callers verify the pointer first. The wait ends
    // on any state but Loading, a failed or empty first page included.
    WoRequestedView *openList(const NotificationArgs &args)
    {
        auto *below = new QWidget;
        h->show(below);
        if (!ui::Navigator::instance().pushNamed(QStringLiteral("/woRequestedViewScreen"), args))
            return nullptr;
        auto *list = waitForPage<WoRequestedView>();
        if (list) {
            // The pauses in searchRules are chosen around these 150 ms: 50 ms falls inside the
            // delay, 250 and 300 ms well past it. Change them together.
            list->setSearchDelay(150);
            waitUntil([list] { return list->list()->state() != ui::PagedListBase::State::Loading; });
            loadingClosed(list);
        }
        return list;
    }

    // Waits until the list has sent this many requests and is idle again. The number is the total
    // since the test began, not the number still to come: after the first page, the next request
    // is 2. The request is awaited before the idle check because the controller is also idle while
    // a delayed request has not started yet; the other order could return too early.
    bool settled(WoRequestedView *list, int requests)
    {
        return backend().waitFor(kRqList, requests) &&
               waitUntil([list] { return !list->list()->controller()->isLoading(); }) && loadingClosed(list);
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        // Done before a test pushes the list's route by name.
        workorders::registerModule();
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed.append(o); });
        // Answers true without opening anything, so a test run never hands an address to the
        // desktop.
        ui::SystemOpener::setHandler([](const QUrl &) { return true; });
    }

    // Runs before each test. The reset comes first, so that the preferences and answers set below
    // it are the ones the test starts with.
    void init()
    {
        h->reset();
        viewed.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        Preferences::instance().setString(PrefKey::userType, QStringLiteral("admin"));
        // Three orders on a single page: the answer gives back offset "0", the same offset the
        // first request sent, which the list takes as its end.
        backend().on(kRqList, FakeBackend::json(woPage(woOrders(0, 3), QStringLiteral("0"))));
        backend().on(kRqCatalogue, FakeBackend::json(kRqCatalogueAnswer));
        // Carries code "1" where a good answer carries "0". No test here checks what comes of it.
        backend().on(kRqStructure, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("not now")));
    }

    // ---- the status flags ----

    void whatEachFlagSendsAndShows_data()
    {
        // The list and the filter catalogue are asked for with separate status values, hence two
        // columns: "Requested" sends "3" for the list but "1" for the catalogue. The last two
        // columns say whether the FILTER button exists and whether a row offers the e-sign button.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("assignTo");
        QTest::addColumn<QString>("listStatus");
        QTest::addColumn<QString>("catalogueStatus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<bool>("eSign");
        QTest::newRow("Requested") << "Requested" << "" << "3" << "1" << "SKYLINE HEIGHTS - WORK ORDER REQUESTED" << false << false;
        QTest::newRow("Assigned") << "Assigned" << "" << "0" << "0" << "SKYLINE HEIGHTS - WORK ORDER ASSIGNED" << true << true;
        // Naming an assignee takes the FILTER button away but leaves both status values, the title
        // and the e-sign button as in the row above.
        QTest::newRow("Assigned to someone") << "Assigned" << "602" << "0" << "0" << "SKYLINE HEIGHTS - WORK ORDER ASSIGNED"
                                             << false << true;
        QTest::newRow("Issued") << "Issued" << "" << "1" << "1" << "SKYLINE HEIGHTS - WORK ORDER ISSUED" << true << true;
        // Sends an empty list status, yet takes the "ISSUED" title and the catalogue status "1".
        QTest::newRow("RequestedNew") << "RequestedNew" << "77" << "" << "1" << "SKYLINE HEIGHTS - WORK ORDER ISSUED" << false
                                      << true;
        // QString() is null, so routeArgs leaves the flag unset; writing "" here would test an
        // empty flag instead.
        QTest::newRow("no flag") << QString() << "" << "" << "1" << "SKYLINE HEIGHTS - WORK ORDER ISSUED" << true << true;
    }
    void whatEachFlagSendsAndShows()
    {
        QFETCH(QString, flag);
        QFETCH(QString, assignTo);
        QFETCH(QString, listStatus);
        QFETCH(QString, catalogueStatus);
        QFETCH(QString, title);
        QFETCH(bool, filter);
        QFETCH(bool, eSign);
        // The row is authorized in all the cases, so whether its e-sign button shows depends on
        // the flag alone.
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{woOrder(1, {{"authorize_flag", "1"}})}, QStringLiteral("0"))));
        WoRequestedView *list = openList(routeArgs(flag, QStringLiteral("101"), QStringLiteral("201"), assignTo));
        QVERIFY(list);
        // The catalogue is requested even for the flags that show no FILTER button.
        QVERIFY(backend().waitFor(kRqCatalogue));
        const auto req = backend().last(kRqList);
        // Compares the names and their order, so a field that is added, dropped or moved in the
        // list request fails here for all the flags.
        QCOMPARE(req.fields.keys(), (QStringList{"user_type", "user_id", "project_id", "towar_id", "wo_status", "limit", "offset",
                                                 "search_data", "login_type", "start_date", "end_date", "invoice_status",
                                                 "fliterlist", "assign_to_id", "device_details", "device_type"}));
        QCOMPARE(req.field("user_type"), QStringLiteral("admin"));
        QCOMPARE(req.field("wo_status"), listStatus);
        QCOMPARE(req.field("limit"), QStringLiteral("20"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        // With nothing ticked the filter is sent as an empty JSON array, not as an empty string.
        QCOMPARE(req.field("fliterlist"), QStringLiteral("[]"));
        QCOMPARE(req.field("assign_to_id"), assignTo);
        const auto cat = backend().last(kRqCatalogue);
        // Only the leading four fields are pinned for the catalogue; what follows them is left
        // open.
        QCOMPARE(cat.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "wo_status"}));
        QCOMPARE(cat.field("wo_status"), catalogueStatus);
        QCOMPARE(list->title(), title);
        QCOMPARE(list->filterButton() != nullptr, filter);
        QVERIFY(waitUntil([list] { return list->cardOf(0) != nullptr; }));
        // isVisibleTo asks whether the button is hidden within its card, whatever the state of the
        // window around it.
        QCOMPARE(list->cardOf(0)->eSignButton()->isVisibleTo(list->cardOf(0)), eSign);
        if (flag == QLatin1String("Assigned") && assignTo.isEmpty())
            screenshot(h->window(), QStringLiteral("wo-list-assigned"));
    }

    // ---- the rows ----

    void rowLines()
    {
        // Each row stands for one state. The first is a starred draft with wo_is_issued "3", the
        // second was sent back with a reason and has been checked, and the third is issued and
        // signed, with both money values blank and a sheet attached.
        QJsonArray rows{
            woOrder(1, {{"draft_flag", "1"}, {"is_star_marked", "1"}, {"wo_is_issued", "3"}}),
            woOrder(2, {{"wo_is_issued", "0"}, {"re_approved_reson", "Rates revised"}, {"re_approved_date", "14-02-2025"},
                        {"wo_checked_by", "Vikram Shah"}, {"wo_checked_by_date", "12 Feb 2025"}}),
            woOrder(3, {{"value_total", ""}, {"value_total_with_out_gst", QVariant()}, {"wo_is_issued", "1"},
                        {"authorize_flag", "1"}, {"wo_hand_sign_img", " sign.png "},
                        {"upload_note_image", QJsonArray{QJsonObject{{"image_name", "boq-sheet.pdf"}}}}}),
        };
        backend().on(kRqList, FakeBackend::json(woPage(rows, QStringLiteral("0"), QStringLiteral("0"))));
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Requested")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(2) != nullptr; }));
        WoOrderCard *draft = list->cardOf(0);
        QCOMPARE(draft->badgeText(), QStringLiteral("Requested"));
        QVERIFY(draft->showsStar());
        QVERIFY(draft->showsDraft());
        // The card shows the number in lower case; the preview opened in documentsOfARow is handed
        // WO/SKY/1001.
        QCOMPARE(draft->valueOf(QStringLiteral("Work Order Number")), QStringLiteral("wo/sky/1001"));
        // Amounts are grouped the Indian way, the last three digits and then pairs: 420000 reads
        // 4,20,000.00.
        QCOMPARE(draft->valueOf(QStringLiteral("Amount")), QStringLiteral("\u20B9 4,20,000.00"));
        QCOMPARE(draft->valueOf(QStringLiteral("Total Amount")), QStringLiteral("\u20B9 4,95,600.00"));
        QVERIFY(draft->valueOf(QStringLiteral("Checked By")).isEmpty());
        WoOrderCard *again = list->cardOf(1);
        QCOMPARE(again->badgeText(), QStringLiteral("Re-Assigned"));
        // The re-approval date arrives as 14-02-2025 and is rewritten with the month's name, while
        // the checked-by date below is expected exactly as it was sent.
        QVERIFY(showsText(again, QStringLiteral("( 14 Feb 2025 )")));
        QCOMPARE(again->valueOf(QStringLiteral("Reason")), QStringLiteral("Rates revised"));
        QVERIFY(showsText(again, QStringLiteral("Re-Approval Reason")));
        QCOMPARE(again->valueOf(QStringLiteral("Checked By")), QStringLiteral("Vikram Shah (12 Feb 2025)"));
        WoOrderCard *signedOne = list->cardOf(2);
        // The trailing space is part of the badge's text.
        QCOMPARE(signedOne->badgeText(), QStringLiteral("Issued "));
        // The two blank values do not read alike: the total falls back to "0" and the amount to
        // "0.00".
        QCOMPARE(signedOne->valueOf(QStringLiteral("Total Amount")), QStringLiteral("\u20B9 0"));
        QCOMPARE(signedOne->valueOf(QStringLiteral("Amount")), QStringLiteral("\u20B9 0.00"));
        // The signature's file name was sent with spaces around it and still counts as a
        // signature.
        QVERIFY(signedOne->showsSigned());
        QVERIFY(!signedOne->eSignButton()->isVisibleTo(signedOne)); // never in the "Requested" list
        QVERIFY(signedOne->boqButton()->isVisibleTo(signedOne));
        QVERIFY(!draft->boqButton()->isVisibleTo(draft));
        screenshot(h->window(), QStringLiteral("wo-list-requested"));
    }

    // A reason pasted from a document (10,000 characters, a line break every
    // clause) is laid out once for each width its card is measured at, and
    // not again while the list is measured, painted and scrolled at those widths.
    void aLongReasonIsLaidOutOncePerWidth()
    {
        // Whole clauses are added until the text reaches 10,000 characters, then it is cut to
        // exactly that length, so the limits below can be read as multiples of one full layout of
        // the reason.
        QString reason;
        for (int n = 1; reason.size() < 10000; ++n)
            reason += QStringLiteral("Clause %1: the contractor brings the shuttering to site before the slab is cast.\n").arg(n);
        reason.truncate(10000);
        QJsonArray rows{woOrder(1, {{"wo_is_issued", "0"}, {"re_approved_reson", reason}, {"re_approved_date", "14-02-2025"}}),
                        woOrder(2), woOrder(3)};
        backend().on(kRqList, FakeBackend::json(woPage(rows, QStringLiteral("0"), QStringLiteral("0"))));
        // A running count of the characters laid out so far, so the test compares differences
        // between two readings. The first reading is taken before the list opens, to include the
        // card's first layout.
        const auto work = [] { return ui::textLayoutWork().characters; };
        const quint64 start = work();
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Requested")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(0) != nullptr; }));
        WoOrderCard *card = list->cardOf(0);
        QCOMPARE(card->valueOf(QStringLiteral("Reason")), reason);
        QTest::qWait(50); // the list's own passes after the first page
        // The limit of 40,000 leaves room for three layouts of the reason (30,000) and 10,000
        // characters of other text. A fourth layout would use up the limit by itself, and the
        // other texts would then exceed it.
        const quint64 opened = work() - start;
        // The card's width, its size hint's and the list's first narrow pass, the card's other texts besides.
        QVERIFY2(opened <= 4 * 10000, qPrintable(QString::number(opened)));

        const quint64 before = work();
        // Repeats painting, measuring and scrolling over rows 0, 1, 2, 0, 1. The limit after the
        // loop is 1,000 characters, a tenth of the reason, so even one new layout of it fails.
        for (int i = 0; i < 5; ++i) {
            list->grab();
            card->heightForWidth(card->width());
            list->list()->scrollToRow(i % 3);
            QCoreApplication::processEvents();
        }
        // The other rows' cards come into view; the reason is not laid out again.
        QVERIFY2(work() - before < 1000, qPrintable(QString::number(work() - before)));

        // A wider window: the reason is laid out at the new width, once.
        h->window()->resize(h->window()->width() + 40, h->window()->height());
        QVERIFY(waitUntil([card] { return card->width() > 0; }));
        QTest::qWait(50);
        list->grab();
        // Counted from before the loop, so it also holds the loop's few characters. One layout at
        // the new width stays below 20,000; two would reach it before any other text is added.
        const quint64 resized = work() - before;
        QVERIFY2(resized <= 2 * 10000, qPrintable(QString::number(resized)));
    }

    void maskedAmounts()
    {
        // A later answer that drops the mask shows the totals of every row.
        backend().on(kRqList, [](const FakeBackend::Request &r) {
            return FakeBackend::json(r.field("offset") == QLatin1String("0")
                                         ? woPage(woOrders(0, 20), QStringLiteral("20"), QStringLiteral("1"))
                                         : woPage(woOrders(20, 2), QStringLiteral("20"), QString()));
        });
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Issued")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(0) != nullptr; }));
        // The mask covers the total only; the amount on the same card stays readable.
        QCOMPARE(list->cardOf(0)->valueOf(QStringLiteral("Total Amount")), QStringLiteral("\u20B9**"));
        QCOMPARE(list->cardOf(0)->valueOf(QStringLiteral("Amount")), QStringLiteral("\u20B9 4,20,000.00"));
        // The badge follows the row's own state, not the "Issued" flag the list was opened with.
        QCOMPARE(list->cardOf(0)->badgeText(), QStringLiteral("Requested"));
        list->list()->controller()->loadMore();
        QVERIFY(settled(list, 2));
        QCOMPARE(backend().last(kRqList).field("offset"), QStringLiteral("20"));
        // 20 and 2 orders: the second page is added to the first. The mask belongs to the whole
        // list and the latest answer sets it, so card 0, loaded while masked, now shows its total
        // as well.
        QCOMPARE(list->orders().size(), 22);
        QVERIFY(list->maskFlag().isEmpty());
        QCOMPARE(list->cardOf(0)->valueOf(QStringLiteral("Total Amount")), QStringLiteral("\u20B9 4,95,600.00"));
        // The same offset again: the end of the list.
        QVERIFY(!list->list()->controller()->hasMore());
    }

    // ---- search ----

    void searchRules()
    {
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Assigned")));
        QVERIFY(list);
        QVERIFY(settled(list, 1));
        typeInto(list->searchField(), QStringLiteral("Ac"));
        // Twice the search delay, so a request would have gone out by now if two characters were
        // enough.
        QTest::qWait(300);
        QCOMPARE(backend().count(kRqList), 1); // two characters send nothing

        // Two quick changes: one request, with the last text.
        list->searchField()->setText(QStringLiteral("  Acme   Ltd "));
        // Shorter than the search delay, so the second change arrives while the first is still
        // waiting to be sent.
        QTest::qWait(50);
        list->searchField()->setText(QStringLiteral("  Acme   Ltd  "));
        QVERIFY(settled(list, 2));
        // Gives a surplus request time to appear before the count is checked.
        QTest::qWait(250);
        QCOMPARE(backend().count(kRqList), 2);
        // The ends are trimmed, but the three spaces in the middle come out as two, not one.
        QCOMPARE(backend().last(kRqList).field("search_data"), QStringLiteral("Acme  Ltd"));
        QCOMPARE(backend().last(kRqList).field("offset"), QStringLiteral("0"));
        // No paging while a search term stands.
        QVERIFY(!list->list()->controller()->hasMore());

        // Emptied: the list starts again and the field lets the focus go.
        list->searchField()->setFocus();
        list->searchField()->clear();
        QVERIFY(settled(list, 3));
        QCOMPARE(backend().last(kRqList).field("search_data"), QString());
        QVERIFY(!list->searchField()->hasFocus());
    }

    // Checks that an answer to an older request cannot overwrite the result of a newer one, even
    // when it arrives last.
    void staleAnswersAreDropped()
    {
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Assigned")));
        QVERIFY(list);
        QVERIFY(settled(list, 1));
        // A slow first page after a restart, overtaken by a search.
        Reply slow = FakeBackend::json(woPage(woOrders(50, 5), QStringLiteral("5")));
        slow.delayMs = 400;
        // Serves one request only; later ones get the standing answer again.
        backend().onNext(kRqList, slow);
        list->restart();
        // The restart must have taken the slow answer before the search goes out; otherwise the
        // search itself could receive it.
        QVERIFY(backend().waitFor(kRqList, 2));
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{woOrder(77, {{"company_name", "Acme Ltd"}})}, QStringLiteral("0"))));
        // Goes straight to the controller, past the field's delay, so the search is sent well
        // within the 400 ms the older answer takes.
        list->list()->controller()->search(QStringLiteral("acme"));
        QVERIFY(backend().waitFor(kRqList, 3));
        // Longer than the 400 ms delay, so the late page of five orders has come in by the time
        // the list is expected to hold the one found order.
        QTest::qWait(600);
        QVERIFY(loadingClosed(list));
        QCOMPARE(list->orders().size(), 1);
        QCOMPARE(list->orders().first().company_name, QStringLiteral("Acme Ltd"));
    }

    // ---- dates ----

    void dateRange()
    {
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Issued")));
        QVERIFY(list);
        QVERIFY(settled(list, 1));
        list->setFromDate(QDate(2024, 3, 5));
        // The field shows month and day without leading zeros, while the request below carries the
        // same date as 2024-03-05.
        QCOMPARE(list->fromField()->text(), QStringLiteral("2024/3/5"));
        list->submitDates();
        QTest::qWait(100);
        QCOMPARE(backend().count(kRqList), 1); // Submit needs both dates
        list->setToDate(QDate(2024, 12, 31));
        list->submitDates();
        QVERIFY(settled(list, 2));
        QCOMPARE(backend().last(kRqList).field("start_date"), QStringLiteral("2024-03-05"));
        QCOMPARE(backend().last(kRqList).field("end_date"), QStringLiteral("2024-12-31"));
        QCOMPARE(backend().last(kRqList).field("offset"), QStringLiteral("0"));
        // Resetting needs no Submit: it clears the fields and sends a request with empty dates by
        // itself.
        list->resetDates();
        QVERIFY(settled(list, 3));
        QVERIFY(list->fromField()->text().isEmpty());
        QCOMPARE(backend().last(kRqList).field("start_date"), QString());
    }

    // ---- filter ----

    void filterApplyAndReset()
    {
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Assigned")));
        QVERIFY(list);
        QVERIFY(settled(list, 1));
        // The groups come from the catalogue's own request, which may end after the list's, so
        // they are awaited before the dialog is opened.
        QVERIFY(waitUntil([list] { return list->filterGroups().size() == 2; }));
        QCOMPARE(list->filterButton()->property("applied").toBool(), false);
        // The 200 ms delay leaves a gap between the request and its answer, in which the test can
        // see that the dialog is still open.
        backend().on(kRqList, [](const FakeBackend::Request &) {
            Reply r = FakeBackend::json(woPage(woOrders(0, 1), QStringLiteral("1")));
            r.delayMs = 200;
            return r;
        });
        ui::FilterDialog *d = list->openFilter();
        QVERIFY(d);
        QVERIFY(d->tapValue(1)); // Shree Ganesh
        screenshot(d, QStringLiteral("wo-list-filter"));
        QVERIFY(d->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kRqList, 2));
        // A guarded pointer, because the dialog may be deleted when it closes; the wait below
        // accepts either a deleted or a hidden dialog.
        QPointer<ui::FilterDialog> open(d);
        QVERIFY(open); // it closes when the list's request has ended
        QVERIFY(settled(list, 2));
        QVERIFY(waitUntil([&] { return open.isNull() || !open->isVisible(); }));
        // The groups keep the catalogue's form and order, but their details hold only the ticked
        // values. A group with no tick is still sent, with an empty details array.
        QCOMPARE(backend().last(kRqList).field("fliterlist"),
                 QStringLiteral("[{\"name\":\"Company\",\"id\":\"company\",\"details\":[{\"id\":\"62\",\"name\":\"Shree Ganesh\"}]},"
                                "{\"name\":\"Grade Type\",\"id\":\"grade\",\"details\":[]}]"));
        QCOMPARE(list->filterButton()->property("applied").toBool(), true);

        // The ticks are still there at the next opening; RESET sends "[]" and stays open.
        d = list->openFilter();
        QVERIFY(d);
        QCOMPARE(d->groups().first().selectedCount, 1);
        QVERIFY(d->press(QStringLiteral("RESET")));
        QVERIFY(settled(list, 3));
        QCOMPARE(backend().last(kRqList).field("fliterlist"), QStringLiteral("[]"));
        QVERIFY(d->isVisible());
        QCOMPARE(list->filterButton()->property("applied").toBool(), false);
        // RESET left the dialog open, so the test closes it itself.
        d->finish();
    }

    // ---- what a row opens ----

    void documentsOfARow()
    {
        // The three documents differ in name and address, so the checks at the end can tell which
        // one was opened.
        const QJsonArray three{QJsonObject{{"file_name", "WO-1.pdf"}, {"created_at", "10-02-2025"}, {"is_pdf", "1"},
                                           {"file_path", "http://docs.example/wo-1.pdf"}},
                               QJsonObject{{"file_name", "WO-1-R1.pdf"}, {"created_at", "18-02-2025"}, {"is_pdf", "1"},
                                           {"file_path", "http://docs.example/wo-1-r1.pdf"}},
                               QJsonObject{{"file_name", "WO-1-R2.pdf"}, {"created_at", "26-02-2025"}, {"is_pdf", "1"},
                                           {"file_path", "http://docs.example/wo-1-r2.pdf"}}};
        // One row for each case: order 1 keeps the test data's single document, order 2 has an
        // empty list and order 3 has three.
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{woOrder(1), woOrder(2, {{"arr_wo_doc", QJsonArray{}}}),
                                                                woOrder(3, {{"arr_wo_doc", three}})},
                                                     QStringLiteral("0"))));
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Requested")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(2) != nullptr; }));

        // One document: the preview at once, with the route's tower; back, and the list starts again.
        list->openOrder(0);
        auto *preview = waitForPage<WoPreviewHtml>();
        QVERIFY(preview);
        QCOMPARE(preview->args().towarId, std::optional<QString>(QStringLiteral("201")));
        QCOMPARE(preview->args().woOrderNo, QStringLiteral("WO/SKY/1001"));
        QCOMPARE(preview->args().status, QStringLiteral("Requested"));
        QCOMPARE(preview->args().woDoc->file_name, QStringLiteral("WO-1.pdf"));
        // Read while the preview is still open, so the request sent on the way back is the one
        // counted next.
        const int before = backend().count(kRqList);
        preview->titleBar()->backButton()->click();
        QVERIFY(settled(list, before + 1));
        QCOMPARE(backend().last(kRqList).field("offset"), QStringLiteral("0"));

        // No document: the dialog, empty.
        list->openOrder(1);
        auto *docs = waitForTopLevel<WoDocumentsDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->documentCount(), 0);
        docs->finish();
        // Lets the finished dialog go before the next one is looked for by type.
        QTest::qWait(20);

        // Three: the first opens the preview over the dialog, without the tower.
        list->openOrder(2);
        docs = waitForTopLevel<WoDocumentsDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->documentCount(), 3);
        screenshot(docs, QStringLiteral("wo-list-documents"));
        docs->tapDocument(0);
        preview = waitForPage<WoPreviewHtml>();
        QVERIFY(preview);
        // Opened from the dialog, the preview gets no tower at all, whereas the direct way above
        // passes the route's "201".
        QVERIFY(!preview->args().towarId.has_value());
        QPointer<WoDocumentsDialog> d(docs);
        // Going back closes the dialog as well, but the list's restart follows only after a pause:
        // 300 ms later the count is unchanged, and settled() then waits for the one request to
        // come.
        const int count = backend().count(kRqList);
        preview->titleBar()->backButton()->click();
        QVERIFY(waitUntil([&] { return d.isNull() || !d->isVisible(); }));
        QTest::qWait(300);
        QCOMPARE(backend().count(kRqList), count); // a second later
        QVERIFY(settled(list, count + 1));

        // A later one opens in the PDF viewer.
        list->openOrder(2);
        docs = waitForTopLevel<WoDocumentsDialog>();
        docs->tapDocument(2);
        QVERIFY(waitForPage<ui::PdfViewer>());
        // The observer's record shows what was handed over: the address comes from the document's
        // file_path and the title from its file_name.
        QCOMPARE(viewed.last().kind, ui::DocumentKind::Pdf);
        QCOMPARE(viewed.last().address, QUrl(QStringLiteral("http://docs.example/wo-1-r2.pdf")));
        QCOMPARE(viewed.last().title, QStringLiteral("WO-1-R2.pdf"));
    }

    void boqTiles()
    {
        // The first name has a space and the second is all capitals, to show how the address is
        // encoded and how the caption is written.
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{woOrder(1, {{"upload_note_image",
            QJsonArray{QJsonObject{{"image_name", "boq sheet.pdf"}}, QJsonObject{{"image_name", "SITE-PHOTO.JPG"}}}}})},
                                                     QStringLiteral("0"))));
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Requested")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(0) != nullptr; }));
        QTest::mouseClick(list->cardOf(0)->boqButton(), Qt::LeftButton);
        auto *tiles = waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(tiles);
        QCOMPARE(tiles->options().title, QStringLiteral("VIEW BOQ"));
        QCOMPARE(tiles->documents().size(), 2);
        // The row carries only a file name; the address is built from the backend's base and the
        // media folder. It is compared fully encoded, since the default text form of a QUrl would
        // show %20 as a space.
        QCOMPARE(tiles->documents().first().address.toString(QUrl::FullyEncoded),
                 backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/images/wo_before_image/boq%20sheet.pdf"));
        // Only the first letter stays a capital: SITE-PHOTO.JPG becomes Site-photo.jpg.
        QCOMPARE(tiles->captionOf(1), QStringLiteral("Site-photo.jpg"));
        tiles->reject(); // a tap outside does not close it
        QVERIFY(tiles->isVisible());
        QVERIFY(clickButton(tiles, QStringLiteral("Close")));
    }

    void eSignFallsBackToTheRowsProject()
    {
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{woOrder(1, {{"authorize_flag", "1"}, {"wo_hand_sign_img", "old sign.png"},
                                                                            {"project_id_fk", "104"}, {"towar_id_fk", "404"}})},
                                                     QStringLiteral("0"))));
        // The route brings a project of one space and no tower. Both count as missing, so the
        // order to be signed takes 104 and 404 from the row.
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Assigned"), QStringLiteral(" "), QString()));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->cardOf(0) != nullptr; }));
        ui::SignatureUploadDialog *d = list->eSign(0);
        QVERIFY(d);
        QCOMPARE(d->order().projectId, QStringLiteral("104"));
        QCOMPARE(d->order().towarId, QStringLiteral("404"));
        QCOMPARE(d->order().orderId, QStringLiteral("9001"));
        // The signature already stored for the row is passed on as a full address, with the space
        // in its name encoded.
        QCOMPARE(d->order().signatureUrl,
                 backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/wo-hand-sign/old%20sign.png"));
        QCOMPARE(d->upload().operation.name(), QStringLiteral("ws-set-wo-hand-sign"));
        // Closing the dialog without uploading anything still makes the list load again, once.
        const int before = backend().count(kRqList);
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QVERIFY(settled(list, before + 1)); // whatever it returns
    }

    void failedFirstPageOffersRetry()
    {
        // Only the first request fails; Retry then meets the default answer from init() and the
        // rows appear.
        backend().onNext(kRqList, Reply{500, "{}"});
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Issued")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->list()->state() == ui::PagedListBase::State::Failed; }));
        // The loading indicator has to go after a failure too, not only after a good answer.
        QVERIFY(loadingClosed(list));
        screenshot(h->window(), QStringLiteral("wo-list-retry"));
        QVERIFY(clickButton(list->list(), QStringLiteral("Retry")));
        QVERIFY(waitUntil([list] { return list->list()->state() == ui::PagedListBase::State::Rows; }));
    }

    // A good answer without orders ends in the Empty state with its own text, apart from the
    // Failed state that offers Retry.
    void emptyAnswerSaysNoRecord()
    {
        backend().on(kRqList, FakeBackend::json(woPage(QJsonArray{}, QStringLiteral("0"))));
        WoRequestedView *list = openList(routeArgs(QStringLiteral("Issued")));
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return list->list()->state() == ui::PagedListBase::State::Empty; }));
        QCOMPARE(list->list()->emptyText(), QStringLiteral("No Record Found"));
    }
};

// The moc file is included after it because the class with Q_OBJECT is declared in this source
// file and not in a header.
ORVANE_TEST_MAIN(TstWoRequested)
#include "tst_worequested.moc"
