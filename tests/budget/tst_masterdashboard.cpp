// The master dashboard: its one request, reading the answer (integers and
// numbers where the server promises them), the cell texts, where each group
// of a row leads, the header row that stays in place while the rows scroll
// under it and follows them sideways, and the Retry that replaces the
// endless animation when the answer is not a good one.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/budget/MasterDashboard.h"
#include "modules/contracts/Contracts.h"
#include "modules/sales/Sales.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::budget;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// The key for everything asked of the fake backend here: which reply to give, which request to
// wait for and how many were sent. It is also the last part of the request path that
// asksForTheUserOnly() compares.
const QString kDashOp = QStringLiteral("ws-get-web-master-dashboard");

// A row with every key the server sends, overridden by `extra` ("key":value pairs).
QByteArray dashRow(const QByteArray &name, const QByteArray &extra = {})
{
    // The JSON types matter as much as the values: the permission and invoice counts are bare
    // integers, while poDueAmount, totalOpenPo and others are numbers inside text. The reading
    // tests depend on this mix. The name goes in unescaped, so it must not hold a quote or a
    // backslash.
    QByteArray row = "{\"project_display_name\":\"" + name + "\",\"project_tower_id\":\"201\",\"project_id\":\"101\","
                     "\"poDueAmount\":\"1500000\",\"poOverDueAmount\":\"275000.5\",\"woDueAmount\":\"820000\","
                     "\"pendPerm\":3,\"issuePerm\":5,\"totalPerm\":10,\"totalOpenPo\":\"4\",\"poIssued\":\"18\","
                     "\"woIssued\":\"9\",\"totalOpenWo\":\"2\",\"total_sold\":\"64\",\"total_unsold\":\"56\","
                     "\"dpr\":\"02 Nov 2026\",\"dpr_url\":\"http://reports.example.test/dpr/r1.pdf\","
                     "\"po_invoice_paid\":22,\"po_invoice_unpaid\":6,\"wo_invoice_paid\":11,\"wo_invoice_unpaid\":3,"
                     "\"slab_id\":\"808\",\"po_invoice_paid_amount\":4875000.75,\"po_invoice_total_amount\":6125000.75,"
                     "\"po_invoice_total_unpaid\":1250000,\"wo_invoice_paid_amount\":2340000,"
                     "\"wo_invoice_total_amount\":2680000,\"wo_invoice_total_unpaid\":340000,\"group_flag\":\"0\","
                     "\"woWorkDoneAmount\":\"3160000\",\"TotalPORaise\":\"22\",\"TotalWORaise\":\"11\","
                     "\"collectable\":\"185000000\",\"collected\":\"142500000\",\"sales_balance\":\"42500000\","
                     "\"slab_name\":\"S8\",\"tower_name\":\"Tower A\"";
    // Later keys of a JSON object win when it is read.
    if (!extra.isEmpty())
        row += "," + extra;
    // The brace is added last, so that the pairs in `extra` still fall inside the object, after
    // the key they override.
    return row + "}";
}

// Builds a successful answer with error_code "0" around the given rows. With no rows the list is
// "[]", which is a good answer too and must load as an empty table.
Reply dashReply(const QList<QByteArray> &rows)
{
    QByteArray list = "[";
    // The comma goes before every row but the first, so two rows give "[a,b" and the closing
    // bracket is added with the envelope.
    for (int i = 0; i < rows.size(); ++i)
        list += (i ? "," : "") + rows.at(i);
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"master_dashboard\":" + list + "]");
}

// Reads a single row without a page or a request. A row that cannot be read comes back as a
// default-made element and not as an error, so overrides passed through here must keep the types
// the model accepts; null is accepted for the optional keys.
model::MasterDashboardElement elementOf(const QByteArray &json)
{
    auto parsed = fromJsonText<model::MasterDashboardElement>(json);
    return parsed ? parsed.value() : model::MasterDashboardElement{};
}

// What the five targets were asked to open.
struct DashOpened {
    // Either the screen name of the argument type or a route. Routes begin with a slash, and
    // taps() uses that to decide which fields to check.
    QString key;
    ProjectContext context;
    ui::ScreenDoor door;
    NotificationArgs args;
};
// Kept outside the test class so that the registered factories can reach it without capturing
// anything. It gathers entries in the order of opening, and cleanup() empties it, so a size of 1
// means exactly one screen was opened by the current test.
QList<DashOpened> dashOpened;

