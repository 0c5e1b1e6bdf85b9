// The club-membership form against the demo backend with the program's own
// registrations: the checks in their order, the e-mail test, the GST row,
// RESERVE's fields in order (and one request for two YES), the hand-over to
// the payment terms, a reservation's prefill, the flats handed in from the
// inventory, and a failed flat list that offers "Retry".

#include "TestMain.h"
#include "DemoWalk.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/MembershipFormView.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::booking;
using namespace orvane::testing;

namespace {

// The project and tower the forms are opened for. The expected flats belong to its fixtures: 3101
// is R1-101, 3102 is R1-102 and 3201 is R1-201.
ProjectContext riverside()
{
    ProjectContext c;
    c.projectId = QStringLiteral("103");
    c.towerId = QStringLiteral("301");
    c.projectName = QStringLiteral("Riverside Towers");
    c.towerName = QStringLiteral("River Tower 1");
    return c;
}

// Every text a complete membership needs, by row.
const QList<QPair<QString, QString>> &completeMember()
{
    // Built once and returned by reference. The first text is the row's label, star included,
    // because setText finds the row by it. The wedding year stays empty to show that it is
    // optional. The date of birth is missing here since it goes through pickDate; fillComplete
    // adds it.
    static const QList<QPair<QString, QString>> rows = {
        {"Member Name *", "Kavita Rao"},
        {"Spouse Name", "Vikram Rao"},
        {"Child1", "Ira Rao"},
        {"Mobile Number *", "9820012345"},
        {"Email *", "kavita.rao@example.in"},
        {"Residential Address *", "12 Marine Drive, Mumbai"},
        {"Correspondence Address *", "PO Box 44, Mumbai"},
        {"Expected Wedding Year", ""},
        {"Membership Period *", "10 Years"},
        {"Membership Amount *", "10000"},
        {"Aadhar No. *", "123412341234"},
        {"Remark", "Club corner flat"},
    };
    return rows;
}

} // namespace

