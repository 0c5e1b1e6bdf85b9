// The booking list, a booking's penalties and the buyers list, driven as a
// person would against the fake backend: the fields of every request in
// order, paging with search, counters and the filter, stale answers, failures
// and what each card opens.

#include "TestMain.h"
#include "BookingsTestSupport.h"

#include "core/Preferences.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/PenaltyScreen.h"
#include "modules/bookings/SalesBuyersListingView.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/PagedListView.h"
#include "ui/SearchDebounce.h"
#include "ui/Seams.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::bookings;
using namespace orvane::bookingstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// The fake backend is scripted and queried by these operation names, so a test uses the same
// constant to set a reply with on() and to read requests back with waitFor(), count() and last().
const QString kListOp = QStringLiteral("ws-get-flat-buyer-request");
const QString kPenaltyOp = QStringLiteral("ws-get-buyer-penalty-list");
const QString kPenaltyUpdateOp = QStringLiteral("ws-buyer-penalty-update");
const QString kBuyersOp = QStringLiteral("ws-get-project-buyer-list");

// Builds one page of the booking list. The ids follow from the row number, so from=30 and count=2
// give bookings 9130 and 9131, which lets a test tell by id which answer is on screen. An empty
// next leaves the offset key out altogether, which marks the last page. The counts text lands in
// total_sold alone; the other two counters are fixed at 14 and 11.
QByteArray listPage(int from, int count, const QString &next, const QString &counts = QStringLiteral("25"), const QString &extra = {})
{
    QByteArray rows;
    for (int i = from; i < from + count; ++i)
        rows += (i > from ? "," : "") + bookingJson(QString::number(9100 + i), extra);
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"order_short\":[{\"id\":\"1\",\"name\":\"Agreement Done\"},"
           "{\"id\":\"2\",\"name\":\"Agreement Pending\"}],\"total_sold\":\"" + counts.toUtf8() +
           "\",\"total_registered\":\"14\",\"total_unregistered\":\"11\",\"flat_buyer_request\":[" + rows + "]" +
           (next.isEmpty() ? QByteArray() : ",\"offset\":\"" + next.toUtf8() + "\"") + "}}";
}

QByteArray buyersPage(int from, int count, const QString &next)
{
    QByteArray rows;
    for (int i = from; i < from + count; ++i)
        rows += (i > from ? "," : "") + bookingJson(QString::number(9100 + i), QStringLiteral("\"flat_buyer_email\":\"b%1@example.com\",\"flat_buyer_number\":\"98220\"").arg(i));
    return "{\"Response\":{\"error_code\":\"0\",\"project_buyer_details_list\":[" + rows + "]" +
           (next.isEmpty() ? QByteArray() : ",\"offset\":\"" + next.toUtf8() + "\"") + "}}";
}

// Wraps a body in a reply that arrives after ms milliseconds. The stale-answer tests use it to let
// an older request finish after a newer one.
Reply later(const QByteArray &body, int ms)
{
    Reply r = FakeBackend::json(body);
    r.delayMs = ms;
    return r;
}

// Four rows, each for a different case: 701 is pending with an amount and a PDF, 702 and 703 are
// already decided (status 1 and 3), and 704 has no status at all. Row 704 is expected to act like
// a pending one, since penaltiesActions opens the action dialog from it. Rows without
// penalty_grand_tot_amt supply the zero amount, and 702 supplies the percentage. The tests address
// the rows by position, so their order matters.
QByteArray penalties()
{
    return "{\"Response\":{\"error_code\":\"0\",\"penalty_details\":["
           "{\"penalty_generate_id\":\"701\",\"penalty_status\":\"0\",\"flat_payment_test\":\"On Plinth\",\"penalty_grand_tot_amt\":\"12500.50\","
           "\"created_at\":\"2026-02-10 10:00:00\",\"demand_note_name\":\"dn-701.pdf\",\"penalty_remark\":\"Late\"},"
           "{\"penalty_generate_id\":\"702\",\"penalty_status\":\"1\",\"flat_payment_test\":\"On Booking\",\"penalty_wavier_perc\":\"10\"},"
           "{\"penalty_generate_id\":\"703\",\"penalty_status\":\"3\",\"flat_payment_test\":\"1st Slab\"},"
           "{\"penalty_generate_id\":\"704\",\"flat_payment_test\":\"2nd Slab\"}]}}";
}

} // namespace