// Registers a factory for the screen belonging to Args that notes what it was given and returns an
// empty widget named after the screen. The Navigator therefore has a real widget to show, while
// the real module's screen and its requests stay out of the test.
template <class Args>
void dashRecord()
{
    ui::ScreenRegistry::instance().add<Args>([](const Args &args, const ProjectContext &ctx) -> QWidget * {
        // The arguments are packed in a ScreenDoor, so one list can hold different argument types;
        // a test gets them back with door.args<T>(), naming the type it expects.
        dashOpened << DashOpened{QString::fromLatin1(Args::screen), ctx, ui::ScreenDoor(args), {}};
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(Args::screen));
        return w;
    });
}

} // namespace

// Each private slot is one test, and Qt Test runs a slot once for every row of the function with
// the same name and the ending _data. All of them share one window and one fake backend, so a test
// may rely only on what cleanup() puts back, not on what an earlier test left.
class TstMasterDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void asksForTheUserOnly();
    void readingTheAnswer_data();
    void readingTheAnswer();
    void failuresShowRetry_data();
    void failuresShowRetry();
    void cellTexts_data();
    void cellTexts();
    void reportLink_data();
    void reportLink();
    void taps_data();
    void taps();
    void reportLinkOpensOnlyThePdf();
    void scrolling();
    void screenshots();

private:
    // Returns the page once its rows are loaded, or nullptr if the request or the loading did not
    // happen in time. Callers must check the pointer with QVERIFY before they use it.
    MasterDashboard *openDashboard(const QList<QByteArray> &rows, QSize size = QSize(1280, 800));
    // Made once in initTestCase() and used by every test; cleanup() resets it instead of making a
    // new one.
    std::unique_ptr<ScreenHarness> m_h;
};

void TstMasterDashboard::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
}

// Qt Test calls this after every test and after every data row, also when a check failed half way.
// The registries, the observer and the preferences are reached through global access, so what a
// test registers would otherwise be met by the next one.
void TstMasterDashboard::cleanup()
{
    m_h->reset();
    dashOpened.clear();
    ui::ScreenRegistry::instance().clear();
    // reportLinkOpensOnlyThePdf() sets an observer that writes to a list on its own stack. It has
    // to go before another document is opened, or it would write to a list that no longer exists.
    ui::DocumentOpener::setObserver({});
    // openDashboard() can set another size, and the positions that tests compute depend on the
    // size of the viewport.
    m_h->window()->resize(1280, 800);
}

MasterDashboard *TstMasterDashboard::openDashboard(const QList<QByteArray> &rows, QSize size)
{
    // The number becomes the user_id of the request, so it is stored before the page exists.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->window()->resize(size);
    // The reply is registered before the page is made and shown, so that the request finds it
    // whenever the page sends it.
    m_h->backend().on(kDashOp, dashReply(rows));
    auto *page = new MasterDashboard;
    m_h->show(page);
    // Two waits in order: first that the request reached the backend, then that the page has read
    // the reply. The second is needed because the state changes only after the answer has been
    // handled.
    if (!m_h->backend().waitFor(kDashOp) || !waitUntil([&] { return page->state() == MasterDashboard::State::Loaded; }))
        return nullptr;
    // Lets the event loop deliver pending layout and paint events, since callers go on to read
    // cell rectangles and scroll bar ranges.
    QTest::qWait(20);
    return page;
}

