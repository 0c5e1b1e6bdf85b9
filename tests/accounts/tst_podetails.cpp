// The order details of a requested purchase order: rows built from the
// listed order, the number inputs and totals, the checks before approval, the
// approval and rejection requests field by field, the lock by approval
// status, the check toggle, custom requirement types, assignment and vendor
// quotes, and a failed first load that offers Retry.

#include "TestMain.h"
#include "AccountsTestData.h"
#include "TestSupport.h"

#include "core/CitiesService.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/accounts/Accounts.h"
#include "modules/accounts/PoDetails.h"
#include "modules/accounts/VendorQuoteDialog.h"
#include "modules/accounts/PoDetailsRules.h"
#include "modules/accounts/PoItemCard.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace orvane;
using namespace orvane::accounts;
using namespace orvane::accountstest;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// The fields a screen sent, without the device fields every form post ends with.
QStringList ownFields(const FakeBackend::Request &r)
{
    // The order of the keys is kept, because callers compare the result with a whole list: a field
    // that is added, dropped or moved makes the test fail.
    QStringList keys = r.fields.keys();
    // The size is tested first so that at(size - 2) never reads before the start of a list of one
    // or no keys. The pair is cut only when it stands at the very end in this order; anywhere else
    // it stays and shows up in the comparison.
    if (keys.size() >= 2 && keys.at(keys.size() - 2) == QLatin1String("device_details") && keys.last() == QLatin1String("device_type"))
        keys.resize(keys.size() - 2);
    return keys;
}

// Each name is used twice over: on() registers the canned reply under it, and last(), count() or
// waitFor() finds the requests sent to it.
const QString kDefaultsOp = QStringLiteral("ws-get-finishing-default-list");
const QString kRequisitionOp = QStringLiteral("ws-po-requisition");
const QString kApproveOp = QStringLiteral("ws-po-approved-by-user");
const QString kGradeOp = QStringLiteral("ws-get-grade-by-description");

// The unit's id follows from its name: "Bags" gives 11 and every other name gives 12, so the
// made-up units X, Y and Z in rowsOfTheOrder share one id. The slabs are fixed to two of the three
// that defaultsReply() lists.
polist::OrderDetail orderLine(const QString &gradeId, const QString &grade, const QString &desc, const QString &qty,
                              const QString &price, const QString &unit)
{
    polist::OrderDetail l;
    l.grade_id = gradeId;
    l.grade_name = grade;
    l.grade_type_name = desc;
    l.order_quantity = qty;
    l.unit_price = price;
    l.casting_unit_name = unit;
    l.casting_unit = unit == QLatin1String("Bags") ? QStringLiteral("11") : QStringLiteral("12");
    l.casting_for = QStringLiteral("Slab 2, Slab 3");
    return l;
}

// The default arguments give an order that can still be edited and is not yet checked. Tests of
// the lock, the vendors and the assignment pass "1" or another status for approve.
RccBookingHistory detailsOrder(const QString &approve = QStringLiteral("0"), const QString &verify = QStringLiteral("0"))
{
    RccBookingHistory o;
    o.order_id = QStringLiteral("9001");
    o.po_no = QStringLiteral("PO/SH/2024/031");
    o.po_status = QStringLiteral("0");
    o.po_approve_status = approve;
    o.po_verify_flag = verify;
    o.slab_name = QStringLiteral("Slab 3");
    o.grade_name = QStringLiteral("Cement");
    o.project_name = QStringLiteral("Skyline Heights");
    o.raised_by = QStringLiteral("Rohit Kulkarni");
    o.remarks = QStringLiteral("Deliver before 10 am");
    o.casting_date = QStringLiteral("18-03-2024");
    o.casting_for = QStringLiteral("Slab 2, Slab 3");
    // One name for each case of the document filter: a PDF, a picture with its extension in
    // capitals, and a spreadsheet that gets no tile.
    o.po_document = {QStringLiteral("site-plan.pdf"), QStringLiteral("cement-brand.JPG"), QStringLiteral("rates.xlsx")};
    // The first line has both numbers, 400 x 385 = 154000. The second has no unit price, which
    // lets tests see a total without one and then type a price into an empty field.
    o.order_details = {orderLine("185", "Cement", "OPC 53 Grade", "400", "385", "Bags"),
                       orderLine("187", "Steel Bars", "TMT 12 mm", "6.5", "", "MT")};
    return o;
}

// With types set to false the requirement type list is present but empty, which leaves the loaded
// screen without cards. The slabs, people and track stay the same in both forms.
Reply defaultsReply(bool types = true)
{
    // The two people here differ from the one in requisitionReply(), so a test can tell by the
    // names which of the two answers filled the list. The text ends in a comma because the type
    // list is appended to it.
    QByteArray extra = "\"slab_details\":[{\"slab_name\":\"Slab 1\",\"slab_id\":\"3001\"},{\"slab_name\":\"Slab 2\",\"slab_id\":\"3002\"},"
                       "{\"slab_name\":\"Slab 3\",\"slab_id\":\"3003\"}],"
                       "\"assing_to_list\":[{\"trans_emp_name\":\"Vikram Shah\",\"trans_emp_id\":\"502\"},"
                       "{\"trans_emp_name\":\"Anjali Deshmukh\",\"trans_emp_id\":\"507\"}],\"purchase_user_track\":\"1\",";
    extra += types ? "\"finishing_type_list\":[{\"finishing_id\":\"185\",\"finishing_name\":\"Cement\",\"count\":\"4\"},"
                     "{\"finishing_id\":\"187\",\"finishing_name\":\"Steel Bars\",\"count\":\"2\"}]"
                   : "\"finishing_type_list\":[]";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

// The track is pasted into the JSON as it is, so a caller must bring the quotes along, as in
// "\"0\"". With assignees set to false the key is left out altogether rather than sent as an empty
// list.
Reply requisitionReply(const QByteArray &track = "\"1\"", bool assignees = true)
{
    // Vendor 501 has send_status "1" and the other two "0"; the vendor dialog in
    // assignAndVendorQuote marks the first as already asked because of it.
    QByteArray extra = "\"vender_list\":[{\"select_id\":\"501\",\"select_name\":\"Shree Cement Traders\",\"send_status\":\"1\"},"
                       "{\"select_id\":\"503\",\"select_name\":\"Deccan Building Supplies\",\"send_status\":\"0\"},"
                       "{\"select_id\":\"504\",\"select_name\":\"Sahyadri Cement Depot\",\"send_status\":\"0\"}],"
                       "\"purchase_user_track\":"
                       + track;
    // The comma leads here, since the track before it is the last value when no people are sent.
    if (assignees)
        extra += ",\"assing_to_list\":[{\"trans_emp_name\":\"Meera Joshi\",\"trans_emp_id\":\"509\"}]";
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), extra);
}

