// The budget's own screens: the categories (raw material and contract) with
// their breakdown bar and category page, the over-budget lists and the
// statutory cost, each against the exact request it must send.

#include "TestMain.h"
#include "BudgetTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/OverBudgetScreen.h"
#include "modules/budget/StatutoryCostScreen.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"

#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::budgettest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Names that the requests checked here must end with. The tests append them to a screen's own
// field list, and since QStringList equality looks at order, one QCOMPARE on the keys catches an
// extra, an absent or a moved field.
const QStringList kDeviceFields = {QStringLiteral("device_details"), QStringLiteral("device_type")};

// Breakdown that the categories screen gets through its constructor, not from the backend. The
// second row carries no amount, and the bar is expected to turn that std::nullopt into "Rs 0.00".
QList<ArrBudgetCost> breakdownRows()
{
    return {ArrBudgetCost{QStringLiteral("1"), QStringLiteral("Total Cost to Incur"), QStringLiteral("1750949.5")},
            ArrBudgetCost{QStringLiteral("2"), QStringLiteral("Total Over Budget Cost"), std::nullopt}};
}

// Three rows with amounts in different forms: 1250000 as a number and "1250000" as a string must
// both read "Rs 12,50,000.00", null and 0 read "Rs 0.00", and "n/a" reads "-". The third row has
// no name, which must come out as an empty string and not drop the row.
const QByteArray kRawCategories = R"("budget_group_data":[
    {"budget_type_id":"41","budget_type_name":"Cement OPC 53","est_total":1250000,"purchase_amount":"987550.5"},
    {"budget_type_id":"42","budget_type_name":"TMT Steel Fe500D","est_total":"1250000","purchase_amount":null,
     "budget_est_quantity":420,"purchase_total_quantity":"289.5"},
    {"budget_type_id":"43","est_total":"n/a","purchase_amount":0}])";
// The awarded value comes from budget_wo_contract_avoided: 1725000 is expected under "Awarded
// Value". The keys stand in a different order from the screen's columns, so values have to be
// found by key, not by position.
const QByteArray kContractCategories = R"("budget_wo_group_data":[
    {"budget_type_id":"51","budget_type_name":"Shuttering Labour","budget_wo_contract_avoided":1725000,
     "budget_wo_est_contract_value":"1850000","budget_wo_contract_paid":"1160000.25"}])";

} // namespace

// Each test scripts the answer on the fake backend before it opens the screen, because the screen
// sends its request without further prompting once it is shown. One harness serves all test
// functions, with cleanup() resetting it in between.
class TstBudgetLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void categoriesAskAndShow_data();
    void categoriesAskAndShow();
    void categoryPageHoldsWhatTheRowHolds();
    void emptyCategoriesAndNoBreakdown();
    void overBudgetListsAsk_data();
    void overBudgetListsAsk();
    void overBudgetFailureKeepsZero();
    void statutoryCost();

private:
    template <typename T>
    T *open(T *screen, const QString &op);
    std::unique_ptr<ScreenHarness> m_h;
};

void TstBudgetLists::initTestCase() { m_h = std::make_unique<ScreenHarness>(QSize(1280, 800)); }

// Qt Test runs this after each test function and after each data row. The tests depend on it for
// request counts: categoryPageHoldsWhatTheRowHolds() expects exactly one request of an operation
// that an earlier data row has already sent.
void TstBudgetLists::cleanup() { m_h->reset(); }

// Shows the screen and waits until it has finished loading. The result is nullptr when one of the
// waits runs out, so callers check it before use.
template <typename T>
T *TstBudgetLists::open(T *screen, const QString &op)
{
    // Stored before the screen is shown, because the request's user_id is expected to be this
    // number.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // A blank page goes underneath when the stack is empty, so the screen under test can be popped
    // without leaving nothing behind. statutoryCost() opens three screens in one test and needs
    // the blank page just once.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    m_h->show(screen);
    // Ready means that the loading dialog has gone, not that the answer was a good one, so failing
    // answers can be tested through here too.
    if (!m_h->backend().waitFor(op) || !waitUntil([&] { return !ui::CustomLoading::isShowing(screen); }))
        return nullptr;
    // Lets the event loop run a little longer, so that queued layout work can finish before
    // callers read widths and heights.
    QTest::qWait(30);
    return screen;
}

