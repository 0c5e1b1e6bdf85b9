// The page of one order and its challans, and the challan upload, driven as
// a person would against the fake backend: the load and the page, the
// pickers and the contractor's work orders, the entry's checks, adding a
// challan, completing the order, partial delivery, and the upload with its
// failures.

#include "TestMain.h"
#include "PurchaseTestData.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/purchase/ChallanCards.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "ui/CardScroller.h"
#include "modules/purchase/UploadChallanofPo.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/DatePicker.h"
#include "ui/DocumentOpener.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RemoteImage.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::purchase;
using namespace orvane::purchasetest;
using orvane::testing::FakeBackend;

namespace {
// These names tie the tests to the page: a reply is registered, awaited and counted under the same
// string that the request carries.
const QString kLoadOp = QStringLiteral("ws-get-chalan-by-order");
const QString kAddOp = QStringLiteral("ws-set-chalan-by-order");
const QString kCompleteOp = QStringLiteral("ws-complete-chalan-by-order");
const QString kPartialOp = QStringLiteral("ws-set-partial-chalan-by-order");
const QString kWorkOrderOp = QStringLiteral("ws-get-contractor-by-wo-list");
const QString kReportsOp = QStringLiteral("ws-get-po-challan");
const QString kUploadChallanOp = QStringLiteral("ws-upload-po-challan");

// An order for two grades: 100 Bags, of which 90 are delivered, and 12 MT whose delivery_quantity
// is missing. The totals agree with the parts: 112 ordered, 90 delivered, so 22 remain. The
// figures checked in loadAndPage() follow from these.
RccBookingHistory cementOrder()
{
    const auto order = rccBookingHistoryFromJson(
        "{\"order_id\":\"5001\",\"po_no\":\"PO/SKY/2026/9\",\"po_created_at\":\"02-11-2026\",\"slab_name\":\"Slab 4\",\"grade_name\":\"Cement\","
        "\"project_name\":\"Skyline Heights\",\"vender_name\":\"Shree Balaji Cement Traders\",\"order_quantity\":\"112\",\"delivery_quantity\":\"90\","
        "\"vender_phone\":[],\"order_details\":[{\"grade_type_id\":\"1851\",\"grade_type_name\":\"OPC 53 Grade\",\"order_quantity\":\"100\","
        "\"delivery_quantity\":\"90\",\"casting_unit_name\":\"Bags\"},{\"grade_type_id\":\"1852\",\"grade_type_name\":\"PPC Cement\","
        "\"order_quantity\":\"12\",\"casting_unit_name\":\"MT\"}]}");
    return order.value();
}

// One challan as the server writes it. The type decides under which label the company appears on
// its card: "1" is Stock Out, "0" is Handover To. An empty edited name leaves out the "Edited By"
// line. Ids, dates and the work order are fixed, so only the parameters tell two challans apart.
QByteArray challanJson(const char *grade, const char *gradeId, const char *qty, const char *vehicle, const char *number, const char *type,
                       const char *company, const char *edited = "")
{
    // The vehicle number goes into chalan_type, while the parameter called type goes into
    // stock_consume_type.
    return QByteArray("{\"grad_name\":\"") + grade + "\",\"edited_name\":\"" + edited + "\",\"grad_id\":\"" + gradeId
           + "\",\"chalan_type\":\"" + vehicle + "\",\"chalan_quantity\":\"" + qty + "\",\"chalan_id\":\"9\",\"stock_remark\":\"Unloaded\","
           + "\"company_id\":\"21\",\"challan_no\":\"" + number + "\",\"company_name\":\"" + company + "\",\"work_order_id\":\"7017\","
           + "\"work_order_number\":\"WO/17\",\"delivery_date\":\"08-12-2026\",\"casting_unit_name\":\"Bags\",\"casting_unit_id\":\"11\","
           + "\"stock_consume_type\":\"" + type + "\"}";
}

// The answer to a load, and also to a successful add, which brings the new lists with it. Challans
// and grades are passed as comma-joined records without brackets. With sop at "2" challan numbers
// must be unique within the order; with "1" the chip that repeats the last number is enabled. By
// default 10 Bags and 12 MT remain, matching cementOrder().
FakeBackend::Reply challanAnswer(const QByteArray &challans, const char *complete = "1", const char *sop = "2",
                                 const QByteArray &grades = "{\"grade_type_name\":\"OPC 53 Grade\",\"grade_type_id\":\"1851\",\"casting_unit_name\":\"Bags\",\"remaining_qty\":\"10\"},"
                                                            "{\"grade_type_name\":\"PPC Cement\",\"grade_type_id\":\"1852\",\"casting_unit_name\":\"MT\",\"remaining_qty\":\"12\"}")
{
    return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                 "\"contractor_list\":[{\"mst_company_id\":\"21\",\"mst_company_name\":\"Acme Builders\"},"
                                 "{\"mst_company_id\":\"22\",\"mst_company_name\":\"Sai Infra Works\"}],\"grade_details\":["
                                     + grades + "],\"chalan_details\":[" + challans + "],\"order_complet_flag\":\"" + complete
                                     + "\",\"sop_challan_flag\":\"" + sop + "\"");
}

// The quantities 60 and 30 add up to the 90 delivered in cementOrder(). The order of the two
// matters: the second is the last challan, whose vehicle and number the shortcut and the duplicate
// check in entryChecksAndShortcuts() refer to.
QByteArray twoChallans()
{
    return challanJson("OPC 53 Grade", "1851", "60", "MH 12 QW 7741", "SBC-1182", "1", "Acme Builders") + ","
           + challanJson("OPC 53 Grade", "1851", "30", "MH 14 AB 1010", "SBC-1190", "0", "Sai Infra Works", "Vikram Shah");
}

