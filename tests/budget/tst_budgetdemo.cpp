// One walk through the budget screens against the demo backend's own fixture
// files (tools/demo-backend/fixtures), with the modules' own registrations:
// the hub's Budget tile, the raw-material categories and back, bank
// reconciliation with a bank chosen and its report, then the hub's Profit &
// Loss tile and its PROJECT COSTING card; the side menu's Master Dashboard
// with its report link. Screenshots go to screenshots/demo-budget-*.png.

#include "TestMain.h"
#include "BudgetTestData.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/budget/AutoRecon.h"
#include "modules/budget/Budget.h"
#include "modules/budget/BudgetCard.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/budget/BudgetScreen.h"
#include "modules/budget/MasterDashboard.h"
#include "modules/budget/OverviewScreen.h"
#include "modules/budget/BudgetModuleScreen.h"
#include "modules/budget/ProfitAndLoss.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "net/NetworkHandler.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/kit/Kit.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QTest>

namespace orvane::projects {
// Declared here by hand and defined in the module, so the name, namespace and signature have to
// match the definition or the test won't link.
void registerModule();
}
namespace orvane::signin {
void registerModule();
}

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::budgettest;
using namespace orvane::testing;

// Three walks over one harness and one set of fixture answers. No cleanup runs between them, so
// pages, preferences and counted requests carry over. Qt Test runs the slots in the order of their
// declaration, which the request counts rely on: the first walk counts its budget requests from 1,
// the second clears the navigator, and the third clears the recorded requests before it counts on.
class TstBudgetDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walkThroughTheBudget();
    void masterDashboardWalk();
    void overviewWalk();
    void cleanupTestCase();

private:
    projects::GridList *tile(projects::WorkProgressList *hub, const QString &title);
    bool settled(QWidget *screen, const QString &op, int count);
    std::unique_ptr<ScreenHarness> m_h;
    // Used by the backend's fallback through this object, so it must outlive the backend.
    std::unique_ptr<DemoFixtures> m_demo;
    // Filled by the opener's handler and not emptied between the walks.
    QList<QUrl> m_opened;
};

void TstBudgetDemo::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    // ORVANE_TEST_SOURCE_DIR has to name the root of the source tree. The backend's own base
    // address is passed along, and the file addresses in the answers are later expected to start
    // with it.
    m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                            m_h->backend().baseUrl());
    // The walks set no answers of their own, so their requests are answered from the fixture
    // files.
    m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
    // Has to come before the first page is shown, since the pages open one another through what
    // the modules register.
    signin::registerModule();
    projects::registerModule();
    budget::registerModule();
    // The desktop stays out of it; the address check still runs first.
    ui::SystemOpener::setHandler([this](const QUrl &url) {
        // Recorded instead of opened; returning true tells the caller that it worked.
        m_opened << url;
        return true;
    });
}

void TstBudgetDemo::cleanupTestCase()
{
    // The harness goes first: its backend holds a fallback that calls m_demo, and the other order
    // would leave that call pointing at a destroyed object.
    m_h.reset();
    m_demo.reset();
}

projects::GridList *TstBudgetDemo::tile(projects::WorkProgressList *hub, const QString &title)
{
    return DemoWalk::hubTile(hub, title);
}

// Waits for a load to be finished: first for the request, then for the loading cover to leave the
// screen. Asked the other way round, the cover might be missing simply because the load has not
// begun. `count` is the total number of requests for `op` since they were last cleared, so callers
// keep a running number.
bool TstBudgetDemo::settled(QWidget *screen, const QString &op, int count)
{
    return m_h->backend().waitFor(op, count) && waitUntil([&] { return !ui::CustomLoading::isShowing(screen); });
}