void TstMasterDashboard::asksForTheUserOnly()
{
    auto &b = m_h->backend();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // onNext() serves the first request only and on() those after it. The first answer holds a
    // count as text and fails; the request sent by Retry gets two good rows.
    b.onNext(kDashOp, dashReply({dashRow("A", "\"pendPerm\":\"3\"")}));
    b.on(kDashOp, dashReply({dashRow("Skyline Heights - Tower A"), dashRow("Green Acres")}));
    auto *page = new MasterDashboard;
    // The page is in the loading state from its construction, before it is shown or any answer can
    // have arrived.
    QCOMPARE(page->state(), MasterDashboard::State::Loading);
    m_h->show(page);
    QVERIFY(b.waitFor(kDashOp));
    const FakeBackend::Request req = b.last(kDashOp);
    QCOMPARE(req.path, QStringLiteral("/orvane-new/ws-get-web-master-dashboard"));
    // The whole list is compared, so an additional field, such as a project id, fails the test
    // just as a missing one does.
    QCOMPARE(req.fields.keys(), (QStringList{"user_id", "device_details", "device_type"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    // A count sent as text makes the answer unreadable: Retry, not the animation for ever.
    QVERIFY(waitUntil([&] { return page->state() == MasterDashboard::State::Failed; }));
    QVERIFY(page->retryButton()->isVisible());
    QVERIFY(!page->animation()->isVisible());
    QVERIFY(page->table()->rows().isEmpty());
    QVERIFY(clickButton(page, QStringLiteral("Retry")));
    // The 2 counts all requests so far, including the one that failed, so this waits for the
    // request that the click on Retry sends.
    QVERIFY(b.waitFor(kDashOp, 2));
    QVERIFY(waitUntil([&] { return page->state() == MasterDashboard::State::Loaded; }));
    QCOMPARE(page->table()->rows().size(), 2);
    QCOMPARE(page->table()->rows().at(1).project_display_name, QStringLiteral("Green Acres"));
    QVERIFY(page->table()->isVisible());
    // One request per creation of the page: shown again, it does not ask again.
    page->hide();
    page->show();
    // Gives an unwanted third request time to reach the backend; without the wait the count below
    // could pass too early.
    QTest::qWait(30);
    QCOMPARE(b.count(kDashOp), 2);
}

// `extra` overrides keys of the standard row, and `readable` says whether the whole answer can
// then be read. Integer keys refuse text and decimals, amount keys take 12500 as well as
// 4875000.75 but no text, and text keys refuse numbers. Null is accepted in all three kinds.
void TstMasterDashboard::readingTheAnswer_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("readable");
    QTest::newRow("integers as promised") << QByteArray() << true;
    QTest::newRow("pendPerm as text") << QByteArray("\"pendPerm\":\"3\"") << false;
    QTest::newRow("totalPerm with decimals") << QByteArray("\"totalPerm\":2.5") << false;
    // The unpaid total is an integer key although it holds money, so 3400.5 is refused, while the
    // paid amounts beside it may have decimals.
    QTest::newRow("wo_invoice_total_unpaid real") << QByteArray("\"wo_invoice_total_unpaid\":3400.5") << false;
    QTest::newRow("paid amount as text") << QByteArray("\"po_invoice_paid_amount\":\"12\"") << false;
    QTest::newRow("an integer amount") << QByteArray("\"wo_invoice_paid_amount\":12500") << true;
    QTest::newRow("nulls") << QByteArray("\"pendPerm\":null,\"dpr\":null,\"po_invoice_paid_amount\":null") << true;
    QTest::newRow("dpr as a number") << QByteArray("\"dpr\":5") << false;
    QTest::newRow("tower id as a number") << QByteArray("\"project_tower_id\":201") << false;
}

void TstMasterDashboard::readingTheAnswer()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, readable);
    const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"master_dashboard\":[" + dashRow("A", extra) + "]}}";
    auto parsed = model::masterDashboardFromJson(body);
    // The answer holds a single row, and one key of the wrong type in it makes the entire answer
    // unreadable; the row is not dropped and the key is not skipped.
    QCOMPARE(bool(parsed), readable);
    if (!readable)
        return;
    QVERIFY(parsed->Response);
    const model::MasterDashboardElement &e = parsed->Response->master_dashboard.at(0);
    // Only the "nulls" row contains this word. There the three keys must come out as empty
    // optionals, not as 0 or as empty text; in the other readable rows pendPerm keeps the 3 of
    // dashRow().
    if (extra.contains("null")) {
        QVERIFY(!e.pendPerm);
        QVERIFY(!e.dpr);
        QVERIFY(!e.po_invoice_paid_amount);
    } else {
        QCOMPARE(e.pendPerm, std::optional<qint64>(3));
    }
    // Written back: the same keys in the same order.
    const QByteArray written = model::masterDashboardToJson(parsed.value());
    auto again = model::masterDashboardFromJson(written);
    QVERIFY(again);
    const QJsonObject first = QJsonDocument::fromJson(written).object()["Response"].toObject()["master_dashboard"].toArray().at(0).toObject();
    // dashRow() sends 37 keys. This check runs for the "nulls" row as well, so a null value must
    // still be written with its key and not left out.
    QCOMPARE(first.keys().size(), 37);
    // The order is looked up in the raw bytes because QJsonObject sorts its keys and would hide
    // the order in which they were written.
    QVERIFY(written.indexOf("\"project_display_name\"") < written.indexOf("\"poDueAmount\""));
    QVERIFY(written.indexOf("\"slab_name\"") < written.indexOf("\"tower_name\""));

    // The root without Response, and a list left out.
    auto bare = model::masterDashboardFromJson("{}");
    QVERIFY(bare);
    QVERIFY(!bare->Response);
    auto empty = model::masterDashboardFromJson("{\"Response\":{\"error_code\":\"0\",\"master_dashboard\":null}}");
    QVERIFY(empty && empty->Response && empty->Response->master_dashboard.isEmpty());
}

