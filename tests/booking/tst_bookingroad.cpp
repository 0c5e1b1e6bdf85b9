// The whole booking road on the demo, with the program's own registrations
// and the demo backend's own fixtures, from the inventory grid to the
// submission and back: two Tower A flats booked for two buyers with a rate,
// a charge, parking and a PAN file; a Tower B lease; and the reserved Gold
// membership of Riverside Towers taken from its tile to its booking. Each
// road checks what the server received and where "CLOSE" leaves the user.

#include "TestMain.h"
#include "DemoWalk.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/BuyerDetailsViewEndBuyer.h"
#include "modules/booking/MembershipFormView.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/SetLeasepaymenttermsview.h"
#include "modules/paymentterms/TenureDialog.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/Sales.h"
#include "modules/sales/FlatTile.h"
#include "ui/SalesDialog.h"
#include "ui/Alerts.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::testing;
using orvane::paymentterms::BookingPreviewView;

namespace {

// Sets just the two id and name pairs that tell the roads apart; whatever else the context holds
// keeps its default. The ids come back later as project_id and towar_id in the booking requests.
ProjectContext roadContext(const QString &projectId, const QString &projectName, const QString &towerId, const QString &towerName)
{
    ProjectContext c;
    c.projectId = projectId;
    c.projectName = projectName;
    c.towerId = towerId;
    c.towerName = towerName;
    return c;
}

// The sample documents drawn for these walks.
QString roadSample(const QString &name)
{
    // The root comes from an environment variable of the test run. When it is unset the path
    // starts at "/tests", and the sale road's check that the samples exist stops there.
    return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tests/booking/samples/") + name;
}

// A file that can't be opened reads as an empty array, just like an empty file. Check that the
// file exists before using the result as an expected value.
QByteArray roadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for the navigator's current screen to be a T that is also visible, since a tap needs a
// shown widget. The result is null when another kind of screen is still current at the last poll,
// so each caller checks it with QVERIFY before going on.
template <class T>
T *roadScreen()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// Clicks the centre of the widget in its own coordinates, then runs the pending events so that
// posted work is done before the next step. QVERIFY returns from this helper alone: on a null
// widget the failure is recorded, but the calling road runs on to its own next check.
void roadTap(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Selecting everything first makes the typed text replace a prefilled value instead of adding to
// it. The text goes in as key presses, so the field's validators and edit signals act as they do
// for a user. As in roadTap, a null field fails here without stopping the caller.
void roadType(QLineEdit *e, const QString &text)
{
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Text that isn't a JSON array gives an empty array. Its at(0) is then an undefined value that
// reads as an empty string, so a malformed field shows up as a failed comparison and not as a
// crash.
QJsonArray roadArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// A button of one buyer block, by its caption.
QPushButton *roadBlockButton(QWidget *step, int block, const QString &caption)
{
    // Blocks count from 0, so buyerBlock1 is the co-buyer's. Searching inside one block matters
    // because the blocks repeat the same captions. A missing block or caption gives null, which
    // roadTap reports.
    QWidget *b = step->findChild<QWidget *>(QStringLiteral("buyerBlock%1").arg(block));
    if (!b)
        return nullptr;
    for (QPushButton *p : b->findChildren<QPushButton *>())
        if (p->text() == caption)
            return p;
    return nullptr;
}

// Closes the sales dialogs too (a tap outside does not close them).
void roadCloseDialogs()
{
    // topLevelWidgets returns its own list, so finishing a dialog doesn't change what the loop
    // walks over. Dialogs that are already hidden are passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ui::SalesDialog *>(w); d && d->isVisible())
            d->finish();
    closeAllDialogs();
}

} // namespace

// Each test slot is one road, and init and cleanup run around each of them, so no road relies on
// what another left behind. The demo window and backend are the exception: they are built once and
// shared.
class TstBookingRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
        // This setting is process-wide, which is why cleanupTestCase clears it again. The sale
        // road expects the value back in the Authorization header of its booking request.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("road-upload-value");
    }
    // Puts the shared state back before each road. Dialogs close before the navigator drops the
    // screens they may have been opened from.
    void init()
    {
        roadCloseDialogs();
        ui::Navigator::instance().clear();
        // A road that stops early can leave a queued file behind, and the next road's upload would
        // then take the wrong one.
        ui::FilePicker::clearAnswers();
        // The roads check that a booking service was called exactly once, or not at all, so calls
        // made by earlier roads must not be counted.
        m_walk->backend().clearRequests();
        m_walk->fixtures().forget(); // each road starts from the demo's own inventory
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    // Qt Test calls this after a failed road too, so a dialog or screen left open at the point of
    // failure doesn't reach the next one.
    void cleanup()
    {
        roadCloseDialogs();
        ui::Navigator::instance().clear();
    }
    // The walk goes last, after the dialogs that were opened over it are closed and the setting is
    // cleared.
    void cleanupTestCase()
    {
        roadCloseDialogs();
        Settings::instance().mutableValues().uploadToken.clear();
        m_walk.reset();
    }

    void saleOfTwoTowerAFlats();
    void leaseOfATowerBFlat();
    void reservedMembershipOfRiverside();
    void riversideTilesOpenTheMembershipForm();

private:
    // Opens the inventory grid and returns it once it can be tapped. The membership argument is
    // "1" for the Riverside roads and "0" for the towers. Null means that the screen was refused,
    // didn't come up or stayed without tiles.
    sales::AvailableInventory *openInventory(const ProjectContext &ctx, const QString &membership)
    {
        if (!ui::openScreen(sales::AvailableInventoryArgs{.memberShipForm = membership, .saleAccTab = "1"}, ctx))
            return nullptr;
        auto *inv = roadScreen<sales::AvailableInventory>();
        // The tiles arrive after the screen does. Without this wait tileOf could search a grid
        // that is still empty.
        if (!inv || !waitUntil([&] { return !inv->tiles().isEmpty(); }))
            return nullptr;
        return inv;
    }
    // Takes the whole window; the calendar picture in the membership road calls screenshot itself
    // because it wants only the dialog's card.
    void shot(const QString &name)
    {
        QTest::qWait(60); // the last layout pass
        screenshot(m_walk->window(), name);
    }

    // Made in initTestCase and released in cleanupTestCase, so it can be used in init and in the
    // roads but not in the constructor.
    std::unique_ptr<DemoWalk> m_walk;
};

// Walks inventory, booking form, buyer step, payment terms and preview in turn. What is typed on
// one screen is checked again in the single request sent at the end, so a changed input here needs
// its expected value changed there too.
void TstBookingRoad::saleOfTwoTowerAFlats()
{
    auto &b = m_walk->backend();
    auto &nav = ui::Navigator::instance();
    sales::AvailableInventory *inv = openInventory(roadContext("101", "Skyline Heights", "201", "Tower A"), QStringLiteral("0"));
    QVERIFY(inv);
    // Tiles are found by flat id, while the form and the request show flat names: ids 2103 and
    // 2104 are A-103 and A-104.
    roadTap(inv->tileOf(QStringLiteral("2103")));
    roadTap(inv->tileOf(QStringLiteral("2104")));
    QCOMPARE(inv->selectedFlats(), (QStringList{"2103", "2104"}));
    QVERIFY(clickButton(inv, QStringLiteral("PROCEED FOR BOOKING")));

    // ---- the booking form: two buyers, a rate, parking and a charge ----
    auto *form = roadScreen<booking::BookaSaleFormView>();
    QVERIFY(form);
    // The screen is visible before its data is in. The area field is part of the condition because
    // the steps below use the fields directly, and those must have been built.
    QVERIFY(waitUntil([&] { return form->isLoaded() && !form->flats().isEmpty() && form->field(QStringLiteral("area")); }));
    QCOMPARE(form->field(QStringLiteral("flatNumbers"))->text(), QStringLiteral("A-103, A-104"));
    roadType(form->field(QStringLiteral("buyer0")), QStringLiteral("Meera Joshi"));
    roadTap(form->findChild<QToolButton *>(QStringLiteral("addBuyer")));
    roadType(form->field(QStringLiteral("buyer1")), QStringLiteral("Vikram Joshi"));
    roadType(form->field(QStringLiteral("email")), QStringLiteral("meera.joshi@example.com"));
    roadType(form->field(QStringLiteral("mobile")), QStringLiteral("9876501234"));
    roadType(form->field(QStringLiteral("rate")), QStringLiteral("7500"));
    // Return ends the entry of the rate before the agreement value is read. The expected amount is
    // 7500 x 2150 = 16125000, put through the program's own currencyFormat so that the check
    // follows its money format.
    QTest::keyClick(form->field(QStringLiteral("rate")), Qt::Key_Return);
    QCOMPARE(form->field(QStringLiteral("agreement"))->text(), currencyFormat(7500.0 * 2150));
    // Ticking the box alone fills in the count and the numbers: three places, P1-03, P1-05 and
    // P1-06. The same three are expected in no_of_park and parkinglist.
    roadTap(form->findChild<QCheckBox *>(QStringLiteral("includeParking")));
    QCOMPARE(form->field(QStringLiteral("parkingCount"))->text(), QStringLiteral("3"));
    QCOMPARE(form->parkingNumbersText(), QStringLiteral("P1-03, P1-05, P1-06"));
    QTest::keyClick(form->field(QStringLiteral("parkingCount")), Qt::Key_Return);
    form->openOtherCharges();
    // QPointer turns null by itself if the dialog is deleted, so the pointer doesn't dangle once
    // SUBMIT has closed it.
    QPointer<ui::SalesDialog> charges = form->openDialog();
    QVERIFY(charges);
    QWidget *clubRow = charges->findChild<QWidget *>(QStringLiteral("chargeRow0_2"));
    QVERIFY(clubRow);
    // Only the Club House row is ticked here. Parking, ticked on the form before, is expected to
    // stay in the list of charges beside it.
    roadTap(clubRow->findChild<QWidget *>(QStringLiteral("tick")));
    QVERIFY(charges->press(QStringLiteral("SUBMIT")));
    QCOMPARE(form->otherChargeNames(), QStringLiteral("Parking, Club House"));
    QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
    // An alert here means that the form refused to go on, and its message becomes the failure
    // text. Without this the road would fail at the next screen with nothing but a null pointer.
    // When all is well no alert comes and the short wait runs out.
    if (ui::MessageAlert *refused = waitForAlert(300))
        QFAIL(qPrintable(refused->message()));

    // ---- the buyer step: the co-buyer's numbers, a PAN and an Aadhaar file ----
    auto *step = roadScreen<booking::BuyerDetailsViewEndBuyer>();
    QVERIFY(step);
    QCOMPARE(step->blockCount(), 2);
    QCOMPARE(step->field(0, QStringLiteral("Buyer's Name"))->text(), QStringLiteral("Meera Joshi"));
    QCOMPARE(step->field(1, QStringLiteral("Buyer's Name"))->text(), QStringLiteral("Vikram Joshi"));
    roadType(step->field(0, QStringLiteral("Pan Card No.")), QStringLiteral("ABCPJ1234K"));
    roadType(step->field(1, QStringLiteral("Mobile Number")), QStringLiteral("9876505678"));
    roadType(step->field(1, QStringLiteral("Pan Card No.")), QStringLiteral("BCDVJ5678L"));
    roadType(step->field(1, QStringLiteral("Adhar Card No.")), QStringLiteral("567856785678"));
    const QString pan = roadSample(QStringLiteral("pan-sample.png"));
    const QString aadhaar = roadSample(QStringLiteral("aadhaar-sample.png"));
    // Checked before the uploads because roadBytes gives an empty array for a missing file, which
    // would make the byte comparisons at the end meaningless.
    QVERIFY(QFile::exists(pan) && QFile::exists(aadhaar));
    // The answer must be queued before the tap, as the tap is what asks the picker for a file. One
    // answer is queued for each upload, right before its button.
    ui::FilePicker::queueAnswer({pan});
    roadTap(roadBlockButton(step, 0, QStringLiteral("Upload Pan Card")));
    QVERIFY(waitUntil([&] { return step->panUploads()->size() == 1; }));
    ui::FilePicker::queueAnswer({aadhaar});
    roadTap(roadBlockButton(step, 1, QStringLiteral("Upload Aadhaar Card")));
    QVERIFY(waitUntil([&] { return step->aadharUploads()->size() == 1; }));
    // The upload remembers the block it was made in, counted from 0. This index returns as the
    // ending of the part name aadhar_image_1.
    QCOMPARE(step->aadharUploads()->first().index, 1);
    // What the blocks wrote is in the form's own list.
    QCOMPARE(form->buyerContacts()->at(1).pan, QStringLiteral("BCDVJ5678L"));
    shot(QStringLiteral("road-buyer-step-two-buyers"));
    auto *scroll = step->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QWidget *coBuyer = step->findChild<QWidget *>(QStringLiteral("buyerBlock1"));
    QVERIFY(coBuyer);
    // mapTo gives the block's top edge in the coordinates of the scrolled content, which is the
    // scroll value that brings it to the top of the view. The scroll bar limits the value to its
    // range if the content is too short for that.
    scroll->verticalScrollBar()->setValue(coBuyer->mapTo(scroll->widget(), QPoint(0, 0)).y());
    shot(QStringLiteral("road-buyer-step-co-buyer"));
    QVERIFY(clickButton(step, QStringLiteral("SET PAYMENT TERMS")));

    // ---- the payment terms: a template ----
    auto *terms = roadScreen<paymentterms::PaymentTermsView>();
    QVERIFY(terms);
    QVERIFY(waitUntil([&] { return terms->isLoaded(); }));
    QVERIFY(clickButton(terms, QStringLiteral("Slab Wise Payment")));
    terms->openTemplateChooser();
    auto *chooser = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(chooser);
    QVERIFY(chooser->tapLine(1)); // Down Payment Plan
    // The three rows of the chosen plan must be in place before the total is read; the request is
    // later expected to carry the same three terms.
    QVERIFY(waitUntil([&] { return terms->shownRows() == 3; }));
    QCOMPARE(terms->totalPercentText(), QStringLiteral("100.00 %"));
    shot(QStringLiteral("road-payment-terms"));
    QVERIFY(clickButton(terms, QStringLiteral("PREVIEW BOOKING")));

    // ---- the preview and the booking ----
    auto *preview = roadScreen<BookingPreviewView>();
    QVERIFY(preview);
    QCOMPARE(preview->kind(), BookingPreviewView::Kind::Sale);
    QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
    // Qt reads a single ampersand in a caption as a shortcut mark, so the button's text holds "&&"
    // and the lookup must use that spelling. The next check undoes the doubling to compare what
    // the user sees.
    QVERIFY(findButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
    QCOMPARE(findButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK"))->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
             QStringLiteral("SET PAYMENT TERMS & BOOK"));
    // BOOK is on once the preview is on screen.
    QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
    QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
    ui::MessageAlert *done = waitForAlert(5000);
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Successfully Sent For Approval"));
    // Exactly one call: a booking sent twice by the same press would fail here.
    QCOMPARE(b.count(QStringLiteral("ws-set-flat-book-new")), 1);
    const auto sent = b.last(QStringLiteral("ws-set-flat-book-new"));
    QCOMPARE(sent.field(QStringLiteral("project_id")), QStringLiteral("101"));
    QCOMPARE(sent.field(QStringLiteral("towar_id")), QStringLiteral("201"));
    // An End Buyer booking names its buyers in arr_buyer_flatlist; the single
    // name field belongs to an Investor booking.
    QCOMPARE(sent.field(QStringLiteral("buyer_name")), QString());
    QCOMPARE(sent.field(QStringLiteral("buyer_number")), QStringLiteral("9876501234"));
    QCOMPARE(sent.field(QStringLiteral("buyer_email")), QStringLiteral("meera.joshi@example.com"));
    QCOMPARE(sent.field(QStringLiteral("no_of_park")), QStringLiteral("3"));
    QCOMPARE(roadArray(sent.field(QStringLiteral("payment_term_json"))).size(), 3);
    const QJsonArray flats = roadArray(sent.field(QStringLiteral("flatList")));
    QCOMPARE(flats.size(), 2);
    QCOMPARE(flats.at(0)[QStringLiteral("flat_name")].toString(), QStringLiteral("A-103"));
    QCOMPARE(flats.at(1)[QStringLiteral("flat_name")].toString(), QStringLiteral("A-104"));
    const QJsonArray buyers = roadArray(sent.field(QStringLiteral("arr_buyer_flatlist")));
    QCOMPARE(buyers.size(), 2);
    QCOMPARE(buyers.at(0)[QStringLiteral("buyer_name")].toString(), QStringLiteral("Meera Joshi"));
    QCOMPARE(buyers.at(0)[QStringLiteral("pan")].toString(), QStringLiteral("ABCPJ1234K"));
    QCOMPARE(buyers.at(1)[QStringLiteral("buyer_name")].toString(), QStringLiteral("Vikram Joshi"));
    QCOMPARE(buyers.at(1)[QStringLiteral("mobile_number")].toString(), QStringLiteral("9876505678"));
    QCOMPARE(buyers.at(1)[QStringLiteral("aadhar")].toString(), QStringLiteral("567856785678"));
    QStringList chargeNames;
    // Charges are looked for by name and not by position or number, so the list may hold others as
    // well. The names found are printed on failure.
    for (const QJsonValue &c : roadArray(sent.field(QStringLiteral("customer_charges"))))
        chargeNames << c[QStringLiteral("name")].toString();
    QVERIFY2(chargeNames.contains(QStringLiteral("Parking")) && chargeNames.contains(QStringLiteral("Club House")), qPrintable(chargeNames.join(", ")));
    QCOMPARE(roadArray(sent.field(QStringLiteral("parkinglist"))).size(), 3);
    // The number in a part name is the buyer's block, not the file's place in the request: the PAN
    // came from block 0 and the Aadhaar from block 1. Comparing the bytes shows that the files
    // arrive unchanged.
    const auto files = sent.fileParts();
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0).name, QStringLiteral("pan_image_0"));
    QCOMPARE(files.at(0).fileName, QStringLiteral("pan-sample.png"));
    QCOMPARE(files.at(0).data, roadBytes(pan));
    QCOMPARE(files.at(1).name, QStringLiteral("aadhar_image_1"));
    QCOMPARE(files.at(1).fileName, QStringLiteral("aadhaar-sample.png"));
    QCOMPARE(files.at(1).data, roadBytes(aadhaar));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer road-upload-value"));