void TstBudgetDemo::walkThroughTheBudget()
{
    auto &b = m_h->backend();
    const QString budgetOp = QStringLiteral("ws-get-project-budget");
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));

    // ---- the hub of Skyline Heights, Tower A: its Budget tile ----
    QWidget *hubScreen = new projects::WorkProgressList(skylineContext());
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    QVERIFY(hub);
    projects::GridList *budgetTile = tile(hub, QStringLiteral("Budget"));
    QVERIFY(budgetTile);
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(hub); }));
    QTest::mouseClick(budgetTile, Qt::LeftButton, {}, QPoint(budgetTile->width() / 2, 20));
    BudgetScreen *budget = waitForScreen<BudgetScreen>();
    QVERIFY(budget);
    // Start of the running count of budget requests in this walk: 1 on opening, 2 after "Submit",
    // 3 after "Reset", 4 on the way back from the categories.
    QVERIFY(settled(budget, budgetOp, 1));
    QCOMPARE(b.last(budgetOp).field("project_id"), QStringLiteral("101"));
    QCOMPARE(b.last(budgetOp).field("towar_id"), QStringLiteral("201"));
    QCOMPARE(budget->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QCOMPARE(budget->body(), BudgetScreen::Body::Cards);
    QCOMPARE(budget->cards().size(), 5);
    // Amounts are grouped the Indian way, three digits and then pairs: 48750000 becomes
    // 4,87,50,000.00.
    QCOMPARE(budget->cards().at(0)->totalText(), QStringLiteral("Rs 4,87,50,000.00"));
    QCOMPARE(budget->towers().size(), 3);
    QCOMPARE(budget->summaryRows().last(), (QStringList{"Total Estimated Cost", "Rs 9,36,75,000.00"}));
    // The arrow opens the breakdown inside the card and stays on the page. A tap on the card
    // itself, further down, leaves for the categories.
    QTest::mouseClick(budget->cards().at(0)->arrow(), Qt::LeftButton);
    budget->toggleSummary();
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-budget-01-screen"));

    // ---- a range: the demo answers with the figures of that range ----
    QVERIFY(pickDate(budget->filter()->fromField(), QDate(2026, 11, 1)));
    QVERIFY(pickDate(budget->filter()->toField(), QDate(2026, 11, 30)));
    QVERIFY(clickButton(budget, QStringLiteral("Submit")));
    QVERIFY(settled(budget, budgetOp, 2));
    QCOMPARE(b.last(budgetOp).field("start_date"), QStringLiteral("2026-11-01"));
    // The cards are fetched anew at each look, because the reload may replace them. value(0) gives
    // null while the list is empty, which keeps at(0) from being reached.
    QVERIFY(waitUntil([&] { return budget->cards().value(0) && budget->cards().at(0)->totalText() == QLatin1String("Rs 33,50,000.00"); }));
    // The group opened by the arrow is still open after the reload.
    QCOMPARE(budget->openGroup(), 0);
    QVERIFY(clickButton(budget, QStringLiteral("Reset")));
    QVERIFY(settled(budget, budgetOp, 3));

    // ---- Raw Materials: the categories, then back (the budget is asked again) ----
    tapOn(budget->cards().at(0));
    auto *categories = waitForScreen<BudgetCategories>();
    QVERIFY(categories);
    QVERIFY(settled(categories, QStringLiteral("ws-get-budget-cateogries"), 1));
    QCOMPARE(categories->rows().size(), 4);
    QCOMPARE(categories->rows().at(0).name, QStringLiteral("Cement OPC 53"));
    QCOMPARE(categories->rows().at(0).amounts.at(0), QStringLiteral("Rs 1,25,00,000.00")); // a JSON number
    QCOMPARE(categories->rows().at(1).amounts.at(1), QStringLiteral("Rs 1,82,40,000.00"));
    QCOMPARE(categories->bottomBar()->cells().size(), 4);
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-budget-02-categories"));
    QVERIFY(pressBack(categories));
    // Returning from the categories loads the budget again, which makes request 4. Returning from
    // bank reconciliation further down must not.
    QVERIFY(settled(budget, budgetOp, 4));
    // The same object as before: the categories lay on top of it and no second budget page was
    // made.
    QCOMPARE(currentScreen<BudgetScreen>(), budget);

    // ---- Auto Reco: the November entries, one bank, Apply, the report ----
    QVERIFY(waitUntil([&] { return budget->autoRecoButton() && budget->autoRecoButton()->isVisible(); }));
    QVERIFY(clickButton(budget, QStringLiteral("Auto Reco")));
    auto *recon = waitForScreen<AutoRecon>();
    QVERIFY(recon);
    QVERIFY(b.waitFor(QStringLiteral("ws-case-flow-list")));
    // Waits for the 12 entries of all banks. After a bank is chosen the number falls to 7, which
    // is how the second wait below recognises the new answer.
    QVERIFY(waitUntil([&] { return !recon->loading() && recon->entries().size() == 12; }));
    QCOMPARE(recon->startField()->text(), QStringLiteral("1-11-2026"));
    QCOMPARE(recon->endField()->text(), QStringLiteral("30-11-2026"));
    QCOMPARE(recon->table()->line(3).at(3), QStringLiteral("-")); // not yet in the bank
    QCOMPARE(recon->balanceLines().at(2).at(1), QStringLiteral("₹ 1,23,15,820.50"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-budget-03-autoreco"));
    recon->selectBankModal();
    auto *banks = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(banks);
    // value(1) yields an empty text if the line is missing, so the comparison fails instead of
    // aborting the program.
    QCOMPARE(banks->lines().value(1), QStringLiteral("Western Coast Bank (50200012345678)"));
    QVERIFY(banks->tapLine(1));
    QVERIFY(clickButton(recon, QStringLiteral("Apply")));
    QVERIFY(b.waitFor(QStringLiteral("ws-case-flow-list"), 2));
    QCOMPARE(b.last(QStringLiteral("ws-case-flow-list")).field("bank_id"), QStringLiteral("9001"));
    // No date was picked on this page; the range came with the first answer and is sent back by
    // "Apply".
    QCOMPARE(b.last(QStringLiteral("ws-case-flow-list")).field("start_date"), QStringLiteral("2026-11-01"));
    QVERIFY(waitUntil([&] { return !recon->loading() && recon->entries().size() == 7; }));
    QTest::mouseClick(recon->downloadButton(), Qt::LeftButton);
    // The address arrives some time after the click, because the report is asked from the backend
    // first.
    QVERIFY(waitUntil([&] { return !m_opened.isEmpty(); }));
    const QUrl report = m_opened.first();
    // Compared in full, with the address of the test's own backend in front, so that the download
    // below stays on this machine.
    QCOMPARE(report.toString(), m_h->backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/reports/bank-reconciliation-nov-2026.pdf"));
    // The address serves a real PDF.
    QNetworkReply *pdf = NetworkHandler::manager().get(QNetworkRequest(report));
    QVERIFY(waitUntil([&] { return pdf->isFinished(); }));
    // PDF files begin with this signature, so an error page in place of the file would be noticed.
    QVERIFY(pdf->readAll().startsWith("%PDF-"));
    // The caller owns a network reply and has to delete it; deleteLater() waits until control is
    // back in the event loop.
    pdf->deleteLater();

    // Back to the budget: bank reconciliation asks nothing on its way out.
    const int budgetFetches = b.count(budgetOp);
    QVERIFY(pressBack(recon));
    QCOMPARE(currentScreen<BudgetScreen>(), budget);
    // Gives an unwanted request 100 ms to arrive. Comparing the counts at once could miss it.
    QTest::qWait(100);
    QCOMPARE(b.count(budgetOp), budgetFetches);
    QVERIFY(pressBack(budget));
    QCOMPARE(currentScreen<projects::WorkProgressList>(), hub);

    // ---- Profit & Loss, then PROJECT COSTING opens the budget again ----
    projects::GridList *pnlTile = tile(hub, QStringLiteral("Profit & Loss"));
    QVERIFY(pnlTile);
    // The hub may load again when it comes back to the front, so the click waits until no loading
    // cover is shown.
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(hub); }));
    QTest::mouseClick(pnlTile, Qt::LeftButton, {}, QPoint(pnlTile->width() / 2, 20));
    auto *pnl = waitForScreen<ProfitAndLoss>();
    QVERIFY(pnl);
    QVERIFY(settled(pnl, QStringLiteral("ws-get-profitability-list"), 1));
    // The two figures fit together at an area of 20,000 sq ft: 3,441.25 x 20,000 = 6,88,25,000.
    QCOMPARE(pnl->resultLines(), (QStringList{"GROSS PROFIT / LOSS : Rs 6,88,25,000.00", "Per Sq ft : Rs 3,441.25"}));
    QVERIFY(pnl->projectCard());
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-budget-04-profit-loss"));
    tapOn(pnl->projectCard());
    BudgetScreen *again = waitForScreen<BudgetScreen>();
    QVERIFY(again);
    // The top page is at depth - 1, so depth - 2 is the one right below it. Finding the profit
    // page there proves that the budget was put on top of it and did not replace it.
    QCOMPARE(ui::Navigator::instance().pages().value(ui::Navigator::instance().depth() - 2), pnl);
    // Counted on from the number saved before, since the earlier budget requests of this walk are
    // still recorded.
    QVERIFY(settled(again, budgetOp, budgetFetches + 1));
    QCOMPARE(again->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QCOMPARE(b.last(budgetOp).field("towar_id"), QStringLiteral("201"));
    QCOMPARE(again->cards().size(), 5);
}

void TstBudgetDemo::masterDashboardWalk()
{
    auto &b = m_h->backend();
    const QString op = QStringLiteral("ws-get-web-master-dashboard");
    // Removes the pages that the first walk left on the navigator.
    ui::Navigator::instance().clear();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Set before the side menu is created, which is then expected to list the entry.
    Preferences::instance().setString(PrefKey::masterDashboardFlag, QStringLiteral("1"));
    m_h->window()->resize(1440, 860);
    auto *shell = new signin::SideMenuScreen;
    m_h->show(shell);
    QVERIFY(waitUntil([&] { return shell->visibleEntries().contains(QStringLiteral("Master Dashboard")); }));
    // The click is tried again until the button can be pressed; the first success ends the wait,
    // so it is pressed once.
    QVERIFY(waitUntil([&] { return clickButton(shell, QStringLiteral("Master Dashboard")); }));
    // The dashboard is a page inside the side menu and not on the navigator, so waitForScreen()
    // would not find it.
    auto *dash = qobject_cast<MasterDashboard *>(shell->pageWidget(signin::SideMenuScreen::MasterDashboardPage));
    QVERIFY(dash);
    QVERIFY(b.waitFor(op));
    QCOMPARE(b.last(op).fields.keys().first(), QStringLiteral("user_id"));
    QCOMPARE(b.last(op).field("user_id"), QStringLiteral("9876543210"));
    QVERIFY(waitUntil([&] { return dash->state() == MasterDashboard::State::Loaded; }));
    MasterDashboardTable *table = dash->table();
    QCOMPARE(table->rows().size(), 4);
    QCOMPARE(table->rows().at(0).project_display_name, QStringLiteral("Skyline Heights - Tower A"));
    // One cell holds two amounts, separated by a line break.
    QCOMPARE(dashboardCellTexts(table->rows().at(0), DashboardGroup::Payments).value(0), QStringLiteral("15,00,000.00\n2,75,000.50"));
    // A project without sales shows zeros in its cells, not empty texts.
    QCOMPARE(dashboardCellTexts(table->rows().at(3), DashboardGroup::Sales), (QStringList{"0/0", "0/0", "0"}));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-budget-05-master-dashboard"));

    // ---- sideways to the DPR column, the Tower A report's link ----
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    // The link's rectangle is used in viewport coordinates, so the scrolling has to be finished
    // before it is read.
    QTest::qWait(30);
    QVERIFY(table->linkRect(1).isEmpty()); // Tower B has no report
    const QRect link = table->linkRect(0);
    // A click outside the visible part would hit nothing, so the link must lie in the viewport
    // first.
    QVERIFY(table->viewport()->rect().contains(link));
    // Sent to the viewport and not to the table, because scroll areas receive their mouse events
    // there.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, link.center());
    QVERIFY(waitUntil([] { return qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()) != nullptr; }));
    auto *viewer = qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current());
    // The title is the file name at the end of the address checked below.
    QCOMPARE(viewer->title(), QStringLiteral("dpr-skyline-a-02-nov-2026.pdf"));
    QCOMPARE(viewer->url(), m_h->backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/reports/dpr-skyline-a-02-nov-2026.pdf"));
    QVERIFY(waitUntil([&] { return viewer->status() == ui::PdfViewer::Status::Ready; }));
    // Read after the Ready status, when the document has been loaded.
    QCOMPARE(viewer->pageCount(), 1);
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-budget-06-dpr-report"));
    QTest::mouseClick(viewer->titleBar()->backButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == shell; }));
    // Coming back from the report does not load the dashboard again; the rows below are those of
    // the first answer.
    QCOMPARE(b.count(op), 1);
    QCOMPARE(table->rows().size(), 4);
    m_h->window()->resize(1280, 800);
}

