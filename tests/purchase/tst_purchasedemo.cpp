// Walks through the purchase screens against the demo backend's own fixture
// files (tools/demo-backend/fixtures) with the modules' own registrations: a
// request from the hub tile to its submission, and the supplies from the side
// menu: the list, one order, a new challan and a challan upload. Screenshots
// go to screenshots/demo-purchase-*.png.

#include "DemoWalk.h"
#include "TestMain.h"
#include "PurchaseTestData.h"

#include "DemoFixtures.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/ChallanCards.h"
#include "core/CitiesService.h"
#include "modules/purchase/Purchase.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "modules/purchase/PurchaseRowCard.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/RequestPurchaseOrderView.h"
#include "modules/purchase/StatusOfSupplyView.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "ui/CardScroller.h"
#include "modules/purchase/SupplyOrderCard.h"
#include "modules/purchase/UploadChallanofPo.h"
#include "modules/signin/SideMenuScreen.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/PagedListView.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QPushButton>
#include <QApplication>
#include <QCompleter>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::purchase;
using namespace orvane::purchasetest;
using namespace orvane::testing;

// Drives whole purchase screens through clicks, typed text and dialogs, and checks both what the
// screens show and which requests reach the backend. One harness, m_h, holds the window and the
// backend for all three tests; init() resets it and writes the signed-in user's settings again, so
// each test builds its own screens and relies on nothing from the one before. Answers arrive
// asynchronously, so a step that depends on one waits for its visible effect before the next
// action. Requests are read back from the backend by operation name, with last() giving the newest
// one.
class TstPurchaseDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_h;
    // Holds the challan picture generated in walkThroughSupplies(). The directory lives as long as
    // the test object, so the file is still there when the upload reads it.
    QTemporaryDir m_files;

    // Answers the newest confirmation or message of the supplies pages.
    bool pressInDialog(const QString &title, const QString &message, const QString &button)
    {
        // Stays null if no dialog ever opens, which the check after the wait relies on.
        PurchaseDialog *d = nullptr;
        // Title and message must both match, because another dialog of the same type may still be
        // open from the step before; matching the type alone could press a button in the wrong
        // one.
        waitUntil([&] {
            d = openTopLevel<PurchaseDialog>();
            return d && d->title() == title && d->messageText() == message;
        });
        // The result of the wait is not used. The last dialog seen is compared once more, so that
        // a timeout can name the dialog that was open instead, or say "none".
        if (!d || d->title() != title || d->messageText() != message) {
            qWarning() << "dialog" << (d ? d->title() + QStringLiteral(": ") + d->messageText() : QStringLiteral("none"));
            return false;
        }
        // A missing button only adds a warning that lists the ones offered; the result still comes
        // from press().
        if (!d->buttonTexts().contains(button))
            qWarning() << "buttons" << d->buttonTexts();
        return d->press(button);
    }

    projects::GridList *tile(projects::WorkProgressList *hub, const QString &title)
    {
        return DemoWalk::hubTile(hub, title);
    }

    // Opens the project hub for Skyline Tower A and hands it back once it can be clicked. A
    // timeout is not reported here: the hub is returned as it is, and the caller notices when its
    // tile is not found.
    projects::WorkProgressList *openHub()
    {
        QWidget *screen = new projects::WorkProgressList(skylineTowerA());
        m_h->show(screen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(screen);
        // Tiles can be there while the loading indicator is still up, so both are waited for
        // before a caller clicks on one.
        waitUntil([&] { return hub && !hub->tiles().isEmpty() && !ui::CustomLoading::isShowing(hub); });
        return hub;
    }

private Q_SLOTS:
    // Builds the harness once for the whole run, with a window of 1280 by 860 that also sets the
    // size of the screenshots.
    void initTestCase()
    {
        m_h = std::make_unique<DemoWalk>(QSize(1280, 860));
    }

    // Takes the harness down at the end of the run instead of leaving it to the destructor of the
    // test object.
    void cleanupTestCase()
    {
        m_h.reset();
    }

    void init()
    {
        // Comes first, so the settings written below are in place after the reset whatever it
        // clears.
        m_h->reset();
        CitiesService::reset();
        // The purchase requests send this number as their user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The submission puts this value into its authorization header, after "Bearer ".
        Settings::instance().mutableValues().uploadToken = QStringLiteral("demo-upload-value");
    }

    // Follows two material rows from the hub to the accepted submission. The amounts typed here
    // decide the total checked in the preview request, and the slab picked decides the id checked
    // in the upload.
    void walkThroughARequest()
    {
        auto &b = m_h->backend();
        projects::WorkProgressList *hub = openHub();
        QVERIFY(hub);
        projects::GridList *requestTile = tile(hub, QStringLiteral("Request Purchase Order"));
        QVERIFY(requestTile);
        // Set to "true" first, so that the "false" read after the click proves that opening the
        // form changed it.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
        QTest::mouseClick(requestTile, Qt::LeftButton, {}, QPoint(requestTile->width() / 2, 20));
        auto *form = waitForScreen<RequestPurchaseOrderView>();
        QVERIFY(form);
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("false"));
        // The form body replaces the loading state only when its data has arrived; the slabs
        // checked below are not there before that.
        QVERIFY(waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; }));
        QCOMPARE(form->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QCOMPARE(form->slabs().size(), 12);
        QCOMPARE(form->slabs().at(11).name(), QStringLiteral("Slab 12"));
        QVERIFY(clickButton(form, QStringLiteral("INVITE VENDOR")));
        // value(0) gives an empty address if no link was opened, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(m_h->opened().value(0), QUrl(QStringLiteral("https://links.example/vendor/101")));

        // Row 0: Cement, a known description, Slab 4, a date, 250 bags at 385.
        PurchaseRowCard *card = form->card(0);
        tap(card->typeField());
        ui::ChoiceDialog *types = waitForChoice(QStringLiteral("Select Requirement Type"));
        QVERIFY(types);
        QCOMPARE(types->lines().mid(0, 3), (QStringList{"Cement", "Ready Mix Concrete", "Steel Bars"}));
        QVERIFY(types->tapLine(0));
        types->press(QStringLiteral("OK"));
        // The unit is not typed by the user: it follows from the chosen type, and may arrive after
        // the dialog has closed.
        QVERIFY(waitUntil([&] { return form->card(0)->unitField()->text() == QLatin1String("Bags"); }));
        typeInto(card->descriptionField(), QStringLiteral("ppc"));
        // Lower-case "ppc" has to find "PPC Cement", so the suggestions ignore case.
        QVERIFY(waitUntil([&] { return card->offeredSuggestions() == QStringList{"PPC Cement"}; }));
        // Sends the completer's own signal, as a pick from its popup would, so the test does not
        // depend on the popup being open.
        Q_EMIT card->completer()->activated(QStringLiteral("PPC Cement"));
        typeInto(card->brandField(), QStringLiteral("UltraTech"));
        QVERIFY(clickButton(card, QStringLiteral("SELECT SLAB")));
        ui::ChoiceDialog *slabs = waitForChoice(QStringLiteral("SELECT SLAB"));
        QVERIFY(slabs);
        QVERIFY(slabs->tapLine(3));
        slabs->press(QStringLiteral("OK"));
        QCOMPARE(card->requirementForField()->text(), QStringLiteral("Slab 4"));
        // Sets the date through the form, without going through a date dialog. Five days ahead of
        // today keeps the test independent of the day it runs.
        form->setRequirementDate(QDate::currentDate().addDays(5));
        typeInto(card->quantityField(), QStringLiteral("250"));
        typeInto(card->unitPriceField(), QStringLiteral("385"));
        // 250 bags at 385 make 96250, shown in the row with three decimals.
        QCOMPARE(card->totalField()->text(), QStringLiteral("96250.000"));

        // Row 1: steel in kilograms, added with "ADD MORE REQUEST".
        QVERIFY(clickButton(form, QStringLiteral("ADD MORE REQUEST")));
        PurchaseRowCard *second = form->card(1);
        QVERIFY(second);
        // Nothing has been chosen in the new row yet: it takes its slab over from the row above.
        QCOMPARE(second->requirementForField()->text(), QStringLiteral("Slab 4"));
        tap(second->typeField());
        types = waitForChoice(QStringLiteral("Select Requirement Type"));
        QVERIFY(types->tapLine(2));
        types->press(QStringLiteral("OK"));
        QVERIFY(waitUntil([&] { return form->card(1)->unitField()->text() == QLatin1String("MT"); }));
        // Typed without taking a suggestion: a description may be free text.
        typeInto(second->descriptionField(), QStringLiteral("Fe500D 12 mm"));
        typeInto(second->quantityField(), QStringLiteral("4.5"));
        typeInto(second->unitPriceField(), QStringLiteral("61200"));
        QTest::keyClicks(form->remarkField(), QStringLiteral("Deliver before the casting of Slab 4."));
        // Lets the event loop run so that pending layout and painting are done before the picture
        // is taken.
        QTest::qWait(350);
        screenshot(m_h->window(), QStringLiteral("demo-purchase-01-request"));

        // The preview: the demo's PDF, its temporary file removed once shown.
        QVERIFY(clickButton(form, QStringLiteral("PREVIEW PURCHASE ORDER")));
        auto *preview = waitForScreen<PurchaseOrderPreview>();
        QVERIFY(preview);
        QVERIFY(b.waitFor(QStringLiteral("ws-review-po-structure")));
        const FakeBackend::Request review = b.last(QStringLiteral("ws-review-po-structure"));
        // The sum of both rows: 250 x 385 = 96250 and 4.5 x 61200 = 275400, together 371650, sent
        // with two decimals.
        QCOMPARE(review.field("total_amount"), QStringLiteral("371650.00"));
        // The rows travel as one JSON text, in which the slab goes by its name and not by its id.
        QVERIFY(review.field("booking_details_json").contains(QStringLiteral("\"casting_for\":\"Slab 4\"")));
        // The viewer does not exist until the preview has been answered, so the pointer is tested
        // before its status on every poll.
        QVERIFY(waitUntil([&] { return preview->viewer() && preview->viewer()->status() == ui::PdfViewer::Status::Ready; }));
        QVERIFY(b.waitFor(QStringLiteral("ws-delet-temp-file")));
        QCOMPARE(b.last(QStringLiteral("ws-delet-temp-file")).field("temporary_file_name"), QStringLiteral("po-preview-skyline-tower-a.pdf"));
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("demo-purchase-02-preview"));

        // Submit: the demo accepts, the preview and the form close, the hub is back.
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        QVERIFY(clickButton(preview, QStringLiteral("REQUEST PURCHASE ORDER")));
        ui::MessageAlert *a = waitForAlert();
        QVERIFY(a);
        // The press on REQUEST only asks; the upload starts with this YES.
        a->press(QStringLiteral("YES"));
        QVERIFY(b.waitFor(QStringLiteral("ws-set-rcc-booking-details")));
        const FakeBackend::Request up = b.last(QStringLiteral("ws-set-rcc-booking-details"));
        // The upload names the slab by id, and 3004 is the id that belongs to the chosen Slab 4.
        QCOMPARE(up.field("slab_id"), QStringLiteral("3004"));
        // The screen keeps the file name after asking for its removal, and the submission still
        // carries it.
        QCOMPARE(up.field("temporary_file_name"), QStringLiteral("po-preview-skyline-tower-a.pdf"));
        QVERIFY(up.header("authorization").startsWith("Bearer "));
        // Waits for the text and not just for an alert, since the confirmation answered above is
        // an alert of the same type.
        QVERIFY(waitUntil([] {
            auto *alert = openTopLevel<ui::MessageAlert>();
            return alert && alert->message() == QLatin1String("Request submitted successfully.");
        }));
        openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE"));
        // Compares pointers: the very hub opened at the start has to be on top again, not a new
        // one.
        QVERIFY(waitUntil([&] { return currentScreen<projects::WorkProgressList>() == hub; }));
    }

    // Starts from a preselected slab and material, without the hub, and checks that a refusal
    // costs the user nothing: the preview stays open, and the form behind it keeps its rows.
    void refusedRequestStaysOnThePreview()
    {
        // The demo refuses a request whose remark is "fail".
        auto *form = qobject_cast<RequestPurchaseOrderView *>(
            ui::ScreenRegistry::instance().create(purchase::PurchaseRequestArgs{.preselection = purchase::PurchasePreselection{
                                                      QStringLiteral("Slab 2"), QStringLiteral("Ready Mix Concrete"), QStringLiteral("186")}},
                                                  skylineTowerA()));
        // An empty page goes below the form, so the form is not the bottom of the screen stack.
        m_h->show(new QWidget);
        m_h->show(form);
        // The unit shows that the preselected material has been matched to a known type, as if it
        // had been picked by hand.
        QVERIFY(waitUntil([&] { return form->card(0)->unitField()->text() == QLatin1String("Cu.M"); }));
        QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Ready Mix Concrete"));
        QCOMPARE(form->card(0)->requirementForField()->text(), QStringLiteral("Slab 2"));
        typeInto(form->card(0)->descriptionField(), QStringLiteral("M25 Design Mix"));
        // No unit price is typed in this test; the preview opens without one.
        typeInto(form->card(0)->quantityField(), QStringLiteral("18"));
        // Today is accepted as a requirement date.
        form->setRequirementDate(QDate::currentDate());
        QTest::keyClicks(form->remarkField(), QStringLiteral("fail"));
        form->previewPurchaseOrder();
        auto *preview = waitForScreen<PurchaseOrderPreview>();
        QVERIFY(preview);
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        QVERIFY(clickButton(preview, QStringLiteral("REQUEST PURCHASE ORDER")));
        waitForAlert()->press(QStringLiteral("YES"));
        // The reason comes from the backend's answer and is shown as it was sent.
        QVERIFY(waitUntil([] {
            auto *alert = openTopLevel<ui::MessageAlert>();
            return alert && alert->message() == QLatin1String("Budget is not set for this project.");
        }));
        openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE"));
        // Closing the refusal must not close the preview with it, unlike the message after a
        // success.
        QCOMPARE(currentScreen<PurchaseOrderPreview>(), preview);
        QVERIFY(pressBack(preview));
        QCOMPARE(currentScreen<RequestPurchaseOrderView>(), form);
        // The quantity typed before the preview is still in the row, so the user can correct the
        // request and try again.
        QCOMPARE(form->rows().at(0).quantity, QStringLiteral("18"));
    }

    // Goes from the side menu to the list, into one order, and on to its challan files. Order 5001
    // links the steps: it is found in the list, asked for by the details screen and named again by
    // the upload.
    void walkThroughSupplies()
    {
        auto &b = m_h->backend();
        // Signed in as the demo's developer (tools/demo-backend/fixtures/signin).
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        // Both identity settings are written before the shell is built, so that its menu is made
        // for this user.
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        // The side menu of the demo user: "Status of Supplies" of all projects.
        QWidget *shellScreen = ui::RouteRegistry::instance().build(QStringLiteral("/dashboard"), nullptr);
        QVERIFY(shellScreen);
        m_h->show(shellScreen);
        auto *shell = qobject_cast<signin::SideMenuScreen *>(shellScreen);
        QVERIFY(shell);
        // The entries depend on the signed-in user and may come after the shell is shown, so the
        // click has to wait for them.
        QVERIFY(waitUntil([&] { return shell->visibleEntries().contains(QStringLiteral("Status of Supplies")); }));
        // Clicking is itself retried until the button can be found; on a timeout the texts on
        // screen are printed to show what was there instead.
        QVERIFY2(waitUntil([&] { return clickButton(shell, QStringLiteral("Status of Supplies")); }), qPrintable(visibleTexts(shell).join(" | ")));
        // The list is a page inside the shell and not a screen of its own, so it is taken from the
        // shell and not waited for as a new screen.
        auto *list = qobject_cast<StatusOfSupplyView *>(shell->pageWidget(signin::SideMenuScreen::StatusOfSupplyPage));
        QVERIFY(list);
        // The first request, at offset 0, brings 20 orders; scrolling is not needed to get them.
        QVERIFY(waitUntil([&] { return list->isLoaded() && list->orders().size() == 20; }));
        QCOMPARE(list->title(), QStringLiteral("ALL PROJECT"));
        // Opened from the menu, the list has no screen to go back to.
        QVERIFY(!list->showsBackArrow());
        QVERIFY(list->offersInventory());
        const FakeBackend::Request first = b.last(QStringLiteral("ws-supplier-booking-history"));
        QCOMPARE(first.field("offset"), QStringLiteral("0"));
        // An empty project id goes with the title ALL PROJECT: the list is not narrowed to one
        // project.
        QCOMPARE(first.field("project_id"), QString());
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("demo-purchase-03-supplies"));

        // The cement order of Slab 2 with its two challans.
        int row = -1;
        // The order is looked up by its id, so the test does not depend on its position in the
        // list. A row of -1 means that it is not among the loaded orders.
        const QList<RccBookingHistory> orders = list->orders();
        for (int i = 0; i < orders.size(); ++i)
            if (orders.at(i).order_id == QStringLiteral("5001"))
                row = i;
        QVERIFY(row >= 0);
        list->list()->scrollToRow(row);
        SupplyOrderCard *card = nullptr;
        // A row may have no card until it has been scrolled into view, so the card is fetched
        // again on each poll and kept once it exists.
        QVERIFY(waitUntil([&] { return (card = list->cardForRow(row)) != nullptr; }));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 12));
        auto *order = waitForScreen<SuppliesPoDetails>();
        QVERIFY(order);
        QVERIFY(waitUntil([&] { return order->isLoaded(); }));
        // Shows that the card opened its own order and not that of a neighbouring row.
        QCOMPARE(b.last(QStringLiteral("ws-get-chalan-by-order")).field("order_id"), QStringLiteral("5001"));
        QCOMPARE(order->challans().size(), 2);
        // Index 1 is the second challan, so both have their cards.
        QVERIFY(order->challanCard(1));

        // One more challan: 25 bags of OPC 53 Grade, stock out to Acme Builders under WO/17.
        tap(order->entryCard()->gradeField());
        ui::ChoiceDialog *grades = waitForChoice(QStringLiteral("SELECT GRADE"));
        QVERIFY(grades);
        QCOMPARE(grades->lines(), (QStringList{"OPC 53 Grade", "PPC Cement"}));
        QVERIFY(grades->tapLine(0));
        grades->press(QStringLiteral("OK"));
        typeInto(order->entryCard()->quantityField(), QStringLiteral("25"));
        typeInto(order->entryCard()->vehicleField(), QStringLiteral("MH 12 QW 7741"));
        typeInto(order->entryCard()->challanNoField(), QStringLiteral("SBC-1204"));
        order->setDeliveryDate(QDate::currentDate());
        tap(order->entryCard()->stockOutField());
        ui::ChoiceDialog *contractors = waitForChoice(QStringLiteral("SELECT CONTRACTOR"));
        QVERIFY(contractors);
        QVERIFY(contractors->tapLine(0));
        contractors->press(QStringLiteral("OK"));
        // Work orders belong to the chosen contractor and are loaded after that choice. Opening
        // their list earlier would find it without them.
        QVERIFY(waitUntil([&] { return order->workOrders().size() == 2; }));
        tap(order->entryCard()->workOrderField());
        ui::ChoiceDialog *workOrders = waitForChoice(QStringLiteral("SELECT WORK ORDER NO."));
        QVERIFY(workOrders);
        QVERIFY(workOrders->tapLine(0));
        workOrders->press(QStringLiteral("OK"));
        QCOMPARE(order->entryCard()->workOrderField()->text(), QStringLiteral("WO/17"));
        order->entryCard()->remarkField()->setPlainText(QStringLiteral("Unloaded at the site store"));
        QScrollBar *bar = order->scrollArea()->verticalScrollBar();
        // The scroll range stays 0 until the page has been laid out; setting the bar before that
        // would leave the view at the top.
        waitUntil([&] { return bar->maximum() > 0; });
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("demo-purchase-04-order"));
        // The doubled ampersand is how Qt writes a plain one in a button text; a single one would
        // mark a shortcut key. The user reads "UPDATE & ADD MORE".
        QVERIFY(clickButton(order, QStringLiteral("UPDATE && ADD MORE")));
        QVERIFY(pressInDialog(QStringLiteral("Update Order"),
                              QStringLiteral("Are you sure, you want to update? Once updated it cannot be amended!"), QStringLiteral("YES")));
        QVERIFY(b.waitFor(QStringLiteral("ws-set-chalan-by-order")));
        // The challan number typed above has to arrive inside the JSON text of the request.
        QVERIFY(b.last(QStringLiteral("ws-set-chalan-by-order")).field("supplier_details_json").contains(QStringLiteral("\"challan_no\":\"SBC-1204\"")));
        QVERIFY(pressInDialog(QStringLiteral("Purchase Order"), QStringLiteral("Order received successfully."), QStringLiteral("CLOSE")));
        // After a success the entry is emptied, ready for the next challan of the same order.
        QCOMPARE(order->entry().quantity, QString());

        // The challan files of the order: two stored, one more uploaded.
        QVERIFY(clickButton(order, QStringLiteral("UPLOAD CHALLAN")));
        auto *upload = waitForScreen<UploadChallanofPo>();
        QVERIFY(upload);
        QVERIFY(waitUntil([&] { return upload->isLoaded(); }));
        // The files stored earlier are listed before anything new is picked.
        QCOMPARE(upload->reportRows().size(), 2);
        // The upper-case ending is deliberate test data: the upload must send the file name
        // unchanged, as checked below.
        const QString picture = m_files.filePath(QStringLiteral("challan-sbc-1204.JPG"));
        QImage img(320, 200, QImage::Format_RGB32);
        img.fill(QColor(0xe8, 0xe0, 0xd0));
        QVERIFY(img.save(picture, "JPG"));
        // Queued before the tap, because the tap is what asks the picker for a file and takes this
        // answer.
        ui::FilePicker::queueAnswer({picture});
        tap(upload->filesStrip()->addButton());
        QVERIFY(waitUntil([&] { return upload->pickedFiles().size() == 1; }));
        QTest::keyClicks(upload->remarkField(), QStringLiteral("Challan SBC-1204, 25 bags of OPC 53."));
        QTest::qWait(150);
        screenshot(m_h->window(), QStringLiteral("demo-purchase-05-upload"));
        QVERIFY(clickButton(upload, QStringLiteral("SUBMIT")));
        QVERIFY(pressInDialog(QStringLiteral("Upload Challan"), QStringLiteral("Are you sure you want to submit this delivery challan?"),
                              QStringLiteral("YES")));
        QVERIFY(b.waitFor(QStringLiteral("ws-upload-po-challan")));
        const FakeBackend::Request sent = b.last(QStringLiteral("ws-upload-po-challan"));
        QCOMPARE(sent.field("order_id"), QStringLiteral("5001"));
        // value(0) gives an empty part if no file was sent, which fails the comparison without
        // reading past the end.
        QCOMPARE(sent.fileParts().value(0).fileName, QStringLiteral("challan-sbc-1204.JPG"));
        // The result comes as a message alert, while the question before it was a purchase dialog,
        // hence the different helper.
        ui::MessageAlert *done = waitForAlert();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Uploaded successfully"));
        done->press(QStringLiteral("CLOSE"));
        // Closing the message also closes the upload screen and uncovers the same order screen.
        QVERIFY(waitUntil([&] { return currentScreen<SuppliesPoDetails>() == order; }));
    }
};

// Supplies the program's entry point. The moc file has to be included below it because the class
// with Q_OBJECT is declared in this source file and not in a header.
ORVANE_TEST_MAIN(TstPurchaseDemo)
#include "tst_purchasedemo.moc"
