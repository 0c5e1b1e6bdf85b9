// The work-order screens walked against the demo backend's own fixture files
// (tools/demo-backend/fixtures, answered the way orvane-demo-backend answers
// them), with the program's own registrations: from the project hub's
// "Request Work Order" tile through both request paths back to the hub.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "WoTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/workorders/QuantityWoItemsView.h"
#include "modules/workorders/RequestWorkOrderPercentage.h"
#include "modules/workorders/WoChoiceScreens.h"
#include "modules/workorders/WoHeaderView.h"
#include "ui/PreviewPane.h"
#include "modules/workorders/WoRequestPreview.h"
#include "modules/workorders/WoOrderCard.h"
#include "modules/workorders/WoPreviewHtml.h"
#include "modules/workorders/WoRequestedView.h"
#include "modules/workorders/WorkOrders.h"
#include "shell/PayloadRouter.h"
#include "ui/PagedListView.h"
#include "ui/SignaturePad.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>

namespace orvane::projects {
// Declared by hand for the call in initTestCase. The namespace and parameter list have to match
// the definition, or the program does not link.
void registerModule();
}

using namespace orvane;
using namespace orvane::workorders;
using namespace orvane::testing;
using namespace orvane::testing::wo;

// Qt Test runs the private slots in the order they are declared, with init before each test. All
// tests share one harness and one set of fixtures: the screens send their requests to the
// harness's fake backend, the fixtures answer them, and the tests read the sent fields back with
// last() and count().
class TstWoDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // The backend's fallback calls into this object, so it has to outlive the harness;
    // cleanupTestCase sees to that order.
    std::unique_ptr<DemoFixtures> demo;
    // Set by openHub and not cleared by init, so tapRequestTile and backOnTheHub may only be used
    // in a test that has called openHub itself.
    projects::WorkProgressList *hub = nullptr;

    // By default a failing QVERIFY in a helper returns from the helper only, not from the test
    // that called it. The same holds for tapRequestTile and pick.
    void openHub()
    {
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        ctx.contractorMagicLink = QStringLiteral("https://links.example/contractor/101");
        ctx.consultantMagicLink = QStringLiteral("https://links.example/consultant/101");
        QWidget *screen = new projects::WorkProgressList(ctx);
        QVERIFY(screen);
        h->show(screen);
        hub = qobject_cast<projects::WorkProgressList *>(screen);
        QVERIFY(hub);
    }

    void tapRequestTile()
    {
        projects::GridList *tile = nullptr;
        // The tiles are searched again on every poll, so one that turns up late is still found.
        // The loop does not stop at a match: with two tiles of this title the later one would be
        // tapped.
        QVERIFY(waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Request Work Order"))
                    tile = t;
            return tile != nullptr;
        }));
        // Clicks halfway across and 20 pixels below the top edge, not in the middle: on a tile 180
        // wide that is (90, 20).
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
    }

    // Chooses a line through the real dialog, as a user would. The text has to match a whole line
    // exactly, and the dialog has to have a CLOSE button; dialogs that end with OK or SUBMIT are
    // handled in the tests themselves.
    void pick(QWidget *field, const QString &line)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        ui::ChoiceDialog *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        const int i = int(d->lines().indexOf(line));
        // indexOf gives -1 for a line that is not there; the failure message then names the line
        // that was looked for.
        QVERIFY2(i >= 0, qPrintable(line));
        QVERIFY(d->tapLine(i));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
    }

    // What a tap on a pushed notification's toast opens: its route with its data.
    bool openPush(const QString &file)
    {
        // Only the "data" object of the push file is used, and the route is fixed below. If a file
        // has no "data", the value is Undefined and QJsonObject leaves the "args" key out
        // altogether.
        const QJsonObject push = QJsonDocument::fromJson(readSourceFile(QStringLiteral("tools/demo-backend/fixtures/workorders/") + file)).object();
        const QJsonObject payload{{"route", "/woRequestedViewScreen"}, {"args", push.value(QStringLiteral("data"))}};
        return shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), [] {});
    }

    bool backOnTheHub()
    {
        // Compares addresses, so the very hub widget that openHub made must be on top again; a
        // second hub screen would not pass.
        return waitUntil([this] { return ui::Navigator::instance().current() == hub; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The harness comes first because the fixtures are built with its backend's base URL.
        h = std::make_unique<ScreenHarness>();
        demo = std::make_unique<DemoFixtures>(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") +
                                                  QStringLiteral("/tools/demo-backend/fixtures"),
                                              h->backend().baseUrl());
        // The lambda reads demo at the time of each request, so the pointer must be set whenever a
        // request can arrive.
        h->backend().setFallback([this](const FakeBackend::Request &req) { return demo->answer(req); });
        projects::registerModule();
        workorders::registerModule();
        // Drops any URL handed to the system opener and reports success, so nothing is opened
        // outside the test.
        ui::SystemOpener::setHandler([](const QUrl &) { return true; });
    }

    void cleanupTestCase()
    {
        // The harness goes first: its backend holds the lambda that uses demo. Left to the
        // destructor, the members would go in reverse order of declaration, demo before h.
        h.reset();
        demo.reset();
    }

    void init()
    {
        h->reset();
        demo->forget(); // each road starts from the demo's own lists
        // Written after the harness reset, so that each test begins with these values whatever the
        // reset or an earlier test did to them.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Preferences::instance().setString(PrefKey::loginType, QStringLiteral("developer"));
        Settings::instance().mutableValues().uploadToken = QStringLiteral("demo-upload-value");
    }

    void contractorByQuantityBackToTheHub()
    {
        auto &b = h->backend();
        openHub();
        // Set to "true" just before the tap, so the "false" checked below can only have been
        // written after this point.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
        tapRequestTile();
        auto *widget = waitForPage<WorkOrderWidget>();
        QVERIFY(widget);
        // The hub reset the flag before it opened the wizard.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("false"));
        widget->card(QStringLiteral("CONTRACTOR"))->click();
        waitForPage<PercentageQuantityView>()->card(QStringLiteral("QUANTITY"))->click();
        auto *header = waitForPage<QuantityWoView>();
        // The page can be on screen before its data has arrived, and the choice dialogs need that
        // data, so the loaded state is awaited before the first pick.
        QVERIFY(header && waitUntil([header] { return header->isLoaded(); }));
        // Along the contractor and quantity path the header's data is asked for with type "0".
        QCOMPARE(b.last(QStringLiteral("ws-get-default-wo-create")).field("type"), QStringLiteral("0"));
        pick(header->typeField(), QStringLiteral("Shuttering Work"));
        pick(header->companyField(), QStringLiteral("Acme Builders"));
        typeInto(header->requirementField(), QStringLiteral("Shuttering, slabs 5 and 6"));
        screenshot(h->window(), QStringLiteral("wo-demo-01-quantity-header"));
        header->nextButton()->click();

        auto *items = waitForPage<QuantityWoItemsView>();
        QVERIFY(items);
        typeInto(items->row(0).description, QStringLiteral("Slab 5 shuttering"));
        typeInto(items->row(0).quantity, QStringLiteral("450"));
        pick(items->row(0).unit, QStringLiteral("Sq.Ft"));
        typeInto(items->row(0).unitPrice, QStringLiteral("31"));
        // Row 1 is used only after this call; the test starts with row 0 alone.
        items->addMoreRequest();
        QTest::qWait(10);
        typeInto(items->row(1).description, QStringLiteral("Slab 6 shuttering"));
        typeInto(items->row(1).quantity, QStringLiteral("430.5"));
        pick(items->row(1).unit, QStringLiteral("Sq.Ft"));
        typeInto(items->row(1).unitPrice, QStringLiteral("31"));
        // 430.5 x 31 = 13345.5, and the field shows it with two decimals.
        QCOMPARE(items->row(1).total->text(), QStringLiteral("13345.50"));
        screenshot(h->window(), QStringLiteral("wo-demo-02-items"));
        items->previewButton()->click();

        auto *review = waitForPage<QuantityWoReviewView>();
        QVERIFY(review);
        // viewer() is tested before its status, as it may still be null while the preview is on
        // its way. Loading the PDF gets 10 seconds instead of the default wait.
        QVERIFY(waitUntil([review] { return review->frame()->viewer() &&
                                            review->frame()->viewer()->status() == ui::PdfViewer::Status::Ready; }, 10000));
        // No click sets this request off at this point, so the test waits for it to come instead
        // of reading it at once.
        QVERIFY(b.waitFor(QStringLiteral("ws-delet-temp-file")));
        // Both rows together: 450 x 31 = 13950, plus 13345.5, makes 27295.5. The request carries
        // the plain number, without the second decimal that the row's total shows.
        QCOMPARE(b.last(QStringLiteral("ws-pre-view-wo-created")).field("value_total"), QStringLiteral("27295.5"));
        QTest::qWait(100);
        screenshot(h->window(), QStringLiteral("wo-demo-03-review"));
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([review] { return review->requestButton()->isEnabled(); }, 10000));
        review->requestButton()->click();
        // Answers the confirmation. pressAlert also waits out the fade, so the alertText call that
        // follows reads the next alert and not this one.
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(backOnTheHub());
        // A depth of 1 shows that the wizard's pages were taken off the stack, not left lying
        // under the hub.
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QCOMPARE(b.last(QStringLiteral("ws-set-wo-by-quantity")).field("draft_flag"), QStringLiteral("0"));
    }

    // Walks the percentage path twice in one test. The first requirement text makes the fixtures
    // refuse the request; the user then goes back two pages, changes only that text on the header
    // and sends again.
    void consultantByPercentageRefusedThenSent()
    {
        auto &b = h->backend();
        openHub();
        tapRequestTile();
        auto *widget = waitForPage<WorkOrderWidget>();
        QVERIFY(widget);
        widget->card(QStringLiteral("CONSULTANT"))->click();
        waitForPage<PercentageQuantityView>()->card(QStringLiteral("PERCENTAGE"))->click();
        auto *header = waitForPage<RequestWorkOrderConsultant>();
        QVERIFY(header && waitUntil([header] { return header->isLoaded(); }));
        pick(header->typeField(), QStringLiteral("Structural"));
        pick(header->companyField(), QStringLiteral("Kulkarni Associates"));
        typeInto(header->requirementField(), QStringLiteral("Refuse me"));
        // 2500 x 40 = 100000 is the full value that the percentages below are shares of.
        typeInto(header->buField(), QStringLiteral("2500"));
        typeInto(header->rateField(), QStringLiteral("40"));
        header->nextButton()->click();

        auto *rows = waitForPage<RequestWorkOrderPercentage>();
        QVERIFY(rows && waitUntil([rows] { return rows->isLoaded(); }));
        QTest::mouseClick(rows->linkField(), Qt::LeftButton);
        ui::ChoiceDialog *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d && d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("OK")));
        QTest::qWait(20);
        // Accepting the first line of the link dialog has filled the table with four rows, so each
        // can take a quarter.
        QCOMPARE(rows->woArrData().size(), 4);
        for (int i = 0; i < 4; ++i)
            typeInto(rows->percentageField(i, 0), QStringLiteral("25"));
        // 25 % of 100000, read from the last row once all four shares are typed.
        QCOMPARE(rows->amountField(3, 0)->text(), QStringLiteral("25000.00"));
        screenshot(h->window(), QStringLiteral("wo-demo-04-rows"));
        rows->previewButton()->click();

        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        QVERIFY(waitUntil([preview] { return preview->frame()->state() == ui::PreviewPane::State::Document; }));
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        preview->requestButton()->click();
        QVERIFY(pressAlert(QStringLiteral("YES")));
        // The demo refuses this requirement: the message, and the preview stays.
        QCOMPARE(alertText(), QStringLiteral("Company inactive"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QCOMPARE(ui::Navigator::instance().current(), preview);
        // The request has to name the file that the preview step produced, even though it is
        // refused.
        QCOMPARE(b.last(QStringLiteral("ws-set-wo-by-percentage")).field("temporary_file_name"),
                 QStringLiteral("wo-preview-percentage.pdf"));

        // Back to the header, another requirement, and the request goes through.
        preview->titleBar()->backButton()->click();
        // The pointer comparison shows that back returns to the same page objects. The header
        // therefore still holds its type, company and figures, and only the requirement needs
        // typing again.
        QVERIFY(waitUntil([rows] { return ui::Navigator::instance().current() == rows; }));
        rows->titleBar()->backButton()->click();
        QVERIFY(waitUntil([header] { return ui::Navigator::instance().current() == header; }));
        // typeInto sends key strokes and does not replace what is there; without the clear the old
        // text would stay in the field with the new.
        header->requirementField()->clear();
        typeInto(header->requirementField(), QStringLiteral("Structural design review"));
        header->nextButton()->click();
        // Both page pointers are fetched again from here on, because the pages they named were
        // left with the back button.
        rows = waitForPage<RequestWorkOrderPercentage>();
        QVERIFY(rows && waitUntil([rows] { return rows->isLoaded(); }));
        // No link is chosen this time: one row typed by hand takes the whole 100 %.
        typeInto(rows->subtitleField(0, 0), QStringLiteral("Design"));
        typeInto(rows->percentageField(0, 0), QStringLiteral("100"));
        rows->previewButton()->click();
        preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        preview->requestButton()->click();
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(backOnTheHub());
        // last() gives the newer of the two submissions, the accepted one. Its total is 100 % of
        // 2500 x 40, sent with one decimal.
        QCOMPARE(b.last(QStringLiteral("ws-set-wo-by-percentage")).field("value_total"), QStringLiteral("100000.0"));
    }

    void pushedRequestAssignedFromItsPreview()
    {
        auto &b = h->backend();
        // An empty page at the bottom of the stack is enough here, since the pushed route opens
        // the list on top of it without the hub.
        h->show(new QWidget);
        QVERIFY(openPush(QStringLiteral("push-wo-requested.json")));
        auto *list = waitForPage<WoRequestedView>();
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("SKYLINE HEIGHTS - WORK ORDER REQUESTED"));
        // Having the orders is not enough: the controller must also have stopped loading before
        // loadMore is called below.
        QVERIFY(waitUntil([list] { return list->orders().size() >= 20 && !list->list()->controller()->isLoading(); }));
        QCOMPARE(b.last(QStringLiteral("ws-get-wo-by-status")).field("wo_status"), QStringLiteral("3"));
        QVERIFY(loadingClosed(list));
        QTest::qWait(100);
        screenshot(h->window(), QStringLiteral("wo-demo-05-requested-list"));

        // The next page brings the last three of the 23.
        list->list()->controller()->loadMore();
        QVERIFY(waitUntil([list] { return list->orders().size() == 23 && !list->list()->controller()->isLoading(); }));
        QVERIFY(loadingClosed(list));

        // The index counts from zero, so this opens the fifth order.
        list->openOrder(4);
        auto *preview = waitForPage<WoPreviewHtml>();
        QVERIFY(preview);
        QVERIFY(waitUntil([preview] { return preview->frame()->viewer() &&
                                             preview->frame()->viewer()->status() == ui::PdfViewer::Status::Ready; }, 10000));
        QTest::qWait(400);
        screenshot(h->window(), QStringLiteral("wo-demo-06-preview"));
        ui::ChoiceDialog *d = preview->chooseAssignToModal();
        QVERIFY(d);
        // Compares the order of the names too, because the next step taps by position.
        QCOMPARE(d->lines(), (QStringList{"Vikram Shah", "Ravi Kumar", "Meera Joshi"}));
        QVERIFY(d->tapLine(1));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        // Counted before YES is pressed, because assigning makes the list fetch again and a later
        // count could already include that fetch. With 2 fetches so far, the wait below is for the
        // third.
        const int fetches = b.count(QStringLiteral("ws-get-wo-by-status"));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(waitUntil([list] { return ui::Navigator::instance().current() == list; }));
        // Position 1 is the second name; the request must carry that person's id, not the name or
        // the position.
        QCOMPARE(b.last(QStringLiteral("ws-set-wo-assign-to")).field("assign_to_id"), QStringLiteral("601"));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-wo-by-status"), fetches + 1));
        // The reload starts again from the first page instead of going on after the 23 orders
        // already loaded.
        QCOMPARE(b.last(QStringLiteral("ws-get-wo-by-status")).field("offset"), QStringLiteral("0"));
    }

    void assignedOrderSignedByHand()
    {
        auto &b = h->backend();
        h->show(new QWidget);
        QVERIFY(openPush(QStringLiteral("push-wo-assigned.json")));
        auto *list = waitForPage<WoRequestedView>();
        QVERIFY(list);
        // The cards are awaited along with the orders, since cardOf(2) is used straight after and
        // may not be null.
        QVERIFY(waitUntil([list] { return list->orders().size() == 3 && list->cardOf(2); }));
        QVERIFY(loadingClosed(list));
        QVERIFY(list->cardOf(2)->showsSigned());
        // isVisibleTo asks whether the button would show if its card did, so the check does not
        // depend on whether the card itself is on screen.
        QVERIFY(list->cardOf(0)->eSignButton()->isVisibleTo(list->cardOf(0)));
        QTest::mouseClick(list->cardOf(0)->eSignButton(), Qt::LeftButton);
        auto *sign = waitForTopLevel<ui::SignatureUploadDialog>();
        // The same dialog class serves two purposes: isSigning is true here, where a signature is
        // drawn, and false further down, where a stored one is shown.
        QVERIFY(sign && sign->isSigning());
        // One stroke of four points, added straight to the pad instead of being drawn with mouse
        // events.
        sign->pad()->addStroke(QPolygonF{QPointF(40, 120), QPointF(120, 60), QPointF(200, 140), QPointF(300, 70)});
        screenshot(sign, QStringLiteral("wo-demo-07-signature"));
        // Taken before SUBMIT, so that the fetch awaited after OK is a new one and not the one
        // that first filled the list.
        const int fetches = b.count(QStringLiteral("ws-get-wo-by-status"));
        QVERIFY(sign->press(QStringLiteral("SUBMIT")));
        // The dialog stays open after the upload and shows the result; it still has to be closed
        // with OK.
        QVERIFY(waitUntil([sign] { return sign->showsUploaded(); }));
        QCOMPARE(b.last(QStringLiteral("ws-set-wo-hand-sign")).field("order_id"), QStringLiteral("9005"));
        QVERIFY(sign->press(QStringLiteral("OK")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-wo-by-status"), fetches + 1));

        // The signed one shows its stored signature.
        QVERIFY(waitUntil([list] { return list->cardOf(2) && !list->list()->controller()->isLoading(); }));
        QVERIFY(loadingClosed(list));
        sign = list->eSign(2);
        QVERIFY(sign && !sign->isSigning());
        // The stored image arrives some time after the dialog opens, so its state is polled
        // instead of being checked once.
        QVERIFY(waitUntil([sign] { return sign->imageState() == ui::SignatureUploadDialog::ImageState::Shown; }));
        QVERIFY(sign->press(QStringLiteral("CLOSE")));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included as well, and below
// the class definition it refers to.
ORVANE_TEST_MAIN(TstWoDemo)
#include "tst_wodemo.moc"
