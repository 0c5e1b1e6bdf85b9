// The project overview's answer records, the dates its requests send, and
// what its loader asks and keeps (the ten operations, the newest answer per
// operation, the loading state, the two writers of the latest-issued list).

#include "TestMain.h"

#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/OverviewLoader.h"
#include "modules/budget/OverviewRecords.h"

#include <QTest>

using namespace orvane;
using namespace orvane::budget::overview;
using orvane::budget::OverviewLoader;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The ids are compared as literals further down: 201 must come back in towar_id and 101 in
// project_id, so a change here has to be made in loaderAsksTheTen as well.
ProjectContext overviewContext()
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.towerId = QStringLiteral("201");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerName = QStringLiteral("Tower A");
    return c;
}
// The members are raw JSON pairs without outer braces, for example "po_module":{...}, because they
// go inside an envelope that already holds the error code. Left empty, the result is an accepted
// answer that carries no module.
Reply overviewOk(const QByteArray &members = {})
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members);
}
} // namespace

// Qt Test runs initTestCase first and cleanup after every test, whatever the order of the slots
// here, and feeds each test from the _data slot of the same name. The record tests are plain
// function calls; the loader tests share one harness, and each of them registers an answer for all
// ten operations before it fetches, so it does not lean on what an earlier test registered.
class TstOverview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestDates_data();
    void requestDates();
    void overviewAnswer_data();
    void overviewAnswer();
    void budgetLinesAndPayments();
    void initTestCase();
    void cleanup();
    void loaderAsksTheTen();
    void loaderDatesOnRequests();
    void loaderNewestAnswerWins();
    void loaderLoadingEndsOnAnyBudgetAnswer_data();
    void loaderLoadingEndsOnAnyBudgetAnswer();
    void loaderLatestIssuedTakesTheLastWriter();

private:
    // Created once in initTestCase and reset between tests, so the fake backend it holds is the
    // same object for the whole run.
    std::unique_ptr<ScreenHarness> m_h;
};

void TstOverview::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
}

// Qt Test calls this after each data row too, and also when a QVERIFY has left the test early, so
// a failed row does not hand its screen to the next one.
void TstOverview::cleanup()
{
    m_h->reset();
}

void TstOverview::loaderAsksTheTen()
{
    auto &b = m_h->backend();
    // Must be set before fetchAll, since this number is what the requests are expected to carry as
    // user_id.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    for (const QString &op : OverviewLoader::operations())
        b.on(op, overviewOk());
    // A refusal of the company payment still asks the vendor payment again.
    b.on(QStringLiteral("ws-wo-company-payment-due"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("none")));
    auto *screen = new QWidget;
    m_h->show(screen);
    auto *loader = new OverviewLoader(screen, overviewContext());
    loader->fetchAll();
    // The second vendor request follows the answer to the company payment, so waiting for a count
    // of two also waits for that answer.
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    // All ten in flight together (they reach the server in any order), the
    // vendor payment a second time.
    QTest::qWait(50);
    // Ten operations and one repeat make 11. The short wait before this gives a surplus request
    // time to arrive; without it, one coming late would go unnoticed.
    QCOMPARE(int(b.requests().size()), 11);
    for (const QString &op : OverviewLoader::operations())
        QCOMPARE(b.count(op), op == QLatin1String("ws-po-vender-payment-due") ? 2 : 1);
    const FakeBackend::Request first = b.last(QStringLiteral("ws-project-rccmodel"));
    // The comparison is exact and ordered: a field renamed, added or moved fails here. The key is
    // spelled towar_id in the request.
    QCOMPARE(first.fields.keys(),
             (QStringList{"towar_id", "project_id", "user_id", "start_date", "end_date", "device_details", "device_type"}));
    QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(first.field("project_id"), QStringLiteral("101"));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    // Both date keys are in the list checked above, so without dates they are sent with empty text
    // and are not left out.
    QCOMPARE(first.field("start_date"), QString());
    QCOMPARE(first.field("end_date"), QString());
}

