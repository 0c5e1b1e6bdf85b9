// A booking's details with its charges, registration documents and
// cancellation; the received payments; the cash flow with its switch; the
// document page with its tiles, lists and certificates.

#include "TestMain.h"
#include "BookingsTestSupport.h"

#include "core/Preferences.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/CashFlowView.h"
#include "modules/bookings/DocumentListView.h"
#include "modules/bookings/PaymentReceivedListingView.h"
#include "modules/bookings/ViewDocumentsView.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/sales/Sales.h"
#include "modules/tenants/Tenants.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FadeReveal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTest>

using namespace orvane;
using namespace orvane::bookings;
using namespace orvane::bookingstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// These names key both sides of the fake backend: b.on() installs a reply under one, and last(),
// count() and waitFor() read the recorded requests under the same one. They have to match what the
// views send to the letter, or the waits run out.
const QString kDetailsOp = QStringLiteral("ws-get-buyer-payments-details");
const QString kStatusOp = QStringLiteral("ws-set-flat-status");
const QString kCashOp = QStringLiteral("ws-get-case-flow-details");
const QString kDocsOp = QStringLiteral("ws-get-flat-demand-invoice-list");
const QString kTenantDocsOp = QStringLiteral("ws-project-tenant-doc");

QByteArray detailsAnswer(const QString &status, bool withGst = true, const QByteArray &groups = "[[{\"name\":\"a\",\"value\":\"100\",\"unit\":\"per flat\","
                                                                                                 "\"total_value\":\"100\"},{\"name\":\"b\"}],[{\"name\":\"c\",\"value\":\"\"}],"
                                                                                                 "[{\"name\":\"d\"},{\"name\":\"e\",\"total_value\":\"25000\"}]]")
{
    // Without G.S.T the paid, payable and generated keys are left out altogether, not sent empty,
    // and only the due figure remains. missingGstFiguresHandZero relies on the keys being absent.
    const QByteArray gst = withGst ? ",\"total_gst_paid\":\"5000\",\"total_gst_due\":\"7000\",\"total_gst_payable\":\"12000\","
                                     "\"total_gst_generated_histry\":\"12000\""
                                   : ",\"total_gst_due\":\"7000\"";
    // bookingJson already writes no_of_parking as "1" and the extra text names it again as "2".
    // The later key wins when the JSON is read, which is why the details show "No. of Parking -
    // 2".
    return "{\"Response\":{\"error_code\":\"0\",\"flat_buyer_details\":[" +
           bookingJson(QStringLiteral("9101"), QStringLiteral("\"flat_area\":\"950\",\"flat_rate_cal\":\"7500.5\",\"no_of_parking\":\"2\","
                                                              "\"buyer_flat_status\":\"%1\"")
                                                   .arg(status)) +
           "],\"buyer_payment_details\":[{\"flat_payment_test\":\"On Booking\",\"flat_payment_percentage\":\"10\",\"flat_payment_amount\":\"712500\","
           "\"flat_payment_done_status\":\"1\"},{\"flat_payment_test\":\"On Plinth\",\"flat_payment_percentage\":\"15\",\"flat_payment_done_status\":\"2\"},"
           "{\"flat_payment_test\":\"1st Slab\",\"flat_payment_percentage\":\"10\"}],\"custom_charges\":" + groups +
           ",\"other_charges_flag\":\"1\",\"flat_payment_amount\":\"7125000\",\"flat_tds_amount\":\"71250\",\"flat_gst_amount\":\"356250\","
           "\"flat_total_amount_due\":\"7481250\",\"payment_bottom_bar\":{\"total_flat_amount\":\"7481250\",\"received\":\"712500\","
           "\"balance\":\"6768750\",\"overdue\":\"1068750\"},\"flat_payment_history\":[{\"title\":\"On Booking\",\"payment_date\":\"2025-11-12\","
           "\"flat_buyer_payment_amount\":\"712500\"},{\"title\":\"Club House\",\"payment_date\":\"2026-02-20 10:00:00\"}],"
           "\"arr_registration_doc\":[{\"flat_doc_name\":\"agreement.pdf\"},{\"flat_doc_name\":\"INDEX.PDF\"},{\"flat_doc_name\":\"index-ii.jpg\"}]" +
           gst + "}}";
}

// The balance goes into stage 302 alone, as a quoted string, so even "n/a" leaves the JSON well
// formed and fails only when it is read as a number. Stages 301 and 302 have payment type "1" and
// 303 has type "2". The total bar is fixed and fits a balance of 550000: 0 + 550000 + 1500000 =
// 2050000.
QByteArray cashAnswer(const QString &balance)
{
    return "{\"Response\":{\"error_code\":\"0\",\"cash_flow_list\":["
           "{\"id\":\"301\",\"name\":\"On Booking\",\"select_type_id\":\"1\",\"collectable_bill\":\"4500000\",\"collected\":\"4500000\",\"balance\":\"0\","
           "\"cash_flow_payment_type\":\"1\",\"start_date\":\"2025-11-01\",\"end_date\":\"2025-11-10\"},"
           "{\"id\":\"302\",\"name\":\"On Plinth\",\"select_type_id\":\"1\",\"collectable_bill\":\"3800000\",\"collected\":\"3250000\",\"balance\":\"" +
           balance.toUtf8() + "\",\"cash_flow_payment_type\":\"1\",\"start_date\":\"2026-01-15\",\"end_date\":\"0000-00-00\"},"
           "{\"id\":\"303\",\"name\":\"Possession\",\"select_type_id\":\"2\",\"collectable_bill\":\"1500000\",\"collected\":\"0\",\"balance\":\"1500000\","
           "\"cash_flow_payment_type\":\"2\"}],"
           "\"sales_total_bar\":{\"total_collectable_bill\":\"9800000\",\"total_collected\":\"7750000\",\"total_balance\":\"2050000\"}}}";
}

