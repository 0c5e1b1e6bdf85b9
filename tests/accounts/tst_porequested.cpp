// The requested purchase orders: the four stages (title, statuses, FILTER
// rule), the list request's fields and the restarts (dates, search, vendor),
// a superseded answer, the order record and the card's rows and actions.

#include "TestMain.h"
#include "AccountsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoListRecords.h"
#include "modules/accounts/PoOrderCard.h"
#include "modules/accounts/PoRequestedView.h"
#include "modules/accounts/QuotePdf.h"
#include "modules/payments/Payments.h"
#include "ui/CardDialog.h"
#include "ui/DateRangeFilter.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/TapFrame.h"
#include "ui/kit/Kit.h"

#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
const QString kListOp = QStringLiteral("ws-po-details-by-status-latest");
const QString kCatalogueOp = QStringLiteral("ws-po-filter-details");

// Builds one order and appends extra as raw JSON members. extra may name a key that is already
// there, as with a null towar_id_fk or a numeric po_no; the tests that do so rely on the later
// value winning.
QByteArray orderJson(const QString &id, const QByteArray &extra = {})
{
    QByteArray o = "{\"order_id\":\"" + id.toUtf8() + "\",\"po_no\":\"PO/" + id.toUtf8()
                   + "\",\"project_id_fk\":\"101\",\"towar_id_fk\":\"201\",\"project_name\":\"Skyline Heights\",\"po_status\":\"1\"";
    // The comma is written only when something follows, since a trailing comma would make the
    // object invalid JSON.
    if (!extra.isEmpty())
        o += "," + extra;
    return o + "}";
}

// Builds one page of the list around the given orders. The vendors 501 and 502 and the signature
// base address are the same on every page; restartsKeepWhatTheyShould and cardActions depend on
// those values. No caller here passes an offset, so it goes out empty.
Reply pageReply(const QList<QByteArray> &orders, int delayMs = 0, const QString &offset = QString())
{
    QByteArray list = "[";
    for (int i = 0; i < orders.size(); ++i)
        list += (i ? "," : "") + orders.at(i);
    list += "]";
    Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                    "\"offset\":\"" + offset.toUtf8() + "\",\"vender_list\":[{\"vender_id\":\"501\",\"vender_company_name\":"
                                    "\"Shree Cement Traders\"},{\"vender_id\":\"502\",\"vender_company_name\":\"Patil Steel Corporation\"}],"
                                    "\"rcc_booking_history\":" + list + ",\"booking_type\":[],\"hand_sign_url\":\"http://127.0.0.1:8090/signs\"");
    // The delay belongs to the single answer, which lets one test give different requests
    // different delays.
    r.delayMs = delayMs;
    return r;
}

// Three cases of assignTo must be kept apart: the default is present but empty, a text is an id,
// and std::nullopt means the key is absent. The first shows the FILTER icon for "Assigned" and the
// last hides it.
NotificationArgs poArgs(const std::optional<QString> &stage, const std::optional<QString> &assignTo = QString())
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    a.response.assign_to_id = assignTo;
    a.response.flag_redirect = stage;
    return a;
}

// Text that cannot be read gives a default record instead of a failure, so a typing error in a
// test's JSON shows up later as a wrong row or value.
RccBookingHistory orderFrom(const QByteArray &json)
{
    auto r = fromJsonText<RccBookingHistory>(json);
    return r ? r.value() : RccBookingHistory{};
}

// Returns the first row with that label, or null if the card has none. The pointer leads into the
// caller's list, so it must not be kept once that list is assigned again. The absence checks rely
// on the null.
const PoCardRow *rowLabelled(const QList<PoCardRow> &rows, const QString &label)
{
    for (const PoCardRow &r : rows)
        if (r.label == label)
            return &r;
    return nullptr;
}

struct PoOpened {
    QString key;
    ProjectContext context;
    // Holds the arguments whatever their type; a test gets them back by naming the expected type
    // in args<>().
    ui::ScreenDoor door;
};
} // namespace

class TstPoRequested : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void stages_data();
    void stages();
    void restartsKeepWhatTheyShould();
    void aSupersededAnswerIsDropped();
    void orderRecord();
    void lenientOrders_data();
    void lenientOrders();
    void statusBoxes_data();
    void statusBoxes();
    void cardRowsAndButtons();
    void cardActions();
    void backFromAnOrderWithoutASearch_data();
    void backFromAnOrderWithoutASearch();
    void documentKinds();
    void deliveredQuantitiesAndQuote();

private:
    PoRequestedView *openList(const NotificationArgs &args);
    // listCount is the number of list requests since the backend was last reset, not since the
    // previous call.
    bool settled(int listCount);
    std::unique_ptr<ScreenHarness> m_h;
    QList<PoOpened> m_opened;
};

// Both registries are emptied, because the list is opened by a named route while the screens
// behind it come from the screen registry.
void TstPoRequested::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 860));
    ui::RouteRegistry::instance().clear();
    ui::ScreenRegistry::instance().clear();
    accounts::registerModule();
    // The pointer parameter only carries the argument type into the lambda and is never
    // dereferenced, which is why null pointers are passed below. Each call registers a screen that
    // records its arguments and returns a plain widget.
    const auto standIn = [this]<class Args>(Args *) {
        ui::ScreenRegistry::instance().add<Args>([this](const Args &args, const ProjectContext &ctx) -> QWidget * {
            m_opened.append({QString::fromLatin1(Args::screen), ctx, ui::ScreenDoor(args)});
            // A real widget has to be returned, since the tests pop it to act out coming back to
            // the list.
            return new QWidget;
        });
    };
    standIn(static_cast<PoDetailsArgs *>(nullptr));
    standIn(static_cast<PoAssignedPreviewArgs *>(nullptr));
    standIn(static_cast<payments::GrnListArgs *>(nullptr));
    standIn(static_cast<payments::ChalanArgs *>(nullptr));
}