void TstOverview::loaderDatesOnRequests()
{
    auto &b = m_h->backend();
    for (const QString &op : OverviewLoader::operations())
        b.on(op, overviewOk());
    auto *screen = new QWidget;
    m_h->show(screen);
    auto *loader = new OverviewLoader(screen, overviewContext());
    // The loader takes the texts as the filter shows them, day first. They have to be set before
    // fetchAll, which builds the requests from them.
    loader->setDateTexts(QStringLiteral("05-03-2025"), QStringLiteral("10-03-2025"));
    loader->fetchAll();
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QCOMPARE(b.last(QStringLiteral("ws-project-rccmodel")).field("start_date"), QStringLiteral("2025-03-05"));
    // The nine module requests turn the date round and send the day after the chosen last day:
    // 10-03-2025 becomes 2025-03-11. The start keeps its own day.
    QCOMPARE(b.last(QStringLiteral("ws-project-rccmodel")).field("end_date"), QStringLiteral("2025-03-11"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("start_date"), QStringLiteral("05-03-2025"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("end_date"), QStringLiteral("10-03-2025"));

    // A from date alone: the budget overview posts, the nine send nothing.
    const int before = int(b.requests().size());
    loader->setDateTexts(QStringLiteral("05-03-2025"), QString());
    loader->fetchAll();
    // The count of two includes the request of the first round; waiting for one would return at
    // once and prove nothing.
    QVERIFY(b.waitFor(QStringLiteral("ws-project-budget-overview"), 2));
    QTest::qWait(50);
    // One more request, the budget overview's. Had the module operations been sent as well, the
    // difference would be larger than 1 after the wait.
    QCOMPARE(int(b.requests().size()), before + 1);
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("start_date"), QStringLiteral("05-03-2025"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("end_date"), QString());
}

// Two loads overlap: the first purchase order answer is held back 400 ms while the second comes at
// once, so the answers arrive in the opposite order to the requests. The value from the later
// request has to stay.
void TstOverview::loaderNewestAnswerWins()
{
    auto &b = m_h->backend();
    for (const QString &op : OverviewLoader::operations())
        b.on(op, overviewOk());
    const QString po = QStringLiteral("ws-project-purchaseordermodel");
    Reply slow = overviewOk(R"("po_module":{"total_open_po":"old","is_active":"1"})");
    slow.delayMs = 400;
    // The slow reply is used up by the next request for this operation; the reply registered below
    // then serves the ones after it.
    b.onNext(po, slow);
    b.on(po, overviewOk(R"("po_module":{"total_open_po":"new","is_active":"1"})"));
    auto *screen = new QWidget;
    m_h->show(screen);
    auto *loader = new OverviewLoader(screen, overviewContext());
    loader->fetchAll();                // the first load's answer is slow
    // The first request must have reached the backend before the second load starts, otherwise the
    // second could be given the slow reply and the test would be turned round.
    QVERIFY(b.waitFor(po, 1));
    loader->setDateTexts(QStringLiteral("05-03-2025"), QStringLiteral("10-03-2025"));
    loader->fetchAll();                // "Submit" answers at once
    // poModule is empty until an answer has been taken, so it is tested before it is read.
    QVERIFY(waitUntil([&] { return loader->poModule && loader->poModule->total_open_po == QLatin1String("new"); }));
    // 600 ms is longer than the 400 ms delay, so an "old" that overwrote "new" would show in the
    // comparison below.
    QTest::qWait(600);                 // the slow first answer has come and gone
    QCOMPARE(loader->poModule->total_open_po, std::optional<QString>(QStringLiteral("new")));
}

void TstOverview::loaderLoadingEndsOnAnyBudgetAnswer_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("kept");
    // An inactive module is still kept by the loader: is_active "0" does not make budgetModule
    // empty. Leaving the card out is up to the screen.
    QTest::newRow("a module") << overviewOk(R"("budget_module":{"is_active":"0"})") << true;
    QTest::newRow("status 500") << Reply{500, QByteArray("{}")} << false;
    QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No budget")) << false;
    // The JSON itself is well formed, but total_budget is a number where the record takes text.
    // That refuses the whole answer, so no module is kept.
    QTest::newRow("unreadable") << FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"budget_module\":{\"total_budget\":5}}}") << false;
}

void TstOverview::loaderLoadingEndsOnAnyBudgetAnswer()
{
    QFETCH(Reply, reply);
    QFETCH(bool, kept);
    auto &b = m_h->backend();
    for (const QString &op : OverviewLoader::operations())
        b.on(op, overviewOk());
    // Registered after the loop so that it replaces the plain accepted answer for this one
    // operation.
    b.on(QStringLiteral("ws-project-budgetmodel"), reply);
    auto *screen = new QWidget;
    m_h->show(screen);
    auto *loader = new OverviewLoader(screen, overviewContext());
    // Loading is already on after construction, before anything is asked, so a screen opened on
    // this loader starts in that state.
    QVERIFY(loader->loading());
    loader->fetchAll();
    QVERIFY(waitUntil([&] { return !loader->loading(); }));
    QCOMPARE(loader->budgetModule.has_value(), kept);
}

