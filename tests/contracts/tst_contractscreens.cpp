// The contract screens against the fake backend: what each list sends, in
// order; searching, paging and superseded answers; the pickers; where cards
// lead; the detail's groups, summary and debits; certification with its
// upload; invoices and payments; failures that offer "Retry".

#include "TestMain.h"
#include "ContractTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/contracts/ContractAmtPaidView.h"
#include "ui/CardScroller.h"
#include "modules/contracts/ContractCard.h"
#include "modules/contracts/ContractWidgets.h"
#include "modules/contracts/Contracts.h"
#include "modules/contracts/MyContractsDetailView.h"
#include "modules/contracts/MyContractsSubView.h"
#include "modules/contracts/MyContractsView.h"
#include "modules/contracts/MycontractListView.h"
#include "modules/contracts/WoInvoiceList.h"
#include "modules/contracts/WorkOrderQuantification.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/BusyAnimation.h"
#include "ui/PagedListView.h"
#include "ui/PickedFilesStrip.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::contracts;
using namespace orvane::testing;
using namespace orvane::testing::contracts;
using Reply = FakeBackend::Reply;

namespace {

// The names below are used twice in each test: to register an answer with on() or onNext(), and to
// look up what a screen sent with waitFor(), count() and last(). Sharing one constant keeps the
// two sides on the same operation.
const QString kOpCategories = QStringLiteral("ws-get-group-contractor-category-list");
const QString kOpContractors = QStringLiteral("ws-get-group-contractor-list");
const QString kOpCompany = QStringLiteral("ws-get-group-company-contractor-list");
const QString kOpDetails = QStringLiteral("ws-get-contractor-details");
const QString kOpHistory = QStringLiteral("ws-list-wo-quatification");
const QString kOpCertify = QStringLiteral("ws-set-wo-quatification");
const QString kOpInvoices = QStringLiteral("ws-wo-invoice-list");
const QString kOpPayments = QStringLiteral("ws-get-contractor-payement");

// The default answer mixes number and string forms on purpose: count is 9 in one row and "8" in
// another, and paid_amount is a string beside numeric totals. The fourth category has no name,
// which the search test relies on. Skyline Heights carries two towers and Green Acres an empty
// list, so the pickers can be tried with and without towers.
QByteArray categoriesAnswer(const QByteArray &names = R"([{"id":"11","name":"Brick Work","developer_id":"901","count":9},
 {"id":"12","name":"Plumbing","developer_id":"901","count":6},{"id":"13","name":"RCC","developer_id":"901","count":"8"},
 {"id":"14","developer_id":"901","count":1}])",
                            const QByteArray &account = "1")
{
    return R"({"Response":{"error_code":"0","msg":"ok","account_flag":")" + account + R"(","fianl_result":)" + names +
           R"(,"total_btm_bar":{"total_payment":4250000,"due_amount":2860000.5,"paid_amount":"1975000","over_due_amount":885000},
 "order_list":[{"id":"101","name":"Skyline Heights","towar_list":[{"towar_id":"201","towar_name":"Tower A"},{"towar_id":"202","towar_name":"Tower B"}]},
 {"id":"102","name":"Green Acres","towar_list":[]}]}})";
}

// Builds one contractor row whose values all follow from i, so a test can predict them. For i = 1
// the order number is WO/SKY/1001, the order id 701, the company "Company 1" with id "61", and the
// due amount "0"; even rows owe 1250.5. Row 2 is the only consultant. The marker %2 stands twice
// in the text and both places take the same argument.
QByteArray contractRow(int i, const QString &no = QString(), const QString &pct = QStringLiteral("45.6"))
{
    // The test is for a null string, not an empty one: leaving the argument out gives the numbered
    // default, while a caller that passes "--" gets exactly that in the row.
    const QString number = no.isNull() ? QStringLiteral("WO/SKY/%1").arg(1000 + i) : no;
    return QStringLiteral(R"({"company_type":"%1","mst_company_name":"Company %2","grade_id":"21","wo_order_no":"%3",
 "wo_order_id":"%4","project_id":"101","towar_id":"201","project_name":"Skyline Heights","contract_type":"Brick Work",
 "dueamount":"%5","total_percentage":"%6","wo_order_count":"3","wo_runing_status":"0","upload_note_image":[{"image_name":"boq.pdf"},{"image_name":"PLAN.PDF"},{"image_name":"site.jpg"}],
 "pending_invoice":"1","total_invoice":"3","company_id_fk":"6%2"})")
        .arg(i == 2 ? QStringLiteral("consultant") : QStringLiteral("contractor"))
        .arg(i)
        .arg(number)
        .arg(700 + i)
        .arg(i % 2 ? QStringLiteral("0") : QStringLiteral("1250.5"))
        .arg(pct)
        .toUtf8();
}

// Wraps ready-made rows in a page. The offset is the paging signal: "20" tells the list where the
// next page starts, and an empty string ends the paging. The totals are fixed so that the cost to
// complete comes to 500 for whatever rows are passed.
QByteArray contractorsAnswer(const QList<QByteArray> &rows, const QString &offset,
                             const QByteArray &towers = R"([{"towar_id":"201","towar_name":"Tower A"},{"towar_id":"202","towar_name":"Tower B"}])")
{
    // The array is joined by hand with a comma before each row but the first, so an empty list of
    // rows still gives a valid "[]".
    QByteArray list = "[";
    for (int i = 0; i < rows.size(); ++i)
        list += (i ? "," : "") + rows.at(i);
    list += "]";
    return R"({"Response":{"error_code":"0","msg":"ok","account_flag":"1","offset":")" + offset.toUtf8() +
           R"(","contract_lists":)" + list +
           R"(,"total_bar":{"total_amount":"1000","work_done":"600","total_paid":"400","payables":"250","discount_amount":"100"},
 "order_list":[{"id":"101","name":"Skyline Heights","towar_list":[{"towar_id":"201","towar_name":"Tower A"},{"towar_id":"202","towar_name":"Tower B"}]},{"id":"102","name":"Green Acres"}],
 "towar_list":)" + towers + "}}";
}

// Gives n consecutive rows starting at first. Pages built from ranges that don't overlap, such as
// 0 to 19 and 20 to 22, hold different order ids, so an appended page can't be mistaken for a
// repeat of the first.
QList<QByteArray> rowsFrom(int first, int n)
{
    QList<QByteArray> out;
    for (int i = first; i < first + n; ++i)
        out.append(contractRow(i));
    return out;
}

// The expected figures of the detail tests come from these numbers. The percentages 40, 30, 20 and
// 0 add up to 90 and the completed ones to 40. The keys run A, A, B, A, so a screen that groups
// neighbours shows three groups, where one that merged equal keys would show two. The two debits
// add up to 30000, but the header says 25000, which lets a test tell which source a figure was
// taken from.
const QByteArray kDetailAnswer = R"({"Response":{"error_code":"0","msg":"ok",
 "discount_arr":[{"discount_amount":"25000","discount_image":"debit-note.pdf","discount_description":"Wastage","discount_add_date":"2025-03-04 10:15:00"},
                 {"discount_amount":"5000","discount_image":"damage.JPG","discount_description":"Railing","discount_add_date":"2025-03-10"}],
 "header_part":{"value_one":"10000","value_two":" ","value_total":"1180000","gst_percentage":"18","discount_amount":"25000",
   "retention_amount":"50000","sub_total":"1000000","gst_amount":"180000","wo_type_order":"0","wo_tds":"10000"},
 "contractor_details":[
   {"trans_id":"9001","name":"brick work ground floor","header_name":"Brick work","key":"A","percentage":"40","amount":"400000","percentage_completed":"20","amount_completed":"200000","due_flag":"1","partial_flag":"1"},
   {"trans_id":"9002","name":"first floor","header_name":"Brick work","key":"A","percentage":"30","amount":"300000","percentage_completed":"0","amount_completed":"0","due_flag":"2","partial_flag":"1"},
   {"trans_id":"9003","name":"internal plaster","header_name":"Plaster","key":"B","percentage":"20","amount":"200000","percentage_completed":"20","amount_completed":"200000","due_flag":"3"},
   {"trans_id":"9004","name":"parapet","header_name":"Brick work","key":"A","percentage":"0","amount":"0","percentage_completed":"0","amount_completed":"0"}],
 "total_bar":{"total_amount":"1180000","work_done":"472000","total_paid":"300000","payables":"172000"}}})";