void TstBudgetDemo::overviewWalk()
{
    auto &b = m_h->backend();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Larger than in the other walks; the last line of this one sets the usual size again.
    m_h->window()->resize(1920, 1080);

    // ---- the hub of Skyline Heights, Tower A: its "Overview" button ----
    QWidget *hubScreen = new projects::WorkProgressList(skylineContext());
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    QVERIFY(hub);
    QVERIFY(waitUntil([&] { return hub->overviewButton()->isVisible(); }));
    QTest::mouseClick(hub->overviewButton(), Qt::LeftButton);
    auto *overview = waitForScreen<overview::OverviewScreen>();
    QVERIFY(overview);
    QCOMPARE(overview->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    // One load of the overview sends this request twice, so the second marks the load as well
    // under way. The same number is used again after "Submit".
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QVERIFY(waitUntil([&] { return overview->cardNames().size() == 6; }));
    auto *budgetCard = qobject_cast<overview::BudgetModuleScreen *>(overview->card(QStringLiteral("BudgetModuleScreen")));
    QVERIFY(budgetCard);
    QCOMPARE(budgetCard->gaugeText(), QStringLiteral("64 %"));
    QCOMPARE(budgetCard->rawMaterialRows().size(), 3);

    // ---- a date range, "Submit": the demo answers with that range's figures ----
    QVERIFY(pickDate(overview->filter()->fromField(), QDate(2026, 11, 1)));
    QVERIFY(pickDate(overview->filter()->toField(), QDate(2026, 11, 30)));
    // Without this the two requests of the first load would satisfy the wait below at once, and
    // the checks would read the old dates.
    b.clearRequests();
    QVERIFY(clickButton(overview, QStringLiteral("Submit")));
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vender-payment-due"), 2));
    QCOMPARE(b.last(QStringLiteral("ws-project-budgetmodel")).field("start_date"), QStringLiteral("2026-11-01"));
    // The picked last day is 30 November, yet this request carries the day after it. The request
    // checked next sends the picked day itself, written with the day first.
    QCOMPARE(b.last(QStringLiteral("ws-project-budgetmodel")).field("end_date"), QStringLiteral("2026-12-01"));
    QCOMPARE(b.last(QStringLiteral("ws-project-budget-overview")).field("end_date"), QStringLiteral("30-11-2026"));
    QVERIFY(waitUntil([&] {
        // The card is looked up again at each pass, because the reload may have replaced it. The
        // change from 64 % and three rows to 21 % and one row shows that the new range has
        // arrived.
        auto *c = qobject_cast<overview::BudgetModuleScreen *>(overview->card(QStringLiteral("BudgetModuleScreen")));
        return c && c->gaugeText() == QLatin1String("21 %") && c->rawMaterialRows().size() == 1;
    }));
    // The permission card loses its expired box with the range.
    QTest::qWait(1600);
    screenshot(m_h->window(), QStringLiteral("demo-budget-05-overview"));

    // ---- the budget card's "View More": the budget screen of the same tower ----
    budgetCard = qobject_cast<overview::BudgetModuleScreen *>(overview->card(QStringLiteral("BudgetModuleScreen")));
    // The click goes to the middle of the link in its own coordinates, on the card that was
    // fetched again after the reload.
    QTest::mouseClick(budgetCard->viewMoreLink(), Qt::LeftButton, {}, budgetCard->viewMoreLink()->rect().center());
    BudgetScreen *budget = waitForScreen<BudgetScreen>();
    QVERIFY(budget);
    // The count starts at 1 because the requests were cleared before "Submit", although the first
    // walk had sent this request several times.
    QVERIFY(settled(budget, QStringLiteral("ws-get-project-budget"), 1));
    QCOMPARE(b.last(QStringLiteral("ws-get-project-budget")).field("towar_id"), QStringLiteral("201"));
    QCOMPARE(budget->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    m_h->window()->resize(1280, 800);
}

ORVANE_TEST_MAIN(TstBudgetDemo)
#include "tst_budgetdemo.moc"