// The harness is reset rather than rebuilt, which also restarts the request counts that settled()
// works with. The record of opened screens is emptied so that size checks count from zero.
void TstPoRequested::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_opened.clear();
}

// Goes through the named route, so the arguments pass the same way as for any other caller of that
// route. The preferences come back in the requests: mobileNo as user_id, loginType as login_type,
// userType as user_type.
PoRequestedView *TstPoRequested::openList(const NotificationArgs &args)
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
    Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
    // Only an empty navigator gets a root widget. A test that pops the list and opens it again
    // therefore keeps the root it has.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    ui::Navigator::instance().pushNamed(QStringLiteral("/poRequestedViewScreen"), args);
    return waitForScreen<PoRequestedView>();
}

// Waits in two steps: first for the request to reach the backend, then for the list to finish
// loading. The first alone is not enough, because the rows are still the old ones while the answer
// is on its way.
bool TstPoRequested::settled(int listCount)
{
    return m_h->backend().waitFor(kListOp, listCount)
           && waitUntil([] {
                  auto *v = currentScreen<PoRequestedView>();
                  // The current screen may be another one for a moment, for example while a pop is
                  // under way, so a null view counts as not settled yet.
                  return v && !v->list()->controller()->isLoading();
              });
}

// The list and the catalogue number the same stage differently: "Verified" is 0 and 2, "Assigned"
// 1 and 0, "Issued" 2 and 2. Every other text, even "verified" in lower case, sends an empty list
// status and takes the "PO ISSUED" title. Of these rows only "Verified" hides the vendor field.
void TstPoRequested::stages_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("assignTo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("listStatus");
    QTest::addColumn<QString>("catalogueStatus");
    QTest::addColumn<bool>("filterIcon");
    QTest::addColumn<bool>("vendorField");
    QTest::newRow("Verified") << "Verified" << "" << "SKYLINE HEIGHTS - PO REQUESTS" << "0" << "2" << false << false;
    QTest::newRow("Assigned") << "Assigned" << "" << "SKYLINE HEIGHTS - PO ASSIGNED" << "1" << "0" << true << true;
    QTest::newRow("Issued") << "Issued" << "" << "SKYLINE HEIGHTS - PO ISSUED" << "2" << "2" << true << true;
    QTest::newRow("tracking: empty") << "" << "77" << "SKYLINE HEIGHTS - PO ISSUED" << "" << "2" << false << true;
    QTest::newRow("lower case is another stage") << "verified" << "" << "SKYLINE HEIGHTS - PO ISSUED" << "" << "2" << true << true;
    // A notification's link without the key: the FILTER icon stays hidden, the key goes empty.
    QTest::newRow("no assign_to_id") << "Assigned" << "absent" << "SKYLINE HEIGHTS - PO ASSIGNED" << "1" << "0" << false << true;
}

void TstPoRequested::stages()
{
    QFETCH(QString, stage);
    QFETCH(QString, assignTo);
    QFETCH(QString, title);
    QFETCH(QString, listStatus);
    QFETCH(QString, catalogueStatus);
    QFETCH(bool, filterIcon);
    QFETCH(bool, vendorField);
    auto &b = m_h->backend();
    b.on(kListOp, pageReply({orderJson("9001")}));
    b.on(kCatalogueOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"filter_list\":[]"));
    // "absent" is a marker of this table, needed because a text column cannot hold a missing
    // optional.
    const bool absent = assignTo == QLatin1String("absent");
    PoRequestedView *v = openList(poArgs(stage, absent ? std::nullopt : std::optional<QString>(assignTo)));
    // From here on the variable is the expected field value: a missing id is still sent, as an
    // empty text.
    if (absent)
        assignTo.clear();
    QVERIFY(v);
    QVERIFY(settled(1));
    QVERIFY(b.waitFor(kCatalogueOp));
    QCOMPARE(v->title(), title);
    QCOMPARE(v->header()->title(), title);
    const FakeBackend::Request list = b.last(kListOp);
    // The first fifteen keys are compared with their order, so moving a field within the request
    // fails here even when its value is right.
    QCOMPARE(list.fields.keys().mid(0, 15),
             (QStringList{"user_type", "user_id", "project_id", "towar_id", "po_status", "limit", "offset", "search_data", "login_type",
                          "start_date", "end_date", "vender_id", "invoice_status", "fliterlist", "assign_to_id"}));
    QCOMPARE(list.field("user_type"), QStringLiteral("2"));
    QCOMPARE(list.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(list.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(list.field("po_status"), listStatus);
    QCOMPARE(list.field("limit"), QStringLiteral("20"));
    QCOMPARE(list.field("offset"), QStringLiteral("0"));
    QCOMPARE(list.field("login_type"), QStringLiteral("developer"));
    // Without a chosen filter the field carries an empty JSON list, not an empty text.
    QCOMPARE(list.field("fliterlist"), QStringLiteral("[]"));
    QCOMPARE(list.field("assign_to_id"), assignTo);
    const FakeBackend::Request cat = b.last(kCatalogueOp);
    QCOMPARE(cat.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "status_supply", "po_status"}));
    QCOMPARE(cat.field("status_supply"), QStringLiteral("0"));
    // Compared with its own column and not with the list's status, because the two differ for
    // "Verified" and "Assigned".
    QCOMPARE(cat.field("po_status"), catalogueStatus);
    QCOMPARE(v->filterIconShown(), filterIcon);
    // The getter gives the rule and this the result in the title bar; both are checked because the
    // icon exists even when it is hidden.
    QCOMPARE(v->header()->findChild<QToolButton *>(QStringLiteral("filterIcon"))->isVisible(), filterIcon);
    QCOMPARE(v->vendorFieldShown(), vendorField);
    QCOMPARE(v->shownOrders().size(), 1);
    if (stage == QLatin1String("Issued")) {
        QTest::qWait(50);
        screenshot(m_h->window(), QStringLiteral("accounts-po-issued"));
    }
}