// Each reply fails at a different stage: the HTTP status, the error_code, the missing Response,
// the JSON itself and the type of one key in a row. The page must end in the same state for all
// five.
void TstMasterDashboard::failuresShowRetry_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::newRow("status 500") << Reply{500, QByteArray("{}")};
    // The message text is there to be looked for: failuresShowRetry() checks that the page does
    // not show it.
    QTest::newRow("error_code 1") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No projects"));
    QTest::newRow("no Response") << FakeBackend::json("{\"error_code\":\"0\"}");
    QTest::newRow("not JSON") << FakeBackend::json("<html>busy</html>");
    QTest::newRow("a count of the wrong type") << dashReply({dashRow("A", "\"issuePerm\":\"5\"")});
}

// The reply is set with on() and not onNext(), so the backend would give the same failure to a
// repeated request. The test stops at the Retry button and does not click it.
void TstMasterDashboard::failuresShowRetry()
{
    QFETCH(Reply, reply);
    auto &b = m_h->backend();
    b.on(kDashOp, reply);
    auto *page = new MasterDashboard;
    m_h->show(page);
    QVERIFY(b.waitFor(kDashOp));
    QVERIFY(waitUntil([&] { return page->state() == MasterDashboard::State::Failed; }));
    QVERIFY(page->retryButton()->isVisible());
    QVERIFY(!page->table()->isVisible());
    // Nothing of the server's msg and no alert.
    QVERIFY(!showsText(page, QStringLiteral("No projects")));
    QVERIFY(noAlertOpen());
}

void TstMasterDashboard::cellTexts_data()
{
    // `texts` holds one entry for each sub-cell of the group, in the order from left to right that
    // the sub index of cellRect() also uses. The group travels as an int and is cast back in
    // cellTexts().
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("texts");
    const int perm = int(DashboardGroup::Permission), orders = int(DashboardGroup::Orders),
              inv = int(DashboardGroup::Invoices), amount = int(DashboardGroup::InvoiceAmount),
              pay = int(DashboardGroup::Payments), sales = int(DashboardGroup::Sales), dpr = int(DashboardGroup::Dpr);
    // The order is total, pending, issued: totalPerm 10, pendPerm 3, issuePerm 5. Missing counts
    // in this group show 0, unlike the order and invoice counts, which show a dash.
    QTest::newRow("permission counts") << QByteArray() << perm << QStringList{"10", "3", "5"};
    QTest::newRow("permission counts missing")
        << QByteArray("\"totalPerm\":null,\"pendPerm\":null,\"issuePerm\":null") << perm << QStringList{"0", "0", "0"};
    // Each text pairs the PO figure with the WO figure: raised 22/11, open 4/2, issued 18/9. When
    // one side is missing only that side turns into a dash, as in "22/-".
    QTest::newRow("orders") << QByteArray() << orders << QStringList{"22/11", "4/2", "18/9"};
    QTest::newRow("orders with one side missing")
        << QByteArray("\"TotalWORaise\":null,\"totalOpenPo\":null") << orders << QStringList{"22/-", "-/2", "18/9"};
    // Here the pair is paid/unpaid, with one text for PO and one for WO, so the slash does not
    // mean the same as in the orders group.
    QTest::newRow("invoice counts") << QByteArray() << inv << QStringList{"22/6", "11/3"};
    QTest::newRow("invoice counts missing") << QByteArray("\"po_invoice_unpaid\":null") << inv << QStringList{"22/-", "11/3"};
    // The same figures go in for both halves to show the difference. PO gives 12,500.00/3,400.00.
    // WO is left ungrouped: the paid amount is a real number and shows as 12500.0, the unpaid one
    // is an integer and shows as 3400.
    QTest::newRow("invoice amounts: PO formatted, WO plain")
        << QByteArray("\"po_invoice_paid_amount\":12500,\"po_invoice_total_unpaid\":3400,"
                      "\"wo_invoice_paid_amount\":12500,\"wo_invoice_total_unpaid\":3400")
        << amount << QStringList{"12,500.00/3,400.00", "12500.0/3400"};
    // Digits are grouped in the Indian way: the last three together, then in twos. So 4875000.75
    // becomes 48,75,000.75 and 1250000 becomes 12,50,000.00.
    QTest::newRow("invoice amounts in lakhs") << QByteArray() << amount
                                              << QStringList{"48,75,000.75/12,50,000.00", "2340000.0/340000"};
    QTest::newRow("a negative amount") << QByteArray("\"po_invoice_paid_amount\":-1500") << amount
                                       << QStringList{"-1,500.00/12,50,000.00", "2340000.0/340000"};
    // Each text has two lines: due over overdue for PO, work done over due for WO. A missing
    // amount counts as zero and shows 0.00, whereas text that is not a number shows a dash, as the
    // next row checks.
    QTest::newRow("payments, overdue missing")
        << QByteArray("\"poDueAmount\":\"1500000\",\"poOverDueAmount\":null") << pay
        << QStringList{"15,00,000.00\n0.00", "31,60,000.00\n8,20,000.00"};
    QTest::newRow("payments, not a number") << QByteArray("\"woWorkDoneAmount\":\"n/a\",\"woDueAmount\":\"-1500\"") << pay
                                            << QStringList{"15,00,000.00\n2,75,000.50", "-\n-1,500.00"};
    // The collection figures are shown as the server sent them, without grouping:
    // 185000000/142500000. Missing second figures and a missing balance become 0, not a dash.
    QTest::newRow("sales") << QByteArray() << sales << QStringList{"64/56", "185000000/142500000", "42500000"};
    QTest::newRow("sales, second figures missing")
        << QByteArray("\"total_unsold\":null,\"collected\":null,\"sales_balance\":null") << sales
        << QStringList{"64/0", "185000000/0", "0"};
    QTest::newRow("dpr") << QByteArray() << dpr << QStringList{"02 Nov 2026"};
    // Missing and empty differ: null shows a dash, while an empty text stays empty, and
    // taps_data() expects a cell with an empty dpr to do nothing.
    QTest::newRow("dpr missing") << QByteArray("\"dpr\":null") << dpr << QStringList{"-"};
    QTest::newRow("dpr empty") << QByteArray("\"dpr\":\"\"") << dpr << QStringList{""};
}