// The wo_order_id given here, 721, is the one the payments request is expected to carry later, so
// changing it means changing that check too.
NotificationArgs detailArgs()
{
    NotificationArgs n;
    n.project_id = QStringLiteral("101");
    n.project_name = QStringLiteral("Skyline Heights");
    n.response.towar_id = QStringLiteral("201");
    n.response.wo_order_no = QStringLiteral("WO/SKY/1021");
    n.response.wo_order_id = QStringLiteral("721");
    return n;
}

// A line with 20 already completed, out of 40 unless the caller passes another percentage. The
// unit "cum" is always set, but it is expected on the screen only when the order is certified by
// quantity.
details::ContractorDetail certifyLine(const QString &pct = QStringLiteral("40"))
{
    details::ContractorDetail l;
    l.trans_id = QStringLiteral("9001");
    l.name = QStringLiteral("brick work ground floor");
    l.percentage = pct;
    l.amount = QStringLiteral("400000");
    l.percentage_completed = QStringLiteral("20");
    l.amount_completed = QStringLiteral("200000");
    l.wo_unit_name = QStringLiteral("cum");
    return l;
}

// The two values, 12 and 8, add up to the certified total of 20 that the tests expect. One entry
// separates date and time with a space and the other with a "T", so both forms go through the
// parser. Only the first entry has lab reports, which is why the document test opens entry 0.
const QByteArray kHistoryAnswer = R"({"Response":{"error_code":"0","msg":"ok","quatification_list":[
 {"wo_quatification_value":"12","wo_quatification_update_at":"2025-02-10 09:30:00","wo_quatification_created_at":"2025-02-10 09:30:00","wo_quatification_remark":"Lintel","lab_report":["fact.pdf","site.jpg"]},
 {"wo_quatification_value":"8","wo_quatification_update_at":"2025-03-02T16:45:00","wo_quatification_created_at":"2025-03-02T16:45:00","wo_quatification_remark":"Roof","lab_report":[]}]}})";

// Names Tower B rather than the first tower, so a screen that ignored the context and fell back to
// the first tower would show up in the request and in the title.
ProjectContext skylineContext()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("202");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower B");
    return c;
}

} // namespace

// Each test follows the same path: register the answers, show a screen through the harness, wait
// for its request at the fake backend, compare the fields sent, then wait for the state or text
// the answer should produce. The screens work asynchronously, so a check that depends on an answer
// stands behind waitFor() or waitUntil(). The harness lives for the whole run, while init() puts
// the answers and the recorded state back before each test and each data row.
class TstContractScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Filled by the observer set in initTestCase() and emptied by init(). Tests wait for it to
    // become non-empty before they read last(), which must not be called on an empty list.
    QList<ui::DocumentOpener::Opened> opened;
    ProjectContext previewContext;
    std::optional<workorders::WoPreviewArgs> previewArgs;
    // Set back to 0 before each test, unlike previewArgs and previewContext, which keep their last
    // values. The count is therefore what proves that a preview was asked for in the running test.
    int previews = 0;

    FakeBackend &backend() { return h->backend(); }

    // Hands the screen back with its own type, so a test can create and show it in one expression
    // and still call the methods of that class.
    template <class Screen>
    Screen *showScreen(Screen *s)
    {
        h->show(s);
        return s;
    }

    // Shows the contractors page and returns once its first request has been answered. The wait is
    // for leaving Loading rather than for rows, so it also serves the test whose first page fails;
    // callers that need rows have to check the state or the row count themselves.
    MyContractsView *openContractors(const ContractsArgs &a)
    {
        auto *v = showScreen(new MyContractsView(a));
        backend().waitFor(kOpContractors);
        waitUntil([v] { return v->list()->state() != ui::PagedListBase::State::Loading; });
        return v;
    }

