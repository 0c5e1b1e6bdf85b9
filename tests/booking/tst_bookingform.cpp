// The booking form driven as a person would, against the demo backend's own
// fixture files (tools/demo-backend/fixtures) with the program's own
// registrations of the sales and booking modules: loads per mode, the
// reserved flat's two answers in either order, RESERVE's checks and fields,
// REJECT, parking, broker, other charges, the lease row; and the road from
// the inventory grid through the form to a reservation and back.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/BookingsRules.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/FlatTile.h"
#include "modules/sales/Sales.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/SalesDialog.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::booking;

// Lets a whole set of form arguments travel in a QTest data column: addColumn and QFETCH in the
// modes tests handle the value through its metatype. The macro has to stand outside any namespace,
// hence the full type name and its place above the anonymous namespace.
Q_DECLARE_METATYPE(orvane::booking::BookaSaleFormArgs)
using namespace orvane::testing;

namespace {

// The project is the same for the whole suite and the tower is what varies: 201 for the sale
// tests, 202 for the lease row. The name is in mixed case on purpose of the title check, which
// expects SKYLINE HEIGHTS.
ProjectContext towerOf(const QString &towerId, const QString &towerName)
{
    ProjectContext c;
    c.projectId = QStringLiteral("101");
    c.projectName = QStringLiteral("Skyline Heights");
    c.towerId = towerId;
    c.towerName = towerName;
    return c;
}

// Waits for a screen that the program itself opened, so there is no pointer from openForm() to go
// by. found is assigned again on each poll, so while a screen of another type is current it stays
// null; callers check the result before use.
template <class T>
T *formScreen()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// Clicks a widget at its centre, as a person would.
void tapBookingWidget(QWidget *w)
{
    // The click only delivers the mouse events; processEvents() then runs what they queued, so the
    // caller can check the outcome on its next line. The widget has to exist, since its rectangle
    // is read here.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Replaces the field's text by key presses rather than setText(), so input filters and edit
// signals act as they do for a user. It doesn't end the edit: tests that need the value committed
// send Return afterwards.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// A choice dialog is a window of its own, so it is looked for among the application's top-level
// widgets and not under the form. Gives null when none shows up in time.
ui::ChoiceDialog *openChoice()
{
    ui::ChoiceDialog *d = nullptr;
    waitUntil([&] {
        // Hidden dialogs are passed over, so one that was closed but not yet deleted can't be
        // mistaken for the one just opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<ui::ChoiceDialog *>(w); c && c->isVisible())
                d = c;
        return d != nullptr;
    });
    return d;
}

} // namespace

// One harness and one fake backend serve the whole class. Requests are answered from the fixtures
// unless a test installs its own answer with on(); such an answer outlives the test, so a test
// that sets one puts the fixture answer back before it ends.
class TstBookingForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The harness comes first because the fixtures are built with its backend's address. The two
    // modules must be registered before a test asks the screen registry for the inventory grid or
    // the form.
    void initTestCase()
    {
        m_h = std::make_unique<ScreenHarness>();
        ui::applyTheme(*qApp);
        // The fixture files are read from the source tree, whose root comes from the environment;
        // the variable has to be set for the run, or the path starts at /tools.
        m_demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures"),
                                                m_h->backend().baseUrl());
        // The lambda reads m_demo when a request arrives, not now, so the fixtures have to live as
        // long as the backend may still be asked.
        m_h->backend().setFallback([this](const FakeBackend::Request &req) { return m_demo->answer(req); });
        sales::registerModule();
        booking::registerModule();
    }
    // QTest calls this before each data row as well as each plain test. Emptying the request log
    // is what lets tests compare absolute counts, such as one status request or no reservation at
    // all, and the fixed preference keeps stored settings out of the results.
    void init()
    {
        closeAllDialogs();
        ui::Navigator::instance().clear();
        m_h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    // The harness goes before the fixtures, since its backend's fallback still calls into m_demo.
    // Left to the destructor the order would be the reverse, as members are destroyed from the
    // last declared to the first.
    void cleanupTestCase()
    {
        closeAllDialogs();
        m_h.reset();
        m_demo.reset();
    }

    void modes_data();
    void modes();
    void reservedFlatInEitherOrder_data();
    void reservedFlatInEitherOrder();
    void reserveChecks_data();
    void reserveChecks();
    void rejectSendsOnce();
    void failedPaymentDetailsOfferRetry();
    void flatPicker();
    void parkingBrokerAndCharges();
    void leaseRow();
    void inventoryToReservation();
    void reservedBookingWithoutContacts();

private:
    // Builds the form through the registry, as navigation does, so the module's registration is
    // tested too. Gives null when the registry makes some other widget. Showing it puts it on top
    // of the current screen, which is what rejectSendsOnce() returns to.
    BookaSaleFormView *openForm(const ProjectContext &ctx, const BookaSaleFormArgs &args)
    {
        QWidget *w = ui::ScreenRegistry::instance().create(args, ctx);
        auto *form = qobject_cast<BookaSaleFormView *>(w);
        if (!form)
            return nullptr;
        m_h->show(form);
        return form;
    }
    // Three conditions, because they don't come true together: the booking is loaded, the flat
    // list has arrived, and the rows are built, for which the area field stands. Tests use field()
    // without a null check after this, so call it first.
    bool waitForFlats(BookaSaleFormView *form)
    {
        return waitUntil([&] { return form->isLoaded() && !form->flats().isEmpty() && form->field(QStringLiteral("area")); });
    }

    std::unique_ptr<ScreenHarness> m_h;
    std::unique_ptr<DemoFixtures> m_demo;
};

