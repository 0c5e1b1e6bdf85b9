// No request without a session: the screens whose fetch needs the stored
// mobileNo (and, for some, loginType or userType) send nothing while it is
// absent, and send once it is there. The real screens, against the demo
// backend's answers.

#include "TestMain.h"
#include "DemoWalk.h"

#include "core/Preferences.h"
#include "modules/booking/BookingRecords.h"
#include "modules/bookings/BookingsRules.h"
#include "modules/bookings/SalesBuyersListingView.h"
#include "modules/contracts/Contracts.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/excavation/OrderSuppliesScreen.h"
#include "modules/finishing/FinishingChecklists.h"
#include "modules/finishing/FinishingDpr.h"
#include "modules/paymentterms/BookingPreview.h"
#include "modules/payments/ChalanScreen.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PaymentCompanyList.h"
#include "modules/payments/PoPreviewHtml.h"
#include "modules/rccchecks/RccChecks.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Pairs a screen with the request it has to withhold. The test calls the opener twice for each
// data row, once with a key missing and once with the whole session, so an opener must build its
// screen from scratch and rely on nothing left by the earlier call.
struct SessionEntry {
    QString operation;
    // Each key listed gives the screen one more data row. An empty list leaves it with the
    // mobileNo row alone.
    QStringList keys; // the stored keys the fetch needs besides mobileNo
    std::function<QWidget *()> open;
};

NotificationArgs masonryArgs()
{
    NotificationArgs a = DemoWalk::demoTower().toArgs();
    a.response.slab_id = QStringLiteral("5305");
    return a;
}

