// The sales home: its request, the figures and their labels, the tiles and
// actions the server's switches allow, what each control opens and whether
// the figures are asked for again when that screen closes, the tower choice
// and the GST switch, stale and failed answers.

#include "TestMain.h"
#include "SalesTestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/Sales.h"
#include "modules/sales/SalesManagementView.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesRules.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Seams.h"
#include "ui/ToggleSwitch.h"
#include "ui/kit/Kit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvane;
using namespace orvane::sales;
using namespace orvane::salestest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// The one request the home sends for its figures; the tests set its answers and count it under
// this name.
const QString kHomeOp = QStringLiteral("ws-get-project-buyer-inventory");

// Builds the server's answer for the home. The defaults describe a sales account selling flats; a
// test changes only the fields it is about and then calls reply(). Values go into the JSON
// unescaped, so a quote or backslash in one would break the answer.
struct HomeAnswer {
    // "1" shows the sold tile, CASH FLOW, CP MANAGEMENT and the panel of figures; "0" hides them.
    QString saleAcc = QStringLiteral("1");
    // "1" makes BOOK A SALE open the membership form and takes CP MANAGEMENT away even from a
    // sales account.
    QString membership = QStringLiteral("0");
    // "1" makes the available tile open the plot map instead of the inventory.
    QString plots = QStringLiteral("0");
    // The leads button also shows when this is empty, as the memberships row in switches_data
    // checks.
    QString showLeads = QStringLiteral("1");
    // With the sold area of 1250 this gives the rate of 4,000.00 in the label, and less the
    // 3500000 received it leaves 15,00,000.00 to receive.
    QString totalSold = QStringLiteral("5000000");
    QString received = QStringLiteral("3500000");
    QString soldArea = QStringLiteral("1250");
    // Shown on the home as it stands, which lets olderAnswerIsDropped tell two answers apart by
    // this number.
    QString available = QStringLiteral("14");
    // Raw JSON, not a quoted value. The project id 101 has to match the project the home is opened
    // for, or its towers are not found.
    QByteArray orderList = "[{\"id\":\"101\",\"name\":\"Skyline Heights\",\"towar_list\":[{\"towar_id\":\"201\",\"towar_name\":\"Tower A\"},"
                           "{\"towar_id\":\"202\",\"towar_name\":\"Tower B\"}]}]";
    QByteArray text() const
    {
        // The figures without a field of their own are fixed here, and tests rely on them: 250000
        // to collect shows as 2,50,000.00 in the overdue row, and 8400 square feet at 7400 make
        // the unsold 62160000. The 3 BHK entry has no rate, for the check that this counts as 0.
        return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"order_list\":" + orderList +
               ",\"project_buyer_list\":{\"flat_request\":\"3\",\"total_sold_flat_area\":\"" + soldArea.toUtf8() +
               "\",\"total_avi_flat_area\":\"8400\",\"avaliable_inventory\":\"" + available.toUtf8() +
               "\",\"inventry_sold\":\"9\",\"payment_to_collect\":\"250000\",\"total_sold\":\"" + totalSold.toUtf8() +
               "\",\"total_receive\":\"" + received.toUtf8() +
               "\",\"unsold_inventory\":\"62160000\",\"flat_reserved\":\"2\",\"avg_flat_rate\":\"7400\",\"new_avg_flat_rate\":\"7650\","
               "\"flat_configuration_avg\":[{\"id\":\"1\",\"name\":\"2 BHK\",\"new_avg_flat_rate\":\"7300\"},{\"id\":\"2\",\"name\":\"3 BHK\"}]},"
               "\"sale_acc_tab\":\"" + saleAcc.toUtf8() + "\",\"show_leads\":\"" + showLeads.toUtf8() +
               "\",\"member_ship_form\":\"" + membership.toUtf8() + "\",\"sales_plot_flag\":\"" + plots.toUtf8() +
               "\",\"download_link\":\"https://docs.example/sales-overview.pdf\"}}";
    }
    // A delay holds the answer back, so that a later request can be answered first.
    Reply reply(int delayMs = 0) const
    {
        Reply r = FakeBackend::json(text());
        r.delayMs = delayMs;
        return r;
    }
};

} // namespace

