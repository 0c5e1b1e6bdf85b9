// The lease schedule step, its tenure dialog, the lease preview and the
// approval of a pending booking, driven as a person would against the demo
// backend's own fixtures with the program's own registrations: the road from
// a tenure to the lease submission (text fields and file parts in order), the
// custom tenure, the dialog's rows and rules, and the approval's questions,
// decision fields, answers, temporary-file removal and closing.

#include "TestMain.h"
#include "PaymentTermsTestSupport.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/booking/Booking.h"
#include "modules/booking/PaymentTermsEntry.h"
#include "modules/bookings/Bookings.h"
#include "modules/paymentterms/BookingPreview.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/LeasePreview.h"
#include "ui/FadeReveal.h"
#include "ui/DocumentTilesDialog.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/paymentterms/SetLeasepaymenttermsview.h"
#include "modules/paymentterms/TenureDialog.h"
#include "modules/sales/Sales.h"
#include "ui/SalesDialog.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QParallelAnimationGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;
using namespace orvane::paymenttermstest;
using orvane::paymentterms::BookingPreviewView;

namespace {

// Fills the booking that the earlier steps would hand to the lease schedule step. The figures
// belong together: 10,000 a month is 120,000 a year, and 18% G.S.T is charged on top, so changing
// one of them changes the totals that leaseRoadOnTheDemo expects. The PAN path comes from the
// caller because the file is read when the booking is sent; cases that never send may pass an
// empty string.
booking::SetLeasepaymenttermsview leaseEntry(const QString &panPath)
{
    booking::SetLeasepaymenttermsview e;
    e.yearlyLeaseValue = QStringLiteral("120000.0");
    e.gstPercentage = QStringLiteral("18");
    e.flatArea = QStringLiteral("900");
    e.projectName = QStringLiteral("Skyline Heights");
    e.towarName = QStringLiteral("Tower B");
    e.projectId = QStringLiteral("101");
    e.towarId = QStringLiteral("202");
    e.leaseYear = QStringLiteral("120000");
    e.leaseMonth = QStringLiteral("10000");
    e.buyerName = QStringLiteral("Rohan Desai");
    e.buyerEmail = QStringLiteral("rohan.desai@example.in");
    e.buyerMobileNumber = QStringLiteral("9822055555");
    e.flagInvestor = QStringLiteral("0");
    e.strPanCardNo = QStringLiteral("BCDEF2345G");
    e.strAadharCardNo = QString();
    // The rate is zero and the market value empty, as the lease is priced by its year and month
    // values above.
    e.ratePerSqft = 0;
    e.flatValue = QStringLiteral("120000");
    e.strMarketValue = QString();
    // Differs on purpose from the schedule's own G.S.T. Both requests in leaseRoadOnTheDemo must
    // carry 44280.0, so a request that still sends this 6000.0 shows that the schedule's sum did
    // not replace it.
    e.strGSTValue = QStringLiteral("6000.0");
    e.strSDValue = QStringLiteral("0");
    e.stampduty = QStringLiteral("6");
    e.strStampDutyFlag = QStringLiteral("0");
    e.tdsPercentage = QStringLiteral("0");
    e.tdsValue = QStringLiteral("0");
    e.strFinishingTypeSelected = QStringLiteral("Raw");
    e.fundingType = QStringLiteral("Self Funding");
    e.strRemark = QStringLiteral("Monthly lease");
    e.strNoOfParking = QStringLiteral("0");
    booking::FlatList f;
    f.flat_name = QStringLiteral("B-101");
    f.flat_id = QStringLiteral("2601");
    f.isSelected = true;
    // One selected flat is enough for the road; the lists of charges, parking and further buyers
    // that follow are present but empty, not null.
    e.flatList = booking::sharedList<booking::FlatList>({f});
    e.arrCharges = booking::sharedList<booking::CustomCharge>();
    e.arrSelectedParkingList = booking::sharedList<booking::ParkingList>();
    e.arr_buyer_flatlist = booking::sharedList<booking::FlatBuyerInfo>();
    // One PAN file and no Aadhar file, which is why the submission is expected to carry exactly
    // one file part.
    e.arrPanFilesUpload = booking::sharedList<booking::BuyerUploadFiles>({{QStringLiteral("pan.png"), 0, panPath, 3}});
    e.arrAadharFilesUpload = booking::sharedList<booking::BuyerUploadFiles>();
    return e;
}

// Makes the least a booking record needs for these screens: its own id and a flat id. The caller
// sets whatever else its case looks at, such as the buyer's name or the status, and an empty id
// stands for a record that cannot be asked for.
booking::FlatBuyerRequestRef pendingBooking(const QString &id)
{
    auto r = std::make_shared<booking::FlatBuyerRequest>();
    r->flat_buyer_id = id;
    r->flat_id_fk = QStringLiteral("2501");
    return r;
}

} // namespace