    // ---- CLOSE: back on the inventory ----
    QVERIFY(done->press(QStringLiteral("CLOSE")));
    // The same inventory object must be current again, not a new one. A depth of 1 shows that the
    // form, buyer step, terms and preview have all left the stack.
    QVERIFY(waitUntil([&] { return nav.current() == inv; }));
    QCOMPARE(nav.depth(), 1);
}

void TstBookingRoad::leaseOfATowerBFlat()
{
    auto &b = m_walk->backend();
    auto &nav = ui::Navigator::instance();
    sales::AvailableInventory *inv = openInventory(roadContext("101", "Skyline Heights", "202", "Tower B"), QStringLiteral("0"));
    QVERIFY(inv);
    roadTap(inv->tileOf(QStringLiteral("3101")));
    QVERIFY(clickButton(inv, QStringLiteral("PROCEED FOR BOOKING")));
    auto *form = roadScreen<booking::BookaSaleFormView>();
    QVERIFY(form);
    QVERIFY(waitUntil([&] { return form->isLoaded() && !form->flats().isEmpty() && form->field(QStringLiteral("area")); }));
    // Nobody picks a booking type on this road: the form opened on the Tower B flat must already
    // be of type "1", the one with the yearly and monthly rent fields.
    QCOMPARE(form->bookingType(), QStringLiteral("1"));
    QCOMPARE(form->field(QStringLiteral("flatNumbers"))->text(), QStringLiteral("B-101"));
    roadType(form->field(QStringLiteral("buyer0")), QStringLiteral("Rohan Desai"));
    roadType(form->field(QStringLiteral("email")), QStringLiteral("rohan.desai@example.in"));
    roadType(form->field(QStringLiteral("mobile")), QStringLiteral("9822055555"));
    roadType(form->field(QStringLiteral("gstPercent")), QStringLiteral("18"));
    roadType(form->field(QStringLiteral("yearly")), QStringLiteral("120000"));
    // The monthly rent follows from the yearly one: 120000 / 12 = 10000.00. No Return is needed
    // here, as it is updated while typing.
    QCOMPARE(form->field(QStringLiteral("monthly"))->text(), QStringLiteral("10000.00"));
    QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
    if (ui::MessageAlert *refused = waitForAlert(300))
        QFAIL(qPrintable(refused->message()));
    auto *step = roadScreen<booking::BuyerDetailsViewEndBuyer>();
    QVERIFY(step);
    roadType(step->field(0, QStringLiteral("Pan Card No.")), QStringLiteral("BCDEF2345G"));
    ui::FilePicker::queueAnswer({roadSample(QStringLiteral("pan-sample.png"))});
    roadTap(roadBlockButton(step, 0, QStringLiteral("Upload Pan Card")));
    QVERIFY(waitUntil([&] { return step->panUploads()->size() == 1; }));
    QVERIFY(clickButton(step, QStringLiteral("SET PAYMENT TERMS")));

    auto *schedule = roadScreen<paymentterms::SetLeasepaymenttermsview>();
    QVERIFY(schedule);
    QCOMPARE(schedule->title(), QStringLiteral("SKYLINE HEIGHTS")); // the inventory hands no tower name on
    schedule->showYearSelectionDialog();
    QVERIFY(schedule->yearDialog());
    QVERIFY(schedule->yearDialog()->tapLine(0)); // 1 Year
    QVERIFY(waitUntil([&] { return schedule->tenureBoxText() == QLatin1String("1 Year"); }));
    QVERIFY(clickButton(schedule, QStringLiteral("Set Tenure Details")));
    QVERIFY(schedule->tenureDialog());
    // A fixed date keeps the schedule the same whatever day the test runs.
    schedule->tenureDialog()->setStartDate(QDate(2027, 1, 1));
    QVERIFY(schedule->tenureDialog()->dialog()->press(QStringLiteral("Save")));
    // The preview is asked for only once the saved tenure has produced its schedule. One year
    // gives the twelve terms expected in payment_term_json.
    QVERIFY(waitUntil([&] { return schedule->state().scheduleSet; }));
    QVERIFY(clickButton(schedule, QStringLiteral("PREVIEW BOOKING")));

    auto *preview = roadScreen<BookingPreviewView>();
    QVERIFY(preview);
    QCOMPARE(preview->kind(), BookingPreviewView::Kind::Lease);
    QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
    // BOOK is on once the preview is on screen.
    QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
    QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
    ui::MessageAlert *done = waitForAlert(5000);
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Successfully Sent For Approval"));
    QCOMPARE(b.count(QStringLiteral("ws-set-flat-lease-book")), 1);
    const auto sent = b.last(QStringLiteral("ws-set-flat-lease-book"));
    QCOMPARE(sent.field(QStringLiteral("towar_id")), QStringLiteral("202"));
    QCOMPARE(sent.field(QStringLiteral("buyer_name")), QString());
    QCOMPARE(roadArray(sent.field(QStringLiteral("arr_buyer_flatlist"))).at(0)[QStringLiteral("buyer_name")].toString(), QStringLiteral("Rohan Desai"));
    // Despite its name, this field carries the yearly rent typed on the form, not a number of
    // years.
    QCOMPARE(sent.field(QStringLiteral("lease_year")), QStringLiteral("120000"));
    const QJsonArray flats = roadArray(sent.field(QStringLiteral("flatList")));
    QCOMPARE(flats.size(), 1);
    QCOMPARE(flats.at(0)[QStringLiteral("flat_id")].toString(), QStringLiteral("3101"));
    QCOMPARE(roadArray(sent.field(QStringLiteral("payment_term_json"))).size(), 12);
    QCOMPARE(roadArray(sent.field(QStringLiteral("arr_buyer_flatlist"))).at(0)[QStringLiteral("pan")].toString(), QStringLiteral("BCDEF2345G"));
    QCOMPARE(sent.fileParts().size(), 1);
    QCOMPARE(sent.fileParts().first().name, QStringLiteral("pan_image_0"));
    QVERIFY(done->press(QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return nav.current() == inv; }));
    QCOMPARE(nav.depth(), 1);
}