// Looks through the top-level windows again and again until a visible alert carries exactly this
// message. It gives back null when the wait runs out, so callers check the pointer before they
// press a button on it.
ui::MessageAlert *alertSaying(const QString &message)
{
    ui::MessageAlert *found = nullptr;
    waitUntil([&] {
        // The loop does not stop at the first match, so with two equal alerts open the later one
        // in Qt's list is returned. Hidden alerts are passed over, as one that was closed may
        // still exist as a widget.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<ui::MessageAlert *>(w); a && a->isVisible() && a->message() == message)
                found = a;
        return found != nullptr;
    });
    return found;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row, with cleanup() after
// every run.
class TstPoDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void rowsOfTheOrder();
    void numberInputs_data();
    void numberInputs();
    void rowChecksBeforeApproval_data();
    void rowChecksBeforeApproval();
    void theScreenOpensWithTheOrder();
    void lockByApprovalStatus_data();
    void lockByApprovalStatus();
    void approvalSendsEveryPartInOrder_data();
    void approvalSendsEveryPartInOrder();
    void aRefusedApprovalSaysInvalidInput();
    void rejectionFields();
    void typingQuantityAndPrice();
    void duplicateDescriptionsStopAddMore();
    void checkToggle();
    void customRequirementType();
    void slabPickerAndSuggestions();
    void assignAndVendorQuote();
    void aFailedFirstLoadOffersRetry();

private:
    // Opens the screen on the given order and returns it before its first load has finished, so
    // tests wait for loaded() before they look at cards or slabs.
    PoDetails *openDetails(const RccBookingHistory &order = detailsOrder());
    // Created once in initTestCase() and shared by the tests; cleanup() resets it between them.
    // Its backend() is where each test sets the replies and reads the requests.
    std::unique_ptr<ScreenHarness> m_h;
    // Set by the callback that openDetails() hands to the navigator when the screen is popped. A
    // test that opens the screen a second time must set it back to false itself.
    bool m_closed = false;
};

void TstPoDetails::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 900));
    // The registry is one shared instance, so it is emptied before the accounts module registers
    // its screens. openDetails() depends on this registration, since it creates the screen from
    // its arguments through the registry.
    ui::ScreenRegistry::instance().clear();
    accounts::registerModule();
}

// Also runs after a test that failed halfway, so dialogs left open by a failed check do not reach
// the next test. Later tests search all top-level windows and would otherwise find them.
void TstPoDetails::cleanup()
{
    closeAllDialogs();
    m_h->reset();
    m_closed = false;
    // The description suggestions are kept in static state outside the screen. Without this, the
    // "Vitrified 600x600" left by customRequirementType would still be there when the next test
    // counts its suggestions.
    CitiesService::reset();
}

PoDetails *TstPoDetails::openDetails(const RccBookingHistory &order)
{
    // This number comes back as user_id in the requests, so it has to be stored before the screen
    // is created and sends its first one.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // A bare widget goes beneath the details screen so that closing it has something to return to.
    // It is shown only on an empty stack, because a test may open the screen twice.
    if (ui::Navigator::instance().depth() == 0)
        m_h->show(new QWidget);
    ProjectContext ctx = skyline();
    QWidget *w = ui::ScreenRegistry::instance().create(PoDetailsArgs{.order = order}, ctx);
    // The result passed back is ignored; the tests only need to know that the screen was closed.
    ui::Navigator::instance().push(w, [this](const QVariant &) { m_closed = true; });
    return waitForScreen<PoDetails>();
}

void TstPoDetails::rowsOfTheOrder()
{
    RccBookingHistory o = detailsOrder();
    // Four lines for four cases: a plain product, a missing price, a quantity that is no number,
    // and a fractional quantity. The unit X appears twice to show that units are listed once.
    o.order_details = {orderLine("1", "A", "d1", "3", "2", "X"), orderLine("2", "B", "d2", "4", "", "Y"),
                       orderLine("3", "C", "d3", "abc", "5", "X"), orderLine("4", "D", "d4", "2.5", "2", "Z")};
    const PoDetailsRows built = rowsOfOrder(o);
    QCOMPARE(built.rows.size(), 4);
    // A total worked out on loading has at least one decimal, so 3 x 2 gives "6.0". A total worked
    // out while typing has two, as editedRowTotal() shows with "7.50".
    QCOMPARE(built.rows.at(0).total_amount, QStringLiteral("6.0"));
    QCOMPARE(built.rows.at(1).unit_price, QString());
    // A missing price counts as zero on loading, 4 x nothing = "0.0", while the price itself stays
    // empty. Once the row is edited, a missing price gives an empty total instead.
    QCOMPARE(built.rows.at(1).total_amount, QStringLiteral("0.0"));
    // A line that is no number keeps an empty total; the lines after it load.
    QCOMPARE(built.rows.at(2).total_amount, QString());
    QCOMPARE(built.rows.at(3).total_amount, QStringLiteral("5.0"));
    // Each unit appears once, in the order it is first met in the lines.
    QCOMPARE(built.units, (QStringList{"X", "Y", "Z"}));
    // A row's id is its position counted from zero, not the grade id of the order line, which is
    // "4" here.
    QCOMPARE(built.rows.at(3).id, QStringLiteral("3"));
    // The names shift by one level between the two types: the line's grade_name becomes the row's
    // grade_type_name, and the line's own grade_type_name becomes the description.
    QCOMPARE(built.rows.at(0).grade_type_name, QStringLiteral("A"));
    QCOMPARE(built.rows.at(0).description, QStringLiteral("d1"));
    // The date comes from the order as a whole, as orderLine() sets none on the lines.
    QCOMPARE(built.rows.at(0).casting_date, QStringLiteral("18-03-2024"));
    QCOMPARE(built.remarks, QStringLiteral("Deliver before 10 am"));
    // The remarks are taken over only when the order has at least one line. The order still holds
    // its text here, yet the result is empty.
    o.order_details.clear();
    QVERIFY(rowsOfOrder(o).remarks.isEmpty());

    QList<purchase::SlabDetail> slabs(3);
    for (int i = 0; i < 3; ++i) {
        slabs[i].slab_name = QStringLiteral("Slab %1").arg(i + 1);
        slabs[i].selected = QStringLiteral("0");
    }
    // The indexes follow the order of the names in the text, not that of the list: "Slab 3, Slab
    // 1" gives 2 and then 0. The call also marks the matching slabs in the list it is given, which
    // the next check reads.
    QCOMPARE(preselectSlabs(slabs, QStringLiteral("Slab 3, Slab 1")), (QList<int>{2, 0}));
    QVERIFY(slabs.at(0).isSelected() && !slabs.at(1).isSelected() && slabs.at(2).isSelected());
}

