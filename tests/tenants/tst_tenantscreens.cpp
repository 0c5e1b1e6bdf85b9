// The tenant screens driven against the fake backend: the tenant list
// (first request, tabs from the counts, search from three characters, a
// superseded search dropped, the filter and the tab, load-more, a failed
// first page with "Retry", the contact dialog, "View Docs"), the rent
// receipts (request, rows, the receipt PDF), the dashboard card (hidden,
// shares, "View More"), and one walk against the demo fixtures from the hub
// to a tenant's receipts. Screenshots go to screenshots/tenants-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "TestSupport.h"
#include "TextChecks.h"

#include "core/Preferences.h"
#include "modules/budget/Budget.h"
#include "modules/budget/OverviewScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/tenants/RentREceiptScreen.h"
#include "modules/tenants/TenantManagementList.h"
#include "modules/tenants/TenantOverViewPage.h"
#include "modules/tenants/Tenants.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "modules/bookings/Bookings.h"
#include "ui/ScreenRegistry.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/Kit.h"
#include "ui/kit/RunText.h"

#include <QApplication>
#include <QScrollArea>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace orvane::projects {
// Declared by hand so that demoWalk can register these two modules.
void registerModule();
}
namespace orvane::signin {
void registerModule();
}

using namespace orvane;
using namespace orvane::tenants;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The fake backend files its handlers and the recorded requests under this operation name.
const QString kListOp = QStringLiteral("ws-project-tenant-list");

// The tower's id sits in the nested response, its name beside the project's. The tests see them
// again as towar_id "201" and in the title "SKYLINE HEIGHTS - TOWER A".
NotificationArgs skylineTenantArgs()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("101");
    a.project_name = QStringLiteral("Skyline Heights");
    a.towar_name = QStringLiteral("Tower A");
    a.response.towar_id = QStringLiteral("201");
    return a;
}

// The same place as a context, for screens built through the registry and not by a named route.
ProjectContext skylineTenantContext()
{
    return ProjectContext::fromArgs(skylineTenantArgs());
}

// The extra members are pasted in as raw JSON, so they have to begin with a comma. The id and name
// are not escaped; quotes in them would break the answer.
QByteArray tenantJson(const QString &id, const QString &name, const QByteArray &more = {})
{
    return "{\"tenant_id\":\"" + id.toUtf8() + "\",\"tenant_name\":\"" + name.toUtf8() + "\"" + more + "}";
}

// A successful answer around the given tenants. Members passed as more land beside tenant_list,
// not inside a tenant, and must begin with a comma too.
Reply listReply(const QByteArray &tenants, const QByteArray &more = {})
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"tenant_list\":[" + tenants + "]" + more);
}

// Gives null while another kind of screen is on top, so it can be polled inside waitUntil until
// the expected screen appears.
template <class T>
T *topScreen()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}
} // namespace

// The tests share one window and one fake backend. A handler set with on() can outlive its test,
// so a test sets the answers it relies on itself.
class TstTenantScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void listFirstRequestAndTabs();
    void listSearchFromThreeCharacters();
    void listDropsASupersededSearch();
    void listFilterThenTab();
    void listLoadMoreAppends();
    void listFailedFirstPageOffersRetry();
    void listContactAndDocuments();
    void receipts();
    void dashboardCard_data();
    void dashboardCard();
    void demoWalk();

private:
    // Null if the route did not lead to the tenant list.
    TenantManagementList *openList();
    std::unique_ptr<ScreenHarness> m_h;
    // Filled by the documents factory that listContactAndDocuments installs; empty means that
    // screen has not been asked for yet.
    std::optional<bookings::DocumentsArgs> m_docs;
    QString m_docsTower;
};

// Only the tenants module is registered for the whole class. demoWalk adds the others it needs
// when it runs.
void TstTenantScreens::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    tenants::registerModule();
}

// The kept search text outlives its screen on purpose, so it must be cleared here; otherwise a
// "lat" typed in one test would go out with the first request of the next.
void TstTenantScreens::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    TenantManagementList::keptSearch().clear();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
}

