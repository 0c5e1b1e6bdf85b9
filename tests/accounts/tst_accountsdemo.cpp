// One walk through the account screens against the demo backend's own
// fixture files (tools/demo-backend/fixtures), with the modules' own
// registrations: the side menu's Account Management page, then the project
// hub's Account Management tile, another tower, and the Overview dashboard
// with its three tabs. Screenshots go to screenshots/demo-accounts-*.png.

#include "TestMain.h"
#include "AccountsTestData.h"
#include "DemoFixtures.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountDashboard.h"
#include "modules/accounts/AccountManagementView.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "modules/accounts/PoDetails.h"
#include "modules/accounts/VendorQuoteDialog.h"
#include "modules/accounts/PoRequestedView.h"
#include "ui/Alerts.h"
#include "ui/PdfViewer.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/DocumentTilesDialog.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"

#include <QPushButton>
#include <QTest>

namespace orvane::projects {
// Declared by hand so that initTestCase can call it. The definition is linked in from the module,
// so a changed name, namespace or parameter list there shows up as a link error, not a compile
// error.
void registerModule();
}
namespace orvane::signin {
void registerModule();
}

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;

// All steps sit in one test slot because each builds on the state the one before left behind: the
// preferences, the screen stack, the chosen tower and the request counts. A failed QVERIFY or
// QCOMPARE returns from the slot at once, so the first failure ends the walk and later sections
// are not reached.
class TstAccountsDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walkThroughAccountManagement();
    void cleanupTestCase();

private:
    // Owns the window and the fake backend that the screens talk to. Its backend holds a callback
    // that uses m_demo, so it has to go first at teardown.
    std::unique_ptr<ScreenHarness> m_h;
    // Turns a request into a reply from the fixtures. It is reached through the backend's
    // fallback, and once directly when the walk needs a delayed reply.
    std::unique_ptr<DemoFixtures> m_demo;
};

// The order matters: the harness must exist before the fixtures, which need its base URL, and both
// are ready before a screen can send a request.
void TstAccountsDemo::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1400, 900));
    // The fixtures are found through ORVANE_TEST_SOURCE_DIR. If the variable is unset, the path
    // shrinks to "/tools/demo-backend/fixtures" at the file system root.
    m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                            m_h->backend().baseUrl());
    // The lambda captures this and reads m_demo anew on each request, so m_demo must stay set for
    // as long as the backend can be asked.
    m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
    signin::registerModule();
    projects::registerModule();
    accounts::registerModule();
    // Accepts each URL and reports success without opening it, so that the walk does not start an
    // external program.
    ui::SystemOpener::setHandler([](const QUrl &) { return true; });
}

void TstAccountsDemo::cleanupTestCase()
{
    // Reset explicitly, because the members' own destruction would run in reverse order of
    // declaration and free m_demo while the backend's fallback could still refer to it.
    m_h.reset();
    m_demo.reset();
}