void TstMasterDashboard::cellTexts()
{
    QFETCH(QByteArray, extra);
    QFETCH(int, group);
    QFETCH(QStringList, texts);
    QCOMPARE(dashboardCellTexts(elementOf(dashRow("A", extra)), DashboardGroup(group)), texts);
}

void TstMasterDashboard::reportLink_data()
{
    // This column holds a complete JSON value with its quotes, so that null can be tested beside
    // texts. An empty `text` means that the row must offer no link.
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("text");
    // The link shows the last part of the path, so /dpr/2026/r1.pdf becomes r1.pdf. Only http and
    // https addresses with a host give a link; the scheme may be in capitals.
    QTest::newRow("https") << QByteArray("\"https://reports.example.test/dpr/2026/r1.pdf\"") << QStringLiteral("r1.pdf");
    QTest::newRow("HTTP capitals") << QByteArray("\"HTTP://reports.example.test/R2.PDF\"") << QStringLiteral("R2.PDF");
    QTest::newRow("empty") << QByteArray("\"\"") << QString();
    QTest::newRow("missing") << QByteArray("null") << QString();
    QTest::newRow("a local file") << QByteArray("\"file:///etc/passwd\"") << QString();
    QTest::newRow("ftp") << QByteArray("\"ftp://reports.example.test/r1.pdf\"") << QString();
    QTest::newRow("no host") << QByteArray("\"http:///r1.pdf\"") << QString();
    QTest::newRow("a bare name") << QByteArray("\"r1.pdf\"") << QString();
}

void TstMasterDashboard::reportLink()
{
    QFETCH(QByteArray, url);
    QFETCH(QString, text);
    const model::MasterDashboardElement e = elementOf(dashRow("A", "\"dpr_url\":" + url));
    QCOMPARE(dashboardReportLinkText(e), text);
    // The text and the address must agree: a row has both or neither, so a link can never be shown
    // without an address to open.
    QCOMPARE(dashboardReportUrl(e).isEmpty(), text.isEmpty());
}

