// The available inventory: its two requests, the tiles (colour, lines,
// marker) and what a tap on each kind of unit does, picking flats for a
// booking, reloads; then the tenant assignment of a rehab flat with its
// parking chooser, validation and request.

#include "TestMain.h"
#include "SalesTestSupport.h"

#include "core/Preferences.h"
#include "modules/sales/AssignTenantDialog.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/FlatTile.h"
#include "modules/sales/ParkingListScreen.h"
#include "modules/sales/Sales.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesRules.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Seams.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace orvane;
using namespace orvane::sales;
using namespace orvane::salestest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// The spelling of these three names is part of the test: fake answers are registered under them
// and sent requests are looked up by them, so correcting a word here would break the match.
const QString kStatusOp = QStringLiteral("ws-get-flat-status-new");
const QString kPdfOp = QStringLiteral("ws-available-inventery-pdf");
const QString kTenantOp = QStringLiteral("ws-set-rehab-tenent");

// A unit: the given keys over a bookable available flat.
QJsonObject unitJson(const QString &id, const QJsonObject &over = {})
{
    // The id drives the derived names. Id "11" gives flat_name "A-11", inventry_flat_name "A11"
    // and flat_buyer_id "B11", and the tests expect these exact forms in tiles and screen
    // arguments.
    QJsonObject o{{"floor_type_id", "1"},        {"flat_id", id},          {"flat_name", QString("A-" + id)},
                  {"inventry_flat_name", QString("A" + id)}, {"flat_area", "600"},  {"flat_type", "2 BHK"},
                  {"available_status", "1"},     {"tenent_payment_flag", ""}, {"flat_buyer_id", QString("B" + id)}};
    // insert() replaces a key that is already there, so a row can blank a default with "" as well
    // as add a key the plain flat lacks, such as is_parking or tenent_id.
    for (auto it = over.begin(); it != over.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Note the argument order: the id comes first, the serial second. allottedTo is a flat id, with
// "0" for a slot that belongs to no flat.
QJsonObject slotJson(const QString &id, const QString &serial, const QString &allottedTo, const QString &allocated = "0")
{
    return {{"parking_serial_no", serial}, {"mst_parking_id", id}, {"inventry_allocated_id", allottedTo}, {"parking_is_allocated", allocated}};
}

// Builds a full status answer around the given units, which all sit on one floor. The podium and
// the tenants are fixed, because several tests address them by position; userId can be changed so
// that a test can tell one answer from another.
QByteArray statusAnswer(const QJsonArray &units, const QString &code = "0", const QString &userId = "501")
{
    // Slots are addressed by index in assigningATenant(): 0 and 1 belong to flat 905, 2 is free, 3
    // belongs to flat 777 with flag "0" and 4 to flat 778 with flag "1". Reordering them or
    // changing an owner changes what that test prefills and refuses.
    QJsonArray podiums{QJsonObject{{"flat_name", "Podium 1"},
                                   {"available", "3"},
                                   {"parking_list", QJsonArray{slotJson("61", "S-12", "905"), slotJson("62", "S-13", "905"),
                                                               slotJson("63", "S-14", "0"), slotJson("64", "S-15", "777", "0"),
                                                               slotJson("65", "S-16", "778", "1")}}}};
    // The chooser shows the tenants in this order. The third has view_flag "1", which is what
    // makes its line disabled; the second is in capitals so that a lower-case search proves the
    // match ignores case.
    QJsonArray tenants{QJsonObject{{"name", "Sunil Kadam"}, {"id", "31"}, {"view_flag", "0"}},
                       QJsonObject{{"name", "MEERA DESAI"}, {"id", "32"}, {"view_flag", "0"}},
                       QJsonObject{{"name", "Prakash Jain"}, {"id", "33"}, {"view_flag", "1"}}};
    // error_code comes from the caller because the screen applies the answer for "1" as well as
    // for "0", as the reload in pickingFlatsForABooking() shows.
    QJsonObject response{{"error_code", code},
                         {"msg", "Flat status"},
                         {"user_id", userId},
                         {"flat_available_list", QJsonArray{QJsonObject{{"floor_details", QJsonObject{{"floor_name", "1st Floor"},
                                                                                                         {"flat_details", units}}}}}},
                         {"tenent_list", tenants},
                         {"podium_list", podiums}};
    return QJsonDocument(QJsonObject{{"Response", response}}).toJson(QJsonDocument::Compact);
}

// The record carries the fixed id "B1", so it fits the unit with id "1". user_id_fk is what gets
// compared with the user_id of the status answer, "501" by default.
QJsonArray bookingRows(const QString &userIdFk) { return QJsonArray{QJsonObject{{"flat_buyer_id", "B1"}, {"user_id_fk", userIdFk}}}; }

} // namespace

// One harness serves the whole run, and init() returns it to a known state before each test
// function and each data row. A screen test registers its answers, shows the screen, then checks
// the widgets, the requests held by the fake backend and the screens and links recorded in
// m_opened and m_urls.
class TstInventory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. The harness has to exist before init() and the tests use
    // it.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        sales::registerModule();
        // The parking list belongs to the sales module itself, so it gets its own recorder on top
        // of the one for the other modules. It is set up after registerModule(), and opening the
        // list from a tile then shows up in m_opened.
        m_opened = recordScreens<ParkingListArgs>(recordOtherModules());
        // Links handed to the system opener are collected instead of opened. Returning true
        // reports success, so the screens take the normal path after opening a link.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            m_urls << u;
            return true;
        });
    }
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one, so nothing picked, opened or sent in one row is seen by the next.
    void init()
    {
        closeAllDialogs();
        m_h->reset();
        // Lets the event loop run, so that pending deletions and late events of the previous test
        // are handled before the records are cleared below.
        QTest::qWait(50);
        // Tests compare absolute request counts, such as the third status request or exactly one
        // tenant request; leftovers from an earlier test would upset them.
        m_h->backend().clearRequests();
        m_opened->clear();
        m_urls.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The inventory asks for its PDF in each test that shows it, so the answer is registered
        // here. The status answer is left to the test, which must register it before showing the
        // screen.
        m_h->backend().on(kPdfOp, FakeBackend::envelope("0", "ok", "\"file_path\":\"https://docs.example/inventory.pdf\",\"file_name\":\"inventory.pdf\""));
    }
    void cleanupTestCase()
    {
        // Dialogs are closed while the harness still exists, then the harness is destroyed here
        // instead of together with the test object.
        closeAllDialogs();
        m_h.reset();
    }

    // One unit per row: what its tile shows and what a tap on it does.
    void tiles_data()
    {
        // The unit is described by the keys that differ from unitJson(). membership and saleAcc
        // are handed to the screen as they stand and, with the unit's own state, decide what a tap
        // opens.
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<QString>("saleAcc");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("opens");      // a screen, "toggle", "assign" or ""
        QTest::addColumn<ui::ScreenDoor>("door"); // its arguments, checked without the shared records
        // For types 1 and 6 the colour follows available_status: "1" green, "0" red, "3" blue. The
        // other types in the rows have a fixed colour: 2, 9 and 10 yellow, 3 orange, 7 grey.
        const QColor green(0xFF016F01), red(0xFFE50C11), blue(0xFF325EA8), yellow(0xFFE3C532), orange(0xFFF5AA42), grey(0xFF9E9E9E);
        // The last line comes from flat_name, not from the id: "A-1" shows as "1", while the row
        // named "Office" shows that name whole although its id is also "1".
        QTest::newRow("available flat: picked") << QJsonObject{} << "0" << "0" << green
                                                << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "toggle" << ui::ScreenDoor();
        // Type 6 behaves like type 1 here: green, with a unit after the area, and picked by a tap.
        QTest::newRow("type 6 flat of 950") << QJsonObject{{"floor_type_id", "6"}, {"flat_area", "950"}} << "0" << "0" << green
                                            << QStringList{"A1", "950 Sq.Ft.", "2 BHK", "1"} << "" << "toggle" << ui::ScreenDoor();
        // A parking unit shows its area without "Sq.Ft.", but the space after the number stays,
        // hence "950 ". The heading joins the floor's name and flat_name with a comma. The same
        // unit without is_parking would be picked instead.
        QTest::newRow("parking unit of type 1: the parking list")
            << QJsonObject{{"is_parking", "1"}, {"flat_area", "950"}} << "0" << "0" << green << QStringList{"A1", "950 ", "2 BHK", "1"} << ""
            << "ParkingListScreen" << ui::ScreenDoor(ParkingListArgs{.flatId = "1", .heading = "1st Floor, A-1"});
        // The counterpart of the next row: a sold flat opens nothing while saleAcc is "0".
        QTest::newRow("sold, no sales account: nothing")
            << QJsonObject{{"available_status", "0"}} << "0" << "0" << red << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << ""
            << ui::ScreenDoor();
        // The R comes from registration_doc here, since the payment flag is "0". The membership
        // value "1" is passed on as memberShipForm.
        QTest::newRow("sold with the sales account: booking details")
            << QJsonObject{{"available_status", "0"}, {"registration_doc", "1"}, {"tenent_payment_flag", "0"}} << "1" << "1" << red
            << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "R" << "BookingDetailsView"
            << ui::ScreenDoor(bookings::BookingDetailsArgs{.mode = "SoldInventory", .flatBuyerId = "B1", .memberShipForm = "1", .inventryFlatName = "A1"});
        // tenent_payment_flag "1" is enough both for the R and for the booking details: saleAcc is
        // "0" and the flat has a tenant, which with flag "0" would open the tenant instead.
        QTest::newRow("paid rehab flat: booking details whatever its type")
            << QJsonObject{{"floor_type_id", "3"}, {"tenent_id", "31"}, {"tenent_payment_flag", "1"}} << "0" << "0" << orange
            << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "R" << "BookingDetailsView"
            << ui::ScreenDoor(bookings::BookingDetailsArgs{.mode = "SoldInventory", .flatBuyerId = "B1", .memberShipForm = "0", .inventryFlatName = "A1"});
        // The booking record belongs to user "9", not to "501", so it is the membership value that
        // opens the form and not ownership of the reservation.
        QTest::newRow("reserved, memberships: the membership form")
            << QJsonObject{{"available_status", "3"}, {"flat_buyer_details", bookingRows("9")}} << "1" << "0" << blue
            << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "MembershipFormView"
            << ui::ScreenDoor(booking::MembershipFormArgs{.mode = "Reserve", .flatNoIds = QStringList{"1"}, .strBuyerID = "B1"});
        // Again user "9" holds the reservation, so saleAcc "1" alone must open it. The buyer id
        // goes into both strBuyerID and flatbuyerid, and the flat id into both flatNoIds and
        // flatidfk.
        QTest::newRow("reserved with the sales account: the reservation")
            << QJsonObject{{"available_status", "3"}, {"flat_buyer_details", bookingRows("9")}} << "0" << "1" << blue
            << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "BookaSaleFormView"
            << ui::ScreenDoor(booking::BookaSaleFormArgs{.mode = "Reserve Avail", .floor_type_id = "1", .flatNoIds = QStringList{"1"},
                                                         .strBuyerID = "B1", .flatbuyerid = "B1", .flatidfk = "1"});
        // Neither membership nor sales account is given. The tap works because user_id_fk "501"
        // equals the user_id that statusAnswer() puts into the answer; the next row changes just
        // that id and opens nothing.
        QTest::newRow("reserved by this user") << QJsonObject{{"available_status", "3"}, {"flat_buyer_details", bookingRows("501")}} << "0" << "0"
                                               << blue << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "BookaSaleFormView"
                                               << ui::ScreenDoor(booking::BookaSaleFormArgs{.mode = "Reserve Avail", .floor_type_id = "1",
                                                                                            .flatNoIds = QStringList{"1"}, .strBuyerID = "B1",
                                                                                            .flatbuyerid = "B1", .flatidfk = "1"});
        QTest::newRow("reserved by someone else") << QJsonObject{{"available_status", "3"}, {"flat_buyer_details", bookingRows("9")}} << "0" << "0"
                                                  << blue << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "" << ui::ScreenDoor();
        // Both values are "1", yet without flat_buyer_details there is no booking to open, so the
        // missing record outweighs them.
        QTest::newRow("reserved without a booking record: nothing")
            << QJsonObject{{"available_status", "3"}} << "1" << "1" << blue << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << ""
            << ui::ScreenDoor();
        // For a podium the second line is flat_area, a slash and available_park. The flat_type
        // line is left out, although unitJson() still supplies "2 BHK".
        QTest::newRow("podium of type 9: 40/12, nothing") << QJsonObject{{"floor_type_id", "9"}, {"flat_area", "40"}, {"available_park", "12"}}
                                                          << "0" << "0" << yellow << QStringList{"A1", "40/12", "1"} << "" << ""
                                                          << ui::ScreenDoor();
        // With available_park empty the area is dropped too, but its line stays as an empty text.
        // That differs from an empty flat_type, whose line disappears, as in the rehab row below.
        QTest::newRow("podium without available parkings")
            << QJsonObject{{"floor_type_id", "2"}, {"flat_area", "40"}, {"available_park", ""}} << "0" << "0" << yellow
            << QStringList{"A1", "", "1"} << "" << "" << ui::ScreenDoor();
        // The empty tenent_id is what leads to the assignment dialog. It belongs to the inventory
        // itself, so no screen is recorded and tiles() looks for the dialog instead.
        QTest::newRow("rehab flat without a tenant: the assignment")
            << QJsonObject{{"floor_type_id", "3"}, {"tenent_id", ""}, {"flat_type", ""}} << "0" << "0" << orange
            << QStringList{"A1", "600 Sq.Ft.", "1"} << "" << "assign" << ui::ScreenDoor();
        // The unit's parking number "2" travels as parkingReference. From the parking list the
        // same argument carries a parking id, see parkingList().
        QTest::newRow("rehab flat with a tenant: the tenant")
            << QJsonObject{{"floor_type_id", "3"}, {"tenent_id", "31"}, {"tenent_payment_flag", "0"}, {"inventy_parking_number", "2"}} << "0"
            << "0" << orange << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "TenantDetail"
            << ui::ScreenDoor(orvane::tenants::TenantDetailArgs{.parkingReference = "2", .flatId = "1", .tenantId = "31"});
        // A tenant is set, but the flag is neither "0", which opens the tenant, nor "1", which
        // opens the booking.
        QTest::newRow("rehab flat with another payment flag: nothing")
            << QJsonObject{{"floor_type_id", "3"}, {"tenent_id", "31"}, {"tenent_payment_flag", "2"}} << "0" << "0" << orange
            << QStringList{"A1", "600 Sq.Ft.", "2 BHK", "1"} << "" << "" << ui::ScreenDoor();
        // Membership and sales account are both "1" to show that they make no difference for type
        // 7.
        QTest::newRow("society office: grey, nothing") << QJsonObject{{"floor_type_id", "7"}, {"flat_name", "Office"}} << "1" << "1" << grey
                                                       << QStringList{"A1", "600 Sq.Ft.", "Office"} << "" << "" << ui::ScreenDoor();
        // Type 10 keeps its yellow when paid; the payment flag adds the R and opens the booking
        // details without a sales account.
        QTest::newRow("registered, paid: black R") << QJsonObject{{"floor_type_id", "10"}, {"tenent_payment_flag", "1"}} << "0" << "0" << yellow
                                                   << QStringList{"A1", "600 Sq.Ft.", "1"} << "R" << "BookingDetailsView"
                                                   << ui::ScreenDoor(bookings::BookingDetailsArgs{.mode = "SoldInventory", .flatBuyerId = "B1",
                                                                                                  .memberShipForm = "0", .inventryFlatName = "A1"});
    }
    // Shows an inventory holding one unit, checks its tile, taps it and follows the branch named
    // by the opens column.
    void tiles()
    {
        QFETCH(QJsonObject, over);
        QFETCH(QString, membership);
        QFETCH(QString, saleAcc);
        QFETCH(QColor, colour);
        QFETCH(QStringList, lines);
        QFETCH(QString, marker);
        QFETCH(QString, opens);
        QFETCH(ui::ScreenDoor, door);
        // Registered before the screen is shown, so that its first load already finds this answer.
        m_h->backend().on(kStatusOp, FakeBackend::json(statusAnswer(QJsonArray{unitJson("1", over)})));
        auto *inv = new AvailableInventory(skyline(), membership, saleAcc);
        m_h->show(inv);
        QVERIFY(waitUntil([&] { return !inv->isLoading() && inv->tiles().size() == 1; }));
        FlatTile *tile = inv->tiles().first();
        QCOMPARE(tile->bandColour(), colour);
        QCOMPARE(tile->lines(), lines);
        QCOMPARE(tile->marker(), marker);
        tapWidget(tile);
        if (opens == QLatin1String("toggle")) {
            QVERIFY(m_opened->isEmpty());
            QCOMPARE(inv->selectedFlats(), QStringList{QStringLiteral("1")});
            // The tile is asked for again instead of reusing the pointer from before the tap, so
            // the check also holds if the tap rebuilds the grid.
            QCOMPARE(inv->tiles().first()->borderColour(), QColor(Qt::black));
        } else if (opens == QLatin1String("assign")) {
            QVERIFY(m_opened->isEmpty());
            QVERIFY(waitUntil([&] { return inv->assignDialog() != nullptr; }));
        } else if (opens.isEmpty()) {
            QVERIFY(m_opened->isEmpty());
            // An empty list of opened screens is not enough here, because a tap that picks the
            // flat opens no screen either.
            QVERIFY(inv->selectedFlats().isEmpty());
        } else {
            QCOMPARE(m_opened->size(), 1);
            QCOMPARE(m_opened->first().key, opens);
            // The arguments are compared apart from the shared records, which is why the booking
            // record and the podiums are checked separately below.
            QCOMPARE(argsOf(m_opened->first().door), argsOf(door));
            QCOMPARE(m_opened->first().context.towerName, QStringLiteral("Tower A"));
            // Some screens take no booking record, so this may be null; the last branch below
            // therefore tests it before looking inside.
            const FlatBuyerRequestRef record = recordOf(m_opened->first().door);
            if (opens == QLatin1String("MembershipFormView")) // the unit's own booking record
                QCOMPARE(record->flat_buyer_id, std::optional<QString>(QStringLiteral("B1")));
            else if (record) // a record built without values
                QVERIFY(!record->flat_buyer_id.has_value());
            // The tenant screen also receives the podiums of the status answer, and statusAnswer()
            // holds one.
            if (opens == QLatin1String("TenantDetail"))
                QCOMPARE(m_opened->first().args<orvane::tenants::TenantDetailArgs>()->podiums.size(), 1);
        }
    }

    // Requests, picking two flats, the area text, the order of the ids, reloads.
    void pickingFlatsForABooking()
    {
        auto &b = m_h->backend();
        // The areas are chosen for the sums: 600 + 250.5 tests a fraction, 900 + 600 a whole
        // number. The sold unit 14 makes four tiles out of three flats that can be picked.
        QJsonArray units{unitJson("11", {{"flat_area", "600"}}), unitJson("12", {{"flat_area", "250.5"}}),
                         unitJson("13", {{"flat_area", "900"}}), unitJson("14", {{"available_status", "0"}})};
        b.on(kStatusOp, FakeBackend::json(statusAnswer(units)));
        auto *inv = new AvailableInventory(skyline(), QStringLiteral("0"), QStringLiteral("1"));
        m_h->show(inv);
        // Waits for both answers, since the checks below read the status request as well as the
        // PDF request and the PDF link is needed near the end.
        QVERIFY(waitUntil([&] { return inv->tiles().size() == 4 && !inv->pdfLink().isEmpty(); }));
        // The keys are compared in the order they were sent, and just the first three of them, so
        // fields added after these do not matter here.
        QCOMPARE(b.last(kStatusOp).fields.keys().mid(0, 3),
                 (QStringList{QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id")}));
        QCOMPARE(b.last(kStatusOp).field(QStringLiteral("towar_id")), QStringLiteral("201"));
        // The PDF request of the inventory goes without user_id, unlike both requests of the
        // parking list.
        QVERIFY(!b.last(kPdfOp).fields.contains(QStringLiteral("user_id")));
        QCOMPARE(b.last(kPdfOp).fields.keys().mid(0, 2), (QStringList{QStringLiteral("project_id"), QStringLiteral("towar_id")}));
        QCOMPARE(inv->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));

        clickButton(inv, QStringLiteral("PROCEED FOR BOOKING")); // nothing picked: nothing opens
        QVERIFY(m_opened->isEmpty());
        inv->tapUnit(QStringLiteral("11"));
        inv->tapUnit(QStringLiteral("12"));
        screenshot(m_h->window(), QStringLiteral("inventory-grid"));
        clickButton(inv, QStringLiteral("PROCEED FOR BOOKING"));
        QCOMPARE(m_opened->size(), 1);
        // The ids go out in the order of picking, and the total is the sum of both areas as text:
        // 600 + 250.5 = "850.5".
        QCOMPARE(argsOf(m_opened->last().door),
                 argsOf(booking::BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"11", "12"}, .totalflatAreaCount = "850.5"}));
        closeTop();
        // The selection stays; a picked flat tapped again leaves; a third tap puts it last.
        inv->tapUnit(QStringLiteral("11"));
        QCOMPARE(inv->selectedFlats(), QStringList{QStringLiteral("12")});
        inv->tapUnit(QStringLiteral("11"));
        QCOMPARE(inv->selectedFlats(), (QStringList{QStringLiteral("12"), QStringLiteral("11")}));
        // Traced from 12, 11: tapping 12 leaves 11; tapping 13 gives 11, 13; tapping 11 leaves 13;
        // tapping 11 once more gives 13, 11. Picking appends at the end, so the order is that of
        // the latest picks and not of the grid.
        inv->tapUnit(QStringLiteral("12"));
        inv->tapUnit(QStringLiteral("13"));
        inv->tapUnit(QStringLiteral("11"));
        inv->tapUnit(QStringLiteral("11"));
        QCOMPARE(inv->selectedFlats(), (QStringList{QStringLiteral("13"), QStringLiteral("11")}));
        // Without clearing, the record of the first booking would still be there to be read if
        // proceedForBooking() opened nothing.
        m_opened->clear();
        inv->proceedForBooking();
        // 900 + 600 is a whole number and still comes with one decimal, "1500.0".
        QCOMPARE(m_opened->last().args<booking::BookaSaleFormArgs>()->totalflatAreaCount, QStringLiteral("1500.0"));
        closeTop();

        // A reload with error_code "1" is still applied; the picked flats stay marked.
        b.on(kStatusOp, FakeBackend::json(statusAnswer(units, QStringLiteral("1"), QStringLiteral("777"))));
        inv->getFlatStatus();
        // The reload brings the same four units, so the number of tiles cannot tell when it has
        // arrived; the changed user id can.
        QVERIFY(waitUntil([&] { return inv->answerUserId() == QLatin1String("777"); }));
        // Flat 11 is still picked and keeps the black border after the reload. Flat 12 was tapped
        // away before it and has the plain one.
        QCOMPARE(inv->tileOf(QStringLiteral("11"))->borderColour(), QColor(Qt::black));
        QCOMPARE(inv->tileOf(QStringLiteral("12"))->borderColour(), QColor(0xFFECECEC));
        // An answer without Response keeps the grid.
        b.on(kStatusOp, FakeBackend::json("{}"));
        inv->getFlatStatus();
        // The third status request: the first load, the reload above and this one.
        QVERIFY(b.waitFor(kStatusOp, 3));
        // This answer should change nothing, so there is no visible effect to wait for. The pause
        // gives it time to be handled before the grid is checked.
        QTest::qWait(100);
        QVERIFY(!inv->isLoading());
        QCOMPARE(inv->tiles().size(), 4);

        // The link comes from the PDF answer registered in init(). Comparing the whole list also
        // shows that nothing else was opened before this click.
        QTest::mouseClick(inv->findChild<QWidget *>(QStringLiteral("pdfButton")), Qt::LeftButton);
        QCOMPARE(m_urls, QList<QUrl>{QUrl(QStringLiteral("https://docs.example/inventory.pdf"))});
        inv->openLegend();
        auto *legend = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(legend);
        QCOMPARE(legend->title(), QStringLiteral("Info"));
        QVERIFY(showsText(legend, QStringLiteral("Blocked/Fitness Center/Society/ Office")));
        screenshot(legend->card(), QStringLiteral("inventory-legend"));
        QVERIFY(legend->press(QStringLiteral("CLOSE")));
    }

    // The taken test of a parking slot.
    void takenSlots_data()
    {
        // The rows are seen from flat 905. A slot counts as taken when it is allotted to another
        // flat and its flag is not "1"; "0" as owner means free, whatever the flag says.
        QTest::addColumn<QString>("allottedTo");
        QTest::addColumn<QString>("allocated");
        QTest::addColumn<bool>("taken");
        QTest::newRow("free slot") << "0" << "0" << false;
        QTest::newRow("free slot marked allocated") << "0" << "1" << false;
        QTest::newRow("this flat's slot") << "905" << "0" << false;
        QTest::newRow("another flat's slot") << "777" << "0" << true;
        // The flag works against its name: with parking_is_allocated "1" another flat's slot can
        // still be chosen. The chooser follows the same rule for S-16 in assigningATenant().
        QTest::newRow("another flat's slot, allocation flag 1") << "777" << "1" << false;
    }
    void takenSlots()
    {
        QFETCH(QString, allottedTo);
        QFETCH(QString, allocated);
        QFETCH(bool, taken);
        // The two fields set below are enough for the check, so the slot needs neither an id nor a
        // serial number.
        ParkingList slot;
        slot.inventry_allocated_id = allottedTo;
        slot.parking_is_allocated = allocated;
        QCOMPARE(sales::tenants::checkParkingAlocated(slot, QStringLiteral("905")), taken);
    }

    // A rehab flat with two slots: the prefilled dialog, the chooser's rules,
    // validation, the exact request, a refusal, then a saved assignment.
    void assigningATenant()
    {
        auto &b = m_h->backend();
        // The count "2" fits the two slots that statusAnswer() allots to flat 905, so the dialog
        // starts in a consistent state and a third slot is one too many.
        const QJsonObject rehab{{"floor_type_id", "3"}, {"tenent_id", ""}, {"inventy_parking_number", "2"}, {"inventry_flat_name", "R-905"}};
        b.on(kStatusOp, FakeBackend::json(statusAnswer(QJsonArray{unitJson("905", rehab)})));
        auto *inv = new AvailableInventory(skyline(), QStringLiteral("0"), QStringLiteral("1"));
        m_h->show(inv);
        QVERIFY(waitUntil([&] { return inv->tiles().size() == 1; }));
        // Taps by id without going through the tile widget; the dialog is there as soon as the
        // call returns, so no waiting is needed.
        inv->tapUnit(QStringLiteral("905"));
        AssignTenantDialog *a = inv->assignDialog();
        QVERIFY(a);
        QCOMPARE(a->dialog()->title(), QStringLiteral("Assign Tenant (Flat. No. R-905)"));
        // Prefilled from the podium slots whose inventry_allocated_id is 905. The separator is a
        // space followed by a comma, with no space after it.
        QCOMPARE(a->parkingField()->text(), QStringLiteral("S-12 ,S-13"));
        QCOMPARE(a->countField()->text(), QStringLiteral("2"));
        QCOMPARE(a->tenantField()->text(), QString());
        QCOMPARE(sales::tenants::filteredTenants(inv->tenants(), QStringLiteral("meera")).size(), 1);

        // Without a tenant; then the chooser: a search in lower case, a grey tenant refused.
        a->submit();
        QCOMPARE(a->tenantError(), QStringLiteral("Tenant Cannot Be Empty"));
        // The missing tenant is caught in the form, before a request is sent.
        QVERIFY(!b.count(kTenantOp));
        tapWidget(a->tenantField());
        auto *chooser = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), QStringLiteral("Choose Tenant"));
        QCOMPARE(chooser->lines(), (QStringList{"Sunil Kadam", "MEERA DESAI", "Prakash Jain"}));
        // Index 2 is the tenant with view_flag "1". The line stays visible in the list but is
        // disabled, and tapping it is refused.
        QVERIFY(!chooser->allLines().at(2).enabled);
        QVERIFY(!chooser->tapLine(2));
        QTest::keyClicks(chooser->searchField(), QStringLiteral("meera"));
        // Shown lines are reported by their index in the full list, so the one match is 1 and not
        // 0, and the tap below uses that same index.
        QCOMPARE(chooser->shownLines(), QList<int>{1});
        QVERIFY(chooser->tapLine(1));
        QVERIFY(chooser->isVisible()); // it stays open after a choice
        // The marks cover the whole list, including the lines hidden by the search.
        QCOMPARE(chooser->marks(), (QList<bool>{false, true, false}));
        QCOMPARE(a->tenantField()->text(), QStringLiteral("MEERA DESAI"));
        // The choice is kept in the inventory's assignment, not just in the dialog's text field;
        // its tenant id is what the request sends later.
        QCOMPARE(inv->assignment().chosenTenantId, QStringLiteral("32"));
        QVERIFY(chooser->press(QStringLiteral("Close")));
        // The old chooser must be gone first, otherwise the search for a top-level chooser below
        // could find it again instead of the new one.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::ChoiceDialog>(); }));
        // Opened again within the dialog: the last search still filters, the choice is ticked.
        a->chooseTenantModal();
        chooser = waitForTopLevel<ui::ChoiceDialog>();
        QCOMPARE(chooser->searchText(), QStringLiteral("meera"));
        QCOMPARE(chooser->shownLines(), QList<int>{1});
        QCOMPARE(chooser->marks(), (QList<bool>{false, true, false}));
        chooser->finish();

        // The chooser: a third slot is refused with an alert, one fewer gives the notice.
        a->openParkingChooser();
        QVERIFY(a->parkingDialog());
        // The picker belongs to the open chooser, so this pointer must be fetched again once the
        // chooser has been closed and reopened.
        ui::ParkingPlacePicker *picker = a->picker();
        picker->toggleSection(0);
        QVERIFY(picker->isOpen(0));
        QVERIFY(picker->isTaken(0, 3));  // S-15 of another flat
        QVERIFY(!picker->isTaken(0, 4)); // S-16, allocation flag 1
        // The tap on another flat's slot is refused outright, without the alert that the tap on a
        // free slot brings below.
        QVERIFY(!picker->tapSlot(0, 3));
        QTest::qWait(20);
        screenshot(a->parkingDialog()->card(), QStringLiteral("inventory-parking-chooser"));
        // S-12 and S-13 are ticked already and the count is 2. The call still returns true: the
        // tap is accepted as such and answered by the alert, while a taken slot returns false.
        QVERIFY(picker->tapSlot(0, 2)); // S-14: the count is reached
        ui::SalesDialog *limit = nullptr;
        QVERIFY(waitUntil([&] {
            // Several dialogs of this class are open at this point, the assignment, the chooser
            // and the alert, so the alert is found by its object name and not by its type.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("parkingLimitAlert") && w->isVisible())
                    limit = qobject_cast<ui::SalesDialog *>(w);
            return limit != nullptr;
        }));
        QVERIFY(showsText(limit, QStringLiteral("Parking allocation cannot exceed the parking count.")));
        QVERIFY(limit->press(QStringLiteral("OK")));
        // Confirming the alert closes the parking chooser behind it as well, which is why it is
        // opened anew below.
        QVERIFY(waitUntil([&] { return !a->parkingDialog(); }));
        a->openParkingChooser();
        picker = a->picker();
        QVERIFY(picker->tapSlot(0, 1)); // S-13 unticked
        // S-14 did not get in, and the field follows the tick at once, before the chooser's OK is
        // pressed.
        QCOMPARE(a->parkingField()->text(), QStringLiteral("S-12"));
        // One slot is ticked for a count of 2. The press gets through, but it brings the notice
        // and leaves the chooser open instead of closing it.
        QVERIFY(a->pressParkingOk());
        QVERIFY(a->showsShortNotice());
        QVERIFY(a->parkingDialog());
        screenshot(a->dialog()->card(), QStringLiteral("inventory-assign-tenant"));
        a->parkingDialog()->finish();

        // One slot for a count of 2: refused by the form.
        a->submit();
        // The chooser can be left with too few slots, so the form compares both numbers itself: 1
        // slot against a count of 2. Nothing is sent.
        QCOMPARE(a->parkingError(), QStringLiteral("Parking Allocation should be same as Entered Parking Count"));
        QVERIFY(!b.count(kTenantOp));

        // Count 1: sent with the slot record; a refusal keeps the dialog and shows the reason.
        a->countField()->setText(QStringLiteral("1"));
        // Answers just the next tenant request with the refusal; the lasting answer for the
        // accepted try is registered further down.
        b.onNext(kTenantOp, FakeBackend::envelope("1", "S-12 is already allotted to another tenant."));
        a->submit();
        QVERIFY(b.waitFor(kTenantOp));
        const auto req = b.last(kTenantOp);
        // The first seven keys are compared in sending order, so moving a field in the request
        // breaks this check.
        QCOMPARE(req.fields.keys().mid(0, 7),
                 (QStringList{"user_id", "inventy_parking_number", "tenent_id", "flat_id", "parking_id", "project_id", "towar_id"}));
        QCOMPARE(req.field("inventy_parking_number"), QStringLiteral("1"));
        QCOMPARE(req.field("tenent_id"), QStringLiteral("32"));
        QCOMPARE(req.field("flat_id"), QStringLiteral("905"));
        // parking_id is JSON written as text, with a fixed key order and "true" as a string. It
        // holds the ticked S-12 alone; S-13 is left out although the status answer allots it to
        // the same flat.
        QCOMPARE(req.field("parking_id"),
                 QStringLiteral("[{\"parking_serial_no\":\"S-12\",\"mst_parking_id\":\"61\",\"selected\":\"true\","
                                "\"inventry_allocated_id\":\"905\",\"parking_is_allocated\":\"0\"}]"));
        QVERIFY(waitUntil([&] { return !a->serverMessage().isEmpty(); }));
        QCOMPARE(a->serverMessage(), QStringLiteral("S-12 is already allotted to another tenant."));
        QVERIFY(a->dialog()->isVisible());

        // Accepted: the dialog closes, the grid reloads and the sent slot shows
        // chosen. The answer is not read: a 200 with any body is the assignment done.
        const int loads = b.count(kStatusOp);
        b.on(kTenantOp, FakeBackend::Reply{200, QByteArray("assigned"), "text/plain"});
        // A QPointer turns null when the dialog is deleted, so it can be asked after the dialog
        // has gone, which a plain pointer could not.
        QPointer<ui::SalesDialog> dialog = a->dialog();
        a->submit();
        // The second tenant request; the refused one was the first.
        QVERIFY(b.waitFor(kTenantOp, 2));
        QVERIFY(waitUntil([&] { return !dialog; }));
        QVERIFY(b.waitFor(kStatusOp, loads + 1));
        QVERIFY(waitUntil([&] { return !inv->podiums().isEmpty() && inv->podiums().first().parking_list.first()->isSelected(); }));
        // The reload still answers with S-12 and S-13 both allotted to 905. S-13 being unselected
        // therefore shows that the selection comes from the slot that was sent and not from the
        // answer.
        QVERIFY(!inv->podiums().first().parking_list.at(1)->isSelected());
    }

    // "Submit" sends once however often it is pressed; no chosen slot sends "[]".
    void submitSendsOnce()
    {
        auto &b = m_h->backend();
        // No count, and no slot in the fixed podium belongs to flat 906, so the dialog starts
        // without any parking.
        const QJsonObject rehab{{"floor_type_id", "3"}, {"tenent_id", ""}, {"inventy_parking_number", ""}};
        b.on(kStatusOp, FakeBackend::json(statusAnswer(QJsonArray{unitJson("906", rehab)})));
        Reply slow = FakeBackend::envelope("0", "ok");
        // Keeps the first request under way while the second press comes. With an instant answer
        // the dialog could be closed before it.
        slow.delayMs = 300;
        b.on(kTenantOp, slow);
        auto *inv = new AvailableInventory(skyline(), QStringLiteral("0"), QStringLiteral("1"));
        m_h->show(inv);
        QVERIFY(waitUntil([&] { return inv->tiles().size() == 1; }));
        inv->tapUnit(QStringLiteral("906"));
        AssignTenantDialog *a = inv->assignDialog();
        QVERIFY(a);
        a->openParkingChooser(); // no count: no chooser
        QVERIFY(!a->parkingDialog());
        a->chooseTenant(inv->tenants().first());
        a->dialog()->press(QStringLiteral("Submit"));
        a->dialog()->press(QStringLiteral("Submit"));
        QVERIFY(b.waitFor(kTenantOp));
        // Longer than the 300 ms of the answer, so a second request, had the second press sent
        // one, would show up in the count.
        QTest::qWait(400);
        QCOMPARE(b.count(kTenantOp), 1);
        // The field is sent as an empty JSON list in text form, not left out and not empty.
        QCOMPARE(b.last(kTenantOp).field("parking_id"), QStringLiteral("[]"));
    }

    // The parking places of a parking unit: request, heading, colours and the tap table.
    void parkingList()
    {
        auto &b = m_h->backend();
        const QString op = QStringLiteral("ws-get-parking-by-flat");
        const QString pdfOp = QStringLiteral("ws-parking-inventery-pdf");
        Reply pdf = FakeBackend::envelope("0", "ok", "\"file_path\":\"https://docs.example/parking.pdf\"");
        // The delay leaves a time in which the list is shown but has no PDF address yet, which the
        // first download() below needs.
        pdf.delayMs = 300;
        b.on(pdfOp, pdf);
        // The five places cover the tap table: status "1" with available_type "2" opens the
        // tenant, "1" with type "1" the booking details, "2" the reservation and "0" nothing. The
        // last place has a status and a type but no ids.
        b.on(op, FakeBackend::envelope("0", "ok",
                                       "\"flat_parking\":[{\"parking_serial_no\":\"P-01\",\"mst_parking_id\":\"71\",\"inventry_allocated_id\":\"905\","
                                       "\"available_status\":\"1\",\"flat_name\":\"R-905\",\"buyer_tenant_id\":\"31\",\"available_type\":\"2\"},"
                                       "{\"parking_serial_no\":\"P-02\",\"mst_parking_id\":\"72\",\"inventry_allocated_id\":\"1203\","
                                       "\"available_status\":\"1\",\"flat_name\":\"A-1203\",\"buyer_tenant_id\":\"8812\",\"available_type\":\"1\"},"
                                       "{\"parking_serial_no\":\"P-03\",\"mst_parking_id\":\"73\",\"inventry_allocated_id\":\"1204\","
                                       "\"available_status\":\"2\",\"flat_name\":\"A-1204\",\"buyer_tenant_id\":\"8813\"},"
                                       "{\"parking_serial_no\":\"P-04\",\"mst_parking_id\":\"74\",\"available_status\":\"0\"},"
                                       "{\"parking_serial_no\":\"P-05\",\"available_status\":\"1\",\"available_type\":\"2\"}]"));
        // The project is made with empty tower values here, and the header checked below is the
        // project name alone, without the " - TOWER A" of the inventory.
        auto *list = new ParkingListScreen(skyline(QString(), QString()), QStringLiteral("880"), QStringLiteral("Basement, Parking B1"));
        m_h->show(list);
        // Read before the answer is there, so the number of places in brackets is still 0.
        QCOMPARE(list->headingText(), QStringLiteral("Basement, Parking B1 - (0)"));
        list->download(); // before the PDF answer: nothing
        QVERIFY(m_urls.isEmpty());
        QVERIFY(waitUntil([&] { return list->places().size() == 5; }));
        QVERIFY(showsText(list, QStringLiteral("Basement, Parking B1 - (5)")));
        QVERIFY(showsText(list, QStringLiteral("SKYLINE HEIGHTS")));
        // Both requests start with the same four fields, and flat_id is the unit the list was
        // opened for, not one of the flats that own the places.
        for (const QString &o : {op, pdfOp}) {
            const auto req = b.last(o);
            QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "flat_id"}));
            QCOMPARE(req.field("flat_id"), QStringLiteral("880"));
        }
        // The status codes run differently from those of flats: a place with "1" is red and one
        // with "0" green, while a flat with "1" is green and one with "0" red. Blue is "2" here
        // and "3" there.
        QCOMPARE(list->tiles().at(0)->property("colour").value<QColor>(), QColor(0xFFE50C11));
        QCOMPARE(list->tiles().at(2)->property("colour").value<QColor>(), QColor(0xFF325EA8));
        QCOMPARE(list->tiles().at(3)->property("colour").value<QColor>(), QColor(0xFF016F01));
        screenshot(m_h->window(), QStringLiteral("inventory-parking-list"));
        tapWidget(list->tiles().at(0));
        tapWidget(list->tiles().at(1));
        tapWidget(list->tiles().at(2));
        tapWidget(list->tiles().at(3)); // free: nothing
        tapWidget(list->tiles().at(4)); // a tenant's place without ids: empty texts
        // Five taps, four screens. The free place opens nothing, so the last place, at index 4, is
        // recorded at index 3.
        QCOMPARE(m_opened->size(), 4);
        // std::as_const keeps the loop from detaching the Qt list, which a range-for over a
        // non-const one may do.
        for (const testing::Opened &o : std::as_const(*m_opened)) // the records are built without values
            QVERIFY(!recordOf(o.door) || !recordOf(o.door)->flat_buyer_id);
        QCOMPARE(m_opened->at(0).key, QStringLiteral("TenantDetail"));
        // parkingReference is the place's mst_parking_id here, and flatId is its
        // inventry_allocated_id, the flat that owns the place and not the parking unit 880.
        QCOMPARE(argsOf(m_opened->at(0).door), argsOf(orvane::tenants::TenantDetailArgs{.parkingReference = "71", .flatId = "905", .tenantId = "31"}));
        // The parking list answer has no podiums to hand on, whereas a tenant opened from a tile
        // gets those of the status answer.
        QVERIFY(m_opened->at(0).args<orvane::tenants::TenantDetailArgs>()->podiums.isEmpty());
        QCOMPARE(m_opened->at(1).key, QStringLiteral("BookingDetailsView"));
        // memberShipForm and inventryFlatName stay unset, although the place has a flat_name; a
        // booking opened from a tile fills both.
        QCOMPARE(argsOf(m_opened->at(1).door), argsOf(bookings::BookingDetailsArgs{.mode = "SoldInventory", .flatBuyerId = "8812"}));
        QCOMPARE(m_opened->at(2).key, QStringLiteral("BookaSaleFormView"));
        // As from a reserved tile, except that floor_type_id is missing, because the places carry
        // no floor type. buyer_tenant_id fills both buyer fields.
        QCOMPARE(argsOf(m_opened->at(2).door), argsOf(booking::BookaSaleFormArgs{.mode = "Reserve Avail", .flatNoIds = QStringList{"1204"},
                                                                                 .strBuyerID = "8813", .flatbuyerid = "8813", .flatidfk = "1204"}));
        QCOMPARE(argsOf(m_opened->at(3).door), argsOf(orvane::tenants::TenantDetailArgs{}));
        // The delayed PDF answer may still be on its way, and a download() before it does nothing,
        // as seen above.
        QVERIFY(waitUntil([&] { return !list->pdfAddress().isEmpty(); }));
        list->download();
        // One link in the list shows that the early download() was dropped and not kept for later.
        QCOMPARE(m_urls, QList<QUrl>{QUrl(QStringLiteral("https://docs.example/parking.pdf"))});
    }

private:
    // Created in initTestCase() and released in cleanupTestCase(), so it does not outlive the run
    // of the tests.
    std::unique_ptr<ScreenHarness> m_h;
    // Shared with the screen recorders, which add an entry for each opened screen. init() empties
    // the list in place; assigning a new one would cut the link to the recorders.
    std::shared_ptr<QList<Opened>> m_opened;
    // Filled by the handler set in initTestCase(), which reaches it through this.
    QList<QUrl> m_urls;
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file: the
// generated code needs the full class definition above it.
ORVANE_TEST_MAIN(TstInventory)
#include "tst_inventory.moc"
