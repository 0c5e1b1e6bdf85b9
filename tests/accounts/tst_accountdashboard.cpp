// The account dashboard: the short amounts, table headings and values, what
// each card reads by position, the vendor cards, the records, and the screen's
// three requests (together, one refused, one failing on the way).

#include "TestMain.h"
#include "AccountsTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountDashboard.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/accounts/DashboardCards.h"
#include "ui/Navigator.h"
#include "ui/charts/ChartView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// Replies are registered under these names, and the request log is searched by them.
const QString kPoDashOp = QStringLiteral("ws-developer-po-dashboard");
const QString kWoDashOp = QStringLiteral("ws-developer-wo-dashboard");
const QString kRawDashOp = QStringLiteral("ws-developer-raw-material-dashboard");

// Names the entries from 1 and turns a null text into a count that is absent. {"3", QString()}
// gives "Entry 1" with "3" and "Entry 2" without a count. An unreadable text such as "x" stays a
// count, so the two cases can be told apart by the code under test.
QList<Approval> approvals(const QStringList &counts, const QString &prefix = QStringLiteral("Entry "))
{
    QList<Approval> out;
    for (int i = 0; i < counts.size(); ++i)
        out.append({prefix + QString::number(i + 1), counts.at(i).isNull() ? std::nullopt : std::optional<QString>(counts.at(i))});
    return out;
}

// Keeps the order of the points, since several checks are about nothing but that order. It serves
// both a card's table rows and its chart points.
QStringList labelsOf(const QList<ui::ChartData> &points)
{
    QStringList out;
    for (const auto &p : points)
        out << p.label;
    return out;
}

QList<double> valuesOf(const QList<ui::ChartData> &points)
{
    QList<double> out;
    for (const auto &p : points)
        out << p.value;
    return out;
}

// The "data" member of a dashboard answer, without outer braces. The statuses a to d are labels no
// card may show, while the vendor names carry the prefix, so a test can tell from a table which of
// the two answers filled it. Payments and delivery are left out.
QByteArray dashboardBody(const QString &prefix)
{
    return "\"data\":{\"approvals\":[{\"status\":\"a\",\"count\":\"6\"},{\"status\":\"b\",\"count\":\"9\"},{\"status\":\"c\",\"count\":\"3\"},"
           "{\"status\":\"d\",\"count\":\"14\"}],\"invoices\":[{\"count\":\"18\"},{\"count\":\"7.8\"},{\"count\":\"25\"}],"
           "\"vendor\":[{\"status\":\""
           + prefix.toUtf8() + " One\",\"count\":\"12\"},{\"status\":\"" + prefix.toUtf8()
           + " Two\",\"count\":\"9\"}],\"dueover\":[{\"count\":\"150000\"},{\"count\":\"385000\"},{\"count\":\"860000.50\"}]}";
}

// Three grades for three cases: months with values missing in the second one, no details key, and
// an empty details list. It has no outer braces, so it fits both envelope() and the hand-written
// answers in records().
const QByteArray kRawBody = "\"data\":[{\"grade_name\":\"Cement\",\"grade_id\":\"185\",\"details\":[{\"stock_in\":\"400\",\"stock_out\":\"350\","
                            "\"month\":\"1\",\"month_name\":\"Jan\"},{\"stock_in\":\"520\",\"month_name\":\"Feb\"}]},"
                            "{\"grade_name\":\"Steel\"},{\"grade_name\":\"RMC\",\"details\":[]}]";
} // namespace

// The first tests call the card builders and the record readers directly; the last four open the
// real screen against the fake backend. Those four set up their replies before openDashboard(),
// because the screen sends its requests on opening.
class TstAccountDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void shortAmounts_data();
    void shortAmounts();
    void headerLabels_data();
    void headerLabels();
    void legendValues_data();
    void legendValues();
    void fixedCardsReadByPosition();
    void invoiceCountsTruncated_data();
    void invoiceCountsTruncated();
    void vendorCards();
    void records();
    void threeRequestsTogether();
    void oneRefusedOthersFill();
    void aFailedRequestEndsTheAnimation();
    void closedBeforeTheAnswers();