// Each row pairs the arguments an opener would pass with what the form should show. A GST of 5 is
// what the form starts with when no record brings its own percentage.
void TstBookingForm::modes_data()
{
    QTest::addColumn<BookaSaleFormArgs>("args");
    QTest::addColumn<QString>("buyerId");     // sent with the flat list
    QTest::addColumn<QString>("flatNumbers");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("brokerPercent");
    QTest::addColumn<bool>("rejectOffered");

    // A record that differs from the defaults where it matters: its GST is 12 and not 5, and its
    // area is already text with the unit, so the row using it shows that the form took both from
    // the record.
    auto record = std::make_shared<FlatBuyerRequest>();
    record->flat_buyer_id = QStringLiteral("8802");
    record->flat_gst_percentage = QStringLiteral("12");
    record->flat_area = QStringLiteral("900 SqFt");
    record->flat_id_fk = QStringLiteral("2102");
    record->selected_flat = QList<FlatList>{FlatList{}};
    record->selected_flat->first().flat_id = QStringLiteral("2102");
    record->selected_flat->first().flat_name = QStringLiteral("A-102");
    // The arguments hold flat ids only; the names A-103 and A-104 have to be found in the fetched
    // list by those ids. The area count 2150.0 gets its unit from the form.
    QTest::newRow("flats from the inventory") << BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"2103", "2104"},
                                                                   .totalflatAreaCount = "2150.0"}
                                              << "" << "A-103, A-104" << "2150.0 SqFt" << "5" << "" << false;
    QTest::newRow("one flat takes its floor type from the list")
        << BookaSaleFormArgs{.mode = "InventoryNew", .floor_type_id = "1", .flatNoIds = QStringList{"2103"}, .totalflatAreaCount = "900.0"}
        << "" << "A-103" << "900.0 SqFt" << "5" << "" << false; // the flat list says floor type "2"
    // The booking's id 8802 goes out as buyer_id with the flat list request, where the other rows
    // send an empty one. This is also the one row in which REJECT is offered.
    QTest::newRow("a reservation keeps its GST") << BookaSaleFormArgs{.mode = "Reserve", .flatBuyerRequest = record,
                                                                      .flatbuyerid = "8802", .flatidfk = "2102"}
                                                 << "8802" << "A-102" << "900 SqFt" << "12" << "" << true;
    // No flat is chosen yet, so numbers and area stay empty. The arguments name the broker but
    // give no percentage, so the expected 1.5 has to be found by the form through that name.
    QTest::newRow("a lead's buyer and broker") << BookaSaleFormArgs{.mode = "BookNewSale", .buyerName = "Arjun Shah", .mobileNumber = "9811122233",
                                                                    .salesLeadId = "77", .salesLeadBrokerName = "Rahul Estates"}
                                               << "" << "" << "" << "5" << "1.5" << false;
    // An unknown mode must not fail: it opens an empty form with the default GST and without
    // REJECT.
    QTest::newRow("any other mode is a new sale") << BookaSaleFormArgs{.mode = "Whatever"} << "" << "" << "" << "5" << "" << false;
}

void TstBookingForm::modes()
{
    QFETCH(BookaSaleFormArgs, args);
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")), args);
    QVERIFY(form);
    QVERIFY(waitForFlats(form));
    const auto sent = m_h->backend().last(QStringLiteral("ws-get-flat-list-by-project"));
    // Compared as a list, so a field that is missing, added or sent in another position fails the
    // test.
    QCOMPARE(sent.fields.keys(), (QStringList{"user_id", "project_id", "towar_id", "buyer_id", "gst_flag", "device_details", "device_type"}));
    QTEST(sent.field(QStringLiteral("buyer_id")), "buyerId");
    QCOMPARE(sent.field(QStringLiteral("gst_flag")), QStringLiteral("1"));
    QTEST(form->field(QStringLiteral("flatNumbers"))->text(), "flatNumbers");
    QTEST(form->field(QStringLiteral("area"))->text(), "area");
    QTEST(form->field(QStringLiteral("gstPercent"))->text(), "gst");
    QTEST(form->field(QStringLiteral("brokerPercent"))->text(), "brokerPercent");
    // The check is on the button's existence, not its visibility: where rejecting isn't offered,
    // the button must not be created.
    QTEST(bool(form->findChild<QPushButton *>(QStringLiteral("rejectButton"))), "rejectOffered");
    if (args.mode == QLatin1String("BookNewSale")) {
        QCOMPARE(form->field(QStringLiteral("buyer0"))->text(), QStringLiteral("Arjun Shah"));
        QCOMPARE(form->field(QStringLiteral("mobile"))->text(), QStringLiteral("9811122233"));
    }
    QCOMPARE(form->title(), QStringLiteral("SKYLINE HEIGHTS")); // the form's own tower name is empty
}

// Each row names the request whose answer is held back, so the other one arrives first. The
// expectations are the same for both rows: the order must not change the form.
void TstBookingForm::reservedFlatInEitherOrder_data()
{
    QTest::addColumn<QString>("later");
    QTest::newRow("payment details last") << "ws-get-buyer-payments-details";
    QTest::newRow("flat list last") << "ws-get-flat-list-by-project";
}

