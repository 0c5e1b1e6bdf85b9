// The channel partners: the partner list with its search, pages and totals;
// a partner's bookings and the cash-flow bookings of a stage; the meeting
// log; the brokerage payments with their approval.

#include "TestMain.h"
#include "SalesTestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/BrokerManagementList.h"
#include "modules/sales/BrokerMettingDetail.h"
#include "modules/sales/IndividualBrokerList.h"
#include "modules/sales/PartnerRows.h"
#include "modules/sales/PaymentCp.h"
#include "modules/sales/Sales.h"
#include "ui/SalesDialog.h"
#include "modules/sales/SalesRules.h"
#include "ui/Alerts.h"
#include "ui/PagedListView.h"
#include "ui/Seams.h"
#include "ui/ToggleSwitch.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::sales;
using namespace orvane::salestest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Drives the partner screens against a fake backend and checks both ends of the exchange: the
// fields a screen sends, and what it shows or opens after the answer. The helpers below build the
// JSON pages, and a test queues them by operation name before it shows the screen, because the
// first request follows from showing it. A reply given with onNext serves one request, while one
// given with on stands for those after it. Screens opened by a tap land in m_opened, addresses in
// m_urls. Request counts run through a whole test, so waitFor numbers depend on earlier steps.
const QString kBrokersOp = QStringLiteral("ws-get-broker-list");
const QString kDetailsOp = QStringLiteral("ws-get-broker-details");
const QString kCashOp = QStringLiteral("ws-get-case-flow-buyer-list");
const QString kMeetingsOp = QStringLiteral("ws-broker-meeting-list");
const QString kMeetingAddOp = QStringLiteral("ws-broker-meeting-add");
const QString kPaymentsOp = QStringLiteral("ws-get-broker-payment");
const QString kAcceptOp = QStringLiteral("ws-broker-payment-accept");

// Builds one page of partners with ids counted from 700, so row 1 is broker 701. Two rows are
// special: the first has paid 0 and the second leaves out total_balance. With from at 0, rows 0, 1
// and 2 give the three balance texts that partnerList compares: none, zero and 1,00,000. The tests
// pass an empty next for a last page.
QByteArray partnersPage(int from, int count, const QString &next, const QString &prefix = QStringLiteral("Partner"))
{
    QByteArray list = "[";
    for (int i = from; i < from + count; ++i) {
        if (i > from)
            list += ",";
        const QByteArray paid = i == from ? "0" : "50000";
        list += "{\"broker_id\":\"" + QByteArray::number(700 + i) + "\",\"broker_total\":\"150000\",\"company_name\":\"" +
                prefix.toUtf8() + " " + QByteArray::number(i) + "\",\"total_flat\":\"3\",\"total_flat_value\":\"19500000\","
                "\"total_paid\":\"" + paid + "\"" + (i == from + 1 ? QByteArray() : QByteArray(",\"total_balance\":\"100000\"")) + "}";
    }
    list += "]";
    // The total_bar figures are the same whatever the page, so a test that needs other totals has
    // to change the finished bytes, as the load-more step of partnerList does.
    return "{\"Response\":{\"error_code\":\"0\",\"broker_link\":\"https://partners.example/invite\",\"msg\":\"ok\",\"broker_list\":" + list +
           ",\"total_bar\":{\"total_amount\":\"3750000\",\"total_paid\":\"1250000\",\"total_balance\":\"2500000\"},\"offset\":\"" +
           next.toUtf8() + "\"}}";
}

// Builds one page of bookings with ids counted from 9000. The list key is a parameter because the
// partner's bookings and the cash-flow bookings arrive under different names with the same row
// fields. No row carries a balance: the first has paid 0, and the others leave 120000 - 20000 =
// 100000 for the card to work out.
QByteArray bookingsPage(const char *listKey, int from, int count, const QString &next)
{
    QByteArray list = "[";
    for (int i = from; i < from + count; ++i) {
        if (i > from)
            list += ",";
        list += "{\"flat_buyer_id\":\"" + QByteArray::number(9000 + i) + "\",\"flat_buyer_order_no\":\"SKY/" + QByteArray::number(i) +
                "\",\"flat_buyer_name\":\"Buyer " + QByteArray::number(i) + "\",\"gst_flat_total_value\":\"6898500\","
                "\"broker_total\":\"120000\",\"broker_total_paid\":\"" + (i == from ? QByteArray("0") : QByteArray("20000")) +
                "\",\"inventry_flat_name\":\"A-" + QByteArray::number(100 + i) + "\",\"flat_total_value\":\"6570000\","
                "\"flat_total_value_with_gst\":\"6898500\",\"no_of_parking\":\"1\",\"flat_funding_type\":\"1\"}";
    }
    list += "]";
    return QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"") + listKey + "\":" + list + ",\"offset\":\"" + next.toUtf8() + "\"}}";
}

