// The status of supplies and the material inventory, driven as a person
// would against the fake backend: the page request and its fields, search,
// sorts, the FILTER dialog, the order cards and where they lead, and the
// inventory's period, search and cards.

#include "TestMain.h"
#include "PurchaseTestData.h"

#include "core/Preferences.h"
#include "modules/purchase/InventoryManagement.h"
#include "modules/purchase/Purchase.h"
#include "modules/purchase/StatusOfSupplyView.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "modules/purchase/SupplyOrderCard.h"
#include "ui/CustomLoading.h"
#include "ui/FilterDialog.h"
#include "ui/PagedListView.h"
#include "modules/payments/Payments.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/TitleBar.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace orvane;
using namespace orvane::purchase;
using namespace orvane::purchasetest;
using orvane::testing::FakeBackend;

namespace {
// Replies are registered, requests counted and last requests fetched under these names, so a
// changed name here must match what the views send.
const QString kListOp = QStringLiteral("ws-supplier-booking-history");
const QString kFilterOp = QStringLiteral("ws-po-filter-details");
const QString kInventoryOp = QStringLiteral("ws-project-inventory-list");

// Writes one order as JSON text. The lines argument must already be a whole array with its
// brackets, and extra holds bare members without a leading comma. The extras go last on purpose: a
// key given twice, such as order_status for order 5002, takes the later value, and the card checks
// in orderCards depend on that.
QByteArray supplyOrder(int id, const QString &poNo, const QString &castingDate, const QByteArray &lines, const QByteArray &extra = {})
{
    return "{\"order_id\":\"" + QByteArray::number(id) + "\",\"po_no\":" + quoted(poNo) + ",\"casting_date\":" + quoted(castingDate)
           + ",\"po_status\":\"2\",\"order_status\":\"2\",\"order_deliver_date\":\"12-12-2026\",\"grade_name\":\"Cement\","
             "\"vender_name\":\"Shree Balaji Cement Traders\",\"project_name\":\"Skyline Heights\",\"slab_name\":\"Slab 4\","
             "\"raised_by\":\"Asha Patil\",\"po_approve_by\":\"Vikram Shah\",\"checked_by\":\"Ravi Kumar\",\"po_created_at\":\"02-11-2026\","
             "\"vender_phone\":[{\"vender_name\":\"Ramesh Agarwal\",\"vender_phone_number\":\"9822012345\"},{\"vender_name\":\"Dispatch\",\"vender_phone_number\":null}],"
             "\"order_details\":"
           + lines + (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

// Gives one order line without surrounding brackets, so callers join several with commas.
// Quantities travel as strings: "5" and "2.5" here are what the card later shows as 5.000 Bags and
// 2.500 Bags.
QByteArray cementLine(const char *qty = "5", const char *delivered = "2.5")
{
    return QByteArray("{\"grade_type_id\":\"1851\",\"grade_type_name\":\"OPC 53 Grade\",\"order_quantity\":\"") + qty
           + "\",\"delivery_quantity\":\"" + delivered + "\",\"casting_unit_name\":\"Bags\"}";
}

// The offset in the answer is what the view sends back to ask for the next page, and the inventory
// flag decides whether the inventory button is offered: "1" shows it, "0" hides it.
FakeBackend::Reply supplyPage(const QList<QByteArray> &orders, const QString &offset = QStringLiteral("20"), const char *inventory = "1")
{
    QByteArray list;
    for (const QByteArray &o : orders)
        list += (list.isEmpty() ? "" : ",") + o;
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                 "\"offset\":" + quoted(offset) + ",\"rcc_booking_history\":[" + list + "],\"po_raw_material_flag\":\"" + inventory + "\"");
}

// Two groups, and their order matters: filterDialog taps the value at index 1 and expects the
// second vendor, V2, and it compares the request text group by group.
FakeBackend::Reply filterCatalogue()
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                 "\"filter_list\":[{\"name\":\"Vendor\",\"id\":\"vender_id\",\"details\":[{\"id\":\"V1\",\"name\":\"Shree Balaji Cement Traders\"},"
                                 "{\"id\":\"V2\",\"name\":\"Om Sai Steel Corporation\"}]},{\"name\":\"Grade\",\"id\":\"grade_id\",\"details\":[{\"id\":\"185\",\"name\":\"Cement\"}]}]");
}