void TstBookingForm::reservedFlatInEitherOrder()
{
    QFETCH(QString, later);
    auto &b = m_h->backend();
    // Installed before the form is opened, because opening it is what sends the requests. The
    // content stays the fixture's own; only the 400 ms are added.
    b.on(later, [this](const FakeBackend::Request &req) {
        FakeBackend::Reply r = m_demo->answer(req);
        r.delayMs = 400;
        return r;
    });
    // The record passed in is a blank one, so the buyer, broker, funding and agreement value
    // checked below can come only from the payment details, and the flat's name has to be matched
    // through its id 2102.
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")),
                                       BookaSaleFormArgs{.mode = "Reserve Avail",
                                                         .flatBuyerRequest = sales::emptyFlatBuyerRequest(),
                                                         .floor_type_id = "2",
                                                         .flatNoIds = QStringList{"2102"},
                                                         .strBuyerID = "8802",
                                                         .flatbuyerid = "8802",
                                                         .flatidfk = "2102"});
    QVERIFY(form);
    QVERIFY(!form->isLoaded()); // the running figure until the booking arrives
    QVERIFY(waitForFlats(form));
    // Being loaded isn't enough here, as the flat number may be filled in after the fields exist.
    // The count shows that the late answer didn't make the form fetch the flat list a second time.
    QVERIFY(waitUntil([&] { return b.count(QStringLiteral("ws-get-flat-list-by-project")) == 1 && form->field(QStringLiteral("flatNumbers"))->text() == QLatin1String("A-102"); }));
    b.on(later, [this](const FakeBackend::Request &req) { return m_demo->answer(req); }); // no delay for the next row
    QCOMPARE(b.last(QStringLiteral("ws-get-buyer-payments-details")).fields.keys(),
             (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "device_details", "device_type"}));
    QCOMPARE(form->selectedFlatIds(), QStringList{"2102"});
    QCOMPARE(form->brokerId(), QStringLiteral("51"));
    QCOMPARE(form->field(QStringLiteral("brokerName"))->text(), QStringLiteral("Sunrise Realty"));
    QCOMPARE(form->field(QStringLiteral("buyer0"))->text(), QStringLiteral("Neha Kulkarni"));
    // The expected text goes through the same currencyFormat() as the form, so the test fixes the
    // amount and leaves the notation to core/Format.
    QCOMPARE(form->field(QStringLiteral("agreement"))->text(), currencyFormat(6750000));
    QCOMPARE(form->fundingType(), QStringLiteral("Bank Funding"));
    // The booking's place is now the podium's own record, marked.
    QCOMPARE(form->selectedParkings().size(), 1);
    QCOMPARE(form->selectedParkings().first()->parking_serial_no, std::optional<QString>(QStringLiteral("P1-02")));
    QCOMPARE(form->parkingNumbersText(), QStringLiteral("P1-02"));
    QCOMPARE(form->otherChargeNames(), QStringLiteral("Club House"));
    QCOMPARE(form->figures().totalValue, 6750000.0); // the club house charge keeps out of the value
}

// Each refusal row breaks one rule and satisfies those checked before it, so the message tells
// which check stopped the reservation. An empty mobile and a short one have messages of their own:
// 987650123 has nine digits and gets the length message.
void TstBookingForm::reserveChecks_data()
{
    QTest::addColumn<bool>("pickFlats");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<QString>("brokerPercent");
    QTest::addColumn<QString>("message"); // "" passes to the question
    QTest::newRow("no flat") << false << "9876501234" << false << "" << "Please select flat no from a flat list.";
    QTest::newRow("no mobile") << true << "" << false << "" << "Please enter mobile number.";
    QTest::newRow("nine digits") << true << "987650123" << false << "" << "Mobile number should be 10 digit.";
    QTest::newRow("a broker without a percentage") << true << "9876501234" << true << "" << "Please enter broker percentage";
    QTest::newRow("ten digits pass") << true << "9876501234" << false << "" << "";
    // Fourteen characters are typed, and the ten digits left after dropping a, b and c pass the
    // length check. The body looks at the field again at its end to see that the letters are
    // really gone.
    QTest::newRow("letters drop out of the mobile") << true << "98a76b501234c" << false << "" << "";
}

void TstBookingForm::reserveChecks()
{
    QFETCH(bool, pickFlats);
    QFETCH(QString, mobile);
    QFETCH(bool, broker);
    QFETCH(QString, brokerPercent);
    QFETCH(QString, message);
    BookaSaleFormArgs args{.mode = "InventoryNew", .totalflatAreaCount = "900.0"};
    if (pickFlats)
        args.flatNoIds = QStringList{"2103"};
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")), args);
    QVERIFY(waitForFlats(form));
    if (!mobile.isEmpty())
        typeInto(form->field(QStringLiteral("mobile")), mobile);
    if (broker) {
        form->openBrokerPicker();
        ui::ChoiceDialog *d = openChoice();
        QVERIFY(d);
        QVERIFY(d->tapLine(0)); // Sunrise Realty, 2 %
        d->press(QStringLiteral("CLOSE"));
        // Picking the broker filled in his 2 percent, so the field has to be emptied first. With
        // an empty brokerPercent the keyClicks() below types nothing, and this Backspace is what
        // leaves the broker without a percentage.
        form->field(QStringLiteral("brokerPercent"))->selectAll();
        QTest::keyClick(form->field(QStringLiteral("brokerPercent")), Qt::Key_Backspace);
        QTest::keyClicks(form->field(QStringLiteral("brokerPercent")), brokerPercent);
        QCOMPARE(form->field(QStringLiteral("brokerPercent"))->text(), brokerPercent);
    }
    // Polled because the button may not be ready yet; waitUntil() stops at the first success, so
    // one click goes through.
    QVERIFY(waitUntil([&] { return clickButton(form, QStringLiteral("RESERVE")); }));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), message.isEmpty() ? QStringLiteral("Are you sure, you want to reserve a flat?.") : message);
    // The question has a NO, a refusal just a CLOSE. Answering NO in the passing rows is what
    // makes the next check hold for all of them: no reservation may be sent before a YES.
    alert->press(alert->buttonTexts().contains(QStringLiteral("NO")) ? QStringLiteral("NO") : QStringLiteral("CLOSE"));
    QCOMPARE(m_h->backend().count(QStringLiteral("ws-set-flat-book-new")), 0);
    if (mobile.startsWith(QLatin1String("98a")))
        QCOMPARE(form->field(QStringLiteral("mobile"))->text(), QStringLiteral("9876501234"));
}