// The permission model answers at once and the overview 200 ms later. Both carry latest_issued, so
// the overview's list replaces the other. Only the permission model carries totoal_pending, and
// the later answer must leave that list as it was.
void TstOverview::loaderLatestIssuedTakesTheLastWriter()
{
    auto &b = m_h->backend();
    for (const QString &op : OverviewLoader::operations())
        b.on(op, overviewOk());
    b.on(QStringLiteral("ws-project-permissionmodel"),
         overviewOk(R"("permission_module":{"latest_issued":["From the permission model"],"totoal_pending":["Tree NOC"]})"));
    Reply late = overviewOk(R"("permission_module":{"is_active":"1","latest_issued":["From the overview"]},"rcc_module":{"is_active":"1"})");
    late.delayMs = 200;
    b.on(QStringLiteral("ws-project-overview"), late);
    auto *screen = new QWidget;
    m_h->show(screen);
    auto *loader = new OverviewLoader(screen, overviewContext());
    loader->fetchAll();
    // overviewPermission is filled from the delayed overview answer, so once it has a value the
    // second writer has run and the lists can be compared.
    QVERIFY(waitUntil([&] { return loader->overviewPermission.has_value(); }));
    QCOMPARE(loader->latestIssued, (QList<QString>{QStringLiteral("From the overview")}));
    QCOMPARE(loader->pending, (QList<QString>{QStringLiteral("Tree NOC")}));
    QCOMPARE(loader->overviewRcc->is_active, std::optional<QString>(QStringLiteral("1")));
}

// start and end are what the nine module operations should send. The budget overview needs no
// columns of its own because its dates are the two inputs unchanged.
void TstOverview::requestDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("modulesSend");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("none") << "" << "" << true << "" << "";
    // A last day without a first day counts as no range at all: the modules are asked, with both
    // dates empty.
    QTest::newRow("to only") << "" << "10-03-2025" << true << "" << "";
    QTest::newRow("5 to 10 March") << "05-03-2025" << "10-03-2025" << true << "2025-03-05" << "2025-03-11";
    // The added day carries over month and year, so 31-12-2025 is sent as 2026-01-01.
    QTest::newRow("to 31 December") << "01-12-2025" << "31-12-2025" << true << "2025-12-01" << "2026-01-01";
    // The order of the dates is neither checked nor swapped. Each is converted by itself, so the
    // end sent, 2025-03-06, lies before the start.
    QTest::newRow("to before from") << "10-03-2025" << "05-03-2025" << true << "2025-03-10" << "2025-03-06";
    QTest::newRow("from only: nothing sent") << "05-03-2025" << "" << false << "" << "";
}

void TstOverview::requestDates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, modulesSend);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // An empty optional means the nine requests are not sent. That differs from a value holding
    // two empty texts, which means they are sent without dates.
    const std::optional<OverviewDates> nine = overviewModuleDates(from, to);
    QCOMPARE(nine.has_value(), modulesSend);
    if (nine) {
        QCOMPARE(nine->start, start);
        QCOMPARE(nine->end, end);
    }
    // The budget overview always posts, with the field texts as they stand.
    const OverviewDates budget = overviewBudgetDates(from, to);
    QCOMPARE(budget.start, from);
    QCOMPARE(budget.end, to);
}