// Entries built with base are complete addresses on the fake server, while bare names such as
// dn-1.pdf must be given a folder by the view. The rest are edge cases: an amount that is no
// number, a name with two suffixes, a certificate with a file: address, and a slab without a name
// whose details are null.
QByteArray documentsAnswer(const QString &base)
{
    return ("{\"Response\":{\"error_code\":\"0\",\"bank_letter\":\"" + base + "/bank/bank-letter.pdf\",\"flat_allot_letter\":\"allot-9101.pdf\","
            "\"flat_buyer_demand_note\":[{\"title\":\"On Booking\",\"amount_due\":\"450000\",\"due_date\":\"10 Nov 2025\",\"view_pdf\":\"dn-1.pdf\"},"
            "{\"title\":\"On Plinth\",\"amount_due\":\"x\",\"view_pdf\":\"dn-2.jpg\"}],"
            "\"flat_buyer_invoice_data\":[{\"title\":\"Booking\",\"view_pdf\":\"inv-1.pdf\"},{\"title\":\"Scan\",\"view_pdf\":\"scan.pdf.png\"}],"
            "\"arch_certificate\":[{\"slab_name\":\"Plinth\",\"details\":[{\"title\":\"Plinth cert\",\"view_pdf\":\"" + base +
            "/cert/plinth.pdf\"},{\"view_pdf\":\"file:///etc/passwd\"}]},{\"details\":null}],"
            "\"possession_letter\":\"" + base + "/possession/p.pdf\"}}")
        .toUtf8();
}

} // namespace

