// One walk through the daily progress reports against the demo backend's own
// fixture files, with the modules' own registrations: the RCC slab list of
// Skyline Heights, Tower A, Slab 8's "Daily Progress Report", the report list
// and its second page, a stored report's documents, a new report filled in,
// its preview and the generation, back on the reloaded list.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/dpr/AddDprScreen.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/Dpr.h"
#include "modules/dpr/DprDialogs.h"
#include "modules/dpr/PreviewDPRScreen.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/dpr/RccTaskRemarks.h"
#include "modules/dpr/TaskListScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/SlabCard.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FilterDialog.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvane;
using namespace orvane::testing;

namespace {

// Polls the navigator until its current page is a visible T. The cast is repeated on every poll,
// so the result reflects the last look: null when another kind of page is in front at the timeout.
// The outcome of the wait itself is not reported, which is why callers check the pointer before
// using it.
template <typename T>
T *demoPage()
{
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

} // namespace

// Two walks through the same demo session. Qt Test runs the slots in the order they are declared,
// so the second walk meets the backend with the first one's requests already recorded. Checks for
// a reload therefore compare with a count taken earlier in the same walk, not with a fixed number.
class TstDprDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slabCardToGeneratedReport();
    void slabListToCompletedTask();
    void cleanupTestCase();

private:
    // Created in initTestCase() and released in cleanupTestCase(), so both walks use one window
    // and one backend.
    std::unique_ptr<DemoWalk> m_h;
};

void TstDprDemo::initTestCase()
{
    m_h = std::make_unique<DemoWalk>();
}

void TstDprDemo::cleanupTestCase()
{
    m_h.reset();
}