// The number stored here is what the requests send as user_id, so it has to be in place before the
// screen is pushed.
TenantManagementList *TstTenantScreens::openList()
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    ui::Navigator::instance().pushNamed(QStringLiteral("/tenantManagementScreen"), skylineTenantArgs());
    auto *screen = topScreen<TenantManagementList>();
    // The push may have brought up another screen or none; the caller then gets null and no window
    // is waited for.
    if (screen)
        (void)QTest::qWaitForWindowExposed(screen->window());
    return screen;
}

void TstTenantScreens::listFirstRequestAndTabs()
{
    auto &b = m_h->backend();
    Reply firstPage = listReply(tenantJson("7001", "Suresh Kale", R"(,"details":[{"year_name":"2025-26","amount_per_year":"120000","paid":"1"}])"),
                            R"(,"type":"1","transit_count":"0","rental_count":"4",
        "total_tenants":"4","signed_consents":"3","registered_paa":"1","offset":"20")");
    // The delay holds the answer back long enough for the checks on the loading state to run
    // before any tenant arrives.
    firstPage.delayMs = 300;
    b.on(kListOp, firstPage);
    TenantManagementList *screen = openList();
    QVERIFY(screen);
    QCOMPARE(screen->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(b.waitFor(kListOp));
    // Until the first answer the running figure stands in the list's place, alone.
    QVERIFY(screen->showsLoadingFigure());
    // Exactly one indicator: a second one, such as the list's own next to the figure, would fail
    // here.
    QCOMPARE(busyIndicatorsShown(screen), 1);
    const FakeBackend::Request first = b.last(kListOp);
    // The order of the first nine fields is part of the check. Fields after them are allowed and
    // not looked at.
    QCOMPARE(first.fields.keys().mid(0, 9), (QStringList{"user_id", "project_id", "towar_id", "offset", "type", "limit",
                                                         "search_data", "filter", "filter_type"}));
    QCOMPARE(first.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(first.field("towar_id"), QStringLiteral("201"));
    QCOMPARE(first.field("offset"), QStringLiteral("0"));
    // No tenant group is known before the first answer, so the type goes out empty. The answer's
    // own "type":"1" then picks the rental group.
    QCOMPARE(first.field("type"), QString());
    QCOMPARE(first.field("limit"), QStringLiteral("20"));
    QCOMPARE(first.field("filter"), QString());
    QCOMPARE(first.field("filter_type"), QString());
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    // The tenants are in the model before the figure has to be gone, so the two are waited for
    // separately.
    QVERIFY(waitUntil([&] { return !screen->showsLoadingFigure(); }));
    // " (Paid)" stands right behind its value.
    QTest::qWait(50);
    // Without this flag the loop would pass when no sub value was found at all.
    bool paidSeen = false;
    for (QWidget *sub : screen->findChildren<QWidget *>(QStringLiteral("rowSubValue"))) {
        auto *row = sub->parentWidget();
        auto *value = row->findChild<QWidget *>(QStringLiteral("rowValue"));
        QVERIFY(value);
        // The gap runs from the right edge of the value to the left edge of the sub value, and at
        // most 2 pixels are allowed.
        QVERIFY(sub->x() - (value->x() + value->width()) <= 2);
        paidSeen = true;
    }
    QVERIFY(paidSeen);
    // Only the rental tab, drawn as chosen; the counters bar.
    QVERIFY(!screen->transitTab()->isVisible());
    // The first answer counts 0 in transit and 4 in rental, so one tab is left.
    QVERIFY(screen->rentalTab()->isVisible());
    QVERIFY(screen->rentalTab()->property("chosen").toBool());
    // The counters are, in order, the total tenants, the signed consents and the registered PAA of
    // the first answer.
    QCOMPARE(screen->counters(), (QStringList{"4", "3", "1"}));
    // Later answers with other counts leave the tabs alone.
    b.on(kListOp, listReply(tenantJson("7001", "Suresh Kale"), R"(,"type":"2","transit_count":"5","rental_count":"0")"));
    // Three characters start a new search. Its answer says the opposite of the first one, 5 in
    // transit and 0 in rental under type 2, and none of that may reach the tabs.
    screen->searchField()->setText(QStringLiteral("sur"));
    QVERIFY(b.waitFor(kListOp, 2));
    // The checks below expect nothing to change, so there is no event to wait for; the pause gives
    // the second answer time to do its work.
    QTest::qWait(100);
    QVERIFY(!screen->transitTab()->isVisible());
    QCOMPARE(screen->tenantGroup(), QStringLiteral("1"));
}

void TstTenantScreens::listSearchFromThreeCharacters()
{
    auto &b = m_h->backend();
    // An empty transit count is told apart from "0" by its text, so the tab must not be hidden.
    b.on(kListOp, listReply(tenantJson("7001", "Suresh Kale"), R"(,"transit_count":"","rental_count":"2","type":"1")"));
    TenantManagementList *screen = openList();
    QVERIFY(b.waitFor(kListOp));
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    QVERIFY(screen->transitTab()->isVisible()); // an empty count is not "0"
    QTest::keyClicks(screen->searchField(), QStringLiteral("la"));
    // Each key press sends a request: the first one of the screen plus two for "l" and "a" makes
    // three. The short text is sent as an empty search.
    QVERIFY(b.waitFor(kListOp, 3));
    QCOMPARE(b.last(kListOp).field("search_data"), QString());
    QTest::keyClicks(screen->searchField(), QStringLiteral("t"));
    QVERIFY(b.waitFor(kListOp, 4));
    // The third character reaches the limit, so the whole text is sent, and the paging starts over
    // at 0.
    QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("lat"));
    QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
    // The text stays for the next visit, and the first request uses it.
    m_h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // The requests of the first visit are dropped, so that the next wait can only be met by the
    // reopened screen.
    b.clearRequests();
    TenantManagementList *again = openList();
    QCOMPARE(again->searchField()->text(), QStringLiteral("lat"));
    QVERIFY(b.waitFor(kListOp));
    QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("lat"));
}