void TstPoDetails::numberInputs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("two decimals kept") << "12.34" << "12.34";
    // The extra digit is dropped, not rounded, so 12.345 stays at 12.34.
    QTest::newRow("third decimal cut") << "12.345" << "12.34";
    // A point needs a digit before it, otherwise nothing is kept.
    QTest::newRow("a point alone") << "." << "";
    // Everything from the first character that does not fit is dropped. The result is "4" and not
    // "45", because digits after the letter are not joined on.
    QTest::newRow("letters after digits") << "4a5" << "4";
    // The point must survive on its own, since the cut runs after every key: if "7." were
    // shortened to "7", nobody could type "7.5".
    QTest::newRow("trailing point") << "7." << "7.";
    QTest::newRow("leading blank") << " 5" << "";
}

void TstPoDetails::numberInputs()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(cutToTwoDecimals(typed), kept);
    // These four checks do not depend on the data row and simply repeat with each one. An empty
    // price gives an empty total rather than a zero.
    QCOMPARE(editedRowTotal(QStringLiteral("3"), QStringLiteral("2.5")), QStringLiteral("7.50"));
    QCOMPARE(editedRowTotal(QStringLiteral("3"), QString()), QString());
    // A limit of blanks only is sent as "0". The next check shows that any other text goes out
    // untouched, with its surrounding blanks.
    QCOMPARE(creditLimitToSend(QStringLiteral("   ")), QStringLiteral("0"));
    QCOMPARE(creditLimitToSend(QStringLiteral(" 30 ")), QStringLiteral(" 30 "));
}

void TstPoDetails::rowChecksBeforeApproval_data()
{
    QTest::addColumn<QStringList>("second"); // grade, description, for, date, quantity, unit
    QTest::addColumn<QString>("message");
    // The complete row comes first; each row after it empties exactly one field, so the message
    // can only come from that field.
    QTest::newRow("all filled") << QStringList{"1", "d", "S", "01-01-2024", "2", "u"} << "";
    QTest::newRow("no type") << QStringList{"", "d", "S", "01-01-2024", "2", "u"} << "Please select Requirement type.";
    QTest::newRow("no description") << QStringList{"1", "", "S", "01-01-2024", "2", "u"} << "Please enter description.";
    QTest::newRow("no requirement for") << QStringList{"1", "d", "", "01-01-2024", "2", "u"} << "Please enter requirement for.";
    QTest::newRow("no date") << QStringList{"1", "d", "S", "", "2", "u"} << "Please select requirement date.";
    QTest::newRow("no quantity") << QStringList{"1", "d", "S", "01-01-2024", "", "u"} << "Please enter a quantity.";
    QTest::newRow("no unit") << QStringList{"1", "d", "S", "01-01-2024", "2", ""} << "Please select unit.";
}

void TstPoDetails::rowChecksBeforeApproval()
{
    QFETCH(QStringList, second);
    QFETCH(QString, message);
    purchase::POformDataArrayList first; // fails on its type: a later row's message wins
    purchase::POformDataArrayList r;
    r.grade_id = second.at(0);
    r.description = second.at(1);
    r.casting_for = second.at(2);
    r.casting_date = second.at(3);
    r.quantity = second.at(4);
    r.casting_unit = second.at(5);
    const auto problem = approvalRowProblem({first, r});
    // All rows are examined and the last one with a problem decides the message. With a complete
    // second row the first row's missing type is reported; with the "no date" row the missing date
    // is reported instead.
    QCOMPARE(problem.value_or(QString()), message.isEmpty() ? QStringLiteral("Please select Requirement type.") : message);
    // Alone, the same row gives its own message, or no value at all when it is complete, which
    // value_or() turns into the empty string of the table.
    QCOMPARE(approvalRowProblem({r}).value_or(QString()), message);
}