// The table is a function-local static, built at the first call, and it is returned by reference.
// The data function takes cbegin() and cend() from two separate calls, which is valid only because
// both reach the same map.
QMap<QString, SessionEntry> &sessionScreens()
{
    static QMap<QString, SessionEntry> all{
        {QStringLiteral("finishing checklists"),
         {QStringLiteral("ws-project-get-finishing-check-list"), {}, [] {
              return ui::ScreenRegistry::instance().create(
                  rccchecks::TradeChecklistArgs{.variant = finishing::finishingChecklistListVariant(),
                                                .item = finishing::finishingChecklistArgs(DemoWalk::demoTower())},
                  DemoWalk::demoTower());
          }}},
        {QStringLiteral("masonry checklists"),
         {QStringLiteral("ws-project-get-masnory-check-list"), {}, [] {
              // The route is given a pointer to a local that ends with this lambda, so whatever
              // builds the screen must take what it needs during the call.
              const NotificationArgs args = masonryArgs();
              return ui::RouteRegistry::instance().build(QStringLiteral("/checkListMasonryScreen"), &args);
          }}},
        {QStringLiteral("order history"),
         {QStringLiteral("ws-get-rcc-booking-history"), {PrefKey::loginType},
          [] { return new excavation::OrderHistoryView(ProjectContext::sideMenu().toArgs()); }}},
        {QStringLiteral("slab supplies"),
         {QStringLiteral("ws-rcc-booking-details"), {},
          [] { return new excavation::OrderSuppliesScreen(DemoWalk::demoTower(), QStringLiteral("Slab 1"), QStringLiteral("201")); }}},
        {QStringLiteral("booking preview"),
         {QStringLiteral("ws-template-flat-sell-after"), {}, [] {
              // Only the buyer id is filled in; the other fields keep their defaults. The shared
              // pointer lets the record outlive the lambda if the screen holds on to it.
              auto record = std::make_shared<booking::FlatBuyerRequest>();
              record->flat_buyer_id = QStringLiteral("9101");
              return new paymentterms::BookingPreview(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                      QStringLiteral("Tower A"), record);
          }}},
        {QStringLiteral("vendor payment history"),
         {QStringLiteral("ws-vender-payment-history-optimize"), {PrefKey::userType},
          [] { return new payments::PaymentCompanyList(DemoWalk::demoTower(), QStringLiteral("41"), QStringLiteral("Shree Cement")); }}},
        {QStringLiteral("purchase-order invoices"),
         {QStringLiteral("ws-vender-po-invoice-list"), {},
          [] { return new payments::InvoiceList(QStringLiteral("101"), QStringLiteral("Skyline Heights"), QStringLiteral("5001")); }}},
        {QStringLiteral("challans of an order"),
         {QStringLiteral("ws-get-po-challan"), {},
          [] { return new payments::ChalanScreen(QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"), QStringLiteral("5001")); }}},
        {QStringLiteral("buyers list"),
         {QStringLiteral("ws-get-project-buyer-list"), {}, [] {
              return new bookings::SalesBuyersListingView(DemoWalk::demoTower(),
                                                          {bookings::kSoldInventory, false, QStringLiteral("1"), QStringLiteral("x")});
          }}},
        {QStringLiteral("contract categories"),
         {QStringLiteral("ws-get-group-contractor-category-list"), {},
          [] { return ui::ScreenRegistry::instance().create(contracts::ContractCategoriesArgs{}, DemoWalk::demoTower()); }}},
        {QStringLiteral("contractors of a category"),
         {QStringLiteral("ws-get-group-contractor-list"), {PrefKey::loginType}, [] {
              return ui::ScreenRegistry::instance().create(contracts::ContractorsArgs{.categoryId = QStringLiteral("1")},
                                                           DemoWalk::demoTower());
          }}},
        {QStringLiteral("contract detail"),
         {QStringLiteral("ws-get-contractor-details"), {}, [] {
              NotificationArgs a = DemoWalk::demoTower().toArgs();
              a.response.wo_order_id = QStringLiteral("7001");
              return ui::RouteRegistry::instance().build(QStringLiteral("/myContractsDetailViewScreen"), &a);
          }}},
        {QStringLiteral("purchase-order preview"),
         {QStringLiteral("ws-po-structure-by-order"), {PrefKey::userType},
          [] { return new payments::PoPreviewHtml(DemoWalk::demoTower(), QStringLiteral("5001"), QStringLiteral("PO/SKY/1001")); }}},
    };
    return all;
}

} // namespace

class TstNoSession : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    // Writes or removes all three keys at every call, so the outcome does not depend on what an
    // earlier row left behind. With {userType}, mobileNo becomes 9876543210, loginType becomes
    // developer and userType is removed; with an empty list all three are stored.
    void storeSession(const QStringList &without)
    {
        // The test below compares user_id with this mobileNo value, so the two literals have to
        // change together.
        const QList<std::pair<QString, QString>> keys{{PrefKey::mobileNo, QStringLiteral("9876543210")},
                                                      {PrefKey::loginType, QStringLiteral("developer")},
                                                      {PrefKey::userType, QStringLiteral("1")}};
        for (const auto &[key, value] : keys) {
            // The key is removed, not set to an empty string: the case under test is a preference
            // that is absent.
            if (without.contains(key))
                Preferences::instance().remove(key);
            else
                Preferences::instance().setString(key, value);
        }
    }

private Q_SLOTS:
    void initTestCase() { m_walk = std::make_unique<DemoWalk>(); }
    // Runs before each data row. The zero count expected below depends on it, because several rows
    // share an operation and the row before has already made its screen send it.
    void init() { m_walk->reset(); }
    void cleanup() { closeAllDialogs(); }
    void cleanupTestCase() { m_walk.reset(); }

    // Makes one row per screen for mobileNo and one for each further key. Thirteen screens, four
    // of them with one extra key, give 17 rows.
    void nothingSentWithoutTheSession_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("absent");
        for (auto it = sessionScreens().cbegin(); it != sessionScreens().cend(); ++it) {
            // The row name is only a label, which newRow copies, so the temporary behind
            // qPrintable may end with the statement. The test finds its entry by the screen
            // column.
            QTest::newRow(qPrintable(it.key() + QStringLiteral(", no mobileNo"))) << it.key() << PrefKey::mobileNo;
            for (const QString &key : it.value().keys)
                QTest::newRow(qPrintable(it.key() + QStringLiteral(", no ") + key)) << it.key() << key;
        }
    }
    // Opens the same screen twice. The second half gives the first its meaning: if the operation
    // were misspelt or the screen never asked at all, the zero count would still hold, but the
    // wait for the request would fail.
    void nothingSentWithoutTheSession()
    {
        QFETCH(QString, screen);
        QFETCH(QString, absent);
        // value() returns a copy, which the const reference keeps alive to the end of the test. A
        // name not in the table would give an entry with an empty opener.
        const SessionEntry &entry = sessionScreens().value(screen);
        FakeBackend &b = m_walk->backend();

        storeSession({absent});
        m_walk->show(entry.open());
        // A request that is not sent gives no event to wait for, so the event loop runs for a
        // fixed time in which one would show up.
        QTest::qWait(300);
        QCOMPARE(b.count(entry.operation), 0);
        m_walk->reset();

        // With the whole session the same screen asks.
        storeSession({});
        m_walk->show(entry.open());
        // QVERIFY leaves the test when the wait fails, so last() is asked only once a request
        // exists.
        QVERIFY(b.waitFor(entry.operation));
        QCOMPARE(b.last(entry.operation).field(QStringLiteral("user_id")), QStringLiteral("9876543210"));
    }

    // The finishing report's save sends an empty user_id when none is stored
    // (it does not silently do nothing).
    void finishingReportSavesWithoutMobile()
    {
        FakeBackend &b = m_walk->backend();
        storeSession({PrefKey::mobileNo});
        const ProjectContext tower = DemoWalk::demoTower();
        auto *form = new dpr::AddDprScreen({tower.projectId, tower.towerId, tower.projectName, tower.towerName, {}, {}, {}, {}},
                                           finishing::finishingDprVariant());
        m_walk->show(form);
        // The contractor request shows that the form has begun loading. The short wait after it
        // keeps the event loop running, so that the answer can reach the form before the save.
        QVERIFY(b.waitFor(QStringLiteral("ws-get-project-dpr-contractor")));
        QTest::qWait(100);
        form->save();
        QVERIFY(b.waitFor(QStringLiteral("ws-set-project-finishing-dpr")));
        // QCOMPARE treats a null QString and an empty one as equal, so QString() stands for the
        // empty user_id.
        QCOMPARE(b.last(QStringLiteral("ws-set-project-finishing-dpr")).field(QStringLiteral("user_id")), QString());
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
ORVANE_TEST_MAIN(TstNoSession)
#include "tst_nosession.moc"