// Each row's op is both the name the fake answers under and the name the request is looked up by,
// so it must match what the screen sends letter for letter. In rows, the first cell is the
// category name and the others are the amounts in column order.
void TstBudgetLists::categoriesAskAndShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("raw material") << int(BudgetCategories::Kind::RawMaterial) << "ws-get-budget-cateogries" << kRawCategories
                                  << QStringList{"MATERIAL CATEGORIES", "Estimated Cost", "Purchased Cost"}
                                  << QList<QStringList>{{"Cement OPC 53", "Rs 12,50,000.00", "Rs 9,87,550.50"},
                                                        {"TMT Steel Fe500D", "Rs 12,50,000.00", "Rs 0.00"},
                                                        {"", "-", "Rs 0.00"}};
    QTest::newRow("contract") << int(BudgetCategories::Kind::Contract) << "ws-get-wo-budget-cateogries" << kContractCategories
                              << QStringList{"CONTRACT CATEGORIES", "Estimated Value", "Awarded Value", "Paid Value"}
                              << QList<QStringList>{{"Shuttering Labour", "Rs 18,50,000.00", "Rs 17,25,000.00", "Rs 11,60,000.25"}};
}

void TstBudgetLists::categoriesAskAndShow()
{
    QFETCH(int, kind);
    QFETCH(QString, op);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, columns);
    QFETCH(QList<QStringList>, rows);
    auto &b = m_h->backend();
    b.on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), answer));
    // skylineContext() is given an empty string here, and towar_id must still be among the field
    // names sent.
    auto *s = open(new BudgetCategories(BudgetCategories::Kind(kind), skylineContext(QString()), breakdownRows()), op);
    QVERIFY(s);
    const FakeBackend::Request req = b.last(op);
    QCOMPARE(req.fields.keys(), QStringList({"user_id", "project_id", "towar_id", "start_date", "end_date"}) + kDeviceFields);
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QCOMPARE(req.field("start_date"), QString());
    QCOMPARE(req.field("end_date"), QString());
    QCOMPARE(s->columnTitles(), columns);
    QVERIFY(showsText(s, columns.first()));
    QCOMPARE(s->rows().size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(s->rows().at(i).name, rows.at(i).first());
        QCOMPARE(s->rows().at(i).amounts, rows.at(i).mid(1));
    }
    QVERIFY(waitUntil([&] { return showsText(s, rows.first().at(1)); }));
    // Columns at 30/23/23 % of the window (the contract screen shares four columns out alike).
    const QList<QWidget *> nameCells = s->rowWidgets().first()->findChildren<QWidget *>(QStringLiteral("categoryCell"));
    QVERIFY(!nameCells.isEmpty());
    // int() cuts off the fraction: a screen 1280 wide gives name cells of 384 for raw material and
    // 320 for contract.
    QCOMPARE(nameCells.first()->width(), int(s->width() * (kind == 0 ? 0.30 : 0.25)));

    const QList<BarCell> cells = s->bottomBar()->cells();
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells.at(0).label, QStringLiteral("Total Cost to Incur"));
    QCOMPARE(cells.at(0).amount, QStringLiteral("Rs 17,50,949.50"));
    QCOMPARE(cells.at(0).color, QColor(Qt::black));
    QCOMPARE(cells.at(1).label, QStringLiteral("Total Over Budget Cost"));
    QCOMPARE(cells.at(1).amount, QStringLiteral("Rs 0.00"));
    QVERIFY(cells.at(1).color != QColor(Qt::black));
    screenshot(m_h->window(), kind == 0 ? QStringLiteral("budget-categories") : QStringLiteral("budget-wo-categories"));
}

