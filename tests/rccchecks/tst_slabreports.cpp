// The slab status page and the architect certificate and lab report pages,
// driven as a person would against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/rccchecks/ReportUploadPage.h"
#include "modules/rccchecks/ScreenParts.h"
#include "modules/rccchecks/SlabStatusScreen.h"
#include "ui/Alerts.h"
#include "ui/DocumentOpener.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/PdfViewer.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::rccchecks;
using orvane::testing::FakeBackend;

namespace {

// The operation names under which answers are registered and requests counted, a get and a set for
// each of the three pages. A misspelt name would let a check for zero requests pass without
// testing anything, so the tests share these constants.
const QString kGetReport = QStringLiteral("ws-get-slab-report-ok");
const QString kSetReport = QStringLiteral("ws-set-slab-report-ok");
const QString kGetCert = QStringLiteral("ws-get-architech-certificate-report");
const QString kSetCert = QStringLiteral("ws-set-architech-certificate-report");
const QString kGetLab = QStringLiteral("ws-get-lab-slab-report");
const QString kSetLab = QStringLiteral("ws-set-lab-slab-report");

// The check that the status page is opened for. Its flag is "0" for a stage without a report and
// "1" for a reported one, and SC-5 is the id the tests look for in requests.
rcc::SlabCheck stageCheck(const QString &ok = QStringLiteral("0"))
{
    rcc::SlabCheck c;
    c.slab_check_title = QStringLiteral("Shuttering");
    c.slab_check_id = QStringLiteral("SC-5");
    c.slab_check_status_ok = ok;
    return c;
}

// Encodes a flat 60 by 40 picture in memory. The buffer writes straight into out, and the format
// has to be named because a buffer has no file suffix to take it from.
QByteArray pngBytes(QColor color)
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

} // namespace