// A second tap while the rejection is under way must not send another one, and the form must close
// by itself once the answer is in. The plain widget shown first lies under the form, so the return
// can be seen as that widget becoming current again.
void TstBookingForm::rejectSendsOnce()
{
    auto &b = m_h->backend();
    // The 300 ms keep the first request open long enough for the second YES to fall before its
    // answer.
    b.on(QStringLiteral("ws-set-flat-status"), [this](const FakeBackend::Request &req) {
        FakeBackend::Reply r = m_demo->answer(req);
        r.delayMs = 300;
        return r;
    });
    auto record = std::make_shared<FlatBuyerRequest>();
    record->flat_buyer_id = QStringLiteral("8802");
    QWidget *opener = new QWidget;
    m_h->show(opener);
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")),
                                       BookaSaleFormArgs{.mode = "Reserve", .flatBuyerRequest = record, .flatbuyerid = "8802", .flatidfk = "2102"});
    QVERIFY(waitForFlats(form));
    QVERIFY(waitUntil([&] { return clickButton(form, QStringLiteral("REJECT")); }));
    // A QPointer, because the dialog is destroyed along with the rejection: it turns null then,
    // which is checked near the end. A raw pointer would be left dangling.
    QPointer<ui::SalesDialog> dialog = form->openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("Are you sure you want to reject this booking?"));
    QVERIFY(dialog->press(QStringLiteral("YES")));
    QVERIFY(!dialog->press(QStringLiteral("YES"))); // on its way: the second tap sends nothing
    QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == opener; }));
    QCOMPARE(b.count(QStringLiteral("ws-set-flat-status")), 1);
    const auto sent = b.last(QStringLiteral("ws-set-flat-status"));
    QCOMPARE(sent.fields.keys(),
             (QStringList{"user_id", "project_id", "towar_id", "flat_buyer_id", "status", "flat_id_fk", "device_details", "device_type"}));
    // 2 is the status REJECT sends, and the flat id beside it is the flatidfk from the form's
    // arguments, as the record here carries only the booking's id.
    QCOMPARE(sent.field(QStringLiteral("status")), QStringLiteral("2"));
    QCOMPARE(sent.field(QStringLiteral("flat_id_fk")), QStringLiteral("2102"));
    QVERIFY(!dialog);
    b.on(QStringLiteral("ws-set-flat-status"), [this](const FakeBackend::Request &req) { return m_demo->answer(req); });
}

// When the booking can't be fetched the form must stay unloaded and offer a way on, and a Retry
// that succeeds must lead to the same filled form as a first load.
void TstBookingForm::failedPaymentDetailsOfferRetry()
{
    auto &b = m_h->backend();
    // The failure is in the body, as error_code 1, so the form has to read the response and can't
    // rely on a transport error.
    b.on(QStringLiteral("ws-get-buyer-payments-details"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"No booking found."}})"));
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")),
                                       BookaSaleFormArgs{.mode = "Reserve Avail", .flatNoIds = QStringList{"2102"}, .flatbuyerid = "8802", .flatidfk = "2102"});
    QVERIFY(form);
    // Not an endless running figure: the failure and Retry.
    QVERIFY(waitUntil([&] { return findButton(form, QStringLiteral("Retry")) && findButton(form, QStringLiteral("Retry"))->isVisible(); }));
    QVERIFY(!form->isLoaded());
    // The good answer has to be in place before the click, because Retry sends the request again.
    b.on(QStringLiteral("ws-get-buyer-payments-details"), [this](const FakeBackend::Request &req) { return m_demo->answer(req); });
    QVERIFY(clickButton(form, QStringLiteral("Retry")));
    QVERIFY(waitForFlats(form));
    QVERIFY(waitUntil([&] { return form->field(QStringLiteral("flatNumbers"))->text() == QLatin1String("A-102"); }));
}