// The recurring pattern is to store a request count, act, then wait for the count plus one. This
// proves that the action itself sent a new request, since an earlier one of the same operation
// would otherwise satisfy the check.
void TstAccountsDemo::walkThroughAccountManagement()
{
    auto &b = m_h->backend();
    const QString countsOp = QStringLiteral("ws-po-details-by-project");
    const QString duesOp = QStringLiteral("ws-po-vender-payment-due-optimize");
    // Set before the first screen is created, as no sign-in takes place here. Preferences is a
    // shared instance, so the values hold for the rest of the walk.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("developer")); // as sign-in stores it
    Preferences::instance().setBool(PrefKey::accountmanagment, true);

    // ---- the side menu: Account Management for all projects ----
    auto *shell = new signin::SideMenuScreen;
    m_h->show(shell);
    QVERIFY(waitUntil([&] { return findButton(shell, QStringLiteral("Account Management")) != nullptr; }));
    QVERIFY(clickButton(shell, QStringLiteral("Account Management")));
    auto *all = qobject_cast<AccountManagementView *>(shell->pageWidget(signin::SideMenuScreen::AccountManagementPage));
    QVERIFY(all);
    // Waits for the count text as well as the loaded flag, because the comparisons below do not
    // retry.
    QVERIFY(waitUntil([&] { return all->loaded() && !all->countText(AccountManagementView::PoVerified).isEmpty(); }));
    QCOMPARE(b.last(countsOp).field("project_id"), QString());
    QCOMPARE(all->title(), QStringLiteral("ALL PROJECT"));
    // 14 is the figure over all projects. The same card later shows 4 for Tower A and 2 for Tower
    // B, so the three numbers tell the scopes apart.
    QCOMPARE(all->countText(AccountManagementView::PoVerified), QStringLiteral("14"));
    QVERIFY(!all->towerSelectorShown());
    QVERIFY(!findButton(all, QStringLiteral("Overview")));
    // The dues come later (the demo answers them slowly).
    QVERIFY(waitUntil([&] { return all->duesApplied(); }));
    // Amounts use Indian digit grouping, the last three digits and then pairs: 1245000.50 becomes
    // 12,45,000.50.
    QCOMPARE(all->dueRowText(false), QStringLiteral("₹ 12,45,000.50"));
    // Runs the event loop briefly so that pending layout and painting are done before the picture
    // is taken. The other short waits before screenshots serve the same end.
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-side-menu"));

    // ---- the project hub of Skyline Heights, Tower A: its Account Management tile ----
    QWidget *hubScreen = new projects::WorkProgressList(skyline());
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *projectHub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    QVERIFY(projectHub);
    projects::GridList *tile = nullptr;
    // The search is repeated on each poll and sets tile as a side effect, so the pointer comes
    // from the latest set of tiles. The loading indicator must be gone too before the click is
    // sent.
    QVERIFY(waitUntil([&] {
        for (projects::GridList *t : projectHub->tiles())
            if (t->item().titleText() == QLatin1String("Account Management"))
                tile = t;
        return tile != nullptr && !ui::CustomLoading::isShowing(projectHub);
    }));
    // Taken before the click: the side menu page has already sent this operation, so only a higher
    // count shows that the hub asked for itself.
    const int countsBefore = b.count(countsOp);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
    AccountManagementView *hub = waitForScreen<AccountManagementView>();
    QVERIFY(hub);
    QVERIFY(b.waitFor(countsOp, countsBefore + 1));
    QVERIFY(waitUntil([&] { return hub->towerSelectorShown() && hub->duesApplied(); }));
    // "towar_id" is the field's spelling in the request and has to be matched as it is.
    QCOMPARE(b.last(countsOp).field("towar_id"), QStringLiteral("201"));
    QCOMPARE(hub->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QCOMPARE(hub->selectedTowerName(), QStringLiteral("Tower A"));
    QCOMPARE(hub->countText(AccountManagementView::PoVerified), QStringLiteral("4"));
    QVERIFY(hub->paymentBarShown());
    QCOMPARE(hub->dueRowText(true), QStringLiteral("₹ 3,85,000.00"));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-hub"));

    // ---- Tower B ----
    tapMiddle(hub->findChild<ui::TapFrame *>(QStringLiteral("towerSelector")));
    QVERIFY(hub->towerDialog());
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-towers"));
    QVERIFY(hub->towerDialog()->tapLine(2));
    // Waits for the value itself. The card already shows Tower A's "4", so a test for any text
    // would pass before the new counts arrive.
    QVERIFY(waitUntil([&] { return hub->countText(AccountManagementView::PoVerified) == QLatin1String("2"); }));
    QCOMPARE(b.last(countsOp).field("towar_id"), QStringLiteral("202"));
    QCOMPARE(hub->selectedTowerName(), QStringLiteral("Tower B"));

    // ---- Overview: the dashboard of Tower B ----
    QVERIFY(clickButton(hub, QStringLiteral("Overview")));
    auto *dash = waitForScreen<AccountDashboard>();
    QVERIFY(dash);
    QVERIFY(waitUntil([&] { return !dash->isLoading(); }));
    QCOMPARE(b.last(QStringLiteral("ws-developer-wo-dashboard")).field("towar_id"), QStringLiteral("202"));
    QCOMPARE(dash->cards().size(), 6);
    // The table has one row more than it has vendors: 5 + 1 = 6.
    QCOMPARE(dash->cards().at(4)->tableRows().size(), 6); // five vendors of seven
    QCOMPARE(dash->cards().at(2)->tableRows().at(1), (QStringList{"Total Due", "12,45,000.50"}));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-dashboard-po"));
    QVERIFY(clickButton(dash, QStringLiteral("Work Order")));
    // Here the list is not cut to five: 8 contractors + 1 row = 9.
    QCOMPARE(dash->cards().at(4)->tableRows().size(), 9); // all eight contractors
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-dashboard-wo"));
    QVERIFY(clickButton(dash, QStringLiteral("Raw Material")));
    QCOMPARE(dash->rawMaterialCards().size(), 3);
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-dashboard-raw"));
    // Coming back from the dashboard must not fetch the counts again, unlike coming back from an
    // order list further down. That nothing happens cannot be polled for, hence the fixed wait
    // before the count is compared.
    const int countsNow = b.count(countsOp);
    ui::Navigator::instance().pop();
    // Comparing pointers checks that the same hub instance is back, still set to Tower B, and not
    // a new one.
    QVERIFY(waitForScreen<AccountManagementView>() == hub);
    QTest::qWait(150);
    QCOMPARE(b.count(countsOp), countsNow);

    // ---- Verified: the requested purchase orders ----
    const QString listOp = QStringLiteral("ws-po-details-by-status-latest");
    tapMiddle(hub->findChild<QWidget *>(QStringLiteral("card_0")));
    auto *requests = waitForScreen<PoRequestedView>();
    QVERIFY(requests);
    QVERIFY(waitUntil([&] { return requests->shownOrders().size() == 3 && !ui::CustomLoading::isShowing(requests); }));
    // The card opened decides the status asked for, "0" here, and the tower chosen on the hub is
    // passed on with it.
    QCOMPARE(b.last(listOp).field("po_status"), QStringLiteral("0"));
    QCOMPARE(b.last(listOp).field("towar_id"), QStringLiteral("202"));
    QCOMPARE(requests->title(), QStringLiteral("SKYLINE HEIGHTS - PO REQUESTS"));
    QVERIFY(!requests->filterIconShown());
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-po-requests"));
    // act() triggers an order's action by its index in the list, without a mouse click.
    requests->act(PoAction::ViewDoc, 0);
    auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(docs);
    QCOMPARE(docs->documents().size(), 3);
    QTest::qWait(300);
    screenshot(docs, QStringLiteral("demo-accounts-po-documents"));
    docs->close();
    // The first order's details: its two rows, then OK TO ORDER.
    QTest::qWait(250);
    const int listsAtDetails = b.count(listOp);
    requests->act(PoAction::Open, 0);
    auto *details = waitForScreen<PoDetails>();
    QVERIFY(details);
    QVERIFY(waitUntil([&] { return details->loaded(); }));
    QCOMPARE(details->rows().size(), 2);
    // The row keeps the amount as plain text, "154000.0", without the grouping and currency sign
    // seen on the hub.
    QCOMPARE(details->rows().at(0).total_amount, QStringLiteral("154000.0"));
    QCOMPARE(details->selectedSlabs().size(), 1); // "Slab 3"
    QCOMPARE(details->storedDocumentTiles().size(), 2);
    QTest::qWait(150);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-po-details"));
    QVERIFY(clickButton(details, QStringLiteral("OK TO ORDER")));
    auto *approve = waitForTopLevel<ui::OverlayDialog>();
    QVERIFY(approve && clickButton(approve, QStringLiteral("YES")));
    // openTopLevel gives null until the alert is up, so the pointer is tested before its message
    // is read.
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("Request status updated successfully.");
    }));
    const auto approval = b.last(QStringLiteral("ws-po-approved-by-user"));
    QCOMPARE(approval.field("order_id"), QStringLiteral("9001"));
    QCOMPARE(approval.field("credit_limit"), QStringLiteral("0"));
    // The walk returns to the list only after this alert is closed, so the list's new request is
    // awaited after the press.
    QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE")));
    QVERIFY(waitForScreen<PoRequestedView>() == requests);
    QVERIFY(b.waitFor(listOp, listsAtDetails + 1)); // the list starts again
    // Three orders are expected again: approving one does not take it off this list.
    QVERIFY(waitUntil([&] { return requests->shownOrders().size() == 3 && !ui::CustomLoading::isShowing(requests); }));
    // PO/SH/2024/033 is approved already: its one document opens the details
    // locked and "Checked", with "ASSIGN TO" and "GET VENDOR QUOTE" in the bar.
    const int listsAtApproved = b.count(listOp);
    // The project's defaults (one person) come after the order's requisition
    // (two): the order's own people are the ones offered.
    FakeBackend::Request defaultsAsked;
    // The fixtures are asked directly for their usual reply. Only its delay is changed, to 300 ms,
    // and it is queued for the next call of this operation. This has to happen before the order is
    // opened, since opening it sets off the request.
    defaultsAsked.operation = QStringLiteral("ws-get-finishing-default-list");
    FakeBackend::Reply lateDefaults = m_demo->answer(defaultsAsked);
    lateDefaults.delayMs = 300;
    b.onNext(defaultsAsked.operation, lateDefaults);
    requests->act(PoAction::Open, 2);
    auto *approved = waitForScreen<PoDetails>();
    QVERIFY(approved);
    // Order, vendors and assignees are each waited for, as one being present does not mean that
    // the others are.
    QVERIFY(waitUntil([&] { return approved->loaded() && approved->vendors().size() == 3 && !approved->assignees().isEmpty(); }));
    QCOMPARE(approved->title(), QStringLiteral("SKYLINE HEIGHTS - PO ASSIGNED"));
    QVERIFY(approved->locked());
    QCOMPARE(approved->checkToggle()->text(), QStringLiteral("Checked"));
    QPushButton *assign = approved->bottomButton(QStringLiteral("ASSIGN TO"));
    QVERIFY(assign && assign->isEnabled());
    QVERIFY(approved->bottomButton(QStringLiteral("GET VENDOR QUOTE")));
    QVERIFY(!approved->bottomButton(QStringLiteral("OK TO ORDER")));
    QTest::qWait(150);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-po-approved"));
    ui::ChoiceDialog *assignees = approved->assignTo();
    QVERIFY(assignees);
    // Two names mean that the order's requisition won. A single name would mean that the project's
    // defaults had replaced it.
    QCOMPARE(assignees->lines(), (QStringList{"Vikram Shah", "Anjali Deshmukh"}));
    assignees->finish();
    VendorQuoteDialog *quote = approved->getVendorQuote();
    QVERIFY(quote);
    QCOMPARE(quote->lines(), (QStringList{"Shree Cement Traders", "Deccan Building Supplies", "Sahyadri Cement Depot"}));
    QCOMPARE(quote->markOf(0), VendorQuoteDialog::Mark::Asked);
    QTest::qWait(50);
    screenshot(quote, QStringLiteral("demo-accounts-po-vendors"));
    quote->finish();
    QTest::qWait(50);
    ui::Navigator::instance().pop();
    QVERIFY(waitForScreen<PoRequestedView>() == requests);
    QVERIFY(b.waitFor(listOp, listsAtApproved + 1)); // back: the list starts again
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(requests); }));
    // Leaving the order list makes the hub fetch its counts again, so the baseline is taken just
    // before the pop.
    const int countsAtList = b.count(countsOp);
    ui::Navigator::instance().pop();
    QVERIFY(b.waitFor(countsOp, countsAtList + 1));

    // ---- Assigned: sign PO/SH/2024/027 ----
    tapMiddle(hub->findChild<QWidget *>(QStringLiteral("card_1")));
    auto *assigned = waitForScreen<PoRequestedView>();
    QVERIFY(assigned);
    QVERIFY(waitUntil([&] { return assigned->shownOrders().size() == 2 && !ui::CustomLoading::isShowing(assigned); }));
    assigned->act(PoAction::Open, 0);
    // Opening an order from this list leads to the PDF preview, where the requests list led to
    // PoDetails.
    auto *preview = waitForScreen<PoAssignedPreviewHtml>();
    QVERIFY(preview);
    // Rendering the PDF takes a while on a busy machine: a generous bound.
    QVERIFY(waitUntil([&] { return preview->actionBandShown() && preview->viewer()
                                   && preview->viewer()->status() == ui::PdfViewer::Status::Ready; },
                      20000));
    QCOMPARE(b.last(QStringLiteral("ws-po-structure-by-order")).field("order_id"), QStringLiteral("9004"));
    QVERIFY(preview->priceStripShown());
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-po-preview"));
    QVERIFY(clickButton(preview, QStringLiteral("SIGN PURCHASE ORDER DIGITALLY")));
    ui::MessageAlert *ask = waitForAlert();
    QVERIFY(ask);
    QVERIFY(ask->press(QStringLiteral("YES")));
    QVERIFY(waitUntil([] {
        auto *a = openTopLevel<ui::MessageAlert>();
        return a && a->message() == QLatin1String("Purchase order status changed successfully.");
    }));
    // Signing sends status "2" for the order.
    QCOMPARE(b.last(QStringLiteral("ws-change-po-status")).field("po_status"), QStringLiteral("2"));
    // Serves as the baseline for two reloads: + 1 after the signing alert is closed and + 2 after
    // the signature dialog is closed.
    const int listsBefore = b.count(listOp);
    QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE")));
    QVERIFY(waitForScreen<PoRequestedView>() == assigned);
    QVERIFY(b.waitFor(listOp, listsBefore + 1)); // the list starts again
    // E-Sign of the second order: its stored signature is shown.
    assigned->act(PoAction::ESign, 1);
    QVERIFY(assigned->signatureDialog());
    // The order carries a full URL that begins with the fake backend's base URL, so the image is
    // requested from the fixtures.
    QCOMPARE(assigned->signatureDialog()->order().signatureUrl,
             m_h->backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/images/hand-sign/sign-028.png"));
    // The image arrives after the dialog opens, so the screenshot has to wait until it is shown.
    QVERIFY(waitUntil([&] { return assigned->signatureDialog()->imageState() == ui::SignatureUploadDialog::ImageState::Shown; }));
    QTest::qWait(80);
    screenshot(assigned->signatureDialog(), QStringLiteral("demo-accounts-po-signature"));
    QVERIFY(assigned->signatureDialog()->press(QStringLiteral("CLOSE")));
    QVERIFY(b.waitFor(listOp, listsBefore + 2)); // closing the dialog starts the list again
    const int countsAtAssigned = b.count(countsOp);
    ui::Navigator::instance().pop();
    QVERIFY(b.waitFor(countsOp, countsAtAssigned + 1));

    // ---- Issued ----
    hub->openCard(AccountManagementView::PoIssued); // the cards are being rebuilt with the new counts
    auto *issued = waitForScreen<PoRequestedView>();
    QVERIFY(issued);
    QVERIFY(waitUntil([&] { return issued->shownOrders().size() == 2 && !ui::CustomLoading::isShowing(issued); }));
    QVERIFY(issued->vendorFieldShown());
    QVERIFY(issued->filterIconShown());
    // The filter groups are waited for separately, as the orders being listed does not mean that
    // the groups have arrived.
    QVERIFY(waitUntil([&] { return issued->filterGroups().size() == 2; }));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-accounts-po-issued"));
    ui::Navigator::instance().pop();
}

// The moc include below is needed because a Q_OBJECT class is defined in this source file and not
// in a header.
ORVANE_TEST_MAIN(TstAccountsDemo)
#include "tst_accountsdemo.moc"
