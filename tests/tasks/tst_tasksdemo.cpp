// One walk through the task screens against the demo backend's own fixture
// files with the program's registrations and theme: the hub's "Task Manager"
// tile, the dashboard, the "MY TASK" bar, a task, its extension history, its
// completion with a photo, and the list asking again. Screenshots of every
// step go to screenshots/tasks-demo-*.png.

#include "DemoWalk.h"
#include "TestMain.h"
#include "DemoFixtures.h"
#include "TaskTestSupport.h"

#include "core/Preferences.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/tasks/AssignMeeting.h"
#include "modules/tasks/CreateNewMeeting.h"
#include "modules/tasks/MeetingDetailsScreen.h"
#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskManagerScreen.h"
#include "modules/tasks/TaskRemarks.h"
#include "modules/tasks/Tasks.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::testing;
using namespace orvane::testing::tasktest;

// Drives the screens as a user would: it opens a page, waits until its data has arrived, clicks
// through to the next page, and compares both what is shown and what the backend was sent. Both
// walks share one DemoWalk, with its window and backend, and one screenshot counter. In the first
// walk each step starts from the page the step before left on top, so steps can't be reordered.
// The second clears the navigator and opens its own dashboard, but the backend stays the same, so
// repeated requests are mostly counted against a number taken just before the action.
class TstTasksDemo : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DemoWalk> h;
    // Holds the photo that the completion step picks; the directory and its contents are deleted
    // together with the test object.
    QTemporaryDir files;
    // Raised before use and never reset, so the first picture is 01 and the numbers run on through
    // both walks in the order the steps happen.
    int shot = 0;

    // Without a widget the whole window is taken; a dialog is a top-level window of its own and
    // has to be passed in. The first call, with "dashboard", gives "tasks-demo-01-dashboard".
    void snap(const QString &what, QWidget *w = nullptr)
    {
        QTest::qWait(300); // pictures from the media folder arrive and paint
        screenshot(w ? w : h->window(), QStringLiteral("tasks-demo-%1-%2").arg(++shot, 2, 10, QLatin1Char('0')).arg(what));
    }

    QString source(const QString &rel) const { return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QLatin1Char('/') + rel; }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<DemoWalk>();
        // A failed check here makes Qt Test skip the walks, so none of them runs without a place
        // for the photo.
        QVERIFY(files.isValid());
        // The permissions request further down must carry this same id as its assign_to_id.
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        h.reset();
    }

    // Pages that are returned to are compared by pointer with the one seen earlier, which proves
    // that going back uncovers the same instance instead of building a new one.
    void fromTheHubToACompletedTask()
    {
        auto &b = h->backend();
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        QWidget *hubScreen = new projects::WorkProgressList(ctx);
        QVERIFY(hubScreen);
        h->show(hubScreen);
        auto *hub = qobject_cast<projects::WorkProgressList *>(hubScreen);
        projects::GridList *tile = nullptr;
        // The tiles may not be there yet when the hub is shown, so the search is repeated until
        // the title turns up or the wait gives up.
        QVERIFY(waitUntil([&] {
            for (projects::GridList *t : hub->tiles())
                if (t->item().titleText() == QLatin1String("Task Manager"))
                    tile = t;
            return tile != nullptr;
        }));
        // Clicks at mid-width, 20 pixels below the tile's top edge, not at its centre; the point
        // has to stay inside the tile.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));

        // ---- the dashboard: Asha's counts and the six tiles ----
        auto *dash = waitForPage<tasks::TaskCountScreen>();
        // QVERIFY leaves the walk when it fails, so a page that never came is not dereferenced
        // below.
        QVERIFY(dash);
        QVERIFY(waitUntil([&] { return dash->tiles().size() == 6; }));
        QCOMPARE(dash->bottomBarText(), QStringLiteral("MY TASK (3 / 8)"));
        // The id was only given to the hub's context, so this shows that the context travels on to
        // the dashboard's request.
        QCOMPARE(b.last(QStringLiteral("ws-task-count")).field(QStringLiteral("project_id")), QStringLiteral("101"));
        snap(QStringLiteral("dashboard"));
        dash->selectTab(tasks::TaskCountScreen::Tab::MyMeetings);
        QVERIFY(waitUntil([&] { return dash->meetingRows().size() == 3; }));
        snap(QStringLiteral("meetings"));
        dash->selectTab(tasks::TaskCountScreen::Tab::MyTask);

        // ---- the Permissions tile: Asha's own three permissions ----
        QCOMPARE(dash->tiles().size(), 6);
        tapWidget(dash->tiles().at(5));
        auto *permissions = waitForPage<legal::TrackPermissionList>();
        QVERIFY(permissions);
        // The names are read only after the answer is in; before that an empty list would say
        // nothing.
        QVERIFY(waitUntil([&] { return permissions->answered(); }));
        QCOMPARE(b.last(QStringLiteral("ws-get-project-permission")).field(QStringLiteral("assign_to_id")), QStringLiteral("501"));
        QStringList names;
        // A permission without a name becomes an empty entry, so the comparison fails with a
        // readable list instead of an access to an empty optional.
        for (const legal::PermissionDetail &p : permissions->permissions())
            names << p.permission_name.value_or(QString());
        QCOMPARE(names, QStringList({QStringLiteral("Last Approved Plan"), QStringLiteral("Fire NOC"),
                                     QStringLiteral("Lift Inspection Certificate")}));
        ui::Navigator::instance().pop();
        QCOMPARE(waitForPage<tasks::TaskCountScreen>(), dash);

        // ---- "MY TASK": the first twenty of Asha's tasks ----
        dash->bottomBar()->click();
        auto *list = waitForPage<tasks::TaskManagerScreen>();
        QVERIFY(list);
        // The row count alone is not enough: the loading cover must be gone too before the rows
        // are looked at and tapped.
        QVERIFY(waitUntil([&] { return list->tasks().size() == 20 && !ui::CustomLoading::isShowing(list); }));
        snap(QStringLiteral("task-list"));

        // ---- the first task with its history ----
        const auto rows = list->findChildren<QWidget *>(QStringLiteral("taskRow"));
        QWidget *first = nullptr;
        // Only visible rows count, because findChildren also returns hidden ones. There is no
        // break, so the last match is kept.
        for (QWidget *r : rows)
            if (r->isVisible() && showsText(r, QStringLiteral("Check shuttering of slab 5")))
                first = r;
        QVERIFY(first);
        tapWidget(first);
        auto *details = waitForPage<tasks::TaskDetailsScreen>();
        QVERIFY(details);
        QVERIFY(details->isFromTaskList());
        snap(QStringLiteral("task-details"));
        QVERIFY(clickButton(details, QStringLiteral("View Remarks")));
        auto *remarks = waitForPage<tasks::TaskRemarks>();
        QVERIFY(remarks);
        QVERIFY(waitUntil([&] { return remarks->rows().size() == 3; }));
        // Only the end of the address is compared, which leaves the server part in front of it
        // open.
        QVERIFY(remarks->documentTiles(0).first().address.toString().endsWith(QLatin1String("/images/task-extend/yard-delay-note.pdf")));
        snap(QStringLiteral("remarks"));
        ui::Navigator::instance().pop();
        QCOMPARE(waitForPage<tasks::TaskDetailsScreen>(), details);

        // ---- completed with a photo ----
        const int listAsked = b.count(QStringLiteral("ws-user-task-by-id-new"));
        QVERIFY(clickButton(details, QStringLiteral("COMPLETE TASK")));
        // The dialog is awaited among the top-level windows, not among the navigator's pages.
        auto *dialog = waitForTopLevel<tasks::CompletionDialog>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->remarkField(), QStringLiteral("Shuttering checked with the contractor."));
        // The copy gets an upper-case name so that the upload check below can tell that the picked
        // file's own name is sent unchanged.
        const QString photo = files.filePath(QStringLiteral("SHUTTERING.PNG"));
        QVERIFY(QFile::copy(source(QStringLiteral("tools/demo-backend/fixtures/media/images/task-img/slab5-shuttering.png")), photo));
        // The answer has to be queued before the add button is clicked, since that click is what
        // asks the picker for files.
        ui::FilePicker::queueAnswer({photo});
        dialog->files()->addButton()->click();
        QVERIFY(waitUntil([&] { return dialog->files()->count() == 1; }));
        snap(QStringLiteral("completion"), dialog);
        QVERIFY(clickButton(dialog, QStringLiteral("SUBMIT")));
        QVERIFY(b.waitFor(QStringLiteral("ws-task-completed-by-user")));
        const auto sent = b.last(QStringLiteral("ws-task-completed-by-user"));
        // The number belongs to the row found by its text, so this ties the tapped row to the task
        // that was completed.
        QCOMPARE(sent.field(QStringLiteral("task_id")), QStringLiteral("1001"));
        QCOMPARE(sent.fileParts().first().fileName, QStringLiteral("SHUTTERING.PNG"));
        QCOMPARE(openMessage(), QStringLiteral("Task Completed Successfully."));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));

        // ---- back on the list, which asks again ----
        QCOMPARE(waitForPage<tasks::TaskManagerScreen>(), list);
        // listAsked was read before COMPLETE TASK was pressed. If it was 1, this waits for the
        // second request, so the first load can't satisfy it.
        QVERIFY(b.waitFor(QStringLiteral("ws-user-task-by-id-new"), listAsked + 1));
        // Offset 0 shows that the list starts over from its first page and does not continue after
        // the twenty rows it holds.
        QCOMPARE(b.last(QStringLiteral("ws-user-task-by-id-new")).field(QStringLiteral("offset")), QStringLiteral("0"));
        // The twenty old rows could satisfy the size check at once; the loading check is what
        // covers the reload.
        QVERIFY(waitUntil([&] { return list->tasks().size() == 20 && !ui::CustomLoading::isShowing(list); }));
        snap(QStringLiteral("list-again"));
    }

    // Expects three meetings at the start and leaves a fourth in the backend, so anything added
    // after it has to reckon with four.
    void aNewMeetingAndASharedOne()
    {
        auto &b = h->backend();
        closeAllDialogs();
        // Removes the pages left by the walk before, so that waitForPage can't meet its old
        // dashboard.
        ui::Navigator::instance().clear();
        // The registry picks the screen by the type of the arguments; the cast gives null if
        // another kind of widget comes back.
        auto *dash = qobject_cast<tasks::TaskCountScreen *>(ui::ScreenRegistry::instance().create(
            tasks::TaskDashboardArgs{},
            ProjectContext{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A")}));
        QVERIFY(dash);
        h->show(dash);
        dash->selectTab(tasks::TaskCountScreen::Tab::MyMeetings);
        QVERIFY(waitUntil([&] { return dash->meetingRows().size() == 3; }));

        // ---- "CREATE NEW MEETING" with two participants ----
        QVERIFY(clickButton(dash, QStringLiteral("CREATE NEW MEETING")));
        auto *page = waitForPage<tasks::CreateNewMeeting>();
        QVERIFY(page);
        // The picker lines tapped below index into these members, so they must have arrived first.
        QVERIFY(waitUntil([&] { return page->members().size() == 8; }));
        QTest::keyClicks(page->titleField(), QStringLiteral("Lift shaft review"));
        QTest::mouseClick(page->participantsField(), Qt::LeftButton);
        auto *picker = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(picker);
        QVERIFY(picker->tapLine(2));
        QVERIFY(picker->tapLine(5));
        snap(QStringLiteral("new-meeting-picker"), picker);
        QVERIFY(picker->press(QStringLiteral("Close")));
        QCOMPARE(page->participantsField()->text(), QStringLiteral("Ravi Kumar,Kavita Nair"));
        snap(QStringLiteral("new-meeting"));
        QVERIFY(clickButton(page, QStringLiteral("ADD TASK")));

        // ---- its first task ----
        auto *task = waitForPage<tasks::AssignMeeting>();
        QVERIFY(task);
        // Counted from today, so the deadline lies ahead on whatever day the test runs.
        task->setDeadline(QDate::currentDate().addDays(7));
        QTest::mouseClick(task->assignField(), Qt::LeftButton);
        picker = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->lines(), QStringList({QStringLiteral("Ravi Kumar"), QStringLiteral("Kavita Nair")}));
        QVERIFY(picker->tapLine(1));
        QVERIFY(picker->press(QStringLiteral("Close")));
        QTest::keyClicks(task->taskField(), QStringLiteral("Check shaft verticality"));
        snap(QStringLiteral("meeting-task"));
        const int meetingsAsked = b.count(QStringLiteral("ws-list-metting-by-user-new"));
        QVERIFY(clickButton(task, QStringLiteral("ASSIGN")));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-creat-new-metting")));
        const auto created = b.last(QStringLiteral("ws-creat-new-metting"));
        // The field names are looked up exactly as written, so their spelling must stay as the
        // request has it.
        QCOMPARE(created.field(QStringLiteral("metting_tilte")), QStringLiteral("Lift shaft review"));
        QCOMPARE(created.field(QStringLiteral("partician_details")), QStringLiteral("601,702"));
        QCOMPARE(openMessage(), QStringLiteral("Assigned Task Successfully."));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));

        // ---- back on the dashboard, which asks for the meetings again ----
        QCOMPARE(waitForPage<tasks::TaskCountScreen>(), dash);
        QVERIFY(b.waitFor(QStringLiteral("ws-list-metting-by-user-new"), meetingsAsked + 1));

        // ---- the new meeting on top of the demo's three (the demo keeps
        // what was created); then one of those, shared with one more member ----
        QVERIFY(waitUntil([&] { return dash->meetingRows().size() == 4; }));
        QVERIFY(showsText(dash->meetingRows().first(), QStringLiteral("Lift shaft review")));
        // Row 0 is the new meeting, so row 1 is the first of the three that were there before.
        tapWidget(dash->meetingRows().at(1));
        auto *details = waitForPage<tasks::MeetingDetailsScreen>();
        QVERIFY(details);
        // Both parts are awaited: the task rows for the picture, and the candidates for the share
        // dialog.
        QVERIFY(waitUntil([&] { return details->taskRows().size() == 3 && details->shareCandidates().size() == 8; }));
        QCOMPARE(details->shareWith(), QStringLiteral("Vikram Shah,Meera Joshi"));
        snap(QStringLiteral("meeting-details"));
        details->shareAction()->click();
        auto *share = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(share);
        QCOMPARE(share->title(), QStringLiteral("Share Meeting"));
        QTest::keyClicks(share->searchField(), QStringLiteral("rao"));
        QCOMPARE(share->shownLines(), QList<int>({4}));
        QVERIFY(share->tapLine(4));
        snap(QStringLiteral("share"), share);
        QVERIFY(share->press(QStringLiteral("Add")));
        QVERIFY(b.waitFor(QStringLiteral("ws-share-metting-with-other")));
        // The request carries the whole list of people, not just the addition: three ids, where
        // the page named two people before the share.
        QCOMPARE(b.last(QStringLiteral("ws-share-metting-with-other")).field(QStringLiteral("share_user")), QStringLiteral("502,602,701"));
        QCOMPARE(openMessage(), QStringLiteral("Successfully shared this meeting with selected members."));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        // The first request came from opening the page; the second shows that the details are
        // fetched again after sharing.
        QVERIFY(b.waitFor(QStringLiteral("ws-metting-details-by-user"), 2));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc file must be included below,
// after the class is complete.
ORVANE_TEST_MAIN(TstTasksDemo)
#include "tst_tasksdemo.moc"