// Follows one new sale from picking flats to the GST and the stamp duty. The steps build on each
// other: the agreement value typed for the GST is also what the duty is first taken on.
void TstBookingForm::flatPicker()
{
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")), BookaSaleFormArgs{.mode = "BookNewSale"});
    QVERIFY(waitForFlats(form));
    // Typed only so that the pick has a value to empty.
    typeInto(form->field(QStringLiteral("rate")), QStringLiteral("7000"));
    form->openFlatPicker();
    ui::ChoiceDialog *d = openChoice();
    QVERIFY(d);
    // 48 is the number of flats the fixtures give for tower 201. tapLine() takes positions in this
    // list, counted from 0, so a change to the fixture's order moves the flats picked below.
    QCOMPARE(d->lines().size(), 48);
    QVERIFY(d->tapLine(3)); // A-104
    QVERIFY(d->tapLine(0)); // A-101
    QCOMPARE(form->field(QStringLiteral("flatNumbers"))->text(), QStringLiteral("A-101, A-104")); // in list order
    QCOMPARE(form->field(QStringLiteral("rate"))->text(), QString());                           // a pick empties the values
    QVERIFY(form->selectedFlatIds().isEmpty());                                                // until CLOSE
    QVERIFY(d->press(QStringLiteral("CLOSE")));
    // The shown numbers followed the taps at once, but the form's own selection is taken over at
    // CLOSE. The area is then the sum for the two flats: 900 + 1250 = 2150.
    QCOMPARE(form->selectedFlatIds(), (QStringList{"2101", "2104"}));
    QCOMPARE(form->field(QStringLiteral("area"))->text(), QStringLiteral("2150.0 SqFt"));
    // The GST row follows its text, a trailing blank included.
    typeInto(form->field(QStringLiteral("agreement")), QStringLiteral("4600000"));
    // Return ends the edit, so the agreement value is committed before the percentage is typed.
    // Then 4600000 x 12 / 100 gives the 552000 expected below.
    QTest::keyClick(form->field(QStringLiteral("agreement")), Qt::Key_Return);
    typeInto(form->field(QStringLiteral("gstPercent")), QStringLiteral("12 "));
    QCOMPARE(form->figures().gstValue, 552000.0);
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("gstAmount"))->text(), currencyFormat(552000));
    // With a market value the stamp-duty box asks what the duty is taken on.
    typeInto(form->field(QStringLiteral("market")), QStringLiteral("3000000"));
    QTest::keyClick(form->field(QStringLiteral("market")), Qt::Key_Return);
    tapBookingWidget(form->findChild<QCheckBox *>(QStringLiteral("stampDutyBox")));
    QPointer<ui::SalesDialog> basis = form->openDialog();
    QVERIFY(basis);
    QCOMPARE(basis->title(), QStringLiteral("Calculate Stamp Duty On"));
    // Ticking the box switches the duty on right away, with the agreement value as basis: 4600000
    // x 6 / 100 = 276000. The dialog then only changes the basis.
    QVERIFY(form->figures().stampDutyOn);
    QCOMPARE(form->figures().stampDutyValue, 4600000.0 * 6 / 100); // the agreement value first
    tapBookingWidget(basis->findChild<QToolButton *>(QStringLiteral("basis1")));
    QCOMPARE(form->figures().stampDutyBasis, 1);
    // The figures follow the tapped basis before Submit: 3000000 x 6 / 100 = 180000. The label on
    // the form is checked after Submit, and with a wait, since it may not exist yet.
    QCOMPARE(form->figures().stampDutyValue, 3000000.0 * 6 / 100);
    screenshot(basis->card(), QStringLiteral("booking-stamp-duty-basis"));
    QVERIFY(basis->press(QStringLiteral("Submit")));
    QVERIFY(waitUntil([&] { return form->findChild<QLabel *>(QStringLiteral("stampAmount")) &&
                                   form->findChild<QLabel *>(QStringLiteral("stampAmount"))->text() == currencyFormat(180000); }));
}