void TstBudgetLists::categoryPageHoldsWhatTheRowHolds()
{
    const QString op = QStringLiteral("ws-get-budget-cateogries");
    m_h->backend().on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), kRawCategories));
    auto *s = open(new BudgetCategories(BudgetCategories::Kind::RawMaterial, skylineContext(), breakdownRows()), op);
    QVERIFY(s);
    // Index 1 is the TMT row, the one with both quantities and a null purchase amount.
    tapOn(s->rowWidgets().at(1));
    auto *page = waitForScreen<CategoryDetailPage>();
    QVERIFY(page);
    QCOMPARE(page->heading(), QStringLiteral("TMT STEEL FE500D"));
    QCOMPARE(page->rows().size(), 1);
    // Quantities are shown as plain text, without "Rs": the number 420 and the string "289.5" come
    // out unchanged, while the null purchase amount still reads "Rs 0.00".
    QCOMPARE(page->rows().first().details,
             (QList<QPair<QString, QString>>{{"Category", "TMT Steel Fe500D"},
                                             {"Estimated Cost", "Rs 12,50,000.00"},
                                             {"Purchased Cost", "Rs 0.00"},
                                             {"Estimated Quantity", "420"},
                                             {"Purchased Quantity", "289.5"}}));
    QVERIFY(waitUntil([&] { return showsText(page, QStringLiteral("289.5")); }));
    QVERIFY(pressBack(page));
    // Comparing pointers shows that back uncovers the very same screen instead of building a new
    // one.
    QCOMPARE(currentScreen<BudgetCategories>(), s);
    QCOMPARE(m_h->backend().count(op), 1); // coming back from the page asks nothing

    QVERIFY(clickButton(s, QStringLiteral("ALL")));
    page = waitForScreen<CategoryDetailPage>();
    QVERIFY(page);
    QCOMPARE(page->heading(), QStringLiteral("ALL CATEGORIES"));
    QCOMPARE(page->rows().size(), 3);
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("budget-category-page"));
}

void TstBudgetLists::emptyCategoriesAndNoBreakdown()
{
    const QString op = QStringLiteral("ws-get-budget-cateogries");
    m_h->backend().on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"budget_group_data\":[]"));
    auto *s = open(new BudgetCategories(BudgetCategories::Kind::RawMaterial, skylineContext(), {}), op);
    QVERIFY(s);
    QVERIFY(s->rows().isEmpty());
    QVERIFY(showsText(s, QStringLiteral("RAW MATERIALS (PURCHASE ORDER)")));
    QVERIFY(showsText(s, QStringLiteral("MATERIAL CATEGORIES")));
    // Without breakdown rows the bar has no cells but keeps its place, visible and 50 high.
    QVERIFY(s->bottomBar()->cells().isEmpty());
    QVERIFY(s->bottomBar()->isVisible());
    QCOMPARE(s->bottomBar()->height(), 50);
}