private:
    AccountDashboard *openDashboard();
    // Made once in initTestCase(), shared by the tests and reset after each of them.
    std::unique_ptr<ScreenHarness> m_h;
};

void TstAccountDashboard::initTestCase() { m_h = std::make_unique<ScreenHarness>(QSize(1400, 900)); }

// Qt Test runs this after every test function and every data row. threeRequestsTogether() takes
// the first entry of the request log as its own, so nothing from an earlier test may remain there.
void TstAccountDashboard::cleanup() { m_h->reset(); }

AccountDashboard *TstAccountDashboard::openDashboard()
{
    // Set before the screen exists, as this number goes out as user_id in its requests.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Puts a blank page underneath when the stack is empty, so the dashboard is not the bottom
    // page when a test closes it.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    // The two ids are expected back as project_id and towar_id, and the name, in capitals, in the
    // title.
    auto *d = new AccountDashboard(QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("Skyline Heights"));
    m_h->show(d);
    return d;
}

// Below 1000 the number stands as it is, from 1000 it is divided by 1000 and marked K, and from
// 100000 it is divided by 100000 and marked L. The quotient is rounded to a whole number with
// halves going up.
void TstAccountDashboard::shortAmounts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("999") << 999.0 << "999";
    QTest::newRow("1000") << 1000.0 << "1K";
    QTest::newRow("1499") << 1499.0 << "1K";
    QTest::newRow("1500") << 1500.0 << "2K";
    // The unit is chosen before the rounding: 99999 / 1000 = 99.999 rounds to 100, which stays
    // 100K and does not turn into 1L.
    QTest::newRow("99999") << 99999.0 << "100K";
    QTest::newRow("100000") << 100000.0 << "1L";
    QTest::newRow("150000") << 150000.0 << "2L";
    // 2.5 must give 3. Rounding halves to the even number would give 2 here, while 1.5 gives 2
    // under both rules and would not show the difference.
    QTest::newRow("250000") << 250000.0 << "3L";
    QTest::newRow("12345678") << 12345678.0 << "123L";
    QTest::newRow("0") << 0.0 << "0";
    // A negative amount lies below 1000, so it gets no unit however large it is.
    QTest::newRow("-1500") << -1500.0 << "-1500";
}

void TstAccountDashboard::shortAmounts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatAmount(value), text);
}

// The heading of the first table column is derived from the card's title. The rows fix which words
// count, in which order they are tried, and that "Status" is the answer when nothing fits.
void TstAccountDashboard::headerLabels_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::newRow("vendors") << "Active Vendors" << "Vendor";
    QTest::newRow("invoices") << "Invoices" << "Invoice Type";
    QTest::newRow("payment status") << "Payment Status" << "Payment Status";
    QTest::newRow("payment due") << "Payment Due" << "Category";
    // "Due" in the title is not enough for "Category"; "Payment Due" above gets it.
    QTest::newRow("due and overdue") << "Due And Overdue" << "Status";
    QTest::newRow("approvals") << "Approvals" << "Status";
    QTest::newRow("contractors") << "Active Contractors / Consultants" << "Status";
    // The match heeds case, so the lower-case title falls through to "Status".
    QTest::newRow("case counts") << "active vendors" << "Status";
    // Both words occur here, and the vendor test wins over the invoice test.
    QTest::newRow("vendor before invoice") << "Vendor Invoice" << "Vendor";
}

void TstAccountDashboard::headerLabels()
{
    QFETCH(QString, title);
    QFETCH(QString, label);
    QCOMPARE(headerLabel(title), label);
}

// The amount flag chooses between two formats: a count is rounded to a whole number without
// separators, an amount keeps two decimals and is grouped the Indian way, three digits and then
// pairs, as in 12,45,000.50.
void TstAccountDashboard::legendValues_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5 count") << 12.5 << false << "13";
    QTest::newRow("3 count") << 3.0 << false << "3";
    QTest::newRow("1500 count no grouping") << 1500.0 << false << "1500";
    QTest::newRow("150000 amount") << 150000.0 << true << "1,50,000.00";
    QTest::newRow("1245000.5 amount") << 1245000.5 << true << "12,45,000.50";
}