// Follows one list through a chain of restarts. Each step builds on the search word, vendor and
// dates left by the step before, so the steps cannot be reordered without changing the expected
// fields.
void TstPoRequested::restartsKeepWhatTheyShould()
{
    auto &b = m_h->backend();
    b.on(kListOp, pageReply({orderJson("9001"), orderJson("9002")}));
    PoRequestedView *v = openList(poArgs(QStringLiteral("Issued")));
    QVERIFY(settled(1));
    // Number of list requests so far. Each expected restart raises it before waiting; a step that
    // must send nothing compares with the unchanged value.
    int n = 1;

    // Two characters search nothing; the third does.
    v->searchField()->setText(QStringLiteral("ab"));
    // Runs the delayed search at once instead of waiting for its timer.
    v->searchDebounce()->flush();
    QTest::qWait(50);
    QCOMPARE(b.count(kListOp), n);
    // The text has two spaces, yet "ab c" is sent: the run of spaces is reduced for the request
    // while the field keeps what was typed.
    v->searchField()->setText(QStringLiteral("ab  c"));
    v->searchDebounce()->flush();
    QVERIFY(settled(++n));
    QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("ab c"));
    QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));

    // A vendor: its id goes out, the search word is emptied (the field keeps its text).
    v->openVendorDialog();
    QVERIFY(v->vendorDialog());
    QCOMPARE(v->vendorDialog()->title(), QStringLiteral("SELECT VENDOR"));
    QCOMPARE(v->vendorDialog()->lines(), (QStringList{"Shree Cement Traders", "Patil Steel Corporation"}));
    // Lines count from zero, so this is the second vendor, whose id is 502.
    QVERIFY(v->vendorDialog()->tapLine(1));
    QVERIFY(settled(++n));
    QCOMPARE(b.last(kListOp).field("vender_id"), QStringLiteral("502"));
    QCOMPARE(b.last(kListOp).field("search_data"), QString());
    QCOMPARE(v->vendorFieldText(), QStringLiteral("Patil Steel Corporation"));
    QCOMPARE(v->searchField()->text(), QStringLiteral("ab  c"));

    // Submit with one date does nothing; with both it restarts with them.
    v->dates()->fromField()->setDate(QDate(2024, 3, 1));
    QVERIFY(clickButton(v, QStringLiteral("Submit")));
    QTest::qWait(50);
    QCOMPARE(b.count(kListOp), n);
    // The start date from the refused Submit is still in its field, so filling in the second one
    // completes the pair.
    v->dates()->toField()->setDate(QDate(2024, 3, 31));
    QVERIFY(clickButton(v, QStringLiteral("Submit")));
    QVERIFY(settled(++n));
    // The dates go out as yyyy-MM-dd, whatever the fields display.
    QCOMPARE(b.last(kListOp).field("start_date"), QStringLiteral("2024-03-01"));
    QCOMPARE(b.last(kListOp).field("end_date"), QStringLiteral("2024-03-31"));

    // A search, then Reset of the dates: the search word stays.
    v->searchField()->setText(QStringLiteral("cement"));
    v->searchDebounce()->flush();
    QVERIFY(settled(++n));
    QVERIFY(clickButton(v, QStringLiteral("Reset")));
    QVERIFY(settled(++n));
    // Reset takes back the dates only; the word "cement" and vendor 502 from the earlier steps
    // must still be in the request.
    QCOMPARE(b.last(kListOp).field("start_date"), QString());
    QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("cement"));
    QCOMPARE(b.last(kListOp).field("vender_id"), QStringLiteral("502"));

    // Emptying the search: the vendor field is emptied, yet the vendor is still sent.
    v->searchField()->clear();
    v->searchDebounce()->flush();
    QVERIFY(settled(++n));
    QCOMPARE(b.last(kListOp).field("search_data"), QString());
    QCOMPARE(v->vendorFieldText(), QString());
    QCOMPARE(b.last(kListOp).field("vender_id"), QStringLiteral("502"));
    QCOMPARE(v->shownOrders().size(), 2);

    // APPLY FILTER with nothing ticked sends every group with no values.
    b.on(kCatalogueOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                             "\"filter_list\":[{\"name\":\"Booking Type\",\"id\":\"1\",\"details\":[{\"id\":\"185\",\"name\":\"Cement\"}]}]"));
    v->restart(); // keeps the catalogue as it was; reopen to get the new one
    QVERIFY(settled(++n));
    // The old view leaves the navigator here, so v must not be used again until openList has given
    // it the new one. The backend is not reset, and the count goes on from n.
    ui::Navigator::instance().pop();
    v = openList(poArgs(QStringLiteral("Issued")));
    QVERIFY(settled(++n));
    // The catalogue has its own request and may arrive after the list has settled; opening the
    // dialog earlier would show no groups.
    QVERIFY(waitUntil([&] { return !v->filterGroups().isEmpty(); }));
    v->openFilterDialog();
    QVERIFY(v->filterDialog());
    QVERIFY(v->filterDialog()->press(QStringLiteral("APPLY FILTER")));
    QVERIFY(settled(++n));
    // The group keeps its name and id but loses the entry "Cement", because details lists what was
    // ticked and not what was on offer.
    QCOMPARE(b.last(kListOp).field("fliterlist"), QStringLiteral("[{\"name\":\"Booking Type\",\"id\":\"1\",\"details\":[]}]"));
    QVERIFY(waitUntil([&] { return !v->filterDialog(); }));
}