// Each test installs replies on the fake backend, shows a real view through the harness, waits for
// its state and then reads its texts or taps its controls. What leaves the view is checked in
// three places: the requests the backend recorded, the screens in m_opened and the documents in
// m_docs. All three are emptied before every test, so last() and the request counts speak of the
// running test only.
class TstBookingDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        // Screens opened with one of these argument types are recorded with their key and
        // arguments. DocumentListView and ArchitectCertiListing are not in the list, so the tests
        // meet them as real screens through waitForScreen.
        m_opened = recordScreens<paymentterms::BookingPreviewArgs, ReceivedPaymentsArgs, sales::BrokerBuyersArgs, tenants::RentReceiptArgs>();
        // The observer captures this and appends to m_docs, so it must be taken off again before
        // the test object goes away; cleanupTestCase does that.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
    }
    // Qt Test calls this before every test function and again before each data row, so rows of the
    // same test do not see each other's requests or openings.
    void init()
    {
        closeAllDialogs();
        m_h->reset();
        // The short wait lets the event loop finish what the last test left pending. The lists are
        // cleared after it, so a late request or opening is dropped as well and cannot upset
        // counts such as waitFor(kCashOp, 2).
        QTest::qWait(30);
        m_h->backend().clearRequests();
        m_opened->clear();
        m_docs.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        // An empty observer replaces the lambda that holds this. The harness is then torn down
        // here, while the test is still running, and not left to the member's destructor.
        ui::DocumentOpener::setObserver({});
        m_h.reset();
    }

    void soldDetails()
    {
        auto &b = m_h->backend();
        b.on(kDetailsOp, FakeBackend::json(detailsAnswer(QStringLiteral("1"))));
        // Opened knowing only the id.
        const BookingDetailsArgs a{.record = sales::emptyFlatBuyerRequest(),
                                   .mode = kSoldInventory,
                                   .flatBuyerId = QStringLiteral("9101"),
                                   .inventryFlatName = QStringLiteral("A-101")};
        auto *screen = new BookingDetailsView(skylineTowerA(), a);
        m_h->show(screen);
        // The answer arrives through the event loop, so the texts may be read only after the body
        // has turned to Shown; before that the screen knows just the empty record it was opened
        // with.
        QVERIFY(waitUntil([&] { return screen->body() == BookingDetailsView::Body::Shown; }));
        const auto r = b.last(kDetailsOp);
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id"}));
        QCOMPARE(r.field("flat_buyer_id"), QStringLiteral("9101"));
        // The server's record replaces the empty one.
        QCOMPARE(screen->heading(), QStringLiteral("Buyer 9101 A-101 "));
        // The last figure is 1000000 in Indian grouping, three digits and then pairs:
        // 10,00,000.00. It is the value without G.S.T, since the one with G.S.T in the record is
        // 1050000. The rate is shown as sent, neither grouped nor padded to two decimals.
        QCOMPARE(screen->figureTexts(), (QStringList{"950 Sq.Ft.", "No. of Parking - 2", "\u20B97500.5", "\u20B9 10,00,000.00"}));
        QCOMPARE(screen->badgeText(), QStringLiteral("Reg. Doc."));
        QCOMPARE(screen->scheduleMarks(), (QStringList{"done", "overdue", "open"}));
        // These come from payment_bottom_bar in the order total, received, balance, overdue;
        // 7481250 less 712500 received leaves 6768750. The second text is also the label of the
        // button clicked further down to open the received payments.
        QCOMPARE(screen->totalsTexts(), (QStringList{"\u20B9 74,81,250.00", "\u20B9 7,12,500.00", "\u20B9 67,68,750.00", "\u20B9 10,68,750.00"}));
        // A sold booking offers no action button. The same answer opened as a sales request does
        // offer one, as requestLayoutAndCancellation shows.
        QCOMPARE(screen->actionText(), QString());
        QVERIFY(screen->otherChargesOffered());
        QVERIFY(!showsText(screen, QStringLiteral("A.  Sub Total")));
        screen->toggleSummary();
        QVERIFY(screen->summaryOpen());
        // The open part fades and grows over half a second, then rests without an effect.
        QWidget *open = screen->summaryDetails();
        QVERIFY(open);
        // This is read straight after the toggle, with no event loop turn in between, so the
        // half-second fade cannot have ended yet. A wait placed before it could make running()
        // return null.
        QParallelAnimationGroup *fade = ui::FadeReveal::running(open);
        QVERIFY(fade);
        QCOMPARE(fade->duration(), 500);
        QCOMPARE(fade->animationCount(), 2);
        // The order inside the group matters to this check: the animation at index 1 has to be the
        // one that drives the height.
        QCOMPARE(qobject_cast<QPropertyAnimation *>(fade->animationAt(1))->propertyName(), QByteArray("maximumHeight"));
        QVERIFY(waitUntil([&] { return !ui::FadeReveal::running(open); }));
        QVERIFY(open->isVisible());
        QVERIFY(!open->graphicsEffect());
        QVERIFY(showsText(screen, QStringLiteral("VIEW LESS")));
        QVERIFY(showsText(screen, QStringLiteral("\u20B9 71,250.00")));
        QTest::qWait(50);
        screenshot(m_h->window(), QStringLiteral("bookings-details-summary"));
        // Closing fades it out; hidden once the fade is over.
        screen->toggleSummary();
        QVERIFY(ui::FadeReveal::running(open));
        QVERIFY(open->isVisible()); // still fading
        QVERIFY(waitUntil([&] { return !ui::FadeReveal::running(open); }));
        QVERIFY(!open->isVisible());
        QVERIFY(showsText(screen, QStringLiteral("VIEW MORE")));

        // Other charges: [[a, b], [c], [d, e]].
        QVERIFY(clickButton(screen, QStringLiteral("OTHER CHARGES")));
        auto *charges = waitForTopLevel<OtherChargesDialog>();
        QVERIFY(charges);
        // The first inner group becomes the added charges, written as name, value with unit, and
        // total. Charge b has only a name, so both amounts fall back to 0.00 and the missing unit
        // leaves a blank after the value.
        QCOMPARE(charges->addedLines(), (QStringList{"a|\u20B9 100.00 per flat|\u20B9 100.00", "b|\u20B9 0.00 |\u20B9 0.00"}));
        QCOMPARE(charges->oneTimeLines(), (QStringList{"c|\u20B90 |\u20B90", "d|\u20B90 |\u20B90", "e|\u20B90 |\u20B9 25,000.00"}));
        screenshot(m_h->window(), QStringLiteral("bookings-other-charges"));
        QVERIFY(charges->press(QStringLiteral("CLOSE")));
        QVERIFY(waitUntil([] { return openTopLevel<OtherChargesDialog>() == nullptr; }));

        // The registration documents: a lower-case pdf and one in capitals open as PDFs, the picture as an image.
        screen->openRegistration();
        auto *tiles = waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(tiles);
        QCOMPARE(tiles->options().title, QStringLiteral("Flat Registration Document"));
        QCOMPARE(tiles->kindOf(0), ui::DocumentKind::Pdf);
        QCOMPARE(tiles->kindOf(1), ui::DocumentKind::Pdf);
        QCOMPARE(tiles->kindOf(2), ui::DocumentKind::Image);
        tiles->openTile(2);
        // The answer holds just the file name index-ii.jpg; the folder in front of it is added on
        // the client side.
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/images/flat-register-document/index-ii.jpg"));
        closeAllDialogs();
        // Opening a tile may leave a viewer on top, so the stack is unwound to the details screen
        // before its buttons are used again.
        ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });

        // The received payments get the history and the four G.S.T figures.
        QVERIFY(clickButton(screen, QStringLiteral("\u20B9 7,12,500.00")));
        QCOMPARE(m_opened->last().key, QStringLiteral("PaymentReceivedListingView"));
        const ReceivedPaymentsArgs *received = m_opened->last().args<ReceivedPaymentsArgs>();
        QVERIFY(received);
        QCOMPARE(received->payments.size(), 2);
        // The figures are handed over as the raw strings of the answer; the listing formats them
        // itself, as receivedPayments checks.
        QCOMPARE(received->gstPayable, QStringLiteral("12000"));
        QCOMPARE(received->gstGenerated, QStringLiteral("12000"));
        closeTop();
    }

    // Keys missing from the answer are handed on as "0" and not as an empty string, while the one
    // figure that was sent, 7000, passes through unchanged.
    void missingGstFiguresHandZero()
    {
        m_h->backend().on(kDetailsOp, FakeBackend::json(detailsAnswer(QStringLiteral("1"), false)));
        auto *screen = new BookingDetailsView(skylineTowerA(), {.mode = kSoldInventory, .flatBuyerId = QStringLiteral("9101")});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->body() == BookingDetailsView::Body::Shown; }));
        screen->openReceived();
        const ReceivedPaymentsArgs *received = m_opened->last().args<ReceivedPaymentsArgs>();
        QVERIFY(received);
        QCOMPARE(received->gstPaid, QStringLiteral("0"));
        QCOMPARE(received->gstPayable, QStringLiteral("0"));
        QCOMPARE(received->gstDue, QStringLiteral("7000"));
        closeTop();
    }

    void requestLayoutAndCancellation()
    {
        auto &b = m_h->backend();
        // A single inner group fills the added charges only, so the one-time list must come out
        // empty. Status "4" in the answer goes with the cancel action.
        b.on(kDetailsOp, FakeBackend::json(detailsAnswer(QStringLiteral("4"), true, "[[{\"name\":\"a\"}]]")));
        b.on(kStatusOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("locked")));
        // A plain widget is put below the details screen so that closing it has a known place to
        // return to; the accepted cancellation is recognised by this widget being current again.
        auto *list = new QWidget;
        m_h->show(list);
        BookingDetailsArgs a{.mode = kSalesRequest, .flatBuyerId = QStringLiteral("9101"), .memberShipForm = QStringLiteral("0")};
        auto *screen = new BookingDetailsView(skylineTowerA(), a);
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->body() == BookingDetailsView::Body::Shown; }));
        QCOMPARE(screen->actionText(), QStringLiteral("CANCEL BOOKING"));
        QCOMPARE(screen->badgeText(), QString());
        QVERIFY(screen->charges().oneTime.isEmpty());
        QVERIFY(clickButton(screen, QStringLiteral("CANCEL BOOKING")));
        auto *confirm = waitForAlert();
        QVERIFY(confirm);
        QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to cancel this booking?"));
        QCOMPARE(b.count(kStatusOp), 0);
        QVERIFY(confirm->press(QStringLiteral("NO")));
        // A request set off by "NO" might go out a little later, so the count is taken again after
        // a pause and not straight after the press.
        QTest::qWait(250);
        QCOMPARE(b.count(kStatusOp), 0);
        // A refused cancellation: the question stands again, the page stays.
        QVERIFY(clickButton(screen, QStringLiteral("CANCEL BOOKING")));
        QVERIFY(waitForAlert()->press(QStringLiteral("YES")));
        QVERIFY(b.waitFor(kStatusOp));
        const auto r = b.last(kStatusOp);
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "status", "flat_id_fk"}));
        QCOMPARE(r.field("status"), QStringLiteral("4"));
        // The screen was opened with the booking id alone, so F9101 can only come from the loaded
        // record. Cancelling therefore depends on the details having been fetched first.
        QCOMPARE(r.field("flat_id_fk"), QStringLiteral("F9101"));
        // The loading dialog and the alerts change over asynchronously. Looking for a "YES" button
        // makes sure it is the question that is back and not an alert that merely reports the
        // refusal.
        QVERIFY(waitUntil([] {
            ui::MessageAlert *alert = openTopLevel<ui::MessageAlert>();
            return alert && alert->buttonTexts().contains(QStringLiteral("YES"));
        }));
        QCOMPARE(ui::Navigator::instance().current(), screen);
        // Accepted: the page closes.
        b.on(kStatusOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Cancelled")));
        QVERIFY(openTopLevel<ui::MessageAlert>()->press(QStringLiteral("YES")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == list; }));
        // The loading dialog belongs to the window and not to the closed page, so the test lets it
        // go before it shows the next screen in the same window.
        QVERIFY(waitUntil([this] { return !ui::CustomLoading::isShowing(m_h->window()); }));

        // Any other status previews the booking, with the record.
        b.on(kDetailsOp, FakeBackend::json(detailsAnswer(QStringLiteral("1"))));
        // The arguments are reused with the membership form set and a new answer of status "1".
        // They still hold no record, so the id found in the preview's arguments below proves that
        // the fetched record was passed on.
        a.memberShipForm = QStringLiteral("1");
        auto *preview = new BookingDetailsView(skylineTowerA(), a);
        m_h->show(preview);
        QVERIFY(waitUntil([&] { return preview->body() == BookingDetailsView::Body::Shown; }));
        QVERIFY(!preview->otherChargesOffered());
        QVERIFY(!findButton(preview, QStringLiteral("OTHER CHARGES")));
        QVERIFY(clickButton(preview, QStringLiteral("PREVIEW BOOKING")));
        QCOMPARE(m_opened->last().key, QStringLiteral("BookingPreview"));
        QVERIFY(m_opened->last().args<paymentterms::BookingPreviewArgs>());
        QCOMPARE(textOf(m_opened->last().args<paymentterms::BookingPreviewArgs>()->record.value()->flat_buyer_id), QStringLiteral("9101"));
        closeTop();
    }

    // The rows cover three levels of failure: a successful answer without a booking, an error code
    // inside an HTTP 200, and an HTTP error whose body is no JSON. All of them must end in the
    // same Failed body.
    void failedLoadOffersRetry_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("no booking in the answer") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"flat_buyer_details\":[]}}") << 200;
        QTest::newRow("server error") << QByteArray("{\"Response\":{\"error_code\":\"1\"}}") << 200;
        QTest::newRow("HTTP 500") << QByteArray("oops") << 500;
    }
    void failedLoadOffersRetry()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        auto &b = m_h->backend();
        b.on(kDetailsOp, FakeBackend::json(body, status));
        // An empty id does not hold the request back: it is sent as an empty field and the answer
        // alone decides the outcome.
        auto *screen = new BookingDetailsView(skylineTowerA(), {.mode = kSoldInventory, .flatBuyerId = QString()});
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->body() == BookingDetailsView::Body::Failed; }));
        QCOMPARE(b.last(kDetailsOp).field("flat_buyer_id"), QString());
        // The good answer is installed before "Retry" is clicked, and the same screen object must
        // recover from Failed to Shown.
        b.on(kDetailsOp, FakeBackend::json(detailsAnswer(QStringLiteral("1"))));
        QVERIFY(clickButton(screen, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return screen->body() == BookingDetailsView::Body::Shown; }));
    }

    // This view gets everything through its arguments, so no reply is installed. The history is
    // parsed from JSON to get the same record type that a details answer yields.
    void receivedPayments()
    {
        ReceivedPaymentsArgs a;
        auto history = fromJsonText<ResponseGetBuyerPaymentsDetails>(
            "{\"flat_payment_history\":[{\"title\":\"On Booking\",\"payment_date\":\"2025-11-12\",\"flat_buyer_payment_amount\":\"712500\","
            "\"flat_buyer_payment_date\":\"2025-11-10 00:00:00\"},{\"title\":\"On Plinth\",\"payment_date\":\"2026-02-04\"},"
            "{\"title\":\"Club House\",\"payment_date\":\"soon\"}]}");
        QVERIFY(history);
        a.payments = history->flat_payment_history;
        a.gstPaid = QStringLiteral("5000");
        a.gstDue = QStringLiteral("7000");
        a.gstPayable = QStringLiteral("12000");
        a.gstGenerated = QStringLiteral("12000.5");
        auto *screen = new PaymentReceivedListingView(skylineTowerA(), a);
        m_h->show(screen);
        QVERIFY(showsText(screen, QStringLiteral("SKYLINE HEIGHTS - Payment Received")));
        // A date is shown as day, short month and year, with or without a time behind it:
        // "2025-11-10 00:00:00" gives 10 Nov 2025. Text that is no date, here "soon", is shown as
        // it came.
        QVERIFY(showsText(screen, QStringLiteral("12 Nov 2025")));
        QVERIFY(showsText(screen, QStringLiteral("10 Nov 2025")));
        QVERIFY(showsText(screen, QStringLiteral("soon")));
        // The order on the page is generated, payable, paid, due, which differs from the order in
        // which the arguments are set above.
        QCOMPARE(screen->gstTexts(), (QStringList{"\u20B9 12,000.50", "\u20B9 12,000.00", "\u20B9 5,000.00", "\u20B9 7,000.00"}));
        QCOMPARE(screen->shownPayments(), (QList<int>{0, 1, 2}));
        screen->searchField()->setText(QStringLiteral("O"));
        screen->searchField()->setText(QStringLiteral("ON"));
        QCOMPARE(screen->shownPayments(), (QList<int>{0, 1, 2}));
        // Case is ignored, so "ON " finds "On Booking" and "On Plinth" but drops "Club House".
        // Without the blank, "ON" still keeps all three rows.
        screen->searchField()->setText(QStringLiteral("ON "));
        QCOMPARE(screen->shownPayments(), (QList<int>{0, 1}));
        screen->searchField()->setText(QStringLiteral("zzz"));
        QCOMPARE(screen->shownPayments(), QList<int>{});
        QVERIFY(!screen->showsEmptyText()); // an empty search is an empty list
        screen->searchField()->clear();
        QCOMPARE(screen->shownPayments().size(), 3);
        auto *empty = new PaymentReceivedListingView(skylineTowerA(), ReceivedPaymentsArgs{});
        m_h->show(empty);
        QVERIFY(empty->showsEmptyText());
        QCOMPARE(empty->gstTexts().first(), QStringLiteral("\u20B9 0.00"));
    }

    void cashFlow()
    {
        auto &b = m_h->backend();
        // The "on" answer is slow; the switch goes back to "off" before it arrives.
        b.on(kCashOp, [](const FakeBackend::Request &r) {
            if (r.field("cash_flow_gst") == QLatin1String("1")) {
                Reply late = FakeBackend::json(cashAnswer(QStringLiteral("999")));
                late.delayMs = 400;
                return late;
            }
            return FakeBackend::json(cashAnswer(QStringLiteral("550000")));
        });
        auto *screen = new CashFlowView(skylineTowerA(), false);
        m_h->show(screen);
        QVERIFY(waitUntil([&] { return screen->body() == CashFlowView::Body::Shown; }));
        const auto r = b.last(kCashOp);
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "project_id", "towar_id", "cash_flow_gst"}));
        QCOMPARE(r.field("cash_flow_gst"), QStringLiteral("0"));
        // The red total adds up balances of payment type "1" only: 0 + 550000. The 1500000 of
        // stage 303 has type "2" and stays out, though it is part of the total balance
        // 20,50,000.00 in the bar.
        QCOMPARE(screen->redTotalValue(), 550000.0);
        QCOMPARE(screen->totalsTexts(), (QStringList{"\u20B9 98,00,000.00", "\u20B9 77,50,000.00", "\u20B9 20,50,000.00", "\u20B9 5,50,000.00"}));
        // The second text depends on the dates: a real end date gives "Compl." with that date, an
        // end date of 0000-00-00 falls back to "Est." with the start date, and a stage without
        // dates gets an empty text.
        QCOMPARE(screen->rowTexts(0), (QStringList{"On Booking", "(Compl. 10-11-2025)", "45,00,000.00", "45,00,000.00", "0.00"}));
        QCOMPARE(screen->rowTexts(1).at(1), QStringLiteral("(Est. 15-01-2026)"));
        QCOMPARE(screen->rowTexts(2).at(1), QString());
        QVERIFY(!screen->balanceIsRed(0)); // a zero balance of type "1"
        QVERIFY(screen->balanceIsRed(1));
        QVERIFY(!screen->balanceIsRed(2));
        QTest::qWait(50);
        screenshot(m_h->window(), QStringLiteral("bookings-cash-flow"));
        // A figure opens the buyers behind it.
        screen->openFigure(1, QStringLiteral("1"));
        QCOMPARE(m_opened->last().key, QStringLiteral("IndividualBrokerList"));
        const sales::BrokerBuyersArgs *buyers = m_opened->last().args<sales::BrokerBuyersArgs>();
        QVERIFY(buyers);
        QCOMPARE(buyers->mode, QStringLiteral("CASHFLOW"));
        QCOMPARE(buyers->id, QStringLiteral("302"));
        QCOMPARE(buyers->selectedTotal, QStringLiteral("1"));
        QCOMPARE(buyers->balance, QStringLiteral("550000"));
        closeTop();
        // On then off: only the answer for the switch as it stands is shown.
        screen->setGst(true);
        // The counts include the first load, so "on" is request 2 and "off" request 3. Waiting for
        // request 2 before switching back makes sure the slow one is really on its way.
        QVERIFY(b.waitFor(kCashOp, 2));
        screen->setGst(false);
        QVERIFY(b.waitFor(kCashOp, 3));
        // The wait is longer than the 400 ms delay, so the outdated answer has arrived by the time
        // of the check. Had it been taken over, the red total would be 999.
        QTest::qWait(600);
        QVERIFY(!screen->gst());
        QCOMPARE(screen->redTotalValue(), 550000.0);
        // An unreadable balance of a counted stage fails the answer: the figures stay.
        b.on(kCashOp, FakeBackend::json(cashAnswer(QStringLiteral("n/a"))));
        screen->setGst(true);
        QVERIFY(b.waitFor(kCashOp, 4));
        QTest::qWait(100);
        QCOMPARE(screen->redTotalValue(), 550000.0);
        // The switch keeps its new position even though the figures below it are still those of
        // the last good answer.
        QVERIFY(screen->gst());
        // A first load that fails offers "Retry".
        b.on(kCashOp, FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"cash_flow_list\":[]}}"));
        auto *failing = new CashFlowView(skylineTowerA(), true);
        m_h->show(failing);
        QVERIFY(waitUntil([&] { return failing->body() == CashFlowView::Body::Failed; }));
        QCOMPARE(b.last(kCashOp).field("cash_flow_gst"), QStringLiteral("1"));
        QVERIFY(findButton(failing, QStringLiteral("Retry")));
    }

    void bookingDocuments_data()
    {
        QTest::addColumn<QString>("funding");
        QTest::addColumn<QString>("plot");
        QTest::newRow("bank funded") << "1" << "0";
        QTest::newRow("self funded") << "0" << "0";
        QTest::newRow("plots") << "1" << "1";
    }
    // The same answer serves every row, so all differences between the rows come from the funding
    // type and the plot flag in the arguments and not from the documents on offer.
    void bookingDocuments()
    {
        QFETCH(QString, funding);
        QFETCH(QString, plot);
        auto &b = m_h->backend();
        b.on(kDocsOp, FakeBackend::json(documentsAnswer(b.baseUrl())));
        const DocumentsArgs a{.holderId = QStringLiteral("9101"), .fundingType = funding, .plotFlag = plot};
        auto *screen = new ViewDocumentsView(skylineTowerA(), a);
        m_h->show(screen);
        QVERIFY(b.waitFor(kDocsOp));
        QVERIFY(waitUntil([&] { return screen->isFetched() && !ui::CustomLoading::isShowing(m_h->window()); }));
        const auto r = b.last(kDocsOp);
        QCOMPARE(fieldOrder(r), (QStringList{"user_id", "flat_buyer_id", "towar_id", "project_id"}));
        // No holder name is given for a booking, which leaves the blank at the start of the band;
        // the tenant page puts the name in front of it.
        QCOMPARE(screen->band(), QStringLiteral(" VIEW DOCUMENTS"));
        // Plots have a shorter page on which the notes and invoices do not open, although the
        // answer contains both. The row ends here because the tile numbers below belong to the
        // page with seven tiles.
        if (plot == QLatin1String("1")) {
            QCOMPARE(screen->tiles(), (QStringList{"Allotment Letter", "Demand Notes", "Invoices"}));
            QVERIFY(screen->tapTile(0));
            QVERIFY(!screen->tapTile(1));
            QVERIFY(!screen->tapTile(2));
            return;
        }
        QCOMPARE(screen->tiles().size(), 7);
        // The bank letter is in the answer for every row, so it is the funding type that greys its
        // tile, not a missing file.
        QCOMPARE(screen->tileIsGrey(4), funding != QLatin1String("1"));
        QVERIFY(!screen->tileIsGrey(3));
        if (funding == QLatin1String("1"))
            screenshot(m_h->window(), QStringLiteral("bookings-documents"));
        // Allotment and custom-charges letters share the allotment letter's name.
        QVERIFY(screen->tapTile(0));
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/sell-download/allot-9101.pdf"));
        QVERIFY(screen->tapTile(1));
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/custom-charges-download/allot-9101.pdf"));
        QCOMPARE(m_docs.last().kind, ui::DocumentKind::Pdf);
        // The bank letter only for a bank-funded booking.
        QCOMPARE(screen->tapTile(4), funding == QLatin1String("1"));
        if (funding == QLatin1String("1"))
            QCOMPARE(m_docs.last().address.path(), QStringLiteral("/bank/bank-letter.pdf"));
        // The possession letter under the allotment letter's name.
        QVERIFY(screen->tapTile(6));
        QCOMPARE(m_docs.last().title, QStringLiteral("allot-9101.pdf"));
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/possession/p.pdf"));
        ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });

        // Demand notes: PDFs from their folder, pictures from images/invoice.
        QVERIFY(screen->tapTile(2));
        auto *demand = waitForScreen<DocumentListView>();
        QVERIFY(demand);
        QCOMPARE(demand->band(), QStringLiteral("DEMAND NOTES"));
        QCOMPARE(demand->entryCount(), 2);
        QVERIFY(demand->showsPdfPicture(0));
        QVERIFY(!demand->showsPdfPicture(1));
        QVERIFY(showsText(demand, QStringLiteral("\u20B9 4,50,000.00")));
        demand->openEntry(0);
        QCOMPARE(m_docs.last().kind, ui::DocumentKind::Pdf);
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/sell-demand-note/dn-1.pdf"));
        demand->openEntry(1);
        QCOMPARE(m_docs.last().kind, ui::DocumentKind::Image);
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/images/invoice/dn-2.jpg"));
        ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });
        QVERIFY(screen->tapTile(3));
        auto *invoices = waitForScreen<DocumentListView>();
        QCOMPARE(invoices->band(), QStringLiteral("INVOICES"));
        invoices->openEntry(0);
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/sell-invoice/inv-1.pdf"));
        invoices->openEntry(1); // scan.pdf.png: a picture
        QCOMPARE(m_docs.last().kind, ui::DocumentKind::Image);
        ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });

        // The certificates, by slab; only web addresses open.
        QVERIFY(screen->tapTile(5));
        auto *certs = waitForScreen<ArchitectCertiListing>();
        QVERIFY(certs);
        // A slab without a name or details still gets its group, under a fixed header, and a
        // certificate without a title likewise gets a fixed text. The row numbers used below
        // therefore match the answer.
        QCOMPARE(certs->groupHeaders(), (QStringList{"Plinth", "No Slab Name"}));
        QCOMPARE(certs->shownDetails(0), (QStringList{"Plinth cert", "No File Name"}));
        QVERIFY(!certs->isExpanded(0));
        certs->toggleGroup(0);
        QVERIFY(certs->isExpanded(0));
        // The refused file: address is proved by an unchanged count, since m_docs.last() would
        // merely return the document opened before it.
        const int opened = int(m_docs.size());
        certs->openDetail(0, 1);
        QCOMPARE(int(m_docs.size()), opened);
        certs->openDetail(0, 0);
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/cert/plinth.pdf"));
    }

    void documentsFailure()
    {
        auto &b = m_h->backend();
        Reply cut;
        // The connection is cut without any answer, so the view has no error code or body to go
        // by.
        cut.drop = true;
        b.on(kDocsOp, cut);
        const DocumentsArgs a{.holderId = QStringLiteral("9101"), .fundingType = QStringLiteral("1")};
        auto *screen = new ViewDocumentsView(skylineTowerA(), a);
        m_h->show(screen);
        QVERIFY(b.waitFor(kDocsOp));
        // The loading dialog closes whatever happened; letters stay inert, lists empty.
        QVERIFY(waitUntil([this] { return !ui::CustomLoading::isShowing(m_h->window()); }));
        QVERIFY(noAlertOpen());
        QVERIFY(!screen->tapTile(0));
        QVERIFY(!screen->tapTile(5));
        // The demand notes still open and show an empty list, whereas the letter and the
        // certificates refuse the tap.
        QVERIFY(screen->tapTile(2));
        auto *empty = waitForScreen<DocumentListView>();
        QVERIFY(empty->showsEmptyText());
        QVERIFY(showsText(empty, QStringLiteral("No Record Found")));
        // An empty certificate list says so instead of spinning.
        auto *certs = new ArchitectCertiListing({});
        m_h->show(certs);
        QVERIFY(showsText(certs, QStringLiteral("No Record Found")));
    }

    void tenantDocuments()
    {
        auto &b = m_h->backend();
        // Here the server sends the folder of the allotment letter apart from its name: "/tenant/"
        // and "allot.pdf" join to /tenant/allot.pdf. The consent picture has only a name and gets
        // a client-side folder.
        b.on(kTenantDocsOp, FakeBackend::json(("{\"Response\":{\"error_code\":\"0\",\"tenant_doc\":{\"consent\":[{\"document_name\":\"consent.jpg\"}],"
                                                "\"paaa\":[],\"personal\":[{\"document_name\":\"id.pdf\"}],\"flat_allot_letter\":\"allot.pdf\","
                                                "\"flat_allot_path\":\"" + b.baseUrl() + "/tenant/\"}}}")
                                                  .toUtf8()));
        // Both passes share one init(), so requests and openings pile up across them and the
        // checks use last(). The flag must change nothing but whether tile 5 opens the rent
        // receipts.
        for (bool compensation : {false, true}) {
            const DocumentsArgs a{.holderId = QStringLiteral("77"),
                                  .kind = kTenantKind,
                                  .holderName = QStringLiteral("Ramesh Pawar"),
                                  .compensation = compensation};
            auto *screen = new ViewDocumentsView(skylineTowerA(), a);
            m_h->show(screen);
            QVERIFY(waitUntil([&] { return screen->isFetched(); }));
            const auto r = b.last(kTenantDocsOp);
            QCOMPARE(fieldOrder(r), (QStringList{"user_id", "towar_id", "project_id", "tenant_id"}));
            QCOMPARE(r.field("tenant_id"), QStringLiteral("77"));
            QCOMPARE(screen->band(), QStringLiteral("RAMESH PAWAR - VIEW DOCUMENTS"));
            QVERIFY(screen->tileIsGrey(4)); // "TOT"
            QVERIFY(screen->tapTile(0));
            QCOMPARE(m_docs.last().address.path(), QStringLiteral("/tenant/allot.pdf"));
            QCOMPARE(screen->tapTile(5), compensation);
            if (compensation) {
                QCOMPARE(m_opened->last().key, QStringLiteral("RentREceiptScreen"));
                QVERIFY(m_opened->last().args<tenants::RentReceiptArgs>());
                QCOMPARE(m_opened->last().args<tenants::RentReceiptArgs>()->tenantId.value(), QStringLiteral("77"));
            }
            ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });
            // A tenant list keeps its band as written; a picture still opens as a PDF.
            QVERIFY(screen->tapTile(1));
            auto *list = waitForScreen<DocumentListView>();
            QCOMPARE(list->band(), QStringLiteral("Consent"));
            list->openEntry(0);
            QCOMPARE(m_docs.last().kind, ui::DocumentKind::Pdf);
            QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/images/tenant-document/consent.jpg"));
            ui::Navigator::instance().popUntil([screen](QWidget *w) { return w == screen; });
        }
    }

private:
    std::unique_ptr<ScreenHarness> m_h;
    // Shared with the recorder that recordScreens set up, which appends to it. last() needs at
    // least one entry, so a step that should open a screen has to run before it is read.
    std::shared_ptr<QList<Opened>> m_opened;
    // Filled by the observer while a tap or open call is still running, which is why the tests can
    // read last() right after the call without waiting.
    QList<ui::DocumentOpener::Opened> m_docs;
};

// The class declares Q_OBJECT inside a .cpp file, so the code moc generates for it has to be
// included below, after the class, or the program will not link.
ORVANE_TEST_MAIN(TstBookingDetails)
#include "tst_bookingdetails.moc"