void TstPoDetails::theScreenOpensWithTheOrder()
{
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    const auto req = b.last(kDefaultsOp);
    QCOMPARE(ownFields(req), (QStringList{"user_id", "project_id", "towar_id"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
    // An order with approval status "0" does not ask for the vendors; lockByApprovalStatus covers
    // the status that does.
    QCOMPARE(b.count(kRequisitionOp), 0);
    QCOMPARE(d->title(), QStringLiteral("SKYLINE HEIGHTS - PO ASSIGNED"));
    QVERIFY(showsText(d, QStringLiteral("Pendng")));
    QVERIFY(showsText(d, QStringLiteral("Rohit Kulkarni")));
    QCOMPARE(d->cards().size(), 2);
    // The first card cannot be removed, so an order that has rows always keeps one of them.
    QVERIFY(!d->cards().at(0)->removeButton());
    QVERIFY(d->cards().at(1)->removeButton());
    QCOMPARE(PoItemCard::pickedText(d->cards().at(1)->typeField()), QStringLiteral("Steel Bars"));
    QCOMPARE(d->cards().at(0)->totalField()->text(), QStringLiteral("154000.0"));
    // The steel line has no price: the total shows the zero worked out on loading, but the price
    // field stays empty rather than showing a zero.
    QCOMPARE(d->cards().at(1)->totalField()->text(), QStringLiteral("0.0"));
    QCOMPARE(d->cards().at(1)->unitPriceField()->text(), QString());
    QCOMPARE(d->unitChoices(), (QStringList{"Bags", "MT"}));
    QCOMPARE(d->requirementDateText(), QStringLiteral("18-03-2024"));
    QCOMPARE(d->remarksField()->toPlainText(), QStringLiteral("Deliver before 10 am"));
    // Both pieces of "Slab 2, Slab 3" are chosen.
    QCOMPARE(d->selectedSlabs().size(), 2);
    // The order names its slabs only by text. The id 3003 comes from the defaults reply, found
    // through the name "Slab 3".
    QCOMPARE(d->selectedSlabs().at(1).slab_id.value_or(QString()), QStringLiteral("3003"));
    // The stored documents: the PDF and the picture (its extension in capitals), not the sheet.
    QCOMPARE(d->storedDocumentTiles(), (QStringList{"site-plan.pdf", "cement-brand.JPG"}));
    // The upload row: the upload button, the stored documents, then the files picked here.
    QTemporaryDir pickDir;
    const QString pickedPdf = pickDir.filePath(QStringLiteral("quote.pdf"));
    {
        QFile out(pickedPdf);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4");
    }
    // The answer has to be queued before the click, as the picker takes its files from the queue
    // when the button opens it.
    ui::FilePicker::queueAnswer({pickedPdf});
    QTest::mouseClick(d->uploadButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return d->pickedFiles()->paths() == QStringList{pickedPdf}; }));
    // Lets the layout place the new tile before positions are compared.
    QCoreApplication::processEvents();
    const QList<QWidget *> stored = d->findChildren<QWidget *>(QStringLiteral("storedDocument"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(d->pickedFiles()->tiles().size(), 1);
    // The widgets may sit in different parents, where x() alone would not be comparable, so each
    // position is mapped to the screen itself.
    const auto xOf = [d](QWidget *w) { return w->mapTo(d, QPoint(0, 0)).x(); };
    QVERIFY(xOf(d->uploadButton()) < xOf(stored.at(0)));
    QVERIFY(xOf(stored.at(0)) < xOf(stored.at(1)));
    QVERIFY(xOf(stored.at(1)) < xOf(d->pickedFiles()->tiles().first()));
    QVERIFY(!d->pickedFiles()->addButton()->isVisible()); // one upload button only
    QVERIFY(d->bottomButton(QStringLiteral("OK TO ORDER")) && d->bottomButton(QStringLiteral("REJECT PO")));
    QVERIFY(d->addMoreButton());
    QCOMPARE(d->checkToggle()->text(), QStringLiteral("Check"));
    QTest::qWait(80);
    screenshot(m_h->window(), QStringLiteral("po-details"));
    auto *scroll = d->findChild<QScrollArea *>();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("po-details-bottom"));

    // A date picked on any card holds for every row.
    d->setRequirementDate(QDate(2025, 3, 5));
    QCOMPARE(d->requirementDateText(), QStringLiteral("05 Mar 2025"));
    QCOMPARE(PoItemCard::pickedText(d->cards().at(1)->dateField()), QStringLiteral("05 Mar 2025"));
    QCOMPARE(d->rows().at(0).casting_date, QStringLiteral("05-03-2025"));
    QCOMPARE(d->rows().at(1).casting_date, QStringLiteral("05-03-2025"));

    // Removing the second card leaves the first, which has no remove icon.
    d->cards().at(1)->removeButton()->click();
    QCOMPARE(d->rows().size(), 1);
    QCOMPARE(d->cards().size(), 1);
}

void TstPoDetails::lockByApprovalStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("requisition");
    // Statuses "1" and "2" lock the order, and of these four only "1" fetches the vendors. Status
    // "5" shows that a value other than "0" does not lock by itself.
    QTest::newRow("0: edited") << "0" << false << false;
    QTest::newRow("1: locked, vendors fetched") << "1" << true << true;
    QTest::newRow("2: locked") << "2" << true << false;
    QTest::newRow("5: edited") << "5" << false << false;
}

void TstPoDetails::lockByApprovalStatus()
{
    QFETCH(QString, status);
    QFETCH(bool, locked);
    QFETCH(bool, requisition);
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    b.on(kRequisitionOp, requisitionReply());
    PoDetails *d = openDetails(detailsOrder(status, QStringLiteral("1")));
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    // Gives a requisition request that should not be sent time to show up before the count is
    // taken.
    QTest::qWait(50);
    QCOMPARE(d->locked(), locked);
    // A count of exactly one also catches a second, repeated request for status "1".
    QCOMPARE(b.count(kRequisitionOp), requisition ? 1 : 0);
    if (requisition) {
        QCOMPARE(ownFields(b.last(kRequisitionOp)), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
        QVERIFY(waitUntil([&] { return d->vendors().size() == 3; }));
    }
    // The lock swaps the bottom buttons: ASSIGN TO takes the place of OK TO ORDER, and a button
    // that does not apply is absent rather than disabled.
    QCOMPARE(d->bottomButton(QStringLiteral("ASSIGN TO")) != nullptr, locked);
    QCOMPARE(d->bottomButton(QStringLiteral("OK TO ORDER")) != nullptr, !locked);
    QCOMPARE(d->addMoreButton() != nullptr, !locked);
    QCOMPARE(d->cards().at(0)->quantityField()->isEnabled(), !locked);
    QCOMPARE(d->remarksField()->isEnabled(), !locked);
    // The brand and type fields stay enabled in either state, unlike the quantity and the remarks.
    QVERIFY(d->cards().at(0)->brandField()->isEnabled());
    QVERIFY(d->cards().at(0)->typeField()->isEnabled());
    QCOMPARE(d->checkToggle()->text(), QStringLiteral("Checked"));
    // A locked order keeps its date.
    d->openRequirementDate(0);
    QTest::qWait(30);
    QCOMPARE(openTopLevel<ui::AutoFormatDatePickerDialog>() != nullptr, !locked);
}

void TstPoDetails::approvalSendsEveryPartInOrder_data()
{
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("sent");
    QTest::newRow("blank") << "   " << "0";
    QTest::newRow("padded") << " 30 " << " 30 ";
}

void TstPoDetails::approvalSendsEveryPartInOrder()
{
    QFETCH(QString, credit);
    QFETCH(QString, sent);
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    b.on(kApproveOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    // The upload carries this token in its authorization header, so it must be set before the
    // approval is sent.
    Settings::instance().mutableValues().uploadToken = QStringLiteral("upload-secret");
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    // The directory is deleted when this object goes out of scope, so it lives for the whole test
    // and the file is still there when the upload reads it.
    QTemporaryDir dir;
    const QString picked = dir.filePath(QStringLiteral("Rates.PNG"));
    QFile f(picked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("png bytes");
    // Closing writes the buffered bytes to disk, so that the upload does not find an empty file.
    f.close();
    d->pickedFiles()->addPath(picked);
    d->okToOrder();
    auto *dialog = waitForTopLevel<ui::OverlayDialog>();
    QVERIFY(dialog);
    QVERIFY(showsText(dialog, QStringLiteral("Are you Sure, You want to Update an Order?")));
    QTest::qWait(50);
    screenshot(dialog, QStringLiteral("po-details-approval"));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("inputField"));
    QCOMPARE(field->text(), QStringLiteral("0"));
    // The field opens with "0" in it. Without clearing, the typed blanks would follow that zero
    // and the blank case would not be tested.
    field->clear();
    QTest::keyClicks(field, credit);
    QVERIFY(clickButton(dialog, QStringLiteral("YES")));
    QVERIFY(b.waitFor(kApproveOp, 1));
    const auto req = b.last(kApproveOp);
    // The approval goes out as a multipart request, so the part names are read instead of the form
    // fields. They are compared without ownFields(), because no device fields follow here.
    QCOMPARE(req.textPartNames(), (QStringList{"user_id", "order_id", "project_id", "towar_id", "po_approve_status", "supplier_for",
                                                "remarks", "booking_details_json", "slab_id", "slab_selected", "credit_limit"}));
    QCOMPARE(req.field("po_approve_status"), QStringLiteral("1"));
    QCOMPARE(req.field("supplier_for"), QStringLiteral("2"));
    QCOMPARE(req.field("credit_limit"), sent);
    // The single slab id is sent but left empty; the chosen slabs travel as a JSON array in
    // slab_selected.
    QCOMPARE(req.field("slab_id"), QString());
    QCOMPARE(req.header("authorization"), QByteArray("Bearer upload-secret"));
    const QJsonArray slabs = QJsonDocument::fromJson(req.field("slab_selected").toUtf8()).array();
    QCOMPARE(slabs.size(), 2);
    QCOMPARE(slabs.at(0).toObject().keys().size(), 3);
    QCOMPARE(slabs.at(1).toObject().value(QStringLiteral("slab_name")).toString(), QStringLiteral("Slab 3"));
    const QJsonArray rows = QJsonDocument::fromJson(req.field("booking_details_json").toUtf8()).array();
    QCOMPARE(rows.size(), 2);
    // A row that was not edited keeps the total from loading, 400 x 385 with one decimal.
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("total_amount")).toString(), QStringLiteral("154000.0"));
    QCOMPARE(rows.at(1).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("1"));
    // Only the file picked on this screen is uploaded. The order's three stored documents are not
    // sent again.
    QCOMPARE(req.fileParts().size(), 1);
    QCOMPARE(req.fileParts().at(0).name, QStringLiteral("po_document[]"));
    QCOMPARE(req.fileParts().at(0).contentType, QStringLiteral("application/pdf/png"));
    ui::MessageAlert *done = alertSaying(QStringLiteral("Request status updated successfully."));
    QVERIFY(done);
    // The loading overlay must be gone by the time the result is shown, or it would cover the
    // screen beneath the alert.
    QVERIFY(!ui::CustomLoading::isShowing(d));
    QVERIFY(done->press(QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return m_closed; }));
}