// Holds an answer back so that a later request can overtake it. The search steps use this to show
// that a late answer does not replace the newer rows.
Reply delayed(const QByteArray &body, int ms)
{
    Reply r = FakeBackend::json(body);
    r.delayMs = ms;
    return r;
}

// Collects the text rows of a card in object tree order. The tests pick the balance row with
// at(4), so adding or moving a row before it in the card shifts what they read.
template <class W>
QList<TwoTextRow *> rowsOf(W *card)
{
    return card->template findChildren<TwoTextRow *>();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init before each test
// function and each data row. The tests share the harness and the two recordings, and init empties
// them so that no test depends on another having run.
class TstPartners : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The screen recorder is installed once and keeps writing to the list it returned. That is why
    // init clears this list instead of making a new one.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        m_opened = recordScreens<BrokerBuyersArgs, BrokerMeetingsArgs, PartnerPaymentsArgs>(recordOtherModules());
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            // Keeping the address lets the tests compare what inviteCp opened, and an empty list
            // proves that it opened nothing.
            m_urls << u;
            return true;
        });
    }
    // The order matters: dialogs go first, then the screens, and the short wait lets events still
    // under way finish. Requests made during those 50 ms are wiped with the older ones, so the
    // counts in the next test start at zero.
    void init()
    {
        closeAllDialogs();
        m_h->reset();
        QTest::qWait(50);
        m_h->backend().clearRequests();
        m_opened->clear();
        m_urls.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        // This resets the pointer and so destroys the harness, unlike the m_h->reset() in init,
        // which calls the harness's own method and keeps it for the next test.
        m_h.reset();
    }

    // Walks one list through first load, load more, search, clearing and an empty page. The
    // requests add up in that order: 1 for the load, 2 for more, 3 and 4 for "R" and "Ra", 5 for
    // "Rah" and 6 after clearing. A new step that asks the backend shifts the later numbers.
    void partnerList()
    {
        auto &b = m_h->backend();
        b.onNext(kBrokersOp, FakeBackend::json(partnersPage(0, 20, "20")));
        auto *list = new BrokerManagementList(skyline());
        m_h->show(list);
        list->inviteCp(); // before the first answer: nothing
        QVERIFY(waitUntil([&] { return list->partners().size() == 20; }));
        auto first = b.last(kBrokersOp);
        // Compares the names together with their order. Fields after the sixth are left unchecked,
        // so the request may carry more.
        QCOMPARE(first.fields.keys().mid(0, 6), (QStringList{"user_id", "project_id", "towar_id", "offset", "limit", "broker_search"}));
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        QCOMPARE(first.field("limit"), QStringLiteral("20"));
        QCOMPARE(first.field("broker_search"), QString());
        QVERIFY(m_urls.isEmpty());
        QVERIFY(list->totalsBar()->isVisible());
        // Index 2 is the balance and index 0 the total amount. The digits are grouped the Indian
        // way, so 2500000 reads 25,00,000.00.
        QCOMPARE(list->totalsBar()->amount(2), QStringLiteral("\u20B9 25,00,000.00"));
        // Balance texts: none for nothing paid, zero for a paid partner without a balance.
        QWidget *card0 = list->list()->cardForRow(0);
        QWidget *card1 = list->list()->cardForRow(1);
        QCOMPARE(rowsOf(card0).at(4)->note(), QString());
        QCOMPARE(rowsOf(card1).at(4)->note(), QStringLiteral("(Bal. : \u20B9 0.00)"));
        QCOMPARE(rowsOf(list->list()->cardForRow(2)).at(4)->note(), QStringLiteral("(Bal. : \u20B9 1,00,000.00)"));
        screenshot(m_h->window(), QStringLiteral("partners-list"));

        // Load more appends and keeps the totals of the full load.
        b.onNext(kBrokersOp, FakeBackend::json(partnersPage(20, 5, "", QStringLiteral("More")).replace("3750000", "1")));
        // The queued page was edited to carry a total_amount of 1. If the bar took its totals from
        // an appended page, the check on amount(0) below would show that 1 in place of
        // 37,50,000.00.
        list->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return list->partners().size() == 25; }));
        QCOMPARE(b.last(kBrokersOp).field("offset"), QStringLiteral("20"));
        QCOMPARE(list->totalsBar()->amount(0), QStringLiteral("\u20B9 37,50,000.00"));

        // Two characters search the whole list, three search by name; an older answer is dropped.
        b.on(kBrokersOp, delayed(partnersPage(0, 3, "", QStringLiteral("Stale")), 500));
        QTest::keyClicks(list->searchField(), QStringLiteral("Ra")); // two requests, "R" and "Ra"
        // Both short searches must have reached the backend before the standing reply is replaced.
        // Otherwise one of them could be answered with the quick "Rahul" page, and there would be
        // no late answer left to drop.
        QVERIFY(b.waitFor(kBrokersOp, 4));
        // Below three characters the text is not sent: "Ra" asks with an empty broker_search, and
        // the next letter sends "Rah".
        QCOMPARE(b.last(kBrokersOp).field("broker_search"), QString());
        QCOMPARE(b.last(kBrokersOp).field("offset"), QStringLiteral("0"));
        b.on(kBrokersOp, FakeBackend::json(partnersPage(0, 2, "", QStringLiteral("Rahul"))));
        QTest::keyClicks(list->searchField(), QStringLiteral("h"));
        QVERIFY(b.waitFor(kBrokersOp, 5));
        QCOMPARE(b.last(kBrokersOp).field("broker_search"), QStringLiteral("Rah"));
        QCOMPARE(b.last(kBrokersOp).field("offset"), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return list->partners().size() == 2; }));
        // The stale pages are held for 500 ms, so after 700 ms they have had time to arrive.
        // Checking the first name at once would pass even if a late answer still replaced the
        // rows.
        QTest::qWait(700);
        QCOMPARE(list->partners().first().company_name, std::optional<QString>(QStringLiteral("Rahul 0")));
        // The clear icon reloads the unfiltered list.
        b.on(kBrokersOp, FakeBackend::json(partnersPage(0, 20, "20")));
        // Clearing the field by code sets off the reload just as typing does, and the request
        // carries an empty search again.
        list->searchField()->clear();
        QVERIFY(b.waitFor(kBrokersOp, 6));
        QCOMPARE(b.last(kBrokersOp).field("broker_search"), QString());
        QVERIFY(waitUntil([&] { return list->partners().size() == 20; }));
        // An empty page: "No Record Found" and the totals.
        b.onNext(kBrokersOp, FakeBackend::envelope("0", "ok", "\"broker_list\":[],\"total_bar\":{\"total_amount\":\"\"}"));
        // The refresh asks for the first page again and replaces the 20 rows instead of adding to
        // them, so an empty answer leads to the Empty state.
        list->list()->refreshNow();
        QVERIFY(waitUntil([&] { return list->list()->state() == ui::PagedListBase::State::Empty; }));
        QVERIFY(showsText(list, QStringLiteral("No Record Found")));
        // An empty amount stays an empty text in the totals bar and is not shown as zero rupees.
        QCOMPARE(list->totalsBar()->amount(0), QString());
        list->inviteCp(); // the new answer has no link
        // The link belongs to the latest answer. The earlier pages carried one, so an address
        // recorded here would mean that an old link had been kept.
        QVERIFY(m_urls.isEmpty());
    }

    // Checks what leaves the list: the invite link, the meeting log from the icon, and the
    // bookings from the card. Row 1 is used, which partnersPage makes broker 701 with the name
    // "Partner 1".
    void partnerListOpens()
    {
        auto &b = m_h->backend();
        b.on(kBrokersOp, FakeBackend::json(partnersPage(0, 3, "")));
        auto *list = new BrokerManagementList(skyline());
        m_h->show(list);
        QVERIFY(waitUntil([&] { return list->partners().size() == 3; }));
        list->inviteCp();
        QCOMPARE(m_urls, QList<QUrl>{QUrl(QStringLiteral("https://partners.example/invite"))});
        QWidget *card = list->list()->cardForRow(1);
        tapWidget(card->findChild<QWidget *>(QStringLiteral("meetingIcon")));
        // The icon lies on a card that is itself tappable. Exactly one opened screen shows that
        // the tap did not also count as a tap on the card.
        QCOMPARE(m_opened->size(), 1);
        QCOMPARE(m_opened->last().key, QStringLiteral("BrokerMettingDetail"));
        QCOMPARE(argsOf(m_opened->last().door), argsOf(BrokerMeetingsArgs{.brokerId = "701"}));
        closeTop();
        tapWidget(list->list()->cardForRow(1));
        QCOMPARE(m_opened->last().key, QStringLiteral("IndividualBrokerList"));
        // The totals of the list travel with the arguments, because the bookings page has to fill
        // its own bar from them. They are checked here on the typed arguments, since the expected
        // value in the next comparison leaves them unset.
        QCOMPARE(m_opened->last().args<BrokerBuyersArgs>()->totals.total_amount, std::optional<QString>(QStringLiteral("3750000")));
        QCOMPARE(argsOf(m_opened->last().door), argsOf(BrokerBuyersArgs{.mode = "BROKERMANAGEMENT", .id = "701", .name = "Partner 1"}));
        closeTop();
    }

    // Opens the bookings the way the partner list does, with id, name and totals. The requests
    // count up as 1 for the load, 2 for more, 3 for the refresh, 4 and 5 for "B" and "Bu", and 6
    // for "Buy".
    void partnerBookings()
    {
        auto &b = m_h->backend();
        b.onNext(kDetailsOp, FakeBackend::json(bookingsPage("flat_buyer_request", 0, 20, "20")));
        BrokerBuyersArgs a;
        a.id = QStringLiteral("701");
        a.name = QStringLiteral("Rahul Estates");
        a.totals.total_amount = QStringLiteral("3750000");
        a.totals.total_paid = QStringLiteral("1250000");
        a.totals.total_balance = QStringLiteral("2500000");
        auto *list = new IndividualBrokerList(skyline(), a);
        m_h->show(list);
        QVERIFY(waitUntil([&] { return list->bookings().size() == 20; }));
        const auto first = b.last(kDetailsOp);
        QCOMPARE(first.fields.keys().mid(0, 7), (QStringList{"user_id", "project_id", "towar_id", "offset", "limit", "broker_id", "broker_search"}));
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        QCOMPARE(first.field("broker_id"), QStringLiteral("701"));
        QCOMPARE(list->header(), QStringLiteral("RAHUL ESTATES"));
        // The answer from bookingsPage has no totals at all, so this figure can only come from the
        // arguments passed in above.
        QCOMPARE(list->bottomBar()->amount(0), QStringLiteral("\u20B9 37,50,000.00"));
        const auto rows0 = rowsOf(list->list()->cardForRow(0));
        QCOMPARE(rows0.at(4)->note(), QString());
        // This row is worth 120000 and has 20000 paid, which leaves the 1,00,000.00 shown. Row 0
        // has paid nothing and therefore shows no balance note.
        QCOMPARE(rowsOf(list->list()->cardForRow(1)).at(4)->note(), QStringLiteral("(Bal. : \u20B9 1,00,000.00)"));
        screenshot(m_h->window(), QStringLiteral("partners-buyers"));

        // The card, its documents and the partner's payments.
        tapWidget(list->list()->cardForRow(0));
        QCOMPARE(m_opened->last().key, QStringLiteral("BookingDetailsView"));
        QCOMPARE(recordOf(m_opened->last().door), list->bookings().first()); // the record itself
        QCOMPARE(m_opened->last().args<bookings::BookingDetailsArgs>()->flatBuyerId.value(), QStringLiteral("9000"));
        closeTop();
        QVERIFY(clickButton(list->list()->cardForRow(0), QStringLiteral("Documents")));
        QCOMPARE(m_opened->last().key, QStringLiteral("ViewDocumentsView"));
        QCOMPARE(argsOf(m_opened->last().door), argsOf(bookings::DocumentsArgs{.holderId = "9000", .fundingType = "1"}));
        closeTop();
        QVERIFY(clickButton(list->list()->cardForRow(0), QStringLiteral("Payment")));
        QCOMPARE(m_opened->last().key, QStringLiteral("PaymentCp"));
        // The payments page gets the name as it was given, not in the capitals of the header.
        QCOMPARE(argsOf(m_opened->last().door), argsOf(PartnerPaymentsArgs{.name = "Rahul Estates"}));
        closeTop();

        // Load more appends; a refresh shows the first page alone.
        b.onNext(kDetailsOp, FakeBackend::json(bookingsPage("flat_buyer_request", 20, 4, "")));
        list->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return list->bookings().size() == 24; }));
        QCOMPARE(b.last(kDetailsOp).field("offset"), QStringLiteral("20"));
        b.onNext(kDetailsOp, FakeBackend::json(bookingsPage("flat_buyer_request", 0, 20, "20")));
        // After load more the list holds 24 rows. Falling back to 20 proves that the refresh
        // replaces the rows and starts again at offset 0.
        list->list()->refreshNow();
        QVERIFY(waitUntil([&] { return list->bookings().size() == 20; }));
        QCOMPARE(b.last(kDetailsOp).field("offset"), QStringLiteral("0"));
        // Searching: two characters whole list, three by name; a stale answer dropped.
        b.on(kDetailsOp, delayed(bookingsPage("flat_buyer_request", 50, 9, ""), 500));
        QTest::keyClicks(list->searchField(), QStringLiteral("Bu")); // two requests, "B" and "Bu"
        // Waits for both slow requests before the quick reply takes over, for the same reason as
        // in partnerList.
        QVERIFY(b.waitFor(kDetailsOp, 5));
        QCOMPARE(b.last(kDetailsOp).field("broker_search"), QString());
        QCOMPARE(b.last(kDetailsOp).field("offset"), QStringLiteral("0"));
        b.on(kDetailsOp, FakeBackend::json(bookingsPage("flat_buyer_request", 70, 1, "")));
        QTest::keyClicks(list->searchField(), QStringLiteral("y"));
        QVERIFY(b.waitFor(kDetailsOp, 6));
        QCOMPARE(b.last(kDetailsOp).field("broker_search"), QStringLiteral("Buy"));
        QVERIFY(waitUntil([&] { return list->bookings().size() == 1; }));
        QTest::qWait(700);
        // The late pages hold nine rows each, so a size still at 1 after the wait shows that they
        // were dropped.
        QCOMPARE(list->bookings().size(), 1);
    }

    // The same list class in its CASHFLOW mode, which asks another operation and uses other field
    // names. The first reply is queued for one request and the second stands, so the load gets 20
    // rows and load more gets the last three.
    void cashFlowBookings()
    {
        auto &b = m_h->backend();
        b.onNext(kCashOp, FakeBackend::json(bookingsPage("project_buyer_details_list", 0, 20, "20")));
        b.on(kCashOp, FakeBackend::json(bookingsPage("project_buyer_details_list", 20, 3, "")));
        // From the balance cell of a stage row, GST on.
        auto *list = new IndividualBrokerList(skyline(), {.mode = "CASHFLOW",
                                                          .id = "41",
                                                          .name = "Plinth",
                                                          .selectedTotal = "2",
                                                          .typeId = "3",
                                                          .gst = true,
                                                          .collectable = "5000000",
                                                          .collected = "3200000",
                                                          .balance = "1800000"});
        m_h->show(list);
        QVERIFY(waitUntil([&] { return list->bookings().size() == 20; }));
        const auto first = b.last(kCashOp);
        QCOMPARE(first.fields.keys().mid(0, 10), (QStringList{"masnory_id", "project_id", "str_selected_flag", "offset", "towar_id", "limit",
                                                              "user_id", "select_type_id", "cash_flow_gst", "search_data"}));
        // The arguments map onto the request one by one: id 41 becomes masnory_id, selectedTotal 2
        // becomes str_selected_flag, typeId 3 becomes select_type_id, and gst is sent as 1 or 0.
        QCOMPARE(first.field("masnory_id"), QStringLiteral("41"));
        QCOMPARE(first.field("str_selected_flag"), QStringLiteral("2"));
        QCOMPARE(first.field("select_type_id"), QStringLiteral("3"));
        QCOMPARE(first.field("cash_flow_gst"), QStringLiteral("1"));
        QCOMPARE(list->header(), QStringLiteral("PLINTH - BALANCE"));
        // The highlighted cell follows selectedTotal, so "2" marks the balance, the same choice
        // that puts BALANCE in the header.
        QVERIFY(list->bottomBar()->isHighlighted(2));
        QVERIFY(!list->bottomBar()->isHighlighted(0));
        QCOMPARE(list->bottomBar()->amount(2), QStringLiteral("\u20B9 18,00,000.00"));
        // With GST: "(Inc. G.S.T)" and the extra "Flat Value" row.
        auto visibleLabels = [&](int row) {
            QStringList out;
            // isVisibleTo asks whether a row would show inside the list, so a row hidden by the
            // card is skipped even though it still exists. The tests compare the number of rows,
            // not their texts.
            for (TwoTextRow *r : rowsOf(list->list()->cardForRow(row)))
                if (r->isVisibleTo(list))
                    out << r->value();
            return out;
        };
        QCOMPARE(visibleLabels(0).size(), 9);
        screenshot(m_h->window(), QStringLiteral("partners-cash-flow"));
        list->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return list->bookings().size() == 23; }));
        const auto more = b.last(kCashOp);
        // Load more has to repeat the stage, the selected total and the GST flag. If one were
        // lost, rows of another selection would be appended to the list.
        QCOMPARE(more.field("offset"), QStringLiteral("20"));
        QCOMPARE(more.field("masnory_id"), QStringLiteral("41"));
        QCOMPARE(more.field("str_selected_flag"), QStringLiteral("2"));
        QCOMPARE(more.field("cash_flow_gst"), QStringLiteral("1"));
        // The GST switch restarts at the first page and the cards change at once.
        b.on(kCashOp, FakeBackend::json(bookingsPage("project_buyer_details_list", 0, 20, "20")));
        tapNamed(list, QStringLiteral("gstSwitch"));
        QVERIFY(!list->gst());
        // Checked before waiting for the third request: the extra row goes, from 9 to 8, because
        // of the switch itself and not because of a new answer.
        QCOMPARE(visibleLabels(0).size(), 8);
        QVERIFY(b.waitFor(kCashOp, 3));
        QCOMPARE(b.last(kCashOp).field("cash_flow_gst"), QStringLiteral("0"));
        QCOMPARE(b.last(kCashOp).field("offset"), QStringLiteral("0"));
        // The list held 23 rows, so 20 shows that the answer after the switch replaced them.
        QVERIFY(waitUntil([&] { return list->bookings().size() == 20; }));
    }

    void headers_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("header");
        QTest::newRow("collectable") << "0" << "PLINTH - COLLECTABLE";
        QTest::newRow("collected") << "1" << "PLINTH - COLLECTED";
        QTest::newRow("balance") << "2" << "PLINTH - BALANCE";
        // A value outside 0 to 2 leaves the stage name in capitals with no suffix.
        QTest::newRow("another value") << "7" << "PLINTH";
    }
    void headers()
    {
        QFETCH(QString, selected);
        QFETCH(QString, header);
        QCOMPARE(partners::cashFlowHeader(QStringLiteral("Plinth"), selected), header);
    }

    void ordinals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // The numbers cover the endings and their exceptions. The last two digits decide: 101
        // gives "101st" and 21 gives "21st", but 11 and 111 both give "th". The expected text also
        // serves as the row name.
        for (auto [n, t] : std::initializer_list<std::pair<int, const char *>>{
                 {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
                 {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}})
            QTest::newRow(t) << n << QString::fromLatin1(t);
    }
    void ordinals()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(getOrdinal(n), text);
    }

    // Covers the log and then the form, whose result depends first on the HTTP status. A 500 or
    // 503 keeps the typed text and does not reload, while a 200 empties the field and reloads even
    // if the body refuses.
    void meetings()
    {
        auto &b = m_h->backend();
        const QByteArray log = "{\"Response\":{\"error_code\":\"0\",\"broker_meeting_list\":["
                               "{\"id\":\"1\",\"remark\":\"First visit to the site office\",\"user_name\":\"Asha Patil\",\"created_at\":\"2025-01-10 11:00:00\"},"
                               "{\"id\":\"2\",\"remark\":\"Shared the price sheet\",\"user_name\":\"Vikram Shah\",\"created_at\":\"2025-02-03 16:30:00\"},"
                               "{\"id\":\"3\",\"remark\":\"Two buyers for Tower B\",\"user_name\":\"Asha Patil\"}]}}";
        b.on(kMeetingsOp, FakeBackend::json(log));
        auto *m = new BrokerMettingDetail(skyline(), QStringLiteral("701"));
        m_h->show(m);
        QVERIFY(waitUntil([&] { return m->meetings().size() == 3; }));
        QCOMPARE(b.last(kMeetingsOp).fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "broker_id"}));
        // The answer lists the oldest meeting first and the page shows the newest on top. The
        // ordinal comes from the position in the answer, so the third record is "3rd Update".
        QCOMPARE(m->logLabels(), (QStringList{"3rd Update", "2nd Update", "1st Update"}));
        QVERIFY(showsText(m, QStringLiteral("Two buyers for Tower B")));
        QVERIFY(showsText(m, QStringLiteral("03-02-2025")));
        QVERIFY(showsText(m, englishDate(QDate::currentDate(), QString::fromLatin1(kDashDate)))); // no created_at: today
        screenshot(m_h->window(), QStringLiteral("partners-meetings"));

        // An empty remark is sent as empty text. Another status than 200/201
        // keeps what was typed, and the log is not asked again.
        int loads = b.count(kMeetingsOp);
        // The body says error_code 0 while the status is 500. The refusal expected below shows
        // that the status wins over the body.
        b.onNext(kMeetingAddOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\"}}", 500));
        QVERIFY(clickButton(m, QStringLiteral("Submit")));
        QVERIFY(b.waitFor(kMeetingAddOp));
        QCOMPARE(b.last(kMeetingAddOp).fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "broker_id", "remark"}));
        QCOMPARE(b.last(kMeetingAddOp).field("remark"), QString());
        QVERIFY(waitUntil([&] { return !m->refusal().isEmpty(); }));
        QTest::keyClicks(m->remarkField(), QStringLiteral("Met at the sample flat"));
        Reply slowFailure = FakeBackend::json("{}", 503);
        slowFailure.delayMs = 300;
        b.onNext(kMeetingAddOp, slowFailure);
        QVERIFY(clickButton(m, QStringLiteral("Submit")));
        // The second press may fail or find the button disabled, and either is accepted. The count
        // of 2 below is what proves that it sent nothing: one request for the 500 and one for the
        // 503.
        QVERIFY(clickButton(m, QStringLiteral("Submit")) || !m->submitButton()->isEnabled()); // sends once while on its way
        QVERIFY(waitUntil([&] { return m->submitButton()->isEnabled(); }));
        QCOMPARE(b.count(kMeetingAddOp), 2);
        QCOMPARE(m->remarkField()->toPlainText(), QStringLiteral("Met at the sample flat"));
        QCOMPARE(b.count(kMeetingsOp), loads);
        // A 200 decides, whatever its body: the field empties and the log
        // reloads; a readable refusal also says why.
        const auto submitWith = [&](const Reply &reply) {
            QTest::keyClicks(m->remarkField(), QStringLiteral(" again"));
            // The count is taken before submitting, so loads + 1 can be met by nothing but a
            // reload that follows this submit.
            loads = b.count(kMeetingsOp);
            b.onNext(kMeetingAddOp, reply);
            QVERIFY(clickButton(m, QStringLiteral("Submit")));
            QVERIFY(b.waitFor(kMeetingsOp, loads + 1));
            QVERIFY(waitUntil([&] { return m->remarkField()->toPlainText().isEmpty(); }));
        };
        submitWith(FakeBackend::envelope("1", "Meetings are closed for today."));
        QCOMPARE(m->refusal(), QStringLiteral("Meetings are closed for today."));
        submitWith(FakeBackend::json("<html>gateway</html>"));
        // An unreadable body gives no reason to show, and the message of the refusal before it is
        // gone as well.
        QVERIFY(m->refusal().isEmpty());
        submitWith(FakeBackend::envelope("0", "Meeting added"));
        // The field was emptied by the previous submit, so just the new text is sent, with its
        // leading space untouched.
        QCOMPARE(b.last(kMeetingAddOp).field("remark"), QStringLiteral(" again"));
        QVERIFY(m->refusal().isEmpty());
    }

    // Goes from the list through the confirmation to the decision. The four entries cover status
    // 0, 1 and 2 and one without a status, and the third also lacks an amount and an invoice
    // number.
    void payments()
    {
        auto &b = m_h->backend();
        const QByteArray list = "{\"Response\":{\"error_code\":\"0\",\"broker_payment\":["
                                "{\"broker_payment_id\":\"91\",\"payment_amount\":\"45000\",\"payment_mode\":\"NEFT\",\"created_at\":\"2025-03-05 10:00:00\","
                                "\"flat_broker_payment_status\":\"0\",\"invoice_no\":\"INV-301\",\"approved_by_name\":\"Vikram Shah\"},"
                                "{\"broker_payment_id\":\"92\",\"payment_amount\":\"30000\",\"flat_broker_payment_status\":\"1\",\"invoice_no\":\"INV-298\"},"
                                "{\"broker_payment_id\":\"93\",\"flat_broker_payment_status\":\"2\"},"
                                "{\"broker_payment_id\":\"94\",\"payment_amount\":\"12000\"}]}}";
        b.on(kPaymentsOp, FakeBackend::json(list));
        auto *p = new PaymentCp(skyline(), QStringLiteral("Rahul Estates"));
        m_h->show(p);
        // Shown before the first answer has arrived, since there are no entries yet.
        QVERIFY(showsText(p, QStringLiteral("No Payment Request Found")));
        QVERIFY(waitUntil([&] { return p->entries().size() == 4; }));
        const auto req = b.last(kPaymentsOp);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "broker_id", "flat_buyer_id"}));
        QCOMPARE(req.field("broker_id"), QString());
        QCOMPARE(req.field("flat_buyer_id"), QString());
        QCOMPARE(p->entries().at(0)->property("status").toString(), QStringLiteral("Pending"));
        QCOMPARE(p->entries().at(1)->property("status").toString(), QStringLiteral("Approved"));
        QCOMPARE(p->entries().at(2)->property("status").toString(), QStringLiteral("Rejected"));
        // A missing status gives an empty text and is not taken for "0", which would read Pending.
        QCOMPARE(p->entries().at(3)->property("status").toString(), QString());
        QVERIFY(showsText(p->entries().at(2), QStringLiteral("---")));
        QVERIFY(showsText(p->entries().at(2), QStringLiteral("\u20B9 0.00")));
        QVERIFY(showsText(p->entries().at(0), QStringLiteral("05 Mar 2025")));
        screenshot(m_h->window(), QStringLiteral("partners-payments"));

        tapWidget(p->entries().at(1)); // approved: nothing
        QVERIFY(!p->confirmation());
        tapWidget(p->entries().at(0));
        QVERIFY(p->confirmation());
        QCOMPARE(p->confirmationText(), QStringLiteral("You are paying \u20B9 45,000.00 to Rahul Estates \n \n (This cannot be undone)"));
        screenshot(p->confirmation()->card(), QStringLiteral("partners-payment-dialog"));
        // A refused decision keeps the dialog.
        b.onNext(kAcceptOp, FakeBackend::envelope("1", "This request was already settled."));
        // The press is accepted and the request goes out, but error_code 1 leaves the decision
        // open. The same dialog is then used to decline.
        QVERIFY(p->confirmation()->press(QStringLiteral("APPROVE")));
        QVERIFY(waitUntil([&] { return !p->refusal().isEmpty(); }));
        QVERIFY(p->confirmation() && p->confirmation()->isVisible());
        // Decline: the fields, one request for two presses, the message, and a reload however the alert closes.
        Reply slow = FakeBackend::envelope("0", "ok");
        slow.delayMs = 300;
        b.onNext(kAcceptOp, slow);
        // Taken before the decision and compared at the end, so that a further request for the
        // list would show up as a difference.
        const int loads = b.count(kPaymentsOp);
        QVERIFY(p->confirmation()->press(QStringLiteral("DECLINE")));
        // While the slow decline is under way both buttons refuse a press, so neither a repeat nor
        // the opposite decision can follow it.
        QVERIFY(!p->confirmation()->press(QStringLiteral("DECLINE")));
        QVERIFY(!p->confirmation()->press(QStringLiteral("APPROVE")));
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Payment has been declined."));
        // One request for the refused approval and one for the decline; the two blocked presses
        // added none.
        QCOMPARE(b.count(kAcceptOp), 2);
        const auto sent = b.last(kAcceptOp);
        QCOMPARE(sent.fields.keys().mid(0, 5), (QStringList{"project_id", "towar_id", "user_id", "broker_payment_id", "payment_status"}));
        QCOMPARE(sent.field("broker_payment_id"), QStringLiteral("91"));
        // Declining sends "2", the value that the list shows as Rejected.
        QCOMPARE(sent.field("payment_status"), QStringLiteral("2"));
        QVERIFY(waitUntil([&] { return !p->confirmation(); }));
        // A tap beside the alert closes it without reloading the list.
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(noAlertOpen());
        // Gives a late request time to be counted before the comparison.
        QTest::qWait(100);
        QCOMPARE(b.count(kPaymentsOp), loads);
    }

private:
    std::unique_ptr<ScreenHarness> m_h;
    // Shared with the recorder, which appends to it whenever a screen is opened.
    std::shared_ptr<QList<Opened>> m_opened;
    QList<QUrl> m_urls;
};

ORVANE_TEST_MAIN(TstPartners)
#include "tst_partners.moc"
