// The payment-term step and the booking preview driven as a person would,
// against the demo backend's own fixture files with the program's own
// registrations: the templates and titles, the tabs, the title chooser and a
// custom title, the hand-off to the preview, the preview requests of a sale,
// a membership and a tenant's allotment, the three submissions (a sale's
// file parts in order), refusals, an unreadable picked file, a preview
// answer without a document, and the pages "CLOSE" leaves.

#include "TestMain.h"
#include "PaymentTermsTestSupport.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/booking/Booking.h"
#include "modules/booking/PaymentTermsEntry.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/PaymentTermsViewTenant.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/sales/Sales.h"
#include "ui/SalesDialog.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;
using namespace orvane::paymenttermstest;
using orvane::paymentterms::BookingPreviewView;

namespace {

// The id goes into both flat_id and flat_id_fk and the name into both name members, so a test
// can't tell which of the two a request used. The flat counts as selected.
booking::FlatList ptFlat(const QString &id, const QString &name)
{
    booking::FlatList f;
    f.flat_id = id;
    f.flat_id_fk = id;
    f.flat_name = name;
    f.inventry_flat_name = name;
    f.flat_area = QStringLiteral("1150");
    f.isSelected = true;
    return f;
}

// Sets the name alone; the other buyer members keep their defaults.
booking::FlatBuyerInfo ptBuyer(const QString &name)
{
    booking::FlatBuyerInfo b;
    b.buyer_name = name;
    return b;
}

// A sale booking of Skyline Heights, Tower A, as the buyer step hands it over.
booking::PaymentTermsView ptSaleEntry()
{
    // Several values differ on purpose from what is sent or shown, so the tests can follow the
    // conversions: the rate 12.5 becomes "12.50", the area 1150 becomes "1150.0", and "Finished"
    // becomes "2".
    booking::PaymentTermsView e;
    e.totalValue = QStringLiteral("1000000");
    e.arrCharges = booking::sharedList<booking::CustomCharge>();
    // The lists are held through shared handles, so copying the entry does not copy them. Tests
    // below rely on this when they look for the step's own list in the preview, and for buyers
    // written into the flats.
    e.flatList = booking::sharedList<booking::FlatList>({ptFlat(QStringLiteral("2501"), QStringLiteral("A-1203"))});
    e.arrSelectedParkingList = booking::sharedList<booking::ParkingList>();
    e.buyerEmail = QStringLiteral("anil.mehta@example.in");
    e.ratePerSqft = 12.5;
    e.flatAreaNumber = 1150;
    e.buyerMobileNumber = QStringLiteral("9822012345");
    e.buyerName = QStringLiteral("Anil Mehta");
    e.flagInvestor = QStringLiteral("0");
    e.extraText = QStringLiteral("A-1203");
    e.fundingType = QStringLiteral("Sell to Asset");
    e.gstPercentage = QStringLiteral("5");
    // gstValue is 50000.0 while strGSTValue below is 60000.0. Making them equal would rob
    // saleSubmissionParts of its way to see which of the two the sale submits.
    e.gstValue = QStringLiteral("50000.0");
    e.projectId = QStringLiteral("101");
    e.projectName = QStringLiteral("Skyline Heights");
    e.strAadharCardNo = QStringLiteral("1234 5678 9012");
    e.strBrokerIDSelected = QStringLiteral("7");
    e.strBrokerPercentage = QStringLiteral("1.5");
    e.strBuyerID = QString();
    e.strFinishingTypeSelected = QStringLiteral("Finished");
    e.flatArea = QStringLiteral("1150");
    e.flatValue = QStringLiteral("1000000");
    e.strGSTValue = QStringLiteral("60000.0");
    e.strMarketValue = QStringLiteral("900000");
    e.strNoOfParking = QStringLiteral("1");
    e.strPanCardNo = QStringLiteral("ABCDE1234F");
    e.strParkingID = QStringLiteral("3");
    e.rateText = QStringLiteral("12.5");
    e.strRemark = QStringLiteral("Corner flat");
    e.strSDValue = QStringLiteral("60000.0");
    e.strSalesLeadId = QStringLiteral("44");
    e.strStampDutyFlag = QStringLiteral("1");
    e.tdsPercentage = QStringLiteral("1");
    e.tdsValue = QStringLiteral("10000.0");
    e.towarId = QStringLiteral("201");
    e.towarName = QStringLiteral("Tower A");
    e.arr_buyer_flatlist = booking::sharedList<booking::FlatBuyerInfo>({ptBuyer(QStringLiteral("Anil Mehta"))});
    e.strAddress = QStringLiteral("12 Hill Road, Pune");
    return e;
}

// A membership goes through the same Arguments::fromSale as a sale, so what is set here is enough
// to lead it to its own submission. The tower name and arr_buyer_flatlist stay unset: the preview
// title then has no tower part, and the buyer list is sent as "null".
booking::PaymentTermsView ptMembershipEntry()
{
    booking::PaymentTermsView e;
    e.totalValue = QStringLiteral("100000.00");
    e.arrCharges = booking::sharedList<booking::CustomCharge>();
    e.flatList = booking::sharedList<booking::FlatList>({ptFlat(QStringLiteral("3101"), QStringLiteral("Club-01"))});
    e.arrSelectedParkingList = booking::sharedList<booking::ParkingList>();
    e.buyerEmail = QStringLiteral("kavita.rao@example.in");
    e.ratePerSqft = 1;
    e.flatAreaNumber = 1;
    e.buyerMobileNumber = QStringLiteral("9811122233");
    e.buyerName = QStringLiteral("Kavita Rao");
    e.flagInvestor = QStringLiteral("1");
    e.fundingType = QStringLiteral("Self Funding");
    e.gstPercentage = QStringLiteral("0");
    e.gstValue = QStringLiteral("0");
    e.projectId = QStringLiteral("301");
    e.projectName = QStringLiteral("Riverside Towers");
    e.strBuyerID = QStringLiteral("77");
    e.strFinishingTypeSelected = QStringLiteral("Raw");
    e.flatArea = QStringLiteral("1");
    e.flatValue = QStringLiteral("100000.00");
    // Opposite to the sale, the membership submits this value as gst_value. gstValue above is "0",
    // so a mix-up would show.
    e.strGSTValue = QStringLiteral("18000.0");
    // The submission sends this text as it stands, "1", while the preview request sends the rate
    // with two decimals, "1.00".
    e.rateText = QStringLiteral("1");
    e.strRemark = QStringLiteral("Gold to Silver");
    e.strSDValue = QStringLiteral("0");
    e.strStampDutyFlag = QStringLiteral("0");
    e.towarId = QStringLiteral("301");
    e.memberShipform = QStringLiteral("1");
    e.member_dob = QStringLiteral("12-04-1984");
    e.spouse_name = QStringLiteral("Ravi Rao");
    e.member_ship_period = QStringLiteral("5");
    return e;
}

// The tenant's entry is a type of its own, with a flat list held by value and area and rate as
// numbers, which the requests write as "450.0" and "4000.00".
booking::PaymentTermsViewTenant ptTenantEntry()
{
    booking::PaymentTermsViewTenant e;
    e.totalValue = QStringLiteral("2000000.00");
    booking::FlatList f;
    f.flat_name = QStringLiteral("R-204");
    f.flat_id = QStringLiteral("4204");
    f.isSelected = false;
    e.flatList = {f};
    // Copies the total, so it has to come after totalValue is set; flatValue below does the same.
    e.balanceConsideration = e.totalValue;
    e.tenantName = QStringLiteral("Sunil Pawar");
    e.flatId = QStringLiteral("4204");
    e.ratePerSqft = 4000;
    e.flatArea = 450;
    // gstAmount and gstValue are the same sum written differently, "100000.00" and "100000.0".
    // That difference in text lets otherSubmissions see that gst_value carries the first.
    e.gstAmount = QStringLiteral("100000.00");
    e.gstPercentage = QStringLiteral("5");
    e.gstValue = QStringLiteral("100000.0");
    e.parkingNumber = QStringLiteral("1");
    e.projectId = QStringLiteral("101");
    e.projectName = QStringLiteral("Skyline Heights");
    e.proposedConsideration = QStringLiteral("1800000");
    e.proposedRatePerSqft = QStringLiteral("4000");
    e.stampDuty = QString();
    e.flatValue = e.totalValue;
    e.tdsPercentage = QStringLiteral("1");
    e.tdsValue = QStringLiteral("0");
    e.exitArea = QStringLiteral("300");
    e.proposedArea = QStringLiteral("450");
    e.focArea = QStringLiteral("300");
    e.tenantId = QStringLiteral("55");
    e.amountAdjusted = QStringLiteral("0");
    e.mahadArea = QStringLiteral("280");
    e.purchaseArea = QStringLiteral("450");
    e.towarId = QStringLiteral("201");
    e.towarName = QString();
    return e;
}

// Polls the top-level windows until a visible ChoiceDialog is there, since it may open only after
// the event loop has run. Hidden ones are skipped, so a chooser closed earlier is not returned. On
// a timeout the result is null, and callers must check it before use.
ui::ChoiceDialog *ptChooser()
{
    ui::ChoiceDialog *d = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<ui::ChoiceDialog *>(w); c && c->isVisible())
                d = c;
        return d != nullptr;
    });
    return d;
}

