// The project overview's answer records and the dates its requests send.

#include "TestMain.h"

#include "modules/budget/OverviewRecords.h"

#include <QTest>

using namespace orvane;
using namespace orvane::budget::overview;

class TstOverview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestDates_data();
    void requestDates();
    void overviewAnswer_data();
    void overviewAnswer();
    void budgetLinesAndPayments();
};

void TstOverview::requestDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("modulesSend");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("none") << "" << "" << true << "" << "";
    QTest::newRow("to only") << "" << "10-03-2025" << true << "" << "";
    QTest::newRow("5 to 10 March") << "05-03-2025" << "10-03-2025" << true << "2025-03-05" << "2025-03-11";
    QTest::newRow("to 31 December") << "01-12-2025" << "31-12-2025" << true << "2025-12-01" << "2026-01-01";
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
    QTest::newRow("empty object") << QByteArray("{}") << true << false;
    QTest::newRow("Response null") << QByteArray(R"({"Response":null})") << true << false;
    QTest::newRow("not an object") << QByteArray("[1]") << false << false;
    QTest::newRow("modules") << QByteArray(R"({"Response":{"error_code":"0","msg":"ok",
        "rcc_module":{"is_active":"1","line_chart":[{"name":"S1","id":"1","percentage":"12"}],"last_update":["Slab S8 cast"]},
        "permission_module":{"is_active":"1","pie_chart":[{"name":"Issued","value":"5","Percentage":"50"},{"name":"Pending","percentage":"20"}]},
        "budget_module":{"is_active":"0"},
        "sales_module":{"is_active":"1","broker_detail":[{"company_name":"Prime Realty"}]}}})")
                                  << true << true;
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
    auto parsed = getOverViewFromJson(body);
    QCOMPARE(bool(parsed), readable);
    if (!readable)
        return;
    QCOMPARE(parsed->Response.has_value(), hasResponse);
    if (!hasResponse)
        return;
    const GetOverViewResponse &r = *parsed->Response;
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
    QVERIFY(again);
    QCOMPARE(again->Response->permission_module->pie_chart.size(), 2);
}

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
    QVERIFY(wo && wo->Response && !wo->Response->wo_module);
    QVERIFY(!projectWorkordermodelFromJson(R"({"Response":{"wo_module":{"last_update":[1]}}})"));
    auto bm = projectBudgetmodelFromJson(R"({"Response":{"error_code":"0","budget_module":{"is_active":"1","half_pie_value":"40",
        "raw_material_over_budget":[{"name":"Steel Fe500","amount":"125000"}]}}})");
    QVERIFY(bm && bm->Response->budget_module);
    QCOMPARE(bm->Response->budget_module->raw_material_over_budget.size(), 1);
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
    QCOMPARE(sm->Response->sales_all->flat_buyer_request.size(), 2);
    QVERIFY(!projectSalesmodelFromJson(R"({"Response":{"sales_module":{"total_sold_avg":12.5}}})"));
}

ORVANE_TEST_MAIN(TstOverview)
#include "tst_overview.moc"