void TstTenantScreens::listDropsASupersededSearch()
{
    auto &b = m_h->backend();
    // Two tenants to start with, so that a size of 1 later proves a search answer has replaced the
    // list.
    b.on(kListOp, listReply(tenantJson("7001", "Suresh Kale") + "," + tenantJson("7002", "Lata More")));
    TenantManagementList *screen = openList();
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 2; }));
    Reply slow = listReply(tenantJson("7001", "Suresh Kale"));
    // Both searches must overlap: 400 ms keeps the first one open while the second is asked and
    // answered.
    slow.delayMs = 400;
    b.onNext(kListOp, slow);                                        // "sur": slow
    b.on(kListOp, listReply(tenantJson("7002", "Lata More")));      // "lat": at once
    screen->searchField()->setText(QStringLiteral("sur"));
    // The slow answer is for one use. Waiting until the request for "sur" has arrived makes sure
    // that it takes that answer and not the one for "lat".
    QVERIFY(b.waitFor(kListOp, 2));
    screen->searchField()->setText(QStringLiteral("lat"));
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    // 600 ms is longer than the 400 ms delay, so a late answer would have shown itself by now.
    QTest::qWait(600); // the older search's answer has come and gone
    QCOMPARE(screen->tenants().size(), 1);
    // Both answers hold one tenant, so the size cannot tell them apart; the name does.
    QCOMPARE(screen->tenants().at(0).tenant_name, std::optional<QString>(QStringLiteral("Lata More")));
}