void TstPoDetails::aRefusedApprovalSaysInvalidInput()
{
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    // The request itself succeeds and the refusal lies in error_code. The server's own "Bad rows"
    // is not shown; the user gets the fixed text checked below.
    Reply slow = FakeBackend::json("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Bad rows\"}}");
    // The delay keeps the request open long enough for the second tap to fall within it.
    slow.delayMs = 200;
    b.on(kApproveOp, slow);
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    d->okToOrder();
    auto *dialog = waitForTopLevel<ui::OverlayDialog>();
    QVERIFY(clickButton(dialog, QStringLiteral("YES")));
    QVERIFY(waitUntil([&] { return !d->bottomButton(QStringLiteral("OK TO ORDER"))->isEnabled(); }));
    // A second tap while the first is in flight sends nothing more.
    d->bottomButton(QStringLiteral("OK TO ORDER"))->click();
    QTest::qWait(20);
    // Some other overlay may be open at this moment, so only one that asks for the credit limit
    // counts as a second approval dialog.
    QVERIFY(!openTopLevel<ui::OverlayDialog>() || !showsText(openTopLevel<ui::OverlayDialog>(), QStringLiteral("Credit Limit")));
    QVERIFY(alertSaying(QStringLiteral("Invalid Input.")));
    QCOMPARE(b.count(kApproveOp), 1);
    QVERIFY(!ui::CustomLoading::isShowing(d));
    // After a refusal the screen stays open, so that the rows can be corrected and sent again.
    QVERIFY(!m_closed);
}

void TstPoDetails::rejectionFields()
{
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    b.on(kApproveOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    // The text is changed on the screen first, to show that the rejection sends the remarks as
    // they stand now and not those of the order.
    d->remarksField()->setPlainText(QStringLiteral("Rates too high"));
    QVERIFY(clickButton(d, QStringLiteral("REJECT PO")));
    ui::MessageAlert *ask = alertSaying(QStringLiteral("Are you sure you want to reject purchase order?"));
    QVERIFY(ask);
    QVERIFY(ask->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(kApproveOp, 1));
    const auto req = b.last(kApproveOp);
    // A rejection uses the same operation as an approval but is a plain form post: it has no slab
    // fields and no files. Status "2" is what tells it from the "1" of an approval.
    QCOMPARE(ownFields(req), (QStringList{"user_id", "order_id", "project_id", "towar_id", "po_approve_status", "supplier_for",
                                             "remarks", "booking_details_json", "credit_limit"}));
    QCOMPARE(req.field("po_approve_status"), QStringLiteral("2"));
    QCOMPARE(req.field("remarks"), QStringLiteral("Rates too high"));
    // No credit limit is asked for on this path, so a fixed "0" is sent.
    QCOMPARE(req.field("credit_limit"), QStringLiteral("0"));
    QVERIFY(req.fileParts().isEmpty());
    ui::MessageAlert *done = alertSaying(QStringLiteral("Request status updated successfully."));
    QVERIFY(done && done->press(QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return m_closed; }));
}

