// One walk through the RCC screens against the demo backend's own fixture
// files (tools/demo-backend/fixtures, answered the way orvane-demo-backend
// answers them): the hub's RCC tile, a slab expanded, a drawing's revisions
// and one of its PDFs, a slab issue sent with a photo, a checklist filled and
// submitted, a slab status reported, an architect certificate and a lab report
// uploaded. Screenshots of every key step go to screenshots/demo-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/ChoiceDialog.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rcc/SlabCard.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/rccchecks/ReportUploadPage.h"
#include "modules/rccchecks/SlabStatusScreen.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Looks at the page on top of the navigator and gives null when there is none or when it is of
// another class, since qobject_cast returns null in both cases. T must be a QObject class with its
// own Q_OBJECT for the cast to tell pages apart.
template <typename T>
T *current()
{
    return qobject_cast<T *>(ui::Navigator::instance().current());
}

// Each poll stores its lookup in found, so after the wait it holds the latest one, which is null
// when another kind of page was on top. The match is by type only; a test that needs the very same
// page back compares the result with a saved pointer, as the walk does with list.
template <typename T>
T *waitForScreen()
{
    T *found = nullptr;
    waitUntil([&] { return (found = current<T>()) != nullptr && found->isVisible(); });
    return found;
}

// The dialog is looked up among the top-level windows and not among the navigator's pages, so
// waitForScreen is no help here.
ui::ChoiceDialog *openChoice() { return waitForTopLevel<ui::ChoiceDialog>(); }

// Clicks close to the top left corner, at most 40 pixels in and 20 down, and in the middle of
// smaller widgets: a 300 by 200 card is hit at (40, 20), a 50 by 30 row at (25, 15). A tall or
// expanded card is so hit in its upper part and not among its lower contents. The widget is
// dereferenced at once, so callers check it first.
void tap(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(40, w->width() / 2), qMin(20, w->height() / 2)));
    QCoreApplication::processEvents();
}

// Needs ORVANE_TEST_SOURCE_DIR in the environment. If it is unset the variable reads as an empty
// string and the result starts at the root, as in "/tools/demo-backend/...", so the fixtures are
// not found.
QString sourceFile(const QString &rel) { return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QLatin1Char('/') + rel; }

// Keeps the order and the repeats of the request's parts, so comparing the result with a list
// checks sequence and number as well as names.
QStringList partNames(const FakeBackend::Request &req)
{
    QStringList names;
    for (const auto &p : req.parts)
        names << p.name;
    return names;
}

} // namespace

// Both tests share one harness and one temporary folder. Qt Test runs the private slots in the
// order they are declared, so documentsOpenOverTheScreens starts on whatever the walk left behind
// and has to clear the navigator and the recorded openings itself.
class TstRccDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walkThroughTheRccScreens();
    void documentsOpenOverTheScreens();
    void cleanupTestCase();

private:
    // Declared before m_files, so plain member destruction would remove the folder first and the
    // harness second. The explicit reset in cleanupTestCase turns that order round.
    std::unique_ptr<DemoWalk> m_h;
    // Holds the copies handed to the file picker. The folder and its contents go when this member
    // is destroyed, so a path from copyOf stays usable through both tests.
    QTemporaryDir m_files;
    QString copyOf(const QString &mediaFile, const QString &name);
    template <typename Viewer>
    bool opensInTheProgram(QWidget *tap, const QString &addressEnd);
    // Waits for a visible dialog that has a button with this caption and presses it. The result is
    // false when none turns up in time; message is then left untouched, as it is for a dialog that
    // is neither a MessageAlert nor a PlainDialog.
    bool pressOnDialog(const QString &caption, QString *message = nullptr);
};

void TstRccDemo::initTestCase()
{
    m_h = std::make_unique<DemoWalk>();
    QVERIFY(m_files.isValid());
}

void TstRccDemo::cleanupTestCase()
{
    // The harness answers its last requests while it closes: before the fixtures go.
    m_h.reset();
}

