// One walk through the masonry screens against the demo backend's own fixture
// files, with the program's own registrations: the hub's Masonry tile, a card
// opened, a drawing's revisions and its PDF, a check item reported, a stored
// report viewed. Screenshots go to screenshots/masonry-demo-*.png.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/masonry/Masonry.h"
#include "modules/masonry/MasonryCard.h"
#include "modules/masonry/MasonryStructure.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/rccchecks/SlabStatusScreen.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Polls the navigator until its current page is a visible T and hands that page back. The cast
// gives null for a page of another class, so a caller's QVERIFY on the result also catches a step
// that led to the wrong screen.
template <typename T>
T *shownPage()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// The shown page when it is the owner's class configured as `name`.
template <typename T>
T *shownPage(const QString &name)
{
    T *found = nullptr;
    waitUntil([&] {
        found = qobject_cast<T *>(ui::Navigator::instance().current());
        return found && found->objectName() == name && found->isVisible();
    });
    // The wait can also end by running out of time, with a page of the right class but another
    // name in found. Testing the name once more turns that into null.
    return found && found->objectName() == name ? found : nullptr;
}

// Clicks near the top left corner, but never past the middle, so small widgets are hit too: one of
// 200 by 20 is clicked at (40, 10), one of 60 by 60 at (30, 14).
void press(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(40, w->width() / 2), qMin(14, w->height() / 2)));
    // Lets the work queued by the click run before the caller looks at the result.
    QCoreApplication::processEvents();
}

// The row may have no card yet while the list loads or lays out, so this polls for one and gives
// null when none turns up in time. The walk asks again after each change instead of trusting a
// pointer from before it.
masonry::MasonryCard *cardAt(masonry::MasonryStructure *s, int row)
{
    masonry::MasonryCard *c = nullptr;
    waitUntil([&] { return (c = qobject_cast<masonry::MasonryCard *>(s->list()->cardForRow(row))) != nullptr; });
    return c;
}

} // namespace