void TstPoDetails::typingQuantityAndPrice()
{
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    PoItemCard *card = d->cards().at(1);
    QLineEdit *q = card->quantityField();
    q->clear();
    // The keys arrive one at a time and the text is cut after each: at "12.34" the next digit, 5,
    // is dropped.
    QTest::keyClicks(q, QStringLiteral("12.345"));
    QCOMPARE(q->text(), QStringLiteral("12.34"));
    QCOMPARE(card->totalField()->text(), QString()); // no unit price yet
    QTest::keyClicks(card->unitPriceField(), QStringLiteral("2.5"));
    // 12.34 x 2.5 = 30.85; the total uses the shortened quantity, not the typed 12.345.
    QCOMPARE(card->totalField()->text(), QStringLiteral("30.85"));
    q->clear();
    // The point is removed as soon as it is typed, so the 3 that follows lands in an empty field
    // and 3 x 2.5 gives "7.50".
    QTest::keyClicks(q, QStringLiteral("."));
    QCOMPARE(q->text(), QString());
    QTest::keyClicks(q, QStringLiteral("3"));
    QCOMPARE(d->rows().at(1).total_amount, QStringLiteral("7.50"));
    // Emptying the price empties the row's total as well, so the old 7.50 does not stay behind.
    card->unitPriceField()->selectAll();
    QTest::keyClick(card->unitPriceField(), Qt::Key_Backspace);
    QCOMPARE(d->rows().at(1).total_amount, QString());
}

void TstPoDetails::duplicateDescriptionsStopAddMore()
{
    auto &b = m_h->backend();
    b.on(kDefaultsOp, defaultsReply());
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    d->addMore();
    QCOMPARE(d->rows().size(), 3);
    // The new row takes the next position as its id, starts with the total "0" and copies what the
    // row before it is required for.
    QCOMPARE(d->rows().at(2).id, QStringLiteral("2"));
    QCOMPARE(d->rows().at(2).total_amount, QStringLiteral("0"));
    QCOMPARE(d->rows().at(2).casting_for, d->rows().at(1).casting_for);
    closeAllDialogs();
    // Two rows alike: the message, and no row is added.
    QTest::keyClicks(d->cards().at(2)->descriptionField(), QStringLiteral("TMT 12 mm"));
    d->openRequirementType(2)->tapLine(1);
    QCOMPARE(d->rows().at(2).grade_type_name, QStringLiteral("Steel Bars"));
    d->addMore();
    QVERIFY(alertSaying(QStringLiteral("Entered Description is Already Added")));
    QCOMPARE(d->rows().size(), 3);
}

void TstPoDetails::checkToggle()
{
    auto &b = m_h->backend();
    const QString op = QStringLiteral("ws-set-po-verify-flag");
    b.on(kDefaultsOp, defaultsReply());
    // Unlike a refused approval, a refused check shows the server's own message.
    b.on(op, FakeBackend::json("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Not allowed for this order\"}}"));
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    d->checkToggle()->click();
    ui::MessageAlert *ask = alertSaying(QStringLiteral("Are you sure, You want to check this PO?"));
    QVERIFY(ask && ask->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(op, 1));
    QCOMPARE(ownFields(b.last(op)), (QStringList{"user_id", "project_id", "towar_id", "order_id", "po_verify_flag"}));
    // The value sent is the state asked for: the order opened unchecked, so "1" is sent.
    QCOMPARE(b.last(op).field("po_verify_flag"), QStringLiteral("1"));
    // A refusal is no success: the flag stays and the message says why.
    QVERIFY(alertSaying(QStringLiteral("Not allowed for this order")));
    QVERIFY(!d->checked());
    // The refusal must be closed first, or it would stay open behind the next question.
    closeAllDialogs();
    // Registers a new reply for the same operation. An empty object carries no error code and
    // counts as success.
    b.on(op, FakeBackend::json("{}"));
    d->checkToggle()->click();
    ask = alertSaying(QStringLiteral("Are you sure, You want to check this PO?"));
    QVERIFY(ask && ask->press(QStringLiteral("YES")));
    QVERIFY(waitUntil([&] { return d->checked(); }));
    QCOMPARE(d->checkToggle()->text(), QStringLiteral("Checked"));
    auto *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Successfully checked this PO."));
    // Only its OK closes it: neither a tap beside it nor Escape.
    QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(done, Qt::Key_Escape);
    QCOMPARE(waitForPlainDialog(), done);
    QVERIFY(done->press(QStringLiteral("OK")));
    QVERIFY(noAlertOpen());
}

