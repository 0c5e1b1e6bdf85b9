// Profit and loss: its request, the two costing cards and the result bar, and
// where the cards lead (the budget when approved, else the access dialog; the
// sales home by its argument struct).

#include "TestMain.h"
#include "BudgetTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/Budget.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/ProfitAndLoss.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "modules/sales/Sales.h"
#include "ui/ScreenRegistry.h"

#include <QTest>

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::budgettest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Doubles as the key for queuing replies and for reading back requests and their count, so each
// test reaches the screen's traffic through this one name.
const QString kProfitOp = QStringLiteral("ws-get-profitability-list");

// Builds a JSON array of n rows whose ids count from 0 while titles and amounts count from 1. With
// n = 3 and the prefix Cost, the last row is id 2, Cost 3, 3000000, which the costing test expects
// as Rs 30,00,000.00.
QByteArray costLines(int n, const QByteArray &prefix)
{
    QByteArray out = "[";
    for (int i = 0; i < n; ++i)
        out += QByteArray(i ? "," : "") + "{\"id\":\"" + QByteArray::number(i) + "\",\"title\":\"" + prefix + " "
               + QByteArray::number(i + 1) + "\",\"totalcost\":\"" + QByteArray::number(1000000 * (i + 1)) + "\"}";
    return out + "]";
}

// Both arguments are raw JSON pasted into the answer. A null QByteArray leaves its key out
// altogether, while the texts null and [] go in as values, so data rows can tell a missing key
// from an empty one. The default results are both losses.
Reply profitReply(const QByteArray &details, const QByteArray &results = R"([{"title":"Gross","totalcost":"-8450000"},
                                                                           {"title":"Per Sq ft","totalcost":"-402.38"}])")
{
    // The tower list mixes an object with a bare string, so each test using this reply also has
    // the screen take in a list of uneven shape.
    QByteArray extra = "\"towar_list\":[{\"towar_id\":\"201\"},\"202\"],\"project_costly\":" + costLines(3, "Cost")
                       + ",\"inventry_costly\":[{\"title\":\"Sold Inventory Value\",\"totalcost\":\"98750000\"}]";
    if (!details.isNull())
        extra += ",\"budget_details\":" + details;
    if (!results.isNull())
        extra += ",\"result_costly\":" + results;
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

struct RouteSeen {
    int pushes = 0;
    NotificationArgs args;
};
RouteSeen budgetRouteSeen;

struct SalesSeen {
    int opens = 0;
    ProjectContext context;
};
SalesSeen salesSeen;

} // namespace

// The tests share one harness. Each queues its reply first, opens the screen through openPnl(),
// then reads the cards and the bar or taps a card and looks at what the recorders saw.
class TstProfitLoss : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void asksAndShowsTheCosting();
    void projectCostingNeedsAnApprovedBudget_data();
    void projectCostingNeedsAnApprovedBudget();
    void resultBar_data();
    void resultBar();
    void salesCardOpensTheSalesHome();
    void nothingBeforeOrWithoutAnAnswer();

private:
    ProfitAndLoss *openPnl(const ProjectContext &ctx = skylineContext());
    std::unique_ptr<ScreenHarness> m_h;
};

void TstProfitLoss::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    // The budget route as the module registers it is replaced by a recorder: what matters is what was pushed.
    ui::RouteRegistry::instance().add(QStringLiteral("/budgetScreen"), [](const NotificationArgs *args) -> QWidget * {
        ++budgetRouteSeen.pushes;
        // The route can be called with a null pointer; empty arguments are recorded then, and the
        // comparisons in the test fail instead of the process crashing.
        budgetRouteSeen.args = args ? *args : NotificationArgs{};
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("budgetRoute"));
        return w;
    });
}

// Runs after each test and each data row. Clearing the screen registry matters to the sales test,
// whose first tap relies on no sales home being registered. The budget recorder sits in the
// separate route registry, added once in initTestCase(), and has to last for all rows.
void TstProfitLoss::cleanup()
{
    m_h->reset();
    budgetRouteSeen = {};
    salesSeen = {};
    ui::ScreenRegistry::instance().clear();
}

// The reply must be queued before this is called. A null return means the request or the end of
// loading never came, so callers verify the pointer before using it.
ProfitAndLoss *TstProfitLoss::openPnl(const ProjectContext &ctx)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // A plain screen goes underneath, so the costing screen is not the only one the harness has
    // shown.
    m_h->show(new QWidget);
    auto *s = new ProfitAndLoss(ctx);
    m_h->show(s);
    // Two waits in order: the request arriving says only that the question was asked, and the
    // loader going away says that the answer has been handled.
    if (!m_h->backend().waitFor(kProfitOp) || !waitUntil([&] { return !ui::CustomLoading::isShowing(s); }))
        return nullptr;
    QTest::qWait(30);
    return s;
}