// The walk is a single test function because each leg starts from the state the one before it
// left: the open card, the loaded rows, the number of requests sent. Split up, the later legs
// would have no list to return to.
class TstMasonryDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_h = std::make_unique<DemoWalk>();
        // The photo picked later is copied into this folder, so a folder that could not be made
        // stops the run here.
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase()
    {
        // Takes the harness down while the test run is still going, not later when the test object
        // itself is destroyed.
        m_h.reset();
    }

    // Goes from the hub to the list, then out and back for MW-303, MW-301 and MW-305. Each leg
    // ends by comparing the shown page with the same list pointer, which proves that the list was
    // returned to and not opened a second time. The offset and row count checked at the end depend
    // on the reloads along the way, so the legs cannot change places freely.
    void walkThroughTheMasonryScreens()
    {
        auto &b = m_h->backend();
        // Set before the tile is tapped, because the list sends its first request as soon as it
        // opens; tst_masonryscreens.cpp expects this preference as user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        QVERIFY(DemoWalk::tapHubTile(m_h->openHub(), QStringLiteral("Masonry")));
        auto *list = shownPage<masonry::MasonryStructure>();
        QVERIFY(list);
        // Ten rows are one full page. More are allowed, since the list may already have fetched
        // the next page.
        QVERIFY(waitUntil([&] { return list->list()->rowCount() >= 10; }));
        // Checks the first request as well as the latest, so the tower id has to be right from the
        // start.
        QCOMPARE(b.requestsFor(QStringLiteral("ws-get-project-masonry-new")).first().field("towar_id"), QStringLiteral("201"));
        QCOMPARE(b.last(QStringLiteral("ws-get-project-masonry-new")).field("towar_id"), QStringLiteral("201"));
        QCOMPARE(list->items().first().masonry_no, std::optional<QString>(QStringLiteral("MW-301")));

        // MW-303: three issues reported, its drawing under an issue report.
        masonry::MasonryCard *card = cardAt(list, 2);
        QVERIFY(showsText(card, QStringLiteral("3 issues Reported")));
        press(card);
        // The lambda assigns card on each poll, so the lines below search the card that is now in
        // the list and open.
        QVERIFY(waitUntil([&] { return (card = cardAt(list, 2)) && card->isOpen(); }));
        QTest::qWait(50);
        screenshot(m_h->window(), QStringLiteral("masonry-demo-01-open-card"));

        // The revisions of its block wall layout, and the PDF.
        press(card->findChild<QWidget *>(QStringLiteral("drawingTitle")));
        auto *revisions = shownPage<rcc::RevisionRccStructerView>();
        QVERIFY(revisions);
        // Waits for the loading cover to go as well as for the data, as the cover would take the
        // click meant for a row.
        QVERIFY(waitUntil([&] { return !revisions->revisions().isEmpty() && !ui::CustomLoading::isShowing(revisions); }));
        QCOMPARE(revisions->title(), QStringLiteral("SKYLINE HEIGHTS - MW-303 - BLOCK WALL LAYOUT"));
        QWidget *row = nullptr;
        // Keeps the last row found. With no rows the pointer stays null and the check below ends
        // the test.
        for (QWidget *r : revisions->findChildren<QWidget *>(QStringLiteral("revisionRow")))
            row = r;
        QVERIFY(row);
        press(row);
        QWidget *pdfLine = nullptr;
        // Searches again on each poll, because the file lines show up only after the row was
        // pressed. Hidden lines and lines naming other files are passed over.
        QVERIFY(waitUntil([&] {
            for (QWidget *line : revisions->findChildren<QWidget *>(QStringLiteral("fileLine")))
                if (line->isVisible() && showsText(line, QStringLiteral("block-wall-r1.pdf")))
                    pdfLine = line;
            return pdfLine != nullptr;
        }));
        press(pdfLine);
        auto *pdf = shownPage<ui::PdfViewer>();
        QVERIFY(pdf);
        QVERIFY(pdf->url().endsWith(QLatin1String("/images/masonry/block-wall-r1.pdf")));
        // Waits for the end of loading and not for Ready, so a failed load ends the wait at once
        // and the comparison below names the status it ended in. Loading the document gets a
        // longer limit of ten seconds.
        QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 10000));
        QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);
        ui::Navigator::instance().pop();
        QVERIFY(shownPage<rcc::RevisionRccStructerView>());
        ui::Navigator::instance().pop();
        QCOMPARE(shownPage<masonry::MasonryStructure>(), list);

        // A check item of MW-303 reported with a photo.
        card = cardAt(list, 2);
        // The search covers the rows under all heads of the card, so index 2 is the third check
        // item of the whole card. The request checked below shows that it belongs to head 2.
        const auto checks = card->findChildren<QWidget *>(QStringLiteral("checkItemRow"));
        QVERIFY(checks.size() >= 3);
        press(checks.at(2));
        auto *status = shownPage<rccchecks::SlabStatusScreen>(QStringLiteral("MasonryStatusScreen"));
        QVERIFY(status);
        QVERIFY(waitUntil([&] { return status->report().has_value(); }));
        // No stored report means the page is in entry mode; in view mode it has no SUBMIT button
        // to press.
        QVERIFY(!status->reportSubmitted());
        const QString photo = m_files.filePath(QStringLiteral("wall.png"));
        // Works on a copy, so the fixture itself is never the picked file. QFile::copy does not
        // overwrite, so the target name has to be new in the folder.
        QVERIFY(QFile::copy(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR")
                                + QStringLiteral("/tools/demo-backend/fixtures/media/images/masonryreport/mw-301-course.png"),
                            photo));
        // The answer must be waiting before the button is clicked, since the click is what asks
        // the picker.
        ui::FilePicker::queueAnswer({photo});
        QTest::mouseClick(status->addFileButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return status->pickedFiles().size() == 1; }));
        QTest::mouseClick(status->optionButton(0), Qt::LeftButton);
        QCoreApplication::processEvents();
        screenshot(m_h->window(), QStringLiteral("masonry-demo-02-status-entry"));
        QVERIFY(clickButton(status, QStringLiteral("SUBMIT")));
        ui::PlainDialog *ask = waitForPlainDialog();
        QVERIFY(ask);
        // Counted before Yes is pressed. Taken later, the count could already include the reload,
        // and the wait for one more request would then run out.
        const int pages = b.count(QStringLiteral("ws-get-project-masonry-new"));
        QVERIFY(ask->press(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-set-masonry-report-ok")));
        const auto sent = b.last(QStringLiteral("ws-set-masonry-report-ok"));
        // MW-303 has the id 5303. The first option's text, Ok Work, goes out as the message.
        QCOMPARE(sent.field("masonry_id"), QStringLiteral("5303"));
        QCOMPARE(sent.field("head_id"), QStringLiteral("2"));
        QCOMPARE(sent.field("check_id"), QStringLiteral("MB-5303-21"));
        QCOMPARE(sent.field("message"), QStringLiteral("Ok Work"));
        ui::PlainDialog *done = waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have successfully submitted slab report."));
        // The status page has closed already: the message is over the list, which loads again.
        QCOMPARE(shownPage<masonry::MasonryStructure>(), list);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-project-masonry-new"), pages + 1));
        QVERIFY(done->press(QStringLiteral("Okay")));
        // The old rows may still be there while the reload runs, so the row count alone would not
        // show that it has ended.
        QVERIFY(waitUntil([&] { return list->list()->rowCount() >= 10 && !list->list()->controller()->isLoading(); }));
        // The open card has to survive the reload.
        QVERIFY(cardAt(list, 2)->isOpen());
        QTest::qWait(50);

        // MW-301's first check: the stored report with its pictures and clip.
        press(cardAt(list, 2));
        // The tap before this one closed MW-303; this one opens MW-301.
        press(cardAt(list, 0));
        // On failure the message is the number of the open row, -1 when no card is open.
        QVERIFY2(waitUntil([&] { return cardAt(list, 0)->isOpen(); }), qPrintable(QString::number(list->openCard())));
        press(cardAt(list, 0)->findChildren<QWidget *>(QStringLiteral("checkItemRow")).first());
        status = shownPage<rccchecks::SlabStatusScreen>(QStringLiteral("MasonryStatusScreen"));
        QVERIFY(status);
        QVERIFY(waitUntil([&] { return status->reportSubmitted() && status->findChildren<QWidget *>(QStringLiteral("reportImage")).size() == 2; }));
        QVERIFY(showsText(status, QStringLiteral("Ideal Work - joints filled, courses level")));
        QTest::qWait(300); // thumbnails from the media folder
        screenshot(m_h->window(), QStringLiteral("masonry-demo-03-status-view"));
        ui::Navigator::instance().pop();
        QCOMPARE(shownPage<masonry::MasonryStructure>(), list);
        // Leaving the status page starts the list again, so the walk waits for that load before it
        // scrolls and clicks in the rows.
        QVERIFY(waitUntil([&] { return list->list()->rowCount() >= 10 && !list->list()->controller()->isLoading(); }));

        // MW-305: its checklists, a new one submitted.
        list->list()->scrollToRow(4);
        QCoreApplication::processEvents();
        QVERIFY(clickButton(cardAt(list, 4), QStringLiteral("Checklist")));
        auto *checklists = shownPage<rccchecks::CheckListScreen>(QStringLiteral("CheckListMasonryScreen"));
        QVERIFY(checklists);
        QVERIFY(waitUntil([&] { return checklists->records() && checklists->records()->size() == 3; }));
        // The masonry id travels in a field called slab_id.
        QCOMPARE(b.last(QStringLiteral("ws-project-get-masnory-check-list")).field("slab_id"), QStringLiteral("5305"));
        QCoreApplication::processEvents();
        screenshot(m_h->window(), QStringLiteral("masonry-demo-04-checklists"));
        const int listFetches = b.count(QStringLiteral("ws-project-get-masnory-check-list"));
        QVERIFY(clickButton(checklists, QStringLiteral("CREATE CHECKLIST")));
        auto *form = shownPage<rccchecks::CheckListForm>(QStringLiteral("CreateNewMasnoryCheckList"));
        QVERIFY(form);
        QVERIFY(waitUntil([&] { return form->groups() && form->groupCards().size() == 3; }));
        QVERIFY(!form->groups()->at(1).list.at(0).disabled); // Blockwork answered: Internal Plaster is open
        // Group cards count from 0, so this is the second group, Internal Plaster. The card is
        // clicked first, then its first two questions are answered with yes.
        QTest::mouseClick(form->groupCards().at(1), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(form->groupCards().at(1)->yesChip(0), Qt::LeftButton);
        QTest::mouseClick(form->groupCards().at(1)->yesChip(1), Qt::LeftButton);
        QCoreApplication::processEvents();
        screenshot(m_h->window(), QStringLiteral("masonry-demo-05-checklist-form"));
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        ui::PlainDialog *sure = waitForPlainDialog();
        QVERIFY(sure);
        QVERIFY(sure->press(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-project-masnory-check")));
        QCOMPARE(b.last(QStringLiteral("ws-project-masnory-check")).field("save_status"), QStringLiteral("1"));
        ui::PlainDialog *saved = waitForPlainDialog();
        QVERIFY(saved);
        QCOMPARE(saved->message(), QStringLiteral("Checklist Submitted Successfully."));
        QVERIFY(saved->press(QStringLiteral("Okay")));
        QCOMPARE(shownPage<rccchecks::CheckListScreen>(QStringLiteral("CheckListMasonryScreen")), checklists);
        QVERIFY(b.waitFor(QStringLiteral("ws-project-get-masnory-check-list"), listFetches + 1));
        ui::Navigator::instance().pop();
        QCOMPARE(shownPage<masonry::MasonryStructure>(), list);

        // MW-305's drawing: its issues, one more reported.
        list->list()->scrollToRow(4);
        QCoreApplication::processEvents();
        press(cardAt(list, 4));
        QVERIFY(waitUntil([&] { return cardAt(list, 4)->isOpen(); }));
        // An open card is taller than a closed one, so the row is scrolled to again to bring its
        // lower part with the Issues button into reach.
        list->list()->scrollToRow(4);
        QCoreApplication::processEvents();
        QVERIFY(clickButton(cardAt(list, 4), QStringLiteral("Issues")));
        auto *issues = shownPage<rcc::IssueRccReport>();
        QVERIFY(issues);
        QCOMPARE(issues->objectName(), QStringLiteral("IssueMasonryReport"));
        // Recipients and stored issues are awaited together, as the next steps need both.
        QVERIFY(waitUntil([&] { return issues->recipientsLoaded() && issues->cards().size() == 2; }));
        QCOMPARE(b.last(QStringLiteral("ws-get-masonry-issue-report")).field("check_id"), QStringLiteral("65305"));
        issues->openRecipients(issues->rows().first());
        auto *to = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(to);
        QVERIFY(to->tapLine(0));
        QVERIFY(to->press(QStringLiteral("SUBMIT")));
        QTest::keyClicks(issues->rows().first()->remarksField(), QStringLiteral("Gap under the lintel"));
        QTest::qWait(300); // the card pictures from the media folder
        screenshot(m_h->window(), QStringLiteral("masonry-demo-06-issues"));
        // Searches the issues page, so the SUBMIT of the recipients dialog is not meant. This page
        // asks for confirmation with a MessageAlert, where the status and checklist pages use a
        // PlainDialog.
        QVERIFY(clickButton(issues, QStringLiteral("SUBMIT")));
        ui::MessageAlert *confirm = waitForAlert();
        QVERIFY(confirm);
        QVERIFY(confirm->press(QStringLiteral("YES")));
        QVERIFY(b.waitFor(QStringLiteral("ws-set-masonry-issue-report")));
        QCOMPARE(b.last(QStringLiteral("ws-set-masonry-issue-report")).field("masonry_id"), QStringLiteral("5305"));
        ui::PlainDialog *reported = waitForPlainDialog();
        QVERIFY(reported);
        // Taken before Okay is pressed, because closing the message returns to the list and starts
        // the fetch awaited below.
        const int pagesNow = b.count(QStringLiteral("ws-get-project-masonry-new"));
        QVERIFY(reported->press(QStringLiteral("Okay")));
        QCOMPARE(shownPage<masonry::MasonryStructure>(), list);
        // Back from the issues: the next page is appended.
        QVERIFY(b.waitFor(QStringLiteral("ws-get-project-masonry-new"), pagesNow + 1));
        QCOMPARE(b.last(QStringLiteral("ws-get-project-masonry-new")).field("offset"), QStringLiteral("10"));
        // The ten rows of the first page stay and the two of the second are added.
        QVERIFY(waitUntil([&] { return list->list()->rowCount() == 12; }));
    }

private:
    std::unique_ptr<DemoWalk> m_h;
    // Holds the copied photo; QTemporaryDir deletes the folder when the test object goes.
    QTemporaryDir m_files;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
ORVANE_TEST_MAIN(TstMasonryDemo)
#include "tst_masonrydemo.moc"
