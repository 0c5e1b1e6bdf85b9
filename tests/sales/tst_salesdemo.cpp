// Walks through the sales screens against the demo backend's own fixture
// files (tools/demo-backend/fixtures, answered the way orvane-demo-backend
// answers them) with the program's own registrations: the hub's sales tile,
// the tower and GST changes, the inventory grid, a parking list and a tenant
// assigned. Screenshots of every key step go to screenshots/demo-sales-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "SalesTestSupport.h"

#include "core/Preferences.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/sales/AssignTenantDialog.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/BrokerManagementList.h"
#include "modules/sales/BrokerMettingDetail.h"
#include "modules/sales/IndividualBrokerList.h"
#include "modules/sales/PaymentCp.h"
#include "modules/sales/PlotDetailsView.h"
#include "modules/sales/PlotDisplayView.h"
#include "modules/sales/PlotMap.h"
#include "modules/sales/SalesBrochure.h"
#include "modules/sales/FlatTile.h"
#include "modules/sales/ParkingListScreen.h"
#include "modules/sales/Sales.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesManagementView.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/PagedListView.h"
#include "ui/RemoteImage.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QLineEdit>
#include <QTest>

namespace orvane::projects {
// Declared by hand so that initTestCase can call it; name, namespace and signature must match the
// definition, or the program does not link.
void registerModule();
}

using namespace orvane;
using namespace orvane::sales;
using namespace orvane::salestest;
using namespace orvane::testing;