// The tests share one DemoWalk, which supplies window, backend and fixtures. Most open a form
// through openForm, complete it with fillComplete and then change the one thing under test, so a
// message or a sent field can be traced to that change.
class TstMembership : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_walk = std::make_unique<DemoWalk>(); }
    // Runs before each data row too. Clearing the recorded requests is what makes the exact counts
    // of reservations and flat lists below hold for a single row.
    void init()
    {
        closeAllDialogs();
        ui::Navigator::instance().clear();
        m_walk->backend().clearRequests();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    // Dialogs and pages are taken down while the window and backend they work with still exist;
    // the walk goes last.
    void cleanupTestCase()
    {
        closeAllDialogs();
        ui::Navigator::instance().clear();
        m_walk.reset();
    }

    // The accepted forms include a quoted name with a blank and a numeric address in brackets. The
    // refused ones show that the whole text must match and that the last part of the domain needs
    // at least two letters.
    void emailPattern_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "kavita.rao@example.in" << true;
        QTest::newRow("quoted local part") << "\"kavita rao\"@example.in" << true;
        QTest::newRow("address literal") << "kavita@[192.168.1.20]" << true;
        QTest::newRow("no domain dot") << "kavita@example" << false;
        QTest::newRow("two at signs") << "kavita@@example.in" << false;
        QTest::newRow("trailing text") << "kavita@example.in x" << false;
        QTest::newRow("one-letter top level") << "kavita@example.i" << false;
    }
    void emailPattern()
    {
        QFETCH(QString, email);
        // QTEST compares with the "valid" column of the current row, which is why that column is
        // not fetched.
        QTEST(isValidEmail(email), "valid");
    }

    // Each row spoils one entry of an otherwise complete membership, so the message can only come
    // from that entry.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("row");   // the row changed from a complete membership
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // "" passes
        QTest::newRow("name") << "Member Name *" << "" << "Please enter member name";
        // The name is tested for being empty and is not trimmed first, so three blanks count as a
        // name.
        QTest::newRow("spaces pass") << "Member Name *" << "   " << "";
        QTest::newRow("mobile empty") << "Mobile Number *" << "" << "Please enter mobile number.";
        QTest::newRow("mobile short") << "Mobile Number *" << "982001234" << "Mobile number should be 10 digit.";
        QTest::newRow("email empty") << "Email *" << "" << "Please enter email address.";
        QTest::newRow("email bad") << "Email *" << "kavita@rao" << "Please enter valid email address format.";
        QTest::newRow("residential") << "Residential Address *" << "" << "Please enter Residential Address.";
        QTest::newRow("correspondence") << "Correspondence Address *" << "" << "Please enter Correspondence Address.";
        QTest::newRow("period") << "Membership Period *" << "" << "Please enter membership period.";
        QTest::newRow("amount") << "Membership Amount *" << "" << "Please enter membership amount.";
        QTest::newRow("aadhaar empty") << "Aadhar No. *" << "" << "Please enter Aadhar No.";
        QTest::newRow("aadhaar short") << "Aadhar No. *" << "12341234123" << "Please enter valid Aadhar No.";
        // Only the length matters: this text has twelve characters with its dashes and passes,
        // while the eleven digits of the row above do not.
        QTest::newRow("aadhaar any twelve") << "Aadhar No. *" << "ABCD-EFGH-IJ" << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, row);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The flat is handed in with the arguments, so the flat check is already met and cannot
        // hide the message under test.
        MembershipFormView *form = openForm({.mode = "InventoryNew", .flatNoIds = QStringList{"3101"}});
        QVERIFY(form);
        fillComplete(form);
        form->setText(row, value);
        form->reserve();
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        // A row that passes gets as far as the question before the reservation. It is answered NO,
        // so no row of this table may reach the backend.
        QCOMPARE(alert->message(), message.isEmpty() ? QStringLiteral("Are you sure, you want to reserve a flat?.") : message);
        QVERIFY(alert->press(message.isEmpty() ? QStringLiteral("NO") : QStringLiteral("CLOSE")));
        // Lets events that are already queued run before the requests are counted.
        QTest::qWait(0);
        QCOMPARE(m_walk->backend().count(QStringLiteral("ws-set-flat-member-book")), 0);
    }

    // Starts from a form with nothing filled in and no flat, then meets one demand at a time:
    // name, date of birth, flat. Filling all texts at once shows that the date is asked for before
    // the flat.
    void nameDateAndFlatComeFirst()
    {
        MembershipFormView *form = openForm({.mode = "BookNewSale", .memberShipform = "1"});
        QVERIFY(form);
        QCOMPARE(form->text(QStringLiteral("Flat Number")), QString());
        QCOMPARE(form->checkProblem().value_or(QString()), QStringLiteral("Please enter member name"));
        for (const auto &[row, value] : completeMember())
            form->setText(row, value);
        QCOMPARE(form->checkProblem().value_or(QString()), QStringLiteral("Please enter member date of birth"));
        form->pickDate(QStringLiteral("Member D.O.B *"), QDate(1799, 12, 31)); // out of bounds: not taken
        QCOMPARE(form->text(QStringLiteral("Member D.O.B *")), QString());
        // The date is shown as day, month, year: 7 March 1984 becomes 07-03-1984, the text that
        // the reservation also sends.
        form->pickDate(QStringLiteral("Member D.O.B *"), QDate(1984, 3, 7));
        QCOMPARE(form->text(QStringLiteral("Member D.O.B *")), QStringLiteral("07-03-1984"));
        QCOMPARE(form->checkProblem().value_or(QString()), QStringLiteral("Please select flat no from a flat list."));
        // A tap on the Flat Number field opens the picker; its CLOSE takes the chosen flats.
        auto *flats = qobject_cast<QPlainTextEdit *>(form->fieldWidget(QStringLiteral("Flat Number")));
        QVERIFY(flats);
        // The click goes to the viewport, because a QPlainTextEdit is a scroll area and gets its
        // mouse events there.
        QTest::mouseClick(flats->viewport(), Qt::LeftButton, {}, flats->viewport()->rect().center());
        auto *picker = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->shownLines().size(), 5);
        // Tapping a line writes the flat's name into the field at once, but the choice counts only
        // after CLOSE. That is why checkProblem still objects between the two steps.
        QVERIFY(picker->tapLine(0));
        QVERIFY(picker->tapLine(2));
        QCOMPARE(form->text(QStringLiteral("Flat Number")), QStringLiteral("R1-101, R1-201"));
        QVERIFY(form->checkProblem()); // chosen, but the picker is still open
        QVERIFY(picker->press(QStringLiteral("CLOSE")));
        QCOMPARE(form->selectedFlatIds(), (QStringList{"3101", "3201"}));
        // The sum of both areas: 1250 for flat 3101 and 1400 for flat 3201.
        QCOMPARE(form->flatAreaValue(), 2650.0);
        QVERIFY(!form->checkProblem());
    }

    // GST is 18% of the typed amount: 10000 gives 1800, and 2500.50 gives 450.09. Text that is not
    // a plain number, even a grouped 10,000, gives 0 instead of an error.
    void gstFollowsPlainAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("gst");
        QTest::newRow("plain") << "10000" << 1800.0;
        QTest::newRow("decimal") << "2500.50" << 450.09;
        QTest::newRow("grouped is not plain") << "10,000" << 0.0;
        QTest::newRow("letters") << "ten" << 0.0;
    }
    void gstFollowsPlainAmount()
    {
        QFETCH(QString, amount);
        QFETCH(double, gst);
        MembershipFormView *form = openForm({.mode = "BookNewSale"});
        QVERIFY(form);
        form->setText(QStringLiteral("Membership Amount *"), amount);
        // Compared with a tolerance, since 18% of a decimal amount such as 2500.50 need not be
        // exact in binary.
        QVERIFY(qAbs(form->gstValue() - gst) < 1e-9);
        QCOMPARE(form->gstRowText(), currencyFormat(gst));
        QVERIFY(showsText(form, QStringLiteral("GST Value (18%)")));
        // Typing an amount moves the GST row only; the total row still shows zero in all four
        // cases.
        QVERIFY(showsText(form, QStringLiteral("Total Value (Excl. G.S.T) : ") + currencyFormat(0)));
    }

    // CLOSE of the success message leaves the form; a tap beside the message
    // or Escape closes only the message.
    void reserveSendsTheMembershipOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("formStays");
        QTest::newRow("CLOSE") << "CLOSE" << false;
        QTest::newRow("tap outside") << "outside" << true;
        QTest::newRow("Escape") << "escape" << true;
    }
    // Follows a reservation from the open form to the success message: two confirmations, one
    // request, the exact list of fields and a sample of their values, then one of three ways to
    // dismiss the message.
    void reserveSendsTheMembershipOnce()
    {
        QFETCH(QString, how);
        QFETCH(bool, formStays);
        // The ids are handed in as 3102, 3101 but come back as 3101, 3102. The order follows the
        // flat list and not the arguments, and the flatList field sent later must keep it.
        MembershipFormView *form = openForm({.mode = "InventoryNew", .flatNoIds = QStringList{"3102", "3101"}});
        QVERIFY(form);
        // The handed-in flats count as chosen without opening the picker.
        QCOMPARE(form->text(QStringLiteral("Flat Number")), QStringLiteral("R1-101, R1-102"));
        QCOMPARE(form->selectedFlatIds(), (QStringList{"3101", "3102"}));
        fillComplete(form);
        form->setMemberType(QStringLiteral("Silver"));
        screenshot(m_walk->window(), QStringLiteral("membership-form"));
        // Two confirmations answered YES: one reservation.
        form->reserve();
        ui::MessageAlert *first = waitForAlert();
        QVERIFY(first);
        // Asked again while the first question is still open, so both can be answered YES. The
        // second alert must be a different object, otherwise the test would press the same one
        // twice.
        form->reserve();
        QVERIFY(first->press(QStringLiteral("YES")));
        ui::MessageAlert *second = waitForAlert();
        QVERIFY(second && second != first);
        QVERIFY(second->press(QStringLiteral("YES")));
        QVERIFY(m_walk->backend().waitFor(QStringLiteral("ws-set-flat-member-book")));
        ui::MessageAlert *done = nullptr;
        // Waits for the message text and not just for an alert, because an alert from the
        // confirmations could still be around. The pointer is fetched anew at each try and
        // afterwards points to the success message.
        QVERIFY(waitUntil([&] { done = openTopLevel<ui::MessageAlert>(); return done && done->message() == QLatin1String("Successfully updated your flat details."); }));
        QCOMPARE(m_walk->backend().count(QStringLiteral("ws-set-flat-member-book")), 1);
        const auto sent = m_walk->backend().last(QStringLiteral("ws-set-flat-member-book"));
        // The two device fields are taken out before the comparison, which leaves the fields of
        // the reservation itself. The lists are compared as a whole, so a missing, extra or moved
        // field fails the test.
        QStringList keys = sent.fields.keys();
        keys.removeAll(QStringLiteral("device_details"));
        keys.removeAll(QStringLiteral("device_type"));
        QCOMPARE(keys, (QStringList{"user_id", "project_id", "towar_id", "buyer_name", "flat_area", "rate_put", "flat_value", "flat_market_value",
                                    "brokerage_value", "sd_value", "gst_value", "total_value", "finshing_type", "payment_term_type", "payment_term_json",
                                    "buyer_email", "buyer_number", "podium_id", "no_of_park", "flatList", "flat_booking_status", "customer_charges",
                                    "flag_investor", "aadhar_no", "pan_no", "flat_buyer_id", "parkinglist", "broker_id", "broker_percentage",
                                    "flag_stump_cal", "lead_id", "flat_remark", "flat_funding_type", "member_dob", "spouse_name", "spouse_dob",
                                    "child_name_1", "child_1_dob", "child_name_2", "child_2_dob", "wedding_aniversary", "residential_address",
                                    "correspndence_address", "exprected_wedding_year", "member_ship_period", "member_aadhar_no"}));
        // Area and rate are sent as a fixed "1", so the flat value is the membership amount
        // itself, 10000, with 1800.0 GST beside it. flag_investor carries the member type: "1" for
        // Silver here, "0" for Gold in reservationPrefill. The Aadhaar number is sent under two
        // names, and flat_buyer_id is empty because this is a new reservation.
        const QList<QPair<const char *, QString>> expected = {
            {"user_id", "9876543210"}, {"project_id", "103"}, {"towar_id", "301"}, {"buyer_name", "Kavita Rao"}, {"flat_area", "1"},
            {"rate_put", "1"}, {"flat_value", "10000"}, {"gst_value", "1800.0"}, {"total_value", "10000"}, {"finshing_type", "1"},
            {"flat_booking_status", "3"}, {"flag_investor", "1"}, {"aadhar_no", "123412341234"}, {"flat_buyer_id", ""},
            {"member_dob", "07-03-1984"}, {"spouse_name", "Vikram Rao"}, {"child_name_1", "Ira Rao"}, {"child_1_dob", ""},
            {"member_ship_period", "10 Years"}, {"member_aadhar_no", "123412341234"}, {"flat_remark", "Club corner flat"}};
        for (const auto &[name, value] : expected)
            QCOMPARE(sent.field(QString::fromLatin1(name)), value);
        QVERIFY(sent.field(QStringLiteral("flatList")).indexOf(QLatin1String("3101")) < sent.field(QStringLiteral("flatList")).indexOf(QLatin1String("3102")));
        // Leaving the form may delete it. The QPointer then turns null, where the plain pointer
        // would dangle.
        QPointer<MembershipFormView> alive = form;
        // A click near the dialog's corner counts as beside the message: the dialog is larger than
        // the card it shows.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(done, Qt::Key_Escape);
        else
            QVERIFY(done->press(QStringLiteral("CLOSE")));
        QVERIFY(noAlertOpen());
        if (formStays) {
            // Closing may come with a delay, so the form gets 50 ms in which it could disappear
            // before it is found still in place.
            QTest::qWait(50);
            QVERIFY(alive && ui::Navigator::instance().pages().contains(alive.data()));
        } else {
            QVERIFY(waitUntil([&] { return !ui::Navigator::instance().pages().contains(alive.data()); }));
        }
    }

    // The backend turns the reservation down once. The form must then stay the current page with
    // its entries kept and RESERVE enabled, so that the user can try again.
    void refusedReservationKeepsTheForm()
    {
        // onNext holds for the next request of this operation only; later ones get the demo answer
        // again.
        m_walk->backend().onNext(QStringLiteral("ws-set-flat-member-book"), FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Flat already booked")));
        MembershipFormView *form = openForm({.mode = "InventoryNew", .flatNoIds = QStringList{"3101"}});
        QVERIFY(form);
        fillComplete(form);
        form->reserve();
        ui::MessageAlert *ask = waitForAlert();
        QVERIFY(ask && ask->press(QStringLiteral("YES")));
        QVERIFY(m_walk->backend().waitFor(QStringLiteral("ws-set-flat-member-book")));
        // The refusal text is not shown in an alert: none may appear within 200 ms.
        QVERIFY(noAlertOpen(200));
        QCOMPARE(ui::Navigator::instance().current(), form);
        QCOMPARE(form->text(QStringLiteral("Member Name *")), QStringLiteral("Kavita Rao"));
        QVERIFY(findButton(form, QStringLiteral("RESERVE"))->isEnabled());
    }

    // Checks what PROCEED passes to the payment terms. The record is taken from the form, which
    // stays alive beneath the new page, and the membership flag is checked again on the opened
    // screen to show that it really arrived.
    void proceedHandsTheMembershipOn()
    {
        // Opened as the inventory opens it: without the membership flag.
        MembershipFormView *form = openForm({.mode = "InventoryNew", .flatNoIds = QStringList{"3201"}, .strBuyerID = "9901"});
        QVERIFY(form);
        fillComplete(form);
        // Silver is what makes flagInvestor "1" further down.
        form->setMemberType(QStringLiteral("Silver"));
        QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() != form; }));
        auto *terms = qobject_cast<paymentterms::PaymentTermsView *>(ui::Navigator::instance().current());
        QVERIFY(terms);
        const PaymentTermsView e = form->paymentTermsEntry();
        QCOMPARE(e.totalValue, QStringLiteral("10000"));
        QCOMPARE(e.flatList->size(), 1);
        QCOMPARE(e.flatList->first().flat_id.value_or(QString()), QStringLiteral("3201"));
        QCOMPARE(e.arrCharges->size(), 1); // the chosen club charge; the one-time kit is not chosen
        // The rate is a fixed 1, as in the reservation. The flat's real area of 1400 travels only
        // as the number, while the area text is "1" as well.
        QCOMPARE(e.ratePerSqft, 1.0);
        QCOMPARE(e.flatAreaNumber, 1400.0);
        QCOMPARE(e.flagInvestor, QStringLiteral("1"));
        QCOMPARE(e.fundingType, QStringLiteral("Self Funding"));
        // The buyer id from the arguments is passed on, so the payment terms can refer to the
        // existing record.
        QCOMPARE(e.strBuyerID, QStringLiteral("9901"));
        QCOMPARE(e.flatArea, QStringLiteral("1"));
        QCOMPARE(e.strGSTValue, QStringLiteral("1800.0"));
        QCOMPARE(e.rateText, QStringLiteral("1"));
        QCOMPARE(e.towarId, QStringLiteral("301"));
        QCOMPARE(e.memberShipform, QStringLiteral("1")); // the preview sends a membership, not a flat sale
        QCOMPARE(terms->entry().memberShipform, QStringLiteral("1"));
        QCOMPARE(e.member_dob.value_or(QString()), QStringLiteral("07-03-1984"));
        QCOMPARE(e.member_aadhar_no.value_or(QString()), QStringLiteral("123412341234"));
        screenshot(m_walk->window(), QStringLiteral("membership-to-payment-terms"));
    }

    // Opens the form on an existing reservation and checks that the record fills it, that it
    // passes the checks untouched, and that reserving again sends the stored buyer id instead of
    // an empty one.
    void reservationPrefill()
    {
        auto record = std::make_shared<sales::FlatBuyerRequest>();
        record->flat_buyer_id = QStringLiteral("9901");
        // The flag decides the member type, and "0" makes it Gold. finshing_type is no help: it is
        // "1" here and also "1" when Silver is reserved.
        record->flag_investor = QStringLiteral("0");
        record->flat_buyer_name = QStringLiteral("Kavita Rao");
        record->flat_buyer_email = QStringLiteral("kavita.rao@example.in");
        record->flat_buyer_number = QStringLiteral("9820012345");
        record->flat_area = QStringLiteral("1,250 SqFt");
        record->flat_value = QStringLiteral("100000");
        // An empty stored GST stays zero. The form takes the value from the record and does not
        // work out 18% of 100000, which would be 18000.
        record->flat_gst_value = QString();
        record->flat_total_without_gst = QStringLiteral("100000");
        record->aadhar_no = QStringLiteral("123412341234");
        record->finshing_type = QStringLiteral("1");
        // The list has to be set before the next line, which writes the id into its first flat.
        record->selected_flat = QList<FlatList>{FlatList{}};
        record->selected_flat->first().flat_id = QStringLiteral("3101");
        sales::MemberDetail m;
        m.member_dob = QStringLiteral("07-03-1984");
        m.spouse_name = QStringLiteral("Vikram Rao");
        m.residential_address = QStringLiteral("12 Marine Drive, Mumbai");
        m.correspndence_address = QStringLiteral("PO Box 44, Mumbai");
        m.member_ship_period = QStringLiteral("10 Years");
        record->member_details = QList<sales::MemberDetail>{m};
        MembershipFormView *form = openForm({.mode = "Reserve", .flatBuyerRequest = record, .flatNoIds = QStringList{"3101"}, .strBuyerID = "9901"});
        QVERIFY(form);
        // The buyer id already goes along with the request for the flats, before anything is
        // reserved.
        QCOMPARE(m_walk->backend().last(QStringLiteral("ws-get-flat-list-by-project")).field(QStringLiteral("buyer_id")), QStringLiteral("9901"));
        QCOMPARE(form->memberType(), QStringLiteral("Gold"));
        // The amount is shown in currency format here, unlike a typed one. The payment terms get
        // it back as 100000.00, without symbol and grouping.
        QCOMPARE(form->text(QStringLiteral("Membership Amount *")), currencyFormat(100000));
        QCOMPARE(form->gstValue(), 0.0);
        QCOMPARE(form->totalValue(), 100000.0);
        QCOMPARE(form->text(QStringLiteral("Spouse Name")), QStringLiteral("Vikram Rao"));
        QCOMPARE(form->selectedFlatIds(), QStringList{"3101"});
        QVERIFY(showsText(form, QStringLiteral("Total Value (Excl. G.S.T) : ") + currencyFormat(100000)));
        QCOMPARE(form->paymentTermsEntry().totalValue, QStringLiteral("100000.00"));
        QVERIFY(!form->checkProblem());
        form->reserve();
        ui::MessageAlert *ask = waitForAlert();
        QVERIFY(ask && ask->press(QStringLiteral("YES")));
        QVERIFY(m_walk->backend().waitFor(QStringLiteral("ws-set-flat-member-book")));
        const auto sent = m_walk->backend().last(QStringLiteral("ws-set-flat-member-book"));
        QCOMPARE(sent.field(QStringLiteral("flat_value")), QStringLiteral(" 100000.00")); // the blank after the symbol stays
        QCOMPARE(sent.field(QStringLiteral("flat_buyer_id")), QStringLiteral("9901"));
        QCOMPARE(sent.field(QStringLiteral("flag_investor")), QStringLiteral("0"));
    }

    // The first flat list fails with status 500, and Retry must fetch it again. The form is pushed
    // by hand because openForm waits for a loaded form and would return null here.
    void failedFlatListOffersRetry()
    {
        m_walk->backend().onNext(QStringLiteral("ws-get-flat-list-by-project"), FakeBackend::json("{}", 500));
        QWidget *w = ui::ScreenRegistry::instance().create(MembershipFormArgs{.mode = "BookNewSale"}, riverside());
        auto *form = qobject_cast<MembershipFormView *>(w);
        QVERIFY(form);
        ui::Navigator::instance().push(form);
        QVERIFY(waitUntil([&] { return findButton(form, QStringLiteral("Retry")) != nullptr; }));
        QVERIFY(!form->loaded());
        QVERIFY(clickButton(form, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return form->loaded(); }));
        // Two requests in all: the failed one and the one sent by Retry, which the demo answers
        // normally.
        QCOMPARE(m_walk->backend().count(QStringLiteral("ws-get-flat-list-by-project")), 2);
        QVERIFY(showsText(form, QStringLiteral("RIVERSIDE TOWERS BOOK A SALE")));
    }

    void proceedHandsOnlyTheChosenCharges()
    {
        // Three groups: the first is the added charges, the others the one-time ones.
        FakeBackend::Request ask;
        // Asks the fixtures directly for the usual answer, without going through the backend, so
        // nothing is counted as a request. Only the charges in it are replaced, and the rest stays
        // what the form expects.
        ask.operation = QStringLiteral("ws-get-flat-list-by-project");
        ask.fields.set(QStringLiteral("project_id"), QStringLiteral("103"));
        QJsonObject answer = QJsonDocument::fromJson(m_walk->fixtures().answer(ask).body).object();
        QJsonObject response = answer.value(QStringLiteral("Response")).toObject();
        // An empty third argument leaves "selected" out of the object, so the data covers "true",
        // "false" and a missing entry.
        auto charge = [](const char *id, const char *name, const char *selected) {
            QJsonObject c{{"id", id}, {"charges_id", id}, {"name", name}, {"value", "1000"}, {"unit", "per flat"}};
            if (*selected)
                c.insert(QStringLiteral("selected"), QString::fromLatin1(selected));
            return c;
        };
        // Each group holds one chosen charge, in varying positions, so a form that took whole
        // groups or only first entries would fail. "false" and a missing entry both mean not
        // chosen.
        response.insert(QStringLiteral("custom_charges"),
                        QJsonArray{QJsonArray{charge("1", "Club House", "true"), charge("2", "Gym", "false")},
                                   QJsonArray{charge("3", "Membership Kit", ""), charge("4", "Locker", "true")},
                                   QJsonArray{charge("5", "Guest Pass", "false"), charge("6", "Pool Card", "true")}});
        // QJsonObject is a value type: response is a copy, and the change takes effect only once
        // it is put back into the answer.
        answer.insert(QStringLiteral("Response"), response);
        m_walk->backend().onNext(QStringLiteral("ws-get-flat-list-by-project"), FakeBackend::json(QJsonDocument(answer).toJson()));
        MembershipFormView *form = openForm({.mode = "InventoryNew", .flatNoIds = QStringList{"3201"}});
        QVERIFY(form);
        fillComplete(form);
        QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() != form; }));
        auto *terms = qobject_cast<paymentterms::PaymentTermsView *>(ui::Navigator::instance().current());
        QVERIFY(terms);
        QStringList names;
        for (const CustomCharge &c : *terms->entry().arrCharges)
            names << c.name.value_or(QString());
        // The chosen charges arrive as one flat list in the order of the groups.
        QCOMPARE(names, (QStringList{"Club House", "Locker", "Pool Card"}));
    }

    void backArrowClosesTheForm_data()
    {
        QTest::addColumn<bool>("loadFails");
        QTest::addColumn<bool>("escape");
        QTest::newRow("loaded, arrow") << false << false;
        QTest::newRow("loaded, Escape") << false << true;
        QTest::newRow("failed load, arrow") << true << false;
        QTest::newRow("failed load, Escape") << true << true;
    }
    // Both ways back must work on a loaded form and on one whose load failed, so the form is
    // opened here without openForm, which would refuse the failed one.
    void backArrowClosesTheForm()
    {
        QFETCH(bool, loadFails);
        QFETCH(bool, escape);
        if (loadFails)
            m_walk->backend().onNext(QStringLiteral("ws-get-flat-list-by-project"), FakeBackend::json("{}", 500));
        // A known page beneath, so the end of the test can tell that closing led back to exactly
        // this one.
        auto *beneath = new QWidget;
        ui::Navigator::instance().push(beneath);
        QVERIFY(ui::openScreen(MembershipFormArgs{.mode = "BookNewSale"}, riverside()));
        QPointer<MembershipFormView> form = qobject_cast<MembershipFormView *>(ui::Navigator::instance().current());
        QVERIFY(form);
        // Each case has its own sign of being ready: the Retry button after a failed load,
        // otherwise the loaded form.
        QVERIFY(waitUntil([&] { return loadFails ? findButton(form, QStringLiteral("Retry")) != nullptr : form->loaded(); }));
        if (escape) {
            // Keyboard focus depends on an active window, so that is waited for first. The key
            // then goes to the widget that has the focus, or to the form itself if none has it.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form->window()));
            form->setFocus();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), Qt::Key_Escape);
        } else {
            auto *arrow = form->findChild<QToolButton *>(QStringLiteral("backButton"));
            QVERIFY(arrow && arrow->isVisible());
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == beneath; }));
        QVERIFY(!ui::Navigator::instance().pages().contains(form.data()));
    }

    // The arrow beside the field opens the same picker as a tap on the field does in
    // nameDateAndFlatComeFirst. The test then looks at the layout of the picker and of the row.
    void flatNumberRowAndPicker()
    {
        MembershipFormView *form = openForm({.mode = "BookNewSale"});
        QVERIFY(form);
        auto *arrow = form->findChild<QLabel *>(QStringLiteral("flatNumberArrow"));
        QVERIFY(arrow && arrow->isVisible());
        QTest::mouseClick(arrow, Qt::LeftButton);
        auto *picker = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("Select Flats Number"));
        // The search and the list share a panel 500 wide and 404 high.
        QVERIFY(picker->searchField());
        // Climbs from the search field to the first ancestor of the expected size and stops at the
        // card or at the top. The size is checked once more afterwards, since the climb may also
        // end without a match.
        QWidget *panel = picker->searchField()->parentWidget();
        while (panel && panel->size() != QSize(500, 404) && panel != picker->card())
            panel = panel->parentWidget();
        QVERIFY(panel && panel->size() == QSize(500, 404));
        QVERIFY(picker->tapLine(0));
        QVERIFY(picker->tapLine(1));
        screenshot(picker, QStringLiteral("membership-flat-picker"));
        QVERIFY(picker->press(QStringLiteral("CLOSE")));
        auto *flats = qobject_cast<QPlainTextEdit *>(form->fieldWidget(QStringLiteral("Flat Number")));
        QVERIFY(flats && flats->toPlainText() == QLatin1String("R1-101, R1-102"));
        QTest::qWait(50); // the rows make room for the grown field
        QWidget *row = flats->parentWidget();
        // The field grows with its text, and the row has to take over that height so that it does
        // not cut the field off or overlap the next row.
        QCOMPARE(row->height(), flats->height());
        screenshot(m_walk->window(), QStringLiteral("membership-flat-number"));
    }

    // A reply held back by 400 ms keeps the form loading long enough to look at it: an animation
    // must be visible and no loading text.
    void loadingShowsAnIndicator()
    {
        FakeBackend::Reply slow = FakeBackend::json("{}", 500);
        slow.delayMs = 400;
        m_walk->backend().onNext(QStringLiteral("ws-get-flat-list-by-project"), slow);
        ui::Navigator::instance().push(new QWidget);
        QVERIFY(ui::openScreen(MembershipFormArgs{.mode = "BookNewSale"}, riverside()));
        auto *form = qobject_cast<MembershipFormView *>(ui::Navigator::instance().current());
        QVERIFY(form);
        auto *busy = form->findChild<ui::BusyAnimation *>();
        QVERIFY(busy && busy->isVisible());
        QVERIFY(!showsText(form, QStringLiteral("Loading…")));
        QVERIFY(m_walk->backend().waitFor(QStringLiteral("ws-get-flat-list-by-project")));
        // The delayed reply is a failure, so Retry marks the end of loading. Waiting for it keeps
        // the late reply from reaching into the next test.
        QVERIFY(waitUntil([&] { return findButton(form, QStringLiteral("Retry")) != nullptr; }));
    }