void TstPoDetails::customRequirementType()
{
    auto &b = m_h->backend();
    const QString op = QStringLiteral("ws-set-po-grade");
    b.on(kDefaultsOp, defaultsReply());
    // The answer for the new type holds one unit and one description, neither of which occurs in
    // the order, so it is plain when they have replaced the old choices.
    b.on(kGradeOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                         "\"finishing_unit\":[{\"unit_id\":\"21\",\"unit_name\":\"Box\"}],"
                                         "\"similar_description\":[{\"trans_grade_type_name\":\"Vitrified 600x600\"}]"));
    b.on(op, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                   "\"finishing_type_list\":[{\"finishing_id\":\"185\",\"finishing_name\":\"Cement\",\"count\":\"4\"},"
                                   "{\"finishing_id\":\"190\",\"finishing_name\":\"Floor Tiles\",\"count\":\"0\"}]"));
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    ui::ChoiceDialog *picker = d->openRequirementType(1);
    // The filter starts at three letters: "fl" leaves both types in view, while "flo" matches
    // neither Cement nor Steel Bars, and the empty list then offers the custom type.
    QTest::keyClicks(picker->searchField(), QStringLiteral("fl"));
    QCOMPARE(picker->shownLines().size(), 2); // two letters leave the list
    QTest::keyClicks(picker->searchField(), QStringLiteral("o"));
    QVERIFY(picker->emptyActionShown());
    QTest::qWait(30);
    screenshot(picker, QStringLiteral("po-details-type-picker"));
    QVERIFY(picker->press(QStringLiteral("ADD CUSTOM TYPE")));
    auto *dialog = waitForTopLevel<ui::OverlayDialog>();
    QVERIFY(dialog && showsText(dialog, QStringLiteral("Enter Requirement Type")));
    QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("poInputCard"))->size(), QSize(500, 300));
    QTest::qWait(30);
    screenshot(dialog, QStringLiteral("po-details-custom-type"));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("inputField"));
    // The lower-case "cement" is caught as a copy of "Cement", so the comparison ignores case. It
    // is done on the screen itself: no request has been sent.
    QTest::keyClicks(field, QStringLiteral("cement"));
    QVERIFY(clickButton(dialog, QStringLiteral("SUBMIT")));
    QVERIFY(alertSaying(QStringLiteral("Entered requirement type already exists. Please enter new requirement type or select from a "
                                       "requirement type list.")));
    QCOMPARE(b.count(op), 0);
    openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE"));
    // Lets the message finish closing before the dialog beneath it is typed into again.
    QTest::qWait(250);
    field->clear();
    QTest::keyClicks(field, QStringLiteral("Floor Tiles"));
    QVERIFY(clickButton(dialog, QStringLiteral("SUBMIT")));
    QVERIFY(b.waitFor(op, 1));
    QCOMPARE(ownFields(b.last(op)), (QStringList{"user_id", "project_id", "grade_name", "towar_id"}));
    // The reply is a list of types, not the id of the new one. The row takes 190 because that
    // entry bears the name that was entered.
    QVERIFY(waitUntil([&] { return d->rows().at(1).grade_id == QLatin1String("190"); }));
    QCOMPARE(d->requirementTypeText(1), QStringLiteral("Floor Tiles"));
    // The unit and the description belonged to the former type, so both are emptied when the type
    // changes.
    QCOMPARE(d->rows().at(1).casting_unit_name, QString());
    QCOMPARE(d->rows().at(1).description, QString());
    QCOMPARE(d->requirementTypeText(0), QStringLiteral("Cement")); // only the row it was sent for
    QVERIFY(b.waitFor(kGradeOp, 1));
    QCOMPARE(b.last(kGradeOp).field("grade_id"), QStringLiteral("190"));
    // A unit list that is not empty replaces the former choices, so "Bags" and "MT" are gone.
    QVERIFY(waitUntil([&] { return d->unitChoices() == QStringList{"Box"}; }));
    QCOMPARE(CitiesService::cities(), (QStringList{"Vitrified 600x600"}));
    // The unit chosen takes the unit's id.
    d->openUnitType(1)->tapLine(0);
    QCOMPARE(d->rows().at(1).casting_unit, QStringLiteral("21"));
    // Clearing takes the unit off the row again; the name is what is checked here.
    d->clearUnit(1);
    QCOMPARE(d->rows().at(1).casting_unit_name, QString());
}

void TstPoDetails::slabPickerAndSuggestions()
{
    auto &b = m_h->backend();
    // The test looks for a request anywhere in the record further down, so one left from an
    // earlier test must not be able to satisfy it.
    b.clearRequests();
    b.on(kDefaultsOp, defaultsReply());
    b.on(kGradeOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                         "\"finishing_unit\":[],\"similar_description\":[{\"trans_grade_type_name\":\"OPC 53 Grade\"},"
                                         "{\"trans_grade_type_name\":\"PPC Cement\"}]"));
    PoDetails *d = openDetails();
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    ui::ChoiceDialog *slabs = d->openSelectSlab(1);
    // The marks follow the three slabs of the defaults reply: the order names Slab 2 and Slab 3,
    // so the first is open.
    QCOMPARE(slabs->marks(), (QList<bool>{false, true, true}));
    QTest::keyClicks(slabs->searchField(), QStringLiteral("slab 3"));
    // Lines are numbered by their place in the full list, also while a search hides some. The one
    // line shown is therefore 2, and tapLine(2) below means Slab 3.
    QCOMPARE(slabs->shownLines(), QList<int>{2});
    // Unticking the one slab shown: the rows name none of the shown slabs, Slab 2 stays chosen.
    slabs->tapLine(2);
    // The text of every row is built from the chosen slabs the search lets through, whichever row
    // the picker was opened from.
    QCOMPARE(d->rows().at(0).casting_for, QString());
    QCOMPARE(d->rows().at(1).casting_for, QString());
    QCOMPARE(d->selectedSlabs().size(), 1);
    // Ticking it again gives "Slab 3" and not "Slab 2, Slab 3", because the search still hides
    // Slab 2. The selection itself holds both.
    slabs->tapLine(2);
    QCOMPARE(d->rows().at(0).casting_for, QStringLiteral("Slab 3"));
    QCOMPARE(d->selectedSlabs().at(1).slab_name.value_or(QString()), QStringLiteral("Slab 3"));
    QVERIFY(slabs->press(QStringLiteral("OK")));
    slabs = d->openSelectSlab(0);
    QCOMPARE(slabs->searchText(), QStringLiteral("slab 3")); // the search is kept
    QCOMPARE(slabs->shownLines(), QList<int>{2});
    closeAllDialogs();

    // The unit chooser asks for the row's type; its descriptions feed the type-ahead after a pause.
    d->openUnitType(0);
    // Searches all the requests rather than the last, since the order in which the rows ask for
    // their grades is not what this test is about.
    QVERIFY(waitUntil([&] {
        const auto sent = b.requestsFor(kGradeOp);
        return std::any_of(sent.begin(), sent.end(), [](const FakeBackend::Request &r) { return r.field("grade_id") == QLatin1String("185"); });
    }));
    QVERIFY(waitUntil([] { return CitiesService::cities().size() == 2; }));
    QCOMPARE(d->unitChoices(), (QStringList{"Bags", "MT"})); // an empty unit list keeps the choices
    closeAllDialogs();
    QLineEdit *desc = d->cards().at(0)->descriptionField();
    desc->setFocus();
    desc->clear();
    QTest::keyClicks(desc, QStringLiteral("ppc"));
    // The row takes the text at once; only the suggestions wait for the timer.
    QCOMPARE(d->rows().at(0).description, QStringLiteral("ppc"));
    QVERIFY(d->cards().at(0)->lookupTimer()->isActive());
    // "ppc" finds "PPC Cement" without regard to case, and "OPC 53 Grade" is left out.
    QVERIFY(waitUntil([&] { return d->cards().at(0)->offeredSuggestions() == QStringList{"PPC Cement"}; }));
}