// Both tests share one harness, one set of fixtures and the list of opened addresses. Requests are
// not cleared between them, so a check reads either the last request of a kind or a count compared
// with one taken earlier in the same test. Each test sets its own mobile number and opens its own
// hub.
class TstSalesDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The harness comes first: its backend gives the base address the fixtures are built with,
        // and takes the fallback set below.
        m_h = std::make_unique<ScreenHarness>();
        // The screens as the program shows them: with the theme.
        ui::applyTheme(*qApp);
        // Without ORVANE_TEST_SOURCE_DIR the path would start at the root of the file system, so
        // the variable has to name the source directory.
        m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                m_h->backend().baseUrl());
        // The lambda reads m_demo at each request it answers, so the fixtures must live as long as
        // the backend can still receive one.
        m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
        projects::registerModule();
        sales::registerModule();
        // Addresses the screens hand to the system end up in m_opened instead, where the PDF step
        // looks for them.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            m_opened << u;
            return true;
        });
    }
    void cleanupTestCase()
    {
        // Dialogs are windows of their own in these tests, so they are closed while the harness
        // and its backend still exist.
        closeAllDialogs();
        m_h.reset(); // the harness answers its last requests while it closes: before the fixtures go
        m_demo.reset();
    }

    void salesHomeInventoryAndTenant()
    {
        auto &b = m_h->backend();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // qWait runs the event loop, so pending layout and paint events are done before the
        // picture is taken.
        auto shot = [this](const QString &name) {
            QTest::qWait(60);
            screenshot(m_h->window(), QStringLiteral("demo-sales-") + name);
        };

        // ---- the hub of Skyline Heights, Tower A: its sales tile opens the sales home ----
        QWidget *hubScreen = new projects::WorkProgressList(skyline());
        QVERIFY(hubScreen);
        m_h->show(hubScreen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
        projects::GridList *salesTile = nullptr;
        // The hub's tiles are walked anew on each poll, since they need not be there yet when the
        // hub is shown.
        QVERIFY(waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Sales Management"))
                    salesTile = t;
            return salesTile != nullptr;
        }));
        // The click lands halfway across the tile and 20 pixels below its top edge; without a
        // point QTest would click the centre.
        QTest::mouseClick(salesTile, Qt::LeftButton, {}, QPoint(salesTile->width() / 2, 20));
        auto *home = waitForScreen<SalesManagementView>();
        QVERIFY(home);
        QVERIFY(waitUntil([&] { return home->body() == SalesManagementView::Body::Shown; }));
        // The hub was opened for Tower A, so its id 201 must have travelled through the tile into
        // the home's first request.
        QCOMPARE(b.last(QStringLiteral("ws-get-project-buyer-inventory")).field("towar_id"), QStringLiteral("201"));
        QVERIFY(showsText(home, QStringLiteral("\u20B9 10,95,00,000.00")));
        // The two figures belong together: 14600 square feet at 7,500 make 109500000, written
        // 10,95,00,000.00 with Indian grouping.
        QVERIFY(showsText(home, QStringLiteral("Total Sold (14600 Sq.Ft. X \u20B9 7,500.00) ")));
        shot(QStringLiteral("01-home-tower-a"));

        // ---- Tower B, then back to Tower A with GST ----
        QVERIFY(tapNamed(home, QStringLiteral("towerChooser")));
        auto *towers = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(towers);
        QCOMPARE(towers->lines(), (QStringList{"All Towers", "Tower A", "Tower B"}));
        // Marks run parallel to the lines: only index 1, the tower the home was opened with, is
        // ticked.
        QCOMPARE(towers->marks(), (QList<bool>{false, true, false}));
        // Lines count from 0 with "All Towers" first, so 2 is Tower B.
        QVERIFY(towers->tapLine(2));
        QVERIFY(waitUntil([&] { return showsText(home, QStringLiteral("\u20B9 7,80,00,000.00")); }));
        QCOMPARE(home->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER B"));
        shot(QStringLiteral("02-home-tower-b"));
        QVERIFY(tapNamed(home, QStringLiteral("towerChooser")));
        towers = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(towers->tapLine(1));
        QVERIFY(waitUntil([&] { return showsText(home, QStringLiteral("\u20B9 10,95,00,000.00")); }));
        tapNamed(home, QStringLiteral("gstSwitch"));
        // 10,95,00,000 with 5 % on top gives 11,49,75,000. Waiting for the new figure also makes
        // sure the answer with GST has arrived before the request is checked.
        QVERIFY(waitUntil([&] { return showsText(home, QStringLiteral("\u20B9 11,49,75,000.00")); }));
        QCOMPARE(b.last(QStringLiteral("ws-get-project-buyer-inventory")).field("gst_flag"), QStringLiteral("1"));
        shot(QStringLiteral("03-home-gst"));
        home->openAveragePrices();
        auto *prices = waitForTopLevel<ui::SalesDialog>();
        // The pointer is tested first, so a dialog that never came fails the check instead of
        // being dereferenced.
        QVERIFY(prices && showsText(prices, QStringLiteral("3 BHK")));
        QVERIFY(prices->press(QStringLiteral("OKAY")));

        // ---- the inventory of Tower A ----
        const int homeRequests = b.count(QStringLiteral("ws-get-project-buyer-inventory"));
        QVERIFY(tapNamed(home, QStringLiteral("availableTile")));
        auto *inv = waitForScreen<AvailableInventory>();
        QVERIFY(inv);
        // The tiles alone are not enough to wait for: openPdf further down needs the link as well.
        QVERIFY(waitUntil([&] { return inv->tiles().size() == 24 && !inv->pdfLink().isEmpty(); }));
        QCOMPARE(inv->floors().size(), 6);
        // The value is opaque ARGB: red 229, green 12, blue 17.
        QCOMPARE(inv->tileOf(QStringLiteral("2101"))->bandColour(), QColor(0xFFE50C11)); // sold to Rohan Mehta
        QCOMPARE(inv->tileOf(QStringLiteral("2101"))->marker(), QStringLiteral("R"));
        inv->tapUnit(QStringLiteral("2103"));
        inv->tapUnit(QStringLiteral("2104"));
        shot(QStringLiteral("04-inventory"));
        QCOMPARE(inv->selectedFlats(), (QStringList{"2103", "2104"}));
        // The sum of the areas of the two flats just tapped, so it depends on both taps having
        // been taken.
        QCOMPARE(inv->totalSelectedArea(), 2150.0);
        inv->openPdf();
        // last() needs a list that is not empty, so openPdf must have reached the handler before
        // it returns. Only the end of the path is compared, which leaves host and port free.
        QVERIFY(m_opened.last().path().endsWith(QLatin1String("/images/sales/skyline-available-inventory.pdf")));

        // ---- the basement's parking list ----
        tapWidget(inv->tileOf(QStringLiteral("2009")));
        auto *parking = waitForScreen<ParkingListScreen>();
        QVERIFY(parking);
        QVERIFY(waitUntil([&] { return parking->places().size() == 8; }));
        QVERIFY(showsText(parking, QStringLiteral("Ground Floor, B1 Parking - (8)")));
        shot(QStringLiteral("05-parking-list"));
        ui::Navigator::instance().pop();
        // Compares pointers: the same inventory object must be back on top, because inv is used
        // again below.
        QCOMPARE(waitForScreen<AvailableInventory>(), inv);

        // ---- a tenant for the rehab flat A-203 ----
        tapWidget(inv->tileOf(QStringLiteral("2203")));
        AssignTenantDialog *assign = inv->assignDialog();
        QVERIFY(assign);
        // The field joins the names with a space before the comma, and the comparison is exact.
        // Two names go with the count of 2.
        QCOMPARE(assign->parkingField()->text(), QStringLiteral("P1-01 ,P1-02"));
        QCOMPARE(assign->countField()->text(), QStringLiteral("2"));
        assign->chooseTenantModal();
        auto *chooser = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(chooser);
        QTest::keyClicks(chooser->searchField(), QStringLiteral("kiran"));
        QVERIFY(chooser->tapLine(4));
        QVERIFY(chooser->press(QStringLiteral("Close")));
        // The chooser must be gone first, or the next waitForTopLevel could find this old one.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        assign->submit(); // the demo refuses this tenant
        // The refusal leaves the assign dialog open with the message in it, which is why the same
        // object can go on to choose another tenant.
        QVERIFY(waitUntil([&] { return !assign->serverMessage().isEmpty(); }));
        QCOMPARE(assign->serverMessage(), QStringLiteral("Kiran Pawar already holds a rehab flat in Tower B."));
        assign->chooseTenantModal();
        chooser = waitForTopLevel<ui::ChoiceDialog>();
        QCOMPARE(chooser->searchText(), QStringLiteral("kiran")); // the last search still filters
        // The kept search is emptied before another tenant is picked, since "kiran" would still
        // narrow the list.
        chooser->searchField()->clear();
        QVERIFY(chooser->tapLine(3)); // Lata Shinde
        chooser->finish();
        assign->openParkingChooser();
        QVERIFY(assign->parkingDialog());
        assign->picker()->toggleSection(0);
        // Gives the toggled section time to lay itself out before the picture.
        QTest::qWait(50);
        screenshot(assign->parkingDialog()->card(), QStringLiteral("demo-sales-06-parking-chooser"));
        QVERIFY(assign->pressParkingOk());
        QVERIFY(waitUntil([&] { return !assign->parkingDialog(); }));
        screenshot(assign->dialog()->card(), QStringLiteral("demo-sales-07-assign-tenant"));
        // Counted just before the second submit, so that the reload checked below can only come
        // from the accepted assignment.
        const int loads = b.count(QStringLiteral("ws-get-flat-status-new"));
        // QPointer turns null when the dialog is destroyed, so the wait below can watch for its
        // end; a raw pointer would dangle. The assign object is not touched after that either.
        QPointer<ui::SalesDialog> dialog = assign->dialog();
        assign->submit();
        QVERIFY(waitUntil([&] { return !dialog; }));
        const auto sent = b.last(QStringLiteral("ws-set-rehab-tenent"));
        QCOMPARE(sent.field("tenent_id"), QStringLiteral("34"));
        QCOMPARE(sent.field("flat_id"), QStringLiteral("2203"));
        // The parking places travel as JSON text inside one field. Looking for a single id leaves
        // the other places and the order of keys open.
        QVERIFY(sent.field("parking_id").contains(QLatin1String("\"mst_parking_id\":\"601\"")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-flat-status-new"), loads + 1));

        // ---- closing the inventory asks the home for its figures again ----
        ui::Navigator::instance().pop();
        QCOMPARE(waitForScreen<SalesManagementView>(), home);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-project-buyer-inventory"), homeRequests + 1));
    }

    // Lakeview Plots: the plot map and the picked plots' details, the brochure;
    // then the channel partners, a partner's meetings, bookings and payments.
    void plotsBrochureAndPartners()
    {
        auto &b = m_h->backend();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Removes the screens the first test left, so that waitForScreen cannot pick up its sales
        // home.
        ui::Navigator::instance().clear();
        auto shot = [this](const QString &name) {
            QTest::qWait(60);
            screenshot(m_h->window(), QStringLiteral("demo-sales-") + name);
        };
        QWidget *hubScreen = new projects::WorkProgressList(lakeview());
        m_h->show(hubScreen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
        projects::GridList *salesTile = nullptr;
        QVERIFY(waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Sales Management"))
                    salesTile = t;
            return salesTile != nullptr;
        }));
        QTest::mouseClick(salesTile, Qt::LeftButton, {}, QPoint(salesTile->width() / 2, 20));
        auto *home = waitForScreen<SalesManagementView>();
        QVERIFY(home);
        QVERIFY(waitUntil([&] { return home->loaded(); }));
        // This switch decides that the available tile leads to the plot map here and not to the
        // inventory grid of the first test.
        QCOMPARE(home->switches().salesPlotFlag, QStringLiteral("1"));
        QCOMPARE(home->title(), QStringLiteral("LAKEVIEW PLOTS"));

        // ---- the plot map: Plot 7 and Plot 9 picked ----
        QVERIFY(tapNamed(home, QStringLiteral("availableTile")));
        auto *map = waitForScreen<PlotDisplayView>();
        QVERIFY(map);
        // Both parts are needed: the list for the checks on plots, the drawing for the clicks on
        // it.
        QVERIFY(waitUntil([&] { return map->loaded() && !map->map()->drawing().isNull(); }));
        QCOMPARE(map->plots().size(), 12);
        QCOMPARE(map->map()->drawing().size(), QSize(600, 462));
        // Index 6 is the seventh plot, as the list counts from 0.
        const auto plot7 = map->plots().at(6);
        // Comparing with an optional tells a missing field from an empty text.
        QCOMPARE(plot7.flat_name, std::optional<QString>(QStringLiteral("Plot 7")));
        QCOMPARE(plot7.flat_area, std::optional<QString>(QStringLiteral("1800")));
        PlotMapView *view = map->map();
        // viewPointOf turns a point of the map into one of the viewport, which is the widget the
        // click is sent to. The two points share their height and lie 180 apart.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewPointOf({71, 340})); // Plot 7
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewPointOf({251, 340})); // Plot 9
        QCOMPARE(plots::selectedIds(*map->selection()), (QStringList{"1207", "1209"}));
        shot(QStringLiteral("08-plot-map"));
        QVERIFY(clickButton(map, QStringLiteral("VIEW DETAILS")));
        auto *details = waitForScreen<PlotDetailsView>();
        QVERIFY(details);
        QVERIFY(waitUntil([&] { return details->loaded(); }));
        // Both picked plots are asked for in one request, their ids joined by a comma.
        QCOMPARE(b.last(QStringLiteral("ws-flat-plot-drawing")).field("flat_id"), QStringLiteral("1207,1209"));
        QCOMPARE(details->details().size(), 2);
        QVERIFY(waitUntil([&] {
            const auto pics = details->findChildren<ui::RemoteImage *>();
            // The count is checked first because all_of is true for an empty list, which would end
            // the wait before any picture exists.
            return pics.size() == 4 && std::all_of(pics.begin(), pics.end(), [](ui::RemoteImage *r) { return r->hasPicture(); });
        }));
        shot(QStringLiteral("09-plot-details"));
        // Photos count from 0, so this is the second one of the first plot's strip, the west view
        // of Plot 7.
        details->strips().first()->openPhoto(1);
        auto *photo = waitForScreen<FullScreenImageDisplay>();
        QVERIFY(photo);
        QVERIFY(photo->currentUrl().path().endsWith(QLatin1String("/images/plot-direction-img/plot-7-west.png")));
        // The picture's arrival is not checked here, so a fixed wait gives it time before the
        // screenshot.
        QTest::qWait(300);
        shot(QStringLiteral("10-plot-photo"));
        // Two screens lie above the map: the photo and the plot details.
        ui::Navigator::instance().pop();
        ui::Navigator::instance().pop();
        QCOMPARE(waitForScreen<PlotDisplayView>(), map);
        ui::Navigator::instance().pop();
        QCOMPARE(waitForScreen<SalesManagementView>(), home);

        // ---- the brochure ----
        QVERIFY(tapNamed(home, QStringLiteral("brochureIcon")));
        auto *brochure = waitForScreen<SalesBrochure>();
        QVERIFY(brochure);
        QVERIFY(waitUntil([&] { return brochure->tiles().size() == 3; }));
        QWidget *plan = brochure->findChild<QWidget *>(QStringLiteral("planPicture"));
        QVERIFY(plan);
        // A property that is not set reads as false, so the wait simply goes on until the widget
        // reports its picture.
        QVERIFY(waitUntil([&] { return plan->property("loaded").toBool(); }));
        shot(QStringLiteral("11-brochure"));
        ui::Navigator::instance().pop();

        // ---- the channel partners: two pages, the meetings of one ----
        QVERIFY(waitForScreen<SalesManagementView>());
        QVERIFY(clickButton(home, QStringLiteral("CP MANAGEMENT")));
        auto *partners = waitForScreen<BrokerManagementList>();
        QVERIFY(partners);
        // The first page holds 20 partners; loadMore below appends the remaining 5 to make 25.
        QVERIFY(waitUntil([&] { return partners->partners().size() == 20; }));
        partners->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return partners->partners().size() == 25; }));
        partners->list()->scrollToRow(0);
        shot(QStringLiteral("12-partners"));
        QWidget *rahul = partners->list()->cardForRow(0);
        QVERIFY(rahul);
        // The icon inside the card leads to the meetings, while a tap on the card itself, further
        // down, opens the partner's bookings.
        tapWidget(rahul->findChild<QWidget *>(QStringLiteral("meetingIcon")));
        auto *meetings = waitForScreen<BrokerMettingDetail>();
        QVERIFY(meetings);
        QVERIFY(waitUntil([&] { return meetings->meetings().size() == 3; }));
        // The newest meeting comes first, so the numbering runs downwards.
        QCOMPARE(meetings->logLabels(), (QStringList{"3rd Update", "2nd Update", "1st Update"}));
        shot(QStringLiteral("13-meetings"));
        ui::Navigator::instance().pop();

        // ---- a partner's bookings and one approval of a brokerage payment ----
        QCOMPARE(waitForScreen<BrokerManagementList>(), partners);
        tapWidget(partners->list()->cardForRow(0));
        auto *bookings = waitForScreen<IndividualBrokerList>();
        QVERIFY(bookings);
        QVERIFY(waitUntil([&] { return bookings->bookings().size() == 4; }));
        QCOMPARE(bookings->header(), QStringLiteral("RAHUL ESTATES"));
        shot(QStringLiteral("14-partner-bookings"));
        // The search is limited to the first card, so a button with the same caption on another
        // card cannot be hit.
        QVERIFY(clickButton(bookings->list()->cardForRow(0), QStringLiteral("Payment")));
        auto *payments = waitForScreen<PaymentCp>();
        QVERIFY(payments);
        QVERIFY(waitUntil([&] { return payments->entries().size() == 4; }));
        QVERIFY(showsText(payments, QStringLiteral("Rahul Estates")));
        shot(QStringLiteral("15-payments"));
        tapWidget(payments->entries().first());
        QVERIFY(payments->confirmation());
        screenshot(payments->confirmation()->card(), QStringLiteral("demo-sales-16-approve-payment"));
        // Taken before APPROVE, so the reload is counted whether it is sent before or after the
        // alert closes.
        const int loads = b.count(QStringLiteral("ws-get-broker-payment"));
        QVERIFY(payments->confirmation()->press(QStringLiteral("APPROVE")));
        ui::MessageAlert *done = waitForAlert();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Payment approved successfully."));
        QCOMPARE(b.last(QStringLiteral("ws-broker-payment-accept")).field("broker_payment_id"), QStringLiteral("91"));
        // Status 1 is what APPROVE sends, together with the id of the entry tapped above.
        QCOMPARE(b.last(QStringLiteral("ws-broker-payment-accept")).field("payment_status"), QStringLiteral("1"));
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-broker-payment"), loads + 1));
    }

private:
    // Members are destroyed in reverse order, which would take the fixtures away before the
    // harness; cleanupTestCase therefore resets both by hand in the order needed.
    std::unique_ptr<ScreenHarness> m_h;
    std::unique_ptr<DemoFixtures> m_demo;
    // Grows through the whole run and is never cleared, so only its last entry says something
    // about the step just made.
    QList<QUrl> m_opened;
};

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// after it.
ORVANE_TEST_MAIN(TstSalesDemo)
#include "tst_salesdemo.moc"