void TstTenantScreens::listFilterThenTab()
{
    auto &b = m_h->backend();
    // The filter choices come with the list answer itself, so the first page has to be in before
    // the button is pressed.
    b.on(kListOp, listReply(tenantJson("7001", "Suresh Kale"), R"(,"type":"1","transit_count":"1","rental_count":"2",
        "filter_arr":[{"id":"1","title":"Consent Signed","type":"doc"},{"id":"3","title":"Rent Pending","type":"rent"}])"));
    TenantManagementList *screen = openList();
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    auto *filter = screen->findChild<QToolButton *>(QStringLiteral("filterButton"));
    QTest::mouseClick(filter, Qt::LeftButton);
    auto *dialog = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("SORT BY"));
    QCOMPARE(dialog->lines(), (QStringList{"Consent Signed", "Rent Pending"}));
    // Lines are counted from 0, so this is "Rent Pending". The request must then carry that
    // entry's id 3 and type rent, not its position.
    QVERIFY(dialog->tapLine(1));
    QVERIFY(b.waitFor(kListOp, 2));
    QCOMPARE(b.last(kListOp).field("filter"), QStringLiteral("3"));
    QCOMPARE(b.last(kListOp).field("filter_type"), QStringLiteral("rent"));
    // A new filter gives a new list, so the offset returns to 0.
    QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
    // "Transit": the filter emptied, its type kept.
    QTest::mouseClick(screen->transitTab(), Qt::LeftButton);
    QVERIFY(b.waitFor(kListOp, 3));
    // The transit group is sent as "2", against "1" for rental.
    QCOMPARE(b.last(kListOp).field("type"), QStringLiteral("2"));
    QCOMPARE(b.last(kListOp).field("filter"), QString());
    QCOMPARE(b.last(kListOp).field("filter_type"), QStringLiteral("rent"));
    QVERIFY(screen->transitTab()->property("chosen").toBool());
}

void TstTenantScreens::listLoadMoreAppends()
{
    auto &b = m_h->backend();
    QByteArray page;
    // Twenty tenants fill a page exactly, as the limit sent with a request is 20.
    for (int i = 0; i < 20; ++i)
        page += (i ? "," : "") + tenantJson(QString::number(7100 + i), QStringLiteral("Tenant %1").arg(i));
    // The offset in this answer is what the next request must send back.
    b.onNext(kListOp, listReply(page, R"(,"offset":"20")"));
    b.on(kListOp, listReply(tenantJson("7200", "Lata More")));
    TenantManagementList *screen = openList();
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 20; }));
    // The controller is driven directly, so the test does not depend on scroll positions or card
    // heights.
    screen->list()->controller()->loadMore();
    QVERIFY(b.waitFor(kListOp, 2));
    QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("20"));
    // 20 + 1: the second page is added behind the first and does not replace it.
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 21; }));
    QCOMPARE(screen->tenants().last().tenant_name, std::optional<QString>(QStringLiteral("Lata More")));
}