void TstBookingRoad::reservedMembershipOfRiverside()
{
    auto &b = m_walk->backend();
    auto &nav = ui::Navigator::instance();
    sales::AvailableInventory *inv = openInventory(roadContext("103", "Riverside Towers", "301", "River Tower 1"), QStringLiteral("1"));
    QVERIFY(inv);
    QCOMPARE(inv->tiles().size(), 6);
    sales::FlatTile *reserved = inv->tileOf(QStringLiteral("3202"));
    QVERIFY(reserved);
    // Shows that the tile is drawn as reserved before it is tapped. QColor ignores the leading FF
    // when built from such a number, so only red, green and blue 32 5E A8 are compared.
    QCOMPARE(reserved->bandColour(), QColor(0xFF325EA8));
    shot(QStringLiteral("road-riverside-inventory"));
    // A reserved tile leads straight to its form; there is no selection and no PROCEED FOR BOOKING
    // as with free flats.
    roadTap(reserved);

    // ---- the reservation's form, prefilled ----
    auto *form = roadScreen<booking::MembershipFormView>();
    QVERIFY(form);
    QVERIFY(waitUntil([&] { return form->loaded(); }));
    // The reservation's buyer id goes out with the flat list request and comes back as
    // flat_buyer_id in the booking, which ties the booking to this reservation.
    QCOMPARE(b.last(QStringLiteral("ws-get-flat-list-by-project")).field(QStringLiteral("buyer_id")), QStringLiteral("9901"));
    QCOMPARE(form->title(), QStringLiteral("RIVERSIDE TOWERS BOOK A SALE"));
    QCOMPARE(form->memberType(), QStringLiteral("Gold"));
    // The keys are the form's row labels, and the " *" is part of the label: a row looked up
    // without it would be a different key.
    const QList<QPair<QString, QString>> prefilled = {
        {"Member Name *", "Kavita Rao"},
        {"Member D.O.B *", "07-03-1984"},
        {"Spouse Name", "Vikram Rao"},
        {"Child1", "Ira Rao"},
        {"Child2", "Kabir Rao"},
        {"Mobile Number *", "9820012345"},
        {"Email *", "kavita.rao@example.in"},
        {"Residential Address *", "12 Marine Drive, Mumbai 400020"},
        {"Correspondence Address *", "Flat 7, Sea Breeze, Worli, Mumbai 400018"},
        {"Membership Period *", "10 Years"},
        {"Membership Amount *", currencyFormat(100000)},
        {"Aadhar No. *", "432143214321"},
    };
    for (const auto &[row, value] : prefilled)
        QCOMPARE(form->text(row), value);
    QCOMPARE(form->selectedFlatIds(), QStringList{"3202"});
    // The reservation as prefilled must already pass the form's own check, before anything is
    // entered by hand.
    QVERIFY(!form->checkProblem());
    shot(QStringLiteral("road-membership-reserved"));

    // A tap on a date row opens its calendar (on today: the prefill leaves the picked dates empty).
    auto *dob = qobject_cast<QLineEdit *>(form->fieldWidget(QStringLiteral("Spouse D.O.B")));
    QVERIFY(dob);
    QTest::mouseClick(dob, Qt::LeftButton, {}, dob->rect().center());
    auto *calendar = waitForTopLevel<ui::CalendarDateDialog>();
    QVERIFY(calendar);
    QTest::qWait(60);
    screenshot(calendar->card(), QStringLiteral("road-membership-date-picker"));
    calendar->pickDay(QDate(1981, 8, 16));
    QVERIFY(calendar->press(QStringLiteral("OK")));
    // The picked day, 16 August 1981, is shown day first as 16-08-1981, and the booking sends it
    // in the same form as spouse_dob.
    QVERIFY(waitUntil([&] { return form->text(QStringLiteral("Spouse D.O.B")) == QLatin1String("16-08-1981"); }));
    QVERIFY(noAlertOpen());

    // ---- PROCEED, the payment terms, the preview and the booking ----
    QVERIFY(clickButton(form, QStringLiteral("PROCEED")));
    auto *terms = roadScreen<paymentterms::PaymentTermsView>();
    QVERIFY(terms);
    QVERIFY(waitUntil([&] { return terms->isLoaded(); }));
    QCOMPARE(terms->entry().memberShipform, QStringLiteral("1"));
    QVERIFY(clickButton(terms, QStringLiteral("Slab Wise Payment")));
    // No template is chosen on this road: the slab-wise terms must add up to the full amount as
    // they come.
    QCOMPARE(terms->totalPercentText(), QStringLiteral("100.00 %"));
    QVERIFY(clickButton(terms, QStringLiteral("PREVIEW BOOKING")));
    auto *preview = roadScreen<BookingPreviewView>();
    QVERIFY(preview);
    QCOMPARE(preview->kind(), BookingPreviewView::Kind::Membership);
    QVERIFY(waitUntil([&] { return preview->body() == BookingPreviewView::Body::Shown; }));
    QCOMPARE(preview->temporaryFileName(), QStringLiteral("membership-preview-riverside.pdf"));
    QCOMPARE(b.last(QStringLiteral("ws-template-flat-sell-before")).field(QStringLiteral("buyer_name")), QStringLiteral("Kavita Rao"));
    QTest::qWait(300); // the page is rendered in the background
    shot(QStringLiteral("road-membership-preview"));
    // BOOK is on once the preview is on screen.
    QVERIFY(waitUntil([preview] { return preview->bookButton()->isEnabled(); }, 10000));
    QVERIFY(clickButton(preview, QStringLiteral("SET PAYMENT TERMS && BOOK")));
    ui::MessageAlert *done = waitForAlert(5000);
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Successfully updated your flat details."));
    QCOMPARE(b.count(QStringLiteral("ws-set-flat-member-book")), 1);
    // A membership has a booking service of its own, so the one for sales must not have been
    // called.
    QCOMPARE(b.count(QStringLiteral("ws-set-flat-book-new")), 0);
    const auto sent = b.last(QStringLiteral("ws-set-flat-member-book"));
    // Apart from spouse_dob, which was picked in the calendar, these values come from the opened
    // project and the reservation. child_2_dob was not among the rows checked above, so it is
    // checked only here.
    const QList<QPair<const char *, QString>> expected = {
        {"project_id", "103"}, {"towar_id", "301"}, {"buyer_name", "Kavita Rao"}, {"flat_buyer_id", "9901"},
        {"flag_investor", "0"}, {"member_dob", "07-03-1984"}, {"spouse_name", "Vikram Rao"}, {"spouse_dob", "16-08-1981"},
        {"child_name_1", "Ira Rao"}, {"child_name_2", "Kabir Rao"}, {"child_2_dob", "02-02-2016"},
        {"residential_address", "12 Marine Drive, Mumbai 400020"}, {"member_ship_period", "10 Years"}, {"member_aadhar_no", "432143214321"}};
    for (const auto &[name, value] : expected)
        QCOMPARE(sent.field(QString::fromLatin1(name)), value);
    QCOMPARE(roadArray(sent.field(QStringLiteral("flatList"))).at(0)[QStringLiteral("flat_id")].toString(), QStringLiteral("3202"));
    QVERIFY(done->press(QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return nav.current() == inv; }));
    QCOMPARE(nav.depth(), 1);
}