// The arguments of a project's own page. The ids turn up as project_id and towar_id in the
// requests, and the two names, upper-cased and joined by a dash, form the title.
NotificationArgs hubArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.navigation_flag = QStringLiteral("Project");
    return a;
}

// Four materials in four shapes: with a breakdown, with an empty one, with none at all, and
// without a name or values. The two overall totals are strings that are already grouped, while
// each material's amounts are plain numbers which the card has to format itself.
FakeBackend::Reply inventoryReply()
{
    return FakeBackend::json(
        "{\"Response\":{\"error_code\":\"0\",\"inventry_total_po_value\":\"7,22,430.50\",\"inventry_total_stock_in_value\":\"50,61,400.00\",\"data\":["
        "{\"grade_name\":\"Cement\",\"total_quantity\":1240,\"total_consum\":860,\"total_remaing\":380,\"total_po_value\":142880,\"total_stock_in_value\":467400,"
        "\"description\":[{\"grad_type_name\":\"OPC 53 Grade\",\"total_quantity\":800,\"total_consum\":560,\"total_remaing\":240},"
        "{\"grad_type_name\":\"PPC Cement\",\"total_quantity\":440,\"total_consum\":300,\"total_remaing\":140}]},"
        "{\"grade_name\":\"Steel Bars\",\"total_quantity\":38.5,\"total_consum\":30.25,\"total_remaing\":8.25,\"total_po_value\":503250.5,\"total_stock_in_value\":2348600,\"description\":[]},"
        "{\"grade_name\":\"Ready Mix Concrete\",\"total_quantity\":412,\"total_consum\":398,\"total_remaing\":14,\"total_po_value\":76300,\"total_stock_in_value\":2245400},"
        "{\"total_quantity\":1,\"total_consum\":1,\"total_remaing\":0}]}}");
}
} // namespace