// One form goes through parking, broker and other charges in turn, and the later amounts depend on
// the earlier steps: the three places picked at the start are the count the parking charge is
// multiplied by.
void TstBookingForm::parkingBrokerAndCharges()
{
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")),
                                       BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"2103", "2104"}, .totalflatAreaCount = "2150.0"});
    QVERIFY(waitForFlats(form));
    QCOMPARE(form->availableParkingCount(), 9); // 4 + 5 free
    // Ticking: the flats bring 1 and 2 places, their own P1-03, P1-05 and P1-06 are picked.
    tapBookingWidget(form->findChild<QCheckBox *>(QStringLiteral("includeParking")));
    QVERIFY(form->figures().includeParking);
    QCOMPARE(form->field(QStringLiteral("parkingCount"))->text(), QStringLiteral("3"));
    QCOMPARE(form->parkingNumbersText(), QStringLiteral("P1-03, P1-05, P1-06"));
    QCOMPARE(form->addedCharges().at(1)->selected, std::optional<QString>(QStringLiteral("true"))); // the parking charge
    // The place chooser: a place held by another flat is inert, a fourth place is refused.
    form->openParkingPicker();
    // The picker belongs to a dialog that is closed later in the test, so it is held by a
    // QPointer.
    QPointer<ui::ParkingPlacePicker> picker = form->parkingPicker();
    QVERIFY(picker);
    // The section has to be opened before its places are tapped. Slots count from 0, so slot 3 is
    // P1-04 and slot 4 is P1-05.
    picker->toggleSection(0);
    QVERIFY(picker->isTaken(0, 0));
    QVERIFY(!picker->tapSlot(0, 0));
    // The tap counts as handled, unlike the one on the taken place, but it ends in a message:
    // three places are entered and three are picked, so the selection must stay at three.
    QVERIFY(picker->tapSlot(0, 3)); // P1-04: one too many
    ui::PlainDialog *refused = waitForPlainDialog();
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Parking Allocation should be Equal to Entered Parking Count."));
    refused->press(QStringLiteral("Close"));
    QCOMPARE(form->selectedParkings().size(), 3);
    QVERIFY(picker->tapSlot(0, 4)); // P1-05 given back
    QVERIFY(picker->tapSlot(0, 3)); // now P1-04 fits
    // Places are listed in the order they were picked, so P1-04 comes last. The flat picker
    // differs here: it keeps the order of its list.
    QCOMPARE(form->parkingNumbersText(), QStringLiteral("P1-03, P1-06, P1-04"));
    QVERIFY(picker->isOpen(0));
    // Tapping places must leave the section open with its six rows; the short wait after it lets
    // the window settle before the screenshot.
    QVERIFY(waitUntil([&] { return picker->findChildren<QWidget *>(QStringLiteral("slotRow")).size() == 6; }));
    QTest::qWait(100);
    screenshot(form->openDialog()->card(), QStringLiteral("booking-parking-picker"));
    form->openDialog()->press(QStringLiteral("OK"));
    // No rate or agreement value was entered on this form, so the total checked next consists of
    // parking alone: 3 x 300000.
    form->submitParkingCount();
    // Parking at 3,00,000 a place joins the value: 9,00,000.
    QCOMPARE(form->figures().totalValue, 900000.0);

    // A broker picked and unpicked: the percentage stays.
    form->openBrokerPicker();
    // The mark and the broker's id and name go when the same line is tapped again, while the 2.5
    // percent from Metro Homes remains in its field.
    ui::ChoiceDialog *d = openChoice();
    QVERIFY(d);
    QVERIFY(d->tapLine(2));
    QCOMPARE(form->field(QStringLiteral("brokerName"))->text(), QStringLiteral("Metro Homes"));
    QCOMPARE(form->field(QStringLiteral("brokerPercent"))->text(), QStringLiteral("2.5"));
    QVERIFY(d->marks().at(2));
    QVERIFY(d->tapLine(2));
    QVERIFY(!d->marks().at(2));
    QCOMPARE(form->brokerId(), QString());
    QCOMPARE(form->field(QStringLiteral("brokerName"))->text(), QString());
    QCOMPARE(form->field(QStringLiteral("brokerPercent"))->text(), QStringLiteral("2.5"));
    d->press(QStringLiteral("CLOSE"));

    // The other charges: shown amounts for two flats of 2150 Sq.Ft.
    form->openOtherCharges();
    QPointer<ui::SalesDialog> charges = form->openDialog();
    QVERIFY(charges);
    // Looks the row up by name on each call, so it reads what the dialog shows at that moment. A
    // missing row gives an empty text, which fails the comparison.
    auto shown = [&](int list, int row) {
        QWidget *r = charges->findChild<QWidget *>(QStringLiteral("chargeRow%1_%2").arg(list).arg(row));
        return r ? r->findChild<QLabel *>(QStringLiteral("shownAmount"))->text() : QString();
    };
    // The amounts work out to 43000 for the floor rise, 354000 for the club house, 900000 for
    // parking and 59000 for the legal charges. Flat charges count once per flat, hence the factor
    // 2, and 1.18 adds 18 percent GST.
    QCOMPARE(shown(0, 0), currencyFormat(20.0 * (1 * 900 + 1 * 1250))); // floor rise: floor x rate x area
    QCOMPARE(shown(0, 2), currencyFormat(2 * 150000 * 1.18));           // club house with its GST
    QCOMPARE(shown(0, 1), currencyFormat(300000 * 3));                  // parking: value x count
    QCOMPARE(shown(1, 0), currencyFormat(2 * 25000 * 1.18));            // legal charges
    QWidget *clubRow = charges->findChild<QWidget *>(QStringLiteral("chargeRow0_2"));
    tapBookingWidget(clubRow->findChild<QWidget *>(QStringLiteral("tick")));
    // A tick changes the total at once, 900000 + 354000 = 1254000, ahead of SUBMIT. The names and
    // the amount in the form's own field follow when the dialog is submitted.
    QCOMPARE(form->figures().totalOtherCharges, 900000.0 + 354000.0);
    QCOMPARE(form->otherChargeNames(), QStringLiteral("Parking")); // names change at SUBMIT
    screenshot(charges->card(), QStringLiteral("booking-other-charges"));
    QVERIFY(charges->press(QStringLiteral("SUBMIT")));
    QCOMPARE(form->otherChargeNames(), QStringLiteral("Parking, Club House"));
    QCOMPARE(form->field(QStringLiteral("otherCharges"))->text(), currencyFormat(1254000));
}

// The arguments look like those of a sale; it is the flats of tower 202 that turn the form into a
// lease, with yearly and monthly amounts in place of a rate.
void TstBookingForm::leaseRow()
{
    BookaSaleFormView *form = openForm(towerOf(QStringLiteral("202"), QStringLiteral("Tower B")),
                                       BookaSaleFormArgs{.mode = "InventoryNew", .flatNoIds = QStringList{"3101"}, .totalflatAreaCount = "900.0"});
    QVERIFY(waitForFlats(form));
    QCOMPARE(form->bookingType(), QStringLiteral("1"));
    QVERIFY(!form->field(QStringLiteral("rate")));
    QVERIFY(!form->reserveEnabled());
    typeInto(form->field(QStringLiteral("gstPercent")), QStringLiteral("18"));
    typeInto(form->field(QStringLiteral("yearly")), QStringLiteral("120000"));
    // The month is a twelfth of the year, 120000 / 12, written with two decimals. The GST is taken
    // on the yearly amount: 120000 x 18 / 100 = 21600.
    QCOMPARE(form->field(QStringLiteral("monthly"))->text(), QStringLiteral("10000.00"));
    QCOMPARE(form->figures().gstValue, 21600.0);
    // Finding and clicking the button succeeds even though it is disabled; what matters is that no
    // question or refusal appears afterwards.
    QVERIFY(waitUntil([&] { return clickButton(form, QStringLiteral("RESERVE")); })); // grey: nothing
    QVERIFY(noAlertOpen());
}