void TstTenantScreens::listFailedFirstPageOffersRetry()
{
    auto &b = m_h->backend();
    // The server error is given once; the request made by "Retry" then gets the good answer below.
    b.onNext(kListOp, Reply{500, QByteArray("{}")});
    b.on(kListOp, listReply(tenantJson("7001", "Suresh Kale")));
    TenantManagementList *screen = openList();
    // The failure has to show as a state of the list, because "Retry" is looked for inside the
    // screen.
    QVERIFY(waitUntil([&] { return screen->list()->state() == ui::PagedListBase::State::Failed; }));
    QVERIFY(clickButton(screen, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    // A failed first page is told in the list alone; an alert on top of it would be a second
    // message.
    QVERIFY(noAlertOpen());
}

void TstTenantScreens::listContactAndDocuments()
{
    auto &b = m_h->backend();
    // One tenant carries the edge cases for the card: no mobile number, a raised receipt flag, a
    // white label colour and a brokerage of "0", whose row must be missing.
    b.on(kListOp, listReply(tenantJson("7002", "Lata More", R"(,"mobile":"","doc_name_5":"1","tenant_flag_opt":"2",
        "user_residnt_name":"Non-Resident","label_color":"#ffffff","brokerage":"0")")));
    // This factory takes the place of the documents page. It records what the page would be given
    // and returns a blank widget, so the checks see the arguments and nothing else.
    ui::ScreenRegistry::instance().add<bookings::DocumentsArgs>([this](const bookings::DocumentsArgs &args, const ProjectContext &ctx) {
        m_docs = args;
        m_docsTower = ctx.towerId;
        return new QWidget;
    });
    TenantManagementList *screen = openList();
    QVERIFY(waitUntil([&] { return screen->tenants().size() == 1; }));
    QTest::qWait(50);
    QWidget *card = screen->list()->cardForRow(0);
    QVERIFY(card);
    QVERIFY(card->findChild<QWidget *>(QStringLiteral("redFlag")));
    QVERIFY(!showsText(card, QStringLiteral("Brokerage")));
    screenshot(m_h->window(), QStringLiteral("tenants-list"));
    QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("contactButton")), Qt::LeftButton);
    // The empty mobile number must be replaced by a readable text in the dialog.
    QVERIFY(waitUntil([] { return showsText(QApplication::activeWindow(), QStringLiteral("Mobile Number : No Record Found")); }));
    // The dialog goes first, so that the next click reaches the card.
    closeAllDialogs();
    QTest::mouseClick(card->findChild<QPushButton *>(QStringLiteral("viewDocs")), Qt::LeftButton);
    // The factory runs when the page is opened, so its record is the sign that the click has
    // worked.
    QVERIFY(waitUntil([&] { return m_docs.has_value(); }));
    QCOMPARE(m_docs->holderId.value(), QStringLiteral("7002"));
    // This spelling is the value the list passes on, so it must match letter for letter.
    QCOMPARE(m_docs->kind, QStringLiteral("TENANAT"));
    QCOMPARE(m_docs->holderName, QStringLiteral("Lata More"));
    QCOMPARE(m_docs->plotFlag, QStringLiteral("0"));
    QCOMPARE(m_docs->compensation, true);
    // The tower does not travel in the arguments but in the context handed over beside them.
    QCOMPARE(m_docsTower, QStringLiteral("201"));
    ui::ScreenRegistry::instance().remove<bookings::DocumentsArgs>();
}

void TstTenantScreens::receipts()
{
    auto &b = m_h->backend();
    // The first payment has all fields but a remark; the second has just an amount and a remark,
    // and above all no receipt.
    b.on(QStringLiteral("ws-tenant-payment-list"),
         FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                               R"("tenant_payment_list":[{"paid_amount":"216000","tenant_date_punch":"05-04-2024",
            "tenant_pay_mode":"NEFT","tenant_invoice_sr_no":"RR-2024-017","payment_receipt":"http://127.0.0.1:9/r.pdf"},
            {"paid_amount":"25000","remark":"Shifting"}])"));
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Clearing the tower makes this the whole project: the title loses its " - TOWER A" and
    // towar_id goes out empty.
    ProjectContext whole = skylineTenantContext();
    whole.towerId.clear();
    whole.towerName.clear();
    // Built through the registry by its argument type. A null or another widget type is caught by
    // the check after the cast.
    QWidget *w = ui::ScreenRegistry::instance().create(RentReceiptArgs{.tenantId = QStringLiteral("7001")}, whole);
    auto *screen = qobject_cast<RentREceiptScreen *>(w);
    QVERIFY(screen);
    m_h->show(screen);
    QCOMPARE(screen->title(), QStringLiteral("SKYLINE HEIGHTS"));
    QVERIFY(b.waitFor(QStringLiteral("ws-tenant-payment-list")));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-tenant-payment-list"));
    // The order of the first four fields counts; fields behind them are not looked at.
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "tenant_id", "project_id", "towar_id"}));
    QCOMPARE(req.field("tenant_id"), QStringLiteral("7001"));
    QCOMPARE(req.field("towar_id"), QString());
    QVERIFY(waitUntil([&] { return screen->payments().size() == 2; }));
    // The values are shown as received, so the amount stays "216000" without currency sign or
    // grouping. "Flat No." is filled from tenant_invoice_sr_no, and a missing remark keeps its row
    // with an empty value.
    QCOMPARE(screen->rowsOf(0), (QList<QStringList>{{"Flat No.", "RR-2024-017"},
                                                    {"Payment On", "05-04-2024"},
                                                    {"Amount", "216000"},
                                                    {"Payment Mode", "NEFT"},
                                                    {"Remarks", ""}}));
    QVERIFY(showsText(screen, QStringLiteral("RENT RECEIPT")));
    // A payment without a receipt opens nothing.
    screen->openReceipt(1);
    // Nothing should happen, so there is nothing to wait for; the pause lets an unwanted viewer
    // appear before the check.
    QTest::qWait(50);
    QCOMPARE(ui::Navigator::instance().current(), screen);
    // The click goes to a fixed point near the tile's upper left corner.
    QTest::mouseClick(screen->paymentTiles().at(0), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(waitUntil([] { return topScreen<ui::PdfViewer>() != nullptr; }));
    QCOMPARE(topScreen<ui::PdfViewer>()->title(), QStringLiteral("Receipt"));
    // Only the address handed to the viewer is checked here; demoWalk follows a receipt until it
    // is loaded.
    QCOMPARE(topScreen<ui::PdfViewer>()->url(), QStringLiteral("http://127.0.0.1:9/r.pdf"));
}