// The tests drive a real sales home against canned answers, while the screens it opens are only
// recorded. Each test sets its answer before showing the home, because the home asks as soon as it
// is shown. Harness and recorder are shared, and init() empties both between tests.
class TstSalesHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        sales::registerModule();
        // From here on, opening one of these screens adds its key, door and context to m_opened,
        // and the tests compare those instead of looking into the opened screen.
        m_opened = recordScreens<AvailableInventoryArgs, PlotMapArgs, SalesBrochureArgs, BrokerManagementArgs>(recordOtherModules());
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            m_urls << u;
            return true;
        });
    }
    // Qt Test calls this before every test function and again before every data row, so each row
    // starts with no recorded requests or screens.
    void init()
    {
        m_h->reset();
        QTest::qWait(100); // requests of the last test's screens arrive first
        // Has to follow the wait: cleared earlier, the list could still receive late requests.
        // Tests count from zero, so waitFor(kHomeOp, 2) means the second request of that test.
        m_h->backend().clearRequests();
        m_opened->clear();
        m_urls.clear();
        // The home sends this number as user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase() { m_h.reset(); }

    // The request, the figures and their labels, then the dialogs of the average prices.
    void firstAnswerShowsTheFigures()
    {
        auto &b = m_h->backend();
        // on() sets a standing answer for all requests of this name, whereas onNext(), used
        // further down, answers just one.
        b.on(kHomeOp, HomeAnswer{}.reply());
        auto *home = new SalesManagementView(skyline());
        m_h->show(home);
        QVERIFY(b.waitFor(kHomeOp));
        const auto req = b.last(kHomeOp);
        // Checks the order of the first four fields as well as their names; whatever follows them
        // is left open.
        QCOMPARE(req.fields.keys().mid(0, 4),
                 (QStringList{QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"), QStringLiteral("gst_flag")}));
        QCOMPARE(req.field(QStringLiteral("user_id")), QStringLiteral("9876543210"));
        QCOMPARE(req.field(QStringLiteral("project_id")), QStringLiteral("101"));
        QCOMPARE(req.field(QStringLiteral("towar_id")), QStringLiteral("201"));
        QCOMPARE(req.field(QStringLiteral("gst_flag")), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return home->body() == SalesManagementView::Body::Shown; }));
        QCOMPARE(home->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(showsText(home, QStringLiteral("TOWER A"))); // the chooser names the opened tower
        // 5000000 divided by 1250 is 4,000.00. The space at the end belongs to the label.
        QVERIFY(showsText(home, QStringLiteral("Total Sold (1250 Sq.Ft. X \u20B9 4,000.00) ")));
        // Indian grouping: the last three digits form one group and those before them go in pairs,
        // so 5000000 becomes 50,00,000.00.
        QVERIFY(showsText(home, QStringLiteral("\u20B9 50,00,000.00")));
        QVERIFY(showsText(home, QStringLiteral("\u20B9 15,00,000.00"))); // to receive = total sold - received
        QVERIFY(showsText(home, QStringLiteral("Next Price To Achieve Average : \u20B9 7,650.00")));
        // This label writes "Sq.Ft" without the second full stop that the sold label has, and the
        // text is compared as it is.
        QVERIFY(showsText(home, QStringLiteral("Unsold Inventory (8400 Sq.Ft X \u20B9 7,400.00)")));
        QVERIFY(showsText(home, QStringLiteral("14")));
        screenshot(m_h->window(), QStringLiteral("sales-home"));

        home->openAveragePrices();
        auto *prices = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(prices);
        QVERIFY(showsText(prices, QStringLiteral("2 BHK")));
        QVERIFY(showsText(prices, QStringLiteral("\u20B9 7,300.00")));
        QVERIFY(showsText(prices, QStringLiteral("\u20B9 0.00"))); // 3 BHK without a rate counts as 0
        screenshot(prices->card(), QStringLiteral("sales-home-average-prices"));
        QVERIFY(prices->press(QStringLiteral("OKAY")));
        // Waits until the dialog is really gone, so that no later search for a SalesDialog finds
        // it.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::SalesDialog>(); }));
    }

    // Each row gives a sold area and a total as the server's texts, and the label they must
    // produce.
    void labels_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("label");
        QTest::newRow("sold area 0: no bracket") << "0" << "5000000" << "Total Sold ";
        // The area is judged as a number and not by its text, so "0.00" counts as zero just like
        // "0".
        QTest::newRow("sold area 0.00: no bracket, no division") << "0.00" << "5000000" << "Total Sold ";
        QTest::newRow("sold area that is no number") << "n/a" << "5000000" << "Total Sold ";
        QTest::newRow("rate per square foot") << "1250" << "5000000" << "Total Sold (1250 Sq.Ft. X \u20B9 4,000.00) ";
        // 2501000 divided by 1250.50 is 2,000.00. The area keeps its trailing zero, as it is
        // copied and not formatted again.
        QTest::newRow("the area as the server wrote it") << "1250.50" << "2501000" << "Total Sold (1250.50 Sq.Ft. X \u20B9 2,000.00) ";
    }
    void labels()
    {
        QFETCH(QString, area);
        QFETCH(QString, sold);
        QFETCH(QString, label);
        // Calls the label function directly, so these rows need no screen and no answer from the
        // backend.
        QCOMPARE(home::totalSoldLabel(area, sold), label);
    }

    // Which tiles and actions show, and what the inventory tile and BOOK A SALE open, per switch.
    void switches_data()
    {
        QTest::addColumn<QString>("saleAcc");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<QString>("plots");
        QTest::addColumn<QString>("showLeads");
        QTest::addColumn<QStringList>("shown");   // object names / captions that show
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("bookKey");
        QTest::addColumn<ui::ScreenDoor>("bookDoor");
        QTest::addColumn<QString>("inventoryKey");
        // The parts that depend on the sales account. Object names and button captions are mixed,
        // because the lookup in switches() tries both.
        const QStringList all{QStringLiteral("soldTile"), QStringLiteral("CASH FLOW"), QStringLiteral("CP MANAGEMENT"),
                              QStringLiteral("figuresPanel")};
        QTest::newRow("sales account, flats") << "1" << "0" << "0" << "1" << (all + QStringList{"leadsButton"}) << QStringList{}
                                              << "BookaSaleFormView" << ui::ScreenDoor(booking::BookaSaleFormArgs{.mode = "BookNewSale"}) << "AvailableInventory";
        // Without a sales account the tiles and buttons disappear, but booking a sale and the
        // inventory still open the same screens as in the row before.
        QTest::newRow("no sales account") << "0" << "0" << "0" << "0" << QStringList{} << (all + QStringList{"leadsButton"})
                                          << "BookaSaleFormView" << ui::ScreenDoor(booking::BookaSaleFormArgs{.mode = "BookNewSale"}) << "AvailableInventory";
        // Membership projects keep the cash flow but lose the channel partners. The empty leads
        // switch still shows its button.
        QTest::newRow("memberships: cash flow without partners")
            << "1" << "1" << "0" << "" << QStringList{"CASH FLOW", "soldTile", "leadsButton"} << QStringList{"CP MANAGEMENT"}
            << "MembershipFormView" << ui::ScreenDoor(booking::MembershipFormArgs{.mode = "BookNewSale", .memberShipform = "1"})
            << "AvailableInventory";
        // With plots, BOOK A SALE opens the plot map too, so both controls lead to the same
        // screen.
        QTest::newRow("plots") << "1" << "0" << "1" << "1" << all << QStringList{} << "PlotDisplayView"
                               << ui::ScreenDoor(PlotMapArgs{.memberShipForm = "0"}) << "PlotDisplayView";
        // Membership wins over plots for BOOK A SALE, while the tile looks at the plots alone.
        QTest::newRow("plots and memberships: the tile goes by the plots")
            << "0" << "1" << "1" << "1" << QStringList{} << all << "MembershipFormView"
            << ui::ScreenDoor(booking::MembershipFormArgs{.mode = "BookNewSale", .memberShipform = "1"}) << "PlotDisplayView";
    }
    void switches()
    {
        QFETCH(QString, saleAcc);
        QFETCH(QString, membership);
        QFETCH(QString, plots);
        QFETCH(QString, showLeads);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, bookKey);
        QFETCH(ui::ScreenDoor, bookDoor);
        QFETCH(QString, inventoryKey);
        HomeAnswer a;
        a.saleAcc = saleAcc;
        a.membership = membership;
        a.plots = plots;
        a.showLeads = showLeads;
        m_h->backend().on(kHomeOp, a.reply());
        auto *home = new SalesManagementView(skyline());
        m_h->show(home);
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        // Lets pending show and layout events run, since isVisible() is asked right after this.
        QCoreApplication::processEvents();
        // Looks for a widget with this object name first and only then for a button with this
        // caption. isVisible() is also false when a parent is hidden, so a hidden panel hides its
        // children here.
        auto visible = [&](const QString &name) {
            if (QWidget *w = home->findChild<QWidget *>(name))
                return w->isVisible();
            return findButton(home, name) != nullptr;
        };
        // QVERIFY2 prints the name on failure; otherwise a failing loop would not tell which entry
        // it was.
        for (const QString &s : shown)
            QVERIFY2(visible(s), qPrintable(s));
        for (const QString &s : hidden)
            QVERIFY2(!visible(s), qPrintable(s));
        QVERIFY(clickButton(home, QStringLiteral("BOOK A SALE")));
        // One tap must open one screen. The check also guards the calls of last() below, which
        // need an entry.
        QCOMPARE(m_opened->size(), 1);
        QCOMPARE(m_opened->last().key, bookKey);
        QCOMPARE(argsOf(m_opened->last().door), argsOf(bookDoor));
        // The opened screen gets the project and tower the home was opened with.
        QCOMPARE(m_opened->last().context.projectId, QStringLiteral("101"));
        QCOMPARE(m_opened->last().context.towerId, QStringLiteral("201"));
        // The recorded screen is closed again so that the home is on top for the next tap.
        closeTop();
        QVERIFY(tapNamed(home, QStringLiteral("availableTile")));
        QCOMPARE(m_opened->last().key, inventoryKey);
        // Only the inventory's arguments are compared: it receives the membership and sales
        // account switches unchanged. For the plot map the key alone is checked.
        if (inventoryKey == QLatin1String("AvailableInventory"))
            QCOMPARE(argsOf(m_opened->last().door), argsOf(AvailableInventoryArgs{.memberShipForm = membership, .saleAccTab = saleAcc}));
        closeTop();
    }

    // What each control opens and whether its closing asks for the figures again.
    void openedScreensAndRefetch()
    {
        auto &b = m_h->backend();
        b.on(kHomeOp, HomeAnswer{}.reply());
        auto *home = new SalesManagementView(skyline());
        m_h->show(home);
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        // Turned on before the cases run, so every door that carries a GST flag must carry true.
        // This also causes the second request.
        home->setGst(true);
        QVERIFY(b.waitFor(kHomeOp, 2));
        QCOMPARE(b.last(kHomeOp).field(QStringLiteral("gst_flag")), QStringLiteral("1"));
        // Setting GST through the method has to move the visible switch as well.
        QVERIFY(home->findChild<ui::ToggleSwitch *>(QStringLiteral("gstSwitch"))->isChecked());
        // The figures are being loaded again, so the taps start only when the loading cover has
        // gone.
        QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(home); }));
        // One control: how to tap it, the key and arguments it must open, and whether closing that
        // screen must bring a new request.
        struct Case {
            std::function<void()> tap;
            QString key;
            ui::ScreenDoor door;
            bool refetch;
        };
        // The type ids do not follow the order of the rows: sold is 1, received 2, to receive 4
        // and overdue 3. Each total is handed over as formatted text; to receive, for instance, is
        // 5000000 less 3500000, written as 15,00,000.00. Partners, leads and brochure are the
        // three that do not reload the figures.
        const QList<Case> cases{
            {[&] { tapNamed(home, QStringLiteral("requestTile")); }, QStringLiteral("BookingListingView"),
             bookings::BookingListArgs{.kind = "SalesRequest", .gst = true, .membershipFlag = "0", .plotFlag = "0"}, true},
            {[&] { tapNamed(home, QStringLiteral("soldTile")); }, QStringLiteral("BookingListingView"),
             bookings::BookingListArgs{.kind = "SoldInventory", .gst = true, .membershipFlag = "0", .plotFlag = "0"}, true},
            {[&] { tapNamed(home, QStringLiteral("reservedTile")); }, QStringLiteral("BookingListingView"),
             bookings::BookingListArgs{.kind = "Reserve", .gst = true, .membershipFlag = "0", .plotFlag = "0"}, true},
            {[&] { clickButton(home, QStringLiteral("CASH FLOW")); }, QStringLiteral("CashFlowView"), bookings::CashFlowArgs{.gst = true}, true},
            {[&] { clickButton(home, QStringLiteral("CP MANAGEMENT")); }, QStringLiteral("BrokerManagementList"), BrokerManagementArgs{}, false},
            {[&] { tapNamed(home, QStringLiteral("totalSoldRow")); }, QStringLiteral("SalesBuyersListingView"),
             bookings::SalesBuyersArgs{.mode = "SoldInventory", .gst = true, .typeId = "1", .totalText = "\u20B9 50,00,000.00"}, true},
            {[&] { tapNamed(home, QStringLiteral("receivedRow")); }, QStringLiteral("SalesBuyersListingView"),
             bookings::SalesBuyersArgs{.mode = "SoldInventory", .gst = true, .typeId = "2", .totalText = "\u20B9 35,00,000.00"}, true},
            {[&] { tapNamed(home, QStringLiteral("toReceiveRow")); }, QStringLiteral("SalesBuyersListingView"),
             bookings::SalesBuyersArgs{.mode = "SoldInventory", .gst = true, .typeId = "4", .totalText = "\u20B9 15,00,000.00"}, true},
            {[&] { tapNamed(home, QStringLiteral("overdueRow")); }, QStringLiteral("SalesBuyersListingView"),
             bookings::SalesBuyersArgs{.mode = "SoldInventory", .gst = true, .typeId = "3", .totalText = "\u20B9 2,50,000.00"}, true},
            {[&] { tapNamed(home, QStringLiteral("leadsButton")); }, QStringLiteral("SalesLeadPage"), leads::SalesLeadsArgs{}, false},
            {[&] { tapNamed(home, QStringLiteral("brochureIcon")); }, QStringLiteral("SalesBrochure"), SalesBrochureArgs{}, false},
        };
        for (const Case &c : cases) {
            // Emptied for each case, so the size check below counts only what this tap opened.
            m_opened->clear();
            c.tap();
            QCOMPARE(m_opened->size(), 1);
            QCOMPARE(m_opened->last().key, c.key);
            QCOMPARE(argsOf(m_opened->last().door), argsOf(c.door));
            QCOMPARE(m_opened->last().context.origin, QStringLiteral("Project"));
            // Counted after the screen has opened and before it closes, so the difference comes
            // from closing it.
            const int before = b.count(kHomeOp);
            closeTop();
            if (c.refetch) {
                QVERIFY2(waitUntil([&] { return b.count(kHomeOp) == before + 1; }), qPrintable(c.key));
            } else {
                QTest::qWait(50); // nothing is to come: a moment for a request that should not
                QVERIFY2(b.count(kHomeOp) == before, qPrintable(c.key));
            }
            // A reload started by this case has to finish before the next control is tapped.
            QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(home); }));
        }
        clickButton(home, QStringLiteral("Overview"));
        // The whole list is compared, so this also shows that none of the taps before opened an
        // address.
        QCOMPARE(m_urls, (QList<QUrl>{QUrl(QStringLiteral("https://docs.example/sales-overview.pdf"))}));
    }

    void towers_data()
    {
        QTest::addColumn<QByteArray>("orderList");
        QTest::addColumn<QStringList>("names");
        // An empty order list gives no entries at all, not even "All Towers".
        QTest::newRow("no projects: no towers") << QByteArray("[]") << QStringList{};
        // The home is opened for project 101, so the tower of project 9 is left out and only the
        // general entry remains.
        QTest::newRow("another project only") << QByteArray("[{\"id\":\"9\",\"towar_list\":[{\"towar_id\":\"1\",\"towar_name\":\"X\"}]}]")
                                              << QStringList{"All Towers"};
        QTest::newRow("the project without towers") << QByteArray("[{\"id\":\"101\"}]") << QStringList{"All Towers"};
        // The second entry has the same project id, but its tower "Other" must not be added.
        QTest::newRow("the first entry of the project counts")
            << QByteArray("[{\"id\":\"101\",\"towar_list\":[{\"towar_id\":\"201\",\"towar_name\":\"Tower A\"}]},"
                          "{\"id\":\"101\",\"towar_list\":[{\"towar_id\":\"9\",\"towar_name\":\"Other\"}]}]")
            << QStringList{"All Towers", "Tower A"};
    }
    void towers()
    {
        QFETCH(QByteArray, orderList);
        QFETCH(QStringList, names);
        HomeAnswer a;
        a.orderList = orderList;
        m_h->backend().on(kHomeOp, a.reply());
        // Opened without a tower id or name, so the label checked at the end is the one from
        // before any choice.
        auto *home = new SalesManagementView(skyline(QString(), QString()));
        m_h->show(home);
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        QStringList got;
        for (const auto &t : home->towers())
            got << t.towar_name.value_or(QString());
        QCOMPARE(got, names);
        // The chooser shows from two names on; "All Towers" alone would leave nothing to choose.
        QCOMPARE(home->findChild<QWidget *>(QStringLiteral("towerChooser"))->isVisible(), names.size() >= 2);
        // Before a choice the label is the singular "All Tower", whatever the list holds.
        QCOMPARE(home->towerLabel(), QStringLiteral("All Tower"));
    }

    // Choosing towers: the request, the labels, and "All Towers" giving an empty id.
    void choosingTowers()
    {
        auto &b = m_h->backend();
        b.on(kHomeOp, HomeAnswer{}.reply());
        auto *home = new SalesManagementView(skyline(QString(), QString()));
        m_h->show(home);
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        // The fixed label in capitals; once the entry "All Towers" is chosen, its own name
        // replaces it, as checked further down.
        QVERIFY(showsText(home, QStringLiteral("ALL TOWER")));
        QCOMPARE(home->title(), QStringLiteral("SKYLINE HEIGHTS"));
        // The dialog: the current tower ticked (none yet), OK closes without a change.
        QVERIFY(tapNamed(home, QStringLiteral("towerChooser")));
        auto *dialog = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("SELECT TOWER"));
        QCOMPARE(dialog->lines(), (QStringList{QStringLiteral("All Towers"), QStringLiteral("Tower A"), QStringLiteral("Tower B")}));
        QCOMPARE(dialog->marks(), (QList<bool>{true, false, false})); // "All Towers" has the empty id
        screenshot(dialog->card(), QStringLiteral("sales-home-tower-dialog"));
        // The point lies in the corner of the dialog window, away from its card.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); // a tap outside does not close it
        QCoreApplication::processEvents();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->press(QStringLiteral("OK")));
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        // Opening the dialog and pressing OK sent nothing: there is still only the first request.
        QCOMPARE(b.count(kHomeOp), 1);
        QVERIFY(tapNamed(home, QStringLiteral("towerChooser")));
        dialog = waitForTopLevel<ui::ChoiceDialog>();
        // Index 2 is Tower B, since "All Towers" takes index 0; its id 202 must be in the next
        // request.
        QVERIFY(dialog->tapLine(2));
        QVERIFY(b.waitFor(kHomeOp, 2));
        QCOMPARE(b.last(kHomeOp).field(QStringLiteral("towar_id")), QStringLiteral("202"));
        QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(home); }));
        QCOMPARE(home->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER B"));
        QVERIFY(showsText(home, QStringLiteral("TOWER B")));
        // Index 0 is "All Towers". Its id is empty, and so is the one sent, though the name is
        // kept in the context.
        home->chooseTower(0);
        QVERIFY(b.waitFor(kHomeOp, 3));
        QCOMPARE(b.last(kHomeOp).field(QStringLiteral("towar_id")), QString());
        QCOMPARE(home->context().towerName, QStringLiteral("All Towers"));
        QVERIFY(waitUntil([&] { return showsText(home, QStringLiteral("ALL TOWERS")); }));
        home->chooseTower(0); // the same tower again still asks
        QVERIFY(b.waitFor(kHomeOp, 4));
        m_opened->clear();
        QVERIFY(clickButton(home, QStringLiteral("BOOK A SALE")));
        // The opened screen gets the same pair as the home's context: an empty tower id with the
        // name "All Towers".
        QCOMPARE(m_opened->last().context.towerId, QString());
        QCOMPARE(m_opened->last().context.towerName, QStringLiteral("All Towers"));
        closeTop();
    }

    // An answer to an older request (the GST switch moved since) is dropped.
    void olderAnswerIsDropped()
    {
        auto &b = m_h->backend();
        HomeAnswer slow;
        slow.available = QStringLiteral("111");
        HomeAnswer fresh;
        fresh.available = QStringLiteral("222");
        // Only the first request gets the slow answer; the one sent by the GST switch gets the
        // standing answer without delay.
        b.onNext(kHomeOp, slow.reply(600));
        b.on(kHomeOp, fresh.reply());
        auto *home = new SalesManagementView(skyline());
        m_h->show(home);
        // The first request must have reached the backend before GST changes, or the slow answer
        // could go to the wrong one.
        QVERIFY(b.waitFor(kHomeOp));
        home->setGst(true);
        // The home counts as loaded through the newer answer, while the older one is still held
        // back.
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        QCOMPARE(home->figures().avaliable_inventory, std::optional<QString>(QStringLiteral("222")));
        // The wait of 800 ms is longer than the delay of 600 ms, so the old answer has arrived by
        // the time the figures are checked again.
        QTest::qWait(800); // the slow answer has come and gone
        QCOMPARE(home->figures().avaliable_inventory, std::optional<QString>(QStringLiteral("222")));
        QVERIFY(showsText(home, QStringLiteral("222")));
    }

    // A failed first load offers Retry instead of running for ever; an answer
    // without the membership or plot switch counts as unreadable.
    void failedFirstLoad()
    {
        auto &b = m_h->backend();
        // This answer reports success with error_code 0 but has no member_ship_form. It serves the
        // first request only, so the retry gets the complete answer.
        b.onNext(kHomeOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"sale_acc_tab\":\"1\",\"sales_plot_flag\":\"0\"}}"));
        b.on(kHomeOp, HomeAnswer{}.reply());
        auto *home = new SalesManagementView(skyline());
        m_h->show(home);
        QVERIFY(waitUntil([&] { return home->body() == SalesManagementView::Body::Failed; }));
        // A failed first load must not count as loaded, though an answer did arrive.
        QVERIFY(!home->loaded());
        QVERIFY(clickButton(home, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return home->body() == SalesManagementView::Body::Shown; }));
        // Later failures leave the figures as they were.
        b.onNext(kHomeOp, Reply{500, "oops"});
        home->setGst(true);
        // The third request is the one that fails: the first was unreadable and the second was the
        // retry.
        QVERIFY(b.waitFor(kHomeOp, 3));
        // A failed reload changes nothing on the screen that could be waited for, so a fixed
        // moment lets the answer be handled.
        QTest::qWait(100);
        QCOMPARE(home->body(), SalesManagementView::Body::Shown);
    }

private:
    std::unique_ptr<ScreenHarness> m_h;
    // Shared with the recorders, so the tests clear the list in place and never put another one
    // here.
    std::shared_ptr<QList<Opened>> m_opened;
    // Filled by the handler set in initTestCase and emptied before each test, which lets
    // openedScreensAndRefetch compare the whole list.
    QList<QUrl> m_urls;
};

// As the class with Q_OBJECT is declared in this source file, the moc output is included right
// after.
ORVANE_TEST_MAIN(TstSalesHome)
#include "tst_saleshome.moc"