void TstMasterDashboard::taps_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("sub");
    // For the WO halves of the invoice counts and payments, group_flag picks the target: "1" opens
    // MycontractListView, "0" or a missing flag opens MyContractsView. The WO half of the invoice
    // amounts ignores this and opens the account screen.
    QTest::addColumn<QString>("opened"); // registry key or route, "" for nothing
    const int perm = int(DashboardGroup::Permission), orders = int(DashboardGroup::Orders),
              inv = int(DashboardGroup::Invoices), amount = int(DashboardGroup::InvoiceAmount),
              pay = int(DashboardGroup::Payments), sales = int(DashboardGroup::Sales), dpr = int(DashboardGroup::Dpr);
    QTest::newRow("permission") << QByteArray() << perm << 1 << QStringLiteral("/permissions");
    QTest::newRow("permission, counts missing") << QByteArray("\"totalPerm\":null") << perm << 0 << QStringLiteral("/permissions");
    QTest::newRow("orders") << QByteArray() << orders << 2 << QStringLiteral("AccountManagementView");
    QTest::newRow("invoices PO") << QByteArray() << inv << 0 << QStringLiteral("AccountManagementView");
    QTest::newRow("invoices WO, group 0") << QByteArray() << inv << 1 << QStringLiteral("MyContractsView");
    QTest::newRow("invoices WO, group 1") << QByteArray("\"group_flag\":\"1\"") << inv << 1 << QStringLiteral("MycontractListView");
    QTest::newRow("invoice amounts WO half") << QByteArray() << amount << 1 << QStringLiteral("AccountManagementView");
    QTest::newRow("payments PO") << QByteArray() << pay << 0 << QStringLiteral("AccountManagementView");
    QTest::newRow("payments WO, group 1") << QByteArray("\"group_flag\":\"1\"") << pay << 1 << QStringLiteral("MycontractListView");
    QTest::newRow("payments WO, group missing") << QByteArray("\"group_flag\":null") << pay << 1 << QStringLiteral("MyContractsView");
    QTest::newRow("sales") << QByteArray() << sales << 2 << QStringLiteral("SalesManagementView");
    // The cell and the link in it work apart: with no report address, a tap on the cell still
    // opens the progress report list. The next row is the other case, where an empty dpr makes the
    // cell inert.
    QTest::newRow("dpr cell") << QByteArray("\"dpr_url\":\"\"") << dpr << 0 << QStringLiteral("/dailyProgressReportScreen");
    QTest::newRow("dpr empty: inert") << QByteArray("\"dpr\":\"\"") << dpr << 0 << QString();
    // Group -1 is the project column, which belongs to no DashboardGroup; taps() then passes -1 as
    // the sub index too.
    QTest::newRow("project column: inert") << QByteArray() << -1 << 0 << QString();
}

void TstMasterDashboard::taps()
{
    QFETCH(QByteArray, extra);
    QFETCH(int, group);
    QFETCH(int, sub);
    QFETCH(QString, opened);
    dashRecord<accounts::AccountManagementArgs>();
    dashRecord<contracts::ContractorsArgs>();
    dashRecord<contracts::ContractCategoriesArgs>();
    dashRecord<sales::SalesHomeArgs>();
    // These two targets are opened by route with NotificationArgs, so they are registered apart
    // from the four that are found by their argument type. The pointer may be null and is then
    // recorded as empty arguments.
    for (const char *route : {"/permissions", "/dailyProgressReportScreen"}) {
        const QString r = QString::fromLatin1(route);
        ui::RouteRegistry::instance().add(r, [r](const NotificationArgs *args) -> QWidget * {
            dashOpened << DashOpened{r, {}, {}, args ? *args : NotificationArgs{}};
            auto *w = new QWidget;
            w->setObjectName(r);
            return w;
        });
    }
    // The tapped row comes second, behind one with project_id 999. If the table took the wrong
    // row, the checks for project 101 and tower A would fail.
    MasterDashboard *page = openDashboard({dashRow("Other", "\"project_id\":\"999\""), dashRow("Skyline Heights - Tower A", extra)});
    QVERIFY(page);
    MasterDashboardTable *table = page->table();
    // Sideways to the group, as a person would scroll, then a click in the second row.
    const int groupLeft = MasterDashboardTable::kFirstColumnWidth + qMax(0, group) * MasterDashboardTable::kGroupWidth;
    // Stopping 100 pixels short puts the left edge of the group at x = 100 in the viewport. For
    // the last groups QScrollBar limits the value to its maximum, so the position is read from
    // cellRect() afterwards and not assumed.
    table->horizontalScrollBar()->setValue(group < 0 ? 0 : groupLeft - 100);
    const QRect cell = table->cellRect(1, group, group < 0 ? -1 : sub);
    QPoint at = cell.center();
    // The centre of a progress report cell may lie on the link, which would open the PDF; 12
    // pixels below the top edge the tap belongs to the cell.
    if (group == int(DashboardGroup::Dpr))
        at = QPoint(cell.center().x(), cell.top() + 12); // above the link
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(20);
    if (opened.isEmpty()) {
        QVERIFY(dashOpened.isEmpty());
        // An inert cell must also leave the Navigator where it was, which covers a page opened by
        // a way that dashOpened does not record.
        QCOMPARE(ui::Navigator::instance().current(), page);
        return;
    }
    QCOMPARE(dashOpened.size(), 1);
    const DashOpened &o = dashOpened.first();
    QCOMPARE(o.key, opened);
    if (opened.startsWith(QLatin1Char('/'))) {
        QCOMPARE(o.args.project_id, QStringLiteral("101"));
        QCOMPARE(o.args.project_name, QStringLiteral("Skyline Heights - Tower A"));
        QCOMPARE(o.args.towar_name, QStringLiteral("Tower A"));
        QCOMPARE(o.args.response.towar_id, QStringLiteral("201"));
        if (opened == QLatin1String("/dailyProgressReportScreen")) {
            // The slab goes only to the daily progress report; the permission screen must get
            // none, as the other branch checks.
            QCOMPARE(o.args.response.slab_id, std::optional<QString>(QStringLiteral("808")));
            QCOMPARE(o.args.response.slab_no, std::optional<QString>(QStringLiteral("S8")));
        } else {
            QVERIFY(!o.args.response.slab_id);
        }
    } else {
        QCOMPARE(o.context.projectId, QStringLiteral("101"));
        QCOMPARE(o.context.towerId, QStringLiteral("201"));
        QCOMPARE(o.context.projectName, QStringLiteral("Skyline Heights - Tower A"));
        QCOMPARE(o.context.towerName, QStringLiteral("Tower A"));
        QCOMPARE(o.context.origin, QStringLiteral("Project"));
        if (opened == QLatin1String("MyContractsView")) { // every category and developer
            QCOMPARE(o.door.args<contracts::ContractorsArgs>()->categoryId, QString());
            QCOMPARE(o.door.args<contracts::ContractorsArgs>()->developerId, QString());
        }
    }
}