// Each slot builds its own screens on the shared bench and drives them through buttons, fields and
// the navigator. Slots ending in _data give the rows for the slot of the same name, which Qt Test
// then runs once for each row.
class TstLeaseScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first case. The text handed over here must come back as
    // the bearer value of the lease submission, so it has to match the Authorization check in
    // leaseRoadOnTheDemo.
    void initTestCase() { m_bench.start(QStringLiteral("lease-upload-value")); }
    // Runs before every case and every data row. The cases compare exact request counts and
    // navigator depths, so each must start without the requests and pages of the one before.
    void init() { m_bench.beforeCase(); }
    void cleanup() { m_bench.afterCase(); }
    void cleanupTestCase() { m_bench.stop(); }

    // The demo road: tenure, details, schedule, preview, submission, back to the form's opener.
    void leaseRoadOnTheDemo()
    {
        // Has to outlive the submission: the directory and the PAN file in it are removed when
        // this object goes out of scope, and the upload needs the file at the end of the case.
        QTemporaryDir dir;
        QFile pan(dir.filePath(QStringLiteral("pan.png")));
        QVERIFY(pan.open(QIODevice::WriteOnly));
        pan.write("PAN");
        // Closing flushes the bytes to disk, so the upload finds the whole file and not an empty
        // one.
        pan.close();
        auto &nav = ui::Navigator::instance();
        // Three plain pages take the place of the screens that lie under the schedule step. Only
        // the lowest may be left at the end, which shows that a successful booking closes the form
        // and the buyer step too.
        nav.push(plainPage(QStringLiteral("inventory")));
        nav.push(plainPage(QStringLiteral("bookingForm")));
        nav.push(plainPage(QStringLiteral("buyerStep")));
        // Created through the registry and not with new, so the program's own registration for
        // these arguments is tested as well. The cast gives null if another kind of screen is
        // registered for them.
        auto *step = qobject_cast<paymentterms::SetLeasepaymenttermsview *>(
            ui::ScreenRegistry::instance().create(paymentterms::SetLeaseTermsArgs{.entry = leaseEntry(pan.fileName())}));
        QVERIFY(step);
        m_bench.h->show(step);
        QCOMPARE(step->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER B"));
        QCOMPARE(step->tenureBoxText(), QStringLiteral("Select Duration"));
        // Before a schedule exists the total is the entry's own yearly value; once the tenure is
        // saved it becomes the sum of the schedule, 246,000.
        QCOMPARE(step->totalValueText(), QStringLiteral("₹ 120,000"));
        // The button is missing until a tenure is chosen, so the details cannot be opened without
        // a number of years.
        QVERIFY(!findButton(step, QStringLiteral("Set Tenure Details")));

        step->showYearSelectionDialog();
        QVERIFY(step->yearDialog());
        QCOMPARE(step->yearDialog()->lines().mid(0, 2), (QStringList{"1 Year", "2 Years"}));
        // Lines count from zero, so 1 picks "2 Years".
        QVERIFY(step->yearDialog()->tapLine(1));
        QVERIFY(waitUntil([&] { return step->tenureBoxText() == QLatin1String("2 Years"); }));
        QVERIFY(clickButton(step, QStringLiteral("Set Tenure Details")));
        QVERIFY(step->tenureDialog());
        paymentterms::TenureDialog *tenure = step->tenureDialog();
        // The 31st is chosen because many months lack that day, which brings out how the month
        // ranges are cut short.
        tenure->setStartDate(QDate(2025, 1, 31));
        // Increment fields go by the year of the lease, not by row. The first year has no field,
        // as there is nothing before it to increase.
        retype(tenure->incrementField(2), QStringLiteral("5"));
        QCOMPARE(tenure->endText(), QStringLiteral("31/01/2027"));
        screenshot(tenure->dialog()->card(), QStringLiteral("lease-tenure-dialog"));
        QVERIFY(tenure->dialog()->press(QStringLiteral("Save")));
        QVERIFY(waitUntil([&] { return step->state().scheduleSet; }));
        QVERIFY(showsText(step, QStringLiteral("5% Increment - 2nd year (Monthly)")));
        const auto table = step->tableTexts();
        // A heading, 24 months and a total: 1 + 24 + 1 = 26. The months of the first year are
        // therefore rows 1 to 12.
        QCOMPARE(table.size(), 26);
        QCOMPARE(table.first(), (QStringList{"Month", "Date Range", "Monthly", "G.S.T (18%)", "Grand Total"}));
        // The first month of the second year: 10,000 plus 5% is 10,500, its G.S.T is 18% or 1,890,
        // together 12,390. The range starts on the 28th although the lease starts on the 31st:
        // each month runs on from the end of the last, so the day lost in February 2025 is not
        // regained.
        QCOMPARE(table.at(13), (QStringList{"13th (5.0%)", "28 Jan 26 - 28 Feb 26", "₹ 10,500", "₹ 1,890", "₹ 12,390"}));
        // Twelve months at 10,000 and twelve at 10,500 give 120,000 + 126,000 = 246,000. G.S.T at
        // 18% is 44,280, which makes 290,280.
        QCOMPARE(table.last(), (QStringList{"Total", "", "₹ 246,000", "₹ 44,280", "₹ 290,280"}));
        QCOMPARE(step->totalValueText(), QStringLiteral("₹ 246,000"));
        QTest::qWait(50); // the new table is laid out
        screenshot(m_bench.h->window(), QStringLiteral("lease-schedule-monthly"));

        QVERIFY(clickButton(step, QStringLiteral("PREVIEW BOOKING")));
        BookingPreviewView *preview = nullptr;
        // The preview is pushed some time after the click, so the current screen is polled until
        // it is of the right type; the assignment inside the condition keeps the pointer for the
        // checks that follow.
        QVERIFY(waitUntil([&] { return (preview = qobject_cast<BookingPreviewView *>(nav.current())) != nullptr; }));
        QCOMPARE(preview->kind(), BookingPreviewView::Kind::Lease);
        // The document has to be on screen first, as its request is looked up next and BOOK is
        // enabled only afterwards.
        QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
        const auto before = m_bench.h->backend().last(QStringLiteral("ws-template-flat-lease-before"));
        // Comparing the whole list fixes the order of the fields as well as their names. The odd
        // spellings are part of the request and must stay. This request also sends "fluter" and
        // the two device fields, which the booking request further down does not.
        QCOMPARE(before.fields.keys(), (QStringList{"tds_value", "tds_percentage", "gst_percentage", "gst_value", "user_id", "project_id", "buyer_name", "flat_area", "rate_put", "flat_value", "brokerage_value", "sd_value", "stampduty", "finshing_type", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "customer_charges", "flat_booking_status", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "address", "broker_id", "broker_percentage", "towar_id", "flat_market_value", "flag_stump_cal", "lead_id", "payment_term_type", "flat_remark", "flat_booking_remark", "flat_funding_type", "fluter", "member_ship_period", "exprected_wedding_year", "arr_buyer_flatlist", "tenure_details", "payment_term_json", "total_value", "lease_year", "lease_month", "flat_structure_type", "device_details", "device_type"}));
        QCOMPARE(before.field(QStringLiteral("gst_value")), QStringLiteral("44280.0"));
        QCOMPARE(before.field(QStringLiteral("total_value")), QStringLiteral("246000"));
        QCOMPARE(before.field(QStringLiteral("flat_structure_type")), QStringLiteral("1"));
        // One entry for each of the 24 months; the heading and total rows of the table are not
        // sent.
        QCOMPARE(QJsonDocument::fromJson(before.field(QStringLiteral("payment_term_json")).toUtf8()).array().size(), 24);

        // BOOK is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
        // The doubled ampersand is how Qt writes a plain "&" in a button's text, where a single
        // one would mark a shortcut. The search goes by the text as set, so both are needed.
        QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
        ui::MessageAlert *done = waitForAlert(5000);
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Successfully Sent For Approval"));
        const auto sent = m_bench.h->backend().last(QStringLiteral("ws-set-flat-lease-book"));
        // The same fields as the preview's without "fluter", "device_details" and "device_type",
        // and in another order: here the TDS fields close the list instead of opening it.
        QCOMPARE(sent.fields.keys(), (QStringList{"user_id", "project_id", "buyer_name", "flat_area", "rate_put", "flat_value", "brokerage_value", "sd_value", "stampduty", "gst_value", "finshing_type", "payment_term_json", "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "customer_charges", "flat_booking_status", "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "address", "broker_id", "broker_percentage", "towar_id", "flat_market_value", "flag_stump_cal", "lead_id", "payment_term_type", "flat_remark", "flat_booking_remark", "flat_funding_type", "member_ship_period", "exprected_wedding_year", "arr_buyer_flatlist", "gst_percentage", "tenure_details", "total_value", "lease_year", "lease_month", "flat_structure_type", "tds_value", "tds_percentage"}));
        QCOMPARE(sent.field(QStringLiteral("gst_value")), QStringLiteral("44280.0"));
        QCOMPARE(sent.field(QStringLiteral("address")), QString());
        QCOMPARE(sent.field(QStringLiteral("flat_funding_type")), QStringLiteral("0"));
        QCOMPARE(sent.fileParts().size(), 1);
        // File parts are numbered from zero within their kind, so the single PAN file is
        // pan_image_0.
        QCOMPARE(sent.fileParts().first().name, QStringLiteral("pan_image_0"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer lease-upload-value"));
        QVERIFY(done->press(QStringLiteral("CLOSE")));
        // The pages leave after the alert is closed. Depth alone would not prove that the right
        // page stayed, so its name is checked too.
        QVERIFY(waitUntil([&] { return nav.depth() == 1 && nav.current()->objectName() == QLatin1String("inventory"); }));
    }

    void customTenure_data()
    {
        // What is typed into the custom years field, digit for digit; an empty value leaves the
        // field untouched.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tenure"); // "" refused
        QTest::newRow("leading zero dropped") << "05" << "5";
        QTest::newRow("zero refused") << "0" << "";
        QTest::newRow("empty refused") << "" << "";
        // Well beyond the lines one would tap in a list, to show that a custom tenure is bounded
        // by dates alone.
        QTest::newRow("no upper limit") << "25" << "25";
        // A lease starting on the first day it may start ends within the
        // years a date is written with: 7979 years at most.
        QTest::newRow("the longest lease") << "7979" << "7979";
        // Seven characters long but still 7979, so the limit must be applied to the number and not
        // to the length of the text.
        QTest::newRow("leading zeros before the longest") << "0007979" << "7979";
        // From 1 January 2020, 7979 years end on 1 January 9999; 7980 would end in the year 10000,
        // which no longer fits four digits.
        QTest::newRow("a year too long") << "7980" << "";
        // Still fits a 32-bit int, so reading the number succeeds and the range check has to
        // refuse it.
        QTest::newRow("two thousand million") << "2000000000" << "";
        // Too long even for 64 bits, so the reading itself fails; this must end in the same
        // message and not in a wrapped or cut number.
        QTest::newRow("past any whole number") << "99999999999999999999999" << "";
    }
    void customTenure()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tenure);
        // Built directly, since the registration is covered by the lease road. The PAN path is
        // empty because nothing is sent here.
        auto *step = new paymentterms::SetLeasepaymenttermsview(leaseEntry(QString()));
        m_bench.h->show(step);
        step->showYearSelectionDialog();
        QVERIFY(step->yearDialog());
        QVERIFY(step->yearDialog()->press(QStringLiteral("Add Custom")));
        QVERIFY(waitUntil([&] { return step->customDialog(); }));
        auto *field = step->customDialog()->findChild<QLineEdit *>(QStringLiteral("customYears"));
        QVERIFY(field);
        if (!typed.isEmpty())
            retype(field, typed);
        QVERIFY(step->customDialog()->press(QStringLiteral("Save")));
        if (tenure.isEmpty()) {
            // A refused value must leave the dialog open with its message, so the typed text can
            // be corrected, and the step's tenure must stay empty.
            QVERIFY(step->customDialog());
            auto *message = step->customDialog()->findChild<QLabel *>(QStringLiteral("customYearsMessage"));
            QVERIFY(message->isVisible());
            QCOMPARE(message->text(), QStringLiteral("Please enter a valid year"));
            QVERIFY(step->state().tenure.isEmpty());
            QVERIFY(!findButton(step, QStringLiteral("Set Tenure Details")));
        } else {
            // The step keeps the number without its leading zeros: "05" is stored as "5" and
            // "0007979" as "7979".
            QVERIFY(waitUntil([&] { return step->state().tenure == tenure; }));
            // The tenure's dialog opens with the rows in view made, not one per year.
            QVERIFY(clickButton(step, QStringLiteral("Set Tenure Details")));
            QVERIFY(step->tenureDialog());
            // There is a label for every year from the second on, so 7979 years give 7978 labels,
            // while at most 41 rows may exist as widgets when the dialog opens.
            QCOMPARE(step->tenureDialog()->rowLabels().size(), tenure.toInt() - 1);
            QVERIFY(step->tenureDialog()->rowsMade() <= 41);
        }
    }

    // The longest tenures: the start picker ends where the lease would end
    // past the last written year, the rows are made as they come into view,
    // and "Save" hands back every year, typed or as given.
    void longTenures_data()
    {
        QTest::addColumn<QString>("tenure");
        QTest::addColumn<QDate>("lastStart");
        QTest::addColumn<QString>("lastEnd");
        // 2100 + 7899 = 9999, so the picker's usual last day, 1 January 2100, still gives an end
        // that can be written and no earlier limit is needed.
        QTest::newRow("the picker's own last day") << "7899" << QDate(2100, 1, 1) << "01/01/9999";
        // One more year would take a start on 1 January 2100 to the year 10000. The last start
        // therefore moves back a single day, to 31 December 2099.
        QTest::newRow("a year longer") << "7900" << QDate(2099, 12, 31) << "31/12/9999";
        // 9999 - 7979 = 2020, so starts are possible within the year 2020 alone.
        QTest::newRow("the longest") << "7979" << QDate(2020, 12, 31) << "31/12/9999";
    }
    // Opens the dialog on a plain page without the schedule step, so the values handed back can be
    // read straight from the callback. One increment is given for a row in view and one for year
    // 7000, far below the rows that get made.
    void longTenures()
    {
        QFETCH(QString, tenure);
        QFETCH(QDate, lastStart);
        QFETCH(QString, lastEnd);
        const int years = tenure.toInt();
        auto *host = plainPage(QStringLiteral("host"));
        m_bench.h->show(host);
        QMap<int, QString> got;
        int calls = 0;
        auto *d = paymentterms::TenureDialog::open(host, tenure, std::nullopt, {{2, QStringLiteral("5")}, {7000, QStringLiteral("3")}},
                                                   QStringLiteral("Yearly"),
                                                   [&](const QDate &, const QMap<int, QString> &incs, const QString &) {
                                                       ++calls;
                                                       got = incs;
                                                   });
        QVERIFY(d->rowsMade() <= 41);
        QCOMPARE(d->rowLabels().last(), QString::number(years) + QStringLiteral("th Year"));
        // Scrolled to the end of the rows made, the next ones are made.
        const int before = d->rowsMade();
        // The field sits directly on the scrolled content, the content on the viewport and the
        // viewport in the scroll area, hence three steps up. The static cast below does not check
        // this, so a widget added around the field means changing the number of steps.
        auto *scroll = d->incrementField(2)->parentWidget()->parentWidget()->parentWidget();
        QScrollBar *bar = static_cast<QScrollArea *>(scroll)->verticalScrollBar();
        // Until the rows are laid out the bar's range is zero, and moving it to its maximum would
        // scroll nowhere.
        QVERIFY(waitUntil([bar] { return bar->maximum() > 0; }));
        bar->setValue(bar->maximum());
        // No waiting here: the next rows must be made while the bar's new value is being handled.
        // The check after it makes sure that one scroll does not make them all.
        QVERIFY(d->rowsMade() > before);
        QVERIFY(d->rowsMade() < years - 1);

        d->pickStartDate();
        auto *picker = waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->firstAllowedDay(), QDate(2020, 1, 1));
        QCOMPARE(picker->lastAllowedDay(), lastStart);
        picker->pickDay(lastStart.addDays(1)); // past the last start: not taken
        // The picker starts on today or, if that is later than the last start allowed, on the last
        // start. With 7979 years it therefore stands on 31 December 2020. The refused day must
        // leave this choice as it was.
        QCOMPARE(picker->selectedDate(), qMin(QDate::currentDate(), lastStart));
        picker->pickDay(lastStart);
        QVERIFY(picker->press(QStringLiteral("OK")));
        QVERIFY(waitUntil([&] { return d->startDate() == lastStart; }));
        QCOMPARE(d->endText(), lastEnd);

        retype(d->incrementField(3), QStringLiteral("7"));
        QVERIFY(d->dialog()->press(QStringLiteral("Save")));
        // Save calls back before press returns, so the count can be compared at once.
        QCOMPARE(calls, 1);
        // One entry for each year from the second on, blank ones included. This size is what
        // proves that blank years are handed back, because value() gives an empty string for a
        // missing key too.
        QCOMPARE(got.size(), years - 1);
        QCOMPARE(got.value(2), QStringLiteral("5"));
        QCOMPARE(got.value(3), QStringLiteral("7"));
        QCOMPARE(got.value(7000), QStringLiteral("3")); // never made: as given
        QCOMPARE(got.value(years), QString());
    }

    void tenureDialogRules()
    {
        auto *host = plainPage(QStringLiteral("host"));
        m_bench.h->show(host);
        int calls = 0;
        QMap<int, QString> got;
        QString gotUnit;
        // Opened without a start date, so the first Save meets the rule that one is required.
        auto *d = paymentterms::TenureDialog::open(host, QStringLiteral("25"), std::nullopt, {{2, QStringLiteral("5")}},
                                                   QStringLiteral("Monthly"),
                                                   [&](const QDate &, const QMap<int, QString> &incs, const QString &unit) {
                                                       ++calls;
                                                       got = incs;
                                                       gotUnit = unit;
                                                   });
        QCOMPARE(d->rowLabels().mid(0, 3), (QStringList{"2nd Year", "3rd Year", "4th Year"}));
        // The labels start at the second year, so index 19 belongs to year 21.
        QCOMPARE(d->rowLabels().at(19), QStringLiteral("21th Year"));
        QCOMPARE(d->incrementField(2)->text(), QStringLiteral("5"));
        QCOMPARE(d->incrementField(3)->text(), QString());
        // Typed or pasted, only the leading decimal number stays.
        retype(d->incrementField(3), QStringLiteral("12a"));
        QCOMPARE(d->incrementField(3)->text(), QStringLiteral("12"));
        // Puts the whole text in at once, as pasting does, while retype stands for typing; both
        // ways must be cut at the second decimal point or the first letter.
        d->incrementField(4)->insert(QStringLiteral("1.2.3"));
        QCOMPARE(d->incrementField(4)->text(), QStringLiteral("1.2"));
        QCOMPARE(d->startText(), QStringLiteral("Select Date"));
        QVERIFY(d->dialog()->press(QStringLiteral("Save")));
        // The message appears on the dialog, and the callback has not run: without a start date
        // nothing is handed back and the dialog stays usable for the steps below.
        QVERIFY(ui::SnackBar::current(d));
        QCOMPARE(ui::SnackBar::current(d)->text(), QStringLiteral("Please select a start date"));
        QCOMPARE(calls, 0);
        d->setStartDate(QDate(2024, 2, 29));
        QCOMPARE(d->startText(), QStringLiteral("29/02/2024"));
        // 2049 has no 29 February, and the end goes on to 1 March. Qt's addYears alone would give
        // 28 February, so the dialog must handle this day itself.
        QCOMPARE(d->endText(), QStringLiteral("01/03/2049"));
        d->chooseUnit(QStringLiteral("Yearly"));
        QVERIFY(d->dialog()->press(QStringLiteral("Save")));
        QCOMPARE(calls, 1);
        QCOMPARE(got.size(), 24);
        QCOMPARE(got.value(3), QStringLiteral("12"));
        QCOMPARE(got.value(25), QString());
        QCOMPARE(gotUnit, QStringLiteral("Yearly"));

        // One year: 29 February ends on 1 March; "Cancel" after a unit change hands nothing back.
        d = paymentterms::TenureDialog::open(host, QStringLiteral("1"), QDate(2024, 2, 29), {}, QStringLiteral("Monthly"),
                                             [&](const QDate &, const QMap<int, QString> &, const QString &) { ++calls; });
        // A single year has no later year to increase, so there are no rows at all.
        QVERIFY(d->rowLabels().isEmpty());
        QCOMPARE(d->endText(), QStringLiteral("01/03/2025"));
        d->chooseUnit(QStringLiteral("Yearly"));
        QVERIFY(d->dialog()->press(QStringLiteral("Cancel")));
        // Both dialogs add to the same counter, so 1 is still the Save of the first one.
        QCOMPARE(calls, 1);
    }

    // The approval: the document, its one removal, the questions, the decision.
    void approvalOnTheDemo()
    {
        auto &nav = ui::Navigator::instance();
        nav.push(plainPage(QStringLiteral("list")));
        nav.push(plainPage(QStringLiteral("details")));
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerId = QStringLiteral("201");
        // With no tower name the title is the project's name alone, without the dash that joins
        // the two on the lease step.
        ctx.towerName = QString();
        auto *screen = qobject_cast<paymentterms::BookingPreview *>(
            ui::ScreenRegistry::instance().create(paymentterms::BookingPreviewArgs{.record = pendingBooking(QStringLiteral("8801"))}, ctx));
        QVERIFY(screen);
        m_bench.h->show(screen);
        QCOMPARE(screen->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(waitUntil([&] { return screen->body() == paymentterms::BookingPreview::Body::Shown; }));
        const auto asked = m_bench.h->backend().last(QStringLiteral("ws-template-flat-sell-after"));
        QCOMPARE(asked.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "fluter"}));
        // The removal is a request of its own and is sent after the document has arrived, so it is
        // waited for. The name it carries must be that of the document just fetched.
        QVERIFY(m_bench.h->backend().waitFor(QStringLiteral("ws-delet-temp-file")));
        QCOMPARE(m_bench.h->backend().last(QStringLiteral("ws-delet-temp-file")).field(QStringLiteral("temporary_file_name")),
                 QStringLiteral("approval-preview-skyline.pdf"));
        QTest::qWait(200); // the page is rendered in the background
        screenshot(m_bench.h->window(), QStringLiteral("approval-preview"));

        // A remark typed for a rejection that is then cancelled goes with the approval.
        QVERIFY(clickButton(screen, QStringLiteral("REJECT BOOKING")));
        // Rejecting asks through a dialog with a remark field, while approving asks through an
        // alert. The remark is kept by the screen and not by the dialog, which is how it can reach
        // the approval below.
        auto *question = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(question);
        retype(question->findChild<QLineEdit *>(QStringLiteral("remark")), QStringLiteral("Buyer asked to wait"));
        QVERIFY(question->press(QStringLiteral("NO")));
        QVERIFY(clickButton(screen, QStringLiteral("APPROVE BOOKING")));
        ui::MessageAlert *ask = waitForAlert();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QStringLiteral("Parking P1-07 is already sold. Are you sure you want to approve this booking?"));
        // The alert fades in; a picture taken earlier would show it half transparent.
        QVERIFY(waitUntil([&] { return ask->fade() >= 1.0; }));
        screenshot(ask->card(), QStringLiteral("approval-question"));
        QVERIFY(ask->press(QStringLiteral("YES")));
        ui::SalesDialog *status = nullptr;
        // The status dialog has the same type as the rejection question, so the title is needed to
        // tell them apart, and the search is repeated until the right one is open.
        QVERIFY(waitUntil([&] {
            status = openTopLevel<ui::SalesDialog>();
            return status && status->title() == QLatin1String("Booking Status");
        }));
        const auto decision = m_bench.h->backend().last(QStringLiteral("ws-set-flat-status"));
        QCOMPARE(decision.fields.keys().mid(0, 7), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "status", "flat_id_fk", "remark"}));
        // An approval sends "1". The other cases show the rest of the values in use: a rejection
        // sends "2" and a cancellation "4".
        QCOMPARE(decision.field(QStringLiteral("status")), QStringLiteral("1"));
        QCOMPARE(decision.field(QStringLiteral("remark")), QStringLiteral("Buyer asked to wait"));
        QVERIFY(showsText(status->body(), QStringLiteral("Booking approved successfully.")));
        QVERIFY(!ui::CustomLoading::isShowing(screen));
        // The approval must not remove the temporary file a second time.
        QCOMPARE(m_bench.h->backend().count(QStringLiteral("ws-delet-temp-file")), 1);
        QVERIFY(status->press(QStringLiteral("CLOSE")));
        // Closing the status takes away the details page together with the preview, so one is back
        // at the list.
        QVERIFY(waitUntil([&] { return nav.depth() == 1 && nav.current()->objectName() == QLatin1String("list"); }));
    }

    void approvalAnswers_data()
    {
        QTest::addColumn<QString>("buyerId");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("statusDialog");
        // The empty code means that no answer is prepared: booking 8899 gets this refusal from the
        // demo backend itself. The other two rows use booking 8801 with an answer set up in
        // advance.
        QTest::newRow("already booked") << "8899" << 200 << "" << "This flat is already booked." << true;
        // The backend's own words are shown in an alert and not in the status dialog.
        QTest::newRow("another refusal") << "8801" << 200 << "2" << "Not allowed for this user." << false;
        QTest::newRow("server failure") << "8801" << 500 << "" << "" << false;
    }
    void approvalAnswers()
    {
        QFETCH(QString, buyerId);
        QFETCH(int, httpStatus);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(bool, statusDialog);
        // The answer must be in place before YES is pressed. A failing HTTP status takes
        // precedence; otherwise a given code is wrapped in the usual envelope with its message.
        if (httpStatus != 200)
            m_bench.h->backend().onNext(QStringLiteral("ws-set-flat-status"), FakeBackend::json("{}", httpStatus));
        else if (!code.isEmpty())
            m_bench.h->backend().onNext(QStringLiteral("ws-set-flat-status"), FakeBackend::envelope(code, shown));
        auto *screen = new paymentterms::BookingPreview(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                        QStringLiteral("Tower A"), pendingBooking(buyerId));
        m_bench.h->show(screen);
        // Any open dialog of this type would be taken for the question below, so one still closing
        // from the row before has to be gone first.
        QVERIFY(waitUntil([] { return !openTopLevel<ui::SalesDialog>(); }));
        // Asked for directly, without waiting for the document, because the answer to the decision
        // is what counts here.
        screen->reject();
        auto *question = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(question);
        QVERIFY(question->press(QStringLiteral("YES")));
        if (statusDialog) {
            ui::SalesDialog *status = nullptr;
            QVERIFY(waitUntil([&] {
                status = openTopLevel<ui::SalesDialog>();
                return status && status->title() == QLatin1String("Booking Status");
            }));
            QVERIFY(showsText(status->body(), shown));
        } else {
            // A refusal shows its own text. For a server failure there is no text to compare, so
            // the alert only has to name the status, 500.
            ui::MessageAlert *alert = waitForAlert(5000);
            QVERIFY(alert);
            if (!shown.isEmpty())
                QCOMPARE(alert->message(), shown);
            else
                QVERIFY(alert->message().contains(QStringLiteral("500")));
        }
        // Whatever the answer, the loading cover must be gone, or the screen would stay blocked.
        QVERIFY(!ui::CustomLoading::isShowing(screen));
        QCOMPARE(m_bench.h->backend().last(QStringLiteral("ws-set-flat-status")).field(QStringLiteral("status")), QStringLiteral("2"));
    }

    void approvalWithoutBookingId()
    {
        auto *screen = new paymentterms::BookingPreview(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                                        QStringLiteral("Tower A"), pendingBooking(QString()));
        m_bench.h->show(screen);
        // Checked without waiting: an empty booking id must fail as soon as the screen is shown,
        // before a request is sent.
        QCOMPARE(screen->body(), paymentterms::BookingPreview::Body::Failed);
        QCOMPARE(m_bench.h->backend().count(QStringLiteral("ws-template-flat-sell-after")), 0);
    }

    void leaseRecordParse_data()
    {
        // "detail" goes inside the single buyer record, while "extra" follows the list of records
        // at the level of the response and so brings its own leading comma.
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("reads");
        QTest::newRow("request date null") << QByteArray("\"flat_request_date\":null") << QByteArray() << true;
        // Null counts as no date and is accepted, but an empty text is not a date and makes the
        // whole reading fail, not just this field.
        QTest::newRow("request date empty") << QByteArray("\"flat_request_date\":\"\"") << QByteArray() << false;
        QTest::newRow("request date given") << QByteArray("\"flat_request_date\":\"2025-03-28\"") << QByteArray() << true;
        QTest::newRow("count as a number") << QByteArray("\"flat_buyer_id\":\"1\"") << QByteArray(",\"buyer_payment_details1\":3") << true;
        // The count must be a JSON number; "3" in quotes is not converted.
        QTest::newRow("count as a text") << QByteArray("\"flat_buyer_id\":\"1\"") << QByteArray(",\"buyer_payment_details1\":\"3\"") << false;
        QTest::newRow("any JSON kept") << QByteArray("\"future_demand_days\":{\"d\":7}") << QByteArray() << true;
    }
    // Reads a small response built around the row's fragment. Rows that read must also give empty
    // lists for the payment type and the charges, which the body leaves out.
    void leaseRecordParse()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QByteArray, extra);
        QFETCH(bool, reads);
        const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"flat_buyer_details\":[{" + detail + "}]" + extra + "}}";
        const auto r = paymentterms::leasePreviewFromJson(body);
        QCOMPARE(bool(r), reads);
        if (reads) {
            QCOMPARE(r->Response->flat_buyer_details.size(), 1);
            QVERIFY(r->Response->payment_type.isEmpty());
            QVERIFY(r->Response->custom_charges.isEmpty());
        }
    }

    void leaseRecordSoldOnTheDemo()
    {
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerId = QStringLiteral("202");
        ctx.towerName = QStringLiteral("Tower B");
        auto record = pendingBooking(QStringLiteral("8810"));
        record->flat_buyer_name = QStringLiteral("Rohan Desai");
        std::optional<bookings::ReceivedPaymentsArgs> shown;
        // Takes the place of the received payments screen before anything opens it. The arguments
        // are copied into "shown", so the case can check what the record hands over without
        // building that screen.
        ui::ScreenRegistry::instance().add<bookings::ReceivedPaymentsArgs>(
            [&shown](const bookings::ReceivedPaymentsArgs &args, const ProjectContext &) -> QWidget * {
                shown = args; // stands in for the received payments screen of the booking records
                return plainPage(QStringLiteral("received"));
            });
        auto *screen = qobject_cast<paymentterms::LeasePreview *>(ui::ScreenRegistry::instance().create(
            paymentterms::LeasePreviewArgs{.flatBuyerId = QStringLiteral("8810"),
                                           .mode = QStringLiteral("SoldInventory"),
                                           .memberShipForm = QStringLiteral("0"),
                                           .record = record},
            ctx));
        QVERIFY(screen);
        // Shown before the record is asked for, so the text is the screen's starting value; after
        // loading it must change to "Monthly".
        QCOMPARE(screen->paymentTypeText(), QStringLiteral("Yearly")); // before the record comes
        QCOMPARE(screen->gstTitle(), QStringLiteral("G.S.T (18%)"));
        m_bench.h->show(screen);
        QVERIFY(waitUntil([&] { return screen->isLoaded(); }));
        const auto asked = m_bench.h->backend().last(QStringLiteral("ws-get-buyer-payments-details"));
        QCOMPARE(asked.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "device_details", "device_type"}));
        QCOMPARE(screen->paymentTypeText(), QStringLiteral("Monthly"));
        const auto table = screen->tableTexts();
        // Again a heading, 24 months and a total. Only the first five columns of each row are
        // compared.
        QCOMPARE(table.size(), 26);
        QCOMPARE(table.first().mid(0, 5), (QStringList{"Monthly", "Date Range", "Monthly", "G.S.T (18%)", "Grand Total"}));
        QCOMPARE(table.at(1).mid(0, 5), (QStringList{"1", "01 Apr 25-01 May 25", "₹ 45,000", "₹ 8,100", "₹ 53,100"}));
        // No increment here: 24 times 45,000 is 1,080,000, with 18% G.S.T of 194,400, together
        // 1,274,400.
        QCOMPARE(table.last().mid(0, 5), (QStringList{"Total", "", "₹ 1,080,000", "₹ 194,400", "₹ 1,274,400"}));
        QCOMPARE(screen->badgeText(), QStringLiteral("Reg. Doc."));
        QCOMPARE(screen->addedCharges().size(), 1);
        QCOMPARE(screen->oneTimeCharges().size(), 2);
        QVERIFY(findButton(screen, QStringLiteral("OTHER CHARGES")));
        QVERIFY(!findButton(screen, QStringLiteral("PREVIEW BOOKING")));
        // Two months at 53,100. This sum is grouped the Indian way, 1,06,200, unlike the table,
        // which groups by thousands.
        QVERIFY(showsText(screen, QStringLiteral("Overdue\n₹ 1,06,200.00")));
        QWidget *lines = screen->summaryLines();
        QVERIFY(lines && !lines->isVisible());
        screen->toggleSummary();
        QVERIFY(showsText(screen, QStringLiteral("A.  Sub Total")));
        // The detail lines fade in over half a second (no growth), then rest without an effect.
        QParallelAnimationGroup *fade = ui::FadeReveal::running(lines);
        // Must be asked for right after the toggle, since there is no running animation any more
        // once the lines have appeared.
        QVERIFY(fade);
        QCOMPARE(fade->duration(), 500);
        QCOMPARE(fade->animationCount(), 1);
        QVERIFY(waitUntil([&] { return !ui::FadeReveal::running(lines); }));
        QVERIFY(lines->isVisible() && !lines->graphicsEffect());
        QVERIFY(showsText(screen, QStringLiteral("VIEW LESS ▾")));
        screenshot(m_bench.h->window(), QStringLiteral("lease-record-sold"));
        screen->toggleSummary();
        QVERIFY(lines->isVisible()); // fading out
        // The lines are hidden only after the fade has finished, so visibility is checked on both
        // sides of this wait.
        QVERIFY(waitUntil([&] { return !ui::FadeReveal::running(lines); }));
        QVERIFY(!lines->isVisible());
        QVERIFY(showsText(screen, QStringLiteral("VIEW MORE ▴")));

        screen->openDocuments();
        auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(docs);
        QVERIFY(showsText(docs, QStringLiteral("Lease-deed-b101.pdf")));
        QVERIFY(showsText(docs, QStringLiteral("Registration-receipt-b101.jpg")));
        docs->close();

        screen->openReceived();
        QVERIFY(waitUntil([] { return ui::Navigator::instance().current() && ui::Navigator::instance().current()->objectName() == QLatin1String("received"); }));
        QVERIFY(shown);
        QCOMPARE(shown->payments.size(), 3);
        // Three payments, and 3 × 8,100 = 24,300, the G.S.T of three months.
        QCOMPARE(shown->gstPaid, QStringLiteral("24300"));
    }

    void leaseRecordRequests_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        // The record's own status decides the button under the same mode: "1" leads on to the
        // approval preview, "4" offers to cancel.
        QTest::newRow("pending: preview") << "1" << "PREVIEW BOOKING";
        QTest::newRow("status 4: cancel") << "4" << "CANCEL BOOKING";
    }
    void leaseRecordRequests()
    {
        QFETCH(QString, status);
        QFETCH(QString, button);
        auto &nav = ui::Navigator::instance();
        nav.push(plainPage(QStringLiteral("requests")));
        paymentterms::LeasePreview::Arguments a;
        a.projectId = QStringLiteral("101");
        a.towerId = QStringLiteral("202");
        a.projectName = QStringLiteral("Skyline Heights");
        a.flatBuyerId = QStringLiteral("8810");
        a.mode = QStringLiteral("SalesRequest");
        a.record = pendingBooking(QStringLiteral("8810"));
        // Set before the screen is built, because the button depends on it.
        a.record->buyer_flat_status = status;
        auto *screen = new paymentterms::LeasePreview(a);
        m_bench.h->show(screen);
        QVERIFY(waitUntil([&] { return screen->isLoaded(); }));
        QVERIFY(findButton(screen, button));
        QCOMPARE(screen->badgeText(), QString());
        if (status == QLatin1String("1")) {
            QVERIFY(!findButton(screen, QStringLiteral("CANCEL BOOKING")));
            QVERIFY(clickButton(screen, button));
            QVERIFY(waitUntil([&] { return qobject_cast<paymentterms::BookingPreview *>(nav.current()) != nullptr; }));
            // The pending row ends here; what follows concerns cancelling.
            return;
        }
        screenshot(m_bench.h->window(), QStringLiteral("lease-record-request"));
        QVERIFY(clickButton(screen, button));
        auto *ask = waitForTopLevel<ui::SalesDialog>();
        QVERIFY(ask);
        QCOMPARE(ask->title(), QStringLiteral("Are you sure you want to cancel this booking?"));
        // Replaces the answer for this request with the demo's own, only later, so the second
        // press falls while the first is still under way.
        m_bench.h->backend().on(QStringLiteral("ws-set-flat-status"), [this](const FakeBackend::Request &req) {
            FakeBackend::Reply r = m_bench.demo->answer(req);
            r.delayMs = 200; // the answer takes a moment: a second YES must not send again
            return r;
        });
        QVERIFY(ask->press(QStringLiteral("YES")));
        // The return value is ignored on purpose: whether or not the dialog still takes the press,
        // exactly one request may be sent.
        ask->press(QStringLiteral("YES"));
        QVERIFY(waitUntil([&] { return nav.depth() == 1; }));
        QCOMPARE(m_bench.h->backend().count(QStringLiteral("ws-set-flat-status")), 1);
        const auto sent = m_bench.h->backend().last(QStringLiteral("ws-set-flat-status"));
        QCOMPARE(sent.fields.keys().mid(0, 6), (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "status", "flat_id_fk"}));
        QCOMPARE(sent.field(QStringLiteral("status")), QStringLiteral("4"));
        // Later requests of this name get the demo's answer without the delay again.
        m_bench.h->backend().on(QStringLiteral("ws-set-flat-status"), [this](const FakeBackend::Request &req) { return m_bench.demo->answer(req); });
    }

private:
    // Shared by all cases, as starting the backend is done once; init and cleanup separate the
    // cases from each other.
    paymenttermstest::DemoBench m_bench;
};

// Gives the program its main function. The class with its Q_OBJECT lives in this source file and
// not in a header, so the moc output has to be included after it.
ORVANE_TEST_MAIN(TstLeaseScreens)
#include "tst_leasescreens.moc"
