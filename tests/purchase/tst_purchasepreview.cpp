// The purchase-order preview: the preview request, the PDF shown and its
// temporary file removed, the zoom, and the multipart submission with its
// failures.

#include "TestMain.h"
#include "PurchaseTestData.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/PdfViewer.h"
#include "ui/PreviewPane.h"
#include "ui/kit/Kit.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace orvane;
using namespace orvane::purchase;
using namespace orvane::purchasetest;
using orvane::testing::FakeBackend;

namespace {
// The operation names serve both to set the backend's answers and to look up what was sent, so
// they must match the screen's spelling letter by letter, "delet" included.
const QString kPreviewOp = QStringLiteral("ws-review-po-structure");
const QString kUploadOp = QStringLiteral("ws-set-rcc-booking-details");
const QString kRemoveOp = QStringLiteral("ws-delet-temp-file");
// Has to agree with previewReply(): the screen joins that answer's folder and file name into an
// address, and this is its path. If only one of them changes, the PDF is no longer found.
const QString kPdfPath = QStringLiteral("/orvane-new/media/backend/temp/po-preview-7.pdf");

// Makes a slab that is already chosen. slab("S2", "302") appears in the requests as
// {"slab_name":"S2","slab_id":"302","selected":"1"}.
SlabDetail slab(const char *name, const char *id)
{
    SlabDetail s;
    s.slab_name = QString::fromLatin1(name);
    s.slab_id = QString::fromLatin1(id);
    s.selected = QStringLiteral("1");
    return s;
}
} // namespace