// The names come in the order in which they were sent, and the tests compare that order too. Where
// a test takes only the first part with mid(), further fields may follow the listed ones.
QStringList ptKeys(const FormFields &f)
{
    return f.keys();
}

} // namespace

// The tests share one bench: a backend that answers from the demo files and records requests, and
// a window that shows pages through the Navigator. The usual path is to show a page, wait for its
// state or its request, act, and then read the last request of an operation.
class TstPaymentScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class. The text given here comes back as the bearer token in the
    // Authorization header of the submissions.
    void initTestCase() { m_bench.start(QStringLiteral("upload-value")); }
    // Qt Test calls init and cleanup around each data row, not just once per test function, so the
    // rows of one table also start from a prepared bench.
    void init() { m_bench.beforeCase(); }
    void cleanup() { m_bench.afterCase(); }
    void cleanupTestCase() { m_bench.stop(); }

    // The demo road: the step of a sale opened by key, a template, the
    // preview, the submission, "CLOSE" back on the booking form's opener.
    void saleRoadOnTheDemo()
    {
        // Three plain pages stand in for the road to this step. With the step and the preview on
        // top the stack is five deep, and "CLOSE" at the end has to take it down to "inventory"
        // alone.
        auto &nav = ui::Navigator::instance();
        nav.push(plainPage(QStringLiteral("inventory")));
        nav.push(plainPage(QStringLiteral("bookingForm")));
        nav.push(plainPage(QStringLiteral("buyerStep")));
        // The page is made through the registry and not with new, so the registration of
        // PaymentTermsViewArgs is tested as well. If it is missing or makes another page, the cast
        // gives null.
        auto *step = qobject_cast<paymentterms::PaymentTermsView *>(
            ui::ScreenRegistry::instance().create(paymentterms::PaymentTermsViewArgs{.entry = ptSaleEntry()}));
        QVERIFY(step);
        m_bench.h->show(step);
        QVERIFY(waitUntil([&] { return step->isLoaded(); }));
        QCOMPARE(step->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        const auto load = m_bench.h->backend().last(QStringLiteral("ws-get-buyer-masonry-list"));
        // Only the leading names are compared, which leaves room for fields after them.
        QCOMPARE(ptKeys(load.fields).mid(0, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QCOMPARE(load.field(QStringLiteral("towar_id")), QStringLiteral("201"));
        QVERIFY(showsText(step, QStringLiteral("1150.0 Sq.Ft.")));
        QVERIFY(showsText(step, QStringLiteral("₹ 12.50")));
        // The total is grouped the Indian way, by three digits and then by twos: 1000000 is shown
        // as 10,00,000.00.
        QVERIFY(showsText(step, QStringLiteral("₹ 10,00,000.00")));
        screenshot(m_bench.h->window(), QStringLiteral("paymentterms-custom"));

        // Shows the default template from the demo answer, nine rows. Its first row is priced from
        // the entry: 100000.00 is a tenth of 1000000.
        QVERIFY(clickButton(step, QStringLiteral("Slab Wise Payment")));
        QCOMPARE(step->shownRows(), 9);
        QCOMPARE(step->rowField(0, QStringLiteral("title"))->text(), QStringLiteral("Booking Amount"));
        QCOMPARE(step->rowField(0, QStringLiteral("amount"))->text(), QStringLiteral("100000.00"));
        QCOMPARE(step->totalPercentText(), QStringLiteral("100.00 %"));
        QCOMPARE(step->differenceText(), QString());
        screenshot(m_bench.h->window(), QStringLiteral("paymentterms-slab"));

        // The other template, then back to the default one.
        step->openTemplateChooser();
        ui::ChoiceDialog *chooser = ptChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->lines(), (QStringList{"Default Payment Template", "Down Payment Plan"}));
        // The lines count from 0, so this picks "Down Payment Plan". Its three rows differ in
        // number from the nine of the default template, and the row count alone shows which
        // template is on screen.
        QVERIFY(chooser->tapLine(1));
        QVERIFY(waitUntil([&] { return step->shownRows() == 3; }));
        QVERIFY(clickButton(step, QStringLiteral("Slab Wise Payment")));
        QCOMPARE(step->shownRows(), 9);

        QVERIFY(clickButton(step, QStringLiteral("PREVIEW BOOKING")));
        BookingPreviewView *preview = nullptr;
        // The pointer is set inside the polled condition, so the wait ends when the preview has
        // become the current page and leaves it ready for use.
        QVERIFY(waitUntil([&] { return (preview = qobject_cast<BookingPreviewView *>(nav.current())) != nullptr; }));
        QCOMPARE(preview->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A  (SALES PREVIEW)"));
        // Two separate waits: Body::Shown means the answer was accepted, and the viewer's Ready
        // that the document itself has been loaded.
        QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
        QVERIFY(waitUntil([&] { return preview->viewer() && preview->viewer()->status() == ui::PdfViewer::Status::Ready; }));
        // Only the end of the address is compared, so the server it begins with does not matter.
        // The temporary file takes the last part of the path as its name.
        QVERIFY(preview->previewAddress().endsWith(QStringLiteral("/images/booking-preview/sale-preview-skyline-a.pdf")));
        QCOMPARE(preview->temporaryFileName(), QStringLiteral("sale-preview-skyline-a.pdf"));
        const auto before = m_bench.h->backend().last(QStringLiteral("ws-template-flat-sell-before"));
        // "1" is sent for rows taken from a template; rows entered by hand give "0", as
        // stepHandsOnToThePreview shows.
        QCOMPARE(before.field(QStringLiteral("payment_term_type")), QStringLiteral("1"));
        QCOMPARE(QJsonDocument::fromJson(before.field(QStringLiteral("payment_term_json")).toUtf8()).array().size(), 9);
        QCOMPARE(before.field(QStringLiteral("rate_put")), QStringLiteral("12.50"));
        QCOMPARE(preview->documentWidth(), 700);
        // Zooming switches between two widths, 700 and 940. The second call brings the page back
        // to its first width before the screenshot.
        preview->toggleZoom();
        QCOMPARE(preview->documentWidth(), 940);
        preview->toggleZoom();
        QTest::qWait(300); // the page is rendered in the background
        screenshot(m_bench.h->window(), QStringLiteral("paymentterms-preview"));

        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        // The doubled ampersand is Qt's way of writing a literal one in a button text, where a
        // single one would mark a shortcut key. The search goes by the text as set, so it has to
        // be doubled here too.
        QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
        ui::MessageAlert *done = waitForAlert(5000);
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Successfully Sent For Approval"));
        const auto sent = m_bench.h->backend().last(QStringLiteral("ws-set-flat-book-new"));
        // "Sell to Asset" is sent as "2" in the submission, while the preview request for the same
        // entry sends "1" (see previewForms). The two requests map the funding type differently.
        QCOMPARE(sent.field(QStringLiteral("flat_funding_type")), QStringLiteral("2"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer upload-value"));
        // Not dismissible: a tap beside it and Escape leave it (and the flow) as they are.
        const int depth = nav.depth();
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(done, Qt::Key_Escape);
        // Compares the pointer, not just that an alert is open: the same message must still be
        // there, not a new one put up in its place.
        QCOMPARE(waitForAlert(), done);
        QCOMPARE(nav.depth(), depth);
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        QVERIFY(waitUntil([&] { return nav.current() && nav.current()->objectName() == QLatin1String("inventory"); }));
        QCOMPARE(nav.depth(), 1);
    }

    void titleChooserAndCustomTitle_data()
    {
        QTest::addColumn<bool>("tenant");
        QTest::newRow("sale") << false;
        QTest::newRow("tenant") << true;
    }
    void titleChooserAndCustomTitle()
    {
        QFETCH(bool, tenant);
        // Held as the common base class, so one run of steps drives both the sale's and the
        // tenant's screen.
        paymentterms::PaymentScheduleScreen *step = nullptr;
        if (tenant)
            step = new paymentterms::PaymentTermsViewTenant(ptTenantEntry());
        else
            step = new paymentterms::PaymentTermsView(ptSaleEntry());
        m_bench.h->show(step);
        QVERIFY(waitUntil([&] { return step->isLoaded(); }));
        // 450 is the tenant's area and the sale's is 1150, so the text has to show for one variant
        // and be missing for the other.
        QCOMPARE(showsText(step, QStringLiteral("450.0 Sq.Ft.")), tenant);

        step->openTitleChooser(0);
        ui::ChoiceDialog *chooser = ptChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), QStringLiteral("Select Payment Title"));
        retype(chooser->searchField(), QStringLiteral("date"));
        QCOMPARE(chooser->shownLines().size(), 1);
        if (!tenant)
            screenshot(chooser->card(), QStringLiteral("paymentterms-title-chooser"));
        QVERIFY(chooser->tapLine(chooser->shownLines().first()));
        // The field is asked for again at each poll and tested for null, since choosing a title
        // may rebuild the rows; a pointer kept from before the choice could be stale.
        QVERIFY(waitUntil([&] { return step->rowField(0, QStringLiteral("title")) && step->rowField(0, QStringLiteral("title"))->text() == QLatin1String("On Date"); }));
        // "On Date" is a date title, so its remark can't be typed.
        QVERIFY(step->rowField(0, QStringLiteral("remark"))->isReadOnly());
        QCOMPARE(step->rowField(0, QStringLiteral("remark"))->placeholderText(), tenant ? QStringLiteral("Remark") : QStringLiteral("Remark/Date"));

        // Open again: the tenant's chooser keeps its search, the sale's starts afresh.
        step->openTitleChooser(0);
        chooser = ptChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->searchText(), tenant ? QStringLiteral("date") : QString());
        // With the search kept, the tenant still sees the one match; the sale sees the full list
        // of seven.
        QCOMPARE(chooser->shownLines().size(), tenant ? 1 : 7);
        QVERIFY(chooser->press(QStringLiteral("ADD CUSTOM")));
        ui::SalesDialog *custom = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(custom);
        QCOMPARE(custom->title(), QStringLiteral("Enter Custom Payment Title"));
        auto *field = custom->findChild<QLineEdit *>(QStringLiteral("customTitle"));
        // Differs from the listed "On Date" only in case, which counts as the same title. The
        // refusal leaves the entry dialog open, so the field can be filled again below without
        // opening it anew.
        retype(field, QStringLiteral("on DATE"));
        QVERIFY(custom->press(QStringLiteral("OK")));
        ui::PlainDialog *exists = waitForPlainDialog();
        QVERIFY(exists);
        QCOMPARE(exists->message(), QStringLiteral("Entered payment title has already exists. Please enter new payment title or select from a payment title list."));
        QVERIFY(exists->press(QStringLiteral("CLOSE")));
        retype(field, QStringLiteral("Club House Fee"));
        QVERIFY(custom->press(QStringLiteral("OK")));
        // Waits for the request to arrive before reading it. The answer comes later, which is why
        // the title list is waited for separately.
        QVERIFY(m_bench.h->backend().waitFor(QStringLiteral("ws-set-sales-type")));
        const auto add = m_bench.h->backend().last(QStringLiteral("ws-set-sales-type"));
        QCOMPARE(ptKeys(add.fields).mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "sales_type_name"}));
        QCOMPARE(add.field(QStringLiteral("sales_type_name")), QStringLiteral("Club House Fee"));
        // Seven titles from the loaded answer and the new one make eight.
        QVERIFY(waitUntil([&] { return step->schedule().allTitles().size() == 8; }));

        // The custom title stays for the tenant, not for the sale.
        step->showTextFieldAlert();
        // The dialog is a new one, so the pointer has to be fetched again. It is opened directly
        // this time, without going through the chooser.
        custom = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(custom);
        QCOMPARE(custom->findChild<QLineEdit *>(QStringLiteral("customTitle"))->text(), tenant ? QStringLiteral("Club House Fee") : QString());
        QVERIFY(custom->press(QStringLiteral("CANCEL")));
    }

    // The field names are part of the agreement with the server and are compared letter by letter,
    // including spellings such as "finshing_type" and "gst_amout". Sale and membership send the
    // same list; the tenant's has its own names and order.
    void previewForms_data()
    {
        QTest::addColumn<int>("kind"); // 0 sale, 1 membership, 2 tenant
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("sale") << 0
                              << QStringList{"user_id", "project_id", "buyer_name", "flat_area", "rate_put", "flat_value", "brokerage_value", "sd_value", "total_value", "finshing_type", "payment_term_json", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "customer_charges", "flat_booking_status", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "address", "broker_id", "broker_percentage", "towar_id", "flat_market_value", "flag_stump_cal", "lead_id", "payment_term_type", "flat_remark", "flat_booking_remark", "flat_funding_type", "fluter", "member_ship_period", "exprected_wedding_year", "arr_buyer_flatlist", "tds_value", "tds_percentage", "gst_percentage", "gst_value"};
        QTest::newRow("membership") << 1
                                    << QStringList{"user_id", "project_id", "buyer_name", "flat_area", "rate_put", "flat_value", "brokerage_value", "sd_value", "total_value", "finshing_type", "payment_term_json", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "customer_charges", "flat_booking_status", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "address", "broker_id", "broker_percentage", "towar_id", "flat_market_value", "flag_stump_cal", "lead_id", "payment_term_type", "flat_remark", "flat_booking_remark", "flat_funding_type", "fluter", "member_ship_period", "exprected_wedding_year", "arr_buyer_flatlist", "tds_value", "tds_percentage", "gst_percentage", "gst_value"};
        QTest::newRow("tenant") << 2
                                << QStringList{"flat_area", "towar_id", "tenent_mahad_area", "tenent_lamp_adjusted", "payment_term_json", "inventy_parking_number", "no_of_park", "tenent_purchase_area", "flat_booking_status", "flat_value", "tenent_id", "gst_amout", "project_id", "balance_consideration", "tenant_proposed_area", "stampduty", "user_id", "rate_put", "sd_value", "payment_term_type", "flatList", "remark", "total_value", "tenant_exit_area", "tenent_foc_area", "proposed_consideration", "flat_id", "proposed_rate_per_sqft", "fluter", "tds_value", "tds_percentage", "gst_percentage", "gst_value"};
    }
    void previewForms()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, keys);
        BookingPreviewView::Arguments a = kind == 2 ? BookingPreviewView::Arguments::fromTenant(ptTenantEntry(), {})
                                                    : BookingPreviewView::Arguments::fromSale(kind == 0 ? ptSaleEntry() : ptMembershipEntry(), {}, false);
        auto *preview = new BookingPreviewView(a);
        m_bench.h->show(preview);
        QVERIFY(m_bench.h->backend().waitFor(QStringLiteral("ws-template-flat-sell-before")));
        const auto req = m_bench.h->backend().last(QStringLiteral("ws-template-flat-sell-before"));
        // Checks names and order up to the length of the list; whatever follows is not looked at.
        QCOMPARE(ptKeys(req.fields).mid(0, keys.size()), keys);
        QCOMPARE(req.field(QStringLiteral("fluter")), QStringLiteral("1"));
        if (kind == 0) {
            QCOMPARE(req.field(QStringLiteral("rate_put")), QStringLiteral("12.50"));
            QCOMPARE(req.field(QStringLiteral("finshing_type")), QStringLiteral("2"));
            QCOMPARE(req.field(QStringLiteral("flat_funding_type")), QStringLiteral("1")); // only Self Funding is "0" here
            QCOMPARE(req.field(QStringLiteral("payment_term_type")), QStringLiteral("0"));
        } else if (kind == 1) {
            // A buyer list that was never set is sent as the text "null"; the field is not dropped
            // and not sent as "[]".
            QCOMPARE(req.field(QStringLiteral("arr_buyer_flatlist")), QStringLiteral("null"));
            QCOMPARE(req.field(QStringLiteral("rate_put")), QStringLiteral("1.00"));
            QCOMPARE(preview->title(), QStringLiteral("RIVERSIDE TOWERS (SALES PREVIEW)"));
            // A Silver member (flag "1") without buyers: the flat's buyer values are cleared.
            const QJsonObject flat = QJsonDocument::fromJson(req.field(QStringLiteral("flatList")).toUtf8()).array().at(0).toObject();
            // isNull is false for a key that is absent, so this also requires that buyer_name is
            // present in the flat, with the value null.
            QVERIFY(flat.value(QStringLiteral("buyer_name")).isNull());
        } else {
            // Values the tenant entry leaves unset are still sent, as empty texts.
            QCOMPARE(req.field(QStringLiteral("remark")), QString());
            QCOMPARE(req.field(QStringLiteral("sd_value")), QString());
            QCOMPARE(req.field(QStringLiteral("payment_term_type")), QString());
            QCOMPARE(req.field(QStringLiteral("flat_area")), QStringLiteral("450.0"));
            // Looks at the field names, because an empty value would not prove that a field was
            // left out: the sale's own fields must not appear in a tenant's request.
            QVERIFY(!req.fields.contains(QStringLiteral("buyer_name")));
            QVERIFY(!req.fields.contains(QStringLiteral("finshing_type")));
        }
    }

    // With the investor flag "1" the buyers are matched to the flats by position: the first buyer
    // goes to flat 2501, the second to 2502. The two carry different details, so a swap or a buyer
    // repeated in both flats would be noticed.
    void investorBuyersGoIntoTheirFlats()
    {
        booking::PaymentTermsView e = ptSaleEntry();
        e.flagInvestor = QStringLiteral("1");
        e.flatList = booking::sharedList<booking::FlatList>({ptFlat(QStringLiteral("2501"), QStringLiteral("A-1203")), ptFlat(QStringLiteral("2502"), QStringLiteral("A-1204"))});
        booking::BuyerListDetail b0, b1;
        b0.buyer_name = QStringLiteral("Anil Mehta");
        b0.pan = QStringLiteral("ABCDE1234F");
        b1.buyer_name = QStringLiteral("Meera Iyer");
        b1.mobile_number = QStringLiteral("9822099999");
        b1.aadhar = QStringLiteral("999988887777");
        e.arrBuyerDetails = booking::sharedList<booking::BuyerListDetail>({b0, b1});
        auto *preview = new BookingPreviewView(BookingPreviewView::Arguments::fromSale(e, {}, false));
        m_bench.h->show(preview);
        QVERIFY(m_bench.h->backend().waitFor(QStringLiteral("ws-template-flat-sell-before")));
        const QJsonArray flats = QJsonDocument::fromJson(m_bench.h->backend().last(QStringLiteral("ws-template-flat-sell-before")).field(QStringLiteral("flatList")).toUtf8()).array();
        QCOMPARE(flats.size(), 2);
        QCOMPARE(flats.at(0)[QStringLiteral("buyer_name")].toString(), QStringLiteral("Anil Mehta"));
        QCOMPARE(flats.at(0)[QStringLiteral("pan")].toString(), QStringLiteral("ABCDE1234F"));
        QCOMPARE(flats.at(1)[QStringLiteral("buyer_name")].toString(), QStringLiteral("Meera Iyer"));
        QCOMPARE(flats.at(1)[QStringLiteral("aadhar")].toString(), QStringLiteral("999988887777"));
        // The very list of the earlier steps took the buyers.
        QCOMPARE(e.flatList->at(1).buyer_name.value(), QStringLiteral("Meera Iyer"));
    }

    void saleSubmissionParts()
    {
        // Has to live until the upload is done, because its destructor deletes the files the
        // submission reads.
        QTemporaryDir dir;
        // Writes a small file and returns its path. The QFile closes when the lambda ends, so the
        // bytes are on disk before anyone reads them. The contents differ from file to file, which
        // lets the loop below match each part to its source.
        auto file = [&](const QString &name, const QByteArray &data) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(data);
            return f.fileName();
        };
        booking::PaymentTermsView e = ptSaleEntry();
        e.arrPanFilesUpload = booking::sharedList<booking::BuyerUploadFiles>(
            {{QStringLiteral("pan0.jpg"), 0, file(QStringLiteral("pan0.jpg"), "P0"), 2}, {QStringLiteral("pan1.PNG"), 1, file(QStringLiteral("pan1.PNG"), "P1"), 2}});
        e.arrAadharFilesUpload = booking::sharedList<booking::BuyerUploadFiles>(
            {{QStringLiteral("a0.pdf"), 0, file(QStringLiteral("a0.pdf"), "A0"), 2}, {QStringLiteral("a1.jpg"), 1, file(QStringLiteral("a1.jpg"), "A1"), 2}});
        auto *preview = new BookingPreviewView(BookingPreviewView::Arguments::fromSale(e, {}, false));
        m_bench.h->show(preview);
        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        preview->book();
        ui::MessageAlert *done = waitForAlert(5000);
        QVERIFY(done);
        const auto sent = m_bench.h->backend().last(QStringLiteral("ws-set-flat-book-new"));
        const QStringList textKeys{"user_id", "project_id", "buyer_name", "flat_area", "rate_put", "flat_value", "brokerage_value", "sd_value", "gst_value", "total_value", "finshing_type", "payment_term_json", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "customer_charges", "flat_booking_status", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "address", "broker_id", "broker_percentage", "towar_id", "flat_market_value", "flag_stump_cal", "lead_id", "payment_term_type", "flat_remark", "flat_booking_remark", "flat_funding_type", "member_ship_period", "exprected_wedding_year", "arr_buyer_flatlist", "gst_percentage"};
        // The whole list is compared here, not just its beginning, so one extra text field would
        // fail. Unlike the preview request, this one has neither "fluter" nor the tds fields.
        QCOMPARE(ptKeys(sent.fields), textKeys);
        QCOMPARE(sent.field(QStringLiteral("gst_value")), QStringLiteral("50000.0")); // the positional value, not 60000.0
        QCOMPARE(sent.field(QStringLiteral("address")), QStringLiteral("12 Hill Road, Pune"));
        const auto files = sent.fileParts();
        QCOMPARE(files.size(), 4);
        // The pan files come before the aadhar files, and the numbering starts at 0 again for each
        // kind. File names keep their case, as "pan1.PNG" shows.
        const QStringList names{"pan_image_0", "pan_image_1", "aadhar_image_0", "aadhar_image_1"};
        const QStringList fileNames{"pan0.jpg", "pan1.PNG", "a0.pdf", "a1.jpg"};
        const QList<QByteArray> data{"P0", "P1", "A0", "A1"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(files.at(i).name, names.at(i));
            QCOMPARE(files.at(i).fileName, fileNames.at(i));
            // The content type is the same for jpg, PNG and pdf; it is not worked out from the
            // file name.
            QCOMPARE(files.at(i).contentType, QStringLiteral("application/octet-stream"));
            QCOMPARE(files.at(i).data, data.at(i));
        }
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer upload-value"));
    }

    // Membership and tenant bookings each have their own operation, field order and success
    // message. The tenant's list keeps "fluter", which the membership's does not name.
    void otherSubmissions_data()
    {
        QTest::addColumn<int>("kind"); // 1 membership, 2 tenant
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("message");
        QTest::newRow("membership") << 1 << "ws-set-flat-member-book"
                                    << QStringList{"user_id", "project_id", "towar_id", "buyer_name", "flat_area", "rate_put", "flat_value", "flat_market_value", "brokerage_value", "sd_value", "gst_value", "total_value", "finshing_type", "payment_term_type", "payment_term_json", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "flat_booking_status", "customer_charges", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "broker_id", "broker_percentage", "flag_stump_cal", "lead_id", "flat_remark", "flat_funding_type", "member_dob", "spouse_name", "spouse_dob", "child_name_1", "child_1_dob", "child_name_2", "child_2_dob", "wedding_aniversary", "residential_address", "correspndence_address", "exprected_wedding_year", "member_ship_period", "member_aadhar_no", "arr_buyer_flatlist", "tds_value", "tds_percentage"}
                                    << "Successfully updated your flat details.";
        QTest::newRow("tenant") << 2 << "ws-set-flat-tenent-book"
                                << QStringList{"flat_area", "towar_id", "tenent_mahad_area", "tenent_lamp_adjusted", "payment_term_json", "inventy_parking_number", "tenent_purchase_area", "flat_booking_status", "flat_value", "gst_value", "tenent_id", "gst_amout", "project_id", "balance_consideration", "tenant_proposed_area", "stampduty", "user_id", "rate_put", "sd_value", "payment_term_type", "flatList", "remark", "total_value", "tenant_exit_area", "tenent_foc_area", "proposed_consideration", "flat_id", "proposed_rate_per_sqft", "fluter", "tds_value", "tds_percentage"}
                                << "Successfully Sent For Approval.";
    }
    void otherSubmissions()
    {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        QFETCH(QStringList, keys);
        QFETCH(QString, message);
        auto &nav = ui::Navigator::instance();
        // Builds the stack "CLOSE" has to undo. A membership has three pages under the preview and
        // loses the preview and two of them; a tenant has four and loses one more, the editor.
        // Both end on "opener".
        nav.push(plainPage(QStringLiteral("opener")));
        nav.push(plainPage(QStringLiteral("form")));
        if (kind == 2)
            nav.push(plainPage(QStringLiteral("editor")));
        nav.push(plainPage(QStringLiteral("step")));
        auto *preview = new BookingPreviewView(kind == 2 ? BookingPreviewView::Arguments::fromTenant(ptTenantEntry(), {})
                                                         : BookingPreviewView::Arguments::fromSale(ptMembershipEntry(), {}, false));
        m_bench.h->show(preview);
        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
        ui::MessageAlert *done = waitForAlert(5000);
        QVERIFY(done);
        QCOMPARE(done->message(), message);
        // Guards against a booking that is also sent as an ordinary sale.
        QCOMPARE(m_bench.h->backend().count(QStringLiteral("ws-set-flat-book-new")), 0);
        const auto sent = m_bench.h->backend().last(operation);
        QCOMPARE(ptKeys(sent.fields).mid(0, keys.size()), keys);
        if (kind == 1) {
            // This is strGSTValue of the entry, whose gstValue is "0".
            QCOMPARE(sent.field(QStringLiteral("gst_value")), QStringLiteral("18000.0"));
            QCOMPARE(sent.field(QStringLiteral("rate_put")), QStringLiteral("1"));
            QCOMPARE(sent.field(QStringLiteral("member_ship_period")), QStringLiteral("5"));
            QCOMPARE(sent.field(QStringLiteral("child_name_1")), QString());
        } else {
            QCOMPARE(sent.field(QStringLiteral("fluter")), QStringLiteral("1"));
            // This is gstAmount of the entry; gstValue would read "100000.0".
            QCOMPARE(sent.field(QStringLiteral("gst_value")), QStringLiteral("100000.00"));
            QCOMPARE(sent.field(QStringLiteral("rate_put")), QStringLiteral("4000.00"));
        }
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        // Membership: back to the form's opener; tenant: the editor and the page beneath it go too.
        QVERIFY(waitUntil([&] { return nav.depth() == 1; }));
    }

    void refusalKeepsThePreview_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeBackend::Reply>("answer");
        QTest::addColumn<QString>("message");
        const FakeBackend::Reply refused = FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("This flat is already booked."));
        // Only a 200 is a sale sent for approval (membership and tenant bookings count 201 too).
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Created"));
        // The envelope itself reports success with code "0", so only the status can turn this
        // answer down.
        created.status = 201;
        const QString booked = QStringLiteral("This flat is already booked.");
        const QString status201 = QStringLiteral("The server answered with status 201.");
        QTest::newRow("sale") << 0 << "ws-set-flat-book-new" << refused << booked;
        QTest::newRow("membership") << 1 << "ws-set-flat-member-book" << refused << booked;
        QTest::newRow("tenant") << 2 << "ws-set-flat-tenent-book" << refused << booked;
        QTest::newRow("sale, 201") << 0 << "ws-set-flat-book-new" << created << status201;
    }
    void refusalKeepsThePreview()
    {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        QFETCH(FakeBackend::Reply, answer);
        QFETCH(QString, message);
        // Holds for one request of this operation alone; the next one gets the demo answer again,
        // which lets the second try succeed. The preview asks under another operation and does not
        // use it up.
        m_bench.h->backend().onNext(operation, answer);
        BookingPreviewView::Arguments a = kind == 2 ? BookingPreviewView::Arguments::fromTenant(ptTenantEntry(), {})
                                                    : BookingPreviewView::Arguments::fromSale(kind == 0 ? ptSaleEntry() : ptMembershipEntry(), {}, false);
        auto *preview = new BookingPreviewView(a);
        m_bench.h->show(preview);
        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        preview->book();
        ui::MessageAlert *refused = waitForAlert(5000);
        QVERIFY(refused);
        QCOMPARE(refused->message(), message);
        QVERIFY(refused->press(QStringLiteral("CLOSE")));
        // Closing a refusal takes no page off the stack, unlike the "CLOSE" after a success.
        QCOMPARE(ui::Navigator::instance().current(), preview);
        QVERIFY(findButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK"))->isEnabled());
        // Another try goes through.
        preview->book();
        ui::MessageAlert *done = waitForAlert(5000);
        QVERIFY(done);
        QVERIFY(done->message().startsWith(QStringLiteral("Successfully")));
        // The refused request and the accepted one. A button press that sent twice would make it
        // more.
        QCOMPARE(m_bench.h->backend().count(operation), 2);
    }

    void unreadableFileStopsTheUpload()
    {
        booking::PaymentTermsView e = ptSaleEntry();
        // The path does not exist, yet the preview opens and BOOK becomes active: the file is read
        // only when the booking is sent. The message then names the file, and no request goes out
        // at all.
        e.arrPanFilesUpload = booking::sharedList<booking::BuyerUploadFiles>({{QStringLiteral("gone.jpg"), 0, QStringLiteral("/nonexistent/gone.jpg"), 5}});
        auto *preview = new BookingPreviewView(BookingPreviewView::Arguments::fromSale(e, {}, false));
        m_bench.h->show(preview);
        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        preview->book();
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QVERIFY(a->message().contains(QStringLiteral("gone.jpg")));
        QCOMPARE(m_bench.h->backend().count(QStringLiteral("ws-set-flat-book-new")), 0);
    }

    void previewWithoutDocument_data()
    {
        // The column holds pieces of JSON that the envelope takes in, with code "0" around them.
        // The request as such succeeds, and the document address alone is at fault.
        QTest::addColumn<QByteArray>("members");
        QTest::newRow("no path or name") << QByteArray("\"filePath\":null");
        QTest::newRow("not a web address") << QByteArray("\"filePath\":\"ftp://h.test/x\",\"fileName\":\"F.pdf\"");
    }
    void previewWithoutDocument()
    {
        QFETCH(QByteArray, members);
        // Every preview request fails until the failure shows (a request of the
        // previous test's page may still reach the server first), then the demo answers.
        auto failing = std::make_shared<bool>(true);
        const FakeBackend::Reply bad = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members);
        // Unlike onNext, this answers each request of the operation until it is replaced. The
        // handler keeps its own share of the flag, so the flag stays valid even if a late request
        // arrives after the test function has returned.
        m_bench.h->backend().on(QStringLiteral("ws-template-flat-sell-before"), [this, failing, bad](const FakeBackend::Request &req) {
            return *failing ? bad : m_bench.demo->answer(req);
        });
        auto *preview = new BookingPreviewView(BookingPreviewView::Arguments::fromSale(ptSaleEntry(), {}, false));
        m_bench.h->show(preview);
        QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Failed; }));
        *failing = false;
        QVERIFY(preview->previewAddress().isEmpty());
        // The flag is already off, so the retry gets the demo answer and the same page recovers
        // without being opened again.
        QVERIFY(clickButton(preview, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
    }

    void stepHandsOnToThePreview()
    {
        auto *step = new paymentterms::PaymentTermsView(ptSaleEntry());
        m_bench.h->show(step);
        QVERIFY(waitUntil([&] { return step->isLoaded(); }));
        // A blank row alone: the percentage check refuses.
        QVERIFY(clickButton(step, QStringLiteral("PREVIEW BOOKING")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please match total percentage to 100."));
        QVERIFY(a->press(QStringLiteral("CLOSE")));

        retype(step->advanceAmountField(), QStringLiteral("250000"));
        retype(step->advanceRemarkField(), QStringLiteral("Cheque 004512"));
        QVERIFY(clickButton(step, QStringLiteral("SUBMIT")));
        // The Advance row and the blank row it was put in front of. 250000 of 1000000 is shown as
        // "25.000", with the three decimals of a percentage worked out from an amount.
        QCOMPARE(step->shownRows(), 2);
        QCOMPARE(step->rowField(0, QStringLiteral("percentage"))->text(), QStringLiteral("25.000"));
        step->openTitleChooser(1);
        ui::ChoiceDialog *chooser = ptChooser();
        QVERIFY(chooser);
        QVERIFY(chooser->tapLine(3)); // Possession
        QVERIFY(waitUntil([&] { return step->rowField(1, QStringLiteral("title"))->text() == QLatin1String("Possession"); }));
        // Typing the percentage fills the amount at once: 75 percent of 1000000 is 750000.00. With
        // the advance's 25 the sum is 100, which lets the preview open.
        retype(step->rowField(1, QStringLiteral("percentage")), QStringLiteral("75"));
        QCOMPARE(step->rowField(1, QStringLiteral("amount"))->text(), QStringLiteral("750000.00"));
        QCOMPARE(step->totalPercentText(), QStringLiteral("100.00 %"));
        QVERIFY(clickButton(step, QStringLiteral("PREVIEW BOOKING")));
        BookingPreviewView *preview = nullptr;
        QVERIFY(waitUntil([&] { return (preview = qobject_cast<BookingPreviewView *>(ui::Navigator::instance().current())) != nullptr; }));
        QCOMPARE(preview->arguments().paymentTermList.size(), 2);
        // "0" marks rows entered by hand; a template's rows give "1", as on the sale road above.
        QCOMPARE(preview->arguments().strPaymentTermType, QStringLiteral("0"));
        QCOMPARE(preview->arguments().paymentTermList.first()->advanceFlag.value(), QStringLiteral("1"));
        // The lists are the step's own.
        QCOMPARE(preview->arguments().flatList.get(), step->entry().flatList.get());
    }

    // The difference message: its CLOSE moves the difference into the last row;
    // closing it any other way adjusts nothing.
    void differenceMessageAdjustsOnlyFromClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("adjusted");
        QTest::newRow("CLOSE") << "CLOSE" << true;
        QTest::newRow("tap outside") << "outside" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void differenceMessageAdjustsOnlyFromClose()
    {
        QFETCH(QString, how);
        QFETCH(bool, adjusted);
        auto *step = new paymentterms::PaymentTermsView(ptSaleEntry());
        m_bench.h->show(step);
        QVERIFY(waitUntil([&] { return step->isLoaded(); }));
        retype(step->advanceAmountField(), QStringLiteral("250000"));
        retype(step->advanceRemarkField(), QStringLiteral("Cheque 004512"));
        QVERIFY(clickButton(step, QStringLiteral("SUBMIT")));
        step->openTitleChooser(1);
        ui::ChoiceDialog *chooser = ptChooser();
        QVERIFY(chooser && chooser->tapLine(3));
        retype(step->rowField(1, QStringLiteral("percentage")), QStringLiteral("75"));
        // The order of the two edits matters, as the later one recalculates the other field.
        // 749999.5 of 1000000 is 74.99995 percent, which rounds to 75.000, so the percentages
        // still make 100 while the amounts come to 999999.5, 0.50 short.
        retype(step->rowField(1, QStringLiteral("amount")), QStringLiteral("749999.5"));
        const QString before = step->rowField(1, QStringLiteral("amount"))->text();
        QVERIFY(clickButton(step, QStringLiteral("PREVIEW BOOKING")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        // Only the start is compared, since the message goes on after a line break; on a failure
        // the full text is printed.
        QVERIFY2(a->message().startsWith(QStringLiteral("The difference amount of ₹ 0.50 will be")), qPrintable(a->message()));
        if (how == QLatin1String("outside"))
            QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(a, Qt::Key_Escape);
        else
            QVERIFY(a->press(QStringLiteral("CLOSE")));
        QVERIFY(noAlertOpen());
        // In all three cases the step stays the current page: even after an adjustment the preview
        // does not open by itself.
        QCOMPARE(ui::Navigator::instance().current(), step);
        // Only a change of the text is asked for here, waited for because it may come after the
        // alert has closed. The sum itself is checked without widgets, in differenceAndAdjustment
        // of the schedule's tests.
        if (adjusted)
            QVERIFY(waitUntil([&] { return step->rowField(1, QStringLiteral("amount"))->text() != before; }));
        else
            QCOMPARE(step->rowField(1, QStringLiteral("amount"))->text(), before);
    }

private:
    // Shared by all tests of the class. Its backend keeps count of requests per operation, which
    // the checks for "none sent" and "sent twice" depend on.
    paymenttermstest::DemoBench m_bench;
};

ORVANE_TEST_MAIN(TstPaymentScreens)
#include "tst_paymentscreens.moc"
