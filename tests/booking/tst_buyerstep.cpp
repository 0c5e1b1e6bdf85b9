// PROCEED of the booking form and the buyer step: the checks in their order
// as one table, the buyer step's blocks in both modes (what is typed lands in
// the right record, picked documents keep their block's index), the target
// of each button by the yearly lease value, and the road from the booking
// form through PROCEED and the buyer step to the payment terms, with the
// program's own registrations against the demo fixtures.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/Booking.h"
#include "modules/booking/BuyerDetailsViewEndBuyer.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/SetLeasepaymenttermsview.h"
#include "modules/sales/Sales.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::booking;
using namespace orvane::testing;

namespace {

// Makes one chosen flat with a fixed area of 1150. The name goes into both name fields, so a test
// finds it whichever of the two a screen reads. Three of these flats add up to the 3450 that
// stepArguments passes as totalArea.
FlatList stepFlat(const QString &id, const QString &name)
{
    FlatList f;
    f.flat_id = id;
    f.flat_name = name;
    f.inventry_flat_name = name;
    f.flat_area = QStringLiteral("1150");
    f.isSelected = true;
    return f;
}

// Builds what the buyer step is opened with. There are two buyers but three flats on purpose: the
// investor mode makes a block per flat and the other mode a block per buyer, so the block count
// alone (3 or 2) tells which mode ran. Without a yearly value the arguments describe a sale, with
// one a lease.
BuyerDetailsViewEndBuyer::Arguments stepArguments(bool investor, const QString &yearly = QString())
{
    BuyerDetailsViewEndBuyer::Arguments a;
    a.stampDutyPercentage = QStringLiteral("6");
    FlatBuyerInfo main;
    main.buyer_name = QStringLiteral("Anil Mehta");
    FlatBuyerInfo co;
    co.buyer_name = QStringLiteral("Sunita Mehta");
    // The list is handed over as a shared one. endBuyerBlocks keeps its own handle to it and
    // expects typed text to appear there.
    a.buyers = sharedList<FlatBuyerInfo>({main, co});
    a.flatNumbers = QStringLiteral("A-1203, A-1204, A-1205");
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.buyerName = QStringLiteral("Anil Mehta");
    a.buyerEmail = QStringLiteral("anil.mehta@example.in");
    a.buyerMobile = QStringLiteral("9822012345");
    a.buyerTypeFlag = investor ? QStringLiteral("1") : QStringLiteral("0");
    a.totalArea = 3450;
    a.rate = 4500;
    // The same value as 3450 × 4500 = 15525000, written with an exponent, so the step has to cope
    // with text in that form.
    a.totalValue = QStringLiteral("1.5525E7");
    a.flats = sharedList<FlatList>({stepFlat(QStringLiteral("2501"), QStringLiteral("A-1203")), stepFlat(QStringLiteral("2502"), QStringLiteral("A-1204")),
                                    stepFlat(QStringLiteral("2503"), QStringLiteral("A-1205"))});
    a.charges = sharedList<CustomCharge>();
    a.parkings = sharedList<ParkingList>();
    a.fundingType = QStringLiteral("Self Funding");
    a.towarName = QStringLiteral("Tower A");
    a.yearlyLease = yearly;
    return a;
}

// Replaces a field's text by key events instead of setText, so validators and length limits act as
// they do for a user. Selecting first makes the keys overwrite old text rather than add to it. The
// helper must return void, because QVERIFY leaves by a bare return.
void stepType(QLineEdit *e, const QString &text)
{
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

class TstBuyerStep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class. The harness has to exist first, since the fixtures are built
    // with its backend's base URL.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        ui::applyTheme(*qApp);
        m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                m_h->backend().baseUrl());
        // The lambda reads m_demo when a request comes in, not now, so the fixtures must live as
        // long as the backend can still call it.
        m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
        // The registrations are what lets formToPaymentTerms create the booking form through the
        // registry and lets the buttons open their target screens.
        sales::registerModule();
        booking::registerModule();
        paymentterms::registerModule();
    }
    // Runs before each test function and each data row. All of them share one harness, so open
    // dialogs, pages, queued file answers and recorded requests of the previous row have to go.
    void init()
    {
        closeAllDialogs();
        ui::Navigator::instance().clear();
        // An answer left in the queue would be handed to the next row's first pick.
        ui::FilePicker::clearAnswers();
        m_h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        // The harness goes before the fixtures, because its backend's fallback uses them. Left to
        // the destructor the order would be the reverse, as members die in reverse order of
        // declaration.
        m_h.reset();
        m_demo.reset();
    }

    // Every row is checked with one selected flat and an empty broker percentage; only the columns
    // vary.
    void proceedChecks_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("bookingType");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("broker");
        QTest::addColumn<bool>("includeParking");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message"); // "" passes
        // With a lease and no rate, the missing mobile number and the missing parking count are
        // not asked for. The next row shows that a monthly value has the same effect when the
        // booking type is "0".
        QTest::newRow("a lease with an empty rate") << "" << "1" << "" << "" << "" << true << "" << 0 << "";
        QTest::newRow("a monthly value with an empty rate") << "" << "0" << "10000" << "" << "" << false << "" << 0 << "";
        // It is the empty rate that lifts the checks, not the lease alone: once 4500 is typed, the
        // mobile number is required again.
        QTest::newRow("a typed rate in a lease still checks") << "4500" << "1" << "" << "" << "" << false << "" << 0 << "Please enter mobile number.";
        QTest::newRow("a sale without rate") << "" << "0" << "" << "9822012345" << "" << false << "" << 0 << "Please enter Rate per SqFt.";
        // The length test is a lower bound: eleven digits pass here, nine are refused in the next
        // row.
        QTest::newRow("11 digits pass") << "4500" << "0" << "" << "98220123456" << "" << false << "" << 0 << "";
        QTest::newRow("9 digits refused") << "4500" << "0" << "" << "982201234" << "" << false << "" << 0 << "Mobile number should be 10 digit.";
        QTest::newRow("parking count wanted") << "4500" << "0" << "" << "9822012345" << "" << true << "" << 0 << "Please enter no. of parking required.";
        // Differs from the row above only in the broker. With a broker the empty parking count is
        // let through, and the checks stop at the broker percentage instead.
        QTest::newRow("a broker with an empty count passes 1-6") << "4500" << "0" << "" << "9822012345" << "7" << true << "" << 0 << "Please enter broker percentage";
        // A count of 2.5 is matched by three places, while the plain 2 of the next row is not.
        QTest::newRow("2.5 with three places") << "4500" << "0" << "" << "9822012345" << "" << true << "2.5" << 3 << "";
        QTest::newRow("2 with three places") << "4500" << "0" << "" << "9822012345" << "" << true << "2" << 3 << "Parking Allocation should be Equal to Entered Parking Count";
        // The comparison of places and count runs even where the empty rate of a lease lifts the
        // other checks. An empty count agrees with no places, as in the first row, but not with
        // two.
        QTest::newRow("places without a count") << "" << "1" << "" << "" << "" << false << "" << 2 << "Parking Allocation should be Equal to Entered Parking Count";
    }
    // Checks the row twice: once as given, then with no flat selected. The second answer must be
    // the flat message whatever else is wrong, which proves that the flat check comes first.
    void proceedChecks()
    {
        QFETCH(QString, rate);
        QFETCH(QString, bookingType);
        QFETCH(QString, monthly);
        QFETCH(QString, mobile);
        QFETCH(QString, broker);
        QFETCH(bool, includeParking);
        QFETCH(QString, count);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        ProceedInput in;
        in.selectedFlats = 1;
        in.rate = rate;
        // The agreement value is empty together with the rate, as nothing could be worked out.
        // Otherwise it is 4500 × 1150 = 5175000, the value of one flat of stepFlat.
        in.agreement = rate.isEmpty() ? QString() : QStringLiteral("₹ 51,75,000.00");
        in.mobile = mobile;
        in.bookingType = bookingType;
        in.monthlyLease = monthly;
        in.brokerId = broker;
        in.brokerPercent = QString();
        in.includeParking = includeParking;
        in.parkingCount = count;
        in.chosenParkings = chosen;
        // No problem comes back as an empty optional, which value_or turns into the "" that marks
        // a passing row.
        QCOMPARE(proceedProblem(in).value_or(QString()), message);
        in.selectedFlats = 0;
        QCOMPARE(proceedProblem(in).value_or(QString()), QStringLiteral("Please select flat no from a flat list."));
    }

    // The step keeps its own records in this mode, one for each of the three flats, although the
    // arguments name only two buyers. Typing and picking are done in block 1, so a value landing
    // in the first block would be noticed.
    void investorBlocks()
    {
        QTemporaryDir dir;
        const QString pan1 = dir.filePath(QStringLiteral("pan-meera.png"));
        const QString pan2 = dir.filePath(QStringLiteral("pan-meera-2.png"));
        // The picks need files that exist. Each QFile closes at the end of its turn of the loop,
        // so the content is on disk before the path is queued.
        for (const QString &p : {pan1, pan2}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PNG");
        }
        auto *step = new BuyerDetailsViewEndBuyer(stepArguments(true));
        m_h->show(step);
        QCOMPARE(step->blockCount(), 3);
        QCOMPARE(step->buyerDetails()->size(), 3);
        stepType(step->field(1, QStringLiteral("Buyer's Name")), QStringLiteral("Meera Iyer"));
        QCOMPARE(step->buyerDetails()->at(1).buyer_name.value(), QStringLiteral("Meera Iyer"));
        QCOMPARE(step->buyerDetails()->at(1).index.value(), QStringLiteral("1"));
        QLineEdit *mobile = step->field(1, QStringLiteral("Mobile Number"));
        // The letter is dropped and the input ends at ten digits: 98a2209999912 holds twelve
        // digits, of which the first ten, 9822099999, stay.
        stepType(mobile, QStringLiteral("98a2209999912"));
        QCOMPARE(mobile->text(), QStringLiteral("9822099999"));
        // The queued answer takes the place of the file dialog, so it must be there before
        // pickDocument asks. The flag of pickDocument chooses the document: false for PAN, true
        // for Aadhaar.
        ui::FilePicker::queueAnswer({pan1});
        step->pickDocument(1, false);
        QVERIFY(waitUntil([&] { return step->panUploads()->size() == 1; }));
        QCOMPARE(step->panUploads()->at(0).index, 1);
        QVERIFY(showsText(step, QStringLiteral("pan-meera.png")));
        ui::FilePicker::queueAnswer({pan2});
        step->pickDocument(1, false);
        // A second pick for the same block adds an entry to the uploads instead of replacing the
        // first, while the record's file name moves on to the newest file.
        QVERIFY(waitUntil([&] { return step->panUploads()->size() == 2; }));
        QCOMPARE(step->buyerDetails()->at(1).panfileName.value(), QStringLiteral("pan-meera-2.png"));
        // The typed name survives the rebuild of a pick.
        QCOMPARE(step->field(1, QStringLiteral("Buyer's Name"))->text(), QStringLiteral("Meera Iyer"));
        // An empty answer is a cancelled dialog: no upload may be added.
        ui::FilePicker::queueAnswer({});
        step->pickDocument(0, true);
        QCOMPARE(step->aadharUploads()->size(), 0);
        screenshot(m_h->window(), QStringLiteral("buyer-step-investor"));
    }

    // One block per buyer here, and the blocks write straight into the buyers list from the
    // arguments instead of into records of the step's own.
    void endBuyerBlocks()
    {
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("aadhaar-sunita.jpg"));
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("JPG");
        // Closed by hand because f lives until the end of the test, and the bytes should be
        // written before the file is picked.
        f.close();
        BuyerDetailsViewEndBuyer::Arguments a = stepArguments(false);
        // Taken before the step is made, so the check of the PAN number below proves that the step
        // edits the caller's list and not a copy.
        SharedList<FlatBuyerInfo> buyers = a.buyers;
        auto *step = new BuyerDetailsViewEndBuyer(a);
        m_h->show(step);
        QCOMPARE(step->blockCount(), 2);
        stepType(step->field(1, QStringLiteral("Pan Card No.")), QStringLiteral("PQRSX9876K"));
        QCOMPARE(buyers->at(1).pan, QStringLiteral("PQRSX9876K"));
        ui::FilePicker::queueAnswer({doc});
        step->pickDocument(1, true);
        QVERIFY(waitUntil([&] { return step->aadharUploads()->size() == 1; }));
        QCOMPARE(step->aadharUploads()->at(0).index, 1);
        // Unlike the investor mode, this mode does not show the picked file's name; the upload
        // entry is the only trace of the pick.
        QVERIFY(!showsText(step, QStringLiteral("aadhaar-sunita.jpg")));
        screenshot(m_h->window(), QStringLiteral("buyer-step-end-buyer"));
        const PaymentTermsView e = step->paymentTermsEntry();
        // Compares addresses, not contents: the payment terms must get the same list object, so
        // that later edits are seen on both sides.
        QCOMPARE(e.arr_buyer_flatlist.get(), buyers.get());
        QCOMPARE(e.strPanCardNo, QString()); // the numbers travel in the buyers list
        QCOMPARE(e.arrAadharFilesUpload.get(), step->aadharUploads().get());
        QCOMPARE(e.memberShipform, QStringLiteral("0"));
    }

    // A yearly value makes the booking a lease. Only then does SET PAYMENT TERMS lead to the lease
    // schedule; SKIP FOR NOW goes around it to the payment terms.
    void buttonTargets_data()
    {
        QTest::addColumn<QString>("yearly");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("opened");
        QTest::newRow("lease: set opens the schedule") << "120000" << false << "SetLeasepaymenttermsview";
        QTest::newRow("lease: skip opens the payment terms") << "120000" << true << "PaymentTermsView";
        QTest::newRow("sale: set opens the payment terms") << "" << false << "PaymentTermsView";
    }
    void buttonTargets()
    {
        QFETCH(QString, yearly);
        QFETCH(bool, skip);
        QFETCH(QString, opened);
        auto *step = new BuyerDetailsViewEndBuyer(stepArguments(false, yearly));
        m_h->show(step);
        QVERIFY(clickButton(step, skip ? QStringLiteral("SKIP FOR NOW") : QStringLiteral("SET PAYMENT TERMS")));
        // The target may open after the click has returned, so the test waits until the step is no
        // longer the current page, then identifies the new one by its object name.
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() != step; }));
        QCOMPARE(ui::Navigator::instance().current()->objectName(), opened);
    }

    // The road on the demo: Tower A flats from the inventory, a rate, PROCEED,
    // the buyer step with the form's own buyer list, then the payment terms.
    void formToPaymentTerms()
    {
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerId = QStringLiteral("201");
        ctx.towerName = QStringLiteral("Tower A");
        // Created through the registry rather than with new, so a missing registration or a wrong
        // screen ends in a null cast here.
        auto *form = qobject_cast<BookaSaleFormView *>(ui::ScreenRegistry::instance().create(
            BookaSaleFormArgs{.mode = "InventoryNew", .towarName = "Tower A", .flatNoIds = QStringList{"2103", "2104"}, .totalflatAreaCount = "2150.0"},
            ctx));
        QVERIFY(form);
        m_h->show(form);
        // Waits for the flats and the area field as well as the load itself, because PROCEED
        // checks both flats and rate.
        QVERIFY(waitUntil([&] { return form->isLoaded() && !form->flats().isEmpty() && form->field(QStringLiteral("area")); }));
        QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please enter Rate per SqFt."));
        // The alert has to be closed before typing goes on, and it must not be mistaken for a new
        // refusal further down.
        QVERIFY(a->press(QStringLiteral("CLOSE")));
        stepType(form->field(QStringLiteral("rate")), QStringLiteral("4500"));
        // Return commits the rate, and the agreement value follows from it: 4500 × 2150 = 9675000.
        QTest::keyClick(form->field(QStringLiteral("rate")), Qt::Key_Return);
        QCOMPARE(form->field(QStringLiteral("agreement"))->text(), currencyFormat(4500.0 * 2150));
        stepType(form->field(QStringLiteral("buyer0")), QStringLiteral("Anil Mehta"));
        stepType(form->field(QStringLiteral("mobile")), QStringLiteral("9822012345"));
        QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
        // Here an alert is the failure: if one appears within 300 ms, its message is reported,
        // which tells which check refused the form.
        if (ui::MessageAlert *refused = waitForAlert(300))
            QFAIL(qPrintable(refused->message()));
        BuyerDetailsViewEndBuyer *step = nullptr;
        // The assignment inside the condition is intended: the cast is repeated until the buyer
        // step is the current page, and step then points to it.
        QVERIFY(waitUntil([&] { return (step = qobject_cast<BuyerDetailsViewEndBuyer *>(ui::Navigator::instance().current())) != nullptr; }));
        // The step works on the form's own buyer list. The same address is expected again in the
        // payment terms, so the list travels the whole road without being copied.
        QCOMPARE(step->arguments().buyers.get(), form->buyerContacts().get());
        QCOMPARE(step->arguments().flats->size(), 2);
        QCOMPARE(step->arguments().rate, 4500.0);
        QCOMPARE(step->arguments().flatArea, QStringLiteral("2150.0SqFt"));
        QCOMPARE(step->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(clickButton(step, QStringLiteral("SET PAYMENT TERMS")));
        paymentterms::PaymentTermsView *terms = nullptr;
        QVERIFY(waitUntil([&] { return (terms = qobject_cast<paymentterms::PaymentTermsView *>(ui::Navigator::instance().current())) != nullptr; }));
        QCOMPARE(terms->entry().arr_buyer_flatlist.get(), form->buyerContacts().get());
        QCOMPARE(terms->entry().arr_buyer_flatlist->first().buyer_name, QStringLiteral("Anil Mehta"));
        QCOMPARE(terms->entry().buyerMobileNumber, QStringLiteral("9822012345"));
        QVERIFY(waitUntil([&] { return terms->isLoaded(); }));
    }

private:
    // Held by pointers so that cleanupTestCase can decide the order in which harness and fixtures
    // go.
    std::unique_ptr<ScreenHarness> m_h;
    std::unique_ptr<DemoFixtures> m_demo;
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ORVANE_TEST_MAIN(TstBuyerStep)
#include "tst_buyerstep.moc"