void TstAccountDashboard::legendValues()
{
    QFETCH(double, value);
    QFETCH(bool, amount);
    QFETCH(QString, text);
    QCOMPARE(legendValueText(value, amount), text);
}

// These cards have fixed categories and take the entry at the same position for each. Order and
// length of the server's list therefore decide the values, while its labels have no influence.
void TstAccountDashboard::fixedCardsReadByPosition()
{
    Data po;
    // The server's own labels are never shown: entry 1 is "Requested" whatever it says.
    po.payments = approvals({"12", "8", "2", "1"}, QStringLiteral("Hold "));
    // Four cases in one list: a number, a text that is no number, an absent count, and a number
    // after them that must still land in the fourth place.
    po.approvals = approvals({"3", "x", QString(), "14"});
    po.invoices = approvals({"18", "7.8", "2.9"});
    po.dueover = approvals({"150000"}); // shorter than its three categories
    const QList<DashboardCardSpec> cards = purchaseOrderCards(po);
    QCOMPARE(cards.size(), 6);
    QStringList titles;
    for (const auto &c : cards)
        titles << c.title;
    // threeRequestsTogether() finds cards by their position in this order, with Invoices at 3 and
    // Active Vendors at 4, so a change here has to be carried over there.
    QCOMPARE(titles, (QStringList{"Approvals", "Delivery", "Due And Overdue", "Invoices", "Active Vendors", "Payments"}));

    const DashboardCardSpec pay = buildPaymentStatusCard(po);
    QCOMPARE(labelsOf(pay.rows), (QStringList{"Requested", "Approved", "Hold", "Rejected"}));
    QCOMPARE(valuesOf(pay.rows), (QList<double>{12, 8, 2, 1}));
    QCOMPARE(pay.chart, DashboardCardSpec::Chart::Column);

    // Not a number and absent both count 0; the pie label has one decimal.
    const DashboardCardSpec ap = buildPoStatusCard(po);
    QCOMPARE(valuesOf(ap.rows), (QList<double>{3, 0, 0, 14}));
    // The colour is given with its alpha byte first, FF being fully opaque.
    QCOMPARE(ap.rows.first().color, QColor::fromRgba(0xFFFF9800));
    QCOMPARE(pieLabelText(ap, ap.rows.first()), QStringLiteral("3.0\nPending"));
    // The same 3 reads "3.0" on the pie and "3" in the table, because the two texts come from
    // different functions.
    QCOMPARE(legendValueText(ap.rows.first().value, ap.amount), QStringLiteral("3"));

    // Invoice counts are cut to whole numbers before they become values.
    const DashboardCardSpec inv = buildInvoiceSummaryCard(po);
    QCOMPARE(valuesOf(inv.rows), (QList<double>{18, 7, 2}));
    QCOMPARE(inv.chart, DashboardCardSpec::Chart::Bar);

    // A short list gives zeros for the categories it lacks; the doughnut labels short amounts.
    const DashboardCardSpec due = buildPaymentDueCard(po);
    QCOMPARE(labelsOf(due.rows), (QStringList{"Total Due", "Overdue", "Balance"}));
    QCOMPARE(valuesOf(due.rows), (QList<double>{150000, 0, 0}));
    QVERIFY(due.amount);
    QCOMPARE(due.valueHeader, QStringLiteral("Amount (₹)"));
    // With amount set, the pie shortens 150000 to 1.5 and rounds it to 2L, while the table below
    // gives the exact sum.
    QCOMPARE(pieLabelText(due, due.rows.first()), QStringLiteral("2L\nTotal Due"));
    QCOMPARE(legendValueText(due.rows.first().value, due.amount), QStringLiteral("1,50,000.00"));

    // Empty lists (before or without an answer): every category at 0.
    const DashboardCardSpec delivery = buildWoStatusCard(Data{});
    QCOMPARE(valuesOf(delivery.rows), (QList<double>{0, 0, 0, 0}));

    // The work-order tab: three approvals, the certification card from its delivery list.
    Data wo;
    // The fourth approval, 99, has no category on this card and must not show up in its rows.
    wo.approvals = approvals({"5", "7", "4", "99"});
    wo.delivery = approvals({"6", "4", "10"});
    // buildwoStatusCard and the buildWoStatusCard used above are two functions whose names differ
    // in the case of one letter. This one gives three rows from the approvals; the other gives
    // four.
    QCOMPARE(valuesOf(buildwoStatusCard(wo).rows), (QList<double>{5, 7, 4}));
    const DashboardCardSpec cert = buildWoCertificateCard(wo);
    QCOMPARE(cert.title, QStringLiteral("Certification"));
    QCOMPARE(labelsOf(cert.rows), (QStringList{"Tendor Received", "Pending Certification", "Certified"}));
    QCOMPARE(valuesOf(cert.rows), (QList<double>{6, 4, 10}));
}