FakeBackend::Reply workOrders(const char *number, const char *id, int delayMs = 0)
{
    FakeBackend::Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                                                 QByteArray("\"wo_list\":[{\"work_order_number\":\"") + number + "\",\"work_order_id\":\"" + id + "\"}]");
    r.delayMs = delayMs;
    return r;
}

// The field holds JSON as text: an array with one object. If the text cannot be parsed or the
// array is empty, this gives an empty object, so the comparisons of size and values fail instead
// of crashing.
QJsonObject sentObject(const FakeBackend::Request &r)
{
    return QJsonDocument::fromJson(r.field(QStringLiteral("supplier_details_json")).toUtf8()).array().at(0).toObject();
}
} // namespace

// The helpers are plain private methods and stand outside the slots section, because QtTest takes
// every private slot without arguments for a test. Only what follows "private Q_SLOTS" is run by
// it.
class TstChallans : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Pictures made during the run live here and are removed together with the test object.
    QTemporaryDir files;
    // Filled by the observer set in initTestCase(), oldest first, and emptied before each test so
    // that sizes can be compared with plain numbers.
    QList<ui::DocumentOpener::Opened> viewed;

    // Usable only once initTestCase() has created the harness.
    FakeBackend &backend() { return h->backend(); }

    // Puts a blank widget under the page, so that the page has something to return to. Tests that
    // expect the page to close wait for a depth of 1, which is that blank widget alone.
    SuppliesPoDetails *openOrder(const RccBookingHistory &order = cementOrder())
    {
        h->show(new QWidget);
        auto *page = new SuppliesPoDetails(skylineTowerA(), order);
        h->show(page);
        // The result of the wait is dropped: the page is returned even when loading did not finish
        // in time.
        testing::waitUntil([&] { return page->isLoaded(); });
        return page;
    }

    // Reads the message of the open dialog and closes it with its first button. Problems come back
    // as text, so that the caller's QCOMPARE prints them: "<no dialog>" when none opened, "<title
    // ...>" when the title differs. In the latter case the dialog is left open. The default title
    // is empty, which is what plain messages and refusals have here.
    QString dialogMessage(const QString &title = QString())
    {
        PurchaseDialog *d = nullptr;
        testing::waitUntil([&] {
            d = testing::openTopLevel<PurchaseDialog>();
            return d && !d->messageText().isEmpty();
        });
        if (!d)
            return QStringLiteral("<no dialog>");
        if (d->title() != title)
            return QStringLiteral("<title %1>").arg(d->title());
        // The message is copied before the button is pressed, since pressing may close the dialog.
        const QString m = d->messageText();
        d->press(d->buttonTexts().value(0));
        return m;
    }

    // A failed check returns from this helper only, not from the calling test. The failure is
    // still recorded, but the caller goes on to its next line.
    void yesTo(const QString &title, const QString &message)
    {
        auto *d = testing::waitForTopLevel<PurchaseDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), title);
        QCOMPARE(d->messageText(), message);
        QCOMPARE(d->buttonTexts(), (QStringList{"NO", "YES"}));
        QVERIFY(d->press(QStringLiteral("YES")));
    }

    // Fills what the quantity and delivery mode checks ask for, using the first grade, OPC 53
    // Grade. The challan number, date and contractor are left to the test.
    void fillEntry(SuppliesPoDetails *page, const QString &quantity)
    {
        page->chooseGrade(0);
        typeInto(page->entryCard()->quantityField(), quantity);
        typeInto(page->entryCard()->vehicleField(), QStringLiteral("MH 12 QW 7741"));
    }

    QString makePicture(const QString &name)
    {
        const QString path = files.filePath(name);
        QImage img(60, 40, QImage::Format_RGB32);
        img.fill(QColor(0x88, 0x66, 0x44));
        // The format is given explicitly, so the content is PNG whatever extension the name has or
        // how it is written.
        img.save(path, "PNG");
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>(QSize(1280, 860));
        QVERIFY(files.isValid());
        // The observer is set once for the whole run and captures this, so it may be used only as
        // long as the test object lives.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed << o; });
    }

    void init()
    {
        h->reset();
        viewed.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // uploadAChallan() expects this value after "Bearer" in the authorization header.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        // The standing answers that openOrder() relies on. A test replaces one for good with on(),
        // or for a single request with onNext().
        backend().on(kLoadOp, challanAnswer(twoChallans()));
        // Answers by contractor, so a test can tell from the work order which company was asked
        // for. An unknown or empty company_id, as sent after a choice is cleared, falls through to
        // an empty list.
        backend().on(kWorkOrderOp, [](const FakeBackend::Request &r) {
            if (r.field("company_id") == QLatin1String("21"))
                return workOrders("WO/17", "7017");
            if (r.field("company_id") == QLatin1String("22"))
                return workOrders("WO/23", "7023");
            return FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"wo_list\":[]");
        });
    }

    void loadAndPage()
    {
        // The lambda is called on the spot by the trailing parentheses, so onNext() receives a
        // finished reply and not a handler. The 300 ms keep the page in its loading state while
        // the checks on the inert buttons run.
        backend().onNext(kLoadOp, [] {
            FakeBackend::Reply r = challanAnswer(twoChallans());
            r.delayMs = 300;
            return r;
        }());
        h->show(new QWidget);
        auto *page = new SuppliesPoDetails(skylineTowerA(), cementOrder());
        h->show(page);
        QCOMPARE(page->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(!page->isLoaded());
        QVERIFY(page->partialButton()->isVisible()); // the bar is there while loading, inert
        QVERIFY(!page->partialButton()->isEnabled());
        QVERIFY(!page->completeButton()->isEnabled());
        QVERIFY(backend().waitFor(kLoadOp));
        const FakeBackend::Request req = backend().last(kLoadOp);
        // Compares the first four names in the order sent, so a moved field fails as well as a
        // missing one.
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
        QCOMPARE(req.field("order_id"), QStringLiteral("5001"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        QVERIFY(testing::waitUntil([&] { return page->isLoaded(); }));
        // Quantities are given per grade with three decimals, so 100 becomes 100.000. The second
        // grade has no delivered quantity and counts as 0.000.
        QCOMPARE(page->poQuantityText(), QStringLiteral("100.000 Bags, 12.000 MT"));
        QCOMPARE(page->deliveredText(), QStringLiteral("90.000 Bags, 0.000 MT"));
        QCOMPARE(page->gradesText(), QStringLiteral("OPC 53 Grade, PPC Cement"));
        QVERIFY(testing::showsText(page, QStringLiteral("UPDATE PROGRESS")));
        QCOMPARE(page->challans().size(), 2);
        QCOMPARE(page->scrollArea()->rowCount(), 3); // the challans, then the entry card
        ChallanCard *first = page->challanCard(0);
        QVERIFY(first);
        // Only one of the two labels is filled on a card: this challan has type "1" and the next
        // has type "0", so they mirror each other.
        QCOMPARE(first->valueOf(QStringLiteral("Stock Out")), QStringLiteral("Acme Builders"));
        QCOMPARE(first->valueOf(QStringLiteral("Handover To")), QString());
        QCOMPARE(first->valueOf(QStringLiteral("Challan No.")), QStringLiteral("SBC-1182"));
        QCOMPARE(first->editedLine(), QString());
        ChallanCard *second = page->challanCard(1);
        QVERIFY(second);
        QCOMPARE(second->valueOf(QStringLiteral("Stock Out")), QString());
        QCOMPARE(second->valueOf(QStringLiteral("Handover To")), QStringLiteral("Sai Infra Works"));
        QCOMPARE(second->editedLine(), QStringLiteral("(Edited By- Vikram Shah)"));
        QVERIFY(page->partialButton()->isEnabled());
        QVERIFY(page->completeButton()->isEnabled());
        QVERIFY(!page->entryCard()->sameChallanChip()->isEnabled()); // numbers unique in this order
        // Back to the top, so that the picture shows the page from its beginning.
        page->scrollArea()->verticalScrollBar()->setValue(0);
        QTest::qWait(60);
        testing::screenshot(h->window(), QStringLiteral("purchase-supplies-order"));

        // Order Details: the record's quantities as written, the remainder in the shortest form.
        PurchaseDialog *details = page->openOrderDetails();
        QVERIFY(details);
        QCOMPARE(details->title(), QStringLiteral("Order Details"));
        // The remainders are ordered less delivered: 100 - 90 = 10.0 Bags, 12 with nothing
        // delivered = 12.0 MT, and 112 - 90 = 22.0 for the order as a whole.
        QVERIFY(testing::showsText(details, QStringLiteral("100 Bags")));
        QVERIFY(testing::showsText(details, QStringLiteral("10.0 Bags")));
        QVERIFY(testing::showsText(details, QStringLiteral("12.0 MT")));
        QVERIFY(testing::showsText(details, QStringLiteral("22.0")));
        // It ends in a CLOSE bar across the card's whole width, at its foot.
        QPushButton *closeBar = details->button(QStringLiteral("CLOSE"));
        QVERIFY(closeBar);
        QCOMPARE(closeBar->width(), details->card()->width());
        // Maps the lower edge of the bar into the card's coordinates. Equal to the card's height
        // means there is no gap below it.
        QCOMPARE(closeBar->mapTo(details->card(), QPoint(0, closeBar->height())).y(), details->card()->height());
        testing::screenshot(details, QStringLiteral("purchase-order-details"));
        details->press(QStringLiteral("CLOSE"));

        // An order without challans and not to be completed: both buttons inert.
        h->reset();
        backend().on(kLoadOp, challanAnswer({}, "0", "1"));
        auto *bare = openOrder();
        QVERIFY(bare->challans().isEmpty());
        QVERIFY(bare->challanCards().isEmpty());
        QVERIFY(!bare->partialButton()->isEnabled());
        QVERIFY(!bare->completeButton()->isEnabled());
        // Called directly, past the disabled buttons: the methods themselves must refuse as well,
        // and no dialog may open.
        bare->partiallyDelivered();
        bare->orderComplete();
        QVERIFY(!testing::openTopLevel<PurchaseDialog>());
        // This order was loaded with the sop flag "1", so the chip is enabled here although it was
        // inert above.
        QVERIFY(bare->entryCard()->sameChallanChip()->isEnabled());
        bare->sameVehicle(); // no challan: nothing to copy
        QCOMPARE(bare->entry().vehicle, QString());
    }

    void contractorsAndWorkOrders()
    {
        auto *page = openOrder();
        // The argument is the consume type: "1" opens the picker for Stock Out and "0" the one for
        // Handover To.
        auto *stockOut = page->openContractorPicker(QStringLiteral("1"));
        QVERIFY(stockOut);
        QCOMPARE(stockOut->title(), QStringLiteral("SELECT CONTRACTOR"));
        QCOMPARE(stockOut->lines(), (QStringList{"Acme Builders", "Sai Infra Works"}));
        QVERIFY(stockOut->tapLine(0));
        // A tap only marks the line in the dialog. The entry changes and the work orders are
        // requested when OK is pressed.
        QCOMPARE(stockOut->marks(), (QList<bool>{true, false}));
        stockOut->press(QStringLiteral("OK"));
        QVERIFY(backend().waitFor(kWorkOrderOp));
        FakeBackend::Request req = backend().last(kWorkOrderOp);
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "company_id"}));
        QCOMPARE(req.field("company_id"), QStringLiteral("21"));
        QCOMPARE(page->entryCard()->stockOutField()->text(), QStringLiteral("Acme Builders"));
        // The work order picker has nothing to offer until this answer is in, so the wait has to
        // come before it is opened.
        QVERIFY(testing::waitUntil([&] { return page->workOrders().size() == 1; }));
        auto *wo = page->openWorkOrderPicker();
        QVERIFY(wo);
        QCOMPARE(wo->title(), QStringLiteral("SELECT WORK ORDER NO."));
        QVERIFY(wo->tapLine(0));
        wo->press(QStringLiteral("OK"));
        QCOMPARE(page->entryCard()->workOrderField()->text(), QStringLiteral("WO/17"));

        // The same contractor under Handover To: moves there, keeps its work order.
        auto *handover = page->openContractorPicker(QStringLiteral("0"));
        // The contractor chosen under Stock Out is not marked here: marks belong to the consume
        // type the picker was opened for.
        QCOMPARE(handover->marks(), (QList<bool>{false, false}));
        QVERIFY(handover->tapLine(0));
        handover->press(QStringLiteral("OK"));
        QCOMPARE(page->entryCard()->stockOutField()->text(), QString());
        QCOMPARE(page->entryCard()->handoverField()->text(), QStringLiteral("Acme Builders"));
        QCOMPARE(page->entry().consumeType, QStringLiteral("0"));
        // The company has not changed, but its work orders are asked for again, which makes this
        // the second request.
        QVERIFY(backend().waitFor(kWorkOrderOp, 2));
        QCOMPARE(backend().last(kWorkOrderOp).field("company_id"), QStringLiteral("21"));
        QCOMPARE(page->entry().workOrderNumber, QStringLiteral("WO/17"));
        // Once more: the choice is cleared, and with it the work order.
        handover = page->openContractorPicker(QStringLiteral("0"));
        QCOMPARE(handover->marks(), (QList<bool>{true, false}));
        handover->tapLine(0);
        // Tapping the marked line unmarks it, so OK then confirms having no contractor.
        QCOMPARE(handover->marks(), (QList<bool>{false, false}));
        handover->press(QStringLiteral("OK"));
        QVERIFY(backend().waitFor(kWorkOrderOp, 3));
        QCOMPARE(backend().last(kWorkOrderOp).field("company_id"), QString());
        QCOMPARE(page->entry().companyId, QString());
        QCOMPARE(page->entry().workOrderNumber, QString());
        QCOMPARE(page->entryCard()->workOrderField()->text(), QString());
        // init() answers an empty company_id with an empty list, and that is what empties the work
        // orders here.
        QVERIFY(testing::waitUntil([&] { return page->workOrders().isEmpty(); }));
        QVERIFY(!page->openWorkOrderPicker()); // nothing to offer

        // Another contractor drops the work order too; a late answer for an older tap is dropped.
        page->chooseContractor(QStringLiteral("1"), 0);
        QVERIFY(testing::waitUntil([&] { return page->workOrders().size() == 1; }));
        // Sets a work order, so that the check after the change of contractor has something to see
        // cleared.
        page->chooseWorkOrder(0);
        // Queued before the tap that is to use it. The next request takes this slow answer, and
        // the one after it falls back to the prompt handler from init().
        backend().onNext(kWorkOrderOp, workOrders("WO/LATE", "1", 400));
        page->chooseContractor(QStringLiteral("1"), 1); // Sai, answered late
        QCOMPARE(page->entry().workOrderId, QString());
        page->chooseContractor(QStringLiteral("1"), 0); // Acme again, answered at once
        // Six requests in all: Acme under Stock Out, Acme under Handover To, the cleared choice,
        // Acme again, Sai, and Acme once more.
        QVERIFY(backend().waitFor(kWorkOrderOp, 6));
        // Longer than the 400 ms of the slow answer, so WO/LATE has arrived by now. Finding WO/17
        // below shows that it was ignored and not merely still on its way.
        QTest::qWait(600);
        QCOMPARE(page->workOrders().size(), 1);
        QCOMPARE(page->workOrders().at(0).work_order_number, std::optional<QString>(QStringLiteral("WO/17")));
    }

    void entryChecksAndShortcuts()
    {
        auto *page = openOrder();
        auto *grades = page->openGradePicker();
        QVERIFY(grades);
        QCOMPARE(grades->title(), QStringLiteral("SELECT GRADE"));
        QTest::keyClicks(grades->searchField(), QStringLiteral("pp"));
        QCOMPARE(grades->shownLines().size(), 2);
        QTest::keyClicks(grades->searchField(), QStringLiteral("c"));
        QCOMPARE(grades->shownLines(), QList<int>{1});
        grades->searchField()->clear();
        grades->tapLine(0);
        grades->press(QStringLiteral("OK"));
        QCOMPARE(page->entryCard()->gradeField()->text(), QStringLiteral("OPC 53 Grade"));
        QCOMPARE(page->entryCard()->remainingText()->fullText(), QStringLiteral("/ 10 Bags"));

        page->showEntryCard();
        // In a Qt button text a double ampersand stands for a single visible one.
        QVERIFY(testing::clickButton(page, QStringLiteral("UPDATE && ADD MORE")));
        // From here each step mends the one fault just reported, and the next message shows which
        // check comes after it: quantity, delivery mode, duplicate number, then the upper limit.
        QCOMPARE(dialogMessage(), QStringLiteral("Please enter quantity."));
        // Already above the limit, but that is reported only after the other checks pass.
        typeInto(page->entryCard()->quantityField(), QStringLiteral("30.001"));
        page->updateAndAddMore();
        QCOMPARE(dialogMessage(), QStringLiteral("Please enter delivery mode."));
        tap(page->entryCard()->sameVehicleChip());
        QCOMPARE(page->entryCard()->vehicleField()->text(), QStringLiteral("MH 14 AB 1010")); // the last challan's
        // Differs from the existing SBC-1190 in case and in the blanks around it, and still must
        // count as a duplicate.
        typeInto(page->entryCard()->challanNoField(), QStringLiteral(" sbc-1190 "));
        page->updateAndAddMore();
        QCOMPARE(dialogMessage(), QStringLiteral("Challan No cannot be duplicated."));
        tap(page->entryCard()->sameChallanChip()); // inert: numbers are unique here
        // The entry keeps the number as typed, blanks included; case and blanks are ignored only
        // for the comparison.
        QCOMPARE(page->entry().challanNo, QStringLiteral(" sbc-1190 "));
        typeInto(page->entryCard()->challanNoField(), QStringLiteral("SBC-1201"));
        page->updateAndAddMore();
        // Without challans completeTheOrder() meets a limit of 120.0 for this grade. Here 60 and
        // 30 are taken up already, which leaves 30.000, so 30.001 is just too much. The "/ 10
        // Bags" beside the field is the remainder of the order, not this limit.
        QCOMPARE(dialogMessage(), QStringLiteral("You can't enter more than 30.000 quantity."));
        QCOMPARE(page->entryCard()->quantityField()->text(), QStringLiteral("30.001")); // the card keeps its values
        // Not one of the refused tries may have reached the server.
        QCOMPARE(backend().count(kAddOp), 0);

        // The delivery date: the last seven days up to today.
        tap(page->entryCard()->deliveryDateField());
        auto *picker = testing::waitForTopLevel<ui::AutoFormatDatePickerDialog>();
        QVERIFY(picker);
        // Both ends belong to the range: seven days ago and today are allowed, while eight days
        // ago and tomorrow are not.
        QCOMPARE(picker->firstAllowedDay(), QDate::currentDate().addDays(-7));
        QCOMPARE(picker->lastAllowedDay(), QDate::currentDate());
        QVERIFY(!picker->withinBounds(QDate::currentDate().addDays(-8)));
        QVERIFY(!picker->withinBounds(QDate::currentDate().addDays(1)));
        picker->press(QStringLiteral("CANCEL"));
        // Sets the date without the picker, so a fixed day can be used whatever today is. The
        // field writes it as day, month, year.
        page->setDeliveryDate(QDate(2026, 12, 10));
        QCOMPARE(page->entryCard()->deliveryDateField()->text(), QStringLiteral("10-12-2026"));
    }

    void addAChallan()
    {
        auto *page = openOrder();
        // Exactly the 30 that entryChecksAndShortcuts() finds to be the limit, so it is still
        // accepted.
        fillEntry(page, QStringLiteral("30"));
        typeInto(page->entryCard()->challanNoField(), QStringLiteral("SBC-1201"));
        page->setDeliveryDate(QDate(2026, 12, 10));
        page->chooseContractor(QStringLiteral("1"), 0);
        // chooseWorkOrder(0) picks from the list this answer brings, so the answer has to be there
        // first.
        QVERIFY(testing::waitUntil([&] { return page->workOrders().size() == 1; }));
        page->chooseWorkOrder(0);
        page->entryCard()->remarkField()->setPlainText(QStringLiteral("north gate"));

        // Refused: the loading goes, the message shows, the card stays as typed.
        backend().onNext(kAddOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("This challan could not be saved.")));
        // The entry card comes after the challans in the scroller and is brought into view before
        // its button is clicked.
        page->showEntryCard();
        QVERIFY(testing::clickButton(page, QStringLiteral("UPDATE && ADD MORE")));
        yesTo(QStringLiteral("Update Order"), QStringLiteral("Are you sure, you want to update? Once updated it cannot be amended!"));
        QVERIFY(backend().waitFor(kAddOp));
        QCOMPARE(dialogMessage(), QStringLiteral("This challan could not be saved."));
        QVERIFY(!ui::CustomLoading::isShowing(page));
        QVERIFY(page->isLoaded());
        // A refusal must not cost the user what was typed. The second try below depends on it, as
        // it sends the same entry without filling it in again.
        QCOMPARE(page->entry().quantity, QStringLiteral("30"));
        const FakeBackend::Request req = backend().last(kAddOp);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "order_id", "project_id", "towar_id", "supplier_details_json"}));
        const QJsonObject sent = sentObject(req);
        // The count catches a field added or dropped by accident; completing the order sends 12
        // fields, not 14.
        QCOMPARE(sent.size(), 14);
        QCOMPARE(sent.value(QStringLiteral("quantity")).toString(), QStringLiteral("30"));
        QCOMPARE(sent.value(QStringLiteral("grade_id")).toString(), QStringLiteral("1851"));
        QCOMPARE(sent.value(QStringLiteral("company_id")).toString(), QStringLiteral("21"));
        QCOMPARE(sent.value(QStringLiteral("work_order_id")).toString(), QStringLiteral("7017"));
        // The consume type is "1", so the name goes under contractor_name and the handover name is
        // sent empty.
        QCOMPARE(sent.value(QStringLiteral("contractor_name")).toString(), QStringLiteral("Acme Builders"));
        QCOMPARE(sent.value(QStringLiteral("contractor_name_handover")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("delivery_date")).toString(), QStringLiteral("10-12-2026"));
        QCOMPARE(sent.value(QStringLiteral("remark")).toString(), QStringLiteral("north gate"));

        // Accepted: the new lists, a clean card, the page stays.
        backend().onNext(kAddOp, challanAnswer(twoChallans() + "," + challanJson("OPC 53 Grade", "1851", "30", "MH 12 QW 7741", "SBC-1201", "1", "Acme Builders"),
                                               "0", "1", "{\"grade_type_name\":\"OPC 53 Grade\",\"grade_type_id\":\"1851\",\"casting_unit_name\":\"Bags\",\"remaining_qty\":\"0\"}"));
        // Nothing is typed in between: the entry kept from the refused try is sent again.
        page->updateAndAddMore();
        yesTo(QStringLiteral("Update Order"), QStringLiteral("Are you sure, you want to update? Once updated it cannot be amended!"));
        QVERIFY(backend().waitFor(kAddOp, 2));
        QCOMPARE(dialogMessage(QStringLiteral("Purchase Order")), QStringLiteral("Order received successfully."));
        // The third challan and the single grade come from the answer to the add itself. The load
        // reply still holds only two challans, so a reload would not give these counts.
        QCOMPARE(page->challans().size(), 3);
        QVERIFY(page->challanCard(2));
        QCOMPARE(page->challanCard(2)->valueOf(QStringLiteral("Challan No.")), QStringLiteral("SBC-1201"));
        QCOMPARE(page->grades().size(), 1);
        // The add was answered with "0" and "1" for these flags. The page must keep the "1" and
        // "2" it got when it loaded.
        QCOMPARE(page->completeFlag(), QStringLiteral("1")); // the flags stay as loaded
        QCOMPARE(page->sopChallanFlag(), QStringLiteral("2"));
        QCOMPARE(page->entry().gradeId, QString());
        QCOMPARE(page->entry().companyId, QString());
        QCOMPARE(page->entryCard()->quantityField()->text(), QString());
        QCOMPARE(page->entryCard()->remarkField()->toPlainText(), QString());
        QCOMPARE(page->workOrders().size(), 1); // the work-order list stays
        QCOMPARE(currentScreen<SuppliesPoDetails>(), page);
        // After an add the page ends up at its foot, which may take a while, hence the polling. A
        // maximum of 0 means everything fits and there is nothing to scroll.
        QVERIFY(testing::waitUntil([&] {
            auto *bar = page->scrollArea()->verticalScrollBar();
            return bar->maximum() == 0 || bar->value() == bar->maximum();
        }, 2500));
    }

    void completeTheOrder()
    {
        // With no challan, a blank card is no completion.
        backend().on(kLoadOp, challanAnswer({}, "1", "1"));
        auto *page = openOrder();
        // Without challans the entry card has to pass its checks, and for a blank card the grade
        // is the first thing asked for.
        page->orderComplete();
        QCOMPARE(dialogMessage(), QStringLiteral("Please select grade."));
        // Just above the 120.0 allowed for this grade while nothing has been delivered.
        fillEntry(page, QStringLiteral("120.5"));
        page->orderComplete();
        QCOMPARE(dialogMessage(), QStringLiteral("You can't enter more than 120.0 quantity."));

        // With challans, a blank card completes; the remark stays between openings.
        h->reset();
        // Registered again after the reset, in place of the answer without challans used above.
        backend().on(kLoadOp, challanAnswer(twoChallans()));
        page = openOrder();
        page->entryCard()->remarkField()->setPlainText(QStringLiteral("card remark"));
        QVERIFY(testing::clickButton(page, QStringLiteral("ORDER COMPLETE")));
        auto *d = testing::waitForTopLevel<PurchaseDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Purchase Order"));
        QCOMPARE(d->messageText(), QStringLiteral("Are you sure you want to complete this purchase order?"));
        QVERIFY(d->boxField());
        QTest::keyClicks(d->boxField(), QStringLiteral("All delivered"));
        // NO ends the attempt, but the remark typed in the box has to be there when the dialog is
        // opened again.
        d->press(QStringLiteral("NO"));
        page->orderComplete();
        d = testing::waitForTopLevel<PurchaseDialog>();
        QCOMPARE(d->text(), QStringLiteral("All delivered"));
        backend().onNext(kCompleteOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("A GRN is pending.")));
        d->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kCompleteOp));
        QCOMPARE(dialogMessage(), QStringLiteral("A GRN is pending."));
        QVERIFY(!ui::CustomLoading::isShowing(page));
        const FakeBackend::Request req = backend().last(kCompleteOp);
        QCOMPARE(req.fields.keys().mid(0, 6), (QStringList{"user_id", "order_id", "project_id", "towar_id", "supplier_details_json", "remark"}));
        QCOMPARE(req.field("remark"), QStringLiteral("All delivered"));
        const QJsonObject sent = sentObject(req);
        // Completing sends the entry in the same field as an add, but with 12 members. A blank
        // card goes out as empty strings.
        QCOMPARE(sent.size(), 12);
        QCOMPARE(sent.value(QStringLiteral("grade_id")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("quantity")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("chalan_type")).toString(), QString());
        // Two remarks travel separately: the one from the card inside the JSON, and the one from
        // the dialog as the request's own remark field.
        QCOMPARE(sent.value(QStringLiteral("remark")).toString(), QStringLiteral("card remark"));

        backend().on(kCompleteOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("done")));
        page->orderComplete();
        testing::waitForTopLevel<PurchaseDialog>()->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kCompleteOp, 2));
        QCOMPARE(dialogMessage(QStringLiteral("Purchase Order")), QStringLiteral("You have successfully updated order status."));
        // On success the page closes by itself, leaving only the blank widget from openOrder().
        // The page pointer must not be used after this.
        QVERIFY(testing::waitUntil([] { return ui::Navigator::instance().depth() == 1; }));
    }

    void partialDelivery()
    {
        auto *page = openOrder();
        // Status 500 with a body that is not JSON: the message has to come from the status. Only
        // this one request fails.
        backend().onNext(kPartialOp, FakeBackend::Reply{500, "down"});
        QVERIFY(testing::clickButton(page, QStringLiteral("PARTIALLY DELIVERED")));
        yesTo(QStringLiteral("Purchase Order"), QStringLiteral("Are you sure, you want to deliver this order as partial?"));
        QVERIFY(backend().waitFor(kPartialOp));
        QCOMPARE(dialogMessage(), QStringLiteral("The server answered with status 500 (Internal Server Error)."));
        QVERIFY(!ui::CustomLoading::isShowing(page));
        const FakeBackend::Request req = backend().last(kPartialOp);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "order_id", "project_id", "towar_id", "supplier_details_json"}));
        // The whole text is compared: one object with six empty members, whatever the entry card
        // holds.
        QCOMPARE(req.field("supplier_details_json"),
                 QStringLiteral("[{\"quantity\":\"\",\"grade_id\":\"\",\"grad_name\":\"\",\"chalan_type\":\"\",\"chalan_id\":\"\",\"casting_unit_name\":\"\"}]"));
        backend().on(kPartialOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        page->partiallyDelivered();
        yesTo(QStringLiteral("Purchase Order"), QStringLiteral("Are you sure, you want to deliver this order as partial?"));
        // The refusal above had an empty title; success is told apart by the title "Purchase
        // Order".
        QCOMPARE(dialogMessage(QStringLiteral("Purchase Order")), QStringLiteral("Order has been partially delivered successfully."));
        QVERIFY(testing::waitUntil([] { return ui::Navigator::instance().depth() == 1; }));
    }

    void uploadList()
    {
        backend().on(kReportsOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"challan_report_list\":[{\"po_challan_report\":\"scan.pdf.jpg\",\"po_challan_remarks\":\"Photo of the challan\","
            "\"po_challan_updated_at\":\"2024-01-05 10:00:00\",\"po_challan_cretated_at\":\"2024-01-05 10:00:00\"},"
            "{\"po_challan_report\":\"Challan 7.PDF\",\"po_challan_remarks\":\"Scanned\",\"po_challan_updated_at\":\"2024-02-01T09:00:00\","
            "\"po_challan_cretated_at\":\"2024-02-01T09:00:00\"}]"));
        auto *page = openOrder();
        page->showEntryCard();
        QVERIFY(testing::clickButton(page, QStringLiteral("UPLOAD CHALLAN")));
        auto *upload = waitForScreen<UploadChallanofPo>();
        QVERIFY(upload);
        QCOMPARE(upload->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(testing::waitUntil([&] { return upload->isLoaded(); }));
        // The heading stands in the middle of the page.
        auto *heading = upload->findChild<ui::AppText *>(QStringLiteral("uploadHeading"));
        QVERIFY(heading);
        const QImage drawn = heading->grab().toImage();
        // Starting values beyond both edges: if no dark pixel is found, right stays at -1 and the
        // check after the loop fails instead of passing on an empty picture.
        int left = drawn.width(), right = -1;
        // Finds the leftmost and rightmost dark pixels of the drawn heading. Measuring the ink and
        // not the widget matters, because a label as wide as the page would look centred even with
        // its text at the left. The middle of the ink may be off by up to 4 pixels.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qGray(drawn.pixel(x, y)) < 100) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY(right > left);
        QVERIFY(qAbs((left + right) / 2 - drawn.width() / 2) <= 4);
        const FakeBackend::Request req = backend().last(kReportsOp);
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
        QCOMPARE(req.field("towar_id"), QString()); // always empty here
        QCOMPARE(req.field("order_id"), QStringLiteral("5001"));
        QCOMPARE(upload->reportRows().size(), 2);
        // Kinds by the last extension, ignoring case: a picture, then a PDF.
        QVERIFY(upload->reportRows().at(0)->findChild<ui::RemoteImage *>(QStringLiteral("challanThumb")));
        QVERIFY(!upload->reportRows().at(1)->findChild<ui::RemoteImage *>(QStringLiteral("challanThumb")));
        // The server's "2024-01-05 10:00:00" is shown as a day only, without the time.
        QCOMPARE(upload->reportRows().at(0)->findChild<ui::AppText *>(QStringLiteral("challanDate"))->fullText(), QStringLiteral("05 Jan 2024"));
        tap(upload->reportRows().at(1));
        QCOMPARE(viewed.size(), 1);
        QCOMPARE(viewed.at(0).kind, ui::DocumentKind::Pdf);
        // The file name keeps its capitals and its blank is encoded: "Challan 7.PDF" ends up as
        // Challan%207.PDF.
        QVERIFY(viewed.at(0).address.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/orvane-new/media/backend/images/chalan-report/Challan%207.PDF")));
        // The viewer lies on top of the upload screen, so it has to be left before another row can
        // be tapped.
        QVERIFY(pressBack(ui::Navigator::instance().current()));
        tap(upload->reportRows().at(0));
        QCOMPARE(viewed.size(), 2);
        QCOMPARE(viewed.at(1).kind, ui::DocumentKind::Image);
        QVERIFY(pressBack(ui::Navigator::instance().current()));
        // Compares pointers: going back must return to the same screen, not to a newly built one.
        QCOMPARE(currentScreen<UploadChallanofPo>(), upload);
        QTest::qWait(60);
        testing::screenshot(h->window(), QStringLiteral("purchase-upload-challan"));
    }

    void uploadAChallan()
    {
        backend().on(kReportsOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"challan_report_list\":[]"));
        h->show(new QWidget);
        auto *upload = new UploadChallanofPo(QStringLiteral("101"), QStringLiteral("Skyline Heights"), QStringLiteral("5001"));
        h->show(upload);
        QVERIFY(testing::waitUntil([&] { return upload->isLoaded(); }));
        QVERIFY(upload->reportRows().isEmpty());
        // With neither file nor remark the file is asked for first; the remark is asked for once a
        // file is there.
        QVERIFY(testing::clickButton(upload, QStringLiteral("SUBMIT")));
        ui::MessageAlert *a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Please upload delivery challan file."));
        a->press(QStringLiteral("CLOSE"));
        const QString path = makePicture(QStringLiteral("challan.PNG"));
        // The answer has to be queued before the tap, since the picker takes it in place of a
        // choice made by the user.
        ui::FilePicker::queueAnswer({path});
        tap(upload->filesStrip()->addButton());
        QVERIFY(testing::waitUntil([&] { return upload->pickedFiles().size() == 1; }));
        QVERIFY(!upload->filesStrip()->addButton()->isVisibleTo(upload)); // the box shows the file
        upload->submitPressed();
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Please fill challan remark/comments field."));
        a->press(QStringLiteral("CLOSE"));
        // Blanks count as a remark: they pass the check that refused the empty field and are sent
        // untrimmed.
        upload->remarkField()->setPlainText(QStringLiteral("   "));

        // Refused: a message, the file and the remark stay, and it can be sent again.
        backend().onNext(kUploadChallanOp, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("The challan file could not be stored.")));
        upload->submitPressed();
        yesTo(QStringLiteral("Upload Challan"), QStringLiteral("Are you sure you want to submit this delivery challan?"));
        QVERIFY(backend().waitFor(kUploadChallanOp));
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("The challan file could not be stored."));
        a->press(QStringLiteral("CLOSE"));
        QVERIFY(!ui::CustomLoading::isShowing(upload));
        QCOMPARE(currentScreen<UploadChallanofPo>(), upload);
        const FakeBackend::Request sent = backend().last(kUploadChallanOp);
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer installation-upload-value"));
        QCOMPARE(sent.textPartNames(), (QStringList{"user_id", "order_id", "report_remark"}));
        QCOMPARE(sent.field("report_remark"), QStringLiteral("   "));
        QCOMPARE(sent.fileParts().size(), 1);
        // The server receives the picture under this part name, with the file name as picked,
        // capitals in the extension included. The content type is the general one and does not
        // follow the extension.
        QCOMPARE(sent.fileParts().at(0).name, QStringLiteral("chalanreport"));
        QCOMPARE(sent.fileParts().at(0).fileName, QStringLiteral("challan.PNG"));
        QCOMPARE(sent.fileParts().at(0).contentType, QStringLiteral("application/octet-stream"));

        backend().onNext(kUploadChallanOp, FakeBackend::json("not json"));
        upload->submitPressed();
        yesTo(QStringLiteral("Upload Challan"), QStringLiteral("Are you sure you want to submit this delivery challan?"));
        a = testing::waitForAlert();
        // The wording for an unreadable answer is left open. What matters is that an alert appears
        // and that it does not report success.
        QVERIFY(a && a->message() != QLatin1String("Uploaded successfully"));
        a->press(QStringLiteral("CLOSE"));

        // A 201 is no stored challan: no success, the form stays.
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Uploaded"));
        // The envelope itself reports success, so only the status can make the difference.
        created.status = 201;
        backend().onNext(kUploadChallanOp, created);
        upload->submitPressed();
        yesTo(QStringLiteral("Upload Challan"), QStringLiteral("Are you sure you want to submit this delivery challan?"));
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("The server answered with status 201."));
        a->press(QStringLiteral("CLOSE"));
        QCOMPARE(currentScreen<UploadChallanofPo>(), upload);

        // Accepted: a tap beside the success alert closes only the alert; the
        // screen stays, its SUBMIT spent (the challan is stored: no second
        // upload). CLOSE of the alert leaves the screen.
        backend().on(kUploadChallanOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Uploaded")));
        upload->submitPressed();
        yesTo(QStringLiteral("Upload Challan"), QStringLiteral("Are you sure you want to submit this delivery challan?"));
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Uploaded successfully"));
        // Taken while the alert is open, to show that closing it by a tap beside it does not also
        // close the screen.
        const int depth = ui::Navigator::instance().depth();
        // A point near the corner of the alert widget, outside its message panel.
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(testing::noAlertOpen());
        QCOMPARE(ui::Navigator::instance().depth(), depth);
        QCOMPARE(ui::Navigator::instance().current(), upload);
        upload->submitPressed();
        // SUBMIT must now do nothing at all: no confirmation, no alert. The short wait gives one
        // time to appear.
        QVERIFY(testing::noAlertOpen(100));
        // The refused, the unreadable, the 201 and the accepted upload make four; the last press
        // added none.
        QCOMPARE(backend().count(kUploadChallanOp), 4);
    }

    void removingThePickedFile()
    {
        backend().on(kReportsOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"challan_report_list\":[]"));
        h->show(new QWidget);
        auto *upload = new UploadChallanofPo(QStringLiteral("101"), QStringLiteral("Skyline Heights"), QStringLiteral("5001"));
        h->show(upload);
        QVERIFY(testing::waitUntil([&] { return upload->isLoaded(); }));
        ui::FilePicker::queueAnswer({makePicture(QStringLiteral("one.png"))});
        tap(upload->filesStrip()->addButton());
        QVERIFY(testing::waitUntil([&] { return upload->pickedFiles().size() == 1; }));
        upload->filesStrip()->removeAt(0);
        QVERIFY(upload->pickedFiles().isEmpty());
        // The box offers the add button only while it is empty, so removing the file has to bring
        // the button back for the next pick.
        QVERIFY(upload->filesStrip()->addButton()->isVisibleTo(upload));
        const QString two = makePicture(QStringLiteral("two.png"));
        ui::FilePicker::queueAnswer({two});
        tap(upload->filesStrip()->addButton());
        // Compares the full path, so a leftover of the first file would fail here.
        QVERIFY(testing::waitUntil([&] { return upload->pickedFiles() == QStringList{two}; }));
        // A failed list keeps the spinner; leaving drops the late answer.
        h->reset();
        FakeBackend::Reply late = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"challan_report_list\":[]");
        // Holds the answer back until the screen has been left.
        late.delayMs = 300;
        backend().on(kReportsOp, late);
        h->show(new QWidget);
        // A QPointer turns null when the screen is deleted, so it never dangles after the way
        // back.
        QPointer<UploadChallanofPo> gone = new UploadChallanofPo(QStringLiteral("101"), QStringLiteral("Skyline Heights"), QStringLiteral("5001"));
        h->show(gone);
        QVERIFY(pressBack(gone));
        // Longer than the 300 ms delay: the answer arrives after the screen is gone. It must
        // neither crash nor change the stack, which is back to the blank widget.
        QTest::qWait(450);
        QCOMPARE(ui::Navigator::instance().depth(), 1);
    }
};

ORVANE_TEST_MAIN(TstChallans)
#include "tst_challans.moc"