void TstBudgetLists::overBudgetListsAsk_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("line");
    // Quantity and unit join into one cell, "180" and "MT" giving "180 MT", and the percentage
    // gets " %" appended. The field list has no budget_type_id, whereas the contract row below
    // expects that field to be sent, though empty.
    QTest::newRow("raw material, no budget type")
        << int(OverBudgetScreen::Kind::RawMaterial) << "ws-get-budget-list"
        << QStringList{"user_id", "project_id", "towar_id", "start_date", "end_date", "over_budget_flag"}
        << QByteArray(R"("budget_list":[{"budget_type_name":"TMT Steel Fe500D","grade_name":"12 mm bars",
                     "budget_est_quantity":"180","budget_est_unit":"MT","est_total":"11250000","purchase_amount":"12115000",
                     "budget_over_budget_amount":"865000","budget_percentage":"107.69"}],"over_budget_amount":"250000.5")")
        << QStringList{"TMT Steel Fe500D", "12 mm bars", "180 MT", "Rs 1,12,50,000.00", "Rs 1,21,15,000.00", "Rs 8,65,000.00",
                       "107.69 %"};
    // There is no budget_percentage here, hence "-" in the last cell. The towar_list mixes an
    // object with the bare string "202", and the order must still be shown.
    QTest::newRow("contract, empty budget type")
        << int(OverBudgetScreen::Kind::Contract) << "ws-get-wo-budget-list"
        << QStringList{"user_id", "project_id", "towar_id", "start_date", "end_date", "budget_type_id", "over_budget_flag"}
        << QByteArray(R"("budget_wo_list":[{"budget_wo_name":"Tower A slab shuttering","budget_type_name":"Shuttering Labour",
                     "budget_wo_est_contract_value":"9250000","budget_wo_contract_avoided":"9770000",
                     "budget_wo_contract_paid":"6120000","budget_over_budget_amount":"520000"}],
                     "order_list":[{"id":"101","name":"Skyline Heights","towar_list":[{"towar_id":"201"},"202"]}],
                     "over_budget_amount":"250000.5")")
        << QStringList{"Tower A slab shuttering", "Shuttering Labour", "Rs 92,50,000.00", "Rs 97,70,000.00", "Rs 61,20,000.00",
                       "Rs 5,20,000.00", "-"};
}

void TstBudgetLists::overBudgetListsAsk()
{
    QFETCH(int, kind);
    QFETCH(QString, op);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, line);
    auto &b = m_h->backend();
    b.on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), answer));
    auto *s = open(new OverBudgetScreen(OverBudgetScreen::Kind(kind), skylineContext(), QString(), QStringLiteral("Over Budget")), op);
    QVERIFY(s);
    const FakeBackend::Request req = b.last(op);
    QCOMPARE(req.fields.keys(), fields + kDeviceFields);
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(req.field("over_budget_flag"), QStringLiteral("1"));
    QCOMPARE(req.field("start_date"), QString());
    // Holds for both rows: contract sends the field empty, and for raw material, where it is not
    // sent, field() gives an empty string too.
    QCOMPARE(req.field("budget_type_id"), QString());
    // The total is the answer's own over_budget_amount, 250000.5, not a sum of the lines, which
    // would give 865000 or 520000.
    QCOMPARE(s->totalText(), QStringLiteral("Total Over Budget Cost Rs 2,50,000.50"));
    QVERIFY(showsText(s, s->totalText()));
    QCOMPARE(s->table()->rowCount(), 1);
    QCOMPARE(s->table()->line(0), line);
    // Column 5, counted from zero, is the over-budget amount, "Rs 8,65,000.00" in the first data
    // row.
    QCOMPARE(s->table()->item(0, 5)->foreground().color(), QColor(0xd3, 0x2f, 0x2f));
    QVERIFY(!s->showsEmpty());
    screenshot(m_h->window(), kind == 0 ? QStringLiteral("budget-raw-over-budget") : QStringLiteral("budget-contract-over-budget"));
}

void TstBudgetLists::overBudgetFailureKeepsZero()
{
    const QString op = QStringLiteral("ws-get-budget-list");
    // The failed answer carries an amount of 5000, so a total of "Rs 0.00" shows that nothing is
    // taken from it.
    m_h->backend().on(op, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data"), "\"over_budget_amount\":\"5000\""));
    auto *s = open(new OverBudgetScreen(OverBudgetScreen::Kind::RawMaterial, skylineContext(), QString(), QStringLiteral("Over Budget")), op);
    QVERIFY(s);
    QCOMPARE(s->totalText(), QStringLiteral("Total Over Budget Cost Rs 0.00"));
    QVERIFY(s->showsEmpty());
    QVERIFY(noAlertOpen());
}