// Both Invoices cards cut a count towards zero before it is the value of the
// chart's point and the table's row; the table's text then rounds that value
// as every count's text does, so 2.9 shows 2 and never 3.
void TstAccountDashboard::invoiceCountsTruncated_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.9 gives 2") << "2.9" << 2.0 << "2";
    // Rounding alone would turn 12.5 into 13, as the legend test shows, so 12 proves that the cut
    // comes first.
    QTest::newRow("12.5 gives 12") << "12.5" << 12.0 << "12";
    QTest::newRow("7.8 gives 7") << "7.8" << 7.0 << "7";
    QTest::newRow("whole stays") << "25" << 25.0 << "25";
    // Towards zero means -2; rounding down would give -3.
    QTest::newRow("negative towards zero") << "-2.9" << -2.0 << "-2";
    QTest::newRow("not a number") << "x" << 0.0 << "0";
}

void TstAccountDashboard::invoiceCountsTruncated()
{
    QFETCH(QString, count);
    QFETCH(double, value);
    QFETCH(QString, text);
    Data d;
    // The same count in all three places shows that no category is treated differently.
    d.invoices = approvals({count, count, count});
    for (const DashboardCardSpec &card : {buildInvoiceSummaryCard(d), buildInvoiceSummaryWoCard(d)}) {
        QCOMPARE(card.title, QStringLiteral("Invoices"));
        QCOMPARE(valuesOf(card.rows), (QList<double>{value, value, value}));
        QCOMPARE(valuesOf(card.points), (QList<double>{value, value, value}));
        QCOMPARE(legendValueText(card.rows.at(0).value, card.amount), text);
    }
    // The other count cards keep the count as sent; only its text rounds.
    d.payments = approvals({count});
    // Payments go through no cut: 2.9 stays 2.9 as the row's value.
    QCOMPARE(buildPaymentStatusCard(d).rows.first().value, count == "x" ? 0.0 : count.toDouble());
}

// Vendor cards have no fixed categories. Here the server's labels are shown, and the number of
// rows follows the list.
void TstAccountDashboard::vendorCards()
{
    Data d;
    // Seven entries, two more than the purchase-order card takes.
    d.vendor = approvals({"12", "9", "7", "6", "4", "3", "2"}, QStringLiteral("Vendor "));
    // Purchase orders: the first five in the table, the chart fed 5..1.
    const DashboardCardSpec po = buildVendorOrdersCard(d);
    QCOMPARE(labelsOf(po.rows), (QStringList{"Vendor 1", "Vendor 2", "Vendor 3", "Vendor 4", "Vendor 5"}));
    // The bar chart draws its first point lowest, so the reversed order puts Vendor 1 at the top,
    // as in the table.
    QCOMPARE(labelsOf(po.points), (QStringList{"Vendor 5", "Vendor 4", "Vendor 3", "Vendor 2", "Vendor 1"}));
    QCOMPARE(po.valueHeader, QStringLiteral("Orders"));
    QCOMPARE(headerLabel(po.title), QStringLiteral("Vendor"));

    // Work orders: every entry in order; colours repeat after the seventh.
    Data w3;
    w3.vendor = approvals({"8", "6", "5"}, QStringLiteral("Contractor "));
    const DashboardCardSpec wo = buildVendorOrdersWoCard(w3);
    QCOMPARE(labelsOf(wo.rows), (QStringList{"Contractor 1", "Contractor 2", "Contractor 3"}));
    // No reversal here: the chart gets the same order as the table.
    QCOMPARE(labelsOf(wo.points), labelsOf(wo.rows));
    Data w8;
    w8.vendor = approvals({"8", "6", "5", "4", "4", "3", "2", "1"});
    const DashboardCardSpec wo8 = buildVendorOrdersWoCard(w8);
    QCOMPARE(wo8.rows.size(), 8);
    // The palette has seven colours, so index 7, the eighth entry, is back at colour 0.
    QCOMPARE(wo8.rows.at(7).color, wo8.rows.at(0).color);

    // No vendors: an empty chart and only the header row.
    m_h->show(new QWidget);
    auto *card = new DashboardCard(buildVendorOrdersCard(Data{}));
    m_h->show(card);
    QCOMPARE(card->tableRows(), (QList<QStringList>{{"Vendor", "Orders"}}));
    QVERIFY(card->chart()->points().isEmpty());
    // Seven vendors on a shown card: the bars are given 5..1, the first lowest.
    auto *full = new DashboardCard(po);
    m_h->show(full);
    // One header row and five vendors; tableRows() counts the header, which is why the first
    // vendor is row 1.
    QCOMPARE(full->tableRows().size(), 6);
    QCOMPARE(full->tableRows().at(1), (QStringList{"Vendor 1", "12"}));
    QCOMPARE(full->chart()->kind(), ui::ChartView::Kind::Bar);
    QCOMPARE(full->chart()->points().first().label, QStringLiteral("Vendor 5"));
}