// Opens the preview screen alone over an empty page and plays the server's part for its three
// operations: the preview, the removal of the temporary file and the submission. init() sets
// answers with which all goes well, and a test that needs another one replaces it before opening
// the screen. The usual path is open(), confirm() and alertText(), followed by checks on the
// recorded requests and on the screen stack. The temporary file's name links the operations: it
// comes with the preview, is sent for removal once the PDF is shown, and is named again in the
// submission.
class TstPurchasePreview : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Documents to attach are written here; the directory goes with the test object.
    QTemporaryDir files;

    // Usable only after initTestCase() has made the harness.
    FakeBackend &backend() { return h->backend(); }

    // Builds the preview's answer. The folder starts with the fake backend's own address, so the
    // PDF is fetched from it too. Without the preview object the folder and file name are still
    // sent, so its absence alone is what the screen has to notice.
    FakeBackend::Reply previewReply(const QString &fileName = QStringLiteral("po-preview-7.pdf"), bool withPreview = true)
    {
        // The comma belongs to the optional piece, so the JSON stays valid with it and without it.
        QByteArray preview = withPreview ? "\"po_preview\":{\"content\":\"<p>PO</p>\",\"subject\":\"Preview\"}," : "";
        return FakeBackend::json("{\"Response\":{" + preview + "\"error_code\":\"0\",\"msg\":\"ok\",\"filePath\":"
                                 + quoted(backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/temp"))
                                 + ",\"fileName\":" + quoted(fileName) + "}}");
    }

    // A complete request whose total and slabs can vary; tests that attach documents add them to
    // the result.
    PurchaseOrderPreview::Request request(double total = 12.5, QList<SlabDetail> slabs = {})
    {
        PurchaseOrderPreview::Request r;
        r.projectId = QStringLiteral("101");
        r.towerId = QStringLiteral("201");
        r.projectName = QStringLiteral("Skyline Heights");
        r.rowsJson = QStringLiteral("[{\"grade_id\":\"185\"}]");
        r.remarks = QStringLiteral("Deliver at the north gate");
        r.totalAmount = total;
        r.selectedSlabs = slabs;
        return r;
    }

    PurchaseOrderPreview *open(const PurchaseOrderPreview::Request &r)
    {
        // The empty page stands for the screen the user came from. It is what remains, at depth 1,
        // when the preview closes after a success.
        h->show(new QWidget);
        auto *p = new PurchaseOrderPreview(r);
        h->show(p);
        return p;
    }

    // Writes the bytes and returns the full path. The file is closed when f goes out of scope, so
    // its content is on disk before a caller uses the path.
    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Presses REQUEST and answers the question with YES, which starts the upload. A failed check
    // in here is recorded and leaves this helper, but does not by itself end the test that called
    // it.
    void confirm(PurchaseOrderPreview *p)
    {
        // REQUEST is on at once; the preview's answer is waited for, so the
        // upload names its temporary file.
        QVERIFY(p->requestButton()->isEnabled());
        // Waits for the end of loading and not for a success, so the helper also serves the tests
        // in which the preview has failed.
        QVERIFY(testing::waitUntil([p] { return p->pane()->state() != ui::PreviewPane::State::Loading; }, 10000));
        QTest::mouseClick(p->requestButton(), Qt::LeftButton);
        ui::MessageAlert *a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Are you sure you want to request an purchase order?"));
        // The order counts as well: NO stands before YES.
        QCOMPARE(a->buttonTexts(), (QStringList{"NO", "YES"}));
        a->press(QStringLiteral("YES"));
    }

    // Returns the text of the alert and closes it. On a success this press is also what lets the
    // screen finish, so a check on the screen stack has to come after it.
    QString alertText()
    {
        ui::MessageAlert *a = testing::waitForAlert();
        // A marker text instead of an empty one makes a missing alert readable in the failed
        // comparison.
        if (!a)
            return QStringLiteral("<no alert>");
        // Copied before the press, since the alert may not outlive it.
        const QString t = a->message();
        a->press(QStringLiteral("CLOSE"));
        return t;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>(QSize(1280, 800));
        // Without a usable directory the tests with documents would fail for a misleading reason.
        QVERIFY(files.isValid());
    }

    // Gives each test the same start. The answers are set after the reset, and a later on() for
    // the same operation takes the place of the one given here.
    void init()
    {
        h->reset();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Expected again in the authorization header that uploadParts() checks.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        backend().on(kPreviewOp, previewReply());
        backend().on(kRemoveOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("File deleted.")));
        // A real PDF from the demo's fixtures, because the viewer has to become ready before the
        // screen asks for the file's removal.
        backend().onPath(kPdfPath, FakeBackend::Reply{200, testing::readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/temp/po-preview-skyline-tower-a.pdf")), "application/pdf"});
    }

    // Covers the text form of the total, which has two decimals in each row, and the slab list,
    // which is "[]" and not an empty text when nothing is chosen.
    void previewRequestFields_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("withSlabs");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("slabsText");
        QTest::newRow("half") << 12.5 << true << "12.50" << "[{\"slab_name\":\"S2\",\"slab_id\":\"302\",\"selected\":\"1\"},{\"slab_name\":\"S3\",\"slab_id\":\"303\",\"selected\":\"1\"}]";
        QTest::newRow("nothing") << 0.0 << false << "0.00" << "[]";
        // The third decimal is rounded and not cut off: 371650.005 has to become 371650.01.
        QTest::newRow("rounded") << 371650.005 << false << "371650.01" << "[]";
    }

    void previewRequestFields()
    {
        QFETCH(double, total);
        QFETCH(bool, withSlabs);
        QFETCH(QString, totalText);
        QFETCH(QString, slabsText);
        QList<SlabDetail> slabs;
        if (withSlabs)
            slabs = {slab("S2", "302"), slab("S3", "303")};
        auto *p = open(request(total, slabs));
        QCOMPARE(p->title(), QStringLiteral("SKYLINE HEIGHTS - PURCHASE ORDER PREVIEW"));
        QVERIFY(backend().waitFor(kPreviewOp));
        const FakeBackend::Request req = backend().last(kPreviewOp);
        // Compares names and order of the first ten fields; whatever follows them is left open.
        QCOMPARE(req.fields.keys().mid(0, 10), (QStringList{"user_id", "project_id", "towar_id", "total_amount", "supplier_for", "remarks",
                                                            "booking_details_json", "slab_selected", "slab_id", "fluter"}));
        // The user is identified by the mobile number that init() puts into the preferences.
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("total_amount"), totalText);
        QCOMPARE(req.field("supplier_for"), QStringLiteral("2"));
        QCOMPARE(req.field("remarks"), QStringLiteral("Deliver at the north gate"));
        // The rows arrive as JSON text already and have to be passed on without a change.
        QCOMPARE(req.field("booking_details_json"), QStringLiteral("[{\"grade_id\":\"185\"}]"));
        QCOMPARE(req.field("slab_selected"), slabsText);
        QCOMPARE(req.field("slab_id"), QString()); // always empty in the preview
        QCOMPARE(req.field("fluter"), QStringLiteral("1"));
        // The preview finishes its road here (the file shown, its removal sent),
        // so no late request of this screen counts in the next test.
        QVERIFY(backend().waitFor(kRemoveOp));
    }

    // Checks the order of events around the temporary file: answer, viewer, PDF shown, removal.
    // Removing it any earlier could take the file away before it has been read.
    void showsThePdfAndRemovesTheTemporaryFile()
    {
        auto *p = open(request());
        QVERIFY(testing::waitUntil([&] { return p->viewer() != nullptr; }));
        // Folder and file name from the answer, joined with a slash.
        QCOMPARE(p->pdfAddress(), backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/temp/po-preview-7.pdf"));
        QCOMPARE(p->temporaryFileName(), QStringLiteral("po-preview-7.pdf"));
        QVERIFY(backend().waitFor(kRemoveOp));
        // Read without a further wait: the removal has been asked for, so the document must
        // already have been ready.
        QCOMPARE(p->viewer()->status(), ui::PdfViewer::Status::Ready);
        QCOMPARE(backend().last(kRemoveOp).field("temporary_file_name"), QStringLiteral("po-preview-7.pdf"));
        // The viewer's own title bar is hidden when it is embedded in this screen.
        QVERIFY(!p->viewer()->titleBar()->isVisible());

        // Both zoom buttons switch the box between 700 and 940.
        auto *zoomIn = p->findChild<QToolButton *>(QStringLiteral("zoomIn"));
        auto *zoomOut = p->findChild<QToolButton *>(QStringLiteral("zoomOut"));
        QCOMPARE(p->documentWidth(), 700);
        QCOMPARE(p->viewer()->columnWidth(), 700);
        // Each button toggles and neither has a direction of its own: zoom in goes 700 to 940 and
        // back to 700, then zoom out does the same. The viewer's column has to follow the width
        // the screen reports.
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        QCOMPARE(p->documentWidth(), 940);
        QCOMPARE(p->viewer()->columnWidth(), 940);
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        QCOMPARE(p->documentWidth(), 700);
        QCOMPARE(p->viewer()->columnWidth(), 700);
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QCOMPARE(p->documentWidth(), 940);
        QTest::qWait(100);
        testing::screenshot(h->window(), QStringLiteral("purchase-order-preview"));
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QCOMPARE(p->viewer()->columnWidth(), 700);
        QTest::qWait(100);
        // Changing the width lays the document out again, which must not send a second removal.
        QCOMPARE(backend().count(kRemoveOp), 1);
    }

    void fileNamesAreEncodedAndBlankNamesKept()
    {
        backend().on(kPreviewOp, previewReply(QStringLiteral("po preview #7.pdf")));
        auto *p = open(request());
        QVERIFY(testing::waitUntil([&] { return p->viewer() != nullptr; }));
        // A space becomes %20 and the hash sign %23. Left as it is, the hash would begin the
        // fragment of the address, and the server would be asked for "po preview " only.
        QVERIFY(p->pdfAddress().endsWith(QStringLiteral("/temp/po%20preview%20%237.pdf")));
        // Clears away the first screen, so that the count at the end speaks for the second one.
        h->reset();

        // Three blanks are a name that is not empty but holds nothing usable; the viewer is still
        // created for it.
        backend().on(kPreviewOp, previewReply(QStringLiteral("   ")));
        p = open(request());
        QVERIFY(testing::waitUntil([&] { return p->viewer() != nullptr; }));
        // Sent by hand because no PDF is set up for this address, so the viewer would not report
        // it by itself.
        Q_EMIT p->viewer()->loaded(); // shown, but a blank name asks nothing to be removed
        // Leaves time for a removal sent by mistake to arrive; a count of 0 taken at once would
        // prove little.
        QTest::qWait(100);
        QCOMPARE(backend().count(kRemoveOp), 0);
    }

    // An answer without a preview, or no answer: the page says why with
    // Retry (no figure that waits for ever), REQUEST still works (the upload
    // then names no temporary file), and Retry asks again and shows the preview.
    void noPreviewSaysWhy_data()
    {
        // These rows also feed requestGoesWithoutItsPreview(), which fetches only the reply. A new
        // row has to suit both tests.
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("reason");
        // Status 200 with valid JSON is not enough: without the preview object the answer counts
        // as unreadable.
        QTest::newRow("no preview in the answer") << previewReply(QStringLiteral("a.pdf"), false) << "The server's answer could not be read.";
        QTest::newRow("server error") << FakeBackend::Reply{500, "busy"} << "The server answered with status 500 (Internal Server Error).";
        FakeBackend::Reply dropped;
        // The connection ends without an answer, which the user is told as an unreachable server
        // and not as a status.
        dropped.drop = true;
        QTest::newRow("server down") << dropped << "The server could not be reached. Please check your internet connection.";
    }
    void noPreviewSaysWhy()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, reason);
        backend().on(kPreviewOp, reply);
        auto *p = open(request());
        QVERIFY(backend().waitFor(kPreviewOp));
        // The request having arrived does not mean that its answer has been handled, so the state
        // of the pane is waited for separately.
        QVERIFY(testing::waitUntil([&] { return p->pane()->state() == ui::PreviewPane::State::Failed; }));
        QVERIFY(testing::showsText(p, reason));
        // A failure leaves neither a viewer nor an address behind, so nothing half loaded can be
        // shown.
        QVERIFY(!p->viewer());
        QVERIFY(p->pdfAddress().isEmpty());
        QVERIFY(p->requestButton()->isEnabled());
        testing::screenshot(h->window(), QStringLiteral("purchase-order-preview-failed"));
        // Back: Retry asks again, and REQUEST stays on while it does.
        backend().on(kPreviewOp, previewReply());
        QVERIFY(testing::clickButton(p, QStringLiteral("Retry")));
        // The 2 asks for a second request of this operation; the first one, which failed, is
        // counted too.
        QVERIFY(backend().waitFor(kPreviewOp, 2));
        QVERIFY(p->requestButton()->isEnabled());
        QVERIFY(testing::waitUntil([&] { return p->viewer() != nullptr; }, 10000));
    }

    // Without its preview the request still goes, naming no temporary file.
    void requestGoesWithoutItsPreview_data() { noPreviewSaysWhy_data(); }
    // Separates the submission from the preview: with the pane in its failed state the order can
    // still be sent, once, and is reported as a success.
    void requestGoesWithoutItsPreview()
    {
        QFETCH(FakeBackend::Reply, reply);
        backend().on(kPreviewOp, reply);
        backend().on(kUploadOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        auto *p = open(request());
        QVERIFY(p->requestButton()->isEnabled()); // at once
        // The failure is seen first, so that the empty file name checked below is due to it and
        // not to an answer still on its way.
        QVERIFY(testing::waitUntil([&] { return p->pane()->state() == ui::PreviewPane::State::Failed; }));
        confirm(p);
        QVERIFY(backend().waitFor(kUploadOp));
        // The name is empty here, although the row without a preview did carry "a.pdf" in its
        // answer: a failed preview gives no name.
        QCOMPARE(backend().last(kUploadOp).field("temporary_file_name"), QString());
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        QCOMPARE(backend().count(kUploadOp), 1);
    }

    // Checks the multipart submission part by part, with two slabs and two documents, then how the
    // screen closes.
    void uploadParts()
    {
        const QString offer = makeFile(QStringLiteral("offer.pdf"), "%PDF-1.4 offer");
        // The blank and the upper-case ending test two things: the file name must arrive
        // unchanged, while the type made from it uses lower case.
        const QString plan = makeFile(QStringLiteral("Site Plan.PNG"), "png bytes");
        PurchaseOrderPreview::Request r = request(12.5, {slab("S2", "302"), slab("S3", "303")});
        r.documents = {offer, plan};
        backend().on(kUploadOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        auto *p = open(r);
        // The name comes with the preview's answer; an upload sent before that would carry none.
        QVERIFY(testing::waitUntil([&] { return !p->temporaryFileName().isEmpty(); }));
        confirm(p);
        QVERIFY(backend().waitFor(kUploadOp));
        const FakeBackend::Request up = backend().last(kUploadOp);
        QCOMPARE(up.header("authorization"), QByteArray("Bearer installation-upload-value"));
        // Compared as a whole, so a missing, added or moved text part fails here.
        QCOMPARE(up.textPartNames(), (QStringList{"user_id", "project_id", "towar_id", "total_amount", "supplier_for", "remarks",
                                                  "booking_details_json", "slab_selected", "slab_id", "temporary_file_name"}));
        QCOMPARE(up.field("total_amount"), QStringLiteral("12.50"));
        QCOMPARE(up.field("slab_id"), QStringLiteral("302")); // the first chosen slab
        QCOMPARE(up.field("temporary_file_name"), QStringLiteral("po-preview-7.pdf"));
        QCOMPARE(up.field("slab_selected"), QStringLiteral("[{\"slab_name\":\"S2\",\"slab_id\":\"302\",\"selected\":\"1\"},{\"slab_name\":\"S3\",\"slab_id\":\"303\",\"selected\":\"1\"}]"));
        const QList<FakeBackend::Part> parts = up.fileParts();
        QCOMPARE(parts.size(), 2);
        // Both documents use the same part name, ending in brackets, and keep the order in which
        // they were given.
        QCOMPARE(parts.at(0).name, QStringLiteral("po_document[]"));
        QCOMPARE(parts.at(0).fileName, QStringLiteral("offer.pdf"));
        // The type is "application/pdf/" followed by the file's ending in lower case: offer.pdf
        // gives application/pdf/pdf and Site Plan.PNG gives application/pdf/png.
        QCOMPARE(parts.at(0).contentType, QStringLiteral("application/pdf/pdf"));
        QCOMPARE(parts.at(0).data, QByteArray("%PDF-1.4 offer"));
        QCOMPARE(parts.at(1).name, QStringLiteral("po_document[]"));
        QCOMPARE(parts.at(1).fileName, QStringLiteral("Site Plan.PNG"));
        QCOMPARE(parts.at(1).contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        // Closing the success message closes the preview as well and leaves only the empty page
        // from open().
        QVERIFY(testing::waitUntil([] { return ui::Navigator::instance().depth() == 1; }));
        // Set on success only; refusedUploadsKeepThePreview() checks that a refusal leaves it
        // alone.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("true"));
    }

    // A request for an order with nothing chosen: the fields as they are.
    void uploadWithNothingChosen()
    {
        backend().on(kUploadOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        auto *p = open(request(0));
        QVERIFY(backend().waitFor(kPreviewOp));
        // confirm() waits until the preview has loaded, so the temporary file is named even though
        // nothing was chosen.
        confirm(p);
        QVERIFY(backend().waitFor(kUploadOp));
        const FakeBackend::Request up = backend().last(kUploadOp);
        QCOMPARE(up.field("temporary_file_name"), QStringLiteral("po-preview-7.pdf"));
        // With no slab there is no first one to take the id from, so the field is empty, while the
        // list is still sent as "[]".
        QCOMPARE(up.field("slab_id"), QString());
        QCOMPARE(up.field("slab_selected"), QStringLiteral("[]"));
        QCOMPARE(up.field("total_amount"), QStringLiteral("0.00"));
        QVERIFY(up.fileParts().isEmpty());
    }

    // Four ways for a submission to fail, each with the text the user has to see: the server's own
    // message if it sent one with status 200, otherwise a text made from the status or the lost
    // connection.
    void refusedUploadsKeepThePreview_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused on 200") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Budget is not set for this project."))
                                        << "Budget is not set for this project.";
        // The same envelope is a success with status 200, so only the changed status makes this
        // row fail.
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        created.status = 201;
        QTest::newRow("201 is not the upload's success") << created << "The server answered with status 201.";
        // The HTML body must not reach the user; the status is described instead.
        QTest::newRow("server error") << FakeBackend::Reply{500, "<html>down</html>"} << "The server answered with status 500 (Internal Server Error).";
        FakeBackend::Reply dropped;
        dropped.drop = true;
        QTest::newRow("connection dropped") << dropped << "The server could not be reached. Please check your internet connection.";
    }

    // After a failure the screen has to be as usable as before: no loading dialog, the button on,
    // the preview still on top, and a new attempt possible.
    void refusedUploadsKeepThePreview()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, message);
        // Given a known value first, so the check further down can tell that the failed upload did
        // not touch it.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
        backend().on(kUploadOp, reply);
        auto *p = open(request());
        confirm(p);
        QVERIFY(backend().waitFor(kUploadOp));
        QCOMPARE(alertText(), message);
        QVERIFY(!ui::CustomLoading::isShowing(p)); // the loading dialog has gone
        QCOMPARE(currentScreen<PurchaseOrderPreview>(), p);
        QVERIFY(p->requestButton()->isEnabled());
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("false"));
        // A second try sends again.
        backend().on(kUploadOp, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        confirm(p);
        // The failed attempt counts as the first upload, so the second one has to bring the count
        // to 2.
        QVERIFY(backend().waitFor(kUploadOp, 2));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
    }

    // The status decides, not the body: a 200 whose body is no answer has
    // stored the order, so it is the success, and no second press sends it again.
    void unreadableAnswerIsStored_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::newRow("not JSON") << FakeBackend::json("<html>stored</html>");
        QTest::newRow("JSON without an envelope") << FakeBackend::json("{\"saved\":true}");
        // Not even a JSON content type is needed: status 200 with no body at all still counts as
        // stored.
        QTest::newRow("empty") << FakeBackend::Reply{200, QByteArray(), "text/plain"};
    }
    void unreadableAnswerIsStored()
    {
        QFETCH(FakeBackend::Reply, reply);
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
        backend().on(kUploadOp, reply);
        auto *p = open(request());
        confirm(p);
        QVERIFY(backend().waitFor(kUploadOp));
        // The alert is only waited for and stays open, so the presses below happen while the
        // success is still on screen.
        QVERIFY(testing::waitForAlert());
        // Off after a success, whereas a refusal turns it on again.
        QVERIFY(!p->requestButton()->isEnabled());
        // Tries both ways to send again: the direct call, which passes the button by, and a click
        // on the disabled button. The count of 1 below covers both.
        p->submitPurchaseOrder();
        QTest::mouseClick(p->requestButton(), Qt::LeftButton);
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        QCOMPARE(backend().count(kUploadOp), 1);
        // The flag is written once the message has been closed, possibly a moment later, hence the
        // wait.
        QVERIFY(testing::waitUntil([] {
            return Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress) == QLatin1String("true");
        }));
    }

    // Covers the time while the upload is still running; unreadableAnswerIsStored() covers the
    // time after its answer.
    void sendsOnce()
    {
        FakeBackend::Reply slow = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        // Holds the answer back for 400 ms, which gives the checks below a moment in which the
        // upload is under way.
        slow.delayMs = 400;
        backend().on(kUploadOp, slow);
        auto *p = open(request());
        confirm(p);
        QVERIFY(testing::waitUntil([&] { return !p->requestButton()->isEnabled(); }));
        QVERIFY(ui::CustomLoading::isShowing(p));
        // The disabled button stops only clicks, so submitPurchaseOrder() itself has to refuse a
        // second run while the first is in progress.
        p->submitPurchaseOrder();
        QTest::mouseClick(p->requestButton(), Qt::LeftButton);
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        QCOMPARE(backend().count(kUploadOp), 1);
    }

    void unreadableDocumentStopsTheUpload()
    {
        PurchaseOrderPreview::Request r = request();
        // A path inside the directory at which no file was ever written.
        r.documents = {files.filePath(QStringLiteral("gone.pdf"))};
        auto *p = open(r);
        confirm(p);
        // Names the file without its folder, so the user can tell which document to replace.
        QCOMPARE(alertText(), QStringLiteral("The file gone.pdf could not be read."));
        QTest::qWait(50);
        // All documents must be readable before anything is sent: one missing file means no
        // upload, not an upload without it.
        QCOMPARE(backend().count(kUploadOp), 0);
        QCOMPARE(currentScreen<PurchaseOrderPreview>(), p);
    }
};

// Makes the entry point for this test program, which is separate from the demo walk's.
ORVANE_TEST_MAIN(TstPurchasePreview)
#include "tst_purchasepreview.moc"