// One harness serves all the tests, and init() puts it back to a known state before each of them.
// The handlers installed in initTestCase capture this object and fill viewed and opened, which the
// tests read after a click.
class TestSlabReports : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Shared by all the tests and not emptied between them; makeFile overwrites a file of the same
    // name.
    QTemporaryDir files;
    // Records what the program was asked to show, with its kind, while opened records what went on
    // to the system. The video in readOnlyView appears in both; a picture appears here and gets a
    // viewer page.
    QList<QPair<ui::DocumentKind, QUrl>> viewed;
    QList<QUrl> opened;

    FakeBackend &backend() { return h->backend(); }

    // The contents do not follow the name: by default even "pour.jpg" holds PNG bytes. With
    // picture false the bytes contain the name, so walk.mp4 holds "video-or-pdf bytes of walk.mp4"
    // and can be recognised in an upload. The file is closed when f goes out of scope, before a
    // caller uses the path.
    QString makeFile(const QString &name, bool picture = true)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(picture ? pngBytes(QColor(0x55, 0x88, 0x44)) : QByteArray("video-or-pdf bytes of ") + name.toUtf8());
        return path;
    }

    // Puts an empty page below the status screen, since a stored report sends the user back to the
    // page beneath. The check's flag and the submitted argument are set together so that they
    // agree.
    SlabStatusScreen *statusScreen(bool submitted)
    {
        auto *below = new QWidget;
        h->show(below);
        auto *s = new SlabStatusScreen(QStringLiteral("3"), QStringLiteral("Skyline Residency"), QStringLiteral("Slab 4"),
                                       stageCheck(submitted ? QStringLiteral("1") : QStringLiteral("0")), QStringLiteral("44"), submitted);
        h->show(s);
        return s;
    }

    // Waits for the count to grow past its earlier value, so it can be called repeatedly for
    // several files. When the page takes no more files the wait runs out after a second, which is
    // why atMostFourFiles offers its fifth file by hand.
    void pick(SlabStatusScreen *s, const QString &path)
    {
        const int before = int(s->pickedFiles().size());
        ui::FilePicker::queueAnswer({path});
        QTest::mouseClick(s->addFileButton(), Qt::LeftButton);
        testing::waitUntil([&] { return s->pickedFiles().size() > before; }, 1000);
        QTest::qWait(10);
    }

    // Ends a submitted report's road (success dialog, reload) within the test,
    // so its late answers cannot reach the next one.
    void finishTheReport()
    {
        auto *done = testing::waitForPlainDialog();
        // Inside a helper a failing QVERIFY leaves only the helper. The calling test is marked as
        // failed but carries on, so this is called as its last step.
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab report."));
        QVERIFY(backend().waitFor(kGetReport));
        done->press(QStringLiteral("Okay"));
    }

    // The smallest entry the page accepts without a comment: one file and a rating.
    // reportUploadFailures relies on both, expecting one file and option 1 to be still there
    // afterwards.
    void fillValidEntry(SlabStatusScreen *s)
    {
        pick(s, makeFile(QStringLiteral("pour.jpg")));
        QTest::mouseClick(s->optionButton(1), Qt::LeftButton);
        QTest::qWait(10);
    }

    // Opens the lab page over an empty one. Project 7 and slab 44 are the ids that the request
    // checks expect back.
    UploadReportsScreen *labPage()
    {
        auto *below = new QWidget;
        h->show(below);
        auto *page = new UploadReportsScreen(QStringLiteral("7"), QStringLiteral("Skyline Residency"), QStringLiteral("Tower A"),
                                             QStringLiteral("44"));
        h->show(page);
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        // The observer only listens, so the viewer pages still open and can be checked. The system
        // handler takes the place of the desktop, so no outside program is started for an address.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed.append({o.kind, o.address}); });
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }

    // Qt Test calls this before each test function and before each data row, so the rows do not
    // see one another's recorded documents.
    void init()
    {
        // The reset comes first, so that it cannot undo the settings and answers put in place
        // after it.
        h->reset();
        viewed.clear();
        opened.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        // The default stored report: two pictures, one named video and one with an empty name. A
        // test that needs another answer registers it again for the same operation before opening
        // the page.
        backend().on(kGetReport, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"slab_report\":[{\"est_complet_date\":\"21st Mar 2024\",\"submit_date\":\"19th Mar 2024\","
            "\"slab_report_review\":\"Ideal Work\",\"image\":[\"top.png\",\"edge.png\"],\"report_vedio\":[\"walk.mp4\",\"\"]}]"));
        // The paths have to match the picture names in the answer above, or the thumbnails would
        // get no picture. The video needs none, as its address is only handed to the opener.
        backend().onPath(QStringLiteral("/orvane-new/media/backend/images/slabreport/top.png"), FakeBackend::Reply{200, pngBytes(QColor(0x99, 0x77, 0x55)), "image/png"});
        backend().onPath(QStringLiteral("/orvane-new/media/backend/images/slabreport/edge.png"), FakeBackend::Reply{200, pngBytes(QColor(0x77, 0x77, 0x77)), "image/png"});
    }

    // ---- slab status ----

    void entryViewAsksForNothing()
    {
        SlabStatusScreen *s = statusScreen(false);
        // That nothing happens cannot be awaited, so an unwanted request is given 100 ms to turn
        // up before the count is read.
        QTest::qWait(100);
        QCOMPARE(backend().count(kGetReport), 0);
        QVERIFY(testing::showsText(s, QStringLiteral("Completed On : -")));
        // No file is picked yet, out of the four that the page accepts.
        QVERIFY(testing::showsText(s, QStringLiteral("0/4")));
        QVERIFY(testing::showsText(s, QStringLiteral("SUBMIT")));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE RESIDENCY - R.C.C STRUCTURE"));
    }

    void readOnlyView()
    {
        // The default answer again but 150 ms late, which leaves time to look at the page between
        // its request and the reply.
        backend().on(kGetReport, [](const FakeBackend::Request &) {
            FakeBackend::Reply r = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
                "\"slab_report\":[{\"est_complet_date\":\"21st Mar 2024\",\"submit_date\":\"19th Mar 2024\","
                "\"slab_report_review\":\"Ideal Work\",\"image\":[\"top.png\",\"edge.png\"],\"report_vedio\":[\"walk.mp4\",\"\"]}]");
            r.delayMs = 150;
            return r;
        });
        SlabStatusScreen *s = statusScreen(true);
        // Returns when the request has arrived, not when it is answered, so the checks that follow
        // see the page still empty.
        QVERIFY(backend().waitFor(kGetReport));
        // Before the answer: empty texts and no pictures.
        QVERIFY(testing::showsText(s, QStringLiteral("No Image Uploaded")));
        QVERIFY(!testing::showsText(s, QStringLiteral("SUBMIT")));
        const auto req = backend().last(kGetReport);
        // Only the first three names and their order are pinned; further fields may follow them.
        QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "slab_id", "slab_check_id"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("slab_check_id"), QStringLiteral("SC-5"));
        // Marks the moment the answer has been taken in. The texts and pictures are checked only
        // after it.
        QVERIFY(testing::waitUntil([s] { return s->report().has_value(); }));
        QTest::qWait(50);
        QVERIFY(testing::showsText(s, QStringLiteral("21st Mar 2024")));
        QVERIFY(testing::showsText(s, QStringLiteral("19th Mar 2024")));
        QVERIFY(testing::showsText(s, QStringLiteral("Ideal Work")));
        QVERIFY(!testing::showsText(s, QStringLiteral("No Image Uploaded")));
        const auto images = s->findChildren<QWidget *>(QStringLiteral("reportImage"));
        QCOMPARE(images.size(), 2);
        const auto videos = s->findChildren<QPushButton *>(QStringLiteral("reportVideo"));
        // The empty second name still gets a button of its own, but clicking it must open nothing.
        QCOMPARE(videos.size(), 2);
        QTest::mouseClick(videos.at(1), Qt::LeftButton); // no name: nothing
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(videos.at(0), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/slabreport/walk.mp4")));
        QCOMPARE(viewed.size(), 1);
        QCOMPARE(viewed.first().first, ui::DocumentKind::Video);
        QTest::mouseClick(images.at(0), Qt::LeftButton);
        QCOMPARE(viewed.size(), 2);
        QCOMPARE(viewed.last().first, ui::DocumentKind::Image);
        QVERIFY(viewed.last().second.toString().endsWith(QStringLiteral("/images/slabreport/top.png")));
        QVERIFY(qobject_cast<ui::ImagePreviewViewer *>(ui::Navigator::instance().current()));
        // Closes the picture viewer, so that the screenshot shows the status page with its
        // thumbnails.
        ui::Navigator::instance().pop();
        QTest::qWait(200); // thumbnails from the fake media folder
        testing::screenshot(h->window(), QStringLiteral("rccchecks-slab-status-report"));
    }

    // Each row gives the members placed in a well-formed answer and what the page then shows. The
    // two texts exclude each other: without a record it is "No Record Found" alone, while a record
    // that has only videos shows "No Image Uploaded" next to its two buttons.
    void storedAnswerVariants_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("noRecord");
        QTest::addColumn<int>("videos");
        QTest::addColumn<bool>("noImageText");
        QTest::newRow("empty report list") << QByteArray("\"slab_report\":[]") << true << 0 << false;
        // An empty byte array leaves the key out altogether, which has to look the same as an
        // empty list.
        QTest::newRow("no report list") << QByteArray() << true << 0 << false;
        QTest::newRow("videos only") << QByteArray("\"slab_report\":[{\"image\":[],\"report_vedio\":[\"a.mp4\",\"b.mp4\"]}]") << false << 2 << true;
    }
    void storedAnswerVariants()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, noRecord);
        QFETCH(int, videos);
        QFETCH(bool, noImageText);
        backend().on(kGetReport, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), members));
        SlabStatusScreen *s = statusScreen(true);
        // report() gets a value even when the answer holds no record, so it tells that the reply
        // was processed and not that a report exists.
        QVERIFY(testing::waitUntil([s] { return s->report().has_value(); }));
        QTest::qWait(30);
        QCOMPARE(testing::showsText(s, QStringLiteral("No Record Found")), noRecord);
        QCOMPARE(int(s->findChildren<QPushButton *>(QStringLiteral("reportVideo")).size()), videos);
        QCOMPARE(testing::showsText(s, QStringLiteral("No Image Uploaded")), noImageText);
        QCOMPARE(ui::Navigator::instance().current(), s);
    }

    // The rows pin down one rule: an entry needs a file and a chosen option, and option 3 also
    // needs a comment that is not empty. Three spaces count as a comment, because the text is not
    // trimmed, and a rating such as option 2 needs none.
    void entryValidation_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<int>("option"); // -1: none
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nothing") << false << -1 << "" << false;
        QTest::newRow("option without a file") << false << 0 << "" << false;
        QTest::newRow("file without an option") << true << -1 << "" << false;
        QTest::newRow("empty comment") << true << 3 << "" << false;
        QTest::newRow("blank comment counts") << true << 3 << "   " << true;
        QTest::newRow("rating") << true << 2 << "" << true;
    }
    void entryValidation()
    {
        QFETCH(bool, withFile);
        QFETCH(int, option);
        QFETCH(QString, comment);
        QFETCH(bool, valid);
        SlabStatusScreen *s = statusScreen(false);
        if (withFile)
            pick(s, makeFile(QStringLiteral("slab.png")));
        if (option >= 0) {
            QTest::mouseClick(s->optionButton(option), Qt::LeftButton);
            QTest::qWait(10);
        }
        // The comment field is there only while option 3 is chosen, so a row that types a comment
        // has to choose that option too.
        if (!comment.isEmpty())
            QTest::keyClicks(s->commentField(), comment);
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        auto *d = testing::waitForPlainDialog();
        QVERIFY(d);
        // Both outcomes open a plain dialog, so the message is what tells an accepted entry from a
        // refused one.
        QCOMPARE(d->message(), valid ? QStringLiteral("Are you sure you want to submit this report?")
                                     : QStringLiteral("Please choose or add comments on slab."));
        // Answering "No" leaves even a valid entry unsent, so the count of zero below holds for
        // each row.
        d->press(valid ? QStringLiteral("No") : QStringLiteral("Okay"));
        QTest::qWait(30);
        QCOMPARE(backend().count(kSetReport), 0);
    }

    void atMostFourFiles()
    {
        SlabStatusScreen *s = statusScreen(false);
        for (int i = 0; i < 4; ++i)
            pick(s, makeFile(QStringLiteral("p%1.png").arg(i)));
        QCOMPARE(s->pickedFiles().size(), 4);
        // The fifth file is offered without pick(), since the count is expected to stay at four
        // and the helper would wait in vain for it to grow.
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("p5.png"))});
        QTest::mouseClick(s->addFileButton(), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(s->pickedFiles().size(), 4);
        QVERIFY(testing::showsText(s, QStringLiteral("4/4")));
        // A full page may never have asked the picker, and the unused answer would then be taken
        // by the next pick, possibly in another test.
        ui::FilePicker::clearAnswers();
    }

    void reportUploadParts()
    {
        backend().on(kSetReport, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Report saved")));
        SlabStatusScreen *s = statusScreen(false);
        const QString jpg = makeFile(QStringLiteral("pour.jpg"));
        const QString mp4 = makeFile(QStringLiteral("walk.mp4"), false);
        const QString caps = makeFile(QStringLiteral("CLIP.MP4"), false);
        pick(s, jpg);
        pick(s, mp4);
        pick(s, caps);
        // The previews come in the order of picking: picture, walk.mp4, CLIP.MP4. The kind
        // property shows how the page has classified each file.
        const auto previews = s->findChildren<QLabel *>(QStringLiteral("filePreview"));
        QCOMPARE(previews.size(), 3);
        QCOMPARE(previews.at(1)->property("kind").toString(), QStringLiteral("video"));
        QCOMPARE(previews.at(2)->property("kind").toString(), QStringLiteral("video")); // MP4 in capitals too
        // A comment typed under "Add Comments" goes as the reason of a rating.
        QTest::mouseClick(s->optionButton(3), Qt::LeftButton);
        QTest::qWait(10);
        QTest::keyClicks(s->commentField(), QStringLiteral("hairline cracks at edge"));
        testing::screenshot(h->window(), QStringLiteral("rccchecks-slab-status-entry"));
        QTest::mouseClick(s->optionButton(0), Qt::LeftButton);
        QTest::qWait(10);
        // Changing to a rating removes the field, yet the text typed into it is kept and expected
        // in the upload as the reason.
        QVERIFY(!s->commentField());
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSetReport));
        const auto req = backend().last(kSetReport);
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "slab_id", "slab_check_id", "message", "reason"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QCOMPARE(req.field("slab_check_id"), QStringLiteral("SC-5"));
        // The message is the label of the option chosen last, here option 0, and not the comment
        // typed earlier under option 3.
        QCOMPARE(req.field("message"), QStringLiteral("Ok Work"));
        QCOMPARE(req.field("reason"), QStringLiteral("hairline cracks at edge"));
        QCOMPARE(req.header("authorization"), QByteArray());
        const auto parts = req.fileParts();
        QCOMPARE(parts.size(), 3);
        // The part name follows the kind of file, and the order of picking is kept: pour.jpg goes
        // as slabimage[], while walk.mp4 and CLIP.MP4 share the repeated name slab_vedio[].
        QCOMPARE(parts.at(0).name, QStringLiteral("slabimage[]"));
        QCOMPARE(parts.at(0).fileName, QStringLiteral("pour.jpg"));
        QCOMPARE(parts.at(1).name, QStringLiteral("slab_vedio[]"));
        QCOMPARE(parts.at(1).fileName, QStringLiteral("walk.mp4"));
        // Compares the very bytes that makeFile wrote, so the contents of the file are checked and
        // not only its name.
        QCOMPARE(parts.at(1).data, QByteArray("video-or-pdf bytes of walk.mp4"));
        QCOMPARE(parts.at(2).name, QStringLiteral("slab_vedio[]"));
        for (const auto &p : parts)
            QCOMPARE(p.contentType, QStringLiteral("application/octet-stream"));
        finishTheReport();
    }

    // With option 3 still chosen at the end there is no rating to send, so the comment fills both
    // message and reason. In reportUploadParts the same field only supplies the reason.
    void commentAsMessage()
    {
        backend().on(kSetReport, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Report saved")));
        SlabStatusScreen *s = statusScreen(false);
        pick(s, makeFile(QStringLiteral("a.png")));
        QTest::mouseClick(s->optionButton(3), Qt::LeftButton);
        QTest::qWait(10);
        QTest::keyClicks(s->commentField(), QStringLiteral("see photos"));
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSetReport));
        QCOMPARE(backend().last(kSetReport).field("message"), QStringLiteral("see photos"));
        QCOMPARE(backend().last(kSetReport).field("reason"), QStringLiteral("see photos"));
        finishTheReport();
    }

    // A failed report upload keeps the entry, closes the dialog and says why.
    void reportUploadFailures_data()
    {
        // Three ways to fail: an HTTP error status, an error code inside a 200 answer, and no
        // answer at all. The body of the first row has error code "0", so the status alone has to
        // make it a failure while the text still comes from the body.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500 with a JSON body") << 500 << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Server fault")).body << false << "Server fault";
        QTest::newRow("error code 1") << 200 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Report already submitted")).body << false << "Report already submitted";
        QTest::newRow("connection drop") << 0 << QByteArray() << true << "The server could not be reached. Please check your internet connection.";
    }
    void reportUploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        // With drop set there is no answer to read, so the message expected in that row is the
        // program's own and not one from the server.
        reply.drop = drop;
        backend().on(kSetReport, reply);
        SlabStatusScreen *s = statusScreen(false);
        fillValidEntry(s);
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        QVERIFY(backend().waitFor(kSetReport));
        // A failure is shown as an alert, whereas the question before it and the success message
        // are plain dialogs.
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        // Each loading cover that was put up has to be taken down again on the failure path; one
        // left over would keep the page covered.
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        // From here on the checks show that the entry survives: still unsubmitted, with its file
        // and option, so it can be sent again without being filled in anew. The zero count of
        // report requests shows that no stored report was asked for.
        QVERIFY(!s->reportSubmitted());
        QCOMPARE(s->pickedFiles().size(), 1);
        QCOMPARE(s->chosenOption(), std::optional<int>(1));
        QVERIFY(testing::showsText(s, QStringLiteral("SUBMIT")));
        QCOMPARE(ui::Navigator::instance().current(), s);
        QCOMPARE(backend().count(kGetReport), 0);
        alert->press(QStringLiteral("CLOSE"));
    }

    void reportUploadSuccess()
    {
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Created"));
        // Status 201 with error code "0" has to count as success, so the page may not insist on
        // 200.
        created.status = 201;
        backend().on(kSetReport, created);
        SlabStatusScreen *s = statusScreen(false);
        // The page directly under the current one, at depth minus two: with two pages on the stack
        // that is index 0. It is remembered now because the page is expected to close after Okay.
        QWidget *below = ui::Navigator::instance().pages().at(ui::Navigator::instance().depth() - 2);
        QVariant result;
        fillValidEntry(s);
        QVERIFY(testing::clickButton(s, QStringLiteral("SUBMIT")));
        // The console line of a stored report is the system's own word.
        QTest::ignoreMessage(QtInfoMsg, "SUCCESS");
        // The expected console message is announced ahead of this press, because Qt Test only
        // swallows messages that come after ignoreMessage, and it fails the test if the message
        // never comes.
        testing::waitForPlainDialog()->press(QStringLiteral("Yes"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab report."));
        // The page has already turned read-only and let go of its files while the success dialog
        // is still open; Okay then only leads back to the page below.
        QVERIFY(s->reportSubmitted());
        QVERIFY(s->pickedFiles().isEmpty());
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        QVERIFY(backend().waitFor(kGetReport)); // the stored report is loaded for the read-only view
        QVERIFY(!testing::showsText(s, QStringLiteral("SUBMIT")));
        done->press(QStringLiteral("Okay"));
        QVERIFY(testing::waitUntil([&] { return ui::Navigator::instance().current() == below; }));
    }

    void slabStatusByScreenKey()
    {
        // Makes the module's screens and routes known, without which neither create nor pushNamed
        // could find them. Several tests and data rows call it in one process, so repeated calls
        // have to be harmless.
        registerModule();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("7");
        ctx.towerId = QStringLiteral("3");
        ctx.projectName = QStringLiteral("Skyline Residency");
        // The type of the argument struct chooses the screen, and the context adds the project and
        // tower. The cast that follows proves that the right class was built.
        QWidget *w = ui::ScreenRegistry::instance().create(SlabStatusArgs{.slabId = QStringLiteral("44"),
                                                                          .slabNo = QStringLiteral("Slab 4"),
                                                                          .check = stageCheck(QStringLiteral("1")),
                                                                          .reportSubmitted = true},
                                                           ctx);
        auto *s = qobject_cast<SlabStatusScreen *>(w);
        QVERIFY(s);
        h->show(s);
        QVERIFY(s->reportSubmitted());
        QVERIFY(backend().waitFor(kGetReport));
        QCOMPARE(backend().last(kGetReport).field("slab_check_id"), QStringLiteral("SC-5"));
    }

    // ---- architect certificates and lab reports ----

    void certificateListFromRoute_data()
    {
        // Each row is a payload and the ids expected in the request. A notification without ids
        // still opens the page, and both fields are then sent empty.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("slabId");
        QTest::newRow("supplies page") << QByteArray("{\"project_id\":\"7\",\"project_name\":\"Skyline Residency\",\"response\":{\"towar_id\":\"3\",\"slab_id\":\"44\"}}") << "7" << "44";
        QTest::newRow("notification without ids") << QByteArray("{\"notification_type\":\"architech-certificate\",\"project_name\":\"Skyline Residency\",\"response\":{}}") << "" << "";
    }
    void certificateListFromRoute()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, projectId);
        QFETCH(QString, slabId);
        registerModule();
        // Here the answer itself names the folder of the files. The second entry has a null remark
        // and a null date, which the page has to accept.
        backend().on(kGetCert, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"file_path\":\"/orvane-new/media/backend/images/architech\",\"architech_certificate_list\":["
            "{\"architech_certificate_report\":\"cert one.pdf\",\"architech_certificate_remark\":\"Stage 1 approved\",\"created_at\":\"2024-03-21T10:15:00.000000Z\"},"
            "{\"architech_certificate_report\":\"site.jpg\",\"architech_certificate_remark\":null,\"created_at\":null}]"));
        // The arguments go through the same JSON reading as a real payload, and the result is
        // checked with ok() before its value is used.
        auto args = NotificationArgs::fromJson(QJsonDocument::fromJson(payload).object());
        QVERIFY(args.ok());
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/architechCertificate"), args.value()));
        auto *page = qobject_cast<ArchitechCertificate *>(ui::Navigator::instance().current());
        QVERIFY(page);
        QVERIFY(backend().waitFor(kGetCert));
        const auto req = backend().last(kGetCert);
        QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "slab_id"}));
        QCOMPARE(req.field("project_id"), projectId);
        QCOMPARE(req.field("slab_id"), slabId);
        QVERIFY(testing::waitUntil([page] { return page->documents().size() == 2; }));
        QTest::qWait(30);
        QVERIFY(testing::showsText(page, QStringLiteral("ARCHITECT CERTIFICATE")));
        QVERIFY(testing::showsText(page, QStringLiteral("Stage 1 approved")));
        const auto dates = page->findChildren<ui::AppText *>(QStringLiteral("reportDate"));
        QCOMPARE(dates.size(), 2);
        // The stored time 2024-03-21T10:15:00.000000Z is shown as a day only.
        QCOMPARE(dates.at(0)->fullText(), QStringLiteral("21 Mar 2024"));
        QCOMPARE(dates.at(1)->fullText(), QString()); // missing, not today
        const auto thumbs = page->findChildren<QWidget *>(QStringLiteral("reportThumb"));
        QCOMPARE(thumbs.size(), 2);
        // The name decides the viewer: "cert one.pdf" opens the PDF page and "site.jpg" the
        // picture page. Each is popped before the next click, so that the list is on top again.
        QTest::mouseClick(thumbs.at(0), Qt::LeftButton);
        QVERIFY(qobject_cast<ui::PdfViewer *>(ui::Navigator::instance().current()));
        ui::Navigator::instance().pop();
        QTest::mouseClick(thumbs.at(1), Qt::LeftButton);
        QVERIFY(qobject_cast<ui::ImagePreviewViewer *>(ui::Navigator::instance().current()));
        ui::Navigator::instance().pop();
        QCOMPARE(viewed.size(), 2);
        QCOMPARE(viewed.at(0).first, ui::DocumentKind::Pdf);
        // The address is the server, the folder from the answer and the file name, with the space
        // in "cert one.pdf" encoded as %20.
        QCOMPARE(viewed.at(0).second, QUrl(backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/images/architech/cert%20one.pdf")));
        QCOMPARE(viewed.at(1).first, ui::DocumentKind::Image);
        QCOMPARE(page->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE RESIDENCY"));
    }

    void labReportList()
    {
        // Covers another date form, with a space between day and time: "2024-02-02 09:30:00"
        // becomes "02 Feb 2024". The second entry has no remark at all and a null date.
        backend().on(kGetLab, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"lab_report_list\":[{\"lab_testing_report\":\"cube-7day.pdf\",\"lab_testing_remarks\":\"M25 passed\","
            "\"user_id_fk\":12,\"lab_testing_report_created_at\":\"2024-02-02 09:30:00\"},"
            "{\"lab_testing_report\":\"core.png\",\"lab_testing_report_created_at\":null}]"));
        backend().onPath(QStringLiteral("/orvane-new/media/backend/images/lab-report/core.png"), FakeBackend::Reply{200, pngBytes(QColor(0x88, 0x88, 0xaa)), "image/png"});
        UploadReportsScreen *page = labPage();
        QVERIFY(backend().waitFor(kGetLab));
        const auto req = backend().last(kGetLab);
        QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "project_id", "slab_id"}));
        QCOMPARE(req.field("project_id"), QStringLiteral("7"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QVERIFY(testing::waitUntil([page] { return page->documents().size() == 2; }));
        QCOMPARE(page->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE RESIDENCY - TOWER A"));
        const auto dates = page->findChildren<ui::AppText *>(QStringLiteral("reportDate"));
        QCOMPARE(dates.at(0)->fullText(), QStringLiteral("02 Feb 2024"));
        QCOMPARE(dates.at(1)->fullText(), QString());
        const auto thumbs = page->findChildren<QWidget *>(QStringLiteral("reportThumb"));
        QTest::mouseClick(thumbs.at(1), Qt::LeftButton);
        QCOMPARE(viewed.size(), 1);
        // This answer names no folder, unlike the certificate list, so the page itself has to
        // supply lab-report.
        QVERIFY(viewed.first().second.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/lab-report/core.png")));
        QVERIFY(qobject_cast<ui::ImagePreviewViewer *>(ui::Navigator::instance().current()));
        ui::Navigator::instance().pop();
        QTest::qWait(150);
        testing::screenshot(h->window(), QStringLiteral("rccchecks-lab-reports"));
    }

    // A list that cannot be read leaves the page empty without an alert. One unreadable date,
    // "yesterday", drops the whole list even though its file name is fine, while a null date only
    // leaves the date text empty.
    void listFailuresAreSilent_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error code 1") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")).body;
        QTest::newRow("unreadable date") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report\":\"a.pdf\",\"lab_testing_report_created_at\":\"yesterday\"}]}}");
        QTest::newRow("no Response") << QByteArray("{}");
    }
    void listFailuresAreSilent()
    {
        QFETCH(QByteArray, body);
        backend().on(kGetLab, FakeBackend::json(body));
        UploadReportsScreen *page = labPage();
        QVERIFY(backend().waitFor(kGetLab));
        // Gives an alert time to appear, since its absence cannot be awaited.
        QTest::qWait(50);
        QVERIFY(page->documents().isEmpty());
        QVERIFY(testing::noAlertOpen());
    }

    // A remark alone is not enough and nothing is sent. The opposite case, a file without a
    // remark, is accepted in reportPageUploads.
    void submitWithoutFile()
    {
        backend().on(kGetLab, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        UploadReportsScreen *page = labPage();
        QTest::keyClicks(page->remarkField(), QStringLiteral("only a remark"));
        QVERIFY(testing::clickButton(page, QStringLiteral("Submit")));
        auto *d = testing::waitForPlainDialog();
        QVERIFY(d);
        QCOMPARE(d->message(), QStringLiteral("Please upload report file."));
        d->press(QStringLiteral("Okay"));
        QTest::qWait(30);
        QCOMPARE(backend().count(kSetLab), 0);
    }

    // The exact parts of both uploads.
    void reportPageUploads_data()
    {
        QTest::addColumn<bool>("architect");
        QTest::newRow("architect certificate") << true;
        QTest::newRow("lab report") << false;
    }
    void reportPageUploads()
    {
        QFETCH(bool, architect);
        backend().on(kGetCert, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"), "\"file_path\":\"/m\""));
        backend().on(kGetLab, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        backend().on(architect ? kSetCert : kSetLab, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Uploaded")));
        // A pointer to the common base class lets both pages run through the same steps; only the
        // operations, the file part's name and the header differ.
        ReportUploadPage *page = nullptr;
        if (architect) {
            // The certificate page takes its ids from route arguments and the lab page from its
            // constructor. Both are set to slab 44, so one check of the upload fits both.
            NotificationArgs a;
            a.project_id = QStringLiteral("7");
            a.project_name = QStringLiteral("Skyline Residency");
            a.response.slab_id = QStringLiteral("44");
            page = new ArchitechCertificate(a);
            h->show(page);
        } else {
            page = labPage();
        }
        const QString listOp = architect ? kGetCert : kGetLab;
        const QString upOp = architect ? kSetCert : kSetLab;
        QVERIFY(backend().waitFor(listOp));
        const QString first = makeFile(QStringLiteral("first.png"));
        const QString second = makeFile(QStringLiteral("SCAN.PDF"), false);
        ui::FilePicker::queueAnswer({first});
        QTest::mouseClick(page->fileBox(), Qt::LeftButton);
        // pickedFile() is optional, so the comparison stays false until the pick has arrived.
        QVERIFY(testing::waitUntil([&] { return page->pickedFile() == first; }));
        ui::FilePicker::queueAnswer({second}); // replaces the first
        QTest::mouseClick(page->fileBox(), Qt::LeftButton);
        QVERIFY(testing::waitUntil([&] { return page->pickedFile() == second; }));
        QCOMPARE(page->fileBox()->property("shows").toString(), QStringLiteral("pdf")); // PDF in capitals too
        QVERIFY(testing::clickButton(page, QStringLiteral("Submit")));
        QVERIFY(backend().waitFor(upOp));
        const auto req = backend().last(upOp);
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "slab_id", "report_remark"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("slab_id"), QStringLiteral("44"));
        QCOMPARE(req.field("report_remark"), QString()); // a file alone is enough
        // Exactly one file, although two were picked: the page holds a single file and the second
        // pick took the place of the first.
        const auto parts = req.fileParts();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.at(0).name, architect ? QStringLiteral("architechreport") : QStringLiteral("labreport"));
        QCOMPARE(parts.at(0).fileName, QStringLiteral("SCAN.PDF"));
        QCOMPARE(parts.at(0).contentType, QStringLiteral("application/octet-stream"));
        // Only the lab upload carries the bearer header, built from the upload value that init()
        // has stored.
        QCOMPARE(req.header("authorization"), architect ? QByteArray() : QByteArray("Bearer installation-upload-value"));

        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Uploaded Report Successfully."));
        // After a success the page is empty again: no file, and the box back to its "add" state.
        QVERIFY(!page->pickedFile());
        QCOMPARE(page->fileBox()->property("shows").toString(), QStringLiteral("add"));
        // The first request came from opening the page, so only the second proves that the list
        // was loaded again after the upload.
        QVERIFY(backend().waitFor(listOp, 2)); // the list is asked for again
        done->press(QStringLiteral("Okay"));
        QTest::qWait(20);
        QCOMPARE(ui::Navigator::instance().current(), page);
    }

    // The same three kinds of failure as for the slab report. The 500 row again has error code "0"
    // in its body, so the page has to judge by the status and still show the body's text.
    void reportPageUploadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << 500 << FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Disk full")).body << false << "Disk full";
        QTest::newRow("error code 1") << 200 << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Slab not found")).body << false << "Slab not found";
        QTest::newRow("connection drop") << 0 << QByteArray() << true << "The server could not be reached. Please check your internet connection.";
    }
    void reportPageUploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        backend().on(kGetLab, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        FakeBackend::Reply reply = FakeBackend::json(body, status);
        reply.drop = drop;
        backend().on(kSetLab, reply);
        UploadReportsScreen *page = labPage();
        const QString file = makeFile(QStringLiteral("cube.png"));
        ui::FilePicker::queueAnswer({file});
        QTest::mouseClick(page->fileBox(), Qt::LeftButton);
        QVERIFY(testing::waitUntil([&] { return page->pickedFile() == file; }));
        // The remark is typed so that the checks below can show that it survives the failure
        // together with the file.
        QTest::keyClicks(page->remarkField(), QStringLiteral("28 day cubes"));
        QVERIFY(testing::clickButton(page, QStringLiteral("Submit")));
        QVERIFY(backend().waitFor(kSetLab));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        QCOMPARE(ui::CustomLoading::depth(page), 0);
        QCOMPARE(page->pickedFile(), std::optional<QString>(file));
        QCOMPARE(page->remarkField()->toPlainText(), QStringLiteral("28 day cubes"));
        // A control for the same check after CLOSE: it has to say no while the alert is up, or its
        // later yes would prove nothing.
        QVERIFY(testing::noAlertOpen(0) == false);
        alert->press(QStringLiteral("CLOSE"));
        QVERIFY(testing::noAlertOpen()); // no success dialog behind it
        // Still only the request made on opening, so a failed upload does not reload the list.
        QCOMPARE(backend().count(kGetLab), 1);
    }
};

ORVANE_TEST_MAIN(TestSlabReports)
#include "tst_slabreports.moc"
