// The contract screens walked against the demo backend's own fixture files
// with the module's own registrations: from the side menu's "My Contracts"
// page (grouped) through a category, a company and one work order to a
// certified line; and a pushed "wo-ceritify-work" notification to the detail.

#include "DemoWalk.h"
#include "TestMain.h"
#include "ContractTestSupport.h"
#include "DemoFixtures.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/contracts/ContractCard.h"
#include "modules/contracts/ContractWidgets.h"
#include "modules/contracts/Contracts.h"
#include "modules/contracts/MyContractsDetailView.h"
#include "modules/contracts/MyContractsSubView.h"
#include "modules/contracts/MyContractsView.h"
#include "modules/contracts/MycontractListView.h"
#include "modules/contracts/WoInvoiceList.h"
#include "modules/contracts/WorkOrderQuantification.h"
#include "shell/PayloadRouter.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

using namespace orvane;
using namespace orvane::contracts;
using namespace orvane::testing;
using namespace orvane::testing::contracts;

// Both tests share one DemoWalk: it is built once, reset before each slot and destroyed after the
// last. Neither slot relies on the other, since init puts the login and the token back each time.
class TstContractsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> h;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<DemoWalk>();
    }

    void cleanupTestCase()
    {
        h.reset();
    }

    void init()
    {
        // The reset comes before the three writes, so the login and token set here are what the
        // test sees, whatever the reset does to stored values.
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        Settings::instance().mutableValues().uploadToken = QStringLiteral("demo-upload-value");
    }

    // One continuous walk: each screen is opened from a row, card or line of the one before it. A
    // failed QVERIFY or QCOMPARE returns from the slot, so a step never runs on a page that did
    // not open.
    void sideMenuToACertifiedLine()
    {
        // What the side menu does for "My Contracts" with the grouping on.
        QWidget *page = ui::ScreenRegistry::instance().create(ContractCategoriesArgs{}, ProjectContext::sideMenu());
        // The registry hands back a plain QWidget. The cast proves that these arguments lead to
        // the category list; another page type gives null and fails on the next line.
        auto *categories = qobject_cast<MycontractListView *>(page);
        QVERIFY(categories);
        h->show(categories);
        QVERIFY(waitUntil([categories] { return categories->shown().size() == 3; }));
        QVERIFY(categories->totals());
        screenshot(h->window(), QStringLiteral("contracts-demo-01-categories"));

        categories->openRow(0); // Brick Work
        auto *contractors = waitForContractPage<MyContractsView>();
        QVERIFY(contractors);
        // The first page holds 20 rows; the remaining 3 arrive with loadMore below, which makes
        // 23.
        QVERIFY(waitUntil([contractors] { return contractors->list()->rowCount() == 20; }));
        // The card is dereferenced on the next line, so the test waits for a non-null pointer
        // instead of relying on the row count alone.
        QVERIFY(waitUntil([contractors] { return contractors->cardOf(0) != nullptr; }));
        QCOMPARE(contractors->cardOf(0)->lineTexts().at(1), QStringLiteral("No. of Work Order - 3"));
        screenshot(h->window(), QStringLiteral("contracts-demo-02-contractors"));
        contractors->list()->controller()->loadMore();
        QVERIFY(waitUntil([contractors] { return contractors->list()->rowCount() == 23; }));

        contractors->openCard(0); // Acme Builders and its three work orders
        auto *company = waitForContractPage<MyContractsSubView>();
        QVERIFY(company);
        // The count is tested first, so card 0 is asked for only once all three rows are in.
        QVERIFY(waitUntil([company] { return company->list()->rowCount() == 3 && company->cardOf(0); }));
        QCOMPARE(company->title(), QStringLiteral("SKYLINE HEIGHTS - ACME BUILDERS"));
        QCOMPARE(company->cardOf(0)->ringText(), QStringLiteral("45.0%"));
        screenshot(h->window(), QStringLiteral("contracts-demo-03-company"));

        company->openCard(0); // WO/SKY/1021
        auto *detail = waitForContractPage<MyContractsDetailView>();
        QVERIFY(detail);
        // Groups and lines are read only in the Content state; a page stuck in another state times
        // out here, not at a later tap.
        QVERIFY(waitUntil([detail] { return detail->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(detail->groupRows().size(), 3);
        detail->toggleSummary();
        // No condition is polled here: the event loop simply runs for 550 ms, so the summary
        // toggle has time to take effect before the next tap.
        QTest::qWait(550);
        detail->tapGroup(0);
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("contracts-demo-04-detail"));

        detail->tapLine(0, 0); // brick work ground floor: 40 %, 20 certified
        auto *certify = waitForContractPage<WorkOrderQuantification>();
        QVERIFY(certify);
        QVERIFY(waitUntil([certify] { return certify->body()->state() == LoadStack::State::Content; }));
        QCOMPARE(certify->progressText(), QStringLiteral("( 20.000 / 40.000% Completed )"));
        // 12.5 stays below what is left on the line: 40 less the 20 already certified leaves 20.
        typeText(certify->certifyField(), QStringLiteral("12.5"));
        typeText(certify->remarkField(), QStringLiteral("Second floor walls"));
        screenshot(h->window(), QStringLiteral("contracts-demo-05-certify"));
        certify->submitButton()->click();
        auto *done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Certify work submitted successfully."));
        // The request must carry the text as typed, 12.5, and not the three-decimal form that the
        // progress text uses.
        QCOMPARE(h->backend().last(QStringLiteral("ws-set-wo-quatification")).field("certify_work"), QStringLiteral("12.5"));
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        // Closing the message must also leave the certify page. The pointers are compared, so a
        // newly made detail page would not pass.
        QVERIFY(waitUntil([detail] { return ui::Navigator::instance().current() == detail; }));

        detail->openPayments();
        // The payments page is recognised by its object name. The null test comes first because
        // there may be no top page while the screens change.
        QVERIFY(waitUntil([] { return topContractPage<QWidget>() && topContractPage<QWidget>()->objectName() == "ContractAmtPaidView"; }));
    }

    void pushedCertificationOpensTheDetail()
    {
        // A blank page goes up first, so the detail found below can only have come from the routed
        // payload.
        h->show(new QWidget);
        const QJsonObject push = QJsonDocument::fromJson(
                                     readSourceFile(QStringLiteral("tools/demo-backend/fixtures/contracts/push-wo-certify.json")))
                                     .object();
        const QJsonObject payload{{"route", "/myContractsDetailViewScreen"}, {"args", push.value(QStringLiteral("data"))}};
        QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), [] {}));
        auto *detail = waitForContractPage<MyContractsDetailView>();
        QVERIFY(detail);
        QVERIFY(waitUntil([detail] { return detail->body()->state() == LoadStack::State::Content; }));
        // The order id in the request shows that the pushed data reached the screen as its
        // arguments.
        QCOMPARE(h->backend().last(QStringLiteral("ws-get-contractor-details")).field("wo_order_id"), QStringLiteral("721"));
        QVERIFY(showsText(detail, QStringLiteral("WO/SKY/1021")));
    }
};

ORVANE_TEST_MAIN(TstContractsDemo)
#include "tst_contractsdemo.moc"