// Puts two list requests in flight and lets the older one answer last. The page sizes differ,
// three orders against one, so the number shown tells whose answer is on the screen.
void TstPoRequested::aSupersededAnswerIsDropped()
{
    auto &b = m_h->backend();
    b.on(kListOp, [](const FakeBackend::Request &r) {
        // The first request has no search word and gets the slow page; the search gets its page
        // without a delay.
        if (r.field("search_data").isEmpty())
            return pageReply({orderJson("1"), orderJson("2"), orderJson("3")}, 700);
        return pageReply({orderJson("77")});
    });
    PoRequestedView *v = openList(poArgs(QStringLiteral("Assigned")));
    // The first request must have reached the backend before the search starts, otherwise there
    // would be no older answer to drop.
    QVERIFY(b.waitFor(kListOp));
    v->searchField()->setText(QStringLiteral("777"));
    v->searchDebounce()->flush();
    QVERIFY(b.waitFor(kListOp, 2));
    QVERIFY(waitUntil([&] { return v->shownOrders().size() == 1; }));
    // 900 ms is longer than the 700 ms delay. A shorter wait would end before the old answer
    // arrived, and the test would pass without proving anything.
    QTest::qWait(900); // the first, slower answer has come in by now
    QCOMPARE(v->shownOrders().size(), 1);
    QCOMPARE(v->shownOrders().first().order_id, std::optional<QString>(QStringLiteral("77")));
}

// Checks reading and writing of the shared order record: which gaps become empty texts, which stay
// null, that the key order and the number of keys hold, and which pages are refused as a whole.
void TstPoRequested::orderRecord()
{
    // Defaults: empty texts for the star, GRN and tower; the tower as received stays null.
    auto page = getPoDetailsByStatusFromJson(
        "{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[{\"order_id\":\"1\",\"towar_id_fk\":null,"
        "\"order_delivery_date\":{\"d\":1},\"order_details\":[{\"order_quantity\":\"3\"}]},{\"order_id\":\"2\",\"towar_id_fk\":\"202\"}],"
        "\"booking_type\":[]}}");
    QVERIFY(page);
    const RccBookingHistory first = page->Response->rcc_booking_history.at(0);
    QCOMPARE(first.is_star_marked, QString());
    QCOMPARE(first.grn_active, QString());
    QCOMPARE(first.towar_id_fk, QString());
    // towar_id_fk turns a received null into an empty text, so this second member is the only
    // place that still knows the tower was null. The signature dialog's tower in cardActions
    // depends on it.
    QVERIFY(!first.receivedTowerId);
    QCOMPARE(page->Response->rcc_booking_history.at(1).receivedTowerId, std::optional<QString>(QStringLiteral("202")));
    QVERIFY(page->Response->vender_list.isEmpty());
    QVERIFY(!first.order_details.first().brand_supplier_name);
    QCOMPARE(first.order_details.first().unit_price, QString());
    const QByteArray written = toJsonText(first);
    QVERIFY(written.contains("\"towar_id_fk\":\"\""));
    // The delivery date came in as an object of no known shape and is written back unchanged.
    QVERIFY(written.contains("\"order_delivery_date\":{\"d\":1}"));
    // The text is compared from its start and, on the next line, at its end, because the order of
    // the written keys matters and not just their presence.
    QVERIFY(written.startsWith("{\"po_hand_sign_img\":null,\"po_hand_sign_user_id\":null,\"po_hand_sign_date\":null,\"is_star_marked\":\"\""));
    QVERIFY(written.endsWith("\"project_delivered\":null,\"authorize_flag\":null}"));
    // Counts the written keys, null ones included. Adding or removing a member of the record
    // changes this number.
    QCOMPARE(QJsonDocument::fromJson(written).object().size(), 59);
    // What makes a page unreadable.
    QVERIFY(!getPoDetailsByStatusFromJson("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No orders\"}}"));
    // Here the order list is fine and the entry in booking_type, which has only a name, makes the
    // whole page unreadable.
    QVERIFY(!getPoDetailsByStatusFromJson("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[],\"booking_type\":[{\"name\":\"x\"}]}}"));
    QVERIFY(!getPoDetailsByStatusFromJson("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[{\"po_no\":5}],\"booking_type\":[]}}"));
    // A list that is present but empty is a valid page, unlike the refused answer above, which has
    // no list at all.
    auto empty = getPoDetailsByStatusFromJson("{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[],\"booking_type\":[]}}");
    QVERIFY(empty && empty->Response->rcc_booking_history.isEmpty());
}

void TstPoRequested::lenientOrders_data()
{
    // The order record is shared with the supply list and the order history;
    // this list reads every member of it leniently.
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("readable");
    QTest::newRow("no contact or line list") << QByteArray() << true;
    QTest::newRow("null contact and line lists") << QByteArray("\"vender_phone\":null,\"order_details\":null") << true;
    QTest::newRow("a delivery date that is none") << QByteArray("\"order_delivery_date\":\"soon\"") << true;
    QTest::newRow("a null delivery date") << QByteArray("\"order_delivery_date\":null") << true;
    QTest::newRow("a line date that is no date") << QByteArray("\"order_details\":[{\"casting_date\":\"18/12/2026\"}]") << true;
    // orderJson has already written a text po_no, so the key appears twice and the number has to
    // be the value that is read. One order of the wrong type makes the page unreadable.
    QTest::newRow("a number for a text") << QByteArray("\"po_no\":5") << false;
}

void TstPoRequested::lenientOrders()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, readable);
    const QByteArray page = "{\"Response\":{\"error_code\":\"0\",\"rcc_booking_history\":[" + orderJson(QStringLiteral("1"), extra)
                            + "],\"booking_type\":[]}}";
    // Only readability is compared; the values that lenient reading puts in place are covered by
    // orderRecord.
    QCOMPARE(getPoDetailsByStatusFromJson(page).ok(), readable);
}