// The whole road with the screens opening each other: two units tapped in the grid, the form
// filled in, the reservation sent, and the same grid current again at the end.
void TstBookingForm::inventoryToReservation()
{
    auto &b = m_h->backend();
    QWidget *grid = ui::ScreenRegistry::instance().create(sales::AvailableInventoryArgs{.memberShipForm = "0", .saleAccTab = "0"},
                                                          towerOf(QStringLiteral("201"), QStringLiteral("Tower A")));
    auto *inv = qobject_cast<sales::AvailableInventory *>(grid);
    QVERIFY(inv);
    m_h->show(inv);
    QVERIFY(waitUntil([&] { return !inv->floors().isEmpty(); }));
    inv->tapUnit(QStringLiteral("2103"));
    inv->tapUnit(QStringLiteral("2104"));
    QVERIFY(clickButton(inv, QStringLiteral("PROCEED FOR BOOKING")));
    // The grid created this form, so it is picked up from the navigator instead of openForm().
    auto *form = formScreen<BookaSaleFormView>();
    QVERIFY(form);
    QVERIFY(waitForFlats(form));
    QCOMPARE(form->field(QStringLiteral("flatNumbers"))->text(), QStringLiteral("A-103, A-104"));
    typeInto(form->field(QStringLiteral("buyer0")), QStringLiteral("Meera Joshi"));
    // Creates the second buyer's row; the field buyer1 doesn't exist before this call.
    form->addBuyer();
    typeInto(form->field(QStringLiteral("buyer1")), QStringLiteral("Vikram Joshi"));
    typeInto(form->field(QStringLiteral("email")), QStringLiteral("meera.joshi@example.com"));
    typeInto(form->field(QStringLiteral("mobile")), QStringLiteral("9876501234"));
    form->openFinishingPicker();
    ui::ChoiceDialog *finishing = openChoice();
    QVERIFY(finishing && finishing->tapLine(1));
    finishing->press(QStringLiteral("CLOSE"));
    typeInto(form->field(QStringLiteral("rate")), QStringLiteral("7500"));
    QTest::keyClick(form->field(QStringLiteral("rate")), Qt::Key_Return);
    // The committed rate times the area of both flats: 7500 x 2150 = 16125000.
    QCOMPARE(form->field(QStringLiteral("agreement"))->text(), currencyFormat(7500.0 * 2150));
    QCOMPARE(form->field(QStringLiteral("rate"))->text(), QStringLiteral("7500"));
    // No market value was typed, so the basis isn't asked for and the duty is taken on the
    // agreement value: 16125000 x 6 / 100 = 967500.
    tapBookingWidget(form->findChild<QCheckBox *>(QStringLiteral("stampDutyBox")));
    QCOMPARE(form->figures().stampDutyValue, 7500.0 * 2150 * 6 / 100);
    QTest::qWait(60);
    screenshot(m_h->window(), QStringLiteral("booking-form"));
    QVERIFY(waitUntil([&] { return clickButton(form, QStringLiteral("RESERVE")); }));
    ui::MessageAlert *question = waitForAlert();
    QVERIFY(question);
    question->press(QStringLiteral("YES"));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-flat-book-new")));
    const auto sent = b.last(QStringLiteral("ws-set-flat-book-new"));
    // The names are compared in the order they are sent and with the spelling the backend expects,
    // finshing_type and flag_stump_cal included; correcting one would break the request.
    QCOMPARE(sent.fields.keys(),
             (QStringList{"user_id",          "project_id",      "towar_id",           "buyer_name",       "flat_area",
                          "rate_put",         "flat_value",      "flat_market_value",  "brokerage_value",  "sd_value",
                          "total_value",      "finshing_type",   "payment_term_type",  "payment_term_json", "buyer_email",
                          "buyer_number",     "podium_id",       "no_of_park",         "flatList",         "flat_booking_status",
                          "customer_charges", "flag_investor",   "aadhar_no",          "pan_no",           "flat_buyer_id",
                          "parkinglist",      "broker_id",       "broker_percentage",  "flag_stump_cal",   "lead_id",
                          "flat_remark",      "flat_funding_type", "arr_buyer_flatlist", "tds_percentage", "tds_value",
                          "gst_percentage",   "gst_value",       "device_details",     "device_type"}));
    QCOMPARE(sent.field(QStringLiteral("flat_area")), QStringLiteral("2150.0 SqFt"));
    // The stamp duty's recalculation went from the agreement value: the rate is written back.
    QCOMPARE(sent.field(QStringLiteral("rate_put")), QStringLiteral(" 7500.00"));
    QCOMPARE(sent.field(QStringLiteral("flat_value")), QStringLiteral(" 16125000.00")); // the blank after the symbol stays
    QCOMPARE(sent.field(QStringLiteral("sd_value")), QStringLiteral("967500.0"));
    // The total is the agreement value alone. Stamp duty and GST go out in fields of their own and
    // aren't added to it. The amounts are compared as text, so the number of decimals counts too.
    QCOMPARE(sent.field(QStringLiteral("total_value")), QStringLiteral("16125000.0"));
    // The second line of the finishing list, tapped above at position 1, is sent as 2.
    QCOMPARE(sent.field(QStringLiteral("finshing_type")), QStringLiteral("2"));
    QCOMPARE(sent.field(QStringLiteral("flat_booking_status")), QStringLiteral("3"));
    // Empty because this booking is new; a reservation opened from the reserved list sends its
    // existing id here, as the last test shows.
    QCOMPARE(sent.field(QStringLiteral("flat_buyer_id")), QString());
    QCOMPARE(sent.field(QStringLiteral("flat_funding_type")), QStringLiteral("0"));
    // The default 5 percent of 16125000.
    QCOMPARE(sent.field(QStringLiteral("gst_value")), QStringLiteral("806250.00"));
    QCOMPARE(sent.field(QStringLiteral("customer_charges")), QStringLiteral("[]"));
    // The flats and the buyers travel as JSON text inside ordinary form fields, so each has to be
    // parsed on its own.
    const QJsonArray flats = QJsonDocument::fromJson(sent.field(QStringLiteral("flatList")).toUtf8()).array();
    QCOMPARE(flats.size(), 2);
    QCOMPARE(flats.at(1).toObject().value(QStringLiteral("flat_name")).toString(), QStringLiteral("A-104"));
    QCOMPARE(flats.at(0).toObject().value(QStringLiteral("isSelected")).toBool(), true);
    const QJsonArray buyers = QJsonDocument::fromJson(sent.field(QStringLiteral("arr_buyer_flatlist")).toUtf8()).array();
    QCOMPARE(buyers.size(), 2);
    // The form has one mobile field, and its number is written to the first buyer's contact.
    QCOMPARE(buyers.at(0).toObject().value(QStringLiteral("mobile_number")).toString(), QStringLiteral("9876501234"));
    QCOMPARE(buyers.at(1).toObject().value(QStringLiteral("buyer_name")).toString(), QStringLiteral("Vikram Joshi"));
    ui::MessageAlert *done = nullptr;
    // Polls until the message matches, because the question just answered may still be found as
    // the open alert before the success message replaces it.
    QVERIFY(waitUntil([&] { return (done = waitForAlert()) && done->message() == QLatin1String("Successfully updated your flat details."); }));
    done->press(QStringLiteral("CLOSE"));
    // Compares the pointer, not just the type: the user must come back to the very grid he left,
    // not to a new one.
    QCOMPARE(formScreen<sales::AvailableInventory>(), inv);
}