// All tests share one harness and the three recordings below it. Qt Test calls init() before each
// test function and before each data row, so a test can count requests and opened screens from
// zero.
class TstBookingList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(), which already needs the harness and the recording. From
    // here on each screen opened with one of the listed argument types is noted in m_opened, and
    // links and documents are noted by address.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        m_opened = recordScreens<booking::BookaSaleFormArgs, paymentterms::LeasePreviewArgs, BookingDetailsArgs, PenaltyArgs, DocumentsArgs>();
        // The handler answers true, so the code under test takes the link as opened, while the
        // test only collects the address in m_urls.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            m_urls << u;
            return true;
        });
        // An observer only listens: the document still opens over the current screen, which is why
        // penaltiesActions has to pop back after checking m_docs.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o.address; });
    }
    // The order counts: dialogs and screens of the previous test go first, then a short wait lets
    // pending events run, and only then are the recordings emptied. Cleared before the wait, they
    // could pick up a request from the old screens and upset the exact counts below. The stored
    // mobile number is what the list requests must send as user_id.
    void init()
    {
        closeAllDialogs();
        m_h->reset();
        QTest::qWait(30);
        m_h->backend().clearRequests();
        m_opened->clear();
        m_urls.clear();
        m_docs.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    // The observer captures this, so it is removed while the object still exists. Note the dot in
    // m_h.reset(): it destroys the harness, whereas m_h->reset() in init() only resets it.
    void cleanupTestCase()
    {
        closeAllDialogs();
        ui::DocumentOpener::setObserver({});
        m_h.reset();
    }

    // The status sent depends on the kind of list: 1 for sold, 0 for requests, 3 for reserved. The
    // GST flag is inverted here, so GST on sends "0" and GST off sends "1". The buyers list uses
    // the opposite sense, so the two tables must not be made alike.
    void listRequestFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("gstFlag");
        QTest::addColumn<QString>("title");
        QTest::newRow("sold, GST on") << "SoldInventory" << true << "1" << "0" << "SOLD INVENTORY";
        QTest::newRow("requests, GST off") << "SalesRequest" << false << "0" << "1" << "SALES REQUEST";
        QTest::newRow("reserved") << "Reserve" << false << "3" << "1" << "RESERVED INVENTORY";
    }
    void listRequestFields()
    {
        QFETCH(QString, kind);
        QFETCH(bool, gst);
        QFETCH(QString, status);
        QFETCH(QString, gstFlag);
        QFETCH(QString, title);
        auto &b = m_h->backend();
        b.on(kListOp, FakeBackend::json(listPage(0, 3, QString())));
        // The last two arguments are the membership flag and the plot flag. Membership has to be
        // "0" here, because the links on a card, "View Docs" among them, belong to the ordinary
        // card.
        auto *screen = new BookingListingView(skylineTowerA(), {kind, gst, QStringLiteral("0"), QStringLiteral("0")});
        m_h->show(screen);
        QVERIFY(b.waitFor(kListOp));
        const auto r = b.last(kListOp);
        // Compares names and order together, so an added, missing or moved field fails even if
        // each value is right.
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "project_id", "towar_id", "status", "limit", "offset", "search_data", "type",
                                             "order_status", "gst_flag"}));
        QCOMPARE(r.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(r.field("project_id"), QStringLiteral("101"));
        QCOMPARE(r.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(r.field("status"), status);
        QCOMPARE(r.field("limit"), QStringLiteral("20"));
        QCOMPARE(r.field("offset"), QStringLiteral("0"));
        QCOMPARE(r.field("search_data"), QString());
        // A fresh list starts on the sold counter whatever its kind; the sales requests and
        // reservations rows expect "sold" too. The kind is carried by status alone.
        QCOMPARE(r.field("type"), QStringLiteral("sold"));
        QCOMPARE(r.field("order_status"), QString());
        QCOMPARE(r.field("gst_flag"), gstFlag);
        // Both conditions are needed before looking at the screen: the first load has to be over
        // and its three rows have to be in the list.
        QVERIFY(waitUntil([&] { return screen->isLoaded() && screen->list()->rowCount() == 3; }));
        QVERIFY(showsText(screen, title));
        QCOMPARE(screen->counterTexts(), (QStringList{"25", "14", "11"}));
        // Comparing with gst checks both directions: the note must be there with GST on and must
        // be absent with GST off.
        QVERIFY(showsText(screen, QStringLiteral("(Incl. GST)")) == gst);
        // "View Docs" in the sold list only.
        auto *card = screen->list()->cardForRow(0);
        QVERIFY(card);
        // The button exists on the card of each of the three kinds and is merely hidden where it
        // does not apply, so the test asks for its visibility, not its existence.
        auto *docs = card->findChild<QPushButton *>(QStringLiteral("viewDocs"));
        QCOMPARE(docs->isVisible(), kind == QLatin1String("SoldInventory"));
        // Only one of the three data rows takes the picture, so the others cannot replace it under
        // the same name.
        if (kind == QLatin1String("SoldInventory") && gst)
            screenshot(m_h->window(), QStringLiteral("bookings-sold-list"));
    }

    // One long session on a single screen. Each step starts from the state the one before left
    // behind, so the steps cannot be reordered or run alone.
    void searchPagesAndCounters()
    {
        auto &b = m_h->backend();
        // The search is tested first, because a search request also carries offset "0". Its answer
        // names a further page on purpose: the screen has to ignore that offer, and without it the
        // checks that a search shows one page would pass for the wrong reason.
        b.on(kListOp, [](const FakeBackend::Request &r) {
            if (!r.field("search_data").isEmpty())
                return FakeBackend::json(listPage(50, 2, QStringLiteral("20")));
            if (r.field("offset") == QLatin1String("20"))
                return FakeBackend::json(listPage(20, 5, QString()));
            return FakeBackend::json(listPage(0, 20, QStringLiteral("20")));
        });
        auto *screen = new BookingListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("0"), QStringLiteral("0")});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 20; }));
        // The next page, from the server's offset.
        screen->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 25; }));
        QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("20"));
        // The baseline for the rest of the test. The search makes it sent + 1, the counter sent +
        // 2, the filter sent + 3 and clearing the field sent + 4. A new step that sends a request
        // shifts all the numbers after it.
        const int sent = b.count(kListOp);

        // One or two characters send nothing.
        screen->searchField()->setText(QStringLiteral("ab"));
        // flush() runs the delayed search now, so the test does not depend on the debounce time.
        // The wait after it gives a request that should not be sent the time to show up.
        screen->searchDebounce()->flush();
        QTest::qWait(50);
        QCOMPARE(b.count(kListOp), sent);
        // Three or more: the first page of the search, blanks collapsed, ends trimmed.
        screen->searchField()->setText(QStringLiteral("Aarav  Sharma "));
        screen->searchDebounce()->flush();
        QVERIFY(b.waitFor(kListOp, sent + 1));
        QCOMPARE(b.last(kListOp).field("search_data"), QStringLiteral("Aarav Sharma"));
        QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 2; }));
        // A search shows one page: no load-more, no pull.
        QVERIFY(!screen->list()->pullActive());
        QVERIFY(!screen->list()->controller()->hasMore());
        // Asks for more although hasMore() is false, to prove that the controller itself refuses
        // and does not rely on its callers to check first.
        screen->list()->controller()->loadMore();
        QTest::qWait(50);
        QCOMPARE(b.count(kListOp), sent + 1);

        // A counter restarts from the first page without the search; the field keeps its text.
        QVERIFY(tapNamed(screen, QStringLiteral("counter_registered")));
        QCOMPARE(screen->list()->rowCount(), 0); // cleared at once
        QVERIFY(b.waitFor(kListOp, sent + 2));
        QCOMPARE(b.last(kListOp).field("type"), QStringLiteral("registered"));
        QCOMPARE(b.last(kListOp).field("search_data"), QString());
        QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
        QCOMPARE(screen->searchField()->text(), QStringLiteral("Aarav  Sharma "));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 20; }));

        // The filter: options from the answer; a tap restarts with its id and closes the dialog.
        QVERIFY(tapNamed(screen, QStringLiteral("filterIcon")));
        auto *filter = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(filter);
        QCOMPARE(filter->title(), QStringLiteral("FILTER"));
        QCOMPARE(filter->lines(), (QStringList{"Agreement Done", "Agreement Pending"}));
        QCOMPARE(filter->marks(), (QList<bool>{false, false}));
        // Lines count from 0, so this is "Agreement Pending", whose id in order_short is "2". The
        // request must carry that id, not the position or the name. The counter chosen before
        // stays in force, hence type is still "registered".
        QVERIFY(filter->tapLine(1));
        QVERIFY(b.waitFor(kListOp, sent + 3));
        QCOMPARE(b.last(kListOp).field("order_status"), QStringLiteral("2"));
        QCOMPARE(b.last(kListOp).field("type"), QStringLiteral("registered"));
        QVERIFY(waitUntil([] { return openTopLevel<ui::ChoiceDialog>() == nullptr; }));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 20; }));
        QVERIFY(tapNamed(screen, QStringLiteral("filterIcon")));
        // The first dialog closed with the tap, so the old pointer cannot be used again. The new
        // dialog marks the line chosen before, and OKAY without a new choice must not send
        // anything.
        filter = waitForTopLevel<ui::ChoiceDialog>();
        QCOMPARE(filter->marks(), (QList<bool>{false, true}));
        QVERIFY(filter->press(QStringLiteral("OKAY")));
        QTest::qWait(30);
        QCOMPARE(b.count(kListOp), sent + 3);

        // Clearing the field reloads the unfiltered first page.
        screen->searchField()->clear();
        screen->searchDebounce()->flush();
        QVERIFY(b.waitFor(kListOp, sent + 4));
        QCOMPARE(b.last(kListOp).field("search_data"), QString());
        QVERIFY(screen->list()->pullActive());
    }

    // The two answers differ in row count (5 and 2), ids (from 9100 and from 9130) and first
    // counter (OLD and NEW), so a late answer that replaces or joins the newer one is noticed in
    // the rows as well as in the counters.
    void staleAnswerDropped()
    {
        auto &b = m_h->backend();
        // The first list answers late; the restarted one at once.
        b.on(kListOp, [](const FakeBackend::Request &r) {
            if (r.field("type") == QLatin1String("sold"))
                return later(listPage(0, 5, QString(), QStringLiteral("OLD")), 400);
            return FakeBackend::json(listPage(30, 2, QString(), QStringLiteral("NEW")));
        });
        auto *screen = new BookingListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("0"), QStringLiteral("0")});
        m_h->show(screen);
        // The first request must really be on its way before the counter changes; otherwise there
        // would be no older answer to drop.
        QVERIFY(b.waitFor(kListOp));
        screen->selectCounter(QStringLiteral("nonregistered"));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 2; }));
        // Longer than the 400 ms delay, so the old answer has surely come in before the checks.
        // With a shorter wait they would pass without testing anything.
        QTest::qWait(600); // the late answer arrives meanwhile
        QCOMPARE(screen->list()->rowCount(), 2);
        QCOMPARE(textOf(screen->bookings().first()->flat_buyer_id), QStringLiteral("9130"));
        QCOMPARE(screen->counterTexts().first(), QStringLiteral("NEW"));
    }

    // Covers two kinds of failure: a well-formed answer with a non-zero error_code on a restart,
    // and an HTTP 500 on the very first load. Both must end in the Failed state, kept apart from
    // an empty result.
    void failedRestartShowsRetry()
    {
        auto &b = m_h->backend();
        b.on(kListOp, [](const FakeBackend::Request &r) {
            if (r.field("type") == QLatin1String("registered"))
                return FakeBackend::json("{\"Response\":{\"error_code\":\"1\",\"msg\":\"busy\"}}");
            return FakeBackend::json(listPage(0, 4, QString()));
        });
        auto *screen = new BookingListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("0"), QStringLiteral("0")});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 4; }));
        screen->selectCounter(QStringLiteral("registered"));
        QVERIFY(waitUntil([&] { return screen->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(findButton(screen, QStringLiteral("Retry")));
        QVERIFY(!showsText(screen, QStringLiteral("No Record Found")));
        // A first load that fails leaves the animation for "Retry" too.
        b.on(kListOp, FakeBackend::json("{}", 500));
        auto *second = new BookingListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("0"), QStringLiteral("0")});
        m_h->show(second);
        // isLoaded() has to become true even though nothing was loaded: it means that the first
        // attempt is over, which is what ends the animation.
        QVERIFY(waitUntil([&] { return second->isLoaded() && second->list()->state() == ui::PagedListBase::State::Failed; }));
        // Replaces the failing reply before the tap, so "Retry" meets a working backend and the
        // single row proves that it sent a new request.
        b.on(kListOp, FakeBackend::json(listPage(0, 1, QString())));
        QVERIFY(clickButton(second, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return second->list()->rowCount() == 1; }));
    }

    void cardsOpenTheirScreens()
    {
        auto &b = m_h->backend();
        // One template for both rows. The placeholder is flat_booking_type: row 0 gets "0", an
        // ordinary booking, and row 1 gets "1", the lease. The contact entry feeds both the number
        // dialog and the address dialog further down.
        const QString lease = QStringLiteral("\"flat_booking_type\":\"%1\",\"penalty_flag\":\"1\",\"buyer_contact_details\":"
                                             "[{\"buyer_name\":\"Asha\",\"mobile_number\":\"98200\",\"emailid\":\"asha@example.com\"}]");
        b.on(kListOp, [lease](const FakeBackend::Request &r) {
            QByteArray rows = bookingJson(QStringLiteral("1"), lease.arg(0)) + "," + bookingJson(QStringLiteral("2"), lease.arg(1));
            Q_UNUSED(r);
            return FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"flat_buyer_request\":[" + rows + "]}}");
        });
        // The same two rows are opened from a sold list and from a reservation list, because the
        // kind of list decides the target screen as much as the booking does.
        for (const QString &kind : {kSoldInventory, kReserve}) {
            m_opened->clear();
            auto *screen = new BookingListingView(skylineTowerA(), {kind, false, QStringLiteral("1"), QStringLiteral("1")});
            m_h->show(screen);
            QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 2; }));
            // The backend keeps counting across both rounds of the loop, so the reload is measured
            // against this number and not against a fixed one.
            const int before = b.count(kListOp);
            tapWidget(screen->list()->cardForRow(0));
            QCOMPARE(m_opened->size(), 1);
            if (kind == kReserve) {
                const booking::BookaSaleFormArgs *form = m_opened->last().args<booking::BookaSaleFormArgs>();
                QVERIFY(form);
                QCOMPARE(form->mode, QStringLiteral("Reserve"));
                QCOMPARE(form->flatbuyerid, QStringLiteral("1"));
                QCOMPARE(form->flatidfk, QStringLiteral("F1"));
                QCOMPARE(form->towarName, QStringLiteral("Tower A"));
            } else {
                const BookingDetailsArgs *details = m_opened->last().args<BookingDetailsArgs>();
                QVERIFY(details);
                QCOMPARE(details->mode, kSoldInventory);
                QCOMPARE(details->flatBuyerId.value(), QStringLiteral("1"));
                QCOMPARE(details->flatTotalValue, std::optional<QString>(QStringLiteral("1000000")));
                QCOMPARE(details->memberShipForm, QStringLiteral("1"));
                // The details receive the record that the list itself holds. This has to be
                // compared before closeTop(), because the reload that follows fetches the bookings
                // anew.
                QCOMPARE(details->record, screen->bookings().first());
            }
            // The list reloads from the first page when the opened screen closes.
            closeTop();
            QVERIFY(b.waitFor(kListOp, before + 1));
            QCOMPARE(b.last(kListOp).field("offset"), QStringLiteral("0"));
            // The restart empties the list first, so row 1 has a card again only after this wait.
            QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 2; }));
            // The lease: its record page (the booking form for reservations), no reload.
            tapWidget(screen->list()->cardForRow(1));
            QCOMPARE(m_opened->last().key, kind == kReserve ? QStringLiteral("BookaSaleFormView") : QStringLiteral("LeasePreview"));
            if (kind != kReserve) // the lease record loads the booking of the row
                QCOMPARE(m_opened->last().args<paymentterms::LeasePreviewArgs>()->flatBuyerId.value(), QStringLiteral("2"));
            closeTop();
        }
        // Membership flag "1" gives the membership card; with "0" the links and icons.
        auto *screen = new BookingListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("0"), QStringLiteral("1")});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 2; }));
        QWidget *card = screen->list()->cardForRow(0);
        m_opened->clear();
        QVERIFY(tapNamed<QPushButton>(card, QStringLiteral("penaltyLink")));
        QCOMPARE(m_opened->last().key, QStringLiteral("PenaltyScreen"));
        QCOMPARE(m_opened->last().args<PenaltyArgs>()->flatBuyerId.value(), QStringLiteral("1"));
        closeTop();
        QVERIFY(tapNamed<QPushButton>(card, QStringLiteral("viewDocs")));
        QCOMPARE(m_opened->last().key, QStringLiteral("ViewDocumentsView"));
        const DocumentsArgs *docs = m_opened->last().args<DocumentsArgs>();
        QVERIFY(docs);
        // Comes from the screen's last argument, the plot flag "1" given above. In buyersList the
        // same button passes "0".
        QCOMPARE(docs->plotFlag, QStringLiteral("1"));
        QCOMPARE(docs->fundingType, QStringLiteral("0"));
        QCOMPARE(docs->compensation, false);
        closeTop();
        // The contacts: names and numbers, then addresses; nothing is called or mailed.
        QVERIFY(tapNamed<QToolButton>(card, QStringLiteral("contactIcon")));
        auto *contacts = waitForTopLevel<ContactDialog>();
        QVERIFY(contacts);
        QCOMPARE(contacts->lines(), (ContactDialog::Lines{{"Asha", "98200"}}));
        QVERIFY(contacts->press(QStringLiteral("Close")));
        QVERIFY(waitUntil([] { return openTopLevel<ContactDialog>() == nullptr; }));
        QVERIFY(tapNamed<QToolButton>(card, QStringLiteral("mailIcon")));
        contacts = waitForTopLevel<ContactDialog>();
        QCOMPARE(contacts->lines(), (ContactDialog::Lines{{"Asha", "asha@example.com"}}));
        contacts->press(QStringLiteral("Close"));
        QVERIFY(m_urls.isEmpty());
    }

    // Runs through the penalty rows with one screen: what they show, the PDF, rows that must not
    // react, then HOLD twice and a failed DECLINE. The request counts build up along the way.
    void penaltiesActions()
    {
        auto &b = m_h->backend();
        b.on(kPenaltyOp, FakeBackend::json(penalties()));
        Reply slowOk = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("done"));
        // The delay keeps the first change on its way while the test presses again. With an
        // immediate answer the dialog might close before the second press and the double tap would
        // not be tested.
        slowOk.delayMs = 200;
        b.on(kPenaltyUpdateOp, slowOk);
        auto *screen = new PenaltyScreen(skylineTowerA(), QStringLiteral("9101"));
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->rowWidgets().size() == 4; }));
        const auto list = b.last(kPenaltyOp);
        QCOMPARE(fieldOrder(list), (QStringList{"project_id", "towar_id", "user_id", "flat_buyer_id"}));
        QCOMPARE(list.field("flat_buyer_id"), QStringLiteral("9101"));
        QVERIFY(showsText(screen, QStringLiteral("\u20B9 12,500.50")));
        QVERIFY(showsText(screen, QStringLiteral("10%")));
        QVERIFY(showsText(screen, QStringLiteral("Pending")));
        QVERIFY(showsText(screen, QStringLiteral("Approved")));
        QVERIFY(showsText(screen, QStringLiteral("Rejected")));
        QVERIFY(showsText(screen, QStringLiteral("\u20B9 0.00"))); // an absent amount
        screenshot(m_h->window(), QStringLiteral("bookings-penalties"));
        // "View PDF" opens the note from its folder.
        QVERIFY(clickButton(screen->rowWidgets().at(0), QStringLiteral("View PDF")));
        // The answer gives only the file name, dn-701.pdf; the folder before it is added by the
        // app.
        QCOMPARE(m_docs.last().path(), QStringLiteral("/orvane-new/media/backend/regenerate-demand-note/dn-701.pdf"));
        ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });

        // Approved and declined penalties open nothing.
        tapWidget(screen->rowWidgets().at(1));
        tapWidget(screen->rowWidgets().at(2));
        QTest::qWait(30);
        QVERIFY(!openTopLevel<PenaltyActionDialog>());
        // A pending one: the dialog; a double tap on HOLD sends once.
        tapWidget(screen->rowWidgets().at(0));
        auto *dialog = waitForTopLevel<PenaltyActionDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->text(), QStringLiteral("You are paying penality \u20B9 12,500.50 against On Plinth"));
        QVERIFY(dialog->press(QStringLiteral("HOLD")));
        // press() returns false while the dialog is busy. APPROVE is tried as well, since one
        // running change must block the other buttons too, not only the one pressed.
        QVERIFY(!dialog->press(QStringLiteral("HOLD")));
        QVERIFY(!dialog->press(QStringLiteral("APPROVE")));
        auto *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(b.count(kPenaltyUpdateOp), 1);
        const auto update = b.last(kPenaltyUpdateOp);
        QCOMPARE(fieldOrder(update), (QStringList{"project_id", "towar_id", "user_id", "flat_buyer_id", "penalty_generate_id", "penalty_status"}));
        QCOMPARE(update.field("penalty_generate_id"), QStringLiteral("701"));
        // HOLD sends "2", a value that none of the four rows has. The id 701 shows that the change
        // is for the row that was tapped.
        QCOMPARE(update.field("penalty_status"), QStringLiteral("2"));
        QCOMPARE(alert->message(), QStringLiteral("Payment has been hold."));
        // Only the action dialog closed: the screen stays.
        QVERIFY(waitUntil([] { return openTopLevel<PenaltyActionDialog>() == nullptr; }));
        QCOMPARE(ui::Navigator::instance().current(), screen);
        // Closed by a tap beside it, the alert does not fetch the list again;
        // its CLOSE does.
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(noAlertOpen());
        QTest::qWait(100);
        QCOMPARE(b.count(kPenaltyOp), 1);
        // The same row can be used again: the list was not fetched, so 701 is still shown as
        // pending.
        tapWidget(screen->rowWidgets().at(0));
        dialog = waitForTopLevel<PenaltyActionDialog>();
        QVERIFY(dialog && dialog->press(QStringLiteral("HOLD")));
        alert = waitForAlert();
        QVERIFY(alert && alert->press(QStringLiteral("CLOSE")));
        QVERIFY(b.waitFor(kPenaltyOp, 2));

        // A failed change leaves the dialog open, its buttons usable again.
        b.on(kPenaltyUpdateOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("no")));
        QVERIFY(waitUntil([&] { return screen->rowWidgets().size() == 4; }));
        // Row 704, the one without a status: a missing value is treated as pending and opens the
        // dialog.
        tapWidget(screen->rowWidgets().at(3));
        dialog = waitForTopLevel<PenaltyActionDialog>();
        QVERIFY(dialog && dialog->press(QStringLiteral("DECLINE")));
        // The third change request of this test, after the two HOLDs. Waiting for it first
        // matters, because isBusy() alone says nothing about whether the request was sent.
        QVERIFY(b.waitFor(kPenaltyUpdateOp, 3));
        QVERIFY(waitUntil([&] { return !dialog->isBusy(); }));
        QVERIFY(dialog->isVisible());
        QVERIFY(noAlertOpen());
    }

    // GST on sends "1" here and GST off "0", the reverse of the flag in listRequestFields_data.
    void buyersList_data()
    {
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("gstFlag");
        QTest::newRow("GST on") << true << "1";
        QTest::newRow("GST off") << false << "0";
    }
    void buyersList()
    {
        QFETCH(bool, gst);
        QFETCH(QString, gstFlag);
        auto &b = m_h->backend();
        // Two pages: 20 rows that point to offset "20", then 3 rows without an offset, which end
        // the list at 23.
        b.on(kBuyersOp, [](const FakeBackend::Request &r) {
            if (r.field("offset") == QLatin1String("20"))
                return FakeBackend::json(buyersPage(20, 3, QString()));
            return FakeBackend::json(buyersPage(0, 20, QStringLiteral("20")));
        });
        // The third argument is sent as type_id and goes with the heading "PAYMENT TO RECEIVE";
        // the fourth is ready-made text that is shown after the heading as it stands.
        auto *screen = new SalesBuyersListingView(skylineTowerA(), {kSoldInventory, gst, QStringLiteral("4"), QStringLiteral("\u20B9 1,00,000.00")});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 20; }));
        const auto r = b.last(kBuyersOp);
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "project_id", "towar_id", "limit", "offset", "search_data", "type_id", "gst_flag"}));
        QCOMPARE(r.field("type_id"), QStringLiteral("4"));
        QCOMPARE(r.field("gst_flag"), gstFlag);
        QCOMPARE(screen->heading(), QStringLiteral("PAYMENT TO RECEIVE"));
        QVERIFY(showsText(screen, QStringLiteral("PAYMENT TO RECEIVE  :  \u20B9 1,00,000.00")));
        QVERIFY(showsText(screen, QStringLiteral("Payment to Receive")));
        screen->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 23; }));
        // The number dialog and the mail link.
        QWidget *card = screen->list()->cardForRow(0);
        QVERIFY(tapNamed<QToolButton>(card, QStringLiteral("contactIcon")));
        auto *number = waitForTopLevel<ContactDialog>();
        QVERIFY(number);
        // This dialog puts label and number together in the first half of the pair, unlike the
        // booking list, where the halves are name and number.
        QCOMPARE(number->lines().first().first, QStringLiteral("Mobile Number : 98220"));
        number->press(QStringLiteral("Close"));
        QVERIFY(waitUntil([] { return openTopLevel<ContactDialog>() == nullptr; }));
        QVERIFY(tapNamed<QToolButton>(card, QStringLiteral("mailIcon")));
        // Here the mail icon opens a link at once, while in the booking list it shows a dialog.
        // The address b0 belongs to row 0.
        QCOMPARE(m_urls, (QList<QUrl>{QUrl(QStringLiteral("mailto:b0@example.com"))}));
        // A row opens the details; the list reloads from the top when they close.
        const int before = b.count(kBuyersOp);
        tapWidget(card);
        QCOMPARE(m_opened->last().key, QStringLiteral("BookingDetailsView"));
        QCOMPARE(m_opened->last().args<BookingDetailsArgs>()->flatBuyerId.value(), QStringLiteral("9100"));
        QCOMPARE(m_opened->last().args<BookingDetailsArgs>()->mode, kSoldInventory);
        closeTop();
        QVERIFY(b.waitFor(kBuyersOp, before + 1));
        QCOMPARE(b.last(kBuyersOp).field("offset"), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 20; }));
        QVERIFY(tapNamed<QPushButton>(screen->list()->cardForRow(1), QStringLiteral("viewDocs")));
        QCOMPARE(m_opened->last().key, QStringLiteral("ViewDocumentsView"));
        QCOMPARE(m_opened->last().args<DocumentsArgs>()->plotFlag, QStringLiteral("0"));
        closeTop();
    }

    // The slow answer is the one without a search, so typing a search overtakes the first load.
    // Its 6 rows come 400 ms after the request, and the single row 9140 of the search has to
    // survive them.
    void buyersStaleAndFailure()
    {
        auto &b = m_h->backend();
        b.on(kBuyersOp, [](const FakeBackend::Request &r) {
            if (r.field("search_data").isEmpty())
                return later(buyersPage(0, 6, QString()), 400);
            return FakeBackend::json(buyersPage(40, 1, QString()));
        });
        auto *screen = new SalesBuyersListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("1"), QStringLiteral("x")});
        m_h->show(screen);
        QVERIFY(b.waitFor(kBuyersOp));
        // The page on its way: the running figure over the list's lower part, alone.
        QVERIFY(screen->showsRunningFigure());
        QCOMPARE(busyIndicatorsShown(screen), 1);
        // The double blank must reach the backend as a single one, the same tidying as in the
        // booking list.
        screen->searchField()->setText(QStringLiteral("buyer  40"));
        screen->searchDebounce()->flush();
        QVERIFY(b.waitFor(kBuyersOp, 2));
        QCOMPARE(b.last(kBuyersOp).field("search_data"), QStringLiteral("buyer 40"));
        QVERIFY(waitUntil([&] { return screen->list()->rowCount() == 1; }));
        QVERIFY(!screen->showsRunningFigure());
        QTest::qWait(600);
        QCOMPARE(screen->list()->rowCount(), 1);
        QCOMPARE(textOf(screen->bookings().first()->flat_buyer_id), QStringLiteral("9140"));
        // A failed load shows "Retry", not an endless animation.
        b.on(kBuyersOp, FakeBackend::json("{\"Response\":{\"error_code\":\"1\"}}"));
        auto *failing = new SalesBuyersListingView(skylineTowerA(), {kSoldInventory, false, QStringLiteral("2"), QStringLiteral("x")});
        m_h->show(failing);
        QVERIFY(waitUntil([&] { return failing->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(findButton(failing, QStringLiteral("Retry")));
        QVERIFY(!failing->showsRunningFigure());
    }

private:
    // Null until initTestCase() and again after cleanupTestCase(); the tests in between use it
    // without checking.
    std::unique_ptr<ScreenHarness> m_h;
    // Filled by recordScreens() as screens open, and shared with it. init() therefore empties the
    // list in place; a new list put here would no longer receive anything.
    std::shared_ptr<QList<Opened>> m_opened;
    QList<QUrl> m_urls;
    QList<QUrl> m_docs;
};

// The class uses Q_OBJECT inside a .cpp file, so its moc file has to be included after the class;
// without it the slots and the meta-object would be undefined at link time.
ORVANE_TEST_MAIN(TstBookingList)
#include "tst_bookinglist.moc"