void TstMasterDashboard::reportLinkOpensOnlyThePdf()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/dailyProgressReportScreen"), [](const NotificationArgs *args) -> QWidget * {
        dashOpened << DashOpened{QStringLiteral("/dailyProgressReportScreen"), {}, {}, args ? *args : NotificationArgs{}};
        return new QWidget;
    });
    // Filled by the observer through a reference, so the list has to live until cleanup() removes
    // the observer.
    QList<ui::DocumentOpener::Opened> docs;
    ui::DocumentOpener::setObserver([&docs](const ui::DocumentOpener::Opened &o) { docs << o; });
    // The two rows are opposites. The first has a good link in a cell with an empty dpr, so only
    // the link can react; the second has a dpr but an address that gives no link, so only the cell
    // can.
    MasterDashboard *page = openDashboard({dashRow("Skyline Heights - Tower A", "\"dpr\":\"\""),
                                           dashRow("Riverside Towers", "\"dpr_url\":\"file:///etc/passwd\"")});
    QVERIFY(page);
    MasterDashboardTable *table = page->table();
    // The report group is at the right end of the table. The link rectangle is in viewport
    // coordinates and has to be in view before it can be clicked.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QTest::qWait(20);
    // A local file's address gives no link: a tap there is the cell's (the report list).
    QVERIFY(table->linkRect(1).isEmpty());
    const QRect link = table->linkRect(0);
    QVERIFY(!link.isEmpty());
    QVERIFY(table->viewport()->rect().contains(link));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, link.center());
    QVERIFY(waitUntil([&] { return qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()) != nullptr; }));
    auto *viewer = qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current());
    QCOMPARE(viewer->title(), QStringLiteral("r1.pdf"));
    // The viewer was opened on a web address, not on a local file.
    QVERIFY(!viewer->isFile());
    QCOMPARE(docs.size(), 1);
    QCOMPARE(docs.first().address, QUrl(QStringLiteral("http://reports.example.test/dpr/r1.pdf")));
    // The cell under the link did not fire with it (and its dpr is empty anyway).
    QVERIFY(dashOpened.isEmpty());
    // The viewer covers the dashboard, so it is closed and the dashboard must be current again
    // before the second click is sent to the table.
    ui::Navigator::instance().popPage(viewer);
    QTRY_COMPARE(ui::Navigator::instance().current(), page);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(1, int(DashboardGroup::Dpr)).center());
    QCOMPARE(dashOpened.size(), 1);
    QCOMPARE(dashOpened.first().args.project_name, QStringLiteral("Riverside Towers"));
    // Still the one document from the first click: tapping the cell without a link opened the list
    // and no PDF.
    QCOMPARE(docs.size(), 1);
}

