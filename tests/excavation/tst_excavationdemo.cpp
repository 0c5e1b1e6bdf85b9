// One walk through the excavation log against the demo backend's own fixture
// files, with the modules' own registrations: the RCC slab list of Skyline
// Heights, Tower A, Slab 1's "Excavation/Debris", the log's first page and
// totals, ADD VEHICLE filled in and submitted, back on the reloaded log, a
// card's detail page and its challan PDF.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/excavation/AddVehicle.h"
#include "modules/excavation/Excavation.h"
#include "modules/excavation/ExcavationDetailPage.h"
#include "modules/excavation/ExcavationScreen.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/excavation/OrderSuppliesScreen.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/SlabCard.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"

#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {
// Waits until the navigator's current page is a visible T and returns it. The result is null if a
// page of another type is still current when the wait runs out, so callers check it before use.
template <typename T>
T *walkPage()
{
    T *found = nullptr;
    // The assignment sits inside the condition, so found holds the page seen by the latest poll.
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}
} // namespace

// Both test slots share one harness and one set of demo fixtures, and Qt Test runs them in the
// order they are declared.
class TstExcavationDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> m_h;
    // Built after m_h because it needs the address of the harness's backend.
    std::unique_ptr<DemoFixtures> m_demo;

private Q_SLOTS:
    // Runs once before the first test slot. The order matters: harness, fixtures, fallback, then
    // the modules whose screens the tests create.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        // The fixture folder is found through ORVANE_TEST_SOURCE_DIR. If the variable is unset the
        // path starts at "/tools", so the variable has to be set for the run.
        m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                m_h->backend().baseUrl());
        // The handler reads m_demo at the time of each request, so m_demo must stay alive as long
        // as the backend can still call it.
        m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
        rcc::registerModule();
        excavation::registerModule();
    }

    void cleanupTestCase()
    {
        // The harness goes first: its backend holds the handler that dereferences m_demo.
        m_h.reset();
        m_demo.reset();
    }

    void slabToChallanPdf()
    {
        auto &b = m_h->backend();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        // The type of the args object picks the screen, which only works once the rcc module is
        // registered.
        QWidget *rccScreen = ui::ScreenRegistry::instance().create(rcc::RccStructureArgs{}, ctx);
        QVERIFY(rccScreen);
        m_h->show(rccScreen);
        auto *slabs = qobject_cast<rcc::RccStructure *>(rccScreen);
        // Waits for the cards and for the loading overlay to go, so that the click below is not
        // made on a covered screen.
        QVERIFY(waitUntil([&] { return !slabs->cards().isEmpty() && !ui::CustomLoading::isShowing(slabs); }));
        // The first card is used for the click, so this pins down that the first slab is Slab 1.
        QCOMPARE(slabs->slabs().first().slab_no, QStringLiteral("Slab 1"));
        QVERIFY(clickButton(slabs->cards().first(), QStringLiteral("Excavation/Debris")));

        // ---- the log: 20 entries of 26, the royalty totals ----
        auto *log = walkPage<excavation::ExcavationScreen>();
        QVERIFY(log);
        QVERIFY(waitUntil([&] { return log->cards().size() == 20 && !ui::CustomLoading::isShowing(log); }));
        // 201 is the id of Slab 1, as slab_json shows further down; the tower's id in ctx has the
        // same digits.
        QCOMPARE(b.last(QStringLiteral("ws-excavation-list")).field("slab_id"), QStringLiteral("201"));
        QVERIFY(showsText(log, QStringLiteral("SKYLINE HEIGHTS - TOWER A")));
        QVERIFY(showsText(log, QStringLiteral("Slab 1 - Excavation")));
        // The truck total is a figure of its own: 19, against 20 cards on the page and 26 entries
        // in the log.
        QCOMPARE(log->totalsText(), QStringLiteral("Total Number of Trucks (All Sizes) : 19"));
        QCOMPARE(log->tiles().size(), 3);
        QVERIFY(showsText(log, QStringLiteral("MH 12 AB 4521")));
        QVERIFY(showsText(log, QStringLiteral("₹ 18,500.00")));
        // The pick lists get a wait of their own, so they are in place before ADD VEHICLE opens
        // the form.
        QVERIFY(waitUntil([&] { return log->pickLists().vehicleTypes->size() == 3; }));
        // qWait keeps the event loop running, which lets pending paints finish before the
        // screenshot.
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("excavation-demo-01-log"));
        log->loadMore();
        // The next page replaces the cards and is not appended: 26 entries less the 20 already
        // shown leave 6.
        QVERIFY(waitUntil([&] { return log->cards().size() == 6 && !ui::CustomLoading::isShowing(log); }));

        // ---- ADD VEHICLE: a truck trip ----
        const int pages = b.count(QStringLiteral("ws-excavation-list"));
        QVERIFY(clickButton(log, QStringLiteral("ADD VEHICLE")));
        auto *form = walkPage<excavation::AddVehicle>();
        QVERIFY(form);
        // The vehicle type is already filled in when the form opens, so the test never picks one.
        QCOMPARE(form->field(excavation::AddVehicle::Field::VehicleType)->text(), QStringLiteral("Truck / Dumper"));
        QTest::keyClicks(form->field(excavation::AddVehicle::Field::VehicleNumber), QStringLiteral("MH 12 CD 7788"));
        form->openTruckSizePicker();
        auto *d = waitForTopLevel<ui::ChoiceDialog>();
        // Lines count from 0, so this takes the second size. The d && in front stops the chain if
        // no dialog came up.
        QVERIFY(d && d->tapLine(1) && d->press(QStringLiteral("ADD")));
        QTest::keyClicks(form->field(excavation::AddVehicle::Field::CumLoaded), QStringLiteral("16"));
        form->openTypePicker();
        d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d && d->tapLine(0) && d->press(QStringLiteral("ADD")));
        QTest::keyClicks(form->field(excavation::AddVehicle::Field::ChallanNo), QStringLiteral("RC-0160"));
        QVERIFY(clickButton(form, QStringLiteral("Select Slab")));
        d = waitForTopLevel<ui::ChoiceDialog>();
        // The slab dialog is left with CLOSE, not ADD, and the tapped slab still counts, as the
        // next check shows.
        QVERIFY(d && d->tapLine(0) && d->press(QStringLiteral("CLOSE")));
        QCOMPARE(form->field(excavation::AddVehicle::Field::ExcavationFrom)->text(), QStringLiteral("Slab 1"));
        screenshot(m_h->window(), QStringLiteral("excavation-demo-02-form"));
        QVERIFY(clickButton(form, QStringLiteral("SUBMIT")));
        auto *done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Vehicle Added Successfully."));
        const auto sent = b.last(QStringLiteral("ws-excavation-add"));
        // Compared as exact text, so key order, spacing and the string "1" for selected are all
        // part of what is checked.
        QCOMPARE(sent.field("slab_json"), QStringLiteral("[{\"id\":\"201\",\"name\":\"Slab 1\",\"selected\":\"1\"}]"));
        QVERIFY(done->press(QStringLiteral("Okay")));

        // ---- back on the log, reloaded from the first page ----
        QCOMPARE(walkPage<excavation::ExcavationScreen>(), log);
        // pages was counted before the form was opened, so one more list request means the log
        // reloaded after the submit.
        QVERIFY(b.waitFor(QStringLiteral("ws-excavation-list"), pages + 1));
        // loadMore had moved the log past its first page; offset 0 shows that the reload started
        // over.
        QCOMPARE(b.last(QStringLiteral("ws-excavation-list")).field("offset"), QStringLiteral("0"));
        // The log still held the 6 cards of the last page, so 20 cards can only come from the new
        // reply.
        QVERIFY(waitUntil([&] { return log->cards().size() == 20 && !ui::CustomLoading::isShowing(log); }));

        // ---- the first card: its detail page and challan PDF ----
        QTest::mouseClick(log->cards().first(), Qt::LeftButton, {}, QPoint(40, 20));
        auto *detail = walkPage<excavation::ExcavationDetailPage>();
        QVERIFY(detail);
        QCOMPARE(detail->tiles().size(), 2);
        QVERIFY(showsText(detail, QStringLiteral("Rc-0147.pdf")));
        QTest::qWait(300);
        screenshot(m_h->window(), QStringLiteral("excavation-demo-03-detail"));
        QTest::mouseClick(detail->tiles().first(), Qt::LeftButton);
        auto *pdf = walkPage<ui::PdfViewer>();
        QVERIFY(pdf);
        // Waits for the end of Loading, not for Ready, so a failed load ends the wait at once and
        // the comparison below reports the status. Loading a PDF gets a longer limit of 10
        // seconds.
        QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 10000));
        QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);
        ui::Navigator::instance().popPage(pdf);
        // Compares pointers: going back must show the same detail page, not a new one.
        QCOMPARE(walkPage<excavation::ExcavationDetailPage>(), detail);
    }

    void orderHistoryAndSupplies()
    {
        auto &b = m_h->backend();
        // The first slot ends with its detail page still open, so the harness is reset before this
        // walk; the preferences are set after that.
        m_h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("2"));

        // ---- the side menu's Order History: all projects, 20 of 26 ----
        QWidget *page = ui::ScreenRegistry::instance().create(excavation::OrderHistoryArgs{}, ProjectContext::sideMenu());
        auto *history = qobject_cast<excavation::OrderHistoryView *>(page);
        QVERIFY(history);
        m_h->show(history);
        QVERIFY(waitUntil([&] { return history->records().size() == 20; }));
        QVERIFY(showsText(history, QStringLiteral("ALL PROJECT")));
        QCOMPARE(history->records().first().po_no.value_or(QString()), QStringLiteral("PO/SH/2024/0147"));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("orders-demo-01-history"));

        // Skyline Heights, then Tower A: its ten orders.
        history->openProjectPicker();
        auto *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->lines(), (QStringList{"Skyline Heights", "Green Acres"}));
        QVERIFY(d->tapLine(0));
        // There are 20 records before and after the project is chosen, so the count alone would
        // not show the change; the "ALL TOWER" text does.
        QVERIFY(waitUntil([&] { return history->records().size() == 20 && showsText(history, QStringLiteral("ALL TOWER")); }));
        history->openTowerPicker();
        d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->lines(), (QStringList{"All Tower", "Tower A", "Tower B"}));
        QVERIFY(d->tapLine(1));
        QVERIFY(waitUntil([&] { return history->records().size() == 10 && !ui::Navigator::instance().loadingOverlayShown(); }));
        // The key is spelled "towar_id" in the request, so the lookup has to use that spelling.
        QCOMPARE(b.last(QStringLiteral("ws-get-rcc-booking-history")).field("towar_id"), QStringLiteral("201"));

        // The search: one order.
        QTest::keyClicks(history->searchField(), QStringLiteral("0147"));
        QVERIFY(waitUntil([&] { return history->records().size() == 1; }));
        // keyClicks types one character at a time, so it is the latest request that must carry the
        // whole search text.
        QCOMPARE(b.last(QStringLiteral("ws-get-rcc-booking-history")).field("search_data"), QStringLiteral("0147"));
        history->openOrderDetails(history->records().first());
        auto *details = waitForTopLevel<excavation::OrderDetailsDialog>();
        QVERIFY(details);
        // Each row is its cells joined with "|", and index 3 is the fourth row.
        QCOMPARE(details->rowTexts().at(3), QStringLiteral("Total|47.5|45.0"));
        screenshot(m_h->window(), QStringLiteral("orders-demo-02-details"));
        QVERIFY(details->press(QStringLiteral("OK")));

        // ---- a slab's Order Supplies, then HISTORY ----
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        QWidget *rccScreen = ui::ScreenRegistry::instance().create(rcc::RccStructureArgs{}, ctx);
        m_h->show(rccScreen);
        auto *slabs = qobject_cast<rcc::RccStructure *>(rccScreen);
        QVERIFY(waitUntil([&] { return !slabs->cards().isEmpty() && !ui::CustomLoading::isShowing(slabs); }));
        QVERIFY(clickButton(slabs->cards().first(), QStringLiteral("Order Supplies")));
        auto *supplies = walkPage<excavation::OrderSuppliesScreen>();
        QVERIFY(supplies);
        // The history is loaded along with the table, before HISTORY is pressed, so both are
        // awaited here. The later reads of history() rely on it holding a value.
        QVERIFY(waitUntil([&] { return supplies->tableTexts().size() == 4 && supplies->history().has_value(); }));
        // The last cell is the difference relative to the first number: (12.25 - 14) / 14 =
        // -0.125, shown as -12.5%.
        QCOMPARE(supplies->tableTexts().at(2), QStringLiteral("Steel Bars (MT)|14|12.25|-12.5%"));
        screenshot(m_h->window(), QStringLiteral("orders-demo-03-book"));
        QVERIFY(clickButton(supplies, QStringLiteral("HISTORY")));
        QCOMPARE(supplies->history()->size(), 10);
        // The same operation as on the Order History page, but asked for one slab this time.
        QCOMPARE(b.last(QStringLiteral("ws-get-rcc-booking-history")).field("slab_id"), QStringLiteral("201"));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("orders-demo-04-history-tab"));
        ui::Navigator::instance().popPage(supplies);
        // The slab list stayed open underneath, so popping the supplies page must bring back the
        // same object.
        QCOMPARE(walkPage<rcc::RccStructure>(), slabs);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included here, after the
// class.
ORVANE_TEST_MAIN(TstExcavationDemo)
#include "tst_excavationdemo.moc"
