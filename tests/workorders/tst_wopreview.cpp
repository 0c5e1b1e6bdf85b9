// One work order's preview (bottom bar per status, the PDF address, assign,
// issue and reject) and the hand-signature dialog, against the fake backend.

#include "TestMain.h"
#include "WoTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/workorders/SignatureWoDialog.h"
#include "ui/PreviewPane.h"
#include "modules/workorders/WoPreviewHtml.h"
#include "modules/workorders/WoRejectDialog.h"
#include "modules/workorders/WorkOrders.h"
#include "ui/ChoiceDialog.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/SignaturePad.h"
#include "ui/SignatureUploadDialog.h"
#include "ui/kit/Kit.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace orvane;
using namespace orvane::workorders;
using namespace orvane::testing;
using namespace orvane::testing::wo;
using Reply = FakeBackend::Reply;

namespace {

// Drives the work order preview page and the signature dialog from the outside, with a fake
// backend scripted per test. A test queues or replaces backend answers, opens the page with
// openPreview, waits for its document, then presses buttons and compares both what is on screen
// and the fields of the recorded request. One harness serves the whole run; init resets it and
// puts back the default answers, so a test that needs another answer must set it before opening
// the page or pressing the button that sends the request. Tests end by checking which page the
// Navigator holds, or what the dialog shows.
const QString kPvStructure = QStringLiteral("ws-get-wo-structure");
const QString kPvAssign = QStringLiteral("ws-set-wo-assign-to");
const QString kPvStatus = QStringLiteral("ws-set-contractor-wo-status");
const QString kPvHandSign = QStringLiteral("ws-set-wo-hand-sign");

// Builds the answer the page loads first. The page joins filePath and fileName with a slash, so
// base must be the fake backend's own address for the PDF to be fetched from it. The order of the
// three people matters: index 1 is RAVI Kumar with trans_emp_id 601, which assignToSomeone relies
// on.
QByteArray structureAnswer(const QString &base, const QString &authorize, const QString &track = QStringLiteral("1"))
{
    // The raw strings stop just inside an open JSON quote and the arguments are pasted in
    // unescaped, so base, authorize and track must not contain quotes or backslashes.
    return QByteArray(R"({"Response":{"error_code":"0","work_user_track":")") + track.toUtf8() +
           QByteArray(R"(","assing_to_list":[
             {"trans_emp_project_id_fk":"101","trans_emp_developer_id":"11","trans_emp_project_status":"1","trans_emp_project_number":"1","trans_emp_name":"Vikram Shah","trans_emp_id":"502"},
             {"trans_emp_project_id_fk":"101","trans_emp_developer_id":"11","trans_emp_project_status":"1","trans_emp_project_number":"2","trans_emp_name":"RAVI Kumar","trans_emp_id":"601"},
             {"trans_emp_project_id_fk":"101","trans_emp_developer_id":"11","trans_emp_project_status":"1","trans_emp_project_number":"3","trans_emp_name":"Meera Joshi","trans_emp_id":"602"}],
             "msg":"ok","wo_order_html":"<p>x</p>","filePath":")") +
           base.toUtf8() + QByteArray(R"(/orvane-new/media/backend/wo-preview","fileName":"sheet.pdf","authorize_flag":")") +
           authorize.toUtf8() + QByteArray(R"("}})");
}

// Keeps the order of the buttons, so comparing the result checks their number and their
// left-to-right sequence as well as the texts.
QStringList captionsOf(const QList<QPushButton *> &buttons)
{
    QStringList out;
    for (QPushButton *b : buttons)
        out << b->text();
    return out;
}

// Bytes that are not a PNG leave the image null with size 0 x 0, which makes the size comparison
// in signatureUpload fail instead of passing unnoticed.
QImage imageOf(const QByteArray &png)
{
    QImage img;
    img.loadFromData(png, "PNG");
    return img;
}

} // namespace

