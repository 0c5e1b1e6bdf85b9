// The purchase-order history: reading its answer, the badges and quantity
// texts, the order history page (side-menu and notification starts, project
// and tower filters, the search rule, an older answer dropped, the card's
// dialogs) and the supplies page of a slab (BOOK presets and table, HISTORY
// requests and cards), against the fake backend.

#include "TestMain.h"
#include "ScreenStandIns.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/excavation/Excavation.h"
#include "modules/excavation/OrderCards.h"
#include "modules/excavation/OrderHistoryView.h"
#include "modules/excavation/OrderSuppliesScreen.h"
#include "modules/payments/Payments.h"
#include "modules/purchase/Purchase.h"
#include "modules/rccchecks/RccChecks.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::excavation;
using orvane::testing::FakeBackend;

namespace {

// Endpoint names under which the fake backend files replies and counts requests. The history page
// and the supplies page both call this one, so waits and counts on it depend on which page a test
// has shown.
const QString kHistory = QStringLiteral("ws-get-rcc-booking-history");
const QString kBookings = QStringLiteral("ws-rcc-booking-details");

// Builds one entry of order_details. Quantities are passed as strings, which is how the reader and
// the text helpers are fed here, and the unit falls back to MT.
QJsonObject gradeLine(const QString &name, const QString &ordered, const QString &delivered, const QString &unit = QStringLiteral("MT"))
{
    return QJsonObject{{"grade_type_name", name}, {"order_quantity", ordered}, {"delivery_quantity", delivered}, {"casting_unit_name", unit}};
}

// The baseline order that getOrderHistoryFromJson accepts; tests copy it and change or remove one
// key to see its effect. With the default lines the ordered quantities add up to 12.5 (10 + 2.5)
// and the delivered ones to 10.5 (8 + 2.5), figures the details dialog is later compared with. The
// two arr_po_doc entries differ on purpose: the first has an http address, the second a file
// address that must not open.
QJsonObject orderJson(const QString &poNo, const QJsonArray &lines = {gradeLine("Fe500D TMT 12 mm", "10", "8"), gradeLine("Fe500D TMT 8 mm", "2.5", "2.5")})
{
    return QJsonObject{{"po_no", poNo},
                       {"po_created_at", "04-03-2024"},
                       {"po_status", "2"},
                       {"grn_active", "1"},
                       {"grade_name", "Steel Bars"},
                       {"order_status", "2"},
                       {"order_deliver_date", "06-03-2024"},
                       {"order_delivery_date", "2024-03-06"},
                       {"project_delivered", "Tower A gate 2"},
                       {"vender_name", "Kalyani Steel Traders"},
                       {"project_name", "Skyline Heights"},
                       {"slab_name", "Slab 1"},
                       {"casting_date", "05-03-2024"},
                       {"raised_by", "Ravi Kumar"},
                       {"po_approve_by", "Neha Kulkarni"},
                       {"po_checked_by", "Vikram Shah"},
                       {"po_checked_by_date", "06-03-2024"},
                       {"checked_by", "Sneha Patil"},
                       {"order_remark", "Before 8 AM"},
                       {"order_id", "8001"},
                       {"vender_phone", QJsonArray{}},
                       {"order_details", lines},
                       {"po_document", QJsonArray{"a.pdf", "b.PDF"}},
                       {"arr_po_doc", QJsonArray{QJsonObject{{"file_name", "PO-1.pdf"}, {"created_at", "04-03-2024"},
                                                             {"file_path", "http://127.0.0.1:1/po/PO-1.pdf"}},
                                                 QJsonObject{{"file_name", "local"}, {"created_at", "05-03-2024"},
                                                             {"file_path", "file:///etc/passwd"}}}}};
}

// Two projects for the pickers. The first has two towers, one with a null name, and the second has
// no towar_list key at all, so both the reader and the tower filter meet these gaps.
QJsonArray projectList()
{
    return QJsonArray{QJsonObject{{"id", "101"}, {"name", "Skyline Heights"},
                                  {"towar_list", QJsonArray{QJsonObject{{"towar_id", "201"}, {"towar_name", "Tower A"}},
                                                            QJsonObject{{"towar_id", "202"}, {"towar_name", QJsonValue()}}}}},
                      QJsonObject{{"id", "102"}, {"name", "Green Acres"}}};
}

// Wraps orders and projects in a successful answer. The offset key is written when a value is
// given and left out entirely for nullopt, which the tests use for a list that ends with its first
// page.
FakeBackend::Reply historyReply(const QJsonArray &orders, const std::optional<QString> &offset, const QJsonArray &projects = projectList())
{
    QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"rcc_booking_history", orders}, {"order_list", projects}};
    if (offset)
        r.insert(QStringLiteral("offset"), *offset);
    return FakeBackend::json(QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact));
}

// Body with a single order and no projects, for feeding the reader directly without the backend.
// It carries neither msg nor offset, so rows expected to be readable also show that these two are
// optional.
QByteArray historyBody(const QJsonObject &order)
{
    return QJsonDocument(QJsonObject{{"Response", QJsonObject{{"error_code", "0"}, {"rcc_booking_history", QJsonArray{order}},
                                                              {"order_list", QJsonArray{}}}}})
        .toJson(QJsonDocument::Compact);
}

// Takes an order through the real reader, so the text helpers get a record as the pages would. The
// order must be readable: the result is unwrapped without a check.
RccBookingHistory orderOf(const QJsonObject &o) { return getOrderHistoryFromJson(historyBody(o)).value().Response.rcc_booking_history.at(0); }