// Checks the readers and writers of the answers: which gaps they accept, which wrong types make
// the whole read fail, and what a missing value becomes when it is written again.
void TstAccountDashboard::records()
{
    // A vendor read from its name alone is written with all eight keys, seven null.
    auto v = fromJsonText<Vendor>("{\"vender_name\":\"Shree Cement Traders\"}");
    // QVERIFY leaves the test on a failure, so the dereference below is not reached without a
    // value.
    QVERIFY(v);
    // The bytes are compared, so the order of the keys is fixed along with their values.
    QCOMPARE(v->toJson(), QByteArray("{\"vender_name\":\"Shree Cement Traders\",\"vender_id\":null,\"grad_id_fk\":null,"
                                     "\"dueamount\":null,\"grade_name\":null,\"pending_invoice\":null,\"paidInvCount\":null,"
                                     "\"totalInvCount\":null}"));
    // Writing and reading back keeps the eight values.
    const Vendor full{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("185"), QStringLiteral("485000.00"),
                      QStringLiteral("Cement"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7")};
    auto back = fromJsonText<Vendor>(full.toJson());
    QVERIFY(back);
    // Comparing the written texts covers the eight values at once, since each has its key there.
    QCOMPARE(back->toJson(), full.toJson());

    // Dues answer without vendor lists: still read.
    auto dues = getProjectAccountManagementNewFromJson("{\"Response\":{\"error_code\":\"0\",\"payment_due\":\"10\"}}");
    QVERIFY(dues && dues->Response);
    QVERIFY(dues->Response->vendor_due_list.isEmpty());
    // The counts answer: a number where a text belongs fails; towers default to empty texts.
    QVERIFY(!getProjectAccountManagementFromJson("{\"Response\":{\"error_code\":\"0\",\"po_pending\":4}}"));
    // The tower has a null id and no name key at all. Neither may fail the read.
    auto counts = getProjectAccountManagementFromJson("{\"Response\":{\"error_code\":\"0\",\"towar_list\":[{\"towar_id\":null}]}}");
    QVERIFY(counts);
    // An empty and a null QString compare equal, so this accepts either.
    QCOMPARE(counts->Response->towar_list.first().towar_name, QString());
    // A Response that is an array instead of an object fails the read as a whole.
    QVERIFY(!getProjectAccountManagementFromJson("{\"Response\":[]}"));

    // Dashboard answers: data absent gives no lists; a grade without details an empty month list.
    auto po = getDeveloperPoDashboardFromJson("{\"Response\":{\"error_code\":\"0\"}}");
    // Three states are told apart: the text was readable, Response is there, and data is not.
    QVERIFY(po && po->Response && !po->Response->data);
    auto raw = getDeveloperRawMaterialDashboardFromJson("{\"Response\":{\"error_code\":\"0\"," + kRawBody + "}}");
    QVERIFY(raw);
    QCOMPARE(raw->Response->data.size(), 3);
    const RawMaterialChart cement = rawMaterialChart(raw->Response->data.at(0));
    QCOMPARE(cement.title, QStringLiteral("CEMENT"));
    QCOMPARE(cement.months, (QStringList{"Jan", "Feb"}));
    QCOMPARE(cement.series.at(0).name, QStringLiteral("In"));
    QCOMPARE(cement.series.at(0).values, (QList<double>{400, 520}));
    // February has no stock_out. It counts as 0 and is not skipped, so both series stay as long as
    // the list of months and the values stay under their month.
    QCOMPARE(cement.series.at(1).values, (QList<double>{350, 0}));
    QVERIFY(rawMaterialChart(raw->Response->data.at(1)).months.isEmpty());
    // Missing values are written as null and keep their keys, as with Vendor.
    QCOMPARE(toJsonText(raw->Response->data.at(0).details.at(1)),
             QByteArray("{\"stock_in\":\"520\",\"stock_out\":null,\"month\":null,\"month_name\":\"Feb\"}"));
}

// Follows the screen from its three parallel requests through the filled cards and the tabs, and
// ends by checking that switching tabs asked for nothing more.
void TstAccountDashboard::threeRequestsTogether()
{
    auto &b = m_h->backend();
    for (const QString &op : {kPoDashOp, kWoDashOp}) {
        Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), dashboardBody(op == kPoDashOp ? QStringLiteral("PO") : QStringLiteral("WO")));
        // The delay keeps the answers away while the test looks at the requests and the loading
        // state.
        r.delayMs = 400;
        b.on(op, r);
    }
    Reply raw = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), kRawBody);
    raw.delayMs = 400;
    b.on(kRawDashOp, raw);
    AccountDashboard *d = openDashboard();
    QCOMPARE(d->title(), QStringLiteral("ACCOUNT DASHBOARD - SKYLINE HEIGHTS"));
    // All three are out before the first answer comes back.
    QVERIFY(b.waitFor(kRawDashOp));
    // The raw-material request goes out last, so once it has arrived the other two must be in the
    // log.
    QCOMPARE(b.count(kPoDashOp), 1);
    QCOMPARE(b.count(kWoDashOp), 1);
    // Still loading, because 400 ms have not passed since the requests went out.
    QVERIFY(d->isLoading());
    QCOMPARE(b.requests().at(0).operation, kPoDashOp);
    QCOMPARE(b.requests().at(1).operation, kWoDashOp);
    QCOMPARE(b.requests().at(2).operation, kRawDashOp);
    for (const FakeBackend::Request &r : b.requests()) {
        // The first three names are compared with their order; further fields may follow them.
        QCOMPARE(r.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(r.field("project_id"), QStringLiteral("101"));
        QCOMPARE(r.field("towar_id"), QStringLiteral("202"));
    }
    QVERIFY(waitUntil([&] { return !d->isLoading(); }));
    // The purchase-order tab is called "PO" here although its button reads "Purchase Order". The
    // other tabs go by their button's text.
    QCOMPARE(d->selectedTab(), QStringLiteral("PO"));
    QCOMPARE(d->cards().size(), 6);
    // "PO One" carries the prefix of the purchase-order answer, so a mix-up of the two answers
    // would show.
    QCOMPARE(d->cards().at(4)->tableRows().at(1), (QStringList{"PO One", "12"}));
    QCOMPARE(d->cards().at(3)->tableRows().at(2), (QStringList{"Pending Invoices", "7"})); // 7.8 sent, cut to 7
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("accounts-dashboard-po"));

    // The tabs switch locally.
    QVERIFY(clickButton(d, QStringLiteral("Work Order")));
    QCOMPARE(d->selectedTab(), QStringLiteral("Work Order"));
    QCOMPARE(d->cards().size(), 6);
    // The second card is Delivery on the first tab and Certification here, which shows that the
    // cards were changed with the tab.
    QCOMPARE(d->cards().at(1)->spec().title, QStringLiteral("Certification"));
    QCOMPARE(d->cards().at(4)->tableRows().at(1), (QStringList{"WO One", "12"}));
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("accounts-dashboard-wo"));
    QVERIFY(clickButton(d, QStringLiteral("Raw Material")));
    // This tab keeps its cards in a list of their own, so cards() is empty. The two grades without
    // months still get a card each, making three.
    QCOMPARE(d->cards().size(), 0);
    QCOMPARE(d->rawMaterialCards().size(), 3);
    QCOMPARE(d->rawMaterialCards().at(0)->title(), QStringLiteral("CEMENT"));
    QCOMPARE(d->rawMaterialCards().at(0)->chart()->kind(), ui::ChartView::Kind::GroupedColumns);
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("accounts-dashboard-raw"));
    QVERIFY(clickButton(d, QStringLiteral("Purchase Order")));
    QCOMPARE(d->selectedTab(), QStringLiteral("PO"));
    QTest::qWait(100);
    // The 100 ms give a stray request time to arrive before the total is compared.
    QCOMPARE(b.requests().size(), 3);
}