// A reason turns "Assigned" into "Re-Assigned" and "Issued" into "Re-Issued", and adds a row whose
// label depends on the status. Only status 2 has the green box. An unknown status such as "9"
// shows "---" in yellow instead of failing.
void TstPoRequested::statusBoxes_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QColor>("box");
    QTest::addColumn<QString>("reasonRow");
    QTest::newRow("0 pending") << "0" << "" << "Pending" << "" << QColor(0xFF, 0xD6, 0x33) << "";
    QTest::newRow("1 assigned") << "1" << "" << "Assigned" << "(14 Mar)" << QColor(0xFF, 0xD6, 0x33) << "";
    QTest::newRow("1 re-assigned") << "1" << "Rate" << "Re-Assigned" << "(15 Mar)" << QColor(0xFF, 0xD6, 0x33) << "Re-Approval Reason";
    // An issued order without a reason shows no date although po_sign_date is filled; the date
    // appears only once the order is re-issued.
    QTest::newRow("2 issued") << "2" << "" << "Issued" << "" << QColor(0x00, 0x80, 0x2B) << "";
    QTest::newRow("2 re-issued") << "2" << "Qty" << "Re-Issued" << "(16 Mar)" << QColor(0x00, 0x80, 0x2B) << "Re-Issued For";
    QTest::newRow("3 dispute") << "3" << "" << "Dispute" << "" << QColor(0xFF, 0xD6, 0x33) << "";
    QTest::newRow("9 other") << "9" << "" << "---" << "" << QColor(0xFF, 0xD6, 0x33) << "";
}

void TstPoRequested::statusBoxes()
{
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QFETCH(QString, label);
    QFETCH(QString, after);
    QFETCH(QColor, box);
    QFETCH(QString, reasonRow);
    // The three dates differ so that the expected text names its source: 14 Mar is the assignment,
    // 15 Mar the re-approval and 16 Mar the signature.
    const RccBookingHistory o = orderFrom("{\"po_status\":\"" + status.toUtf8() + "\",\"re_approved_reson\":\"" + reason.toUtf8()
                                          + "\",\"po_assing_date\":\"14 Mar\",\"re_approved_date\":\"15 Mar\",\"po_sign_date\":\"16 Mar\"}");
    // The stage is the same for every row of the table, so the differences come from the order's
    // own status and reason.
    const QList<PoCardRow> rows = poCardRows(o, QStringLiteral("Assigned"));
    const PoCardRow *st = rowLabelled(rows, QStringLiteral("P.O. Status"));
    QVERIFY(st);
    QCOMPARE(st->value, label);
    QCOMPARE(st->after, after);
    QCOMPARE(st->box, box);
    // Each comparison checks both directions: the row must be there when expected and missing
    // otherwise. With an empty reasonRow neither label may appear.
    QCOMPARE(rowLabelled(rows, QStringLiteral("Re-Approval Reason")) != nullptr, reasonRow == QLatin1String("Re-Approval Reason"));
    QCOMPARE(rowLabelled(rows, QStringLiteral("Re-Issued For")) != nullptr, reasonRow == QLatin1String("Re-Issued For"));
}

// Builds the card's rows twice from one order, for "Verified" and for "Issued". The record stays
// the same, so every difference between the two halves comes from the stage.
void TstPoRequested::cardRowsAndButtons()
{
    const RccBookingHistory o = orderFrom(
        "{\"po_no\":\"PO/1\",\"is_star_marked\":\"1\",\"casting_date\":\"05-03-2024\",\"po_status\":\"0\",\"po_requsition\":\"1\","
        "\"authorize_flag\":\"1\",\"po_hand_sign_img\":\"  \",\"grn_active\":\"1\",\"po_document\":[\"a.pdf\"],\"vender_name\":\"\","
        "\"po_approve_by\":\"Rohit\",\"po_verify_date\":\"12 Mar\",\"po_sign_date\":\"30th Nov -0001\",\"order_status\":\"2\","
        "\"order_deliver_date\":\"20 Mar\",\"order_details\":[{\"order_quantity\":\"12.5\",\"casting_unit_name\":\"Cum\",\"grade_type_name\":\"M20\"},"
        "{\"order_quantity\":\"3\",\"casting_unit_name\":\"Nos\",\"grade_type_name\":\"M25\"}]}");
    // The Verified list: no E-Sign whatever authorize_flag says.
    QList<PoCardRow> rows = poCardRows(o, QStringLiteral("Verified"));
    QCOMPARE(rows.first().label, QStringLiteral("P.O. No."));
    QVERIFY(rows.first().star);
    QVERIFY(rows.first().buttons.isEmpty());
    // The date is read as day, month, year: "05-03-2024" is 5 March, not 3 May.
    QCOMPARE(rowLabelled(rows, QStringLiteral("Requirement Date"))->value, QStringLiteral("05 Mar 2024"));
    QVERIFY(rowLabelled(rows, QStringLiteral("Requested By"))->buttons.isEmpty());
    // Status "0" together with po_requsition "1" marks the row as waiting for a quotation.
    QVERIFY(rowLabelled(rows, QStringLiteral("P.O. Status"))->waitingForQuote);
    QCOMPARE(rowLabelled(rows, QStringLiteral("P.O. Status"))->buttons, QList<PoAction>{PoAction::ViewDoc});
    QCOMPARE(rowLabelled(rows, QStringLiteral("P.O. Created Date"))->buttons, QList<PoAction>{PoAction::ViewGrn});
    // The vendor name is an empty text in the order; the row stays and shows a placeholder.
    QCOMPARE(rowLabelled(rows, QStringLiteral("Vendor Name"))->value, QStringLiteral("--"));
    // The never-signed date hides the verification date.
    QCOMPARE(rowLabelled(rows, QStringLiteral("Verified By"))->after, QString());
    QCOMPARE(rowLabelled(rows, QStringLiteral("Delivery Status"))->value, QStringLiteral("Order Delivered"));
    QCOMPARE(rowLabelled(rows, QStringLiteral("Delivery Status"))->after, QStringLiteral("( 20 Mar )"));
    // Quantities get two decimals and their own unit, and the order lines are joined with commas:
    // 12.5 Cum and 3 Nos give "12.50 Cum, 3.00 Nos".
    QCOMPARE(rowLabelled(rows, QStringLiteral("PO Quantity"))->value, QStringLiteral("12.50 Cum, 3.00 Nos"));
    QCOMPARE(rowLabelled(rows, QStringLiteral("Grades"))->value, QStringLiteral("M20, M25"));
    // In contrast to the vendor name, these two rows are left out altogether and show no
    // placeholder.
    QVERIFY(!rowLabelled(rows, QStringLiteral("Delivered To")));
    QVERIFY(!rowLabelled(rows, QStringLiteral("Checked By")));
    // Issued: Del. Qty., View Challan and E-Sign (a blank signature is no signature).
    rows = poCardRows(o, QStringLiteral("Issued"));
    // The same first row had no button in the "Verified" half.
    QCOMPARE(rows.first().buttons, QList<PoAction>{PoAction::DelQty});
    QCOMPARE(rowLabelled(rows, QStringLiteral("Requirement Date"))->buttons, QList<PoAction>{PoAction::ViewChallan});
    QCOMPARE(rowLabelled(rows, QStringLiteral("Requested By"))->buttons, QList<PoAction>{PoAction::ESign});
    QVERIFY(!rowLabelled(rows, QStringLiteral("Requested By"))->signedMark);
    // A date that is not dd-MM-yyyy shows as it came; a quantity that is not a number too.
    QCOMPARE(poRequirementDate(QStringLiteral("2024-03-05")), QStringLiteral("2024-03-05"));
    // "abc" gets no decimals but still its unit, so one unreadable quantity does not empty the
    // row.
    QCOMPARE(poQuantityText(orderFrom("{\"order_details\":[{\"order_quantity\":\"abc\",\"casting_unit_name\":\"Nos\"}]}")), QStringLiteral("abc Nos"));
}