void TstOverview::overviewAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("hasResponse");
    // A readable answer may still lack a Response: a missing key and an explicit null both parse
    // and leave it empty. An array at the top is refused.
    QTest::newRow("empty object") << QByteArray("{}") << true << false;
    QTest::newRow("Response null") << QByteArray(R"({"Response":null})") << true << false;
    QTest::newRow("not an object") << QByteArray("[1]") << false << false;
    QTest::newRow("modules") << QByteArray(R"({"Response":{"error_code":"0","msg":"ok",
        "rcc_module":{"is_active":"1","line_chart":[{"name":"S1","id":"1","percentage":"12"}],"last_update":["Slab S8 cast"]},
        "permission_module":{"is_active":"1","pie_chart":[{"name":"Issued","value":"5","Percentage":"50"},{"name":"Pending","percentage":"20"}]},
        "budget_module":{"is_active":"0"},
        "sales_module":{"is_active":"1","broker_detail":[{"company_name":"Prime Realty"}]}}})")
                                  << true << true;
    // One value of the wrong type refuses the whole body, even inside a nested module; nothing is
    // converted from number to text.
    QTest::newRow("a number for total_budget") << QByteArray(R"({"Response":{"error_code":"0","budget_module":{"total_budget":1200}}})")
                                               << false << false;
    QTest::newRow("a number in latest_issued") << QByteArray(R"({"Response":{"permission_module":{"latest_issued":[3]}}})")
                                               << false << false;
}

void TstOverview::overviewAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(bool, hasResponse);
    // The result converts to false when the body is refused. The two early returns below let just
    // the "modules" row reach the field checks.
    auto parsed = getOverViewFromJson(body);
    QCOMPARE(bool(parsed), readable);
    if (!readable)
        return;
    QCOMPARE(parsed->Response.has_value(), hasResponse);
    if (!hasResponse)
        return;
    const GetOverViewResponse &r = *parsed->Response;
    // QVERIFY leaves the test when the module is missing, which guards the dereferences after it.
    QVERIFY(r.rcc_module);
    QCOMPARE(r.rcc_module->line_chart.value(0).percentage, std::optional<QString>(QStringLiteral("12")));
    QCOMPARE(r.rcc_module->last_update, (QList<QString>{QStringLiteral("Slab S8 cast")}));
    QVERIFY(!r.rcc_module->slab_speed);
    QVERIFY(r.permission_module);
    // latest_issued left out: an empty list; the share is read from "Percentage" only.
    QVERIFY(r.permission_module->latest_issued.isEmpty());
    QCOMPARE(r.permission_module->pie_chart.at(0).Percentage, std::optional<QString>(QStringLiteral("50")));
    QVERIFY(!r.permission_module->pie_chart.at(1).Percentage);
    // A module of only is_active: absent texts, empty lists.
    QVERIFY(r.budget_module);
    QCOMPARE(r.budget_module->is_active, std::optional<QString>(QStringLiteral("0")));
    QVERIFY(!r.budget_module->total_budget && !r.budget_module->half_pie_value);
    QVERIFY(r.budget_module->raw_material_over_budget.isEmpty());
    QVERIFY(r.sales_module);
    QCOMPARE(r.sales_module->broker_detail.at(0).company_name, std::optional<QString>(QStringLiteral("Prime Realty")));
    // Written back with the same keys, absent values as null.
    auto again = getOverViewFromJson(toJsonText(parsed.value()));
    // Reading the written text again shows that the nulls put in for absent values are accepted,
    // and that both pie entries survive the round trip.
    QVERIFY(again);
    QCOMPARE(again->Response->permission_module->pie_chart.size(), 2);
}