// Qt Test runs initTestCase once, and init before each test function and again before each row of
// a _data function, so rows do not inherit answers or opened addresses from one another.
class TstWoPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Addresses handed to the system opener. The handler set in initTestCase stores them here, so
    // no outside program starts and launchUrl can be checked.
    QList<QUrl> opened;
    // The page lying under the preview, replaced on each openPreview call. pageClosed compares
    // against this pointer.
    QWidget *below = nullptr;

    FakeBackend &backend() { return h->backend(); }

    // Through the registry as other modules open it; with a document (JSON of
    // an ArrWoDoc) as this module's own list makes it.
    WoPreviewHtml *openPreview(const QString &status, const QString &document = {}, const QString &tower = QStringLiteral("201"))
    {
        // A plain page goes in first so that closing the preview has somewhere to return to.
        // Without it pageClosed could not tell a closed preview from an open one.
        below = new QWidget;
        h->show(below);
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = tower;
        ctx.projectName = QStringLiteral("Skyline Heights");
        QWidget *w = nullptr;
        // The registry route carries just the order's id, number and status, with project and
        // tower in the context. A document can be given on the direct route alone, so that branch
        // fills the page's Args by hand with the same values.
        if (document.isEmpty()) {
            w = ui::ScreenRegistry::instance().create(WoPreviewArgs{.woOrderId = "9001", .woOrderNo = "WO/SKY/1001", .status = status}, ctx);
        } else {
            WoPreviewHtml::Args a;
            a.projectId = ctx.projectId;
            a.towarId = ctx.towerId;
            a.projectName = ctx.projectName;
            a.woOrderId = QStringLiteral("9001");
            a.woOrderNo = QStringLiteral("WO/SKY/1001");
            a.status = status;
            // Text that does not parse is skipped without an error and woDoc keeps its default, so
            // a typo in a row's JSON shows up later as an unexpected pdfAddress.
            if (auto doc = fromJsonText<ArrWoDoc>(document.toUtf8()))
                a.woDoc = doc.value();
            w = new WoPreviewHtml(a);
        }
        h->show(w);
        // Gives null when the registry made something other than a WoPreviewHtml;
        // bottomBarPerStatus and addressRule check for that before using the page.
        return qobject_cast<WoPreviewHtml *>(w);
    }

    // True once the structure answer has been turned into a document. This does not mean the PDF
    // is loaded: the viewer has a status of its own, which bottomBarPerStatus waits for
    // separately.
    bool documentShown(WoPreviewHtml *p)
    {
        return waitUntil([p] { return p->frame()->state() == ui::PreviewPane::State::Document; });
    }

    // Judges by the page that is now current and leaves its argument untouched, so the check still
    // works if the preview has already been destroyed.
    bool pageClosed(WoPreviewHtml *)
    {
        return waitUntil([this] { return ui::Navigator::instance().current() == below; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The module has to be registered before the first openPreview, which asks the
        // ScreenRegistry for the page. The opener's handler returns true to report the address as
        // opened, which launchUrl passes on.
        h = std::make_unique<ScreenHarness>();
        workorders::registerModule();
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            opened.append(u);
            return true;
        });
    }

    void init()
    {
        // The reset has to come before the answers below, which are the defaults for every test. A
        // test overrides one by calling on() again for the same service.
        h->reset();
        opened.clear();
        // Sent as user_id; signatureUpload looks for this number in its request.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Becomes the Bearer value in the authorization header of the signature upload.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        backend().on(kPvStructure, FakeBackend::json(structureAnswer(backend().baseUrl(), QStringLiteral("1"))));
        // The path must equal filePath plus "/" plus fileName from structureAnswer. If one changes
        // without the other, the viewer gets no PDF.
        backend().onPath(QStringLiteral("/orvane-new/media/backend/wo-preview/sheet.pdf"),
                         Reply{200, demoMedia(QStringLiteral("wo-preview/wo-structure-sheet.pdf")), "application/pdf"});
    }

    // ---- the page ----

    void bottomBarPerStatus_data()
    {
        // The rows show that the authorize flag decides the bar for Assigned: "1" gives two
        // buttons, "0" gives none. Requested offers ASSIGN TO even with "0", and download belongs
        // to Issued and project. An empty status leaves the bar empty.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("authorize");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("download");
        QTest::newRow("Assigned, may authorise") << "Assigned" << "1" << QStringList{"REJECT WORK ORDER", "SIGN WORK ORDER DIGITALLY"} << false;
        QTest::newRow("Assigned, may not") << "Assigned" << "0" << QStringList{} << false;
        QTest::newRow("Requested") << "Requested" << "0" << QStringList{"ASSIGN TO"} << false;
        QTest::newRow("Issued") << "Issued" << "1" << QStringList{} << true;
        QTest::newRow("project") << "project" << "1" << QStringList{} << true;
        QTest::newRow("RequestedNew") << "RequestedNew" << "1" << QStringList{} << false;
        QTest::newRow("empty") << "" << "1" << QStringList{} << false;
    }
    void bottomBarPerStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, authorize);
        QFETCH(QStringList, buttons);
        QFETCH(bool, download);
        // Replaces the answer from init, whose flag is fixed at "1", before the page asks for it.
        backend().on(kPvStructure, FakeBackend::json(structureAnswer(backend().baseUrl(), authorize)));
        WoPreviewHtml *p = openPreview(status);
        QVERIFY(p);
        QVERIFY(documentShown(p));
        // Gives the event loop a moment after the document appears, so that the bar is read in its
        // settled state.
        QTest::qWait(20);
        QCOMPARE(captionsOf(p->actionButtons()), buttons);
        QCOMPARE(p->hasDownload(), download);
        // The project name is put in capitals and joined to the order number, so "Skyline Heights"
        // and "WO/SKY/1001" give the text below.
        QCOMPARE(p->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS - WO/SKY/1001"));
        const auto req = backend().last(kPvStructure);
        // Compares the first five names in order and ignores what follows, so fields added at the
        // end of a request do not break the test.
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "wo_order_id", "project_id", "towar_id", "fluter"}));
        QCOMPARE(req.field("fluter"), QStringLiteral("1"));
        if (download) {
            QVERIFY(p->launchUrl());
            QCOMPARE(opened.last().toString(), p->pdfAddress());
        }
        // One row is enough for the picture, and it alone pays for waiting on the PDF. Ready comes
        // before the pages are painted, hence the further pause.
        if (status == QLatin1String("Assigned") && authorize == QLatin1String("1")) {
            QVERIFY(waitUntil([p] { return p->frame()->viewer()->status() == ui::PdfViewer::Status::Ready; }, 10000));
            QTest::qWait(500); // pages are drawn in the background
            screenshot(h->window(), QStringLiteral("wo-preview-assigned"));
        }
    }

    void addressRule_data()
    {
        // The document's own path is used when is_pdf is "1" and file_name is not empty. If either
        // condition fails, or there is no document, the address comes from the structure answer:
        // base address, folder, then sheet.pdf.
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("document");
        QTest::newRow("a ready PDF") << R"({"file_name":"WO.pdf","created_at":"","is_pdf":"1","file_path":"http://docs.example/wo.pdf"})" << true;
        QTest::newRow("not a PDF") << R"({"file_name":"WO.pdf","is_pdf":"0","file_path":"http://docs.example/wo.pdf"})" << false;
        QTest::newRow("no file name") << R"({"file_name":"","is_pdf":"1","file_path":"http://docs.example/wo.pdf"})" << false;
        QTest::newRow("no document") << QString() << false;
    }
    void addressRule()
    {
        QFETCH(QString, doc);
        QFETCH(bool, document);
        WoPreviewHtml *p = openPreview(QStringLiteral("Issued"), doc, QString());
        QVERIFY(p);
        QVERIFY(documentShown(p));
        QCOMPARE(backend().last(kPvStructure).field("towar_id"), QString());
        QCOMPARE(p->pdfAddress(), document ? QStringLiteral("http://docs.example/wo.pdf")
                                           : backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/wo-preview/sheet.pdf"));
    }

    void failedPreviewOffersRetry()
    {
        // onNext serves a single request, so this answer fails the first load and the default from
        // init then serves Retry. Its error_code is "0": the page fails because the answer has a
        // message but neither HTML nor a file.
        backend().onNext(kPvStructure, FakeBackend::json(R"({"Response":{"error_code":"0","msg":"no html"}})"));
        WoPreviewHtml *p = openPreview(QStringLiteral("Requested"));
        QVERIFY(waitUntil([p] { return p->frame()->state() == ui::PreviewPane::State::Failed; }));
        // The ASSIGN TO bar is there from the start.
        QCOMPARE(captionsOf(p->actionButtons()), (QStringList{"ASSIGN TO"}));
        screenshot(h->window(), QStringLiteral("wo-preview-retry"));
        QVERIFY(clickButton(p, QStringLiteral("Retry")));
        QVERIFY(documentShown(p));
    }

    // ---- assign ----

    void assignToSomeone()
    {
        WoPreviewHtml *p = openPreview(QStringLiteral("Requested"));
        QVERIFY(documentShown(p));
        ui::ChoiceDialog *d = p->chooseAssignToModal();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Select Assign To"));
        // The search ignores case, so "ravi" finds "RAVI Kumar". shownLines reports positions in
        // the full list, not in the filtered one, which is why the single line left is 1 and is
        // tapped as 1.
        typeInto(d->searchField(), QStringLiteral("ravi"));
        QCOMPARE(d->shownLines(), (QList<int>{1}));
        QVERIFY(d->tapLine(1));
        screenshot(d, QStringLiteral("wo-preview-assign-picker"));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to assign this WO?"));

        // A refusal and a broken answer keep the question for another try.
        backend().onNext(kPvAssign, Reply{500, "{}"});
        // Queued answers are used in order: the first YES gets the 500, the second this refusal.
        // The standing answer set further down serves the third.
        backend().onNext(kPvAssign, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Employee inactive")));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        // The wording for a 500 is left open; the refusal below must show the server's own
        // message.
        QVERIFY(!alertText().isEmpty());
        QVERIFY(loadingClosed(p));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to assign this WO?"));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QCOMPARE(alertText(), QStringLiteral("Employee inactive"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to assign this WO?"));
        backend().on(kPvAssign, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Assigned")));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(pageClosed(p));
        // One request per YES: the 500, the refusal and the success.
        QCOMPARE(backend().count(kPvAssign), 3);
        const auto req = backend().last(kPvAssign);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"user_id", "project_id", "towar_id", "work_order_id", "assign_to_id"}));
        // 601 is the trans_emp_id of the ticked person, not the developer id 11 or the project
        // number 2 from the same entry.
        QCOMPARE(req.field("assign_to_id"), QStringLiteral("601"));
        QCOMPARE(req.field("work_order_id"), QStringLiteral("9001"));
    }

    // SUBMIT without a choice still leads to the question, and YES sends the request with an empty
    // assign_to_id.
    void assignWithNobodyTicked()
    {
        // The assignment's answer is not read: a 200 with any body is done.
        backend().on(kPvAssign, Reply{200, QByteArray("assigned"), "text/plain"});
        WoPreviewHtml *p = openPreview(QStringLiteral("Requested"));
        QVERIFY(documentShown(p));
        ui::ChoiceDialog *d = p->chooseAssignToModal();
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        // A body that is not JSON closes the page here, whereas the envelope with code "1" in
        // assignToSomeone keeps it open.
        QVERIFY(pageClosed(p));
        QCOMPARE(backend().last(kPvAssign).field("assign_to_id"), QString());
    }

    // With both flags "0" the button stays in the bar but is disabled. The method is also called
    // directly, because it must refuse by itself and return null, whatever the button's state.
    void assignIsInertWithoutTracking()
    {
        backend().on(kPvStructure, FakeBackend::json(structureAnswer(backend().baseUrl(), QStringLiteral("0"), QStringLiteral("0"))));
        WoPreviewHtml *p = openPreview(QStringLiteral("Requested"));
        QVERIFY(documentShown(p));
        QTest::qWait(20);
        QVERIFY(!p->actionButtons().first()->isEnabled());
        QVERIFY(!p->chooseAssignToModal());
    }

    // ---- issue ----

    void issueOutcomes_data()
    {
        // An empty message means no alert is expected, and "*" means some text must appear but its
        // wording is not compared. closes tells whether the page goes away once the alert is
        // dismissed.
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("issued") << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")) << "Work order issued successfully." << true;
        // A 504 counts as issued: the page closes without a message, unlike the 500 below, which
        // keeps it open.
        QTest::newRow("gateway time-out") << Reply{504, "<html>504</html>", "text/html"} << QString() << true;
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Signature missing")) << "Signature missing" << false;
        QTest::newRow("server error") << Reply{500, "{}"} << "*" << false;
    }
    void issueOutcomes()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        backend().on(kPvStatus, reply);
        WoPreviewHtml *p = openPreview(QStringLiteral("Assigned"));
        QVERIFY(documentShown(p));
        QTest::qWait(20);
        QVERIFY(clickButton(p, QStringLiteral("SIGN WORK ORDER DIGITALLY")));
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to issue this work order?"));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(kPvStatus));
        const auto req = backend().last(kPvStatus);
        QCOMPARE(req.fields.keys().mid(0, 7),
                 (QStringList{"user_id", "wo_order_id", "wo_status", "order_status", "remark", "project_id", "towar_id"}));
        // The same service issues and rejects: wo_status "1" issues with an empty remark, while
        // rejectWithARemark expects "2" with the typed text.
        QCOMPARE(req.field("wo_status"), QStringLiteral("1"));
        QCOMPARE(req.field("remark"), QString());
        // The silent row ends here. The page must close without any press, and no alert may be
        // left behind.
        if (message.isEmpty()) {
            QVERIFY(pageClosed(p));
            QVERIFY(noAlertOpen());
            return;
        }
        const QString shown = alertText();
        if (message != QLatin1String("*"))
            QCOMPARE(shown, message);
        QVERIFY(!shown.isEmpty());
        // The loading overlay must be gone while the message is still up, otherwise the page would
        // stay covered after a refusal.
        QVERIFY(loadingClosed(p));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        if (closes)
            QVERIFY(pageClosed(p));
        else
            QCOMPARE(ui::Navigator::instance().current(), p);
    }

    // ---- reject ----

    void rejectWithARemark()
    {
        // The delay of 150 ms leaves a gap between the request's arrival and its answer, in which
        // the overlay can be seen. With an immediate answer that check would depend on timing.
        backend().on(kPvStatus, [](const FakeBackend::Request &) {
            Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Rejected"));
            r.delayMs = 150;
            return r;
        });
        WoPreviewHtml *p = openPreview(QStringLiteral("Assigned"));
        QVERIFY(documentShown(p));
        QTest::qWait(20);
        QVERIFY(clickButton(p, QStringLiteral("REJECT WORK ORDER")));
        auto *d = waitForTopLevel<WoRejectDialog>();
        QVERIFY(d);
        // Nothing is typed yet, so YES shows the error and leaves the dialog open; the same dialog
        // is used for the next attempt.
        QVERIFY(d->press(QStringLiteral("YES")));
        QCOMPARE(d->errorText(), QStringLiteral("(Remark Cannot Be Empty)"));
        typeInto(d->remarkField(), QStringLiteral(" "));
        screenshot(d, QStringLiteral("wo-preview-reject"));
        QVERIFY(d->press(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(kPvStatus));
        QVERIFY(ui::LoadingOverlay::isShowing(p));
        const auto req = backend().last(kPvStatus);
        QCOMPARE(req.field("wo_status"), QStringLiteral("2"));
        QCOMPARE(req.field("remark"), QStringLiteral(" ")); // a blank passes and is sent
        QCOMPARE(alertText(), QStringLiteral("Work order rejected successfully."));
        QVERIFY(!ui::LoadingOverlay::isShowing(p));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(pageClosed(p));
    }

    void refusedRejectKeepsThePage()
    {
        // The refusal counterpart of rejectWithARemark: the server's message is shown, the overlay
        // is gone, and closing the alert leads back to the preview.
        backend().on(kPvStatus, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Already issued")));
        WoPreviewHtml *p = openPreview(QStringLiteral("Assigned"));
        QVERIFY(documentShown(p));
        QTest::qWait(20);
        p->rejectWorkOrder();
        auto *d = waitForTopLevel<WoRejectDialog>();
        typeInto(d->remarkField(), QStringLiteral("Wrong company"));
        QVERIFY(d->press(QStringLiteral("YES")));
        QCOMPARE(alertText(), QStringLiteral("Already issued"));
        QVERIFY(!ui::LoadingOverlay::isShowing(p));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QCOMPARE(ui::Navigator::instance().current(), p);
        // The remark is kept for the next try.
        p->rejectWorkOrder();
        d = waitForTopLevel<WoRejectDialog>();
        QCOMPARE(d->remarkField()->text(), QStringLiteral("Wrong company"));
        QVERIFY(d->press(QStringLiteral("NO")));
    }

    // ---- the hand signature ----

    void signatureUpload()
    {
        // Keeps the upload running for 200 ms, so that the second SUBMIT falls into the time when
        // the first is still unanswered.
        backend().on(kPvHandSign, [](const FakeBackend::Request &) {
            Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
            r.delayMs = 200;
            return r;
        });
        h->show(new QWidget);
        QByteArray result;
        bool closed = false;
        // The values are project, tower, order, address of a stored signature, and status. An
        // empty address with Assigned opens the dialog directly on the drawing pad.
        ui::SignatureUploadDialog *d = SignatureWoDialog::open(
            h->window(), {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("9001"), QString(), QStringLiteral("Assigned")},
            [&](const QByteArray &png) {
                result = png;
                closed = true;
            });
        QVERIFY(d && d->isSigning());
        // An empty pad cannot be sent.
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(waitUntil([d] { return ui::SnackBar::current(d) != nullptr; }));
        QCOMPARE(ui::SnackBar::current(d)->text(), QStringLiteral("Please provide a signature"));
        QCOMPARE(backend().count(kPvHandSign), 0);

        // The points span x 20 to 200 and y 30 to 90, a box of 180 x 60. The size expected from
        // the upload, 186 x 66, follows from these numbers, so changing the stroke means changing
        // the pixel checks too.
        d->pad()->addStroke(QPolygonF{QPointF(20, 30), QPointF(120, 90), QPointF(200, 40)});
        screenshot(d, QStringLiteral("wo-signature-pad"));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(!d->submitButton()->isEnabled()); // one upload at a time
        // press reports true even though the button is disabled; the count of 1 below is what
        // proves that no second upload started.
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kPvHandSign));
        QVERIFY(waitUntil([d] { return d->showsUploaded(); }));
        QCOMPARE(backend().count(kPvHandSign), 1);
        const auto req = backend().last(kPvHandSign);
        // The upload is a multipart form, and here the whole list of text parts is compared, so an
        // added field fails the test.
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "project_id", "towar_id", "order_id"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("order_id"), QStringLiteral("9001"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer installation-upload-value"));
        QVERIFY(!req.fields.contains(QStringLiteral("device_details")));
        const auto files = req.fileParts();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().name, QStringLiteral("wo_hand_sing"));
        QCOMPARE(files.first().fileName, QStringLiteral("signature.png"));
        QCOMPARE(files.first().contentType, QStringLiteral("image/png"));
        // The picture: cropped to the stroke plus 6, blue on white.
        const QImage img = imageOf(files.first().data);
        // The extra 6 is 3 on each side, so the picture starts at pad point (17, 27). Pixel (53,
        // 33) is then pad point (70, 60), the middle of the first segment, and must be blue. Pixel
        // (180, 60) is pad point (197, 87), well away from the second segment, and must be white.
        QCOMPARE(img.size(), QSize(186, 66));
        QVERIFY(img.pixelColor(53, 33).blue() > 150 && img.pixelColor(53, 33).red() < 150);
        QCOMPARE(img.pixelColor(180, 60), QColor(Qt::white));
        screenshot(d, QStringLiteral("wo-signature-uploaded"));
        QVERIFY(d->press(QStringLiteral("OK")));
        // The callback runs within the press of OK, so no waiting is needed, and it receives the
        // same bytes that were uploaded.
        QVERIFY(closed);
        QCOMPARE(result, files.first().data);
    }

    void signatureFailures_data()
    {
        QTest::addColumn<Reply>("reply");
        // The envelope reports success, yet the row must fail: the upload is accepted with status
        // 200 and code "0" together, and 201 does not satisfy that.
        Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        created.status = 201;
        QTest::newRow("201") << created;
        QTest::newRow("200 with a refusal") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Order closed"));
        QTest::newRow("500") << Reply{500, "{}"};
    }
    void signatureFailures()
    {
        QFETCH(Reply, reply);
        backend().on(kPvHandSign, reply);
        h->show(new QWidget);
        ui::SignatureUploadDialog *d = SignatureWoDialog::open(
            h->window(), {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("9001"), QString(), QStringLiteral("Assigned")}, {});
        d->pad()->addStroke(QPolygonF{QPointF(10, 10), QPointF(60, 40)});
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kPvHandSign));
        QVERIFY(waitUntil([d] { return ui::SnackBar::current(d) && ui::SnackBar::current(d)->text() == QLatin1String("Failed to upload signature"); }));
        QVERIFY(!d->showsUploaded());
        QVERIFY(!d->pad()->isEmpty()); // the drawing stays for another try
        // The button was disabled for the upload and must come back after a failure, or the kept
        // drawing could not be sent again.
        QVERIFY(waitUntil([d] { return d->submitButton()->isEnabled(); }));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
    }

    void storedAndIssuedSignatures()
    {
        backend().onPath(QStringLiteral("/orvane-new/media/backend/wo-hand-sign/sign.png"),
                         Reply{200, demoMedia(QStringLiteral("wo-hand-sign/sign-wo-1020.png")), "image/png"});
        h->show(new QWidget);
        // The file name is appended to the media folder on the backend. This must give the path
        // registered above, or the picture would not load.
        const QString url = SignatureWoDialog::signatureUrl(QStringLiteral("sign.png"));
        QCOMPARE(url, backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/wo-hand-sign/sign.png"));
        // A name made up of spaces counts as no signature and gives an empty address, not one
        // ending in blanks.
        QVERIFY(SignatureWoDialog::signatureUrl(QStringLiteral("  ")).isEmpty());

        // With a stored address the dialog opens on the picture instead of the pad. SUBMIT is then
        // turned down until Clear switches to signing, after which the empty pad is refused as in
        // signatureUpload.
        ui::SignatureUploadDialog *d = SignatureWoDialog::open(
            h->window(), {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("9001"), url, QStringLiteral("Assigned")}, {});
        QVERIFY(!d->isSigning());
        QVERIFY(waitUntil([d] { return d->imageState() == ui::SignatureUploadDialog::ImageState::Shown; }));
        screenshot(d, QStringLiteral("wo-signature-stored"));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QVERIFY(waitUntil([d] { return ui::SnackBar::current(d) != nullptr; }));
        QCOMPARE(ui::SnackBar::current(d)->text(), QStringLiteral("Clear existing signature to re-sign"));
        QVERIFY(d->press(QStringLiteral("Clear")));
        QVERIFY(d->isSigning());
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        // Read without a wait: the message must already have replaced the earlier one when press
        // returns.
        QCOMPARE(ui::SnackBar::current(d)->text(), QStringLiteral("Please provide a signature"));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        // Lets the first dialog finish closing before another is opened on the same window.
        QTest::qWait(20);

        // Issued: read only, and an empty address says the picture failed.
        d = SignatureWoDialog::open(
            h->window(), {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("9001"), QString(), QStringLiteral("Issued")}, {});
        QVERIFY(!d->clearButton());
        QVERIFY(d->showsImageFailure());
        QVERIFY(showsText(d, QStringLiteral("Failed to load signature")));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        // That nothing happens can be checked only after some time has passed; a wrongly started
        // upload or message would appear during this pause.
        QTest::qWait(50);
        QCOMPARE(backend().count(kPvHandSign), 0);
        QVERIFY(!ui::SnackBar::current(d));
        screenshot(d, QStringLiteral("wo-signature-issued"));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
    }
};

// The Q_OBJECT class is defined in a source file, not a header, so its generated moc code has to
// be included at the end; without it the meta-object would be missing when linking.
ORVANE_TEST_MAIN(TstWoPreview)
#include "tst_wopreview.moc"