void TstDprDemo::slabCardToGeneratedReport()
{
    auto &b = m_h->backend();
    // Each walk sets this itself and so does not depend on the other having run.
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));

    // ---- the hub's RCC tile, Slab 8 expanded ----
    ProjectContext ctx;
    // The ids decide which data the backend is asked for, while the names only supply the headings
    // checked further down.
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    QWidget *hubScreen = new projects::WorkProgressList(ctx);
    QVERIFY(hubScreen);
    m_h->show(hubScreen);
    auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
    projects::GridList *rccTile = nullptr;
    // The tiles may not exist yet when the hub is first shown, so they are searched again on each
    // poll until the title turns up.
    QVERIFY(waitUntil([&] {
        for (projects::GridList *t : hub->tiles())
            if (t->item().titleText() == QLatin1String("R.C.C Structure"))
                rccTile = t;
        return rccTile != nullptr;
    }));
    // The click lands 20 pixels below the tile's top edge, not in its middle.
    QTest::mouseClick(rccTile, Qt::LeftButton, {}, QPoint(rccTile->width() / 2, 20));
    auto *slabs = demoPage<rcc::RccStructure>();
    QVERIFY(slabs);
    // Eight cards are needed before index 7 may be read.
    QVERIFY(waitUntil([&] { return slabs->cards().size() >= 8; }));
    rcc::SlabCard *card = slabs->cards().at(7);
    // The card was taken by position, so the record at the same position is checked to be Slab 8
    // before anything is clicked.
    QCOMPARE(slabs->slabs().at(7).slab_no, QStringLiteral("Slab 8"));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 20));
    // The report button is looked for inside the card, so the card has to be open first.
    QVERIFY(card->isExpanded());
    QVERIFY(clickButton(card, QStringLiteral("Daily Progress Report")));

    // ---- the report list: 20 reports, then the last 3 ----
    auto *list = demoPage<dpr::DailyProgressReport>();
    QVERIFY(list);
    // Both conditions matter: the rows may be there while the loading cover still lies over the
    // list.
    QVERIFY(waitUntil([&] { return list->reports().size() == 20 && !ui::CustomLoading::isShowing(list); }));
    // Proves that the slab's id, and not its position or title, reached the request.
    QCOMPARE(b.last(QStringLiteral("ws-get-project-dpr-list")).field("slab_id"), QStringLiteral("208"));
    QVERIFY(showsText(list, QStringLiteral("Slab 8 - D.P.R")));
    QVERIFY(showsText(list, QStringLiteral("SKYLINE HEIGHTS - TOWER A")));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-01-list"));
    // The next page is requested through the controller, so the test does not depend on scroll
    // positions. 20 rows and the remaining 3 make 23.
    list->list()->controller()->loadMore();
    QVERIFY(waitUntil([&] { return list->reports().size() == 23; }));
    // The list runs from the newest report to the oldest, so serial number 1 comes last.
    QCOMPARE(list->reports().last().drp_sr_no.value_or(QString()), QStringLiteral("1"));
    QVERIFY(list->reports().last().isGenerated());

    // The newest report's documents: a PDF, a picture and a video.
    list->viewDocuments(list->reports().first());
    auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(docs);
    QCOMPARE(docs->tiles().size(), 3);
    QTest::qWait(200);
    screenshot(docs, QStringLiteral("dpr-demo-02-documents"));
    // A picture opens as a page inside the program. Popping it leaves the tiles dialog usable for
    // the next tile.
    docs->openTile(1);
    auto *picture = demoPage<ui::ImagePreviewViewer>();
    QVERIFY(picture);
    QVERIFY(picture->url().endsWith(QLatin1String("/orvane-new/media/backend/images/drp-upload/slab8-pour-evening.png")));
    ui::Navigator::instance().popPage(picture);
    docs->openTile(2);
    // A video is handed to the outside opener, which the walk records. Exactly one entry also
    // shows that the picture before it did not go that way.
    QCOMPARE(m_h->opened().size(), 1);
    QVERIFY(m_h->opened().first().toString().endsWith(QLatin1String("/images/drp-upload/slab8-pour-walkthrough.mp4")));
    closeAllDialogs();

    // The generated report opens its PDF.
    list->openReport(list->reports().last());
    auto *pdf = demoPage<ui::PdfViewer>();
    QVERIFY(pdf);
    // Waits for the end of loading rather than for Ready, so a document that fails ends the wait
    // early and the next comparison shows its status.
    QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 10000));
    QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);
    ui::Navigator::instance().popPage(pdf);
    // Compares pointers: the very same list page must come back, not a new one of the same type.
    QCOMPARE(demoPage<dpr::DailyProgressReport>(), list);

    // ---- ADD DPR: a new report filled in ----
    const int listRequests = b.count(QStringLiteral("ws-get-project-dpr-list"));
    QVERIFY(clickButton(list, QStringLiteral("ADD DPR")));
    auto *form = demoPage<dpr::AddDprScreen>();
    QVERIFY(form);
    // Typing must wait until the form has its data and the loading cover is gone.
    QVERIFY(waitUntil([&] { return form->isLoaded() && !ui::CustomLoading::isShowing(form); }));
    QTest::keyClicks(form->workTypeField(), QStringLiteral("Slab pour"));
    QTest::mouseClick(form->contractorField(), Qt::LeftButton);
    auto *picker = waitForTopLevel<dpr::ContractorPicker>();
    QVERIFY(picker);
    // Contractor 0 gets a head count and contractor 1 none, to show both forms of the summary:
    // "Alpha Builders (12)" with brackets, "Beta Works" without.
    picker->tapContractor(0);
    QTest::keyClicks(picker->countField(0), QStringLiteral("12"));
    picker->tapContractor(1);
    QTest::qWait(50);
    screenshot(picker, QStringLiteral("dpr-demo-03-contractors"));
    QVERIFY(picker->press(QStringLiteral("ADD")));
    QCOMPARE(form->contractorField()->text(), QStringLiteral("Alpha Builders (12), Beta Works"));
    QTest::mouseClick(form->activityField(), Qt::LeftButton);
    auto *activities = waitForTopLevel<ui::ChoiceDialog>();
    QVERIFY(activities);
    QCOMPARE(activities->title(), QStringLiteral("SELECT ACTIVITIES"));
    QVERIFY(activities->tapLine(0));
    QVERIFY(activities->tapLine(2));
    QVERIFY(activities->press(QStringLiteral("CLOSE")));
    QCOMPARE(form->activityField()->text(), QStringLiteral("Shuttering, Concreting"));
    // The fields are found by object name, one for each kind of labour. 6 and 10 are typed and the
    // third stays empty, which makes the total of 16 expected in the preview request.
    auto labour = form->findChildren<QLineEdit *>(QStringLiteral("labourValue"));
    QCOMPARE(labour.size(), 3);
    QTest::keyClicks(labour.at(0), QStringLiteral("6"));
    QTest::keyClicks(labour.at(1), QStringLiteral("10"));
    // The tick has to come before the button, because copying into today's plan takes only the
    // rows that are flagged.
    form->toggleYesterday(0);
    QVERIFY(clickButton(form, QStringLiteral("ADD TO TODAY'S PLAN")));
    // The name matters: a staff row without one is left out of what is sent.
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("staffName"));
    QVERIFY(name);
    QTest::keyClicks(name, QStringLiteral("R. Iyer"));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-04-form"));
    // Only for the screenshots: a form without a scroll area skips them and the walk goes on. The
    // lower end is taken before the middle, so 04b is written ahead of 04a.
    if (auto *scroll = form->findChild<QScrollArea *>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(100);
        screenshot(m_h->window(), QStringLiteral("dpr-demo-04b-form-lower"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        QTest::qWait(50);
        screenshot(m_h->window(), QStringLiteral("dpr-demo-04a-form-middle"));
    }

    // ---- PREVIEW D.P.R, then GENERATE DPR ----
    QTest::mouseClick(form->previewButton(), Qt::LeftButton);
    auto *preview = demoPage<dpr::PreviewDPRScreen>();
    QVERIFY(preview);
    // The preview gets ready in two stages, first the page body with the address of its PDF, then
    // the PDF itself, which has the longer time limit.
    QVERIFY(waitUntil([&] { return preview->body() == dpr::PreviewDPRScreen::Body::Shown; }));
    QVERIFY(preview->pdfUrl().endsWith(QLatin1String("/orvane-new/media/backend/images/dpr-preview/dpr-preview-slab8.pdf")));
    QVERIFY(waitUntil([&] { return preview->pdfView()->status() == ui::PdfViewer::Status::Ready; }, 10000));
    QVERIFY(b.waitFor(QStringLiteral("ws-delet-temp-file")));
    QTest::qWait(200);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-05-preview"));
    // 6 and 10 from the labour fields, with the empty third counting as 0.
    QCOMPARE(b.last(QStringLiteral("ws-dpr-preview-html")).field("total_man_power"), QStringLiteral("16"));
    QVERIFY(clickButton(preview, QStringLiteral("GENERATE DPR")));
    // Generating asks first, and the walk goes on to the request only after answering Yes.
    auto *confirm = waitForPlainDialog();
    QVERIFY(confirm);
    QVERIFY(confirm->press(QStringLiteral("Yes")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-project-dpr")));
    const auto generated = b.last(QStringLiteral("ws-set-project-dpr"));
    // This is the last part of the preview's address, so the generation refers to the document
    // that was just shown.
    QCOMPARE(generated.field("temporary_file_name"), QStringLiteral("dpr-preview-slab8.pdf"));
    // A new report has no id yet. QString compares null and empty as equal, so an empty field
    // passes here.
    QCOMPARE(generated.field("project_dpr_id"), QString());
    // The quotes are part of the check: the head count travels as text, not as a JSON number.
    QVERIFY(generated.field("consultant_json").contains(QLatin1String("\"count\":\"12\"")));

    // ---- back on the list, which starts again from its first page ----
    QCOMPARE(demoPage<dpr::DailyProgressReport>(), list);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-project-dpr-list"), listRequests + 1));
    QCOMPARE(b.last(QStringLiteral("ws-get-project-dpr-list")).field("offset"), QStringLiteral("0"));
    // The demo keeps what was generated: the list starts with the new report.
    QVERIFY(waitUntil([&] { return list->reports().size() == 21 && !ui::CustomLoading::isShowing(list); }));
    // The new report takes the number after 23, the highest one before.
    QCOMPARE(list->reports().first().drp_sr_no.value_or(QString()), QStringLiteral("24"));
    QCOMPARE(list->reports().first().drp_status.value_or(QString()), QStringLiteral("1"));
    QCOMPARE(list->reports().at(1).drp_sr_no.value_or(QString()), QStringLiteral("23"));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-05b-list-with-the-new-report"));

    // ---- a stored report: Edit restores it; a night pour is refused ----
    list->openForm(QStringLiteral("5022"));
    form = demoPage<dpr::AddDprScreen>();
    QVERIFY(form);
    // Being loaded is not enough here. The checks need the stored values filled in, which is what
    // isRestored() reports.
    QVERIFY(waitUntil([&] { return form->isRestored(); }));
    QCOMPARE(form->contractorField()->text().startsWith(QLatin1String("Alpha Builders (12)")), true);
    QTest::qWait(200);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-06-edit"));
    // Replaces the restored text as a whole, where simulated typing would have added to it.
    form->workTypeField()->setPlainText(QStringLiteral("Night pour of the east bay"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    auto *refused = waitForAlert();
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Night pours need the site engineer's approval first."));
    closeAllDialogs();
    // A refused save leaves the form open, so what was entered is still there to correct.
    QCOMPARE(demoPage<dpr::AddDprScreen>(), form);
    ui::Navigator::instance().popPage(form);
    QCOMPARE(demoPage<dpr::DailyProgressReport>(), list);
}

// The slab list's "DPR Task's": the pending tasks, a search, the filter,
// a task's details and remarks, the completion, back on the reloaded list.
void TstDprDemo::slabListToCompletedTask()
{
    auto &b = m_h->backend();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    // Removes the pages the first walk left behind, so that demoPage() cannot find one of them.
    ui::Navigator::instance().clear();
    m_h->clearOpened();
    ProjectContext ctx;
    ctx.projectId = QStringLiteral("101");
    ctx.towerId = QStringLiteral("201");
    ctx.projectName = QStringLiteral("Skyline Heights");
    ctx.towerName = QStringLiteral("Tower A");
    // Here the screen comes from the registry, chosen by the type of its arguments, where the
    // first walk constructs its screen directly. This covers the registration too.
    QWidget *slabScreen = ui::ScreenRegistry::instance().create(rcc::RccStructureArgs{}, ctx);
    QVERIFY(slabScreen);
    m_h->show(slabScreen);
    auto *slabs = demoPage<rcc::RccStructure>();
    QVERIFY(slabs);
    QVERIFY(waitUntil([&] { return !slabs->cards().isEmpty(); }));
    // Counted after the slabs have arrived, so that their own first request is not taken for a
    // reload at the end of the walk.
    const int slabRequests = b.count(QStringLiteral("ws-project-rcc-slab-new"));
    QVERIFY(clickButton(slabs, QStringLiteral("DPR Task's")));

    auto *tasks = demoPage<dpr::TaskListScreen>();
    QVERIFY(tasks);
    QVERIFY(waitUntil([&] { return tasks->tasks().size() >= 20; }));
    QCOMPARE(b.last(QStringLiteral("ws-get-dpr-task-list")).field("towar_id"), QStringLiteral("201"));
    // The tab shows the total of 26 although the first page may hold only 20 tasks.
    QCOMPARE(tasks->pendingTab()->text(), QStringLiteral("PENDINGS (26)"));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-07-tasks"));
    tasks->list()->controller()->loadMore();
    QVERIFY(waitUntil([&] { return tasks->tasks().size() == 26; }));

    // A search by title, then back to the whole list.
    QTest::keyClicks(tasks->searchField(), QStringLiteral("curing"));
    // The search is typed key by key, so only the final result of 3 is waited for.
    QVERIFY(waitUntil([&] { return tasks->tasks().size() == 3; }));
    tasks->searchField()->clear();
    // Clearing the search starts again from the first page, hence 20 and not the 26 loaded before.
    QVERIFY(waitUntil([&] { return tasks->tasks().size() == 20; }));

    // The filter: Slab 7 alone.
    QTest::mouseClick(tasks->filterButton(), Qt::LeftButton);
    auto *filter = waitForTopLevel<ui::FilterDialog>();
    QVERIFY(filter);
    QVERIFY(filter->showGroup(0));
    QVERIFY(filter->tapValue(1));
    QVERIFY(filter->press(QStringLiteral("APPLY FILTER")));
    QVERIFY(waitUntil([&] { return !openTopLevel<ui::FilterDialog>(); }));
    // The list must not be empty, because all_of is true for an empty one and a list still
    // reloading would pass. Holding it in one variable keeps begin and end on the same list.
    QVERIFY(waitUntil([&] {
        const auto shown = tasks->tasks();
        return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [](const dpr::DprTaskList &t) {
            return t.slab_name.value_or(QString()) == QLatin1String("Slab 7");
        });
    }));
    QVERIFY(tasks->filterButton()->property("highlighted").toBool());

    // The first task: its details, remarks and documents, then its completion.
    QTest::mouseClick(tasks->filterButton(), Qt::LeftButton);
    filter = waitForTopLevel<ui::FilterDialog>();
    // The order is fixed by the && chain: RESET clears the choice but leaves the dialog open, and
    // APPLY FILTER then makes it take effect.
    QVERIFY(filter && filter->press(QStringLiteral("RESET")) && filter->press(QStringLiteral("APPLY FILTER")));
    QVERIFY(waitUntil([&] { return !openTopLevel<ui::FilterDialog>() && tasks->tasks().size() == 20; }));
    // Pins down which task is opened, since the completion below expects its id, 7100.
    QCOMPARE(tasks->tasks().first().dpr_task_title.value_or(QString()), QStringLiteral("Deshuttering of Slab 6 beams"));
    tasks->openTask(tasks->tasks().first());
    auto *details = demoPage<dpr::RccTaskDetails>();
    QVERIFY(details);
    // The details and their history are checked together, as one could be there before the other.
    QVERIFY(waitUntil([&] { return details->isLoaded() && details->historyRows().size() == 3; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("dpr-demo-08-task-details"));
    QVERIFY(clickButton(details, QStringLiteral("View Remarks")));
    auto *remarks = demoPage<dpr::RccTaskRemarks>();
    QVERIFY(remarks);
    QVERIFY(waitUntil([&] { return remarks->blocks().size() == 2; }));
    remarks->viewDocuments(0);
    auto *docs = waitForTopLevel<ui::DocumentTilesDialog>();
    QVERIFY(docs);
    QCOMPARE(docs->tiles().size(), 3);
    docs->openTile(0);
    auto *pdf = demoPage<ui::PdfViewer>();
    QVERIFY(pdf);
    QVERIFY(pdf->url().endsWith(QLatin1String("/orvane-new/media/backend/images/dpr-task/slab7-curing-log.pdf")));
    QVERIFY(waitUntil([&] { return pdf->status() != ui::PdfViewer::Status::Loading; }, 10000));
    QCOMPARE(pdf->status(), ui::PdfViewer::Status::Ready);
    ui::Navigator::instance().popPage(pdf);
    // The tiles dialog is still open after the PDF page is popped, so it is closed before leaving
    // the remarks.
    closeAllDialogs();
    ui::Navigator::instance().popPage(remarks);
    QCOMPARE(demoPage<dpr::RccTaskDetails>(), details);

    const int listRequests = b.count(QStringLiteral("ws-get-dpr-task-list"));
    QVERIFY(clickButton(details, QStringLiteral("COMPLETE TASK")));
    auto *completion = waitForTopLevel<dpr::TaskCompletionDialog>();
    QVERIFY(completion);
    QTest::keyClicks(completion->remarkField(), QStringLiteral("Beams deshuttered, props stacked at the east gate"));
    QVERIFY(completion->press(QStringLiteral("SUBMIT")));
    QVERIFY(b.waitFor(QStringLiteral("ws-set-dpr-completed-task")));
    QCOMPARE(b.last(QStringLiteral("ws-set-dpr-completed-task")).field("dpr_task_id"), QStringLiteral("7100"));
    auto *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Task Completed Successfully."));
    // The walk is back on the task list only after this message is confirmed, with the details
    // page gone as well.
    QVERIFY(done->press(QStringLiteral("Okay")));
    QCOMPARE(demoPage<dpr::TaskListScreen>(), tasks);
    QVERIFY(b.waitFor(QStringLiteral("ws-get-dpr-task-list"), listRequests + 1));
    // Offset 0 shows that the list was reloaded from its start rather than continued.
    QCOMPARE(b.last(QStringLiteral("ws-get-dpr-task-list")).field("offset"), QStringLiteral("0"));

    // Leaving the task list does not reload the slab list.
    ui::Navigator::instance().popPage(tasks);
    QCOMPARE(demoPage<rcc::RccStructure>(), slabs);
    // Gives an unwanted reload time to be sent. Comparing at once could pass before such a request
    // was counted.
    QTest::qWait(100);
    QCOMPARE(b.count(QStringLiteral("ws-project-rcc-slab-new")), slabRequests);
}

ORVANE_TEST_MAIN(TstDprDemo)
#include "tst_dprdemo.moc"