// Each operation has its own reader. The good bodies show that a null list becomes empty and a
// null module absent; the bad ones put a number or a bare text where a text or an object belongs
// and have to be refused as a whole.
void TstOverview::budgetLinesAndPayments()
{
    auto budget = getOverBugetViewFromJson(R"({"Response":{"error_code":"0","po_budget_list":[{"grade_name":"OPC 53",
        "est_total":"100","purchase_amount":"100.50"}],"wo_budget_list":null}})");
    QVERIFY(budget);
    QCOMPARE(budget->Response->po_budget_list.at(0).purchase_amount, std::optional<QString>(QStringLiteral("100.50")));
    QVERIFY(budget->Response->wo_budget_list.isEmpty());
    auto due = companyPaymentDueFromJson(R"({"Response":{"error_code":"0","payment_due":"250000.5","payment_balance":"0"}})");
    QVERIFY(due);
    QCOMPARE(due->Response->payment_due, std::optional<QString>(QStringLiteral("250000.5")));
    QVERIFY(!due->Response->total_paid_amount);
    // The same amount as a bare number is refused, while "250000.5" above is taken: payments
    // travel as text.
    QVERIFY(!companyPaymentDueFromJson(R"({"Response":{"payment_due":250000}})"));
    auto rcc = projectRccModelFromJson(R"({"Response":{"error_code":"0","rcc_module":{"slab_speed":"11",
        "slab_consumption":[{"name":"Cement","quantity":"180","total_quantity":"1460","unit":"Bags"}]}}})");
    QVERIFY(rcc);
    QCOMPARE(rcc->Response->rcc_module->slab_consumption.at(0).unit, std::optional<QString>(QStringLiteral("Bags")));
    QVERIFY(!projectRccModelFromJson(R"({"Response":{"rcc_module":{"line_chart":["S1"]}}})"));

    auto po = projectPurchaseordermodelFromJson(R"({"Response":{"error_code":"0","po_module":{"total_open_po":"4",
        "is_active":"1","last_update":[{"name":"PO-118 Cement","type":"PO"}]}}})");
    QVERIFY(po && po->Response->po_module);
    QCOMPARE(po->Response->po_module->last_update.at(0).name, std::optional<QString>(QStringLiteral("PO-118 Cement")));
    QVERIFY(!po->Response->po_module->total_due);
    auto wo = projectWorkordermodelFromJson(R"({"Response":{"error_code":"0","wo_module":null}})");
    // A null wo_module is no error. The answer and its Response are there, and the module is
    // simply absent.
    QVERIFY(wo && wo->Response && !wo->Response->wo_module);
    QVERIFY(!projectWorkordermodelFromJson(R"({"Response":{"wo_module":{"last_update":[1]}}})"));
    auto bm = projectBudgetmodelFromJson(R"({"Response":{"error_code":"0","budget_module":{"is_active":"1","half_pie_value":"40",
        "raw_material_over_budget":[{"name":"Steel Fe500","amount":"125000"}]}}})");
    QVERIFY(bm && bm->Response->budget_module);
    QCOMPARE(bm->Response->budget_module->raw_material_over_budget.size(), 1);
    // The two lists differ in shape: totoal_expired holds objects with a name and a date,
    // totoal_pending plain texts. The keys are spelled this way in the answer.
    auto pm = projectPermissionmodelFromJson(R"({"Response":{"error_code":"0","permission_module":{"latest_issued":null,
        "totoal_expired":[{"name":"Fire NOC","date":"5th Jan 2020"}],"totoal_pending":["Tree NOC"]}}})");
    QVERIFY(pm && pm->Response->permission_module);
    QVERIFY(pm->Response->permission_module->latest_issued.isEmpty());
    QCOMPARE(pm->Response->permission_module->totoal_expired.at(0).date, std::optional<QString>(QStringLiteral("5th Jan 2020")));
    auto sm = projectSalesmodelFromJson(R"({"Response":{"error_code":"0","sales_module":{"is_active":"1","available_value":
        [{"percentage":"53.3","value":"64"}]},"sales_all":{"order_list":[{"id":"1","name":"Flats","towar_list":[{"towar_id":"201",
        "towar_name":"Tower A"}]}],"project_buyer_list":{"flat_request":"3","new_avg_flat_rate":"6450"},"flat_buyer_request":[{"x":1},2]}}})");
    QVERIFY(sm && sm->Response->sales_module && sm->Response->sales_all);
    QCOMPARE(sm->Response->sales_all->order_list.at(0).towar_list.at(0).towar_name, std::optional<QString>(QStringLiteral("Tower A")));
    QCOMPARE(sm->Response->sales_all->project_buyer_list->new_avg_flat_rate, std::optional<QString>(QStringLiteral("6450")));
    // This list takes elements of any kind: the object and the number 2 both count, where the
    // typed lists above would refuse a number.
    QCOMPARE(sm->Response->sales_all->flat_buyer_request.size(), 2);
    QVERIFY(!projectSalesmodelFromJson(R"({"Response":{"sales_module":{"total_sold_avg":12.5}}})"));
    // The projects and figures are the sales home's records; this card takes
    // the null elements the sales home refuses.
    auto nulls = projectSalesmodelFromJson(R"({"Response":{"sales_all":{"order_list":[{"id":"1","towar_list":[null]}],
        "project_buyer_list":{"flat_configuration_avg":[null]}}}})");
    QVERIFY2(nulls, qPrintable(nulls.error()));
    // The null tower keeps its place in the list, so the size is 1 and not 0.
    QCOMPARE(nulls->Response->sales_all->order_list.at(0).towar_list.size(), 1);
}

// The class with Q_OBJECT is defined in a .cpp, so its generated moc source has to be included
// here for the test to link.
ORVANE_TEST_MAIN(TstOverview)
#include "tst_overview.moc"