private Q_SLOTS:
    // Runs once before all tests. The registrations and the observer stay in place for the whole
    // run, and the lambdas capture this, so the recorded values end up in the members above.
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        orvane::contracts::registerModule();
        // The work-order document belongs to another module: a page that remembers what it was asked.
        ui::ScreenRegistry::instance().add<workorders::WoPreviewArgs>([this](const workorders::WoPreviewArgs &a, const ProjectContext &c) {
            previewContext = c;
            previewArgs = a;
            ++previews;
            return new QWidget;
        });
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { opened.append(o); });
        // The handler opens nothing and only answers true, so a document that is handed on counts
        // as opened and the run doesn't depend on a viewer being installed.
        ui::SystemOpener::setHandler([](const QUrl &) { return true; });
    }

    // QtTest calls this before each test function and, for tests with data, before each row.
    // Answers set by on() in a test are replaced here by the usual ones for the operations listed.
    // Certifying has no usual answer, so a test that submits has to register its own.
    void init()
    {
        h->reset();
        opened.clear();
        previews = 0;
        closeAllDialogs();
        // These settings come back in the requests: the mobile number is expected as user_id, the
        // login type as login_type, and the upload token as the bearer value of the certification
        // upload.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        backend().on(kOpCategories, FakeBackend::json(categoriesAnswer()));
        backend().clearRequests();
        backend().on(kOpContractors, FakeBackend::json(contractorsAnswer(rowsFrom(0, 3), QString())));
        backend().on(kOpCompany, FakeBackend::json(R"({"Response":{"error_code":"0","offset":"","contract_lists":[],
 "total_bar":{"total_amount":"10","work_done":"0","total_paid":"4","payables":"6","discount_amount":""},"order_list":[]}})"));
        backend().on(kOpDetails, FakeBackend::json(kDetailAnswer));
        backend().on(kOpHistory, FakeBackend::json(kHistoryAnswer));
        backend().on(kOpInvoices, FakeBackend::json(R"({"Response":{"error_code":"0","invoice_data":[]}})"));
        backend().on(kOpPayments, FakeBackend::json(R"({"Response":{"error_code":"0","payment_details":[]}})"));
    }

    void cleanup() { closeAllDialogs(); }

    // ---- entry ----

    // The side menu (by the user's group flag) and the hub (by the tile's)
    // open the categories or the contractors.
    void entryByGroupFlag_data()
    {
        // The four rows cover each pairing of entry point and group flag. The flag alone decides
        // which screen is expected; the entry point decides the back arrow and the title.
        QTest::addColumn<bool>("side");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<QString>("screen");
        QTest::newRow("side menu, grouped") << true << true << "MycontractListView";
        QTest::newRow("side menu, not grouped") << true << false << "MyContractsView";
        QTest::newRow("hub, grouped") << false << true << "MycontractListView";
        QTest::newRow("hub, not grouped") << false << false << "MyContractsView";
    }
    void entryByGroupFlag()
    {
        QFETCH(bool, side);
        QFETCH(bool, categories);
        QFETCH(QString, screen);
        const ProjectContext ctx = side ? ProjectContext::sideMenu() : skylineContext();
        // The registry picks the screen by the type of the argument, so the choice has to be made
        // between two calls and can't be a value passed to one. Going through the registry also
        // checks what registerModule() registered, which constructing the screens directly would
        // not.
        QWidget *w = categories ? ui::ScreenRegistry::instance().create(ContractCategoriesArgs{}, ctx)
                                : ui::ScreenRegistry::instance().create(ContractorsArgs{}, ctx);
        QVERIFY(w);
        QCOMPARE(w->objectName(), screen);
        h->show(w);
        auto *bar = w->findChild<ui::ViewerTitleBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->backButton()->isVisible(), !side); // a side-menu page has no back arrow
        QString title = bar->title();
        QCOMPARE(title, side ? (screen == "MyContractsView" ? QStringLiteral("MY CONTRACTS") : QStringLiteral("ALL PROJECTS"))
                             : QStringLiteral("SKYLINE HEIGHTS - TOWER B"));
        QVERIFY(waitUntil([this] { return !backend().requests().isEmpty(); })); // its first request is on its way
    }

    // ---- categories ----

    void categoriesFromTheSideMenu()
    {
        // Walks the whole life of the categories page: the request, the totals, the search and the
        // way on to the contractors. The side-menu context has no project, so project_id and
        // towar_id are expected to be sent, but empty.
        auto *v = showScreen(new MycontractListView(ProjectContext::sideMenu()));
        QVERIFY(backend().waitFor(kOpCategories));
        const auto req = backend().last(kOpCategories);
        // Comparing the list of keys checks the names, their order and that nothing else is sent,
        // all at once. A new or moved field in the request has to be changed here as well.
        QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "login_type",
                                                 "device_details", "device_type"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("project_id"), QString());
        QCOMPARE(req.field("towar_id"), QString());
        QCOMPARE(req.field("limit"), QStringLiteral("20"));
        QCOMPARE(req.field("login_type"), QStringLiteral("developer"));
        QVERIFY(waitUntil([v] { return v->shown().size() == 4; }));
        QCOMPARE(v->projectSelectorText(), QStringLiteral("All"));
        QCOMPARE(v->towerSelectorText(), QString()); // no towers before a project is chosen
        // The totals are waited for on their own, because the rows being there doesn't promise
        // that the bar is too. Amounts are grouped the Indian way, so 4250000 reads 42,50,000.00,
        // while the cost line shows the number as it was sent.
        QVERIFY(waitUntil([v] { return v->totals() && showsText(v->totals(), QStringLiteral("₹ 42,50,000.00")); }));
        QVERIFY(showsText(v->totals(), QStringLiteral("₹ 8,85,000.00")));
        QVERIFY(showsText(v->totals(), QStringLiteral("Cost to Complete : 4250000")));
        screenshot(h->window(), QStringLiteral("contracts-categories"));

        // Typing goes through real key events, so the filter runs as it does for a user. The match
        // ignores case: "br" finds "Brick Work" and neither of the other two names. The field is
        // then emptied with two backspaces, one for each letter.
        typeText(v->searchField(), QStringLiteral("br"));
        QCOMPARE(v->shown().size(), 1);
        QCOMPARE(v->shown().first().name, QStringLiteral("Brick Work"));
        QTest::keyClick(v->searchField(), Qt::Key_Backspace);
        QTest::keyClick(v->searchField(), Qt::Key_Backspace);
        // After any search, a category without a name stays out, even for an empty text.
        QCOMPARE(v->searchField()->text(), QString());
        QCOMPARE(v->shown().size(), 3);

        // The row number counts the rows shown, not the rows received. With the search empty again
        // row 0 is "Brick Work", whose id 11 must arrive as category_id.
        v->openRow(0);
        auto *next = waitForContractPage<MyContractsView>();
        QVERIFY(next);
        QVERIFY(backend().waitFor(kOpContractors));
        QCOMPARE(backend().last(kOpContractors).field("category_id"), QStringLiteral("11"));
        QCOMPARE(next->title(), QStringLiteral("ALL PROJECT")); // the row passes the screen's own context on
    }

    // Checks that choosing and fetching are separate steps in this picker: a tap changes the
    // selection, ADD sends the request and CLOSE doesn't. The request counts of 1, 2 and 3 run
    // through the whole test, so an extra fetch at any step makes a later check look at the wrong
    // request.
    void categoryPickers()
    {
        auto *v = showScreen(new MycontractListView(ProjectContext::sideMenu()));
        QVERIFY(waitUntil([v] { return v->shown().size() == 4; }));
        typeText(v->searchField(), QStringLiteral("Sky"));
        v->openProjectPicker();
        auto *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("SELECT PROJECT"));
        QCOMPARE(d->searchText(), QStringLiteral("Sky")); // the picker searches with the category text
        QVERIFY(d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        // A short turn of the event loop, so that a request started by CLOSE would have had a
        // chance to reach the backend before the count is read.
        QTest::qWait(20);
        QCOMPARE(backend().count(kOpCategories), 1); // CLOSE fetches nothing
        QCOMPARE(v->projectSelectorText(), QStringLiteral("Skyline Heights"));
        QCOMPARE(v->towerSelectorText(), QStringLiteral("All"));

        v->openTowerPicker();
        d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d && d->tapLine(1));
        QVERIFY(d->press(QStringLiteral("ADD")));
        QVERIFY(backend().waitFor(kOpCategories, 2));
        QCOMPARE(backend().last(kOpCategories).field("project_id"), QStringLiteral("101"));
        QCOMPARE(backend().last(kOpCategories).field("towar_id"), QStringLiteral("202"));
        QCOMPARE(v->towerSelectorText(), QStringLiteral("Tower B"));

        // Another project: its tower starts at "All", so no tower of Skyline Heights is sent for Green Acres.
        v->openProjectPicker();
        d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d && d->tapLine(1));
        QVERIFY(d->press(QStringLiteral("ADD")));
        QVERIFY(backend().waitFor(kOpCategories, 3));
        QCOMPARE(backend().last(kOpCategories).field("project_id"), QStringLiteral("102"));
        QCOMPARE(backend().last(kOpCategories).field("towar_id"), QString());
        // Green Acres has an empty tower list, so the selector is blank here. "All" is shown only
        // for a project that has towers to choose from.
        QCOMPARE(v->towerSelectorText(), QString());
    }

    void categoriesKeepTheNewestAnswer()
    {
        Reply slow = FakeBackend::json(categoriesAnswer(R"([{"id":"1","name":"Old","count":1}])"));
        slow.delayMs = 600;
        // The slow answer is meant for the first request alone and has to be queued before the
        // page is shown, since showing it sends that request. The second request then gets the
        // usual answer from init().
        backend().onNext(kOpCategories, slow);
        auto *v = showScreen(new MycontractListView(skylineContext()));
        QVERIFY(backend().waitFor(kOpCategories));
        v->fetch(); // answered at once with the usual four
        QVERIFY(waitUntil([v] { return v->shown().size() == 4; }));
        // Waits past the 600 ms of the slow answer. Without this the test would end before the old
        // answer arrived and would pass even if the page accepted it.
        QTest::qWait(800);
        QCOMPARE(v->shown().size(), 4); // the older, slower answer is dropped
        QCOMPARE(v->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER B"));
    }

    void categoriesWithoutTotals()
    {
        // An empty category list together with account flag "0". The page must show its empty
        // text, and totals() must be null rather than a bar of zeros, even though the answer does
        // contain totals.
        backend().on(kOpCategories, FakeBackend::json(categoriesAnswer("[]", "0")));
        auto *v = showScreen(new MycontractListView(skylineContext()));
        QVERIFY(backend().waitFor(kOpCategories));
        QVERIFY(waitUntil([v] { return showsText(v, QStringLiteral("No Data Found")); }));
        QVERIFY(!v->totals());
    }

    // ---- contractors ----

    void contractorsFieldsAndPages()
    {
        // Answers according to the offset asked for: "0" gets twenty rows and the next offset
        // "20", and "20" gets three rows and an empty offset. Because the answer follows from the
        // request, the test doesn't depend on how often a page is fetched.
        backend().on(kOpContractors, [](const FakeBackend::Request &r) {
            if (r.field("offset") == QLatin1String("20"))
                return FakeBackend::json(contractorsAnswer(rowsFrom(20, 3), QString()));
            return FakeBackend::json(contractorsAnswer(rowsFrom(0, 20), QStringLiteral("20")));
        });
        ContractsArgs a{skylineContext(), QStringLiteral("11"), QStringLiteral("901")};
        auto *v = openContractors(a);
        const auto req = backend().last(kOpContractors);
        QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "search_data",
                                                 "login_type", "category_id", "device_details", "device_type"}));
        QCOMPARE(req.field("project_id"), QStringLiteral("101"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("202"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        QCOMPARE(req.field("category_id"), QStringLiteral("11"));
        QCOMPARE(v->list()->rowCount(), 20);
        // "All Tower" is put in front by the screen, as the answer names only the two towers. The
        // selector shows the tower from the context in capitals, so a page opened for Tower B
        // starts on it.
        QCOMPARE(v->towerNames(), (QStringList{"All Tower", "Tower A", "Tower B"}));
        QCOMPARE(v->towerSelectorText(), QStringLiteral("TOWER B"));
        QCOMPARE(v->costToComplete(), 500.0); // 1000 - (400 + 100)
        QVERIFY(waitUntil([v] { return v->totals() && showsText(v->totals(), QStringLiteral("Cost to Complete: ₹ 500.00")); }));
        // Asks the controller for the next page directly instead of scrolling, so the result
        // doesn't depend on the window height or on how tall the cards are. Twenty rows and three
        // more give 23, and the empty offset of the second answer then ends the paging.
        v->list()->controller()->loadMore();
        QVERIFY(backend().waitFor(kOpContractors, 2));
        QCOMPARE(backend().last(kOpContractors).field("offset"), QStringLiteral("20"));
        QVERIFY(waitUntil([v] { return v->list()->rowCount() == 23; }));
        QVERIFY(!v->list()->controller()->hasMore());
        screenshot(h->window(), QStringLiteral("contracts-contractors"));
    }

    void contractorsSearch()
    {
        auto *v = openContractors({skylineContext(), QString(), QString()});
        QCOMPARE(backend().count(kOpContractors), 1);
        typeText(v->searchField(), QStringLiteral("Ac"));
        // Longer than the one-second pause after typing, so a request for the two letters would
        // have been sent by now if the screen allowed it.
        QTest::qWait(1300);
        QCOMPARE(backend().count(kOpContractors), 1); // two characters send nothing
        // Adds to the "Ac" already in the field, which gives "Acme  Ltd " with two inner blanks
        // and one at the end. The request must carry "Acme Ltd", with the outer blanks cut and the
        // inner ones reduced to one.
        typeText(v->searchField(), QStringLiteral("me  Ltd "));
        QVERIFY(backend().waitFor(kOpContractors, 2, 3000));
        QTest::qWait(300);
        QCOMPARE(backend().count(kOpContractors), 2); // one request for the pause
        QCOMPARE(backend().last(kOpContractors).field("search_data"), QStringLiteral("Acme Ltd"));
        QCOMPARE(backend().last(kOpContractors).field("offset"), QStringLiteral("0"));
        QVERIFY(waitUntil([v] { return !v->list()->controller()->isLoading(); }));
        QVERIFY(!v->list()->controller()->hasMore()); // no paging while a search stands
        // Emptying the field is a change of its own: it fetches the full list again from offset 0,
        // although an empty text is shorter than the length a search needs. The field is also
        // expected to give up the focus.
        v->searchField()->clear();
        QVERIFY(backend().waitFor(kOpContractors, 3, 3000));
        QCOMPARE(backend().last(kOpContractors).field("search_data"), QString());
        QCOMPARE(backend().last(kOpContractors).field("offset"), QStringLiteral("0"));
        QVERIFY(!v->searchField()->hasFocus());
    }

    // The times have to fit together. The search goes out about 1000 ms after typing and is
    // answered at once, and the first page is due at 1800 ms. The wait of 1300 ms after the
    // searched rows ends near 2300 ms, well after the old page has come in. The row counts, 20
    // against 2, show which answer was kept.
    void contractorsDropSupersededPages()
    {
        Reply slow = FakeBackend::json(contractorsAnswer(rowsFrom(0, 20), QStringLiteral("20")));
        slow.delayMs = 1800; // still on its way when the search (1 s after typing) is sent
        // Queued before the page is shown, so the first request takes it. The two-row answer is
        // registered only after that request has been seen, which leaves it for the search.
        backend().onNext(kOpContractors, slow);
        auto *v = showScreen(new MyContractsView({skylineContext(), QString(), QString()}));
        QVERIFY(backend().waitFor(kOpContractors));
        // A search starts while the first page is on its way.
        backend().on(kOpContractors, FakeBackend::json(contractorsAnswer(rowsFrom(30, 2), QString())));
        typeText(v->searchField(), QStringLiteral("Company 3"));
        QVERIFY(backend().waitFor(kOpContractors, 2, 3000));
        QVERIFY(waitUntil([v] { return v->list()->rowCount() == 2; }));
        QTest::qWait(1300);
        QCOMPARE(v->list()->rowCount(), 2); // the old page never lands in the searched list
        QCOMPARE(backend().last(kOpContractors).field("search_data"), QStringLiteral("Company 3"));
    }

    void contractorsSideMenuPickers()
    {
        auto *v = openContractors({ProjectContext::sideMenu(), QString(), QString()});
        QCOMPARE(v->title(), QStringLiteral("MY CONTRACTS"));
        QCOMPARE(v->projectSelectorText(), QStringLiteral("ALL PROJECTS"));
        QCOMPARE(v->towerSelectorText(), QString());
        QCOMPARE(backend().last(kOpContractors).field("project_id"), QString());
        v->openProjectPicker();
        auto *d = waitForTopLevel<ui::ChoiceDialog>();
        // Here the tap itself sends the request. No button has to be pressed, unlike in the
        // pickers of the categories page.
        QVERIFY(d && d->tapLine(0)); // Skyline Heights, two towers
        QVERIFY(backend().waitFor(kOpContractors, 2));
        QCOMPARE(backend().last(kOpContractors).field("project_id"), QStringLiteral("101"));
        QCOMPARE(v->towerSelectorText(), QStringLiteral("ALL TOWER"));
        QCOMPARE(v->towerNames(), (QStringList{"All Tower", "Tower A", "Tower B"}));
        // Green Acres comes without a towar_list in this answer, not even an empty one, and that
        // must count as having no towers. The blank selector is checked straight after the choice,
        // without waiting for the new answer.
        v->chooseProject(1); // Green Acres, no towers
        QCOMPARE(v->towerSelectorText(), QString());
    }

    // Follows one list through everything a card can lead to. Row 0 has "--" for its order number
    // and stands for a company with several orders, row 1 is a single order, and row 2 is a single
    // order without a percentage. After each page it opens, the test goes back to the list, so the
    // next step starts from the same place.
    void contractorCards()
    {
        backend().on(kOpContractors, FakeBackend::json(contractorsAnswer(
                                        {contractRow(0, QStringLiteral("--"), QStringLiteral("--")), contractRow(1),
                                         contractRow(2, QString(), QStringLiteral("--"))},
                                        QString())));
        ContractsArgs a{ProjectContext::sideMenu(), QStringLiteral("11"), QStringLiteral("901")};
        auto *v = openContractors(a);
        QVERIFY(waitUntil([v] { return v->cardOf(2) != nullptr; }));
        ContractCard *grouped = v->cardOf(0);
        QCOMPARE(grouped->lineTexts().at(1), QStringLiteral("No. of Work Order - 3"));
        QVERIFY(grouped->ringText().isEmpty());
        // isHidden() is used because it tells whether the card itself hid the button. isVisible()
        // would also be false when just a parent is not on the screen, and so would prove nothing
        // about the card.
        QVERIFY(grouped->viewWoButton()->isHidden() && grouped->viewBoqButton()->isHidden() &&
                grouped->viewInvoiceButton()->isHidden());
        ContractCard *one = v->cardOf(1);
        QCOMPARE(one->lineTexts().at(1), QStringLiteral("Work Order Number - WO/SKY/1001"));
        // The 45.6 of the row is rounded to a whole number, not cut off. A "--" in a card with an
        // order number reads 0%, while the grouped card above has no ring text at all.
        QCOMPARE(one->ringText(), QStringLiteral("46%"));
        QVERIFY(!one->viewWoButton()->isHidden());
        QCOMPARE(v->cardOf(2)->lineTexts().first(), QStringLiteral("Consultant Name - Company 2"));
        QCOMPARE(v->cardOf(2)->ringText(), QStringLiteral("0%"));
        QCOMPARE(one->lineTexts().at(5), QStringLiteral("Status - Open"));

        // The grouped company: its work orders, with the row's own project (the side menu has none).
        v->openCard(0);
        auto *sub = waitForContractPage<MyContractsSubView>();
        QVERIFY(sub);
        QVERIFY(backend().waitFor(kOpCompany));
        const auto sreq = backend().last(kOpCompany);
        QCOMPARE(sreq.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "grade_id", "company_id", "limit",
                                                  "offset", "search_data", "login_type", "category_id", "developer_id",
                                                  "device_details", "device_type"}));
        // Project and tower come from the row and the company id 60 from its company_id_fk,
        // whereas developer_id comes from the arguments the list was opened with. The request
        // therefore joins two sources, and either could be lost on the way.
        QCOMPARE(sreq.field("project_id"), QStringLiteral("101"));
        QCOMPARE(sreq.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(sreq.field("company_id"), QStringLiteral("60"));
        QCOMPARE(sreq.field("developer_id"), QStringLiteral("901"));
        QCOMPARE(sub->title(), QStringLiteral("SKYLINE HEIGHTS - COMPANY 0"));
        QVERIFY(waitUntil([sub] { return sub->totals() != nullptr; }));
        QCOMPARE(sub->costToComplete(), 6.0); // 10 - (4 + empty discount)
        ui::Navigator::instance().popPage(sub);

        // One work order: the document, the bill of quantities, the invoices, the detail.
        v->viewWo(1);
        QCOMPARE(previews, 1);
        QVERIFY(previewArgs);
        QCOMPARE(previewArgs->status, QStringLiteral("project"));
        QCOMPARE(previewArgs->woOrderNo, QStringLiteral("WO/SKY/1001"));
        QCOMPARE(previewArgs->woOrderId.value(), QStringLiteral("701"));
        QCOMPARE(previewContext.projectId, QStringLiteral("101"));
        ui::Navigator::instance().pop();

        v->viewBoq(1);
        // The three file names of the row check the caption, which gets a capital first letter,
        // and the kind, which is chosen by the extension whatever its case.
        auto *boq = waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(boq);
        QCOMPARE(boq->options().title, QStringLiteral("VIEW BOQ"));
        QCOMPARE(boq->captionOf(0), QStringLiteral("Boq.pdf"));
        QCOMPARE(boq->kindOf(1), ui::DocumentKind::Pdf); // PLAN.PDF is a PDF too
        QCOMPARE(boq->kindOf(2), ui::DocumentKind::Image);
        boq->openTile(2);
        QVERIFY(waitUntil([this] { return !opened.isEmpty(); }));
        QCOMPARE(opened.last().address.toString(), Settings::instance().mediaUrl("images/wo_before_image", "site.jpg").toString());
        closeAllDialogs();
        // Goes back to the list itself rather than one step, because opening a document may have
        // put a page of its own on top. The steps that follow need the list to be current.
        ui::Navigator::instance().popUntil([v](QWidget *w) { return w == v; });

        v->viewInvoice(1);
        QVERIFY(waitForContractPage<WoInvoiceList>());
        QVERIFY(backend().waitFor(kOpInvoices));
        // Compares only the first four keys, the ones that belong to this operation. The order id
        // must be 701, from 700 + 1 for row 1.
        QCOMPARE(backend().last(kOpInvoices).fields.keys().mid(0, 4),
                 (QStringList{"user_id", "project_id", "towar_id", "work_order_id"}));
        QCOMPARE(backend().last(kOpInvoices).field("work_order_id"), QStringLiteral("701"));
        ui::Navigator::instance().pop();

        v->openCard(1);
        auto *detail = waitForContractPage<MyContractsDetailView>();
        QVERIFY(detail);
        QVERIFY(backend().waitFor(kOpDetails));
        QCOMPARE(backend().last(kOpDetails).fields.keys(), (QStringList{"user_id", "wo_order_id", "device_details", "device_type"}));
        QCOMPARE(backend().last(kOpDetails).field("wo_order_id"), QStringLiteral("701"));
    }

    void failedFirstPageOffersRetry()
    {
        // Only the first request fails. The retry gets the usual three rows, so reaching the Rows
        // state proves that the button really sent a new request.
        backend().onNext(kOpContractors, Reply{500, "{}"});
        auto *v = openContractors({skylineContext(), QString(), QString()});
        QCOMPARE(v->list()->state(), ui::PagedListBase::State::Failed);
        QVERIFY(showsText(v, QStringLiteral("Retry")));
        QVERIFY(clickButton(v, QStringLiteral("Retry")));
        QVERIFY(backend().waitFor(kOpContractors, 2));
        QVERIFY(waitUntil([v] { return v->list()->state() == ui::PagedListBase::State::Rows; }));
    }

    // ---- the detail ----

    void detailGroupsSummaryAndDebits()
    {
        auto *d = showScreen(new MyContractsDetailView(detailArgs()));
        QVERIFY(waitUntil([d] { return d->body()->state() == LoadStack::State::Content; }));
        // Lines are grouped only while neighbours share a key. The last line has key A again, but
        // stands behind B and so forms a group of its own.
        QCOMPARE(d->groupRows().size(), 3); // A, A | B | A
        // Every group row has its arrow, the one-line groups B and A too.
        for (QWidget *row : d->groupRows()) {
            auto *arrow = row->findChild<QLabel *>(QStringLiteral("groupArrow"));
            QVERIFY(arrow && arrow->isVisible());
        }
        QCOMPARE(d->figures().contractTotal, 90.0);
        // The gross total is the contract value less the debit of the header: 1180000 - 25000 =
        // 1155000. Taking off the 300000 already paid gives the 855000 shown as the cost to
        // complete.
        QCOMPARE(d->figures().grossTotal, 1155000.0);
        QCOMPARE(d->headerTexts(), (QStringList{"10000", "0", "₹ 11,80,000.00"})); // a blank rate is "0"
        QCOMPARE(d->costText(), QStringLiteral("Cost to Complete: ₹ 8,55,000.00"));
        QCOMPARE(d->summaryTexts(), (QStringList{"VIEW MORE \u25B4", "Gross Total  40.00/90.00% | ₹ 11,55,000.00"}));
        QVERIFY(showsText(d, QStringLiteral("Brick work")));
        QVERIFY(showsText(d, QStringLiteral("(Partially Certified)")));
        d->toggleSummary();
        // Gives the summary time to unfold before its texts are compared and the picture is taken.
        QTest::qWait(550);
        QCOMPARE(d->summaryTexts().mid(0, 6),
                 (QStringList{"VIEW LESS \u25BE", "Sub Total | ₹ 10,00,000.00", "Retention | ₹ 50,000.00", "Debit | ₹ 25,000.00",
                              "GST (18%) | ₹ 1,80,000.00", "TDS (0%) | ₹ 10,000.00"}));
        screenshot(h->window(), QStringLiteral("contracts-detail-summary"));

        // A group of several opens into its lines; a line opens its certification.
        QVERIFY(!d->isOpen(0));
        d->tapGroup(0);
        QVERIFY(d->isOpen(0));
        d->tapLine(0, 1);
        auto *c = waitForContractPage<WorkOrderQuantification>();
        QVERIFY(c);
        QVERIFY(backend().waitFor(kOpHistory));
        QCOMPARE(backend().last(kOpHistory).field("trans_work_id"), QStringLiteral("9002"));
        ui::Navigator::instance().popPage(c);

        d->openDebits();
        // The dialog is found by its object name among the top-level windows. The first search
        // waits until it is visible; the second fetches the pointer, which the waiting lambda
        // doesn't hand out.
        QVERIFY(waitUntil([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("debitDialog") && w->isVisible())
                    return true;
            return false;
        }));
        QWidget *debits = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("debitDialog"))
                debits = w;
        QVERIFY(showsText(debits, QStringLiteral("₹ 30,000.00"))); // the listed debits, not the header's
        screenshot(debits, QStringLiteral("contracts-debits"));
        // Both debits have a document. The click is expected to reach the button of the first,
        // debit-note.pdf, as the checks on kind and address show.
        QVERIFY(clickButton(debits, QStringLiteral("VIEW DOCUMENT")));
        QVERIFY(waitUntil([this] { return !opened.isEmpty(); }));
        QCOMPARE(opened.last().kind, ui::DocumentKind::Pdf);
        QCOMPARE(opened.last().address.toString(), Settings::instance().mediaUrl("images/discount", "debit-note.pdf").toString());
        closeAllDialogs();
        ui::Navigator::instance().popUntil([d](QWidget *w) { return w == d; });

        // The two payments add up to 250000 while total_paid says 300000. The difference is
        // deliberate: it shows that the footer uses the figure the server sent.
        backend().on(kOpPayments, FakeBackend::json(R"({"Response":{"error_code":"0","total_paid":"300000","payment_details":[
 {"transaction_no":"NEFT-1","payment_amount":"150000","payment_mode":"NEFT","payment_date":"15 Feb 2025"},
 {"transaction_no":"CHQ-2","payment_amount":"100000","payment_mode":"Cheque","payment_date":"10 Mar 2025"}]}})"));
        d->openPayments();
        auto *p = waitForContractPage<ContractAmtPaidView>();
        QVERIFY(p);
        QVERIFY(backend().waitFor(kOpPayments));
        QCOMPARE(backend().last(kOpPayments).fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "wo_order_id"}));
        QCOMPARE(backend().last(kOpPayments).field("wo_order_id"), QStringLiteral("721"));
        QVERIFY(waitUntil([p] { return p->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(p->payments().size(), 2);
        QCOMPARE(p->footerText(), QStringLiteral("Total Paid : ₹ 3,00,000.00")); // as sent, not the sum
        QVERIFY(waitUntil([p] { return p->list()->cards().size() == 3; })); // two payments, the total under them
        QVERIFY(showsText(p->list(), QStringLiteral("CHQ-2")));
        QVERIFY(showsText(p->list(), QStringLiteral("₹ 1,00,000.00")));
        screenshot(p->window(), QStringLiteral("contracts-payments"));
    }

    // Four ways for the answer to be unusable: a value that can't be parsed, an error code in a
    // well-formed answer, an HTTP error, and a body that isn't JSON. Each must end in the same
    // Failed state.
    void detailThatCannotBeReadOffersRetry_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::newRow("a line that is no number") << FakeBackend::json(QByteArray(kDetailAnswer).replace("\"percentage\":\"40\"", "\"percentage\":\"forty\""));
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No such order"));
        QTest::newRow("server error") << Reply{500, "{}"};
        QTest::newRow("not JSON") << Reply{200, "<html></html>", "text/html"};
    }
    void detailThatCannotBeReadOffersRetry()
    {
        QFETCH(Reply, reply);
        // The bad answer is used up by the first request, so the retry reads the usual detail and
        // must show all three groups.
        backend().onNext(kOpDetails, reply);
        auto *d = showScreen(new MyContractsDetailView(detailArgs()));
        QVERIFY(waitUntil([d] { return d->body()->state() == LoadStack::State::Failed; }));
        QVERIFY(d->groupRows().isEmpty()); // nothing half-read is shown
        d->body()->retryButton()->click();
        QVERIFY(waitUntil([d] { return d->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(d->groupRows().size(), 3);
    }

    void quantityDetail()
    {
        backend().on(kOpDetails, FakeBackend::json(QByteArray(kDetailAnswer).replace("\"wo_type_order\":\"0\"", "\"wo_type_order\":\"1\"")
                                                      .replace("\"amount\":\"400000\"", "\"amount\":\"400000\",\"wo_unit_name\":\"cum\"")));
        auto *d = showScreen(new MyContractsDetailView(detailArgs()));
        QVERIFY(waitUntil([d] { return d->body()->state() == LoadStack::State::Content; }));
        QVERIFY(!d->percentageOrder());
        QVERIFY(showsText(d, QStringLiteral("CONTRACT QTY")));
        QVERIFY(showsText(d, QStringLiteral("COMPLETED QTY")));
        QCOMPARE(d->summaryTexts().last(), QStringLiteral("Gross Total  40.00/90.00 Qty | ₹ 11,55,000.00"));
        QVERIFY(showsText(d, QStringLiteral("20.00 cum")));
    }

    // ---- certification ----

    void certificationChecksAndUploads()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.PDF"));
        const QString jpg = dir.filePath(QStringLiteral("site.jpg"));
        // Two real files, because the upload has to read them from disk. Each QFile closes at the
        // end of its turn of the loop, so the data is written out before the files are added to
        // the form. One extension is in capitals, to check that the name is sent as it stands.
        for (const QString &p : {pdf, jpg}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("data of " + p.toUtf8());
        }
        Reply ok = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        // Keeps the first submission on its way for 200 ms, so the second click further down falls
        // while it is still unanswered.
        ok.delayMs = 200;
        backend().on(kOpCertify, ok);
        CertifyArgs a{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("WO/SKY/1021"),
                      QStringLiteral("9001"), QStringLiteral("0"), certifyLine()};
        // An empty page under the form. After a successful submission the form has to close, and
        // the test then needs a known page to find as the current one.
        auto *below = new QWidget;
        h->show(below);
        auto *c = showScreen(new WorkOrderQuantification(a));
        QVERIFY(backend().waitFor(kOpHistory));
        QCOMPARE(backend().last(kOpHistory).fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "trans_work_id"}));
        QVERIFY(waitUntil([c] { return c->body()->state() == LoadStack::State::Content; }));
        // The history gives 12 + 8 = 20 out of the 40 of the line. The sixth argument "0" makes
        // this a percentage order, so the progress text ends in "%" and not in the unit.
        QCOMPARE(c->certifiedTotal(), 20.0);
        QCOMPARE(c->progressText(), QStringLiteral("( 20.000 / 40.000% Completed )"));
        QCOMPARE(c->historyRows().size(), 2);
        QVERIFY(showsText(c, QStringLiteral("10 Feb 2025")));

        // The field takes at most three decimals and no sign.
        typeText(c->certifyField(), QStringLiteral("-23.0019"));
        QCOMPARE(c->certifyField()->text(), QStringLiteral("23.001"));
        c->submitButton()->click();
        QCOMPARE(alertMessage(), QStringLiteral("Certify work field should not be greater than 20.000 percentage."));
        QVERIFY(pressAlertButton(QStringLiteral("CLOSE")));
        QCOMPARE(backend().count(kOpCertify), 0);
        // A lone point can be typed but is no number. It must be treated like an empty field and
        // not be sent as zero.
        c->certifyField()->setText(QStringLiteral("."));
        c->submitButton()->click();
        QCOMPARE(alertMessage(), QStringLiteral("Please enter certify work field."));
        QVERIFY(pressAlertButton(QStringLiteral("CLOSE")));

        c->certifyField()->setText(QStringLiteral("23"));
        c->remarkField()->setText(QStringLiteral("Second floor"));
        c->files()->addPath(pdf);
        c->files()->addPath(jpg);
        screenshot(h->window(), QStringLiteral("contracts-certification"));
        c->submitButton()->click();
        c->submitButton()->click(); // a second click sends nothing more
        QVERIFY(backend().waitFor(kOpCertify));
        auto *done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Certify work submitted successfully."));
        // Read only after the success message, so a second request from the double click would
        // have been counted by then.
        QCOMPARE(backend().count(kOpCertify), 1);
        const auto req = backend().last(kOpCertify);
        // The upload is a multipart form with just these four text parts, and without the device
        // fields that the other requests carry. The order is checked too.
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "trans_work_id", "certify_work", "remark"}));
        QCOMPARE(req.field("certify_work"), QStringLiteral("23"));
        QCOMPARE(req.field("trans_work_id"), QStringLiteral("9001"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer installation-upload-value"));
        QVERIFY(!req.fields.contains(QStringLiteral("device_details")));
        const auto files = req.fileParts();
        QCOMPARE(files.size(), 2);
        // Both files use the same part name, with the "[]" at its end that lets a server read them
        // as a list. They keep the order in which they were added and go out as plain
        // octet-stream, whatever the extension.
        QCOMPARE(files.at(0).name, QStringLiteral("upload_lab_image[]"));
        QCOMPARE(files.at(0).fileName, QStringLiteral("report.PDF"));
        QCOMPARE(files.at(0).contentType, QStringLiteral("application/octet-stream"));
        QCOMPARE(files.at(1).fileName, QStringLiteral("site.jpg"));
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        QVERIFY(waitUntil([below] { return ui::Navigator::instance().current() == below; })); // the page is left
    }

    // Each row is an answer that must not count as a success. An empty message means that the
    // exact wording isn't fixed and just has to be there. The last row has a good envelope under
    // status 201, so it fails only if the status is checked as well as the error code.
    void refusedCertificationKeepsTheForm_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Certification is closed")) << "Certification is closed";
        QTest::newRow("server error") << Reply{500, "{}"} << "";
        QTest::newRow("a 200 that is not JSON") << Reply{200, "<html></html>", "text/html"} << "";
        // HTTP 200 alone is a certification.
        Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        created.status = 201;
        QTest::newRow("201") << created << "The server answered with status 201.";
    }
    void refusedCertificationKeepsTheForm()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, message);
        backend().on(kOpCertify, reply);
        // The sixth argument "1" makes this an order by quantity, so the progress shows the unit
        // "cum" and the alert speaks of a quantity, with two decimals instead of three. The value
        // 95.5 is refused before anything is sent, and 95 goes through to the server.
        CertifyArgs a{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("WO/SKY/1022"),
                      QStringLiteral("9101"), QStringLiteral("1"), certifyLine(QStringLiteral("100"))};
        auto *c = showScreen(new WorkOrderQuantification(a));
        QVERIFY(waitUntil([c] { return c->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(c->progressText(), QStringLiteral("( 20.000 / 100.000 cum Completed )"));
        c->certifyField()->setText(QStringLiteral("95.5"));
        c->submitButton()->click();
        QCOMPARE(alertMessage(), QStringLiteral("Certify work field should not be greater than 95.00 quantity."));
        QVERIFY(pressAlertButton(QStringLiteral("CLOSE")));
        c->certifyField()->setText(QStringLiteral("95"));
        c->submitButton()->click();
        QVERIFY(backend().waitFor(kOpCertify));
        // The text is taken before the alert is closed, as it is needed for either of the two
        // checks that follow.
        const QString shown = alertMessage();
        if (!message.isEmpty())
            QCOMPARE(shown, message);
        else
            QVERIFY(!shown.isEmpty()); // what went wrong, never a success
        QVERIFY(pressAlertButton(QStringLiteral("CLOSE")));
        // After a refusal the user must be able to try again: the page stays, the value typed is
        // still there and the button works once more.
        QCOMPARE(ui::Navigator::instance().current(), c);
        QCOMPARE(c->certifyField()->text(), QStringLiteral("95"));
        QVERIFY(c->submitButton()->isEnabled());
    }

    void failedHistoryOffersRetry()
    {
        backend().onNext(kOpHistory, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("busy")));
        CertifyArgs a{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("WO/SKY/1021"),
                      QStringLiteral("9001"), QStringLiteral("0"), certifyLine()};
        auto *c = showScreen(new WorkOrderQuantification(a));
        QVERIFY(waitUntil([c] { return c->body()->state() == LoadStack::State::Failed; }));
        c->body()->retryButton()->click();
        QVERIFY(waitUntil([c] { return c->body()->state() == LoadStack::State::Content; }));
        // Entry 0 is the one with lab reports. The dialog is picked by its title and by being
        // visible, so another tiles dialog that still exists is not taken by mistake.
        c->viewDocs(0);
        ui::DocumentTilesDialog *docs = nullptr;
        QVERIFY(waitUntil([&docs] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ui::DocumentTilesDialog *>(w); d && d->isVisible() && d->options().title == "Fact Sheet")
                    docs = d;
            return docs != nullptr;
        }));
        QCOMPARE(docs->options().title, QStringLiteral("Fact Sheet"));
        QCOMPARE(docs->documents().first().address.toString(),
                 Settings::instance().mediaUrl("images/quatification-img", "fact.pdf").toString());
    }

    // ---- invoices and payments ----

    void invoices()
    {
        // The third file name, scan.pdf.jpg, contains both extensions, to check that the kind
        // isn't chosen by looking for ".pdf" anywhere in the name. The three status values differ
        // as well, and "2" must read "Partially Paid".
        backend().on(kOpInvoices, FakeBackend::json(R"({"Response":{"error_code":"0","invoice_data":[
 {"invoice_id":"1","invoice_no":"INV-1","invoice_image":"inv-1.pdf","invoice_date":"12 Feb 2025","total_paid":"150000","total_amount":"150000","status":"1"},
 {"invoice_id":"2","invoice_no":"INV-2","invoice_image":"inv-2.jpg","invoice_date":"03 Mar 2025","total_paid":"0","total_amount":"98500","status":"0"},
 {"invoice_id":"3","invoice_no":"INV-3","invoice_image":"scan.pdf.jpg","invoice_date":"21 Mar 2025","total_paid":"50000","total_amount":"122000","status":"2"}]}})"));
        auto *v = showScreen(new WoInvoiceList(QStringLiteral("101"), QString(), QStringLiteral("Skyline Heights"), QStringLiteral("721")));
        QVERIFY(waitUntil([v] { return v->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(backend().last(kOpInvoices).field("towar_id"), QString()); // opened from a company: no tower
        QCOMPARE(v->rows().size(), 3);
        QVERIFY(v->rows().at(0)->findChild<QWidget *>(QStringLiteral("pdfThumbnail")));
        QVERIFY(v->rows().at(1)->findChild<QWidget *>(QStringLiteral("imageThumbnail")));
        QVERIFY(v->rows().at(2)->findChild<QWidget *>(QStringLiteral("imageThumbnail"))); // the last extension decides
        QVERIFY(showsText(v->rows().at(2), QStringLiteral("Partially Paid")));
        QVERIFY(showsText(v->rows().at(0), QStringLiteral("₹ 1,50,000.00")));
        screenshot(h->window(), QStringLiteral("contracts-invoices"));
        v->openRow(2);
        QVERIFY(waitUntil([this] { return !opened.isEmpty(); }));
        QCOMPARE(opened.last().kind, ui::DocumentKind::Image); // ...but it opens as the picture it is
        QCOMPARE(opened.last().address.toString(), Settings::instance().mediaUrl("images/invoice", "scan.pdf.jpg").toString());
    }

    // QtTest pairs this with emptyAndFailedLists() by name, so it doesn't matter that another test
    // stands between the two. The first column chooses the screen, and the last one tells an
    // answer that is merely empty from one that was refused.
    void emptyAndFailedLists_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("failed");
        QTest::newRow("no invoices") << false << FakeBackend::json(R"({"Response":{"error_code":"0","invoice_data":[]}})") << false;
        QTest::newRow("invoices refused") << false << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("no")) << true;
        QTest::newRow("no payments") << true << FakeBackend::json(R"({"Response":{"error_code":"0","total_paid":"0","payment_details":[]}})") << false;
        QTest::newRow("payments refused") << true << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("no")) << true;
    }
    // Each row names a screen by number, the operation it calls first, and whether its indicator
    // is the ring. The number is also used in the name of the screenshot, so it has to be
    // different in each row.
    void loadingShowsItsIndicator_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("spinner");
        QTest::newRow("contractors: the running figure alone") << 0 << kOpContractors << false;
        QTest::newRow("a company's work orders: the running figure alone") << 1 << kOpCompany << false;
        QTest::newRow("amounts paid: a spinning indicator") << 2 << kOpPayments << true;
    }
    void loadingShowsItsIndicator()
    {
        QFETCH(int, screen);
        QFETCH(QString, operation);
        QFETCH(bool, spinner);
        // The content of this answer is never looked at. Its delay of 400 ms keeps the page in the
        // loading state while the checks below run.
        Reply slow = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("not yet"));
        slow.delayMs = 400;
        backend().onNext(operation, slow);
        // The casts are needed because the branches of a conditional expression must have a common
        // type, and two different screen classes don't convert to each other.
        QWidget *w = screen == 0   ? static_cast<QWidget *>(new MyContractsView({skylineContext(), QStringLiteral("11"), QStringLiteral("901")}))
                     : screen == 1 ? static_cast<QWidget *>(new MyContractsSubView(CompanyArgs{.projectId = QStringLiteral("101"),
                                                                                               .towerId = QStringLiteral("201"),
                                                                                               .projectName = QStringLiteral("Skyline Heights"),
                                                                                               .companyId = QStringLiteral("5"),
                                                                                               .companyName = QStringLiteral("Acme Builders")}))
                                   : new ContractAmtPaidView("101", "201", "Skyline Heights", "721");
        h->show(w);
        QVERIFY(backend().waitFor(operation));
        // findChildren() returns hidden spinners as well, so only the visible ones are counted.
        // The check after it counts busy indicators of either kind: one indicator with no ring
        // among them must be the running figure.
        int spinners = 0;
        for (ui::RingSpinner *r : w->findChildren<ui::RingSpinner *>())
            spinners += r->isVisible() ? 1 : 0;
        QCOMPARE(spinners, spinner ? 1 : 0);
        QCOMPARE(busyIndicatorsShown(w), 1); // one indicator, and of its kind
        if (!spinner) {
            // Nothing of the page's body yet: no search field, no list.
            auto *search = w->findChild<QLineEdit *>(QStringLiteral("searchField"));
            QVERIFY(search && !search->isVisible());
        }
        screenshot(h->window(), QStringLiteral("contracts-loading-%1").arg(screen));
    }

    void emptyAndFailedLists()
    {
        QFETCH(bool, payments);
        QFETCH(Reply, reply);
        QFETCH(bool, failed);
        backend().on(payments ? kOpPayments : kOpInvoices, reply);
        QWidget *w = payments ? static_cast<QWidget *>(new ContractAmtPaidView("101", "201", "Skyline Heights", "721"))
                              : new WoInvoiceList("101", "201", "Skyline Heights", "721");
        h->show(w);
        // Finds the body through the widget tree, as w is held as a plain QWidget and both screens
        // have a LoadStack. Waiting for it to leave Loading lets one test serve empty and refused
        // answers alike.
        LoadStack *body = w->findChild<LoadStack *>();
        QVERIFY(waitUntil([body] { return body->state() != LoadStack::State::Loading; }));
        QCOMPARE(body->state(), failed ? LoadStack::State::Failed : LoadStack::State::Content);
        if (!failed)
            QVERIFY(showsText(w, QStringLiteral("No Record Found")));
        // The cast holds because payments also decided above which class was created. An empty
        // list is a success and not a failure, so it shows its text, but no "Total Paid" line even
        // though the answer sends a total of "0".
        if (payments && !failed)
            QCOMPARE(static_cast<ContractAmtPaidView *>(w)->footerText(), QString()); // no total under no rows
    }
};

// Supplies the program's entry point for this test class. The class has Q_OBJECT and is defined in
// a .cpp file, so the code moc generates has to be included after it; without that line the
// program would not link.
ORVANE_TEST_MAIN(TstContractScreens)
#include "tst_contractscreens.moc"
