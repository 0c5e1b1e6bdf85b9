// Walks from the sales home of Skyline Heights, Tower A, through the booking
// records against the demo backend's own fixture files with the program's own
// registrations (every module, as at start-up): the sold list, a booking's details, its received payments,
// penalties and documents, the buyers and the cash flow. Screenshots of the
// key steps go to screenshots/demo-bookings-*.png.

#include "TestMain.h"
#include "BookingsTestSupport.h"
#include "DemoWalk.h"

#include "core/Preferences.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/CashFlowView.h"
#include "modules/bookings/DocumentListView.h"
#include "modules/bookings/PaymentReceivedListingView.h"
#include "modules/bookings/PenaltyScreen.h"
#include "modules/bookings/SalesBuyersListingView.h"
#include "modules/bookings/ViewDocumentsView.h"
#include "modules/sales/Sales.h"
#include "modules/sales/SalesManagementView.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"

#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::bookings;
using namespace orvane::bookingstest;
using namespace orvane::testing;

// A single walk in one slot: pages are pushed on the navigator and popped again, so each step
// starts on the page the step before left on top and the steps can't be reordered. A failed check
// leaves the slot at once and ends the walk. The fixture supplies a window and a backend for the
// whole run, and an observer fills a list of opened documents that the steps compare with the
// expected addresses.
class TstBookingsDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_h = std::make_unique<DemoWalk>();
        // The observer captures this object and stays set for the whole run, so cleanupTestCase()
        // has to take it out again.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_docs << o; });
    }
    void cleanupTestCase()
    {
        // A check that fails halfway can leave a dialog open, so dialogs go first, while the
        // window they belong to still exists.
        closeAllDialogs();
        ui::DocumentOpener::setObserver({});
        m_h.reset();
    }

    void salesHomeToBookingDocuments()
    {
        auto &b = m_h->backend();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The 80 ms wait keeps the event loop running, so that pending layout and painting are
        // done before the picture is taken.
        auto shot = [this](const QString &name) {
            QTest::qWait(80);
            screenshot(m_h->window(), QStringLiteral("demo-bookings-") + name);
        };
        // Pops until `page` itself is on top, however many pages lie above it, then delivers
        // pending events before the next step looks at it. The page must still be on the stack.
        auto backTo = [](QWidget *page) {
            ui::Navigator::instance().popUntil([page](QWidget *w) { return w == page; });
            QCoreApplication::processEvents();
        };

        // Created through the registry and not by constructor, so the walk also proves that the
        // sales home is registered for these arguments.
        QWidget *homeScreen = ui::ScreenRegistry::instance().create(sales::SalesHomeArgs{}, skylineTowerA());
        QVERIFY(homeScreen);
        m_h->show(homeScreen);
        // The registry returns a plain QWidget; the cast gives access to body(), which tells when
        // the answer is on screen.
        auto *home = qobject_cast<sales::SalesManagementView *>(homeScreen);
        QVERIFY(waitUntil([&] { return home->body() == sales::SalesManagementView::Body::Shown; }));

        // ---- the sold inventory, two pages ----
        QVERIFY(tapNamed(home, QStringLiteral("soldTile")));
        auto *list = waitForScreen<BookingListingView>();
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return list->isLoaded() && list->list()->rowCount() == 20; }));
        QCOMPARE(b.last(QStringLiteral("ws-get-flat-buyer-request")).field("status"), QStringLiteral("1"));
        // The first counter, 25, is the full number of rows. The list holds 20 of them after the
        // first page and reaches 25 with loadMore() below.
        QCOMPARE(list->counterTexts(), (QStringList{"25", "14", "11"}));
        shot(QStringLiteral("01-sold"));
        list->list()->controller()->loadMore();
        QVERIFY(waitUntil([&] { return list->list()->rowCount() == 25; }));
        // 20 + 5 rows make the 25 of the counter, so the controller must not offer a third page.
        QVERIFY(!list->list()->controller()->hasMore());

        // ---- Aarav Sharma's booking: details, summary, received payments ----
        tapWidget(list->list()->cardForRow(0));
        auto *details = waitForScreen<BookingDetailsView>();
        QVERIFY(details);
        // The record, the badge and the charges are read after this wait, once the body is shown.
        QVERIFY(waitUntil([&] { return details->body() == BookingDetailsView::Body::Shown; }));
        QCOMPARE(textOf(details->record().flat_buyer_name), QStringLiteral("Aarav Sharma"));
        QCOMPARE(details->badgeText(), QStringLiteral("Reg. Doc."));
        QCOMPARE(details->charges().oneTime.size(), 3);
        details->toggleSummary();
        shot(QStringLiteral("02-details"));
        details->openReceived();
        auto *received = waitForScreen<PaymentReceivedListingView>();
        QVERIFY(received);
        // Checked as soon as the page is visible, with no wait for a request: its payments have to
        // be there by then.
        QCOMPARE(received->shownPayments().size(), 3);
        shot(QStringLiteral("03-received"));
        backTo(details);
        details->openRegistration();
        QVERIFY(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        shot(QStringLiteral("04-registration"));
        // A modal dialog blocks input to the pages below it, so it has to go before the walk
        // continues.
        closeAllDialogs();
        // Counted before going back, because returning to the list sends the request again. A
        // count taken afterwards could already include it, and the wait for one more would then
        // run out.
        const int listRequests = b.count(QStringLiteral("ws-get-flat-buyer-request"));
        backTo(list);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-flat-buyer-request"), listRequests + 1));
        // The list had grown to 25 rows; 20 shows that the reload replaced them with the first
        // page.
        QVERIFY(waitUntil([&] { return list->list()->rowCount() == 20; }));

        // ---- its penalties ----
        list->openPenalty(0);
        auto *penalties = waitForScreen<PenaltyScreen>();
        QVERIFY(penalties);
        QVERIFY(waitUntil([&] { return penalties->rowWidgets().size() == 5; }));
        shot(QStringLiteral("05-penalties"));
        penalties->tapRow(0);
        auto *action = waitForTopLevel<PenaltyActionDialog>();
        // The left side of && guards the press against a dialog that did not appear.
        QVERIFY(action && action->press(QStringLiteral("APPROVE")));
        auto *done = waitForAlert();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Payment approved successfully."));
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        // Request 1 filled the page; the approval has to cause request 2, which reloads the
        // penalties.
        QVERIFY(b.waitFor(QStringLiteral("ws-get-buyer-penalty-list"), 2));
        backTo(list);

        // ---- its documents ----
        QVERIFY(tapNamed<QPushButton>(list->list()->cardForRow(0), QStringLiteral("viewDocs")));
        auto *docs = waitForScreen<ViewDocumentsView>();
        QVERIFY(docs);
        // The fetched flag alone is not enough: the loading cover lies on the window and would
        // still be in the screenshot.
        QVERIFY(waitUntil([&] { return docs->isFetched() && !ui::CustomLoading::isShowing(m_h->window()); }));
        shot(QStringLiteral("06-documents"));
        QVERIFY(docs->tapTile(2));
        auto *notes = waitForScreen<DocumentListView>();
        QVERIFY(notes && notes->entryCount() == 2);
        QTest::qWait(300); // the picture thumbnail loads
        shot(QStringLiteral("07-demand-notes"));
        notes->openEntry(0);
        // The observer has recorded the address by the time openEntry() returns. Comparing the
        // path alone keeps the check independent of the host and port in the address.
        QCOMPARE(m_docs.last().address.path(), QStringLiteral("/orvane-new/media/backend/sell-demand-note/DN-0101-1.pdf"));
        auto *pdf = waitForScreen<ui::PdfViewer>();
        QVERIFY(pdf);
        shot(QStringLiteral("08-demand-note-pdf"));
        // Takes away two pages at once, the PDF viewer and the list of demand notes under it.
        backTo(docs);
        QVERIFY(docs->tapTile(5));
        auto *certs = waitForScreen<ArchitectCertiListing>();
        QVERIFY(certs);
        QCOMPARE(certs->groupHeaders(), (QStringList{"Plinth", "1st Slab", "No Slab Name"}));
        // Groups count from 0, so this toggles "1st Slab", the second of the three headers.
        certs->toggleGroup(1);
        shot(QStringLiteral("09-certificates"));
        backTo(home);

        // ---- the buyers still to pay, and the cash flow ----
        QVERIFY(tapNamed(home, QStringLiteral("toReceiveRow")));
        auto *buyers = waitForScreen<SalesBuyersListingView>();
        QVERIFY(buyers);
        QVERIFY(waitUntil([&] { return buyers->list()->rowCount() == 10; }));
        shot(QStringLiteral("10-buyers"));
        backTo(home);
        QVERIFY(clickButton(home, QStringLiteral("CASH FLOW")));
        auto *cash = waitForScreen<CashFlowView>();
        QVERIFY(cash);
        QVERIFY(waitUntil([&] { return cash->body() == CashFlowView::Body::Shown; }));
        QCOMPARE(cash->stages().size(), 5);
        shot(QStringLiteral("11-cash-flow"));
        backTo(home);
    }

private:
    std::unique_ptr<DemoWalk> m_h;
    // Appended to in order of opening, so last() is the newest document.
    QList<ui::DocumentOpener::Opened> m_docs;
};

ORVANE_TEST_MAIN(TstBookingsDemo)
#include "tst_bookingsdemo.moc"