private:
    // Opens the form for riverside() and returns it only when its flat list has loaded, otherwise
    // null. The callers check for null themselves, because QVERIFY returns without a value and
    // cannot be used in a function that returns a pointer.
    MembershipFormView *openForm(const MembershipFormArgs &args)
    {
        // Puts an empty page beneath only if there is none, so that leaving the form has a page to
        // return to.
        if (ui::Navigator::instance().depth() == 0)
            ui::Navigator::instance().push(new QWidget); // the inventory beneath
        if (!ui::openScreen(args, riverside()))
            return nullptr;
        auto *form = qobject_cast<MembershipFormView *>(ui::Navigator::instance().current());
        if (!form || !waitUntil([&] { return form->loaded(); }))
            return nullptr;
        return form;
    }
    // Brings a form to the state in which only a flat can still be missing. It does not choose
    // one, so the callers hand flats in when they open the form.
    void fillComplete(MembershipFormView *form)
    {
        for (const auto &[row, value] : completeMember())
            form->setText(row, value);
        form->pickDate(QStringLiteral("Member D.O.B *"), QDate(1984, 3, 7));
    }

    // Created in initTestCase and released in cleanupTestCase, so that it goes while the
    // application object still exists.
    std::unique_ptr<DemoWalk> m_walk;
};

// As the class with Q_OBJECT is defined in this source file, its moc output has to be included
// here to be compiled with it.
ORVANE_TEST_MAIN(TstMembership)
#include "tst_membership.moc"
