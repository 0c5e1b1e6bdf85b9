/*
 * Drives the two issue screens against a scripted backend: the form that reports issues for a
 * drawing or a slab and lists those already reported, and the list the hub opens with its own
 * records. Before each test init() installs a good answer for each of the four requests; a test
 * that needs another sets it before the step that sends the request. Tests then act through
 * buttons and dialogs and check both what was sent and what the screen shows. One harness serves
 * all tests and is reset between them.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "ui/ChoiceDialog.h"
#include "modules/rcc/IssueCard.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/IssueReportedWorkProgress.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccCommon.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TitleBar.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include "ui/CardScroller.h"
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::rcc;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {
// These names tie a scripted answer to the requests counted later, so they must match the text the
// screens send, letter for letter.
const QString kTypes = QStringLiteral("ws-get-issue-in-type");
const QString kIssueList = QStringLiteral("ws-get-slab-issue-report");
const QString kUpload = QStringLiteral("ws-set-slab-issue-report");
const QString kResolve = QStringLiteral("ws-slab-issue-slove");

Reply recipients()
{
    return FakeBackend::envelope("0", "ok",
                                 "\"issue_in\":[],\"report_to\":[{\"report_to_id\":\"1\",\"report_to_name\":\"Asha Rao\"},"
                                 "{\"report_to_id\":\"2\",\"report_to_name\":\"Bilal Khan\"},"
                                 "{\"report_to_id\":\"3\",\"report_to_name\":\"Chitra Iyer\"}]");
}

// The image argument is a raw JSON array, and more must start with a comma. The reporter is given
// in two members with different names, Ravi and Ravi K, because the two kinds of card do not read
// the same one.
QByteArray issue(const QString &id, const QByteArray &resolve, const QByteArray &image, const QByteArray &more = {})
{
    return "{\"mst_slab_issuer_report_id\":\"" + id.toUtf8() + "\",\"reports\":\"Honeycombing near column C4\","
           "\"submitdate\":\"12 Mar 2024\",\"issue_resolve\":\"" + resolve + "\",\"issus_in_name\":\"Beam layout\","
           "\"report_by\":\"Ravi\",\"reported_by\":\"Ravi K\",\"report_to_name\":\"Asha Rao\",\"resolved_date\":\"14 Mar 2024\","
           "\"empname\":\"Sunil\",\"image\":" + image + ",\"image_path\":\"http://127.0.0.1:1/media\"" + more + "}";
}

Reply issues(const QList<QByteArray> &list)
{
    QByteArray a = "[";
    for (int i = 0; i < list.size(); ++i)
        a += (i ? "," : "") + list.at(i);
    return FakeBackend::envelope("0", "ok", "\"slab_issue_report\":" + a + "]");
}

// Check type "0" stands for an issue on a single drawing, so the check id is the drawing's own,
// sc31.
NotificationArgs drawingLevel()
{
    NotificationArgs a;
    a.project_id = QStringLiteral("42");
    a.project_name = QStringLiteral("Green Park");
    a.response.towar_id = QStringLiteral("7");
    a.response.slab_id = QStringLiteral("100");
    a.response.slab_check_type = QStringLiteral("0");
    a.response.drawing_id = QStringLiteral("31");
    a.response.drawing_title = QStringLiteral("Beam layout");
    a.response.slab_check_id = QStringLiteral("sc31");
    return a;
}

// For check type "1" the check id is the slab's id, 100. The drawing id holds a text instead of a
// number, and uploadParts expects exactly that text to be sent as issue_in.
NotificationArgs slabLevel()
{
    NotificationArgs a = drawingLevel();
    a.towar_name = QStringLiteral("T2");
    a.response.slab_check_type = QStringLiteral("1");
    a.response.drawing_id = QStringLiteral("plist..drawings[]");
    a.response.drawing_title = QStringLiteral("Slab 1");
    a.response.slab_check_id = QStringLiteral("100");
    return a;
}

ui::ChoiceDialog *openIssueChoice() { return waitForTopLevel<ui::ChoiceDialog>(); }

// The lines are taps, not the wanted selection: a tap flips a mark, and the marks carry over from
// the dialog opened before. Tapping {0, 1} while all three are marked leaves only the third.
void chooseRecipients(IssueRccReport *s, AddIssueRow *row, const QList<int> &lines)
{
    s->openRecipients(row);
    ui::ChoiceDialog *d = openIssueChoice();
    QVERIFY(d);
    for (int i : lines)
        d->tapLine(i);
    QVERIFY(d->press(QStringLiteral("SUBMIT")));
}
} // namespace

class TstIssues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void opensAndFetchesOnce();
    void recipientMarksAreShared();
    void submitNeedsRecipients();
    void uploadParts_data();
    void uploadParts();
    void uploadFailureKeepsTheForm_data();
    void uploadFailureKeepsTheForm();
    void loadingDialogFollowsTheUpload();
    void unreadableFileSendsNothing();
    void resolve_data();
    void resolve();
    void listFailureShowsRetry();
    void supersededListAnswerDropped();
    void issueCards_data();
    void issueCards();
    void workProgressTitle_data();
    void workProgressTitle();
    void titlesAreCentred();
    void workProgressMedia_data();
    void workProgressMedia();
    void workProgressResolve_data();
    void workProgressResolve();
    void registryAndRoute();
    void screenshotOfTheForm();

private:
    IssueRccReport *open(const NotificationArgs &args = drawingLevel());
    QString file(const QString &name, const QByteArray &data);
    // Made by the first init() and kept for the whole run, so it must be reset before each use.
    std::unique_ptr<ScreenHarness> m_h;
    // Holds the files the tests attach; QTemporaryDir removes them when the test object goes.
    QTemporaryDir m_dir;
};

// QtTest runs this once before the tests. A failure here skips them all, which is right as the
// attachments need the folder.
void TstIssues::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Runs before each test and before each row of a table. The number stored here is what the
// requests must carry as user_id.
void TstIssues::init()
{
    if (!m_h)
        m_h = std::make_unique<ScreenHarness>();
    m_h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    auto &b = m_h->backend();
    b.on(kTypes, recipients());
    b.on(kIssueList, issues({issue("501", "0", "[]")}));
    b.on(kUpload, FakeBackend::envelope("0", "Saved"));
    b.on(kResolve, FakeBackend::envelope("0", "Resolved"));
}

// Both list requests start when the screen opens, so special answers must be set before calling
// this.
IssueRccReport *TstIssues::open(const NotificationArgs &args)
{
    // A bottom page, so the issue screen can close itself.
    m_h->show(new QLabel(QStringLiteral("slab list")));
    auto *s = new IssueRccReport(args);
    m_h->show(s);
    return s;
}

// Writing again under the same name replaces the content. The file is closed when f leaves scope,
// so the data is on disk by the time the caller uses the path.
QString TstIssues::file(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

// The screen sends its two requests on opening and must not repeat them for work done in the form.
// Different delays make the states in between visible: the list arrives after 200 ms, the
// recipients after 400 ms.
void TstIssues::opensAndFetchesOnce()
{
    auto &b = m_h->backend();
    Reply slowTypes = recipients();
    slowTypes.delayMs = 400;
    b.on(kTypes, slowTypes);
    Reply slowList = issues({issue("501", "0", "[]")});
    slowList.delayMs = 200;
    b.on(kIssueList, slowList);
    IssueRccReport *s = open();
    QVERIFY(b.waitFor(kTypes, 1) && b.waitFor(kIssueList, 1));
    // Only the leading fields and their order are fixed; the request may carry more after them.
    QCOMPARE(b.last(kTypes).fields.keys().mid(0, 2), (QStringList{"user_id", "project_id"}));
    QCOMPARE(b.last(kTypes).field("project_id"), QStringLiteral("42"));
    const auto list = b.last(kIssueList);
    QCOMPARE(list.fields.keys().mid(0, 4), (QStringList{"user_id", "slab_check_id", "slab_check_type", "slab_id"}));
    QCOMPARE(list.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(list.field("slab_check_id"), QStringLiteral("sc31"));
    QCOMPARE(list.field("slab_check_type"), QStringLiteral("0"));
    QCOMPARE(list.field("slab_id"), QStringLiteral("100"));
    // Both requests have been received but the list is still held back by its delay, so the
    // waiting state can be seen here.
    QCOMPARE(s->body(), IssueRccReport::Body::Waiting);

    QVERIFY(waitUntil([&] { return s->body() == IssueRccReport::Body::Shown; }));
    QCOMPARE(s->cards().size(), 1);
    QVERIFY(showsText(s, QStringLiteral("Beam layout")));
    QVERIFY(!s->rows().first()->isVisible()); // the rows wait for the recipients
    QVERIFY(waitUntil([&] { return s->recipientsLoaded(); }));
    QVERIFY(s->rows().first()->isVisible());

    // Adding rows, picking a file, choosing recipients: no new list request.
    QVERIFY(clickButton(s, QStringLiteral("ADD ISSUE")));
    // The answer has to be queued before the click, because the click is what asks the picker for
    // a file.
    ui::FilePicker::queueAnswer({file(QStringLiteral("a.png"), "png")});
    QVERIFY(clickButton(s->rows().at(1), QStringLiteral("Attach Photo")));
    chooseRecipients(s, s->rows().at(0), {0});
    // Gives a surplus request time to arrive before the counts are read; without the pause the
    // check could pass too early.
    QTest::qWait(100);
    QCOMPARE(b.count(kIssueList), 1);
    QCOMPARE(b.count(kTypes), 1);
}

// The dialog's marks belong to the screen and not to a row: the second row starts from what the
// first one left. Each row keeps a copy of the names and ids from the moment its dialog was
// closed.
void TstIssues::recipientMarksAreShared()
{
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    s->addRow();
    s->openRecipients(s->rows().at(0));
    ui::ChoiceDialog *d = openIssueChoice();
    QVERIFY(d);
    QCOMPARE(d->title(), QStringLiteral("SET REPORTING TO"));
    QCOMPARE(d->lines(), (QStringList{"Asha Rao", "Bilal Khan", "Chitra Iyer"}));
    d->tapLine(0);
    d->tapLine(2);
    QVERIFY(d->press(QStringLiteral("CLOSE"))); // CLOSE applies the marks as SUBMIT does
    QCOMPARE(s->rows().at(0)->recipientNames(), QStringLiteral("Asha Rao, Chitra Iyer"));
    QCOMPARE(s->rows().at(0)->recipientIds(), QStringLiteral("1,3"));

    s->openRecipients(s->rows().at(1));
    d = openIssueChoice();
    QVERIFY(d);
    QCOMPARE(d->marks(), (QList<bool>{true, false, true}));
    d->tapLine(0);
    QVERIFY(d->press(QStringLiteral("SUBMIT")));
    QCOMPARE(s->rows().at(1)->recipientNames(), QStringLiteral("Chitra Iyer"));
    QCOMPARE(s->rows().at(1)->recipientIds(), QStringLiteral("3"));
    QCOMPARE(s->rows().at(0)->recipientIds(), QStringLiteral("1,3")); // the first row keeps its text
}

// One complete row is not enough: the first row has a recipient, the added one has none, and the
// whole form is held back.
void TstIssues::submitNeedsRecipients()
{
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    s->addRow();
    chooseRecipients(s, s->rows().at(0), {1});
    QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
    ui::PlainDialog *d = waitForPlainDialog();
    QVERIFY(d);
    QCOMPARE(d->message(), QStringLiteral("Please select Reported to field."));
    d->press(QStringLiteral("Okay"));
    // The dialog alone does not prove that nothing was sent; the pause lets a stray upload reach
    // the backend before the count.
    QTest::qWait(50);
    QCOMPARE(m_h->backend().count(kUpload), 0);
}

void TstIssues::uploadParts_data()
{
    QTest::addColumn<bool>("slab");
    QTest::newRow("drawing-level") << false;
    QTest::newRow("slab-level") << true;
}

// Follows a form with three rows, one of them removed, into the multipart request and through the
// reset after success. The row positions at the time of sending, not at the time of adding, must
// name the file parts.
void TstIssues::uploadParts()
{
    QFETCH(bool, slab);
    auto &b = m_h->backend();
    IssueRccReport *s = open(slab ? slabLevel() : drawingLevel());
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    s->addRow();
    s->addRow();
    // The first two bytes are not valid UTF-8, so the content check at the end fails if the upload
    // treats the file as text. The capital extensions here and below show up in the file name and
    // in the derived type.
    const QString photo = file(QStringLiteral("site.JPG"), QByteArray("\xff\xd8 photo bytes", 14));
    const QString video = file(QStringLiteral("clip.MP4"), "video bytes");
    s->rows().at(0)->setFile(photo);
    s->rows().at(2)->setFile(video);
    chooseRecipients(s, s->rows().at(0), {0, 2});
    chooseRecipients(s, s->rows().at(1), {1});    // adds Bilal: all three
    chooseRecipients(s, s->rows().at(2), {0, 1}); // takes Asha and Bilal off: Chitra alone
    s->rows().at(0)->remarksField()->setPlainText(QStringLiteral("Honeycombing \"C4\" & cracks"));
    s->rows().at(2)->remarksField()->setPlainText(QStringLiteral("Shaft cover missing"));
    // Removing the middle row: the video now goes out for position 1.
    s->removeRow(s->rows().at(1));
    QCOMPARE(s->rows().size(), 2);
    // The video's row has moved from index 2 to 1 and must keep its file and its preview. The
    // capital MP4 still counts as a video.
    QCOMPARE(s->rows().at(1)->preview(), AddIssueRow::Preview::Video);

    QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
    ui::MessageAlert *confirm = waitForAlert();
    QVERIFY(confirm);
    QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to submit this issue?"));
    QVERIFY(confirm->press(QStringLiteral("YES")));
    QVERIFY(b.waitFor(kUpload, 1));

    const auto req = b.last(kUpload);
    QVERIFY(req.header("content-type").startsWith("multipart/form-data; boundary="));
    // The upload must go out without an authorization header.
    QVERIFY(req.header("authorization").isEmpty());
    QStringList names;
    for (const auto &p : req.parts)
        names << p.name;
    // The text fields come first, then the files in row order. The part name joins the kind and
    // the row's position: the photo of row 0 is issue_image0[], the video of row 1 is
    // issue_vedio1[].
    QCOMPARE(names, (QStringList{"user_id", "slab_id", "slab_check_id", "extra_comment", "slab_check_type", "report_issue",
                                 "issue_image0[]", "issue_vedio1[]"}));
    QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
    QCOMPARE(req.field("slab_id"), QStringLiteral("100"));
    QCOMPARE(req.field("slab_check_id"), slab ? QStringLiteral("100") : QStringLiteral("sc31"));
    QCOMPARE(req.field("extra_comment"), QString());
    QCOMPARE(req.field("slab_check_type"), slab ? QStringLiteral("1") : QStringLiteral("0"));
    const QString in = slab ? QStringLiteral("plist..drawings[]") : QStringLiteral("31");
    // The rows travel as one compact JSON text. Quotes in a remark are escaped and the ampersand
    // stays as it is; issue_in is the same in each row because it comes from the screen's
    // arguments and not from the row.
    QCOMPARE(req.field("report_issue"),
             QStringLiteral("[{\"issue_in\":\"%1\",\"report_to\":\"1,3\",\"remarks\":\"Honeycombing \\\"C4\\\" & cracks\"},"
                            "{\"issue_in\":\"%1\",\"report_to\":\"3\",\"remarks\":\"Shaft cover missing\"}]")
                 .arg(in));
    const auto &img = req.parts.at(6);
    QCOMPARE(img.fileName, QStringLiteral("site.JPG"));
    // The type is a fixed prefix with the extension in small letters, so site.JPG gives
    // application/pdf/jpg while the file name keeps its capitals.
    QCOMPARE(img.contentType, QStringLiteral("application/pdf/jpg"));
    QCOMPARE(img.data, QByteArray("\xff\xd8 photo bytes", 14));
    const auto &vid = req.parts.at(7);
    QCOMPARE(vid.fileName, QStringLiteral("clip.MP4"));
    QCOMPARE(vid.contentType, QStringLiteral("application/pdf/mp4"));
    QCOMPARE(vid.data, QByteArray("video bytes"));
    for (int i = 0; i < 6; ++i)
        QVERIFY(!req.parts.at(i).isFile());

    // Success: the lists come again, the form is back to one empty row.
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab issue report."));
    // Counts of 2 mean one fetch on opening and one after the upload. This happens while the
    // success dialog is still open.
    QVERIFY(b.waitFor(kIssueList, 2) && b.waitFor(kTypes, 2));
    QCOMPARE(s->rows().size(), 1);
    QVERIFY(s->rows().first()->recipientNames().isEmpty());
    QVERIFY(s->rows().first()->filePath().isEmpty());
    QVERIFY(!ui::CustomLoading::isShowing(s));
    // Pressing Okay closes the screen and may delete it. The guarded pointer turns null then, so
    // the wait can check for either outcome without touching a deleted object.
    QPointer<IssueRccReport> alive(s);
    QVERIFY(done->press(QStringLiteral("Okay")));
    QVERIFY(waitUntil([&] { return !alive || ui::Navigator::instance().current() != alive; }));
}

// Pairs each kind of failure with the text the user sees. The server's own message is preferred;
// without one the text names the status or says that there was no connection.
void TstIssues::uploadFailureKeepsTheForm_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << FakeBackend::envelope("1", "Slab is locked for changes") << "Slab is locked for changes";
    // A readable message in the body wins over the status, even with a 500.
    QTest::newRow("status 500 with msg") << FakeBackend::json("{\"Response\":{\"error_code\":\"1\",\"msg\":\"Server busy\"}}", 500)
                                         << "Server busy";
    // The body is no JSON, so nothing can be quoted from it and the message is built from the
    // status and its standard name.
    QTest::newRow("status 413") << FakeBackend::json("Too large", 413) << "The server answered with status 413 (Payload Too Large).";
    // Only a 200 is a stored report.
    Reply created = FakeBackend::envelope("0", "Saved");
    created.status = 201;
    QTest::newRow("status 201") << created << "The server answered with status 201.";
    Reply dropped;
    dropped.drop = true;
    QTest::newRow("no answer") << dropped << "The server could not be reached. Please check your internet connection.";
}

// After a failed upload the user must be able to press SUBMIT again without typing anything twice,
// so text, recipients and file all have to survive.
void TstIssues::uploadFailureKeepsTheForm()
{
    QFETCH(Reply, reply);
    QFETCH(QString, message);
    auto &b = m_h->backend();
    b.on(kUpload, reply);
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    const QString photo = file(QStringLiteral("crack.png"), "png bytes");
    s->rows().at(0)->setFile(photo);
    chooseRecipients(s, s->rows().at(0), {1});
    s->rows().at(0)->remarksField()->setPlainText(QStringLiteral("Crack on the east face"));
    QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
    // This answers the confirmation; the alert waited for further down is the failure message,
    // which comes only after the request.
    waitForAlert()->press(QStringLiteral("YES"));
    QVERIFY(b.waitFor(kUpload, 1));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), message);
    // Waits briefly for the success dialog, which must not follow the failure alert.
    QVERIFY(!waitForPlainDialog(200));
    QCOMPARE(s->rows().size(), 1);
    QCOMPARE(s->rows().at(0)->recipientNames(), QStringLiteral("Bilal Khan"));
    QCOMPARE(s->rows().at(0)->remarks(), QStringLiteral("Crack on the east face"));
    QCOMPARE(s->rows().at(0)->filePath(), photo);
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QVERIFY(findButton(s, QStringLiteral("SUBMIT"))->isEnabled());
    // The one request is from opening the screen: a failed upload does not load the list again.
    QCOMPARE(b.count(kIssueList), 1);
}

// The answer is held for 300 ms so that the state during the upload can be observed.
void TstIssues::loadingDialogFollowsTheUpload()
{
    auto &b = m_h->backend();
    Reply slow = FakeBackend::envelope("0", "Saved");
    slow.delayMs = 300;
    b.on(kUpload, slow);
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    chooseRecipients(s, s->rows().at(0), {0});
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
    waitForAlert()->press(QStringLiteral("YES"));
    QVERIFY(ui::CustomLoading::isShowing(s)); // at once, with the upload
    // The button stays off while the upload runs, so a second press cannot send the same report
    // twice.
    QVERIFY(!findButton(s, QStringLiteral("SUBMIT"))->isEnabled());
    QVERIFY(b.waitFor(kUpload, 1));
    QVERIFY(waitForPlainDialog());
    QVERIFY(!ui::CustomLoading::isShowing(s));
    // The depth must return to 0, not merely look hidden: a show left without its hide would keep
    // the count up.
    QCOMPARE(ui::CustomLoading::depth(s), 0);
}

// The file is deleted after it was attached, so the error can only appear when the upload reads
// it. Nothing may be sent in that case, not even the text fields, and the form stays as it was.
void TstIssues::unreadableFileSendsNothing()
{
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->body() == IssueRccReport::Body::Shown; }));
    const QString photo = file(QStringLiteral("gone.png"), "png");
    s->rows().at(0)->setFile(photo);
    chooseRecipients(s, s->rows().at(0), {0});
    QFile::remove(photo);
    QVERIFY(clickButton(s, QStringLiteral("SUBMIT")));
    waitForAlert()->press(QStringLiteral("YES"));
    ui::MessageAlert *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), QStringLiteral("The file gone.png could not be read."));
    QCOMPARE(m_h->backend().count(kUpload), 0);
    QVERIFY(!ui::CustomLoading::isShowing(s));
    QCOMPARE(s->rows().at(0)->recipientNames(), QStringLiteral("Asha Rao"));
}

// An empty message marks the accepted case, and the test branches on it.
void TstIssues::resolve_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("accepted") << FakeBackend::envelope("0", "Resolved") << QString();
    QTest::newRow("refused") << FakeBackend::envelope("1", "Only the reporter can resolve this issue")
                             << "Only the reporter can resolve this issue";
    QTest::newRow("status 500") << FakeBackend::json("oops", 500) << "The server answered with status 500 (Internal Server Error).";
}

void TstIssues::resolve()
{
    QFETCH(Reply, reply);
    QFETCH(QString, message);
    auto &b = m_h->backend();
    b.on(kResolve, reply);
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    QVERIFY(clickButton(s->cards().first(), QStringLiteral("Issue Resolved")));
    ui::PlainDialog *confirm = waitForPlainDialog();
    QVERIFY(confirm);
    QCOMPARE(confirm->message(), QStringLiteral("Are you sure you want to update issue status as Resolved?"));
    // Set before YES is pressed, because the list may be asked for again as soon as the change is
    // accepted. In the failing rows this answer must stay unused.
    b.on(kIssueList, issues({issue("501", "1", "[]")}));
    QVERIFY(confirm->press(QStringLiteral("Yes")));
    QVERIFY(b.waitFor(kResolve, 1));
    const auto req = b.last(kResolve);
    QCOMPARE(req.fields.keys().mid(0, 3), (QStringList{"user_id", "slab_issue_id", "change_type"}));
    QCOMPARE(req.field("slab_issue_id"), QStringLiteral("501"));
    // Resolving from this screen sends change type "0" along with the id of the card's issue.
    QCOMPARE(req.field("change_type"), QStringLiteral("0"));
    if (message.isEmpty()) {
        QVERIFY(b.waitFor(kIssueList, 2));
        // The number of cards is 1 before and after, so only the resolved state proves that the
        // new list is on show.
        QVERIFY(waitUntil([&] { return s->cards().size() == 1 && s->cards().first()->issue().isResolved(); }));
        QVERIFY(noAlertOpen());
    } else {
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        // After a refusal the list is not loaded again and the card keeps its old state.
        QCOMPARE(b.count(kIssueList), 1);
        QVERIFY(!s->cards().first()->issue().isResolved());
    }
}

// Separates two cases: no answer at all gives the failed state with RETRY, while an answer that
// refuses and has no list counts as an empty list.
void TstIssues::listFailureShowsRetry()
{
    auto &b = m_h->backend();
    Reply dropped;
    dropped.drop = true;
    b.on(kIssueList, dropped);
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->body() == IssueRccReport::Body::Failed; }));
    QVERIFY(findButton(s, QStringLiteral("RETRY")));
    b.on(kIssueList, issues({issue("501", "0", "[]"), issue("502", "1", "[]")}));
    QVERIFY(clickButton(s, QStringLiteral("RETRY")));
    QVERIFY(waitUntil([&] { return s->body() == IssueRccReport::Body::Shown && s->cards().size() == 2; }));

    // A refusal without the list shows no cards rather than a failure.
    b.on(kIssueList, FakeBackend::envelope("1", "No issue found"));
    s->refresh();
    QVERIFY(waitUntil([&] { return s->cards().isEmpty(); }));
    QCOMPARE(s->body(), IssueRccReport::Body::Shown);
    QVERIFY(showsText(s, QStringLiteral("ISSUE REPORTED")));
}

// Two refreshes overlap and the older answer arrives last. Only the newest request may fill the
// list, otherwise old issues would replace new ones.
void TstIssues::supersededListAnswerDropped()
{
    auto &b = m_h->backend();
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
    Reply slow = issues({issue("601", "0", "[]"), issue("602", "0", "[]"), issue("603", "0", "[]")});
    slow.delayMs = 400;
    // The slow answer serves one request, the refresh right after it. The answer set next then
    // serves the second refresh without delay.
    b.onNext(kIssueList, slow);
    s->refresh();
    b.on(kIssueList, issues({issue("701", "0", "[]"), issue("702", "0", "[]")}));
    s->refresh();
    QVERIFY(waitUntil([&] { return s->cards().size() == 2; }));
    // Longer than the 400 ms of the slow answer, so its three issues have had time to arrive and
    // be dropped. The count of 2 and the first id 701 show whose list stayed.
    QTest::qWait(600);
    QCOMPARE(s->cards().size(), 2);
    QCOMPARE(s->issues().first().mst_slab_issuer_report_id.value_or(QString()), QStringLiteral("701"));
}

// Covers how status and attachments decide a card's look. The last column says whether resolving
// is offered, which depends on both.
void TstIssues::issueCards_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("media");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("resolvedRows");
    QTest::addColumn<bool>("offered");
    const int pic = int(IssueCard::Media::Picture), vid = int(IssueCard::Media::Video), none = int(IssueCard::Media::Placeholder);
    QTest::newRow("pending with picture") << issue("1", "0", "[\"a.jpg\"]") << pic << true << false << true;
    // A resolved issue with a picture no longer offers resolving; the next row, resolved but
    // without a picture, still does.
    QTest::newRow("resolved with picture") << issue("1", "1", "[\"a.jpg\"]") << pic << false << true << false;
    QTest::newRow("resolved without picture") << issue("1", "1", "[]") << none << false << true << true;
    // In this kind of list a video comes in its own member, slab_vedio, next to an empty image
    // array.
    QTest::newRow("video only") << issue("1", "0", "[]", ",\"slab_vedio\":[\"v.mp4\"]") << vid << true << false << true;
    // A status that is neither "0" nor "1" shows both sets: the pending button and the resolved
    // rows. A change that treats one as the opposite of the other fails here.
    QTest::newRow("odd status") << issue("1", "2", "[]") << none << true << true << true;
}

void TstIssues::issueCards()
{
    QFETCH(QByteArray, json);
    QFETCH(int, media);
    QFETCH(bool, pending);
    QFETCH(bool, resolvedRows);
    QFETCH(bool, offered);
    auto rec = fromJsonText<SlabIssueReport>(json);
    QVERIFY(rec.ok());
    auto *host = new QWidget;
    m_h->show(host);
    auto *card = new IssueCard(rec.value(), IssueCard::Kind::SlabReport, {}, host);
    card->show();
    QCOMPARE(int(card->media()), media);
    QCOMPARE(bool(findButton(card, QStringLiteral("Issue Pending"))), pending);
    QCOMPARE(showsText(card, QStringLiteral("Resolved On : ")), resolvedRows);
    QCOMPARE(showsText(card, QStringLiteral("Resolved By : ")), resolvedRows);
    QCOMPARE(card->resolveOffered(), offered);
    QVERIFY(showsText(card, QStringLiteral("Ravi"))); // report_by in this list
    QVERIFY(showsText(card, QStringLiteral("Honeycombing near column C4")));
}

void TstIssues::workProgressTitle_data()
{
    QTest::addColumn<QString>("tower");
    QTest::addColumn<QString>("title");
    QTest::newRow("no tower") << "" << "GREEN PARK";
    QTest::newRow("tower") << "T2" << "GREEN PARK - T2";
}

// The title is in capitals, and an empty tower name drops the dash too. The null list shows that
// the screen can be built without records.
void TstIssues::workProgressTitle()
{
    QFETCH(QString, tower);
    QFETCH(QString, title);
    IssueReportedWorkProgress s(QStringLiteral("Green Park"), tower, nullptr);
    QCOMPARE(s.title(), title);
}

// Both issue screens show their title in the middle of the black bar.
void TstIssues::titlesAreCentred()
{
    IssueRccReport *report = open();
    auto *work = new IssueReportedWorkProgress(QStringLiteral("Green Park"), QStringLiteral("T2"), nullptr);
    QList<QWidget *> screens{report};
    m_h->show(work);
    screens << work;
    for (QWidget *screen : screens) {
        // The report lies under the second screen and may be hidden, so only the upper one has to
        // become visible. Its title bar is measured all the same.
        QVERIFY(waitUntil([&] { return screen->isVisible(); }) || screen == report);
        auto *bar = screen->findChild<ui::TitleBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->titleText()->style().align & Qt::AlignHCenter, Qt::AlignHCenter);
        // The label's corner is mapped into the bar's coordinates, since the two may not share a
        // parent. The check on real positions catches buttons that push a centred text aside; 2
        // pixels are left for rounding.
        const QRect t(bar->titleText()->mapTo(bar, QPoint(0, 0)), bar->titleText()->size());
        QVERIFY(qAbs(t.center().x() - bar->width() / 2) <= 2);
    }
    QCOMPARE(work->findChild<ui::TitleBar *>()->title(), QStringLiteral("GREEN PARK - T2"));
}

// In the hub's list a video comes in the image member itself, so the file's extension decides.
// Case does not matter, and site.mp4.jpg counts as a picture because only its last extension is
// looked at.
void TstIssues::workProgressMedia_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("media");
    QTest::newRow("capital MP4 is a video") << QByteArray("[\"clip.MP4\"]") << int(IssueCard::Media::Video);
    QTest::newRow("the last extension decides") << QByteArray("[\"site.mp4.jpg\"]") << int(IssueCard::Media::Picture);
    QTest::newRow("none") << QByteArray("[]") << int(IssueCard::Media::Placeholder);
}

// The record is resolved and has no reported_by, yet the card still shows the reporter's label,
// hides the resolver and offers resolving. With a picture, the slab report's card would not offer
// it, see issueCards_data.
void TstIssues::workProgressMedia()
{
    QFETCH(QByteArray, image);
    QFETCH(int, media);
    auto rec = fromJsonText<SlabIssueReport>(issue("1", "1", image, ",\"reported_by\":null"));
    QVERIFY(rec.ok());
    auto list = std::make_shared<QList<SlabIssueReport>>(QList<SlabIssueReport>{rec.value()});
    auto *s = new IssueReportedWorkProgress(QStringLiteral("Green Park"), QString(), list);
    m_h->show(s);
    QCOMPARE(s->cards().size(), 1);
    IssueCard *card = s->cards().first();
    QCOMPARE(int(card->media()), media);
    QVERIFY(!findButton(card, QStringLiteral("Issue Pending")));
    QVERIFY(showsText(card, QStringLiteral("Reported By : ")));
    QVERIFY(!showsText(card, QStringLiteral("Resolved By : ")));
    QVERIFY(card->resolveOffered());

    // A picture opens in the image preview page, a video goes to the system.
    QList<QUrl> opened;
    // Catches the address instead of passing it to the desktop, so the test starts no player.
    ui::SystemOpener::setHandler([&](const QUrl &u) {
        opened.append(u);
        return true;
    });
    // Cuts the bracket and quote off both ends: ["clip.MP4"] has 12 characters, and mid(2, 8)
    // leaves clip.MP4. The row without media does not use the name.
    const QString name = QString::fromUtf8(image.mid(2, image.size() - 4));
    if (media == int(IssueCard::Media::Picture)) {
        QWidget *pic = card->findChild<QWidget *>(QStringLiteral("issuePicture"));
        QVERIFY(pic);
        QTest::mouseClick(pic, Qt::LeftButton);
        auto *viewer = qobject_cast<ui::ImagePreviewViewer *>(ui::Navigator::instance().current());
        QVERIFY(viewer);
        QCOMPARE(viewer->title(), name);
        // The address is the record's image_path, a slash and the file name; the video case
        // expects the same build.
        QCOMPARE(viewer->url(), QStringLiteral("http://127.0.0.1:1/media/") + name);
    } else if (media == int(IssueCard::Media::Video)) {
        QWidget *video = card->findChild<QWidget *>(QStringLiteral("issueVideo"));
        QVERIFY(video);
        QTest::mouseClick(video, Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:1/media/") + name)}));
    }
    // The handler holds a reference to the local list, so it must be taken out before that list
    // goes.
    ui::SystemOpener::setHandler({});
}

void TstIssues::workProgressResolve_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("accepted") << FakeBackend::envelope("0", "Resolved") << QString();
    QTest::newRow("refused") << FakeBackend::envelope("1", "Issue already closed by the site engineer")
                             << "Issue already closed by the site engineer";
    Reply dropped;
    dropped.drop = true;
    QTest::newRow("no answer") << dropped << "The server could not be reached. Please check your internet connection.";
}

// The list is shared between the hub and the screen through one pointer. An accepted change
// removes the issue from that common object, with no new fetch, while a failure leaves both the
// cards and the list alone.
void TstIssues::workProgressResolve()
{
    QFETCH(Reply, reply);
    QFETCH(QString, message);
    auto &b = m_h->backend();
    b.on(kResolve, reply);
    auto list = std::make_shared<QList<SlabIssueReport>>();
    for (const char *id : {"801", "802"})
        list->append(fromJsonText<SlabIssueReport>(issue(QString::fromLatin1(id), "0", "[\"a.jpg\"]")).value());
    m_h->show(new QLabel(QStringLiteral("hub")));
    auto *s = new IssueReportedWorkProgress(QStringLiteral("Green Park"), QStringLiteral("T2"), list);
    m_h->show(s);
    QCOMPARE(s->cards().size(), 2);
    // The second card is used on purpose: with the first, code that picked the wrong row could
    // still send the expected id.
    QVERIFY(clickButton(s->cards().at(1), QStringLiteral("Issue Resolved")));
    ui::PlainDialog *confirm = waitForPlainDialog();
    QVERIFY(confirm);
    QVERIFY(confirm->press(QStringLiteral("Yes")));
    QVERIFY(b.waitFor(kResolve, 1));
    QCOMPARE(b.last(kResolve).field("slab_issue_id"), QStringLiteral("802"));
    if (message.isEmpty()) {
        QVERIFY(waitUntil([&] { return s->cards().size() == 1; }));
        QCOMPARE(list->size(), 1); // the hub's own list loses it too
        QCOMPARE(list->first().mst_slab_issuer_report_id.value_or(QString()), QStringLiteral("801"));
        QVERIFY(noAlertOpen());
    } else {
        ui::MessageAlert *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        QCOMPARE(s->cards().size(), 2);
        QCOMPARE(list->size(), 2);
    }
    QVERIFY(!ui::CustomLoading::isShowing(s));
}

// Checks that both screens can be reached through the registries the module fills: the form by its
// route name, the hub's list by the type of its arguments.
void TstIssues::registryAndRoute()
{
    // Emptied first, so that what is found below can only come from registerModule(). They are
    // emptied again at the end to leave no entries for later tests.
    ui::ScreenRegistry::instance().clear();
    ui::RouteRegistry::instance().clear();
    registerModule();

    const NotificationArgs args = slabLevel();
    QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/issueRccReportScreen"), args));
    QVERIFY(qobject_cast<IssueRccReport *>(ui::Navigator::instance().current()));
    QVERIFY(m_h->backend().waitFor(kIssueList, 1));
    // Type "1" from slabLevel() shows that the arguments given to the route reached the screen.
    QCOMPARE(m_h->backend().last(kIssueList).field("slab_check_type"), QStringLiteral("1"));

    // The hub hands its own list object.
    auto list = std::make_shared<QList<SlabIssueReport>>();
    list->append(fromJsonText<SlabIssueReport>(issue("9", "0", "[]")).value());
    ProjectContext ctx;
    ctx.projectName = QStringLiteral("Green Park");
    auto *w = qobject_cast<IssueReportedWorkProgress *>(ui::ScreenRegistry::instance().create(HubIssuesArgs{.issues = list}, ctx));
    QVERIFY(w);
    QCOMPARE(w->issues().size(), 1);
    // The screen was created without being shown by the navigator, so the test deletes it itself.
    delete w;
    ui::ScreenRegistry::instance().clear();
    ui::RouteRegistry::instance().clear();
}

// Takes two pictures of the form and, between them, checks that the heading scrolls with the cards
// instead of staying fixed above them.
void TstIssues::screenshotOfTheForm()
{
    m_h->backend().on(kIssueList, issues({issue("501", "0", "[]", ",\"slab_vedio\":[\"v.mp4\"]"), issue("502", "1", "[]")}));
    IssueRccReport *s = open();
    QVERIFY(waitUntil([&] { return s->recipientsLoaded() && s->cards().size() == 2; }));
    s->addRow();
    chooseRecipients(s, s->rows().at(0), {0, 2});
    s->rows().at(0)->remarksField()->setPlainText(QStringLiteral("Honeycombing near column C4"));
    // A real image file is needed here, since the preview has to draw it; the other tests get by
    // with a few bytes under an image name.
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(QColor(0x8d, 0x6e, 0x63));
    const QString photo = m_dir.filePath(QStringLiteral("site.png"));
    img.save(photo);
    s->rows().at(0)->setFile(photo);
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("rcc_issue_form"));
    // The header row and the "ISSUE REPORTED" bar scroll away with the cards;
    // a new row's placeholder is the add-file picture.
    s->addRow();
    ui::CardScroller *list = s->list();
    QVERIFY(list);
    QWidget *head = s->findChild<QWidget *>(QStringLiteral("issueHead"));
    QVERIFY(head && list->isAncestorOf(head));
    // The new row is measured and placed first (the list keeps its place
    // through that), then the user scrolls.
    QTest::qWait(50);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTest::qWait(50);
    // With nothing to scroll the heading could not move, so the overflow is confirmed first.
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    // Maps the heading's lower edge into the visible area: 0 or less means that the whole heading
    // lies above it.
    QVERIFY(head->mapTo(list->viewport(), QPoint(0, head->height())).y() <= 0);
    screenshot(m_h->window(), QStringLiteral("rcc_issue_form_scrolled"));
}

ORVANE_TEST_MAIN(TstIssues)
#include "tst_issues.moc"