// Gives a fixture file a name of the test's choosing, so an upload can be recognised by it:
// drawing/site-crack.png is picked as site-crack.png, and that is the file name expected in the
// upload part.
QString TstRccDemo::copyOf(const QString &mediaFile, const QString &name)
{
    const QString to = m_files.filePath(name);
    // QFile::copy refuses to overwrite, so an earlier copy under the same name would stay in place
    // and be picked instead of the new one.
    QFile::remove(to);
    QFile::copy(sourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/") + mediaFile), to);
    return to;
}

// Presses a button of whichever alert or plain dialog is open.
bool TstRccDemo::pressOnDialog(const QString &caption, QString *message)
{
    QDialog *found = nullptr;
    waitUntil([&] {
        // A dialog without the wanted button is passed over, so when two are open the one offering
        // the caption is chosen. The return line stores the dialog and yields true in one step,
        // since d is known to be non-null there.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && findButton(d, caption))
                return (found = d) != nullptr;
        return false;
    });
    if (!found)
        return false;
    // The text is read before the press, because pressing may close the dialog and take its
    // contents away.
    if (message) {
        if (auto *a = qobject_cast<ui::MessageAlert *>(found))
            *message = a->message();
        else if (auto *p = qobject_cast<ui::PlainDialog *>(found))
            *message = p->message();
    }
    // The program's own two dialog classes are pressed through their press method; another QDialog
    // falls back to clickButton.
    if (auto *a = qobject_cast<ui::MessageAlert *>(found))
        return a->press(caption);
    if (auto *p = qobject_cast<ui::PlainDialog *>(found))
        return p->press(caption);
    return clickButton(found, caption);
}

// One long road, not separate cases: each stage starts from the screen the last one left, and
// returns to the slab list are compared with the first list pointer to prove that the same page
// came back. A failing QVERIFY or QCOMPARE leaves the slot, so the stages after it do not run.
void TstRccDemo::walkThroughTheRccScreens()
{
    auto &b = m_h->backend();
    // The number and the upload value are set before the first screen opens. Reports carry the
    // number as their user_id, and the lab upload carries the upload value in its bearer header.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    Settings::instance().mutableValues().uploadToken = QStringLiteral("demo-upload-value");

    // ---- the hub of Skyline Heights, Tower A: its RCC tile opens the slab list ----
    const ProjectContext ctx = DemoWalk::demoTower();
    QVERIFY(DemoWalk::tapHubTile(m_h->openHub(ctx), QStringLiteral("R.C.C Structure")));
    auto *list = waitForScreen<rcc::RccStructure>();
    QVERIFY(list);
    // Awaited before it is inspected, so that last() on the next line has a request to return.
    QVERIFY(b.waitFor(QStringLiteral("ws-project-rcc-slab-new")));
    QCOMPARE(b.last(QStringLiteral("ws-project-rcc-slab-new")).field("towar_id"), QStringLiteral("201"));
    // The body has to have switched to the list and the cards have to exist as well; ten cards
    // also cover index 7, which is used below without a bounds check.
    QVERIFY(waitUntil([&] { return list->body() == rcc::RccStructure::Body::List && list->cards().size() >= 10; }));
    QVERIFY(showsText(list, QStringLiteral("SKYLINE HEIGHTS - TOWER A")));

    // ---- Slab 8 expanded ----
    const int slab8 = 7;
    // Index 7 is the eighth row. Checking the name ties the index to the fixture, so a reordered
    // fixture fails here and not in some later request for slab 208.
    QCOMPARE(list->slabs().at(slab8).slab_no, QStringLiteral("Slab 8"));
    rcc::SlabCard *card = list->cards().at(slab8);
    tap(card);
    QVERIFY(card->isExpanded());
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("demo-01-slab-expanded"));

    // ---- the revisions of its beam layout, and one PDF ----
    const auto drawingRows = card->expandedSection()->findChildren<QWidget *>(QStringLiteral("drawingRow"));
    // Must precede first(), which may not be called on an empty list.
    QVERIFY(!drawingRows.isEmpty());
    tap(drawingRows.first());
    auto *revisions = waitForScreen<rcc::RevisionRccStructerView>();
    QVERIFY(revisions);
    // Two revisions alone are not enough: the loading cover has to be gone too, so that the tap on
    // a revision row is not made while it still shows.
    QVERIFY(waitUntil([&] { return revisions->revisions().size() == 2 && !ui::CustomLoading::isShowing(revisions); }));
    QCOMPARE(b.last(QStringLiteral("ws-project-rcc-slab-details-new")).field("drawing_id"), QStringLiteral("2081"));
    QVERIFY(!revisions->isOpen(0)); // drawing flag "0": only the last revision opens
    QVERIFY(revisions->isOpen(1));
    const auto revisionRows = revisions->findChildren<QWidget *>(QStringLiteral("revisionRow"));
    QCOMPARE(revisionRows.size(), 2);
    tap(revisionRows.at(1));
    QWidget *pdfLine = nullptr;
    // The lines are searched again on each poll, as the file lines may appear only some time after
    // the tap. Hidden lines are skipped, and the file name singles out the second revision's PDF.
    QVERIFY(waitUntil([&] {
        for (QWidget *line : revisions->findChildren<QWidget *>(QStringLiteral("fileLine")))
            if (line->isVisible() && showsText(line, QStringLiteral("beam-layout-r2.pdf")))
                pdfLine = line;
        return pdfLine != nullptr;
    }));
    screenshot(m_h->window(), QStringLiteral("demo-02-revisions"));
    tap(pdfLine);
    auto *pdf = waitForScreen<ui::PdfViewer>();
    QVERIFY(pdf);
    // Only the end is compared, because the part before it is the fake backend's own address.
    QVERIFY(pdf->url().endsWith(QLatin1String("/orvane-new/media/backend/images/drawing/beam-layout-r2.pdf")));
    // Waits for loading to end in whatever way and only then asks for Ready, so a PDF that fails
    // to load is reported at once with its status and does not use up the 10 seconds.
    QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 10000));
    QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);
    QTest::qWait(200);
    screenshot(m_h->window(), QStringLiteral("demo-03-pdf"));
    ui::Navigator::instance().pop();
    // The first pop is confirmed before the second is made, so the two together go from the viewer
    // over the revisions back to the slab list.
    QVERIFY(waitForScreen<rcc::RevisionRccStructerView>());
    ui::Navigator::instance().pop();
    QCOMPARE(waitForScreen<rcc::RccStructure>(), list);

    // ---- a slab issue with a photo ----
    QVERIFY(card->isExpanded());
    QVERIFY(clickButton(card, QStringLiteral("Report Issues")));
    auto *issues = waitForScreen<rcc::IssueRccReport>();
    QVERIFY(issues);
    QVERIFY(waitUntil([&] { return issues->recipientsLoaded() && issues->body() == rcc::IssueRccReport::Body::Shown; }));
    QCOMPARE(issues->issues().size(), 1);
    // The number of list requests before the form is touched; after the photo, the recipient and
    // the typing it has to be the same.
    const int listFetches = b.count(QStringLiteral("ws-get-slab-issue-report"));
    rcc::AddIssueRow *row = issues->rows().first();
    // Queued before the button is clicked, because the picker answers from this queue where a
    // person would choose a file.
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("drawing/site-crack.png"), QStringLiteral("site-crack.png"))});
    QVERIFY(clickButton(row, QStringLiteral("Attach Photo")));
    QVERIFY(waitUntil([&] { return !issues->rows().first()->filePath().isEmpty(); }));
    // Fetched again and not reused: attaching the photo may rebuild the row and leave the old
    // pointer dangling. The same is done after the recipient is chosen.
    row = issues->rows().first();
    QCOMPARE(row->preview(), rcc::AddIssueRow::Preview::Picture);
    QTest::mouseClick(row->recipientField(), Qt::LeftButton);
    ui::ChoiceDialog *to = openChoice();
    QVERIFY(to);
    QCOMPARE(to->title(), QStringLiteral("SET REPORTING TO"));
    QVERIFY(to->tapLine(0));
    QCoreApplication::processEvents();
    screenshot(to, QStringLiteral("demo-04-reporting-to"));
    QVERIFY(to->press(QStringLiteral("SUBMIT")));
    row = issues->rows().first();
    QVERIFY(!row->recipientNames().isEmpty());
    QTest::keyClicks(row->remarksField(), QStringLiteral("Cover blocks missing at the east edge"));
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("demo-05-issue-form"));
    QCOMPARE(b.count(QStringLiteral("ws-get-slab-issue-report")), listFetches); // a pick, a recipient change, typing: no new list
    QVERIFY(clickButton(issues, QStringLiteral("SUBMIT")));
    QString message;
    QVERIFY(pressOnDialog(QStringLiteral("YES"), &message));
    QCOMPARE(message, QStringLiteral("Are you sure you want to submit this issue?"));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-slab-issue-report")));
    const auto upload = b.last(QStringLiteral("ws-set-slab-issue-report"));
    // Compares the order too: the text fields come first and the picture is last, which is why
    // parts.last() below is the file.
    QCOMPARE(partNames(upload), (QStringList{"user_id", "slab_id", "slab_check_id", "extra_comment", "slab_check_type",
                                             "report_issue", "issue_image0[]"}));
    QCOMPARE(upload.field("slab_id"), QStringLiteral("208"));
    QCOMPARE(upload.field("slab_check_type"), QStringLiteral("1"));
    QCOMPARE(upload.parts.last().contentType, QStringLiteral("application/pdf/png"));
    QCOMPARE(upload.parts.last().fileName, QStringLiteral("site-crack.png"));
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab issue report."));
    screenshot(done, QStringLiteral("demo-06-issue-sent"));
    // Counted before Okay is pressed. The list was already requested earlier, so a plain waitFor
    // would be satisfied by that old request; with one so far, waiting for pagesBefore + 1 demands
    // a second.
    const int pagesBefore = b.count(QStringLiteral("ws-project-rcc-slab-new"));
    QVERIFY(done->press(QStringLiteral("Okay")));
    QCOMPARE(waitForScreen<rcc::RccStructure>(), list);
    // Back on the slab list, which reloads and keeps Slab 8 open.
    QVERIFY(b.waitFor(QStringLiteral("ws-project-rcc-slab-new"), pagesBefore + 1));
    QVERIFY(waitUntil([&] { return list->cards().size() > slab8 && list->cards().at(slab8)->isExpanded(); }));
    // The reload may have replaced the card widgets, so the pointer from before it is not used any
    // further.
    card = list->cards().at(slab8);

    // ---- the checklists of Slab 8, a new one filled and submitted ----
    QVERIFY(clickButton(card, QStringLiteral("Checklist")));
    auto *checklists = waitForScreen<rccchecks::CheckListScreen>();
    QVERIFY(checklists);
    // records() has to be tested before its size is read, as it holds nothing until the answer has
    // arrived.
    QVERIFY(waitUntil([&] { return checklists->records() && checklists->records()->size() == 3; }));
    QCOMPARE(b.last(QStringLiteral("ws-project-get-slab-check-list")).field("slab_id"), QStringLiteral("208"));
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("demo-07-checklists"));
    // The baseline for the reload expected once the new checklist has been submitted and its
    // dialog closed.
    const int listRequests = b.count(QStringLiteral("ws-project-get-slab-check-list"));
    QVERIFY(clickButton(checklists, QStringLiteral("CREATE CHECKLIST")));
    auto *form = waitForScreen<rccchecks::CreateNewCheckList>();
    QVERIFY(form);
    QVERIFY(waitUntil([&] { return form->groups() && form->groupCards().size() == 4; }));
    // The request for a blank form carries "0" here, and not the mobile number stored at the
    // start.
    QCOMPARE(b.last(QStringLiteral("ws-project-slab-check-list-new")).field("user_id"), QStringLiteral("0"));
    // Staged: Shuttering is answered, so Reinforcement is the open group.
    const auto cards = form->groupCards();
    tap(cards.at(0));
    tap(cards.at(1));
    // The chips clicked below lie in this area, so the second group has to be unfolded before they
    // can be used.
    QVERIFY(cards.at(1)->itemsArea()->isVisible());
    // One probe per group: the first is locked because it is answered, the second can be edited,
    // and the third stays locked while the second is unfinished.
    QVERIFY(form->groups()->at(0).list.at(0).disabled);
    QVERIFY(!form->groups()->at(1).list.at(1).disabled);
    QVERIFY(form->groups()->at(2).list.at(0).disabled);
    // Items 1 to 3 are answered and item 0 is left as the server delivered it; it still goes along
    // in the submitted group.
    for (int item = 1; item < 4; ++item)
        QTest::mouseClick(cards.at(1)->yesChip(item), Qt::LeftButton);
    QTest::mouseClick(cards.at(2)->yesChip(0), Qt::LeftButton); // locked: no change
    // A missing flag becomes a null string, which differs from "0", so this also demands that the
    // flag is present.
    QCOMPARE(form->groups()->at(2).list.at(0).check_flag.value_or(QString()), QStringLiteral("0"));
    QTest::keyClicks(cards.at(1)->remarkField(3), QStringLiteral("top mesh chairs at 1 m"));
    QTest::keyClicks(form->noteField(), QStringLiteral("Ready for the pour on Monday"));
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("slab-check-document/rebar-photo.png"), QStringLiteral("rebar-photo.png"))});
    const auto addTile = form->uploadRow()->findChildren<QAbstractButton *>();
    QVERIFY(!addTile.isEmpty());
    // With no file picked yet, the first button in the row is the tile that adds one.
    QTest::mouseClick(addTile.first(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return form->pickedFiles().size() == 1; }));
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("demo-08-checklist-in-progress"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // Captions differ between screens: the issue form asks with "YES", this one with "Yes".
    QVERIFY(pressOnDialog(QStringLiteral("Yes")));
    QVERIFY(b.waitFor(QStringLiteral("ws-project-slab-check")));
    const auto sent = b.last(QStringLiteral("ws-project-slab-check"));
    QCOMPARE(sent.field("save_status"), QStringLiteral("1"));
    QCOMPARE(sent.field("slab_id"), QStringLiteral("208"));
    QCOMPARE(sent.field("remark"), QStringLiteral("Ready for the pour on Monday"));
    QVERIFY(sent.header("authorization").startsWith("Bearer "));
    // The answers travel as JSON text inside one form field and are parsed back here. Text that is
    // not a JSON array would give an empty array and fail the size check.
    const QJsonArray partial = QJsonDocument::fromJson(sent.field("slab_check_partial_list").toUtf8()).array();
    QCOMPARE(partial.size(), 1); // only the open group's answers
    QCOMPARE(partial.at(0).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("G2"));
    // Four entries although three chips were clicked, since the untouched item 0 belongs to the
    // group.
    QCOMPARE(partial.at(0).toObject().value(QStringLiteral("list")).toArray().size(), 4);
    QCOMPARE(partNames(sent).last(), QStringLiteral("slab_check_document[]"));
    QCOMPARE(sent.parts.last().contentType, QStringLiteral("application/pdf/png"));
    ui::PlainDialog *saved = waitForPlainDialog();
    QVERIFY(saved);
    QCOMPARE(saved->message(), QStringLiteral("Checklist Submitted Successfully."));
    QVERIFY(saved->press(QStringLiteral("Okay")));
    QCOMPARE(waitForScreen<rccchecks::CheckListScreen>(), checklists);
    QVERIFY(b.waitFor(QStringLiteral("ws-project-get-slab-check-list"), listRequests + 1));
    ui::Navigator::instance().pop();
    QCOMPARE(waitForScreen<rcc::RccStructure>(), list);
    QVERIFY(waitUntil([&] { return list->cards().size() > slab8 && list->cards().at(slab8)->isExpanded(); }));
    card = list->cards().at(slab8);

    // ---- the slab status of its reinforcement check, reported ----
    const auto checkRows = card->expandedSection()->findChildren<QWidget *>(QStringLiteral("slabCheckRow"));
    QCOMPARE(checkRows.size(), 4);
    // Row 1 is the check with id 2082, as the upload confirms below. Row 0 is already reported and
    // would open read-only, which is what the second visit uses it for.
    tap(checkRows.at(1));
    auto *status = waitForScreen<rccchecks::SlabStatusScreen>();
    QVERIFY(status);
    QVERIFY(!status->reportSubmitted());
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("slabreport/slab-1-top.png"), QStringLiteral("slab-top.png"))});
    QTest::mouseClick(status->addFileButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return status->pickedFiles().size() == 1; }));
    QTest::mouseClick(status->optionButton(1), Qt::LeftButton); // "Ideal Work"
    QCoreApplication::processEvents();
    screenshot(m_h->window(), QStringLiteral("demo-09-slab-status-entry"));
    QVERIFY(clickButton(status, QStringLiteral("SUBMIT")));
    QVERIFY(pressOnDialog(QStringLiteral("Yes")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-slab-report-ok")));
    const auto report = b.last(QStringLiteral("ws-set-slab-report-ok"));
    // A picture goes out as slabimage[]; with no video picked there is no video part.
    QCOMPARE(partNames(report), (QStringList{"user_id", "slab_id", "slab_check_id", "message", "reason", "slabimage[]"}));
    QCOMPARE(report.field("slab_check_id"), QStringLiteral("2082"));
    QCOMPARE(report.field("message"), QStringLiteral("Ideal Work"));
    ui::PlainDialog *reported = waitForPlainDialog();
    QVERIFY(reported);
    QCOMPARE(reported->message(), QStringLiteral("You have successfully submitted slab report."));
    QVERIFY(reported->press(QStringLiteral("Okay")));
    QCOMPARE(waitForScreen<rcc::RccStructure>(), list);
    // An already reported check opens read-only with what the server stored.
    QVERIFY(waitUntil([&] { return list->cards().size() > slab8 && list->cards().at(slab8)->isExpanded(); }));
    tap(list->cards().at(slab8)->expandedSection()->findChildren<QWidget *>(QStringLiteral("slabCheckRow")).at(0));
    status = waitForScreen<rccchecks::SlabStatusScreen>();
    QVERIFY(status && status->reportSubmitted());
    QVERIFY(waitUntil([&] { return status->report() && status->findChildren<QWidget *>(QStringLiteral("reportImage")).size() == 2; }));
    QTest::qWait(300); // the thumbnails arrive from the media folder
    screenshot(m_h->window(), QStringLiteral("demo-10-slab-status-read-only"));
    ui::Navigator::instance().pop();
    QCOMPARE(waitForScreen<rcc::RccStructure>(), list);

    // ---- the architect certificates of Slab 8 (by its named route), one uploaded ----
    NotificationArgs args = ctx.toArgs();
    // The slab id sits in the nested response, which is where the page reads it from, and the
    // tower name is set by hand beside the context's own values.
    args.towar_name = ctx.towerName;
    args.response.slab_id = QStringLiteral("208");
    QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/architechCertificate"), args));
    auto *certificates = waitForScreen<rccchecks::ArchitechCertificate>();
    QVERIFY(certificates);
    QVERIFY(waitUntil([&] { return certificates->documents().size() == 2; }));
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("architech-certificate/slab-1-certificate.pdf"), QStringLiteral("certificate.pdf"))});
    QTest::mouseClick(certificates->fileBox(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return certificates->pickedFile().has_value(); }));
    QTest::keyClicks(certificates->remarkField(), QStringLiteral("Signed after the site visit"));
    QTest::qWait(300);
    screenshot(m_h->window(), QStringLiteral("demo-11-architect-certificate"));
    QVERIFY(clickButton(certificates, QStringLiteral("Submit")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-architech-certificate-report")));
    const auto cert = b.last(QStringLiteral("ws-set-architech-certificate-report"));
    QCOMPARE(partNames(cert), (QStringList{"user_id", "slab_id", "report_remark", "architechreport"}));
    QCOMPARE(cert.field("slab_id"), QStringLiteral("208"));
    QCOMPARE(cert.parts.last().contentType, QStringLiteral("application/octet-stream"));
    ui::PlainDialog *uploaded = waitForPlainDialog();
    QVERIFY(uploaded);
    QCOMPARE(uploaded->message(), QStringLiteral("Uploaded Report Successfully."));
    QVERIFY(uploaded->press(QStringLiteral("Okay")));
    // Unlike the issue and status pages, which go back to the slab list after Okay, an upload page
    // stays open and drops its picked file, ready for the next one.
    QCOMPARE(current<rccchecks::ArchitechCertificate>(), certificates); // the page stays
    QVERIFY(!certificates->pickedFile());
    ui::Navigator::instance().pop();

    // ---- the lab reports of Slab 8, one uploaded ----
    QWidget *labScreen = ui::ScreenRegistry::instance().create(rccchecks::LabReportsArgs{.slabId = QStringLiteral("208")}, ctx);
    // The registry chooses the screen by the type of the argument struct. The result is checked
    // before it is handed to the navigator.
    QVERIFY(labScreen);
    ui::Navigator::instance().push(labScreen);
    auto *lab = waitForScreen<rccchecks::UploadReportsScreen>();
    QVERIFY(lab);
    QVERIFY(waitUntil([&] { return lab->documents().size() == 2; }));
    ui::FilePicker::queueAnswer({copyOf(QStringLiteral("lab-report/cube-photo.png"), QStringLiteral("cube-28-day.png"))});
    QTest::mouseClick(lab->fileBox(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return lab->pickedFile().has_value(); }));
    QTest::qWait(300);
    screenshot(m_h->window(), QStringLiteral("demo-12-lab-reports"));
    QVERIFY(clickButton(lab, QStringLiteral("Submit")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-lab-slab-report")));
    const auto labUpload = b.last(QStringLiteral("ws-set-lab-slab-report"));
    QCOMPARE(partNames(labUpload), (QStringList{"user_id", "slab_id", "report_remark", "labreport"}));
    QVERIFY(labUpload.header("authorization").startsWith("Bearer "));
    QVERIFY(waitForPlainDialog());
    QVERIFY(pressOnDialog(QStringLiteral("Okay")));
    // The lab page stays on the navigator when the walk ends; the next test clears it.
    QVERIFY(!ui::CustomLoading::isShowing(lab));
}

// What a tap opened: the viewer page of the program over the screen, never the
// desktop. Closes the viewer again.
template <typename Viewer>
bool TstRccDemo::opensInTheProgram(QWidget *target, const QString &addressEnd)
{
    // Both are taken before the click: the page to come back to, and the number of desktop
    // openings so far, so that earlier ones do not count against this tap.
    QWidget *before = ui::Navigator::instance().current();
    const int desktop = int(m_h->opened().size());
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
    auto *viewer = waitForScreen<Viewer>();
    // A viewer on top is not sufficient; a changed count means that the desktop opener was used as
    // well.
    if (!viewer || int(m_h->opened().size()) != desktop) {
        qWarning() << "not opened in the program:" << addressEnd << m_h->opened();
        return false;
    }
    // Accepts the address as written or percent-encoded, so an expected "a b.pdf" also matches a
    // URL ending in "a%20b.pdf".
    if (!viewer->url().endsWith(addressEnd) && !viewer->url().endsWith(QUrl(addressEnd).toString(QUrl::FullyEncoded))) {
        qWarning() << "opened" << viewer->url() << "instead of" << addressEnd;
        return false;
    }
    // Removes this viewer and waits for the earlier page to be on top again, so the next tap
    // starts from the same screen. The failing returns above leave the viewer open, so a caller
    // has to stop at a false result.
    ui::Navigator::instance().popPage(viewer);
    return waitUntil([&] { return ui::Navigator::instance().current() == before; });
}

// With the modules' own registrations and no seam on the viewers, every
// document of the checklist, status and report screens opens in the program's
// viewers over the screen; none reaches the desktop opener.
void TstRccDemo::documentsOpenOverTheScreens()
{
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_h->clearOpened();
    ui::Navigator::instance().clear();
    // A plain label becomes the bottom page, so that each screen closed below has something to
    // return to.
    m_h->show(new QLabel(QStringLiteral("slab list")));
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");

    const QString media = QStringLiteral("/orvane-new/media/backend/images/");

    // The checklist view: "View Pdf" of a submitted checklist, then its documents.
    ui::Navigator::instance().push(ui::ScreenRegistry::instance().create(
        rccchecks::SlabChecklistArgs{.slabId = QStringLiteral("208"), .slabNo = QStringLiteral("Slab 8")}, ctx));
    auto *checklists = waitForScreen<rccchecks::CheckListScreen>();
    QVERIFY(checklists);
    QVERIFY(waitUntil([&] { return checklists->records() && checklists->records()->size() == 3; }));
    QCoreApplication::processEvents();
    QAbstractButton *viewPdf = findButton(checklists, QStringLiteral("View Pdf"));
    QVERIFY(viewPdf);
    QVERIFY(opensInTheProgram<ui::PdfViewer>(viewPdf, media + QStringLiteral("project-slab-check/slab-1-checklist.pdf")));
    const auto cards = checklists->findChildren<QWidget *>(QStringLiteral("checklistCard"));
    // The second card is used because its fixture lists three documents, among them a PDF and a
    // picture.
    QVERIFY(clickButton(cards.at(1), QStringLiteral("View Docs")));
    // Closing the dialog may delete it. A QPointer then becomes null, and the last wait accepts
    // that as well as a dialog that is merely hidden.
    QPointer<QDialog> docs;
    QVERIFY(waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && showsText(d, QStringLiteral("View Documents")))
                docs = d;
        return docs != nullptr;
    }));
    QList<QWidget *> tiles = docs->findChildren<QWidget *>(QStringLiteral("documentTile"));
    QCOMPARE(tiles.size(), 3);
    QVERIFY(opensInTheProgram<ui::PdfViewer>(tiles.at(0), media + QStringLiteral("slab-check-document/pour-card.pdf")));
    QVERIFY(waitUntil([&] { return docs->isVisible(); })); // back to the dialog
    QVERIFY(opensInTheProgram<ui::ImagePreviewViewer>(tiles.at(1), media + QStringLiteral("slab-check-document/shuttering-photo.png")));
    QVERIFY(waitUntil([&] { return docs->isVisible(); }));
    QVERIFY(clickButton(docs, QStringLiteral("OKAY")));
    QVERIFY(waitUntil([&] { return !docs || !docs->isVisible(); }));

    // A PDF picked in the checklist form opens from the file itself.
    QVERIFY(clickButton(checklists, QStringLiteral("CREATE CHECKLIST")));
    auto *form = waitForScreen<rccchecks::CreateNewCheckList>();
    QVERIFY(form);
    const QString picked = copyOf(QStringLiteral("slab-check-document/pour-card.pdf"), QStringLiteral("pour-card.pdf"));
    ui::FilePicker::queueAnswer({picked});
    QTest::mouseClick(form->uploadRow()->findChildren<QAbstractButton *>().first(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return form->pickedFiles().size() == 1; }));
    QWidget *pdfTile = nullptr;
    QVERIFY(waitUntil([&] {
        // The tile appears some time after the pick, so it is looked for on each poll. The click
        // goes to the button inside the tile, not to the tile itself.
        const auto found = form->uploadRow()->findChildren<QWidget *>(QStringLiteral("fileTile"));
        if (!found.isEmpty())
            pdfTile = found.first()->findChildren<QAbstractButton *>().first();
        return pdfTile != nullptr;
    }));
    // The expected ending is the whole local path, so a server address would not pass.
    QVERIFY(opensInTheProgram<ui::PdfViewer>(pdfTile, picked));
    ui::Navigator::instance().popPage(form);
    ui::Navigator::instance().popPage(checklists);

    // Slab status of a reported check: its photographs.
    rcc::SlabCheck check;
    // The check is built by hand since no slab list is open here. Its id tells the server which
    // stored report to return.
    check.slab_check_id = QStringLiteral("2081");
    check.slab_check_status_ok = QStringLiteral("1");
    ui::Navigator::instance().push(ui::ScreenRegistry::instance().create(
        rccchecks::SlabStatusArgs{.slabId = QStringLiteral("208"), .slabNo = QStringLiteral("Slab 8"), .check = check, .reportSubmitted = true},
        ctx));
    auto *status = waitForScreen<rccchecks::SlabStatusScreen>();
    QVERIFY(status);
    QVERIFY(waitUntil([&] { return !status->findChildren<QWidget *>(QStringLiteral("reportImage")).isEmpty(); }));
    QVERIFY(opensInTheProgram<ui::ImagePreviewViewer>(status->findChildren<QWidget *>(QStringLiteral("reportImage")).first(),
                                                      media + QStringLiteral("slabreport/slab-1-top.png")));
    ui::Navigator::instance().popPage(status);

    // Architect certificates and lab reports: a PDF and a picture each.
    for (const QString &key : {QStringLiteral("ArchitechCertificate"), QStringLiteral("UploadReportsScreen")}) {
        if (key == QLatin1String("ArchitechCertificate")) { // a notification's or the supplies page's route
            NotificationArgs args = ctx.toArgs();
            args.response.slab_id = QStringLiteral("208");
            QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/architechCertificate"), args));
        } else {
            ui::Navigator::instance().push(ui::ScreenRegistry::instance().create(rccchecks::LabReportsArgs{.slabId = QStringLiteral("208")}, ctx));
        }
        // Taken directly after the push and kept as a plain QWidget, because the two pages are of
        // different classes but name their thumbnails alike.
        QWidget *page = ui::Navigator::instance().current();
        QList<QWidget *> thumbs;
        // The assignment inside the condition keeps the list that satisfied it. Its order matters:
        // the PDF is expected first and the picture second.
        QVERIFY(waitUntil([&] { return (thumbs = page->findChildren<QWidget *>(QStringLiteral("reportThumb"))).size() == 2; }));
        const bool architect = key == QLatin1String("ArchitechCertificate");
        const QString folder = architect ? QStringLiteral("architech-certificate/") : QStringLiteral("lab-report/");
        QVERIFY(opensInTheProgram<ui::PdfViewer>(thumbs.at(0), media + folder + (architect ? QStringLiteral("slab-1-certificate.pdf")
                                                                                               : QStringLiteral("cube-test-7-day.pdf"))));
        QVERIFY(opensInTheProgram<ui::ImagePreviewViewer>(thumbs.at(1), media + folder + (architect ? QStringLiteral("slab-1-site-visit.png")
                                                                                                       : QStringLiteral("cube-photo.png"))));
        ui::Navigator::instance().popPage(page);
    }
    // opensInTheProgram compares counts around a single tap; this covers everything since
    // clearOpened at the top of the test.
    QVERIFY2(m_h->opened().isEmpty(), "a document reached the desktop opener");
}

ORVANE_TEST_MAIN(TstRccDemo)
#include "tst_rccdemo.moc"