// A reserved booking whose answer has no buyer contacts: the form opened from
// the reserved list still has its first buyer, and the e-mail and mobile typed
// reach the reservation.
void TstBookingForm::reservedBookingWithoutContacts()
{
    auto &b = m_h->backend();
    // The booking has a buyer name but no list of contacts, which is the case under test. It
    // replaces the fixture's answer until the end of the test.
    b.on(QStringLiteral("ws-get-flat-buyer-request"), FakeBackend::json(
        "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"flat_buyer_request\":[{\"flat_buyer_id\":\"8802\",\"flat_id_fk\":\"2102\","
        "\"flat_buyer_order_no\":\"SH-8802\",\"flat_buyer_name\":\"Kiran Rao\",\"flat_funding_type\":\"0\",\"flag_investor\":\"0\","
        "\"flat_booking_type\":\"0\",\"flat_area\":\"900 SqFt\",\"flat_rate_cal\":\"7500\",\"flat_value\":\"6750000\","
        "\"flat_total_value\":\"6750000\",\"no_of_parking\":\"0\",\"selected_flat\":[{\"flat_id\":\"2102\",\"flat_name\":\"A-102\"}]}]}}"));
    auto *list = new bookings::BookingListingView(towerOf(QStringLiteral("201"), QStringLiteral("Tower A")),
                                                  {bookings::kReserve, false, QStringLiteral("0"), QStringLiteral("0")});
    m_h->show(list);
    QVERIFY(waitUntil([&] { return list->list()->rowCount() == 1; }));
    // The list opens the form by itself on a tap, so the arguments are those the listing builds
    // from the answer above.
    tapBookingWidget(list->list()->cardForRow(0));
    auto *form = formScreen<BookaSaleFormView>();
    QVERIFY(form);
    QVERIFY(waitForFlats(form));
    // One contact has to be there although the answer had none; without it the typed e-mail and
    // mobile would have nowhere to go.
    QCOMPARE(form->buyerContacts()->size(), 1);
    QVERIFY(form->findChild<QToolButton *>(QStringLiteral("addBuyer")));
    typeInto(form->field(QStringLiteral("email")), QStringLiteral("kiran.rao@example.com"));
    typeInto(form->field(QStringLiteral("mobile")), QStringLiteral("9876501234"));
    // The contact is updated while typing, before RESERVE is pressed.
    QCOMPARE(form->buyerContacts()->first().emailid, QStringLiteral("kiran.rao@example.com"));
    QVERIFY(waitUntil([&] { return clickButton(form, QStringLiteral("RESERVE")); }));
    ui::MessageAlert *question = waitForAlert();
    QVERIFY(question);
    QCOMPARE(question->message(), QStringLiteral("Are you sure, you want to reserve a flat?."));
    question->press(QStringLiteral("YES"));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-flat-book-new")));
    const auto sent = b.last(QStringLiteral("ws-set-flat-book-new"));
    QCOMPARE(sent.field(QStringLiteral("buyer_email")), QStringLiteral("kiran.rao@example.com"));
    QCOMPARE(sent.field(QStringLiteral("buyer_number")), QStringLiteral("9876501234"));
    // The id from the list's answer goes along, which ties the request to the existing booking.
    QCOMPARE(sent.field(QStringLiteral("flat_buyer_id")), QStringLiteral("8802"));
    const QJsonArray buyers = QJsonDocument::fromJson(sent.field(QStringLiteral("arr_buyer_flatlist")).toUtf8()).array();
    QCOMPARE(buyers.size(), 1);
    // The e-mail and mobile are sent twice, as fields of their own and inside the buyer's entry,
    // and both must carry what was typed.
    QCOMPARE(buyers.at(0).toObject().value(QStringLiteral("emailid")).toString(), QStringLiteral("kiran.rao@example.com"));
    QCOMPARE(buyers.at(0).toObject().value(QStringLiteral("mobile_number")).toString(), QStringLiteral("9876501234"));
    b.on(QStringLiteral("ws-get-flat-buyer-request"), [this](const FakeBackend::Request &req) { return m_demo->answer(req); });
    closeAllDialogs();
}

ORVANE_TEST_MAIN(TstBookingForm)
#include "tst_bookingform.moc"