void TstPoDetails::assignAndVendorQuote()
{
    auto &b = m_h->backend();
    const QString assignOp = QStringLiteral("ws-set-po-assign-to");
    const QString quoteOp = QStringLiteral("ws-send-vender-requisition");
    b.on(kDefaultsOp, defaultsReply());
    b.on(kRequisitionOp, requisitionReply());
    b.on(assignOp, FakeBackend::json("{}"));
    b.on(quoteOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
    PoDetails *d = openDetails(detailsOrder(QStringLiteral("1")));
    // Two replies are needed and may arrive in either order, so the wait covers both the load and
    // the vendors.
    QVERIFY(waitUntil([&] { return d->loaded() && d->vendors().size() == 3; }));

    VendorQuoteDialog *vendors = d->getVendorQuote();
    QCOMPARE(vendors->marks(), (QList<bool>{true, false, false}));
    // Asked before: a grey tick and no line more; the others an empty black circle.
    using Mark = VendorQuoteDialog::Mark;
    QCOMPARE(vendors->markOf(0), Mark::Asked);
    QCOMPARE(vendors->markOf(1), Mark::Open);
    QVERIFY(visibleTexts(vendors->lineWidget(0)).contains(vendors->lines().at(0)));
    QVERIFY(!visibleTexts(vendors).join(QLatin1Char(' ')).contains(QStringLiteral("requested")));
    const QImage asked = vendors->lineWidget(0)->findChild<QLabel *>(QStringLiteral("vendorMark"))->pixmap().toImage();
    const QColor centre = asked.pixelColor(asked.width() / 2, asked.height() / 5); // above the tick
    // Red and green nearly equal with a middling lightness means grey, neither black nor a strong
    // colour. The ranges leave room for smoothed edges.
    QVERIFY(qAbs(centre.red() - centre.green()) < 8 && centre.lightness() > 120 && centre.lightness() < 200);
    QVERIFY(vendors->tapLine(0));
    QVERIFY(alertSaying(QStringLiteral("Already PO Quote is being send.")));
    openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE"));
    QTest::qWait(250);
    // A second tap takes a vendor off again: 504 is added and removed, 503 is added once, and only
    // 503 remains.
    vendors->tapLine(2);
    vendors->tapLine(1);
    vendors->tapLine(2);
    QCOMPARE(d->chosenVendors(), QStringList{"503"});
    QCOMPARE(vendors->markOf(1), Mark::Chosen);
    QCOMPARE(vendors->markOf(2), Mark::Open);
    QTest::qWait(30);
    screenshot(vendors, QStringLiteral("po-details-vendors"));
    QVERIFY(vendors->press(QStringLiteral("REQUEST QUOTE")));
    QVERIFY(b.waitFor(quoteOp, 1));
    QCOMPARE(ownFields(b.last(quoteOp)), (QStringList{"user_id", "project_id", "towar_id", "order_id", "vender_arr"}));
    // The vendors go out as JSON text, an array with one object for each chosen vendor. The one
    // asked earlier is not included.
    QCOMPARE(b.last(quoteOp).field("vender_arr"), QStringLiteral("[{\"vendor_id\":\"503\"}]"));
    ui::MessageAlert *sent = alertSaying(QStringLiteral("Request for Quote is being send successfully."));
    QVERIFY(sent && sent->press(QStringLiteral("CLOSE")));
    QVERIFY(waitUntil([&] { return m_closed; })); // its CLOSE also closes the screen
    m_closed = false;

    Reply late = requisitionReply();
    // The delay makes the requisition arrive after the defaults, whose list names two other
    // people. The later answer is the one whose people are offered.
    late.delayMs = 150;
    b.on(kRequisitionOp, late);
    d = openDetails(detailsOrder(QStringLiteral("1")));
    QVERIFY(waitUntil([&] { return d->loaded() && d->vendors().size() == 3; }));
    ui::ChoiceDialog *people = d->assignTo();
    QVERIFY(people);
    QCOMPARE(people->lines(), QStringList{"Meera Joshi"}); // the requisition answered last
    QTest::keyClicks(people->searchField(), QStringLiteral("x"));
    QVERIFY(people->shownLines().isEmpty());
    people->searchField()->clear();
    // Capitals find "Meera Joshi" too, so the search ignores case, and here three letters already
    // narrow the list.
    QTest::keyClicks(people->searchField(), QStringLiteral("MEE"));
    QCOMPARE(people->shownLines().size(), 1);
    people->tapLine(0);
    QVERIFY(people->press(QStringLiteral("SUBMIT")));
    ui::MessageAlert *ask = alertSaying(QStringLiteral("Are you sure you want to assign this PO?"));
    QVERIFY(ask && ask->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(assignOp, 1));
    QCOMPARE(ownFields(b.last(assignOp)), (QStringList{"user_id", "project_id", "towar_id", "order_id", "assign_to_id"}));
    // The id sent is that of the person from the requisition reply, 509.
    QCOMPARE(b.last(assignOp).field("assign_to_id"), QStringLiteral("509"));
    QVERIFY(waitUntil([&] { return m_closed; }));
}

void TstPoDetails::aFailedFirstLoadOffersRetry()
{
    auto &b = m_h->backend();
    // The HTTP error fails the defaults only. The requisition of this order with status "1" is
    // answered normally, which shows that the two loads do not depend on each other.
    b.on(kDefaultsOp, Reply{500, "oops"});
    b.on(kRequisitionOp, requisitionReply("\"0\"", false));
    PoDetails *d = openDetails(detailsOrder(QStringLiteral("1")));
    QVERIFY(waitUntil([&] { return findButton(d, QStringLiteral("Retry")) != nullptr; }));
    QVERIFY(!d->loaded());
    // The requisition answer without assignees still takes the vendors; "0" greys out ASSIGN TO.
    QVERIFY(waitUntil([&] { return d->vendors().size() == 3; }));
    QVERIFY(d->assignees().isEmpty());
    QVERIFY(!d->bottomButton(QStringLiteral("ASSIGN TO"))->isEnabled());
    // The second defaults reply brings two people and the track "1". Both differ from what the
    // requisition said, so the last checks would notice if they were taken over.
    b.on(kDefaultsOp, defaultsReply(false));
    QVERIFY(clickButton(d, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return d->loaded(); }));
    // One failed request and one from Retry: the screen does not try again by itself.
    QCOMPARE(b.count(kDefaultsOp), 2);
    QVERIFY(d->cards().isEmpty()); // no requirement types: no cards
    // The defaults that came after the order's requisition change neither its people nor its track.
    QVERIFY(d->assignees().isEmpty());
    QVERIFY(!d->bottomButton(QStringLiteral("ASSIGN TO"))->isEnabled());
}

// The moc file included below is needed because a class with Q_OBJECT is declared in this source
// file rather than in a header.
ORVANE_TEST_MAIN(TstPoDetails)
#include "tst_podetails.moc"