void TstMasterDashboard::scrolling()
{
    QList<QByteArray> rows;
    for (int i = 0; i < 300; ++i)
        rows << dashRow("Project " + QByteArray::number(i + 1));
    MasterDashboard *page = openDashboard(rows);
    QVERIFY(page);
    MasterDashboardTable *table = page->table();
    QWidget *header = table->headerRow();
    // The header has the full width of the content, wider than the 1280 pixel window, which is why
    // a sideways bar is needed. Its maximum is that width less the viewport's.
    QCOMPARE(header->width(), 2300);
    QVERIFY(table->horizontalScrollBar()->isVisible());
    QVERIFY(table->verticalScrollBar()->isVisible());
    QCOMPARE(table->horizontalScrollBar()->maximum(), 2300 - table->viewport()->width());
    // Rows are 73 pixels high, so 300 of them make 21900; the bar ends where the last row touches
    // the bottom of the viewport.
    QCOMPARE(table->verticalScrollBar()->maximum(), 300 * 73 - table->viewport()->height());
    // Both starting positions are taken before any scrolling; the checks below compare against
    // them.
    const QPoint headerAt = header->mapTo(page, QPoint(0, 0));
    const QRect firstCell = table->cellRect(0, int(DashboardGroup::Orders));

    // Sideways: header and rows move together.
    table->horizontalScrollBar()->setValue(500);
    QTest::qWait(10);
    QCOMPARE(header->mapTo(page, QPoint(0, 0)), headerAt - QPoint(500, 0));
    QCOMPARE(table->cellRect(0, int(DashboardGroup::Orders)).topLeft(), firstCell.topLeft() - QPoint(500, 0));

    // Up and down: the rows move under a header that stays put; the sideways bar stays.
    table->verticalScrollBar()->setValue(73 * 150);
    // repaint() paints at once, so paintedRows() below tells of the new position and not of an
    // earlier paint.
    table->viewport()->repaint();
    QCOMPARE(header->mapTo(page, QPoint(0, 0)), headerAt - QPoint(500, 0));
    QCOMPARE(table->horizontalScrollBar()->value(), 500);
    QCOMPARE(table->cellRect(150, int(DashboardGroup::Orders)).top(), 0);
    // Only the rows in view are painted.
    const auto painted = table->paintedRows();
    QCOMPARE(painted.first, 150);
    // A window 800 pixels high has room for about 11 rows of 73 pixels; the limit of 15 leaves
    // some margin yet fails clearly if all 300 are painted.
    QVERIFY(painted.second - painted.first < 15);

    // A row under the header is tapped where it shows, not where it was.
    ui::RouteRegistry::instance().add(QStringLiteral("/permissions"), [](const NotificationArgs *args) -> QWidget * {
        dashOpened << DashOpened{QStringLiteral("/permissions"), {}, {}, args ? *args : NotificationArgs{}};
        return new QWidget;
    });
    // The permission group is next to the project column and was partly or wholly scrolled out by
    // the 500 pixels.
    table->horizontalScrollBar()->setValue(0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(151, int(DashboardGroup::Permission)).center());
    QCOMPARE(dashOpened.size(), 1);
    // Row indexes start at 0 and the names at 1, so the row with index 151, second from the top
    // now, is "Project 152".
    QCOMPARE(dashOpened.first().args.project_name, QStringLiteral("Project 152"));
}

void TstMasterDashboard::screenshots()
{
    // The rows differ so that one picture shows the ordinary case, an empty report cell without a
    // link, a missing overdue amount, and missing counts and collection.
    MasterDashboard *page = openDashboard({dashRow("Skyline Heights - Tower A"),
                                           dashRow("Skyline Heights - Tower B", "\"dpr\":\"\",\"dpr_url\":\"\""),
                                           dashRow("Green Acres", "\"group_flag\":\"1\",\"poOverDueAmount\":null"),
                                           dashRow("Riverside Towers", "\"totalPerm\":null,\"collected\":null")});
    QVERIFY(page);
    screenshot(m_h->window(), QStringLiteral("budget-master-dashboard"));
    page->table()->horizontalScrollBar()->setValue(page->table()->horizontalScrollBar()->maximum());
    QTest::qWait(20);
    screenshot(m_h->window(), QStringLiteral("budget-master-dashboard-sideways"));

    // The empty answer: the header row and no rows.
    MasterDashboard *empty = openDashboard({});
    QVERIFY(empty);
    QVERIFY(empty->table()->isVisible());
    QVERIFY(!empty->animation()->isVisible());

    // Replaces the good reply set by openDashboard(), so the page made next fails. It cannot be
    // opened through openDashboard(), which waits for the loaded state.
    m_h->backend().on(kDashOp, Reply{503, QByteArray("{}")});
    auto *failed = new MasterDashboard;
    m_h->show(failed);
    QVERIFY(waitUntil([&] { return failed->state() == MasterDashboard::State::Failed; }));
    QTest::qWait(20);
    screenshot(m_h->window(), QStringLiteral("budget-master-dashboard-retry"));
}

// The test class is declared in this source file, so its generated Qt meta-object code has to be
// included after it, as the last line does.
ORVANE_TEST_MAIN(TstMasterDashboard)
#include "tst_masterdashboard.moc"