void TstProfitLoss::asksAndShowsTheCosting()
{
    auto &b = m_h->backend();
    b.on(kProfitOp, profitReply(R"({"budget_status":"2"})"));
    ProfitAndLoss *s = openPnl(skylineContext(QString()));
    QVERIFY(s);
    QCOMPARE(s->title(), QStringLiteral("SKYLINE HEIGHTS"));
    const FakeBackend::Request req = b.last(kProfitOp);
    // The whole key list is compared, order included: towar_id has to be sent even when no tower
    // is chosen, and its value is then empty.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "device_details", "device_type"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(req.field("project_id"), QStringLiteral("101"));
    QCOMPARE(req.field("towar_id"), QString());
    QVERIFY(showsText(s, QStringLiteral("PROFIT & LOSS")));
    QVERIFY(showsText(s, QStringLiteral("PROJECT COSTING")));
    QVERIFY(showsText(s, QStringLiteral("INVENTORY SALES COSTING")));
    QVERIFY(showsText(s, QStringLiteral("Cost 3")));
    // Amounts are grouped the Indian way, the last three digits and then pairs: 3000000 becomes
    // 30,00,000 and 98750000 becomes 9,87,50,000.
    QVERIFY(showsText(s, QStringLiteral("Rs 30,00,000.00")));
    QVERIFY(showsText(s, QStringLiteral("Rs 9,87,50,000.00")));
    // Rules between rows only: three rows, two rules; one row, none.
    QCOMPARE(s->projectCard()->findChildren<QFrame *>(QStringLiteral("rule")).size(), 2);
    QCOMPARE(s->inventoryCard()->findChildren<QFrame *>(QStringLiteral("rule")).size(), 0);
    // The first line carries a fixed heading in place of the title Gross from the answer, and the
    // minus sign stands before the currency: -8450000 gives -Rs 84,50,000.00.
    QCOMPARE(s->resultLines(), (QStringList{"GROSS PROFIT / LOSS : -Rs 84,50,000.00", "Per Sq ft : -Rs 402.38"}));
    QVERIFY(showsText(s, QStringLiteral("GROSS PROFIT / LOSS : -Rs 84,50,000.00")));
    screenshot(m_h->window(), QStringLiteral("budget-profit-loss"));
}

// Only status 2 opens the budget. The other rows cover a different status, a missing status, a
// missing details object and one that is JSON null; all four must end in the same dialog.
void TstProfitLoss::projectCostingNeedsAnApprovedBudget_data()
{
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<bool>("opensBudget");
    QTest::newRow("approved") << QByteArray(R"({"budget_status":"2","total_cost":"93675000"})") << true;
    QTest::newRow("under review") << QByteArray(R"({"budget_status":"1"})") << false;
    QTest::newRow("no status") << QByteArray(R"({"total_cost":"1"})") << false;
    QTest::newRow("no budget details") << QByteArray() << false;
    QTest::newRow("null budget details") << QByteArray("null") << false;
}

void TstProfitLoss::projectCostingNeedsAnApprovedBudget()
{
    QFETCH(QByteArray, details);
    QFETCH(bool, opensBudget);
    m_h->backend().on(kProfitOp, profitReply(details));
    ProfitAndLoss *s = openPnl();
    QVERIFY(s);
    QVERIFY(s->projectCard());
    tapOn(s->projectCard());
    if (opensBudget) {
        QCOMPARE(budgetRouteSeen.pushes, 1);
        QCOMPARE(budgetRouteSeen.args.project_id, QStringLiteral("101"));
        QCOMPARE(budgetRouteSeen.args.project_name, QStringLiteral("Skyline Heights"));
        QCOMPARE(budgetRouteSeen.args.towar_name, QStringLiteral("Tower A"));
        QCOMPARE(budgetRouteSeen.args.response.towar_id, QStringLiteral("201"));
        // The project id travels in the outer arguments; the nested response carries the tower id
        // alone.
        QCOMPARE(budgetRouteSeen.args.response.project_id, QString());
        QVERIFY(noAlertOpen());
        return;
    }
    ui::PlainDialog *d = waitForPlainDialog();
    QVERIFY(d);
    QCOMPARE(d->message(), QStringLiteral("You don't have an access to this module"));
    QCOMPARE(d->buttonTexts(), QStringList{QStringLiteral("Okay")});
    // Checked after the dialog is up, when the tap has been handled, so a zero here means that the
    // route was really not taken.
    QCOMPARE(budgetRouteSeen.pushes, 0);
    QVERIFY(d->press(QStringLiteral("Okay")));
    QVERIFY(waitUntil([] { return !openTopLevel<ui::PlainDialog>(); }));
    QCOMPARE(currentScreen<ProfitAndLoss>(), s);
}