void TstBudgetLists::statutoryCost()
{
    const QString op = QStringLiteral("ws-get-budget-statutory");
    auto &b = m_h->backend();
    // No list, but the totals; over_budget_amount absent.
    b.on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                   R"("total_statutory":"8425000","total_amount_paid":"6335000","total_amount_incur":"2215000")"));
    auto *s = open(new StatutoryCostScreen(skylineContext(), QString(), QStringLiteral("CONTRACTS")), op);
    QVERIFY(s);
    // No start_date or end_date: unlike the category and over-budget screens, this one must not
    // send a date range.
    QCOMPARE(b.last(op).fields.keys(), QStringList({"user_id", "project_id", "towar_id"}) + kDeviceFields);
    QVERIFY(s->heads().isEmpty());
    QVERIFY(s->showsEmpty());
    QVERIFY(showsText(s, QStringLiteral("No Data Found")));
    // Four cells although no list came: they are filled from the totals, with total_statutory
    // 8425000 giving the estimated cost and the absent over_budget_amount giving "Rs 0.00".
    QList<BarCell> cells = s->bottomBar()->cells();
    QCOMPARE(cells.size(), 4);
    QStringList labels, amounts;
    for (const BarCell &c : cells) {
        labels << c.label;
        amounts << c.amount;
    }
    QCOMPARE(labels, QStringList({"Total Estimated Cost", "Total Purchased Cost", "Total Cost To Incur", "Total Over Budget Cost"}));
    QCOMPARE(amounts, QStringList({"Rs 84,25,000.00", "Rs 63,35,000.00", "Rs 22,15,000.00", "Rs 0.00"}));
    QVERIFY(cells.at(3).color != QColor(Qt::black));
    QCOMPARE(cells.at(2).color, QColor(Qt::black));

    // A failed answer leaves the bar as it was: zeros on a first load.
    ui::Navigator::instance().pop();
    // The operation's answer is replaced after the pop and before the next open, so the new screen
    // is the one that gets it.
    b.on(op, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")));
    auto *failed = open(new StatutoryCostScreen(skylineContext(), QString(), QStringLiteral("CONTRACTS")), op);
    QVERIFY(failed);
    for (const BarCell &c : failed->bottomBar()->cells())
        QCOMPARE(c.amount, QStringLiteral("Rs 0.00"));

    ui::Navigator::instance().pop();
    b.on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                   R"("total_statutory":"8425000","over_budget_amount":"125000","statutory_list":[
        {"mst_statutory_name":"Labour Welfare Cess","mst_statutory_value":"3250000","statutory_amount_paid":"3375000",
         "statutory_amount_incur":"0","statutory_over_budget_amount":"125000","statutory_percentage":"103.85"},
        {"mst_statutory_name":"RERA Registration","mst_statutory_value":"1150000","statutory_amount_paid":"1150000"}])"));
    auto *listed = open(new StatutoryCostScreen(skylineContext(), QString(), QStringLiteral("CONTRACTS")), op);
    QVERIFY(listed);
    QCOMPARE(listed->table()->rowCount(), 2);
    // The literal "0" and, in the second row, an absent statutory_amount_incur both read "Rs
    // 0.00"; the percentage is shown as sent, with " %" added.
    QCOMPARE(listed->table()->line(0), QStringList({"Labour Welfare Cess", "Rs 32,50,000.00", "Rs 33,75,000.00", "Rs 0.00",
                                                     "Rs 1,25,000.00", "103.85 %"}));
    QCOMPARE(listed->table()->line(1).at(0), QStringLiteral("RERA Registration"));
    QCOMPARE(listed->table()->line(1).at(3), QStringLiteral("Rs 0.00"));
    screenshot(m_h->window(), QStringLiteral("budget-statutory"));
}

// Q_OBJECT is used in a .cpp, so the generated .moc has to be included after the class; without it
// the meta-object code would not be linked in.
ORVANE_TEST_MAIN(TstBudgetLists)
#include "tst_budgetlists.moc"