// The first n field names in the order they were sent, so a comparison checks order as well as
// presence. If fewer fields were sent, mid returns a shorter list and the comparison fails instead
// of reading past the end.
QStringList firstKeys(const FakeBackend::Request &r, int n) { return r.fields.keys().mid(0, n); }

} // namespace

// One harness serves the whole run, and init() brings the backend, the recorded screens and the
// preferences back to a known state before each test function and data row. Tests therefore count
// requests from 1 and set up their own history reply.
class TstOrderHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Shared with the recorder that appends to it, so init() empties this list in place; putting a
    // new list here would leave the recorder writing to the old one.
    std::shared_ptr<QList<testing::Opened>> opened; // screens opened elsewhere
    // Filled by the observer set in initTestCase() with the kind and address of each document
    // opened.
    QList<ui::DocumentOpener::Opened> documents;

    FakeBackend &backend() { return h->backend(); }

    // Creates the page through the screen registry, so the module's registration is exercised too.
    // The result is null when the registry gives no page or one of another type, and in that case
    // nothing is shown.
    OrderHistoryView *showSideMenuPage()
    {
        auto *w = qobject_cast<OrderHistoryView *>(ui::ScreenRegistry::instance().create(excavation::OrderHistoryArgs{}, ProjectContext::sideMenu()));
        if (w)
            h->show(w);
        return w;
    }

    // Shows the supplies page of Slab 1 in project 101, again through the registry. Passing an
    // empty tower name changes the heading but not the tower id.
    OrderSuppliesScreen *showSupplies(const QString &towerName = QStringLiteral("Tower A"))
    {
        ProjectContext c;
        c.projectId = QStringLiteral("101");
        c.towerId = QStringLiteral("201");
        c.projectName = QStringLiteral("Skyline Heights");
        c.towerName = towerName;
        auto *w = qobject_cast<OrderSuppliesScreen *>(
            ui::ScreenRegistry::instance().create(SuppliesArgs{.slabNo = QStringLiteral("Slab 1"), .slabId = QStringLiteral("201")}, c));
        if (w)
            h->show(w);
        return w;
    }

    // Waits for a choice dialog, checks its title and taps a line, counted from 0 in the order
    // shown. The closing wait matters: without it the next pick could find this dialog still open
    // and tap the wrong list.
    void pickLine(const QString &title, int line)
    {
        ui::ChoiceDialog *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), title);
        QVERIFY(d->tapLine(line));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
    }

