// One walk through the payment screens against the demo backend's own
// fixture files, with the modules' own registrations: the account-management
// hub of Skyline Heights, Tower A; its Requested payments with the action
// dialog (HOLD), the Payment Due list with a search, a vendor's history with
// one order's invoices, challans and the payments made, and the tracking page
// with an employee's purchase orders. Screenshots: screenshots/demo-payments-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountManagementView.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/PoRequestedView.h"
#include "modules/payments/ChalanScreen.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PaymentCompanyList.h"
#include "modules/payments/PaymentDueList.h"
#include "modules/payments/PoInvoiceTotalPaidList.h"
#include "modules/payments/PaymentRequestedView.h"
#include "modules/payments/Payments.h"
#include "modules/payments/TrackAccountManagement.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"

#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {
// Polls the navigator until its current screen is a T and is visible. The lambda reassigns found
// on every poll, so a current screen of another type leaves it null; callers check the pointer
// with QVERIFY before using it.
template <typename T>
T *onTop()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// Sends a real mouse click to the middle of the widget, then drains pending events so that work
// queued by the click has run before the caller goes on. The widget is dereferenced at once, so it
// must not be null.
void tapCentre(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}
} // namespace

// Qt Test runs initTestCase first and cleanupTestCase last. The walk is one slot because each step
// starts from the screen stack that the step before it left behind.
class TstPaymentsDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walkFromTheHub();
    void cleanupTestCase();

private:
    std::unique_ptr<ScreenHarness> m_h;
    // The backend's fallback reaches this through the captured this pointer, so it has to outlive
    // the harness that owns that backend.
    std::unique_ptr<DemoFixtures> m_demo;
};

void TstPaymentsDemo::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1400, 900));
    // The harness must exist by now, since the fixtures are given its backend's base URL. The
    // fixture folder is found from ORVANE_TEST_SOURCE_DIR, which the test environment has to
    // supply.
    m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                            m_h->backend().baseUrl());
    m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
    // Both modules register before the walk asks ScreenRegistry for the hub; the tracking step
    // also ends on a screen of the accounts module.
    accounts::registerModule();
    payments::registerModule();
    // Reports success without opening anything, so no outside program starts during the run.
    ui::SystemOpener::setHandler([](const QUrl &) { return true; });
}

void TstPaymentsDemo::cleanupTestCase()
{
    // The harness goes first because its backend holds the lambda that dereferences m_demo.
    m_h.reset();
    m_demo.reset();
}