void TstProfitLoss::resultBar_data()
{
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<QStringList>("lines");
    // The entries have no titles, so both headings must come from the position in the list.
    QTest::newRow("gross and per square foot")
        << QByteArray(R"([{"totalcost":"68825000"},{"totalcost":"3441.25"}])")
        << QStringList{"GROSS PROFIT / LOSS : Rs 6,88,25,000.00", "Per Sq ft : Rs 3,441.25"};
    // One entry: the gross line alone, never a read past the end.
    QTest::newRow("one entry") << QByteArray(R"([{"totalcost":"68825000"}])")
                               << QStringList{"GROSS PROFIT / LOSS : Rs 6,88,25,000.00"};
    // A gross entry without an amount reads as 0.00, while a per square foot amount that is not a
    // number becomes a dash.
    QTest::newRow("absent amount") << QByteArray(R"([{"title":"Gross"},{"totalcost":"x"}])")
                                   << QStringList{"GROSS PROFIT / LOSS : Rs 0.00", "Per Sq ft : -"};
    // An empty list and an absent key both give no lines, and resultBar() then expects the bar
    // itself to be hidden.
    QTest::newRow("no result") << QByteArray("[]") << QStringList{};
    QTest::newRow("result missing") << QByteArray() << QStringList{};
}

void TstProfitLoss::resultBar()
{
    QFETCH(QByteArray, results);
    QFETCH(QStringList, lines);
    m_h->backend().on(kProfitOp, profitReply(R"({"budget_status":"2"})", results));
    ProfitAndLoss *s = openPnl();
    QVERIFY(s);
    QCOMPARE(s->resultLines(), lines);
    QCOMPARE(s->resultBar()->isVisible(), !lines.isEmpty());
    for (const QString &line : lines)
        QVERIFY(showsText(s, line));
}

void TstProfitLoss::salesCardOpensTheSalesHome()
{
    // The budget is deliberately not approved: the sales card must open all the same, unlike the
    // project card.
    m_h->backend().on(kProfitOp, profitReply(R"({"budget_status":"1"})"));
    ProfitAndLoss *s = openPnl();
    QVERIFY(s);
    // Without the sales module nothing opens.
    tapOn(s->inventoryCard());
    QCOMPARE(currentScreen<ProfitAndLoss>(), s);
    QVERIFY(noAlertOpen());

    // The factory is found by its argument type, so registering it while the screen is already
    // open is enough for the second tap to work.
    ui::ScreenRegistry::instance().add<sales::SalesHomeArgs>([](const sales::SalesHomeArgs &, const ProjectContext &c) -> QWidget * {
        ++salesSeen.opens;
        salesSeen.context = c;
        return new QWidget;
    });
    tapOn(s->inventoryCard());
    QCOMPARE(salesSeen.opens, 1);
    QCOMPARE(salesSeen.context.projectId, QStringLiteral("101"));
    QCOMPARE(salesSeen.context.towerId, QStringLiteral("201"));
    QCOMPARE(salesSeen.context.projectName, QStringLiteral("Skyline Heights"));
    QCOMPARE(salesSeen.context.towerName, QStringLiteral("Tower A"));
    QCOMPARE(salesSeen.context.origin, QStringLiteral("Project"));
    QVERIFY(currentScreen<ProfitAndLoss>() != s);
    ui::Navigator::instance().pop();
    // The same instance must come back after the pop, not a fresh one; the single request counted
    // below depends on it.
    QCOMPARE(currentScreen<ProfitAndLoss>(), s);
    QCOMPARE(m_h->backend().count(kProfitOp), 1); // coming back does not reload
}

void TstProfitLoss::nothingBeforeOrWithoutAnAnswer()
{
    auto &b = m_h->backend();
    b.on(kProfitOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"))); // all three lists missing
    ProfitAndLoss *s = openPnl();
    QVERIFY(s);
    QVERIFY(!s->projectCard());
    QVERIFY(!s->inventoryCard());
    QVERIFY(!s->resultBar()->isVisible());
    QVERIFY(showsText(s, QStringLiteral("PROFIT & LOSS")));

    // A refusal by error code, an HTTP error, and a success whose cost list holds a number where
    // an object belongs. All three must end loading without cards, result bar or alert.
    const QList<Reply> failures = {FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Not allowed")),
                                   Reply{404, "{}"}, FakeBackend::json(R"({"Response":{"error_code":"0","project_costly":[1]}})")};
    for (const Reply &f : failures) {
        // cleanup() runs only after the whole function, so the loop resets the harness itself
        // before each failure.
        m_h->reset();
        b.on(kProfitOp, f);
        ProfitAndLoss *failed = openPnl();
        QVERIFY(failed);
        QVERIFY(!failed->projectCard());
        QVERIFY(!failed->resultBar()->isVisible());
        QVERIFY(noAlertOpen());
    }
}

ORVANE_TEST_MAIN(TstProfitLoss)
#include "tst_profitloss.moc"