// Takes one list through the actions of its cards and counts the list requests along the way:
// previews and the signature dialog restart the list, the GRN screen does not. The counts run
// through the whole function, so an added step shifts those after it.
void TstPoRequested::cardActions()
{
    auto &b = m_h->backend();
    // The first order has a stored signature, a GRN and one document; the second has no tower, no
    // signature and two documents. Index 0 or 1 in act() picks between them.
    b.on(kListOp, pageReply({orderJson("9001", "\"authorize_flag\":\"1\",\"po_hand_sign_img\":\"sign-1.png\",\"grn_active\":\"1\","
                                               "\"arr_po_doc\":[{\"file_name\":\"PO-1.pdf\",\"file_path\":\"http://127.0.0.1:8090/po-1.pdf\"}]"),
                             orderJson("9002", "\"towar_id_fk\":null,\"authorize_flag\":\"1\",\"arr_po_doc\":[{\"file_name\":\"A.pdf\",\"created_at\":\"2024-03-01\"},{\"file_name\":\"B.pdf\"}]")}));
    NotificationArgs args = poArgs(QStringLiteral("Assigned"));
    args.response.towar_id.clear(); // the whole project: E-Sign takes the order's own tower
    PoRequestedView *v = openList(args);
    QVERIFY(settled(1));
    QCOMPARE(v->signUrlBase(), QStringLiteral("http://127.0.0.1:8090/signs"));
    // "E-Sign" follows the requester and the signed mark, not the right-hand column.
    QVERIFY(waitUntil([&] { return v->findChild<QPushButton *>(QStringLiteral("eSignButton")) != nullptr; }));
    auto *signButton = v->findChild<QPushButton *>(QStringLiteral("eSignButton"));
    auto *mark = signButton->parentWidget()->findChild<QLabel *>(QStringLiteral("signedMark"));
    QVERIFY(mark);
    QVERIFY(signButton->x() > mark->x());
    QVERIFY(signButton->x() - mark->geometry().right() < 20);
    QVERIFY(signButton->geometry().right() < signButton->parentWidget()->width() / 2);
    screenshot(v->window(), QStringLiteral("po-card-esign"));

    // One document: the preview at once, with it; closing restarts the list.
    v->act(PoAction::Open, 0);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().key, QStringLiteral("PoAssignedPreviewHtml"));
    QCOMPARE(m_opened.first().context.projectId, QStringLiteral("101"));
    // The route's tower was cleared above, so 201 can only come from the order itself.
    QCOMPARE(m_opened.first().context.towerId, QStringLiteral("201"));
    const PoAssignedPreviewArgs *preview = m_opened.first().door.args<PoAssignedPreviewArgs>();
    QVERIFY(preview);
    QCOMPARE(preview->orderId.value(), QStringLiteral("9001"));
    // The document is searched as written JSON, which checks that the file's name travels with it
    // without naming the member that holds it.
    QVERIFY(QString::fromUtf8(toJsonText(preview->document)).contains(QStringLiteral("PO-1.pdf")));
    ui::Navigator::instance().pop();
    QVERIFY(settled(2));

    // E-Sign: the route has no tower, so the order's as received; the stored signature's address.
    v->act(PoAction::ESign, 0);
    ui::SignatureUploadDialog *sign = v->signatureDialog();
    QVERIFY(sign);
    QCOMPARE(sign->upload().operation.name(), QStringLiteral("ws-set-po-hand-sign"));
    QCOMPARE(sign->upload().filePart, QStringLiteral("po_hand_sing"));
    QCOMPARE(sign->order().projectId, QStringLiteral("101"));
    QCOMPARE(sign->order().towarId, QStringLiteral("201"));
    QCOMPARE(sign->order().orderId, QStringLiteral("9001"));
    // The address is the base from the list's answer, a slash and the file name stored in the
    // order.
    QCOMPARE(sign->order().signatureUrl, QStringLiteral("http://127.0.0.1:8090/signs/sign-1.png"));
    QCOMPARE(sign->order().status, QStringLiteral("Assigned"));
    // A stored signature does not lock the dialog, so it can be replaced.
    QVERIFY(!sign->isReadOnly());
    // However it closes, the list starts again.
    QVERIFY(sign->press(QStringLiteral("CLOSE")));
    QVERIFY(settled(3));
    QVERIFY(waitUntil([&] { return !v->signatureDialog(); }));
    v->act(PoAction::ESign, 1);
    sign = v->signatureDialog();
    QVERIFY(sign);
    QCOMPARE(sign->order().towarId, QString()); // null as received
    QCOMPARE(sign->order().signatureUrl, QString());
    // Without a stored signature there is nothing to show, and the dialog starts with the pad.
    QVERIFY(sign->isSigning());
    // SUBMIT with an empty pad uploads nothing.
    QVERIFY(sign->press(QStringLiteral("SUBMIT")));
    QTest::qWait(50);
    QCOMPARE(b.count(QStringLiteral("ws-set-po-hand-sign")), 0);
    QVERIFY(sign->press(QStringLiteral("CLOSE")));
    QVERIFY(settled(4));
    m_opened.clear();

    // View GRN: the route's ids and the order.
    m_opened.clear();
    v->act(PoAction::ViewGrn, 0);
    QCOMPARE(m_opened.first().key, QStringLiteral("GrnListingView"));
    QCOMPARE(m_opened.first().context.projectName, QStringLiteral("Skyline Heights"));
    QCOMPARE(m_opened.first().door.args<payments::GrnListArgs>()->orderId.value(), QStringLiteral("9001"));
    ui::Navigator::instance().pop();
    QTest::qWait(100);
    QCOMPARE(b.count(kListOp), 4); // viewing changes nothing

    // Two documents: "PURCHASE ORDER'S" lists both; the first opens the preview.
    m_opened.clear();
    v->act(PoAction::Open, 1);
    // A guarded pointer, because the dialog is destroyed further down and the test waits for it to
    // become null.
    QPointer<ui::CardDialog> dialog = v->documentsDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("PURCHASE ORDER'S"));
    const auto *band = dialog->findChild<QScrollArea *>(QStringLiteral("poDocumentsBand"));
    QVERIFY(band);
    // The document list takes two fifths of the window's height, computed with integers in the
    // same order as here.
    QCOMPARE(band->height(), v->window()->height() * 2 / 5);
    const auto entries = dialog->findChildren<ui::TapFrame *>(QStringLiteral("poDocumentEntry"));
    QCOMPARE(entries.size(), 2);
    const auto texts = entries.first()->findChildren<ui::AppText *>();
    // The file name and, below it, the date in brackets. The name is styled as a link, underlined
    // and blue.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0)->fullText(), QStringLiteral("A.pdf"));
    QVERIFY(texts.at(0)->style().underline);
    QCOMPARE(texts.at(0)->style().color, ui::choiceBlue());
    QCOMPARE(texts.at(1)->fullText(), QStringLiteral("(2024-03-01)"));
    screenshot(dialog.data(), QStringLiteral("po-documents-dialog"));
    QTest::mouseClick(entries.first(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().key, QStringLiteral("PoAssignedPreviewHtml"));
    QVERIFY(dialog && !dialog->finished()); // beneath the order
    // Closing the order closes the dialog; the list starts again a second later.
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return !dialog; }));
    // Taken right after the dialog goes, before the delayed restart. A longer wait in front of
    // this line would let the fifth request in and break the count.
    QCOMPARE(b.count(kListOp), 4);
    QVERIFY(settled(5));
}