// The answers are judged one by one: a refusal empties its own tab, leaves the others alone and
// opens no alert.
void TstAccountDashboard::oneRefusedOthersFill()
{
    auto &b = m_h->backend();
    // The refused answer carries complete data on purpose. Its error code "1" alone must keep that
    // data out.
    b.on(kPoDashOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data"), dashboardBody(QStringLiteral("PO"))));
    b.on(kWoDashOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), {})); // no data: empty lists
    b.on(kRawDashOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), kRawBody));
    AccountDashboard *d = openDashboard();
    QVERIFY(waitUntil([&] { return !d->isLoading(); }));
    QVERIFY(d->purchaseOrders().approvals.isEmpty());
    QVERIFY(d->workOrders().vendor.isEmpty());
    QCOMPARE(d->rawMaterials().size(), 3);
    QCOMPARE(d->cards().size(), 6);
    // Without data the cards are still built, with their categories at 0.
    QCOMPARE(d->cards().at(0)->tableRows().at(1), (QStringList{"Pending", "0"}));
    QVERIFY(noAlertOpen());
}

// Three requests end in three ways: one with data, one with a closed connection and one with a
// body that cannot be read. The loading state has to end after all of them, or the animation would
// run on.
void TstAccountDashboard::aFailedRequestEndsTheAnimation()
{
    auto &b = m_h->backend();
    b.on(kPoDashOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), dashboardBody(QStringLiteral("PO"))));
    Reply cut;
    cut.drop = true; // the connection closes without an answer
    b.on(kWoDashOp, cut);
    // The HTTP status is 200, so this one fails in the reading and not on the way.
    b.on(kRawDashOp, Reply{200, "not json", "text/plain"});
    AccountDashboard *d = openDashboard();
    QVERIFY(waitUntil([&] { return !d->isLoading(); }));
    QCOMPARE(d->purchaseOrders().approvals.size(), 4);
    QVERIFY(d->workOrders().approvals.isEmpty());
    QVERIFY(d->rawMaterials().isEmpty());
    d->selectTab(QStringLiteral("Raw Material"));
    // No grades were read, so there is nothing to make a card from.
    QVERIFY(d->rawMaterialCards().isEmpty());
    QVERIFY(noAlertOpen());
}

// The screen is closed while its requests are out, and the answers that follow must neither reach
// it nor open an alert.
void TstAccountDashboard::closedBeforeTheAnswers()
{
    auto &b = m_h->backend();
    for (const QString &op : {kPoDashOp, kWoDashOp, kRawDashOp}) {
        // The operation's name serves as the vendor prefix; its text is not looked at in this
        // test.
        Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), op == kRawDashOp ? kRawBody : dashboardBody(op));
        r.delayMs = 300;
        b.on(op, r);
    }
    // A QPointer turns null when the screen is deleted, so the test is not left with a dangling
    // pointer after the pop.
    QPointer<AccountDashboard> d = openDashboard();
    QVERIFY(b.waitFor(kRawDashOp));
    ui::Navigator::instance().popPage(d);
    // The wait outlasts the 300 ms delay, so the answers fall inside the test.
    QTest::qWait(500); // the answers come in for a closed screen
    QVERIFY(noAlertOpen());
}

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp.
ORVANE_TEST_MAIN(TstAccountDashboard)
#include "tst_accountdashboard.moc"