void TstTenantScreens::dashboardCard_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("shown");
    // The module flag decides alone: with "0" the card stays away although pie figures are there.
    QTest::newRow("module 0") << QByteArray(R"("tenant_module":"0","tenant_pie":{"paaa":"1","tototal":"2"})") << false;
    QTest::newRow("module 1") << QByteArray(R"("tenant_module":"1","tenant_pie":{"paaa":"25","consents":"50","tototal":"200"},
        "tenant_rent":[{"name":"Monthly Rent","total":"8,64,000","paid":"7,20,000","balance":"1,44,000"}],
        "tenant_tab":{"total_tenant":"48","recidential":"36","non_recidential":"12"},
        "tenant_addintiona_area":[{"name":"Free of cost area","total":"2,400 Sq.Ft."}])") << true;
    // A missing flag counts like "0", even with tenant counts in the answer.
    QTest::newRow("no tenant_module") << QByteArray(R"("tenant_tab":{"total_tenant":"4"})") << false;
}

void TstTenantScreens::dashboardCard()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, shown);
    auto &b = m_h->backend();
    b.on(QStringLiteral("ws-tenant-dashbord"), FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members));
    // An empty list is enough for the screen that "View More" opens at the end.
    b.on(kListOp, listReply({}));
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // The card is part of a page and not a screen, so it gets a plain parent to live in.
    auto *holder = new QWidget;
    auto *card = qobject_cast<TenantOverViewPage *>(
        ui::ScreenRegistry::instance().create(tenants::TenantOverviewArgs{}, skylineTenantContext()));
    QVERIFY(card);
    // Setting a parent hides a Qt widget, hence the separate show() further down.
    card->setParent(holder);
    m_h->show(holder);
    card->show();
    QVERIFY(b.waitFor(QStringLiteral("ws-tenant-dashbord")));
    const FakeBackend::Request req = b.last(QStringLiteral("ws-tenant-dashbord"));
    QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    // A hidden card gives no sign to wait for, so both cases pause for the answer before isShown()
    // is read.
    QTest::qWait(150);
    QCOMPARE(card->isShown(), shown);
    if (!shown) {
        // A hidden card must also give up its space, or the page around it would keep a gap.
        QCOMPARE(card->size(), QSize(0, 0));
        return;
    }
    QVERIFY(card->width() > 0);
    QList<double> values;
    for (const ui::ChartData &p : card->chart()->points())
        values << p.value;
    // The points are percentages of tototal: 25 of 200 is 12.5 and 50 of 200 is 25; the third
    // point is the full 100.
    QCOMPARE(values, (QList<double>{12.5, 25, 100}));
    QVERIFY(card->shownTexts().contains(QStringLiteral("Monthly Rent")));
    QVERIFY(card->shownTexts().contains(QStringLiteral("200"))); // as received
    // Every text whole: the consent lines with their figures, the rent figures.
    const auto nothingCut = [card] {
        for (ui::AppText *t : card->findChildren<ui::AppText *>())
            if (t->isVisibleTo(card) && t->shownText() != t->fullText())
                return false;
        return true;
    };
    QVERIFY(nothingCut());
    for (const QString &caption : {QStringLiteral("PAAA:"), QStringLiteral("Consents:"), QStringLiteral("T.O.T:")})
        QVERIFY2(showsText(card, caption), qPrintable(caption));
    // A third of the window less 50, following the window.
    const QSize before = m_h->window()->size();
    // The division is on whole numbers: a window 1280 wide gives 426 - 50 = 376.
    QCOMPARE(card->width(), m_h->window()->width() / 3 - 50);
    m_h->window()->resize(1500, before.height());
    // The card follows the resize a little later, so its width is waited for: 1500 / 3 - 50 = 450.
    QVERIFY(waitUntil([&] { return card->width() == 1500 / 3 - 50; }));
    QVERIFY(nothingCut());
    m_h->window()->resize(before);
    QVERIFY(waitUntil([&] { return card->width() == before.width() / 3 - 50; }));
    screenshot(card, QStringLiteral("tenants-overview-card"));
    // In narrow windows as well (1100, and a 1600 screen at twice the scale:
    // 800), every text whole and no word broken: the card's figures go under
    // their captions and headings, its rent table folds its columns.
    const auto words = [](const QString &t) { return t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); };
    // The card shrinks to 1100 / 3 - 50 = 316 and then to 800 / 3 - 50 = 216.
    for (const int w : {1100, 800}) {
        m_h->window()->resize(w, before.height());
        QVERIFY2(waitUntil([&] { return card->width() == w / 3 - 50; }), qPrintable(QString::number(w)));
        // Pending layout and paint events are handled first, so that the texts are measured at the
        // new width.
        QCoreApplication::processEvents();
        const QStringList cut = cutTextProblems(card);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QVERIFY(nothingCut());
        // Only wrapping texts can break a word over two lines; the others are covered by
        // nothingCut.
        for (ui::AppText *t : card->findChildren<ui::AppText *>())
            if (t->isVisible() && t->style().wrap)
                QVERIFY2(words(t->shownLines().join(QLatin1Char(' '))) == words(t->fullText()), qPrintable(t->shownLines().join(" / ")));
        for (ui::RunText *t : card->findChildren<ui::RunText *>())
            QVERIFY2(words(t->shownLines().join(QLatin1Char(' '))) == words(t->text()), qPrintable(t->shownLines().join(" / ")));
        for (const QString &caption : {QStringLiteral("PAAA:"), QStringLiteral("Consents:"), QStringLiteral("T.O.T:")})
            QVERIFY2(showsText(card, caption), qPrintable(caption));
        screenshot(card, QStringLiteral("tenants-overview-card-%1").arg(w));
    }
    m_h->window()->resize(before);
    // The original width is back before the link is clicked, so the click does not depend on the
    // narrow layout.
    QVERIFY(waitUntil([&] { return card->width() == before.width() / 3 - 50; }));
    auto *link = card->findChild<ui::AppText *>(QStringLiteral("viewMoreLink"));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(waitUntil([] { return topScreen<TenantManagementList>() != nullptr; }));
    // The list must open for the card's own project and tower, both in its title and in its
    // request.
    QCOMPARE(topScreen<TenantManagementList>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
    QVERIFY(b.waitFor(kListOp));
    QCOMPARE(b.last(kListOp).field("towar_id"), QStringLiteral("201"));
}