// Both kinds of order screen are covered: the same order opens its details from "Verified" and the
// preview from "Assigned".
void TstPoRequested::backFromAnOrderWithoutASearch_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("screen");
    QTest::newRow("order details") << QStringLiteral("Verified") << QStringLiteral("PoDetails");
    QTest::newRow("assigned preview") << QStringLiteral("Assigned") << QStringLiteral("PoAssignedPreviewHtml");
}

// Back from an order the list starts again from its first page with no
// search, and its search field is empty too.
void TstPoRequested::backFromAnOrderWithoutASearch()
{
    QFETCH(QString, stage);
    QFETCH(QString, screen);
    auto &b = m_h->backend();
    b.on(kListOp, pageReply({orderJson("9001", "\"authorize_flag\":\"1\",\"arr_po_doc\":[{\"file_name\":\"PO-1.pdf\","
                                               "\"file_path\":\"http://127.0.0.1:8090/po-1.pdf\"}]")}));
    PoRequestedView *v = openList(poArgs(stage));
    QVERIFY(settled(1));
    v->searchField()->setText(QStringLiteral("cement"));
    v->searchDebounce()->flush();
    QVERIFY(settled(2));
    // Makes sure the word was really in use, otherwise the empty search after the return would
    // prove nothing.
    QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("cement"));
    v->act(PoAction::Open, 0);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().key, screen);
    ui::Navigator::instance().pop();
    QVERIFY(settled(3));
    QCOMPARE(b.last(kListOp).field("search_data"), QString());
    QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
    QCOMPARE(v->searchField()->text(), QString());
    // Emptying the field asks nothing more of its own, and a later Enter
    // searches for the empty field, not the old word.
    QVERIFY(!v->searchDebounce()->isPending());
    QCOMPARE(b.count(kListOp), 3);
    v->searchDebounce()->flush();
    // The flush sends a fourth request although the field is empty, since an empty search means
    // the full list.
    QVERIFY(settled(4));
    QCOMPARE(b.last(kListOp).field("search_data"), QString());
}

// "VIEW DOCS": each file's tile by its last extension, ignoring case; a
// spreadsheet gets the spreadsheet tile and opens outside the program.
void TstPoRequested::documentKinds()
{
    auto &b = m_h->backend();
    // The names mix upper and lower case so that both the kind of tile and the address can be
    // checked for how they treat it.
    b.on(kListOp, pageReply({orderJson("9001", "\"po_document\":[\"plan.PDF\",\"site.jpg\",\"rates.xlsx\",\"COSTS.XLSX\"]")}));
    PoRequestedView *v = openList(poArgs(QStringLiteral("Issued")));
    QVERIFY(settled(1));
    v->act(PoAction::ViewDoc, 0);
    auto *d = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(d);
    QCOMPARE(d->kindOf(0), ui::DocumentKind::Pdf);
    QCOMPARE(d->kindOf(1), ui::DocumentKind::Image);
    QCOMPARE(d->kindOf(2), ui::DocumentKind::Spreadsheet);
    QCOMPARE(d->kindOf(3), ui::DocumentKind::Spreadsheet);
    QVERIFY(d->tiles().at(3)->findChild<QWidget *>(QStringLiteral("tileSpreadsheet")));
    // Only the choice of the tile ignores case; the address keeps the name as received.
    QVERIFY(d->documents().at(3).address.toString().endsWith(QStringLiteral("/images/po-document/COSTS.XLSX")));
}