private Q_SLOTS:
    // Runs once. The module has to be registered before a page can be created through the
    // registry, and the GRN, purchase request and lab report screens are recorded so that tests
    // can inspect the arguments they were opened with.
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        registerModule();
        opened = testing::recordScreens<payments::GrnListArgs, purchase::PurchaseRequestArgs, rccchecks::LabReportsArgs>();
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { documents << o; });
    }

    // The reset comes first and the preferences and default reply after it, so that they hold for
    // the test about to run. The login type "2" is the value later expected in the login_type
    // field.
    void init()
    {
        h->reset();
        opened->clear();
        documents.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("2"));
        // A default empty booking answer, since the supplies page asks for bookings as well as
        // history; tests about other things need not provide one.
        backend().on(kBookings, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"booking_details\":[]"));
    }

    // Runs after failed tests too, so a dialog left open by an early return cannot be found by the
    // next test's waitForTopLevel.
    void cleanup() { testing::closeAllDialogs(); }

    // ---- the answer ----

    void answers_data()
    {
        // Each row pairs a body with whether the reader accepts it. Most bodies differ from the
        // baseline order in one place, so a changed result points to that one rule.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QJsonObject noPhones = orderJson("PO-1");
        noPhones.remove(QStringLiteral("vender_phone"));
        QJsonObject numberDoc = orderJson("PO-1");
        // A single element of the wrong type is enough to make the whole answer unreadable, even
        // though the other element is a proper string.
        numberDoc["po_document"] = QJsonArray{"a.pdf", 7};
        QJsonObject noDate = orderJson("PO-1");
        noDate.remove(QStringLiteral("order_delivery_date"));
        QJsonObject badDate = orderJson("PO-1");
        badDate["order_delivery_date"] = "soon";
        // This refusal is unreadable because the lists are missing, not because of its error code.
        // The page test for failures relies on the same shape of answer to reach the failed state.
        QTest::newRow("a refusal without lists") << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No order\"}}") << false;
        QTest::newRow("two empty lists")
            << QByteArray("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[],\"order_list\":[]}}") << true;
        QTest::newRow("no vender_phone") << historyBody(noPhones) << false;
        QTest::newRow("a number in po_document") << historyBody(numberDoc) << false;
        QTest::newRow("no delivery date") << historyBody(noDate) << false;
        QTest::newRow("a delivery date that is none") << historyBody(badDate) << false;
        QTest::newRow("no Response") << QByteArray("{}") << false;
        // The order record is shared with the supply list and the accounts' list,
        // which read it differently; the history keeps its own rules.
        QJsonObject nullLines = orderJson("PO-1");
        // A default QJsonValue is JSON null, so this differs from a removed key; for
        // order_details, null is refused.
        nullLines["order_details"] = QJsonValue();
        QJsonObject nullDate = orderJson("PO-1");
        nullDate["order_delivery_date"] = QJsonValue();
        QJsonObject objectDate = orderJson("PO-1");
        objectDate["order_delivery_date"] = QJsonObject{{"d", 1}};
        // The line has no quantities and a casting_date the reader cannot take as a date, yet the
        // answer stays readable. Only the order's own delivery date is strict in these rows.
        QJsonObject lineDate = orderJson("PO-1", {QJsonObject{{"grade_type_name", "M25"}, {"casting_date", "18/12/2026"}}});
        QTest::newRow("null order_details") << historyBody(nullLines) << false;
        QTest::newRow("a null delivery date") << historyBody(nullDate) << false;
        QTest::newRow("an object for the delivery date") << historyBody(objectDate) << false;
        QTest::newRow("a line date that is no date") << historyBody(lineDate) << true;
        // A null in place of an order is accepted, while an object that lacks vender_phone or the
        // delivery date is refused.
        QTest::newRow("a null order")
            << QByteArray("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[null],\"order_list\":[]}}") << true;
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QCOMPARE(getOrderHistoryFromJson(body).ok(), readable);
    }

    // Checks what the reader makes of values that are allowed to vary: a date with a time, a
    // missing arr_po_doc, a null tower name and a project without towers.
    void answerValues()
    {
        QJsonObject o = orderJson("PO-1");
        o["order_delivery_date"] = "2024-03-06 10:30:00";
        o.remove(QStringLiteral("arr_po_doc"));
        const QByteArray body = QJsonDocument(QJsonObject{{"Response", QJsonObject{{"error_code", "0"}, {"rcc_booking_history", QJsonArray{o}},
                                                                                   {"order_list", projectList()}}}})
                                    .toJson(QJsonDocument::Compact);
        const auto r = getOrderHistoryFromJson(body);
        // Passes the reader's own error text to the test log, so a failure says which part of the
        // body was refused.
        QVERIFY2(r.ok(), qPrintable(r.error()));
        const RccBookingHistory &order = r.value().Response.rcc_booking_history.at(0);
        // The time of day survives reading: "2024-03-06 10:30:00" becomes 6 March 2024, 10:30.
        QCOMPARE(*order.order_delivery_date, QDateTime(QDate(2024, 3, 6), QTime(10, 30)));
        QVERIFY(order.arr_po_doc.isEmpty());
        // Writing is narrower than reading: the same value goes out as "2024-03-06", so a read and
        // write round trip loses the time.
        QVERIFY(QString::fromUtf8(toJsonText(order)).contains(QStringLiteral("\"order_delivery_date\":\"2024-03-06\"")));
        const QList<OrderList> &projects = r.value().Response.order_list;
        QCOMPARE(projects.at(0).towar_list.at(1).towar_name, QString()); // null reads as ""
        // A project without a towar_list key reads as one with no towers, which is what later
        // makes the tower filter disappear.
        QVERIFY(projects.at(1).towar_list.isEmpty());
    }

    // ---- texts and colours ----

    void badges_data()
    {
        // Every row uses the same code for the purchase order and the delivery, though their
        // wordings are unrelated. An unknown code such as "9" gives "---" for the order but "Order
        // Cancelled" for the delivery.
        QTest::addColumn<QString>("po");
        QTest::addColumn<QString>("poWord");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("deliveryWord");
        QTest::addColumn<QColor>("historyFill");
        QTest::addColumn<QColor>("suppliesFill");
        // The two palettes differ for codes 1 and 4 alone: processed and partially delivered
        // orders are red in the history and yellow on the supplies page.
        const QColor red(0xFF, 0x33, 0x00), green(0x00, 0x80, 0x2B), yellow(0xFF, 0xEB, 0x3B);
        QTest::newRow("0") << "0" << "Pending" << "0" << "Order Pending" << red << red;
        QTest::newRow("1") << "1" << "Assigned" << "1" << "Order Processed" << red << yellow;
        QTest::newRow("2") << "2" << "Issued" << "2" << "Order Delivered" << green << green;
        QTest::newRow("3") << "3" << "Dispute" << "3" << "Order Cancelled" << red << red;
        QTest::newRow("4") << "4" << "---" << "4" << "Partially Delivered" << red << yellow;
        QTest::newRow("other") << "9" << "---" << "9" << "Order Cancelled" << red << red;
    }

    void badges()
    {
        QFETCH(QString, po);
        QFETCH(QString, poWord);
        QFETCH(QString, delivery);
        QFETCH(QString, deliveryWord);
        QFETCH(QColor, historyFill);
        QFETCH(QColor, suppliesFill);
        QCOMPARE(purchaseOrderBadge(po).text, poWord);
        // The order badge has two fills: green for "2" and red for the other codes in the table,
        // so "Assigned" is as red as "Pending".
        QCOMPARE(purchaseOrderBadge(po).fill, po == QLatin1String("2") ? QColor(0x00, 0x80, 0x2B) : QColor(0xFF, 0x33, 0x00));
        QCOMPARE(deliveryBadge(delivery, DeliveryPalette::History).text, deliveryWord);
        QCOMPARE(deliveryBadge(delivery, DeliveryPalette::History).fill, historyFill);
        QCOMPARE(deliveryBadge(delivery, DeliveryPalette::Supplies).fill, suppliesFill);
        // A verifier of "---" or an empty name means nobody has verified, so there is no badge at
        // all; a real name gives a blue one.
        QVERIFY(!verifierBadge(QStringLiteral("---")));
        QVERIFY(!verifierBadge(QString()));
        QCOMPARE(verifierBadge(QStringLiteral("Neha"))->fill, QColor(0x00, 0x7A, 0xCC));
    }

    // Covers the text helpers without a page. Per-line quantities are padded to two decimals,
    // while totals keep one.
    void quantities()
    {
        const RccBookingHistory o = orderOf(orderJson("PO-1"));
        QCOMPARE(quantitiesText(o.order_details, false), QStringLiteral("10.00 MT, 2.50 MT"));
        QCOMPARE(quantitiesText(o.order_details, true), QStringLiteral("8.00 MT, 2.50 MT"));
        QCOMPARE(gradesText(o.order_details), QStringLiteral("Fe500D TMT 12 mm, Fe500D TMT 8 mm"));
        // 10 + 2.5 gives "12.5". The next order shows that a whole total still keeps one decimal:
        // 12 becomes "12.0", not "12".
        QCOMPARE(totalText(o.order_details, false).value_or(QString()), QStringLiteral("12.5"));
        const RccBookingHistory twelve = orderOf(orderJson("PO-2", {gradeLine("M25", "12", "12", "cum")}));
        QCOMPARE(totalText(twelve.order_details, false).value_or(QString()), QStringLiteral("12.0"));
        // The input is read day first, so "05-03-2024" is 5 March. Text that does not parse, such
        // as "March", comes back unchanged instead of blank.
        QCOMPARE(requirementDateText(QStringLiteral("05-03-2024")), QStringLiteral("05 Mar 2024"));
        QCOMPARE(requirementDateText(QStringLiteral("March")), QStringLiteral("March"));
        const RccBookingHistory none = orderOf(orderJson("PO-3", {}));
        QCOMPARE(quantitiesText(none.order_details, false), QString());
        // An order without lines has nothing to tabulate, so open() gives no dialog and callers
        // must expect an empty result.
        QVERIFY(!OrderDetailsDialog::open(h->window(), none, {}));
    }

    // The value is compared as a number, so "100" and "100.0" both give blue, as does the negative
    // -12.5. Near misses on either side, 99.99 and 104, are red, and so is 0.
    void changeColours_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("colour");
        QTest::newRow("100") << "100" << "#2196f3";
        QTest::newRow("100.0") << "100.0" << "#2196f3";
        QTest::newRow("-12.5") << "-12.5" << "#2196f3";
        QTest::newRow("0") << "0" << "#f44336";
        QTest::newRow("99.99") << "99.99" << "#f44336";
        QTest::newRow("104") << "104" << "#f44336";
        QTest::newRow("not a number") << "n/a" << "";
    }

    void changeColours()
    {
        QFETCH(QString, value);
        QFETCH(QString, colour);
        const auto c = changeColor(value);
        // QColor::name() returns lower-case #rrggbb, so the expected colours are written that way.
        // An empty string stands for no colour, the result for text that is not a number.
        QCOMPARE(c ? c->name() : QString(), colour);
    }

    // ---- the order history page ----

    void sideMenuStartAndFilters()
    {
        backend().on(kHistory, historyReply(QJsonArray{orderJson("PO-1")}, QStringLiteral("20")));
        OrderHistoryView *v = showSideMenuPage();
        QVERIFY(v);
        QVERIFY(backend().waitFor(kHistory));
        const FakeBackend::Request first = backend().last(kHistory);
        // Field order is part of the check. The supplies page sends these same seven fields and
        // then adds slab_id.
        QCOMPARE(firstKeys(first, 7), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "search_data", "login_type"}));
        QCOMPARE(first.field("project_id"), QString());
        QCOMPARE(first.field("towar_id"), QString());
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        QCOMPARE(first.field("limit"), QStringLiteral("20"));
        QCOMPARE(first.field("login_type"), QStringLiteral("2"));
        QVERIFY(testing::waitUntil([&] { return v->isLoaded() && v->records().size() == 1; }));
        // A page started from the side menu has no back button; the notification start is the
        // opposite case.
        QVERIFY(!v->titleBar()->backButton()->isVisible());
        QVERIFY(testing::showsText(v, QStringLiteral("ALL PROJECT")));
        // The tower filter stays away until a project with towers has been chosen, because towers
        // belong to a project.
        QVERIFY(!testing::showsText(v, QStringLiteral("ALL TOWER")));
        QCOMPARE(v->projects().size(), 2);
        testing::screenshot(v, QStringLiteral("order-history"));

        // A project with towers: "ALL TOWER", an empty tower id.
        v->openProjectPicker();
        pickLine(QStringLiteral("SELECT PROJECT"), 0);
        QVERIFY(backend().waitFor(kHistory, 2));
        QCOMPARE(backend().last(kHistory).field("project_id"), QStringLiteral("101"));
        QCOMPARE(backend().last(kHistory).field("towar_id"), QString());
        QCOMPARE(backend().last(kHistory).field("offset"), QStringLiteral("0"));
        // The overlay covers the page while a filter request is under way, so the test waits for
        // it to go before looking at the filters and opening the next picker.
        QVERIFY(testing::waitUntil([] { return !ui::Navigator::instance().loadingOverlayShown(); }));
        QVERIFY(testing::showsText(v, QStringLiteral("ALL TOWER")));
        QCOMPARE(v->towers().first().towar_name, QStringLiteral("All Tower"));
        // Three entries: the added "All Tower" followed by the project's two towers. Choosing the
        // first one sends an empty tower id.
        QCOMPARE(v->towers().size(), 3);

        v->openTowerPicker();
        pickLine(QStringLiteral("SELECT TOWER"), 1);
        QVERIFY(backend().waitFor(kHistory, 3));
        QCOMPARE(backend().last(kHistory).field("towar_id"), QStringLiteral("201"));
        QVERIFY(testing::showsText(v, QStringLiteral("TOWER A")));
        v->openTowerPicker();
        pickLine(QStringLiteral("SELECT TOWER"), 0);
        QVERIFY(backend().waitFor(kHistory, 4));
        QCOMPARE(backend().last(kHistory).field("towar_id"), QString());

        // Tower B chosen, then another project: back to "ALL TOWER", no tower id.
        v->openTowerPicker();
        pickLine(QStringLiteral("SELECT TOWER"), 2);
        QVERIFY(backend().waitFor(kHistory, 5));
        QCOMPARE(backend().last(kHistory).field("towar_id"), QStringLiteral("202"));
        v->openProjectPicker();
        pickLine(QStringLiteral("SELECT PROJECT"), 1);
        QVERIFY(backend().waitFor(kHistory, 6));
        QCOMPARE(backend().last(kHistory).field("project_id"), QStringLiteral("102"));
        // The tower id of the former project must not go out with the new one, as 202 means
        // nothing in project 102.
        QCOMPARE(backend().last(kHistory).field("towar_id"), QString());
        // Green Acres has no towers, so the list empties and the filter disappears. This is waited
        // for because it follows the answer, not the tap.
        QVERIFY(testing::waitUntil([&] { return v->towers().isEmpty() && !testing::showsText(v, QStringLiteral("ALL TOWER")); }));
        QVERIFY(testing::showsText(v, QStringLiteral("GREEN ACRES")));
        QVERIFY(testing::waitUntil([] { return !ui::Navigator::instance().loadingOverlayShown(); }));
    }

    // Opens the page by route name, as a notification does. The project id comes from the top
    // level of the arguments, but the tower id comes from the nested response.
    void notificationStart()
    {
        backend().on(kHistory, historyReply(QJsonArray{}, QStringLiteral("0")));
        // An empty page is shown first so that the history page is pushed on top of another one,
        // giving its back button somewhere to lead.
        h->show(new QWidget);
        NotificationArgs a;
        a.notification_type = QStringLiteral("rccorderdeliver");
        a.project_id = QStringLiteral("101");
        a.project_name = QStringLiteral("Skyline Heights");
        a.response.towar_id = QStringLiteral("201");
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/orderHistoryViewScreen"), a));
        auto *v = qobject_cast<OrderHistoryView *>(ui::Navigator::instance().current());
        QVERIFY(v);
        QVERIFY(backend().waitFor(kHistory));
        QCOMPARE(backend().last(kHistory).field("project_id"), QStringLiteral("101"));
        QCOMPARE(backend().last(kHistory).field("towar_id"), QStringLiteral("201"));
        QVERIFY(testing::waitUntil([&] { return v->isLoaded(); }));
        QVERIFY(v->titleBar()->backButton()->isVisible());
        // The notification has already fixed project and tower, so the filters are hidden.
        QVERIFY(!v->findChild<QWidget *>(QStringLiteral("orderFilters"))->isVisible());
        QVERIFY(testing::waitUntil([&] { return testing::showsText(v, QStringLiteral("No Record Found")); }));
    }

    // A first load that fails shows the failed state with a retry, while a failure after records
    // are present leaves them in place. In both cases the waiting has to end.
    void failuresEndTheWaiting()
    {
        backend().on(kHistory, FakeBackend::json("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No order\"}}"));
        OrderHistoryView *v = showSideMenuPage();
        QVERIFY(backend().waitFor(kHistory));
        // The first request failed: "Retry" instead of the figure for ever.
        QVERIFY(testing::waitUntil([&] { return v->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(!v->isLoaded());
        // The working reply must be in place before "Retry" is clicked, since the click sends the
        // next request.
        backend().on(kHistory, historyReply(QJsonArray{orderJson("PO-1")}, std::nullopt));
        QVERIFY(testing::waitUntil([&] { return testing::findButton(v, QStringLiteral("Retry")) != nullptr; }));
        QVERIFY(testing::clickButton(v, QStringLiteral("Retry")));
        QVERIFY(testing::waitUntil([&] { return v->isLoaded() && v->records().size() == 1; }));

        // A failed request after a project choice still ends the overlay and
        // keeps the list.
        backend().on(kHistory, FakeBackend::Reply{500, "oops"});
        v->openProjectPicker();
        pickLine(QStringLiteral("SELECT PROJECT"), 0);
        // The third request: the first load, the retry and the project choice. A plain server
        // error is used here instead of an unreadable answer, so both kinds of failure are
        // covered.
        QVERIFY(backend().waitFor(kHistory, 3));
        QVERIFY(testing::waitUntil([] { return !ui::Navigator::instance().loadingOverlayShown(); }));
        QCOMPARE(v->records().size(), 1);
    }

    // A search needs three characters, is sent after a pause in typing, and starts again from
    // offset 0. Clearing the field is the exception: it sends a request although the text is
    // shorter than three characters.
    void searchRule()
    {
        backend().on(kHistory, historyReply(QJsonArray{orderJson("PO-1")}, std::nullopt)); // one page: no load-more
        OrderHistoryView *v = showSideMenuPage();
        QVERIFY(backend().waitFor(kHistory));
        QVERIFY(testing::waitUntil([&] { return v->isLoaded(); }));
        auto *field = v->searchField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ab"));
        // The wait has to outlast the typing pause. A shorter one would see a count of 1 whether
        // or not the rule holds.
        QTest::qWait(1300);
        QCOMPARE(backend().count(kHistory), 1); // two characters: nothing

        // Outer spaces are trimmed before sending, so "  abc  " goes out as "abc".
        field->setText(QStringLiteral("  abc  "));
        QVERIFY(backend().waitFor(kHistory, 2));
        QCOMPARE(backend().last(kHistory).field("search_data"), QStringLiteral("abc"));
        QCOMPARE(backend().last(kHistory).field("offset"), QStringLiteral("0"));
        field->setText(QStringLiteral("PO   147"));
        QVERIFY(backend().waitFor(kHistory, 3));
        // The run of three inner spaces goes out as two, so inner spacing is altered but not
        // collapsed to a single space.
        QCOMPARE(backend().last(kHistory).field("search_data"), QStringLiteral("PO  147"));
        QVERIFY(testing::waitUntil([&] { return v->records().size() == 1; }));
        // While a search is shown a pull down sends nothing and keeps the list.
        v->list()->refreshNow();
        QTest::qWait(100);
        QCOMPARE(backend().count(kHistory), 3);
        QCOMPARE(v->records().size(), 1);

        // Emptied: the first page without search, and the focus goes.
        field->setFocus();
        field->clear();
        QVERIFY(backend().waitFor(kHistory, 4));
        QCOMPARE(backend().last(kHistory).field("search_data"), QString());
        QCOMPARE(backend().last(kHistory).field("offset"), QStringLiteral("0"));
        QVERIFY(testing::waitUntil([&] { return !field->hasFocus(); }));
    }

    // Two searches overlap and the first is answered last. The page must keep the result of the
    // latest search, whatever order the answers arrive in.
    void olderSearchDropped()
    {
        backend().on(kHistory, [](const FakeBackend::Request &r) {
            const QString s = r.field("search_data");
            // The reply uses the search text as the order number, so the record on the page tells
            // which request it came from.
            FakeBackend::Reply reply = historyReply(QJsonArray{orderJson(s.isEmpty() ? QStringLiteral("PO-ALL") : s)}, QStringLiteral("20"));
            if (s == QLatin1String("Kalyani"))
                reply.delayMs = 1500; // the older search answers last
            return reply;
        });
        OrderHistoryView *v = showSideMenuPage();
        QVERIFY(testing::waitUntil([&] { return v->isLoaded(); }));
        v->searchField()->setText(QStringLiteral("Kalyani"));
        // The first search must have been sent before the text changes again. Otherwise the typing
        // pause would merge both into one request and there would be no older answer to drop.
        QVERIFY(backend().waitFor(kHistory, 2));
        v->searchField()->setText(QStringLiteral("Kalyani Steel"));
        QVERIFY(backend().waitFor(kHistory, 3));
        QVERIFY(testing::waitUntil([&] { return v->records().size() == 1 && v->records().at(0).po_no == QStringLiteral("Kalyani Steel"); }));
        // Longer than the 1500 ms delay of the older answer, so it has arrived by the time the
        // records are checked again.
        QTest::qWait(1700);
        QCOMPARE(v->records().size(), 1);
        QCOMPARE(v->records().at(0).po_no.value_or(QString()), QStringLiteral("Kalyani Steel"));
    }

    // Checks the rows of a history card, then the documents, the GRN screen and the details dialog
    // reached from it.
    void cardAndItsDialogs()
    {
        backend().on(kHistory, historyReply(QJsonArray{orderJson("PO/SH/2024/0147")}, std::nullopt));
        OrderHistoryView *v = showSideMenuPage();
        QVERIFY(testing::waitUntil([&] { return v->records().size() == 1; }));
        // Default card options give the full set of 17 rows. The supplies page turns one of them
        // off through its own options.
        const auto rows = orderCardRows(v->records().at(0), {});
        QStringList labels;
        for (const auto &r : rows)
            labels << r.first;
        QCOMPARE(labels, (QStringList{"P.O. No.", "P.O. Created Date", "P.O. Status", "Booking Type", "Status Delivery", "Delivered To",
                                      "Vendor Name", "Project Name", "Slab No", "Requirement Date", "Requested By", "Verified By",
                                      "Checked By", "Received By", "PO Quantity", "Delivered Quantity", "Grades"}));
        // Index 4 is "Status Delivery", where the badge word and the delivery date are joined into
        // one text.
        QCOMPARE(rows.at(4).second, QStringLiteral("Order Delivered ( 06-03-2024 )"));
        // Index 12 is "Checked By". It shows po_checked_by and its date; the similarly named
        // checked_by holds a different person in the baseline order.
        QCOMPARE(rows.at(12).second, QStringLiteral("Vikram Shah  (06-03-2024)"));
        // "Requirement Date" is filled from casting_date, 05-03-2024, after conversion by
        // requirementDateText.
        QVERIFY(testing::waitUntil([&] { return testing::showsText(v, QStringLiteral("05 Mar 2024")); }));

        QWidget *card = v->list()->cardForRow(0);
        QVERIFY(card);
        QVERIFY(testing::clickButton(card, QStringLiteral("VIEW DOCS")));
        auto *docs = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        QCOMPARE(docs->tiles().size(), 2);
        testing::closeAllDialogs();
        QVERIFY(testing::clickButton(card, QStringLiteral("VIEW GRN")));
        QCOMPARE(opened->size(), 1);
        QVERIFY(opened->at(0).args<payments::GrnListArgs>());
        QCOMPARE(opened->at(0).args<payments::GrnListArgs>()->orderId.value(), QStringLiteral("8001"));
        // Leaves the recorded GRN screen, so that the details dialog opens over the history page
        // again.
        ui::Navigator::instance().pop();

        v->openOrderDetails(v->records().at(0));
        auto *details = testing::waitForTopLevel<OrderDetailsDialog>();
        QVERIFY(details);
        // Cells are joined with "|". Quantities appear here as received, "10 MT", unlike the
        // padded "10.00 MT" of the card. The totals are 10 + 2.5 = 12.5 and 8 + 2.5 = 10.5, and
        // the remark makes a fifth row.
        QCOMPARE(details->rowTexts(), (QStringList{"Grade|PO Qty|Delivered Qty", "Fe500D TMT 12 mm|10 MT|8 MT", "Fe500D TMT 8 mm|2.5 MT|2.5 MT",
                                                   "Total|12.5|10.5", "Remark : Before 8 AM"}));
        testing::screenshot(details, QStringLiteral("order-history-details"));
        QVERIFY(details->press(QStringLiteral("OK")));
    }

    // ---- the supplies page ----

    void suppliesBook()
    {
        // Steel Bars has no order_quantity on purpose; its table cell must stay blank instead of
        // showing 0 or moving the following cell.
        backend().on(kBookings, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                      "\"booking_details\":[{\"name\":\"Ready Mix Concrete\",\"unit\":\"cum\",\"est_qunatity\":\"47.5\","
                                                      "\"order_quantity\":\"47.5\",\"grade_percentage\":\"100\"},{\"name\":\"Steel Bars\",\"unit\":\"MT\","
                                                      "\"est_qunatity\":\"14\",\"grade_percentage\":\"-12.5\"},{\"name\":\"Cement\",\"unit\":\"Bags\","
                                                      "\"est_qunatity\":\"400\",\"order_quantity\":\"416\",\"grade_percentage\":\"104\"}]"));
        // The page asks for history on opening as well, even while BOOK is shown, so this reply is
        // needed here too.
        backend().on(kHistory, historyReply(QJsonArray{}, QStringLiteral("0")));
        OrderSuppliesScreen *s = showSupplies(QString());
        QVERIFY(s);
        QVERIFY(backend().waitFor(kBookings));
        QVERIFY(backend().waitFor(kHistory));
        const FakeBackend::Request b = backend().last(kBookings);
        QCOMPARE(firstKeys(b, 3), (QStringList{"user_id", "project_id", "slab_id"}));
        QCOMPARE(b.field("slab_id"), QStringLiteral("201"));
        // Bookings are asked for by slab, so no tower id is sent, although the page knows one.
        QVERIFY(!b.fields.keys().contains(QStringLiteral("towar_id")));
        // Four rows: the heading and one for each of the three materials.
        QVERIFY(testing::waitUntil([&] { return s->tableTexts().size() == 4; }));
        QCOMPARE(s->tableTexts(), (QStringList{"TYPE|EST.QTY|DEL. QTY|CHANGE(%)", "Ready Mix Concrete (cum)|47.5|47.5|100%",
                                               "Steel Bars (MT)|14||-12.5%", "Cement (Bags)|400|416|104%"}));
        QVERIFY(testing::showsText(s, QStringLiteral("SKYLINE HEIGHTS"))); // no tower: the project alone
        QVERIFY(testing::showsText(s, QStringLiteral("Total Quantity Delivered for Slab 1 :")));
        testing::screenshot(s, QStringLiteral("supplies-book"));

        // Each preset opens the purchase request screen; the pop returns to the supplies page so
        // the next preset starts from there.
        for (int i = 0; i < 3; ++i) {
            s->openPreset(i);
            ui::Navigator::instance().pop();
        }
        QCOMPARE(opened->size(), 3);
        // Unwraps the preselection without checking, so the loop below has to confirm that each
        // screen has arguments of this type and a preselection before the first call.
        const auto preset = [this](int i) { return opened->at(i).args<purchase::PurchaseRequestArgs>()->preselection.value(); };
        for (int i = 0; i < 3; ++i)
            QVERIFY(opened->at(i).args<purchase::PurchaseRequestArgs>() && opened->at(i).args<purchase::PurchaseRequestArgs>()->preselection);
        QCOMPARE(preset(1).typeName, QStringLiteral("Steel Bars"));
        QCOMPARE(preset(1).typeId, QStringLiteral("187"));
        QCOMPARE(preset(1).slabName, QStringLiteral("Slab 1"));
        QCOMPARE(preset(0).typeId, QStringLiteral("186"));
        QCOMPARE(preset(2).typeName, QStringLiteral("Cement"));
        QVERIFY(testing::clickButton(s, QStringLiteral("UPLOAD REPORTS")));
        QVERIFY(opened->last().args<rccchecks::LabReportsArgs>());
        QCOMPARE(opened->last().args<rccchecks::LabReportsArgs>()->slabId, std::optional<QString>(QStringLiteral("201")));
        ui::Navigator::instance().pop();
        // The certificate screen is given notification arguments, so the slab and tower ids are
        // placed in the nested response while the project stays at the top level.
        const NotificationArgs cert = s->certificateArgs();
        QCOMPARE(cert.project_id, QStringLiteral("101"));
        QCOMPARE(cert.response.slab_id.value_or(QString()), QStringLiteral("201"));
        QCOMPARE(cert.response.towar_id, QStringLiteral("201"));
        QCOMPARE(cert.project_name, QStringLiteral("Skyline Heights"));
    }

    // The HISTORY side: its request, the card variant, the two dialogs a card can open and the
    // search.
    void suppliesHistory()
    {
        // The second order is partially delivered, has no delivery place and carries "---" as its
        // verifier, so the cards are also built from sparse values.
        QJsonObject partial = orderJson("PO-2");
        partial["order_status"] = "4";
        partial["project_delivered"] = "";
        partial["po_approve_by"] = "---";
        backend().on(kHistory, historyReply(QJsonArray{orderJson("PO-1"), partial}, QStringLiteral("20")));
        OrderSuppliesScreen *s = showSupplies();
        QVERIFY(backend().waitFor(kHistory));
        const FakeBackend::Request r = backend().last(kHistory);
        QCOMPARE(firstKeys(r, 8), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "search_data", "login_type", "slab_id"}));
        QCOMPARE(r.field("slab_id"), QStringLiteral("201"));
        QCOMPARE(r.field("offset"), QStringLiteral("0"));
        QVERIFY(testing::waitUntil([&] { return s->history() && s->history()->size() == 2; }));
        // Remembered as the baseline for two checks: that switching tabs adds no request, and that
        // the later search adds one.
        const int sent = backend().count(kHistory);
        QVERIFY(testing::clickButton(s, QStringLiteral("HISTORY")));
        QVERIFY(s->showsHistory());
        QTest::qWait(50);
        QCOMPARE(backend().count(kHistory), sent); // switching tabs sends nothing
        QCOMPARE(s->historyCards().size(), 2);
        // The card options for the supplies page: its own palette and no "Checked By" row, which
        // the default options include.
        OrderCardOptions o;
        o.palette = DeliveryPalette::Supplies;
        o.checkedByRow = false;
        o.deliveredToWhenBlank = true;
        QStringList labels;
        for (const auto &row : orderCardRows(s->history()->at(1), o))
            labels << row.first;
        QVERIFY(!labels.contains(QStringLiteral("Checked By")));
        QVERIFY(!labels.contains(QStringLiteral("Delivered To")));
        QVERIFY(testing::findButton(s->historyCards().at(0), QStringLiteral("Del. Qty.")));
        QTest::qWait(50);
        testing::screenshot(s, QStringLiteral("supplies-history"));

        // "Del. Qty.": ORDER DETAILS without the remark; a tap outside keeps it.
        QVERIFY(testing::clickButton(s->historyCards().at(0), QStringLiteral("Del. Qty.")));
        auto *details = testing::waitForTopLevel<OrderDetailsDialog>();
        QVERIFY(details);
        // Heading, two lines and the total. The history page shows a fifth row for the same order,
        // its remark.
        QCOMPARE(details->rowTexts().size(), 4);
        QTest::mouseClick(details, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(details->isVisible());
        QVERIFY(details->press(QStringLiteral("OK")));

        // A card tap: PURCHASE ORDER'S; a line opens its PDF (http and https only).
        QTest::mouseClick(s->historyCards().at(0), Qt::LeftButton, {}, QPoint(300, 200));
        auto *pos = testing::waitForTopLevel<PurchaseOrdersDialog>();
        QVERIFY(pos);
        QCOMPARE(pos->lineCount(), 2);
        testing::screenshot(pos, QStringLiteral("supplies-purchase-orders"));
        pos->tapLine(1); // file:// is refused
        QVERIFY(documents.isEmpty());
        // The card is tapped again to get a fresh dialog for the line that may open.
        QTest::mouseClick(s->historyCards().at(0), Qt::LeftButton, {}, QPoint(300, 200));
        pos = testing::waitForTopLevel<PurchaseOrdersDialog>();
        QVERIFY(pos);
        pos->tapLine(0);
        QVERIFY(testing::waitUntil([&] { return documents.size() == 1; }));
        QCOMPARE(documents.at(0).kind, ui::DocumentKind::Pdf);
        QCOMPARE(documents.at(0).address, QUrl(QStringLiteral("http://127.0.0.1:1/po/PO-1.pdf")));
        ui::Navigator::instance().pop();

        // The search: from three characters, after the pause.
        s->searchField()->setText(QStringLiteral("  Kal  "));
        QVERIFY(backend().waitFor(kHistory, sent + 1));
        QCOMPARE(backend().last(kHistory).field("search_data"), QStringLiteral("Kal"));
        QCOMPARE(backend().last(kHistory).field("offset"), QStringLiteral("0"));
    }

    // The ending of the name decides the viewer, without regard to case. "c." has nothing after
    // its dot and is opened as an image.
    void documentKinds()
    {
        // Either case is a PDF (B.PDF opens in the PDF viewer).
        viewPoDocuments(h->window(), {QStringLiteral("a.pdf"), QStringLiteral("b.PDF"), QStringLiteral("c.")});
        auto *docs = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        for (int i = 0; i < 3; ++i) {
            docs->openTile(i);
            // Opening is waited for by count, and the viewer is popped before the next tile, so
            // documents keep the order of the names passed in.
            QVERIFY(testing::waitUntil([&] { return documents.size() == i + 1; }));
            ui::Navigator::instance().pop();
        }
        QCOMPARE(documents.at(0).kind, ui::DocumentKind::Pdf);
        QCOMPARE(documents.at(1).kind, ui::DocumentKind::Pdf);
        QCOMPARE(documents.at(2).kind, ui::DocumentKind::Image);
        // The dialog is given bare names; the folder /images/po-document/ is added when the
        // address is built.
        QVERIFY(documents.at(0).address.path().endsWith(QStringLiteral("/images/po-document/a.pdf")));
    }
};

// Supplies main() for this test. The moc include after it is needed because the Q_OBJECT class is
// defined in a source file and not in a header.
ORVANE_TEST_MAIN(TstOrderHistory)
#include "tst_orderhistory.moc"