void TstPaymentsDemo::walkFromTheHub()
{
    auto &b = m_h->backend();
    // The sign-in values are stored before the hub is created, so it finds them from the start.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("developer")); // as sign-in stores it
    m_h->show(new QWidget);
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    QWidget *w = ui::ScreenRegistry::instance().create(accounts::AccountManagementArgs{}, ctx);
    m_h->show(w);
    auto *hub = qobject_cast<accounts::AccountManagementView *>(w);
    QVERIFY(hub);
    // Waits for both flags, as the dues and the hub's own load are tracked separately.
    QVERIFY(waitUntil([&] { return hub->duesApplied() && hub->loaded(); }));

    // ---- Requested payments: hold the held contractor's request ----
    tapCentre(hub->findChild<QWidget *>(QStringLiteral("card_6")));
    auto *requests = onTop<payments::PaymentRequestedView>();
    QVERIFY(requests);
    QVERIFY(waitUntil([&] { return requests->loaded(); }));
    QCOMPARE(requests->rows().size(), 3);
    // The 201 is ctx.towerId, which shows that the hub handed its project context on to this
    // screen. The key is spelled towar_id in the request, so the check must use that spelling.
    QCOMPARE(b.last(QStringLiteral("ws-payment-details-by-status")).field("towar_id"), QStringLiteral("201"));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-payments-requested"));
    // Rows count from zero, so this is the second of the three requests. The message below uses
    // Indian digit grouping, the last three digits and then pairs: 240000.50 reads 2,40,000.50.
    requests->openActions(1);
    auto *dialog = waitForTopLevel<payments::PaymentActionDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->message(), QStringLiteral("You are paying ₹ 2,40,000.50 to Sharma Formwork Contractors"));
    QVERIFY(dialog->press(QStringLiteral("HOLD")));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("Payment has been hold."));
    QCOMPARE(b.last(QStringLiteral("ws-payment-change-status")).field("payment_status"), QStringLiteral("3"));
    QVERIFY(alert->press(QStringLiteral("CLOSE")));
    // The number is a total, not an increment: the first load was request one, and closing the
    // alert must bring a second that refreshes the list.
    QVERIFY(b.waitFor(QStringLiteral("ws-payment-details-by-status"), 2));
    // Counted before the pop, so that the hub's earlier requests cannot satisfy the wait. If it
    // had already sent two, only a third, sent on returning, will do.
    const int counts = b.count(QStringLiteral("ws-po-details-by-project"));
    ui::Navigator::instance().pop();
    QVERIFY(b.waitFor(QStringLiteral("ws-po-details-by-project"), counts + 1));

    // ---- Payment Due: two vendors, a search ----
    tapCentre(hub->findChild<ui::TapFrame *>(QStringLiteral("dueRow")));
    auto *due = onTop<payments::PaymentDueList>();
    QVERIFY(due);
    QVERIFY(waitUntil([&] { return due->allVendors().size() == 2 && !ui::CustomLoading::isShowing(due); }));
    QCOMPARE(payments::PaymentDueList::amountDueText(due->allVendors().first()), QStringLiteral("₹ 4,85,000.00"));
    QCOMPARE(due->totalText(), QStringLiteral("Payment Due   : ₹ 12,45,000.50"));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-payments-due"));
    // The filter has to apply synchronously, because the shown rows are compared straight after
    // the text is set.
    due->searchField()->setText(QStringLiteral("patil"));
    QCOMPARE(due->shownVendors().size(), 1);
    // Empties the search so that vendor 0 is opened with no filter in force.
    due->searchField()->clear();

    // ---- a vendor's history, then one order's invoices and challans ----
    due->openVendor(0);
    auto *history = onTop<payments::PaymentCompanyList>();
    QVERIFY(history);
    QVERIFY(waitUntil([&] { return history->loaded(); }));
    QCOMPARE(b.last(QStringLiteral("ws-vender-payment-history-optimize")).field("vender_id"), QStringLiteral("501"));
    QCOMPARE(history->shownRows().size(), 5);
    QCOMPARE(history->totalsShown().at(1), QStringLiteral("₹ 1,85,000.00"));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-payments-vendor-history"));
    // An earlier till date: the demo answers with fewer rows.
    history->setTillDate(QDate(2026, 10, 31));
    // loaded() was already true after the first fetch, so the change from five rows to two is what
    // shows that the new date took effect.
    QVERIFY(waitUntil([&] { return history->shownRows().size() == 2; }));
    history->setTillDate(QDate::currentDate());
    QVERIFY(waitUntil([&] { return history->shownRows().size() == 5; }));
    history->openInvoices(0);
    auto *invoices = onTop<payments::InvoiceList>();
    QVERIFY(invoices);
    QVERIFY(waitUntil([&] { return invoices->loaded(); }));
    QCOMPARE(invoices->rows().size(), 3);
    QCOMPARE(b.last(QStringLiteral("ws-vender-po-invoice-list")).field("order_id"), QStringLiteral("5001"));
    QTest::qWait(150);
    screenshot(m_h->window(), QStringLiteral("demo-payments-invoices"));
    ui::Navigator::instance().pop();
    history->openChallans(0);
    auto *challans = onTop<payments::ChalanScreen>();
    QVERIFY(challans);
    QVERIFY(waitUntil([&] { return challans->rows().size() == 2; }));
    ui::Navigator::instance().pop();
    history->openTotalPaid();
    auto *paid = onTop<payments::PoInvoiceTotalPaidList>();
    QVERIFY(paid);
    // Read without a further wait, so the payments must already be in place when the screen
    // becomes visible.
    QCOMPARE(paid->payments().size(), 2);
    // Three pops, for the payments made, the vendor's history and the due list, bring the hub back
    // on top for the Track button.
    ui::Navigator::instance().pop();
    ui::Navigator::instance().pop();
    ui::Navigator::instance().pop();

    // ---- Track: Meera Joshi's purchase orders ----
    QVERIFY(clickButton(hub, QStringLiteral("Track")));
    auto *track = onTop<payments::TrackAccountManagement>();
    QVERIFY(track);
    QVERIFY(waitUntil([&] { return track->rows().size() == 3 && !ui::CustomLoading::isShowing(track); }));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("demo-payments-tracking"));
    track->view(0);
    auto *orders = onTop<accounts::PoRequestedView>();
    QVERIFY(orders);
    QVERIFY(b.waitFor(QStringLiteral("ws-po-details-by-status-latest")));
    QCOMPARE(b.last(QStringLiteral("ws-po-details-by-status-latest")).field("assign_to_id"), QStringLiteral("12"));
    // QString compares null and empty as equal, so this holds for either form of a blank status.
    QCOMPARE(b.last(QStringLiteral("ws-po-details-by-status-latest")).field("po_status"), QString());
    // The title carries the context's project name in capitals: Skyline Heights becomes SKYLINE
    // HEIGHTS.
    QCOMPARE(orders->title(), QStringLiteral("SKYLINE HEIGHTS - PO ISSUED"));
    QVERIFY(!orders->filterIconShown());
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file
// rather than a header.
ORVANE_TEST_MAIN(TstPaymentsDemo)
#include "tst_paymentsdemo.moc"