// Covers two requests made from a card. For the delivered quantities a newer press replaces an
// older one; for the quotation a waiting screen gives way to the viewer.
void TstPoRequested::deliveredQuantitiesAndQuote()
{
    auto &b = m_h->backend();
    b.on(kListOp, pageReply({orderJson("9001", "\"po_requsition\":\"2\""), orderJson("9002")}));
    b.on(QStringLiteral("ws-po-delivery-details"), [](const FakeBackend::Request &r) {
        if (r.field("order_id") == QLatin1String("9001")) {
            // The first order's answer takes 600 ms and names the grade "Old", so it would be
            // recognised at once if it reached the dialog.
            Reply slow = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                               "\"order_details\":[{\"grade_name\":\"Old\"}],\"order_quantity\":\"1\"");
            slow.delayMs = 600;
            return slow;
        }
        return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                     "\"order_details\":[{\"grade_name\":\"OPC 53\",\"order_quantity\":\"400\",\"delivery_quantity\":\"380\","
                                     "\"casting_unit_name\":\"Bags\"},{\"grade_name\":\"PPC\",\"order_quantity\":\"20\"}],"
                                     "\"delivery_quantity\":\"380\",\"order_quantity\":\"420\"");
    });
    FakeBackend::Reply quote =
        FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"quote_file_name\":\"Quote 9001\",\"quote_file_path\":\"http://127.0.0.1:1/q.pdf\"");
    // One second, so that the waiting screen can be examined and its buttons pressed before the
    // viewer replaces it.
    quote.delayMs = 1000;
    b.on(QStringLiteral("ws-po-vendor-quotation-pdf"), quote);
    PoRequestedView *v = openList(poArgs(QStringLiteral("Issued")));
    QVERIFY(settled(1));
    // Two presses: the first order answers late and is dropped.
    v->act(PoAction::DelQty, 0);
    v->act(PoAction::DelQty, 1);
    QVERIFY(b.waitFor(QStringLiteral("ws-po-delivery-details"), 2));
    QCOMPARE(b.last(QStringLiteral("ws-po-delivery-details")).fields.keys().mid(0, 2), (QStringList{"user_id", "order_id"}));
    QVERIFY(waitUntil([&] { return v->deliveryDialog() != nullptr; }));
    // The heading and the total are rows like the others. A unit is added after a space, "400
    // Bags", but "20" stays bare because that line has none, and a missing delivered quantity
    // gives an empty cell.
    QCOMPARE(v->deliveryDialog()->rows(), (QList<QStringList>{{"Grade", "PO Qty", "Deliver Qty"},
                                                              {"OPC 53", "400 Bags", "380 Bags"},
                                                              {"PPC", "20", ""},
                                                              {"Total", "420", "380"}}));
    QTest::qWait(50);
    screenshot(v->deliveryDialog(), QStringLiteral("accounts-po-delivered"));
    // Together with the 50 ms above this passes the 600 ms of the late answer. Row 1 is the first
    // grade below the heading and must not have turned into "Old".
    QTest::qWait(700);
    QCOMPARE(v->deliveryDialog()->rows().at(1).first(), QStringLiteral("OPC 53"));
    QVERIFY(v->deliveryDialog()->press(QStringLiteral("Close")));

    // "(Quote Received)": the quotation asked for by order, then shown in the PDF viewer.
    v->act(PoAction::QuoteReceived, 0);
    QVERIFY(b.waitFor(QStringLiteral("ws-po-vendor-quotation-pdf")));
    QCOMPARE(b.last(QStringLiteral("ws-po-vendor-quotation-pdf")).field("order_id"), QStringLiteral("9001"));
    // Before the answer the bar already holds the download and zoom icons; they do nothing yet.
    auto *waiting = waitForScreen<QuotePdf>();
    QVERIFY(waiting);
    for (const char *icon : {"downloadButton", "zoom-inButton", "zoom-outButton"}) {
        auto *button = waiting->findChild<QToolButton *>(QString::fromLatin1(icon));
        // The icon's name is the failure message, so a failing run says which of the three is
        // missing or hidden.
        QVERIFY2(button && button->isVisible(), icon);
    }
    screenshot(m_h->window(), QStringLiteral("accounts-quote-waiting"));
    QTest::mouseClick(waiting->findChild<QToolButton *>(QStringLiteral("downloadButton")), Qt::LeftButton);
    QTest::mouseClick(waiting->findChild<QToolButton *>(QStringLiteral("zoom-inButton")), Qt::LeftButton);
    // Neither press may open or close anything while there is no document to act on.
    QCOMPARE(ui::Navigator::instance().current(), waiting);
    // This wait has to outlast what remains of the one-second delay.
    auto *viewer = waitForScreen<ui::PdfViewer>();
    QVERIFY(viewer);
    // Its zoom buttons switch one flag: 700, 940, 700, whichever is pressed.
    QCOMPARE(viewer->columnWidth(), 700);
    QTest::mouseClick(viewer->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-outButton")), Qt::LeftButton);
    QCOMPARE(viewer->columnWidth(), 940);
    QTest::mouseClick(viewer->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-outButton")), Qt::LeftButton);
    QCOMPARE(viewer->columnWidth(), 700);
    QTest::mouseClick(viewer->titleBar()->findChild<QToolButton *>(QStringLiteral("zoom-inButton")), Qt::LeftButton);
    QCOMPARE(viewer->columnWidth(), 940);
    // A single pop takes the viewer away; the count that follows shows that the list was not
    // loaded again.
    ui::Navigator::instance().pop();
    QTest::qWait(100);
    QCOMPARE(b.count(kListOp), 1); // viewing changes nothing
}

ORVANE_TEST_MAIN(TstPoRequested)
#include "tst_porequested.moc"