// One harness serves the whole class. Qt Test calls initTestCase once and init before each test
// function, so what a test changes on the backend has to be put back there and not in the test
// itself.
class TstSupplyList : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Filled by the screen factory registered in initTestCase and emptied in init, so a count of
    // one means one opening within the current test.
    QList<std::pair<payments::GrnListArgs, ProjectContext>> grnOpened;

    FakeBackend &backend() { return h->backend(); }

    // Puts a blank page up first so that the view is not the first one shown, then waits for the
    // first page of orders. Tests that need to act before that answer, or that expect it to fail,
    // build the view themselves.
    StatusOfSupplyView *openList(const NotificationArgs &args = hubArgs())
    {
        h->show(new QWidget);
        auto *view = new StatusOfSupplyView(args);
        h->show(view);
        testing::waitUntil([&] { return view->isLoaded(); });
        return view;
    }

    // Waits for exactly one inventory request and for the loading cover to go. It therefore suits
    // one call per test on a freshly reset backend; with a second request counted the condition
    // could no longer become true.
    InventoryManagement *openInventory()
    {
        h->show(new QWidget);
        auto *inv = new InventoryManagement(skylineTowerA());
        h->show(inv);
        testing::waitUntil([&] { return backend().count(kInventoryOp) == 1 && !ui::CustomLoading::isShowing(inv); });
        return inv;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The harness has to exist before anything calls backend(), which simply dereferences it.
        h = std::make_unique<testing::ScreenHarness>(QSize(1280, 860));
        purchase::registerModule();
        // A stand-in for the payments screens, to see what they are handed.
        ui::ScreenRegistry::instance().add<payments::GrnListArgs>([this](const payments::GrnListArgs &args, const ProjectContext &ctx) -> QWidget * {
            grnOpened.append({args, ctx});
            // No payments widget is built, so the recorded arguments are the only result, and
            // orderCards goes on working with the same list view afterwards.
            return nullptr;
        });
    }

    void init()
    {
        h->reset();
        grnOpened.clear();
        // Preferences are shared by the whole process, so they are set anew for each test. The
        // requests carry them as user_id and login_type.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        // Three orders, each for its own cases: 5001 has a star, a GRN button and two lines, 5002
        // overrides its approver and delivery status, and 5003 has no lines. Numbers and dates are
        // in an order that neither sort would leave alone, so a sort that did nothing would be
        // noticed.
        backend().on(kListOp, supplyPage({supplyOrder(5001, QStringLiteral("PO/9"), QStringLiteral("15-01-2024"), "[" + cementLine() + "," + cementLine("2.5", "0") + "]",
                                                      "\"is_star_marked\":\"1\",\"grn_active\":\"1\",\"po_checked_by\":\"Meera Joshi\",\"po_checked_by_date\":\"03-11-2026\""),
                                          supplyOrder(5002, QStringLiteral("PO/10"), QStringLiteral("01-02-2024"), "[" + cementLine("12", "0") + "]",
                                                      "\"po_approve_by\":\"---\",\"order_status\":\"4\""),
                                          supplyOrder(5003, QStringLiteral("PO/11"), QStringLiteral("20-01-2024"), "[]")}));
        backend().on(kFilterOp, filterCatalogue());
        backend().on(kInventoryOp, inventoryReply());
    }

    void requestAndTitles()
    {
        auto *view = openList();
        const FakeBackend::Request req = backend().last(kListOp);
        // Compares names and their order, but only for the first eight fields; any that follow are
        // not looked at.
        QCOMPARE(req.fields.keys().mid(0, 8), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "search_data", "login_type", "fliterlist"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("project_id"), QStringLiteral("101"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(req.field("limit"), QStringLiteral("20"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        // A null QString equals an empty one, so this accepts an empty value. That the field is
        // sent at all is settled by the list of names above.
        QCOMPARE(req.field("search_data"), QString());
        QCOMPARE(req.field("login_type"), QStringLiteral("developer"));
        QCOMPARE(req.field("fliterlist"), QStringLiteral("[]"));
        QCOMPARE(view->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(view->titleBar()->backButton()->isVisible());
        QVERIFY(view->offersInventory());
        QVERIFY(view->inventoryButton()->isVisible());
        QCOMPARE(view->orders().size(), 3);
        // The filter catalogue is a request of its own beside the order page, so a loaded list
        // does not mean that it has been asked for yet.
        QVERIFY(backend().waitFor(kFilterOp));
        const FakeBackend::Request f = backend().last(kFilterOp);
        QCOMPARE(f.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "status_supply", "po_status"}));
        // The opening state sends "1" here; sorting() shows it turn to "0" once the list is sorted
        // by P.O. number.
        QCOMPARE(f.field("status_supply"), QStringLiteral("1"));
        QCOMPARE(f.field("po_status"), QStringLiteral("2"));
        QTest::qWait(60);
        testing::screenshot(h->window(), QStringLiteral("purchase-status-of-supply"));

        // The side menu's page: "ALL PROJECT", no back arrow, no ids.
        h->reset();
        // An empty page with the inventory flag off, which leads to the Empty state and the hidden
        // inventory button checked below.
        backend().on(kListOp, supplyPage({}, QStringLiteral("0"), "0"));
        // The registry picks the screen by the type of the argument and returns a plain QWidget,
        // hence the cast before the view's own methods can be used.
        QWidget *page = ui::ScreenRegistry::instance().create(purchase::SupplyStatusArgs{}, ProjectContext::sideMenu());
        auto *side = qobject_cast<StatusOfSupplyView *>(page);
        QVERIFY(side);
        h->show(side);
        QVERIFY(testing::waitUntil([&] { return side->isLoaded(); }));
        QCOMPARE(side->title(), QStringLiteral("ALL PROJECT"));
        // isVisibleTo asks whether the button would show if the page did, so the answer does not
        // depend on the window itself being on screen.
        QVERIFY(!side->titleBar()->backButton()->isVisibleTo(side));
        QCOMPARE(backend().last(kListOp).field("project_id"), QString());
        QCOMPARE(backend().last(kListOp).field("towar_id"), QString());
        QVERIFY(!side->inventoryButton()->isVisibleTo(side));
        QCOMPARE(side->list()->state(), ui::PagedListBase::State::Empty);
        QCOMPARE(side->list()->emptyText(), QStringLiteral("No Record Found"));
        // The route without an argument takes the side menu's default too.
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/statusOfSupplyViewScreen")));
        auto *routed = waitForScreen<StatusOfSupplyView>();
        // The side menu's page is of the same class and still exists, so the pointer is compared
        // to be sure a new page was opened.
        QVERIFY(routed && routed != side);
        QCOMPARE(routed->title(), QStringLiteral("ALL PROJECT"));
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/statusOfSupplyViewScreen"), hubArgs()));
        QCOMPARE(waitForScreen<StatusOfSupplyView>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    }

    void orderCards()
    {
        auto *view = openList();
        // A row's card may not exist yet although the orders are loaded, so the test waits for it
        // before using the pointer.
        QVERIFY(testing::waitUntil([&] { return view->cardForRow(0) != nullptr; }));
        SupplyOrderCard *card = view->cardForRow(0);
        QCOMPARE(card->valueOf(QStringLiteral("P.O. No.")), QStringLiteral("PO/9"));
        QVERIFY(card->showsStar());
        QCOMPARE(card->valueOf(QStringLiteral("P.O. Status")), QStringLiteral("Issued"));
        QVERIFY(card->grnButton()->isVisibleTo(card));
        // Status "2" reads as delivered and carries the delivery date in brackets. Order 5002 has
        // the same date but status "4", and its card shows the words alone.
        QCOMPARE(card->valueOf(QStringLiteral("Status Delivery")), QStringLiteral("Order Delivered ( 12-12-2026 )"));
        QCOMPARE(card->valueOf(QStringLiteral("Requirement Date")), QStringLiteral("15 Jan 2024"));
        // The labels do not follow the field names: Verified By comes from po_approve_by, Checked
        // By from po_checked_by with its date, and Received By from checked_by.
        QCOMPARE(card->valueOf(QStringLiteral("Verified By")), QStringLiteral("Vikram Shah"));
        QCOMPARE(card->valueOf(QStringLiteral("Checked By")), QStringLiteral("Meera Joshi  (03-11-2026)"));
        QCOMPARE(card->valueOf(QStringLiteral("Received By")), QStringLiteral("Ravi Kumar"));
        // One entry per order line, joined by commas, with three decimals and the unit. Equal
        // grades are not merged, so two lines of the same grade name it twice.
        QCOMPARE(card->valueOf(QStringLiteral("PO Quantity")), QStringLiteral("5.000 Bags, 2.500 Bags"));
        QCOMPARE(card->valueOf(QStringLiteral("Delivered Quantity")), QStringLiteral("2.500 Bags, 0.000 Bags"));
        QCOMPARE(card->valueOf(QStringLiteral("Grades")), QStringLiteral("OPC 53 Grade, OPC 53 Grade"));
        SupplyOrderCard *second = view->cardForRow(1);
        QVERIFY(second);
        QVERIFY(!second->showsStar());
        QVERIFY(!second->grnButton()->isVisibleTo(second));
        QCOMPARE(second->valueOf(QStringLiteral("Status Delivery")), QStringLiteral("Partially Delivered"));
        // This order has a checked_by but no po_checked_by, so the value stays empty and does not
        // fall back to the other name.
        QCOMPARE(second->valueOf(QStringLiteral("Checked By")), QString());
        // The base order names an approver; the extra member repeats the key with dashes, and the
        // card prints them as they are.
        QCOMPARE(second->valueOf(QStringLiteral("Verified By")), QStringLiteral("---"));
        // An order without lines keeps its place but shows no card.
        view->list()->scrollToRow(2);
        QVERIFY(testing::waitUntil([&] { return view->cardForRow(2) != nullptr; }));
        QVERIFY(view->cardForRow(2)->height() < 20);

        // Contacts, then the goods-received notes by key.
        auto *contacts = view->openContacts(0);
        QVERIFY(contacts);
        QCOMPARE(contacts->title(), QStringLiteral("Shree Balaji Cement Traders"));
        // The second contact has a null phone number and is still listed by name.
        QCOMPARE(contacts->lines(), (QStringList{"Ramesh Agarwal", "Dispatch"}));
        QCOMPARE(contacts->allLines().at(0).subtitle, QStringLiteral("9822012345"));
        QVERIFY(contacts->press(QStringLiteral("Close")));
        // Row 2 was scrolled to above, so row 0 is brought back and its card fetched again instead
        // of reusing the earlier pointer.
        view->list()->scrollToRow(0);
        QVERIFY(testing::waitUntil([&] { return view->cardForRow(0) != nullptr; }));
        tap(view->cardForRow(0)->grnButton());
        QCOMPARE(grnOpened.size(), 1);
        QCOMPARE(grnOpened.at(0).first.orderId.value(), QStringLiteral("5001"));
        // The tower travels in the project context, apart from the order id, and both must reach
        // the payments screen.
        QCOMPARE(grnOpened.at(0).second.towerId, QStringLiteral("201"));

        // A card opens its order; coming back reloads from the first page.
        backend().on(QStringLiteral("ws-get-chalan-by-order"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        const int before = backend().count(kListOp);
        // Three characters are enough to start a search. It is set here so that the return from
        // the order can be seen to clear it.
        view->searchField()->setText(QStringLiteral("bal"));
        // The search waits a second after the last change, so the limit here has to be well above
        // that.
        QVERIFY(backend().waitFor(kListOp, before + 1, 3000));
        QVERIFY(testing::waitUntil([&] { return view->cardForRow(0) != nullptr; }));
        tap(view->cardForRow(0));
        auto *details = waitForScreen<SuppliesPoDetails>();
        QVERIFY(details);
        QCOMPARE(details->order().order_id, std::optional<QString>(QStringLiteral("5001")));
        QCOMPARE(details->context().towerId, QStringLiteral("201"));
        QVERIFY(pressBack(details));
        // Coming back causes one more request, and it starts afresh: offset 0, no search text, and
        // an empty search field, although the search was still in force when the card was tapped.
        QVERIFY(backend().waitFor(kListOp, before + 2));
        QCOMPARE(backend().last(kListOp).field("offset"), QStringLiteral("0"));
        QCOMPARE(backend().last(kListOp).field("search_data"), QString());
        QCOMPARE(view->searchField()->text(), QString());
    }

    // Real waits are measured against the one-second delay: 1300 ms is long enough to prove that
    // two characters send nothing, and 600 ms short enough to prove that the third has not been
    // sent yet.
    void search()
    {
        auto *view = openList();
        const int before = backend().count(kListOp);
        QTest::keyClicks(view->searchField(), QStringLiteral("PO"));
        QTest::qWait(1300);
        QCOMPARE(backend().count(kListOp), before); // two characters search nothing
        QTest::keyClicks(view->searchField(), QStringLiteral("/"));
        QTest::qWait(600);
        QCOMPARE(backend().count(kListOp), before); // one second after the change
        QVERIFY(backend().waitFor(kListOp, before + 1, 2000));
        QCOMPARE(backend().last(kListOp).field("search_data"), QStringLiteral("PO/"));
        QCOMPARE(backend().last(kListOp).field("offset"), QStringLiteral("0"));
        view->searchField()->setText(QStringLiteral("  a  b "));
        QVERIFY(backend().waitFor(kListOp, before + 2, 2500));
        // Spaces at the ends are dropped and inner runs become one, so the text sent has three
        // characters.
        QCOMPARE(backend().last(kListOp).field("search_data"), QStringLiteral("a b"));
        view->searchField()->clear();
        // Clearing the field does send a request, although it holds fewer than three characters;
        // this is how the full list comes back.
        QVERIFY(backend().waitFor(kListOp, before + 3, 2500));
        QCOMPARE(backend().last(kListOp).field("search_data"), QString());
        QCOMPARE(backend().last(kListOp).field("offset"), QStringLiteral("0"));
    }

    void supersededPageIsDropped()
    {
        // The first page comes late; a search answered meanwhile owns the list.
        FakeBackend::Reply late = supplyPage({supplyOrder(1, QStringLiteral("PO/OLD"), QStringLiteral("01-01-2024"), "[" + cementLine() + "]")});
        late.delayMs = 600;
        // This reply serves the next request only, which is the view's first page. The later
        // search is answered by the reply registered with on() below.
        backend().onNext(kListOp, late);
        // openList is not used here, because it would wait for the late page and leave no time for
        // the search to overtake it.
        h->show(new QWidget);
        auto *view = new StatusOfSupplyView(hubArgs());
        h->show(view);
        backend().on(kListOp, supplyPage({supplyOrder(2, QStringLiteral("PO/NEW"), QStringLiteral("01-01-2024"), "[" + cementLine() + "]")}));
        view->searchField()->setText(QStringLiteral("new"));
        // Sends the pending search at once instead of a second later, well inside the 600 ms for
        // which the first answer is held back.
        view->searchDebounce()->flush();
        QVERIFY(backend().waitFor(kListOp, 2));
        QVERIFY(testing::waitUntil([&] { return view->isLoaded(); }));
        // Longer than the 600 ms delay, so the old page has had its chance to arrive and replace
        // the list before the list is checked.
        QTest::qWait(900);
        QCOMPARE(view->orders().size(), 1);
        QCOMPARE(view->orders().at(0).po_no, std::optional<QString>(QStringLiteral("PO/NEW")));
    }

    void sorting()
    {
        auto *view = openList();
        // Recent is already the chosen sort at opening, yet the rows stand as the server sent
        // them; the date order appears only once the button is used to switch back.
        QVERIFY(view->sortByRecent());
        QCOMPARE(view->orders().at(0).po_no, std::optional<QString>(QStringLiteral("PO/9"))); // the server's order
        const int filters = backend().count(kFilterOp);
        QVERIFY(testing::clickButton(view, QStringLiteral("Sort By P.O. No.")));
        QStringList numbers;
        for (const RccBookingHistory &o : view->orders())
            numbers << o.po_no.value_or(QString());
        // Numbers are compared as text, where "1" comes before "9", so PO/10 and PO/11 precede
        // PO/9.
        QCOMPARE(numbers, (QStringList{"PO/10", "PO/11", "PO/9"}));
        // Switching to the P.O. number sort fetches the filter catalogue again, while switching
        // back to recent, checked at the end, does not.
        QVERIFY(backend().waitFor(kFilterOp, filters + 1));
        QCOMPARE(backend().last(kFilterOp).field("status_supply"), QStringLiteral("0"));
        QVERIFY(testing::clickButton(view, QStringLiteral("Sort By P.O. No.")));
        QTest::qWait(50);
        QCOMPARE(backend().count(kFilterOp), filters + 1); // already so: nothing
        QVERIFY(testing::clickButton(view, QStringLiteral("Sort By Recent")));
        numbers.clear();
        for (const RccBookingHistory &o : view->orders())
            numbers << o.casting_date.value_or(QString());
        // Newest first by calendar date. Compared as text, 20-01-2024 would come before
        // 01-02-2024.
        QCOMPARE(numbers, (QStringList{"01-02-2024", "20-01-2024", "15-01-2024"}));
        QTest::qWait(50);
        QCOMPARE(backend().count(kFilterOp), filters + 1);
    }

    void filterDialog()
    {
        auto *view = openList();
        // The catalogue arrives apart from the orders; without this wait the dialog could open
        // before its two groups are there.
        QVERIFY(testing::waitUntil([&] { return view->filterGroups().size() == 2; }));
        QVERIFY(!view->filterActive());
        tap(view->filterButton());
        auto *d = testing::waitForTopLevel<ui::FilterDialog>();
        QVERIFY(d);
        QCOMPARE(d->groups().size(), 2);
        // APPLY with nothing ticked still names every group.
        int before = backend().count(kListOp);
        QVERIFY(d->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kListOp, before + 1));
        // An applied but empty choice is not the same as no filter: each group is sent with empty
        // details, whereas the unfiltered request sends just "[]". The filter counts as active
        // even so.
        QCOMPARE(backend().last(kListOp).field("fliterlist"),
                 QStringLiteral("[{\"name\":\"Vendor\",\"id\":\"vender_id\",\"details\":[]},{\"name\":\"Grade\",\"id\":\"grade_id\",\"details\":[]}]"));
        QCOMPARE(backend().last(kListOp).field("offset"), QStringLiteral("0"));
        QVERIFY(view->filterActive());
        QVERIFY(testing::waitUntil([&] { return view->isLoaded(); }));

        tap(view->filterButton());
        d = testing::waitForTopLevel<ui::FilterDialog>();
        // Index 1 is the second value of the group shown first, that is V2 of Vendor.
        QVERIFY(d->tapValue(1));
        before = backend().count(kListOp);
        QVERIFY(d->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kListOp, before + 1));
        // Only the start is compared, up to the end of the Vendor group; what follows for Grade is
        // left open.
        QVERIFY(backend().last(kListOp).field("fliterlist").startsWith(
            QStringLiteral("[{\"name\":\"Vendor\",\"id\":\"vender_id\",\"details\":[{\"id\":\"V2\",\"name\":\"Om Sai Steel Corporation\"}]}")));
        QVERIFY(testing::waitUntil([&] { return view->isLoaded(); }));
        // The ticks show again at the next opening; RESET clears and closes.
        tap(view->filterButton());
        d = testing::waitForTopLevel<ui::FilterDialog>();
        QCOMPARE(d->groups().at(0).selectedCount, 1);
        before = backend().count(kListOp);
        QVERIFY(d->press(QStringLiteral("RESET")));
        QVERIFY(testing::waitUntil([&] { return !testing::openTopLevel<ui::FilterDialog>(); }));
        QVERIFY(backend().waitFor(kListOp, before + 1));
        // RESET returns to the same "[]" as at opening, not to groups with empty details.
        QCOMPARE(backend().last(kListOp).field("fliterlist"), QStringLiteral("[]"));
        QVERIFY(!view->filterActive());

        // Without a catalogue the dialog opens empty.
        h->reset();
        // A refused catalogue leaves the view without groups, and the dialog must still open
        // rather than return null.
        backend().on(kFilterOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No filters")));
        auto *bare = openList();
        QTest::qWait(50);
        ui::FilterDialog *empty = bare->openFilter();
        QVERIFY(empty);
        QVERIFY(empty->groups().isEmpty());
        QCOMPARE(empty->groupList()->count(), 0);
        empty->finish();
    }

    void pagingAndFailures()
    {
        // Two pages: the second asked with the first answer's offset.
        QList<QByteArray> first;
        for (int i = 0; i < 20; ++i)
            first << supplyOrder(6000 + i, QStringLiteral("PO/%1").arg(100 + i), QStringLiteral("01-01-2024"), "[" + cementLine() + "]");
        // The handler stays with the backend, which outlives this function, so it holds its own
        // copy of the orders. Any offset but 20 gets the full first page; offset 20 gets one more
        // order and the same offset again.
        backend().on(kListOp, [first](const FakeBackend::Request &r) {
            if (r.field("offset") == QLatin1String("20"))
                return supplyPage({supplyOrder(7000, QStringLiteral("PO/200"), QStringLiteral("01-01-2024"), "[" + cementLine() + "]")}, QStringLiteral("20"));
            return supplyPage(first, QStringLiteral("20"));
        });
        auto *view = openList();
        QCOMPARE(view->orders().size(), 20);
        // Asks for the next page directly, so the test does not depend on scrolling. Twenty orders
        // and one more make the 21 waited for.
        view->list()->controller()->loadMore();
        QVERIFY(testing::waitUntil([&] { return view->orders().size() == 21; }));
        QCOMPARE(backend().last(kListOp).field("offset"), QStringLiteral("20"));
        QVERIFY(!view->list()->controller()->hasMore()); // the same offset again: the end

        // A failed first page says so instead of running on.
        h->reset();
        backend().on(kListOp, FakeBackend::Reply{500, "down"});
        // Built by hand because openList waits for a loaded list, and this one is expected to end
        // in the Failed state.
        h->show(new QWidget);
        auto *failing = new StatusOfSupplyView(hubArgs());
        h->show(failing);
        QVERIFY(testing::waitUntil([&] { return failing->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(testing::findButton(failing, QStringLiteral("Retry")));
    }

    void inventoryRequestAndPeriod()
    {
        auto *inv = openInventory();
        QCOMPARE(inv->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        FakeBackend::Request req = backend().last(kInventoryOp);
        QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        // With no period chosen the dates are left out altogether, not sent empty.
        QVERIFY(!req.fields.contains(QStringLiteral("start_date")));
        QVERIFY(!req.fields.contains(QStringLiteral("end_date")));
        // The totals are shown as the server grouped them, with the rupee sign directly in front;
        // the amounts on the cards have a space after it.
        QCOMPARE(inv->totalsTexts(), (QStringList{"₹7,22,430.50", "₹50,61,400.00"}));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("purchase-inventory"));

        inv->setFromDate(QDate(2024, 3, 1));
        QVERIFY(testing::clickButton(inv, QStringLiteral("Submit")));
        // Time for an unwanted request to show up before the count is checked.
        QTest::qWait(80);
        QCOMPARE(backend().count(kInventoryOp), 1); // From alone sends nothing
        inv->setToDate(QDate(2024, 3, 31));
        QCOMPARE(inv->fromField()->text(), QStringLiteral("01-03-2024"));
        QCOMPARE(inv->toField()->text(), QStringLiteral("31-03-2024"));
        QVERIFY(testing::clickButton(inv, QStringLiteral("Submit")));
        QVERIFY(backend().waitFor(kInventoryOp, 2));
        QVERIFY(testing::waitUntil([&] { return !ui::CustomLoading::isShowing(inv); }));
        req = backend().last(kInventoryOp);
        QCOMPARE(req.field("start_date"), QStringLiteral("2024-03-01"));
        // The end sent is the day after the chosen To: 31 March is shown as 31-03-2024 and goes
        // out as 2024-04-01. The start is sent unchanged, and both use year-first order.
        QCOMPARE(req.field("end_date"), QStringLiteral("2024-04-01"));
        // A From after the To empties the To.
        inv->setFromDate(QDate(2024, 4, 2));
        // The To is still 31 March here, so a From of 2 April would turn the period round.
        QVERIFY(!inv->toDate());
        QCOMPARE(inv->toField()->text(), QString());
        inv->setToDate(QDate(2024, 4, 2));
        QVERIFY(inv->toDate()); // an equal To stays
        QVERIFY(testing::clickButton(inv, QStringLiteral("Reset")));
        QVERIFY(!inv->fromDate() && !inv->toDate());
        QCOMPARE(inv->fromField()->text(), QString());
        QTest::qWait(50);
        QCOMPARE(backend().count(kInventoryOp), 2); // Reset asks nothing
        // Reset clears the dates only; the materials last fetched stay on show.
        QCOMPARE(inv->materials().size(), 4);
    }

    void inventorySearchAndCards()
    {
        auto *inv = openInventory();
        // These numbers are positions in materials(), not in the cards, so they keep their meaning
        // while a search narrows the list.
        QCOMPARE(inv->shownMaterials(), (QList<int>{0, 1, 2, 3}));
        QTest::keyClicks(inv->searchField(), QStringLiteral("ce"));
        // The search ignores case, looks inside the name and acts at once, with no delay to wait
        // for. A material without a name matches no text but returns when the field is cleared.
        QCOMPARE(inv->shownMaterials(), QList<int>{0}); // Cement; not Steel, not the nameless one
        QTest::keyClicks(inv->searchField(), QStringLiteral("x"));
        QVERIFY(inv->shownMaterials().isEmpty());
        QVERIFY(inv->showsEmpty());
        inv->searchField()->clear();
        QCOMPARE(inv->shownMaterials().size(), 4);
        QTest::keyClicks(inv->searchField(), QStringLiteral("ready"));
        QCOMPARE(inv->cards().size(), 1);
        tap(inv->cards().at(0));
        // With the search on "ready" the only card is number 0 but stands for material 2, so a tap
        // has to be translated to the material's own position.
        QVERIFY(inv->materials().at(2).expanded == QLatin1String("1")); // the card tapped, not the first material
        QCOMPARE(inv->materials().at(0).expanded, QStringLiteral("0"));
        inv->searchField()->clear();
        tap(inv->cards().at(0));
        QCOMPARE(inv->materials().at(0).expanded, QStringLiteral("1"));
        QVERIFY(testing::showsText(inv, QStringLiteral("OPC 53 Grade")));
        QVERIFY(testing::showsText(inv, QStringLiteral("800.00")));
        // 467400 is grouped the Indian way as 4,67,400.00. The stock-in line comes from
        // total_stock_in_value, while the remaining value comes from total_po_value.
        QVERIFY(testing::showsText(inv, QStringLiteral("Stock In Value : ₹ 4,67,400.00")));
        QVERIFY(testing::showsText(inv, QStringLiteral("Remaining Stock Value : ₹ 1,42,880.00")));
        // Quantities get two decimals but no grouping, unlike the amounts.
        QVERIFY(testing::showsText(inv, QStringLiteral("1240.00")));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("purchase-inventory-open"));
        tap(inv->cards().at(0));
        QCOMPARE(inv->materials().at(0).expanded, QStringLiteral("0"));

        // A search stays while a new period is fetched; a failure keeps the list.
        QTest::keyClicks(inv->searchField(), QStringLiteral("steel"));
        backend().on(kInventoryOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")));
        inv->setFromDate(QDate(2024, 3, 1));
        inv->setToDate(QDate(2024, 3, 31));
        inv->submitFilters();
        QVERIFY(backend().waitFor(kInventoryOp, 2));
        QVERIFY(testing::waitUntil([&] { return !ui::CustomLoading::isShowing(inv); }));
        // Both halves are shown by this one value: the list survived the refused request, and
        // "steel" still narrows it to material 1.
        QCOMPARE(inv->shownMaterials(), QList<int>{1});
        // A successful answer with no data is not a failure: it empties the list, and as it
        // carries no totals, only the bare rupee signs remain.
        backend().on(kInventoryOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"data\":[]}}"));
        inv->submitFilters();
        QVERIFY(backend().waitFor(kInventoryOp, 3));
        QVERIFY(testing::waitUntil([&] { return inv->materials().isEmpty(); }));
        QVERIFY(inv->showsEmpty());
        QCOMPARE(inv->totalsTexts(), (QStringList{"₹", "₹"}));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included after it.
ORVANE_TEST_MAIN(TstSupplyList)
#include "tst_supplylist.moc"