// Free club flats chosen on Riverside's grid open the membership form on them.
void TstBookingRoad::riversideTilesOpenTheMembershipForm()
{
    // With free flats the form has no reservation to draw on, so the member's name is expected to
    // be empty at the end.
    sales::AvailableInventory *inv = openInventory(roadContext("103", "Riverside Towers", "301", "River Tower 1"), QStringLiteral("1"));
    QVERIFY(inv);
    roadTap(inv->tileOf(QStringLiteral("3201")));
    roadTap(inv->tileOf(QStringLiteral("3101")));
    roadTap(inv->tileOf(QStringLiteral("3001"))); // the club house itself is not for sale
    // The selection keeps the order of the taps, 3201 before 3101, and the tap on 3001 adds
    // nothing. The form puts them in order: 3101 first, shown as R1-101, R1-201.
    QCOMPARE(inv->selectedFlats(), (QStringList{"3201", "3101"}));
    QVERIFY(clickButton(inv, QStringLiteral("PROCEED FOR BOOKING")));
    auto *form = roadScreen<booking::MembershipFormView>();
    QVERIFY(form);
    QVERIFY(waitUntil([&] { return form->loaded(); }));
    QCOMPARE(form->text(QStringLiteral("Flat Number")), QStringLiteral("R1-101, R1-201"));
    QCOMPARE(form->selectedFlatIds(), (QStringList{"3101", "3201"}));
    QCOMPARE(form->flatAreaValue(), 2650.0);
    QCOMPARE(form->text(QStringLiteral("Member Name *")), QString());
}

// The class has Q_OBJECT inside a .cpp file, so the generated moc file must be included below,
// after the class is defined.
ORVANE_TEST_MAIN(TstBookingRoad)
#include "tst_bookingroad.moc"