void TstTenantScreens::demoWalk()
{
    auto &b = m_h->backend();
    // The fixtures are found from ORVANE_TEST_SOURCE_DIR, which has to name the source folder when
    // the test runs. They also get the backend's address, and the receipt link checked below
    // starts with it.
    DemoFixtures demo(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"), b.baseUrl());
    // The demo's own answers, over the handlers of the tests before.
    for (const QString &op : {kListOp, QStringLiteral("ws-tenant-payment-list"), QStringLiteral("ws-tenant-dashbord")})
        b.on(op, [&demo](const FakeBackend::Request &req) { return demo.answer(req); });
    // The fallback serves the operations that have no handler of their own, which the hub and the
    // other screens ask for on the way.
    b.setFallback([&demo](const FakeBackend::Request &req) { return demo.answer(req); });
    // The walk leaves the tenant screens, so the modules behind the hub and the overview must be
    // registered before those are built.
    signin::registerModule();
    projects::registerModule();
    budget::registerModule();
    tenants::registerModule();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));

    // ---- the hub of Skyline Heights, Tower A: "Tenant Management" ----
    QWidget *hubScreen = new projects::WorkProgressList(skylineTenantContext());
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    projects::GridList *tile = nullptr;
    // The tile is searched for again on each poll, as the tiles may not be there yet when the hub
    // is first shown.
    QVERIFY(waitUntil([&] {
        for (projects::GridList *t : hub->tiles())
            if (t->item().titleText() == QLatin1String("Tenant Management"))
                tile = t;
        return tile != nullptr;
    }));
    QTest::qWait(100);
    // The click is aimed at the middle of the tile's width, 20 pixels below its top.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
    QVERIFY(waitUntil([] { return topScreen<TenantManagementList>() != nullptr; }));
    auto *list = topScreen<TenantManagementList>();
    // The fixtures give one tenant on the first page, while the counters already speak of three;
    // the counters come from the answer and not from the loaded rows.
    QVERIFY(waitUntil([&] { return list->tenants().size() == 1; }));
    QCOMPARE(list->tenants().at(0).tenant_name, std::optional<QString>(QStringLiteral("Suresh Kale")));
    QVERIFY(list->rentalTab()->property("chosen").toBool());
    QCOMPARE(list->counters(), (QStringList{"3", "3", "1"}));
    list->list()->controller()->loadMore(); // the second page: Lata More
    QVERIFY(waitUntil([&] { return list->tenants().size() == 2; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("tenants-demo-list"));

    // ---- her documents page opens the receipts for a receipt flag; here the
    // receipts of Suresh Kale, as the documents page would open them ----
    QWidget *receipts = ui::ScreenRegistry::instance().create(RentReceiptArgs{.tenantId = QStringLiteral("7001")}, skylineTenantContext());
    // The receipts are pushed over the list, so the navigator's current screen can later be the
    // viewer opened from them.
    ui::Navigator::instance().push(receipts);
    auto *r = qobject_cast<RentREceiptScreen *>(receipts);
    QVERIFY(waitUntil([&] { return r->payments().size() == 3; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("tenants-demo-receipts"));
    r->openReceipt(0);
    QVERIFY(waitUntil([] { return topScreen<ui::PdfViewer>() != nullptr; }));
    auto *pdf = topScreen<ui::PdfViewer>();
    // The link in the fixtures must come out with the fake backend's own address, or the file
    // could not be fetched from it.
    QCOMPARE(pdf->url(), b.baseUrl() + QStringLiteral("/orvane-new/media/backend/tenants/rent-receipt-7001.pdf"));
    // The document is really loaded here, so the wait is given 8 seconds. Leaving the loading
    // state may also mean failure, which the next check rules out.
    QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 8000));
    QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);

    // ---- the overview of the same tower ends with the tenant card ----
    m_h->reset();
    // The overview is shown on a larger window than the other tests use; its size is put back at
    // the end.
    m_h->window()->resize(1920, 1080);
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    for (const QString &op : {QStringLiteral("ws-project-rccmodel"), QStringLiteral("ws-project-purchaseordermodel"),
                              QStringLiteral("ws-project-workordermodel"), QStringLiteral("ws-project-permissionmodel"),
                              QStringLiteral("ws-project-budgetmodel"), QStringLiteral("ws-project-salesmodel"),
                              QStringLiteral("ws-project-overview"), QStringLiteral("ws-project-budget-overview"),
                              QStringLiteral("ws-wo-company-payment-due"), QStringLiteral("ws-po-vender-payment-due")})
        b.on(op, [&demo](const FakeBackend::Request &req) { return demo.answer(req); });
    auto *overview = qobject_cast<budget::overview::OverviewScreen *>(
        ui::ScreenRegistry::instance().create(budget::OverviewArgs{}, skylineTenantContext()));
    m_h->show(overview);
    // All seven cards have to exist before one can be asked for by name.
    QVERIFY(waitUntil([&] { return overview->cardNames().size() == 7; }));
    auto *card = qobject_cast<TenantOverViewPage *>(overview->card(QStringLiteral("TenantOverViewPage")));
    QVERIFY(card);
    // The card exists before its data: it shows itself when an answer with the module flag "1" has
    // arrived.
    QVERIFY(waitUntil([&] { return card->isShown(); }));
    // The pauses from here on serve the picture; no check depends on them.
    QTest::qWait(1700);
    // The tenant card stands at the bottom of the page, so the page is scrolled to its end to
    // bring it into the picture.
    overview->scrollArea()->verticalScrollBar()->setValue(overview->scrollArea()->verticalScrollBar()->maximum());
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("tenants-overview-card"));
    m_h->window()->resize(1280, 800);
    b.setFallback({});
}

ORVANE_TEST_MAIN(TstTenantScreens)
#include "tst_tenantscreens.moc"
