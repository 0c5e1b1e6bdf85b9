// The task screens driven as a person would against the fake backend: the
// dashboard (counts, tiles, meetings, deletion), the user's task list (fields,
// paging, search, filter), completing a task, asking for a later deadline and
// the extension history. Each test checks the exact operations and fields.

#include "TestMain.h"
#include "TaskTestSupport.h"

#include "core/Preferences.h"
#include "modules/dpr/Dpr.h"
#include "modules/tasks/ExtendDeadlinePage.h"
#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/TaskManagerScreen.h"
#include "modules/tasks/TaskRemarks.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/PagedListView.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/Seams.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::tasks;
using namespace orvane::testing;
using namespace orvane::testing::tasktest;
using Reply = FakeBackend::Reply;

namespace {

// All figures are strings, as the screen has to parse them. The stats, the bottom bar text and the
// "23" checked in dashboardCountsTilesAndMeetings are worked out from these rows, so a figure
// changed here must be changed there too.
QByteArray countsBody()
{
    return R"({"Response":{"error_code":"0","msg":"ok","assign_to_id":"501","task_arr":[
        {"id":"1","name":"My Task","details":{"total_my_task":"8","comp_my_task":"3","pend_my_task":"5","extended_task":"1"}},
        {"id":"2","name":"Site Tasks","details":{"total_my_task":"6","comp_my_task":"4","pend_my_task":"2","extended_task":"0"}},
        {"id":"6","name":"S.O.P","details":{"total_my_task":"9","comp_my_task":"6","pend_my_task":"x","extended_task":"0"}}]}})";
}

// Ids follow the position in the list: the first title gets 301, the second 302, and
// meetingDeletion relies on that. Titles go into the JSON unescaped, so a title must not hold a
// quote or a backslash. An empty list gives an empty array.
QByteArray meetingsBody(const QStringList &titles)
{
    QByteArray rows;
    for (int i = 0; i < titles.size(); ++i) {
        if (i)
            rows += ',';
        // Each raw string ends with the quote that opens a value, and the next one starts with the
        // quote that closes it. Drop either and the body is no longer valid JSON.
        rows += R"({"metting_id":")" + QByteArray::number(301 + i) + R"(","metting_title":")" + titles.at(i).toUtf8() +
                R"(","metting_create":"02-12-2026","participants":"Asha Patil,Ravi Kumar","taskcomple_details":"1/3"})";
    }
    return R"({"Response":{"error_code":"0","msg":"ok","metting_data":[)" + rows + "]}}";
}

// The id travels as a string, and the title is pasted in unescaped. The brackets around the done
// choice are needed because + binds tighter than ?:.
QByteArray taskJson(int id, const QString &title, bool done = false)
{
    return R"({"task_id":")" + QByteArray::number(id) + R"(","task_title":")" + title.toUtf8() +
           R"(","task_deadline":"20-12-2026","task_create_at":"01-12-2026","assign_to":"Asha Patil","assign_by":"Vikram Shah",)"
           R"("task_complete_status":")" + (done ? "1" : "0") + R"("})";
}

// Builds count tasks whose ids and titles both run on from first: (21, 6, "0") gives "Task 21" to
// "Task 26". The offset is the one the answer hands back for the next page, with "0" meaning there
// is none. The pending total stays 17 whatever the count, so a test can tell it from the number of
// rows.
QByteArray taskPage(int first, int count, const QString &offset, const QString &prefix = QStringLiteral("Task"))
{
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        if (i)
            rows += ',';
        rows += taskJson(first + i, prefix + QLatin1Char(' ') + QString::number(first + i));
    }
    return R"({"Response":{"error_code":"0","msg":"ok","total_task_pending":"17","user_task":[)" + rows +
           R"(],"offset":")" + offset.toUtf8() + R"("}})";
}

// The path and the remark are put between quotes, but documents goes in as it is, so the caller
// must pass a complete JSON array.
QByteArray historyBody(const QByteArray &filePath, const QByteArray &remark, const QByteArray &documents)
{
    return R"({"Response":{"error_code":"0","msg":"ok","file_path":")" + filePath +
           R"(","extend_task_details":[{"task_extend_date":"08-12-2026","task_extend_remak":")" + remark +
           R"(","extended_by":"Asha Patil","created_date":"01-12-2026","documents":)" + documents + "}]}}";
}

// A task still open (status "0") with one picture and one earlier extension. Tests that need
// another state change their own copy, as completedTaskShowsItsFiles does.
UserTask openTask(const QString &id = QStringLiteral("1001"))
{
    UserTask t;
    t.task_id = id;
    t.task_title = QStringLiteral("Check shuttering of slab 5");
    t.task_deadline = QStringLiteral("20-12-2026");
    t.task_create_at = QStringLiteral("01-12-2026");
    t.assign_by = QStringLiteral("Vikram Shah");
    t.assign_to = QStringLiteral("Asha Patil");
    t.task_complete_status = QStringLiteral("0");
    t.images = {QStringLiteral("slab5-shuttering.png")};
    t.task_extend_details = {TaskExtendDetail{QStringLiteral("08-12-2026"), QStringLiteral("Asha Patil")}};
    return t;
}

// Keeps the order of the list, so comparing the result with a QStringList checks which tasks are
// there and also how they are sorted.
QStringList taskTitles(TaskManagerScreen *s)
{
    QStringList out;
    for (const UserTask &t : s->tasks())
        out << textOf(t.task_title);
    return out;
}

} // namespace

// The tests share one harness and one folder, and init() puts the harness, the backend's records
// and the preferences back before each of them. A test sets its special answers first, shows a
// screen, acts on it, and then reads what the backend recorded.
class TstTaskScreens : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase and released in cleanupTestCase, so it is gone before the members of
    // this object are destroyed and the folder below is removed.
    std::unique_ptr<ScreenHarness> h;
    // Holds the pictures the upload tests attach. It lasts for the whole run, so files written by
    // one test are still there for the next; PLAN.PNG is used by two of them.
    QTemporaryDir files;

private Q_SLOTS:
    // Qt Test runs this once before the first test. If the folder could not be made, the failed
    // check here keeps the tests from running at all.
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(files.isValid());
    }
    // Runs before every test function, and before every data row of the data-driven ones. Clearing
    // the requests lets each test count from zero, which checks such as "exactly one upload"
    // depend on.
    void init()
    {
        h->reset();
        h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        // Must be set each time, because dashboardWithoutPhoneAsksNothing removes it and the
        // dashboard sends no count request without it.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        h->backend().on(QStringLiteral("ws-task-count"), FakeBackend::json(countsBody()));
        // The standing answer: two meetings, 301 and 302. Tests that need something else put their
        // own answer over it or queue one in front of it.
        h->backend().on(QStringLiteral("ws-list-metting-by-user-new"), FakeBackend::json(meetingsBody({QStringLiteral("Slab 5 pour readiness"), QStringLiteral("Weekly review")})));
    }
    // Runs after a failed test as well. The opener handlers set by tests capture local lists by
    // reference, so they have to be dropped here before a later test could call one whose list is
    // gone.
    void cleanup()
    {
        closeAllDialogs();
        ui::SystemOpener::setHandler({});
    }
    // This is the unique_ptr's reset, which destroys the harness. The h->reset() in init() is the
    // harness's own and keeps it alive.
    void cleanupTestCase() { h.reset(); }

    void dashboardCountsTilesAndMeetings()
    {
        auto &b = h->backend();
        auto *s = new TaskCountScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-task-count")));
        // QStringList compares item by item, so an extra key, a lost key or a changed order fails
        // here.
        QCOMPARE(callerKeys(b.last(QStringLiteral("ws-task-count"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id")}));
        QCOMPARE(b.last(QStringLiteral("ws-task-count")).field(QStringLiteral("towar_id")), QStringLiteral("201"));
        // Three rows come back but two tiles are expected, while the totals on the next line still
        // take in all three.
        QVERIFY(waitUntil([&] { return s->tiles().size() == 2; }));
        // Sums over the rows: 8 + 6 + 9 = 23 tasks, 3 + 4 + 6 = 13 completed, 5 + 2 = 7 pending
        // and 1 + 0 + 0 = 1 extended.
        QCOMPARE(s->stats(), (TaskStats{23, 13, 7, 1})); // "x" pending adds nothing
        // These are the completed and total figures of the "My Task" row alone, not the sums 13
        // and 23.
        QCOMPARE(s->bottomBarText(), QStringLiteral("MY TASK (3 / 8)"));
        QVERIFY(showsText(s, QStringLiteral("SKYLINE HEIGHTS - TOWER A")));
        QVERIFY(showsText(s, QStringLiteral("23")));
        screenshot(h->window(), QStringLiteral("tasks-dashboard"));

        // A tile whose screen is registered opens it with the assignee.
        std::optional<dpr::TaskListArgs> seen;
        QString seenProject;
        // The factory stands in for the real list screen. It records what it was given and returns
        // a blank page, so the test sees the arguments without needing the other module.
        ui::ScreenRegistry::instance().add<dpr::TaskListArgs>([&](const dpr::TaskListArgs &args, const ProjectContext &ctx) -> QWidget * {
            seen = args;
            seenProject = ctx.projectId;
            return new QWidget;
        });
        tapWidget(s->tiles().first());
        // Still empty if the factory never ran, so this must pass before seen is read on the next
        // line.
        QVERIFY(seen);
        QCOMPARE(seen->assignToId, std::optional<QString>(QStringLiteral("501")));
        QCOMPARE(seenProject, QStringLiteral("101"));
        ui::Navigator::instance().pop();
        // The dashboard has to be the current page again before its tabs are used.
        QVERIFY(waitForPage<TaskCountScreen>());

        // "MY MEETINGS" asks every time it is chosen.
        s->selectTab(TaskCountScreen::Tab::MyMeetings);
        QVERIFY(waitUntil([&] { return s->meetingRows().size() == 2; }));
        // The search_data key is sent even though nothing has been searched for.
        QCOMPARE(callerKeys(b.last(QStringLiteral("ws-list-metting-by-user-new"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"), QStringLiteral("search_data")}));
        QCOMPARE(s->bottomBarText(), QStringLiteral("CREATE NEW MEETING"));
        screenshot(h->window(), QStringLiteral("tasks-dashboard-meetings"));
    }

    // With no phone number stored the dashboard must send no count request and leave its bottom
    // bar blank.
    void dashboardWithoutPhoneAsksNothing()
    {
        Preferences::instance().remove(PrefKey::mobileNo);
        auto *s = new TaskCountScreen(QStringLiteral("101"), QString(), QStringLiteral("Skyline Heights"), QString());
        h->show(s);
        // A request that should not happen cannot be waited for, so the test gives a stray one a
        // moment to show up before counting.
        QTest::qWait(100);
        QCOMPARE(h->backend().count(QStringLiteral("ws-task-count")), 0);
        QCOMPARE(s->bottomBarText(), QString());
    }

    // The refetches column says how many further list requests must follow once the message is
    // closed: one after a deletion, none after a refusal. QFETCH looks the columns up by name and
    // type, so both must match the test below.
    void meetingDeletion_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("refetches");
        QTest::newRow("deleted") << QByteArray(R"({"Response":{"error_code":"0","msg":"Deleted"}})")
                                 << QStringLiteral("Task Deleted Successfully.") << 1;
        QTest::newRow("refused") << QByteArray(R"({"Response":{"error_code":"1","msg":"This meeting has open tasks."}})")
                                 << QStringLiteral("This meeting has open tasks.") << 0;
    }
    // The backend goes on answering with both meetings even after a deletion, so the number of
    // rows proves nothing about it. What tells the two cases apart is the message and the count of
    // list requests.
    void meetingDeletion()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(int, refetches);
        auto &b = h->backend();
        b.on(QStringLiteral("ws-delete-metting-task-by-id"), FakeBackend::json(answer));
        auto *s = new TaskCountScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        s->selectTab(TaskCountScreen::Tab::MyMeetings);
        QVERIFY(waitUntil([&] { return s->meetingRows().size() == 2; }));
        // Taken once the rows are shown, so the request that first filled the tab is not counted
        // as a refetch.
        const int before = b.count(QStringLiteral("ws-list-metting-by-user-new"));
        auto *bin = s->meetingRows().at(1)->findChild<QToolButton *>(QStringLiteral("deleteMeeting"));
        QVERIFY(bin);
        bin->click();
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-delete-metting-task-by-id")));
        const auto del = b.last(QStringLiteral("ws-delete-metting-task-by-id"));
        QCOMPARE(callerKeys(del), QStringList({QStringLiteral("user_id"), QStringLiteral("metting_id"), QStringLiteral("task_id")}));
        // The bin pressed was in row 1, counted from 0, which is the second meeting: 301 + 1 =
        // 302.
        QCOMPARE(del.field(QStringLiteral("metting_id")), QStringLiteral("302"));
        // Sent but empty: the key list above shows that it is there, and this shows that it has no
        // value.
        QCOMPARE(del.field(QStringLiteral("task_id")), QString());
        QCOMPARE(openMessage(), message);
        // Closed by a tap outside rather than "Okay": the list follows all the same.
        closeAllDialogs();
        // The refused row has no event to wait for, so both rows use the same fixed pause.
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-list-metting-by-user-new")) - before, refetches);
        QCOMPARE(s->meetings().size(), 2);
    }

    // Two requests are on their way at once and the first is answered last. The screen must keep
    // the answer to the later request, whatever order they arrive in.
    void olderMeetingsAnswerNeverWins()
    {
        auto &b = h->backend();
        auto *s = new TaskCountScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        Reply slow = FakeBackend::json(meetingsBody({QStringLiteral("Old one")}));
        slow.delayMs = 400;
        // Serves the next request alone. The second request falls back to the two meetings set in
        // init(), so one row or two shows which answer was used.
        b.onNext(QStringLiteral("ws-list-metting-by-user-new"), slow);
        s->selectTab(TaskCountScreen::Tab::MyMeetings);
        // Choosing the tab a second time sends a second request while the first is still held
        // back.
        s->selectTab(TaskCountScreen::Tab::MyMeetings);
        QVERIFY(b.waitFor(QStringLiteral("ws-list-metting-by-user-new"), 2));
        QVERIFY(waitUntil([&] { return s->meetingRows().size() == 2; }));
        QTest::qWait(600); // the slow first answer arrives now
        QCOMPARE(s->meetings().size(), 2);
        QCOMPARE(textOf(s->meetings().first().metting_title), QStringLiteral("Slab 5 pour readiness"));
    }

    void taskListPagesAndSearches()
    {
        auto &b = h->backend();
        // Answers by what is asked. Search text is looked at first, then offset "20" gets the last
        // six tasks, and anything else, offset "0" included, gets the first twenty.
        b.on(QStringLiteral("ws-user-task-by-id-new"), [](const FakeBackend::Request &r) {
            // The search answer hands back offset "2", not "0", so the last check of this test
            // shows that a search ends after one page whatever offset comes with it.
            if (!r.field(QStringLiteral("search_data")).isEmpty())
                return FakeBackend::json(taskPage(500, 2, QStringLiteral("2"), QStringLiteral("Slab")));
            if (r.field(QStringLiteral("offset")) == QLatin1String("20"))
                return FakeBackend::json(taskPage(21, 6, QStringLiteral("0")));
            return FakeBackend::json(taskPage(1, 20, QStringLiteral("20")));
        });
        auto *s = new TaskManagerScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        // Twenty rows alone are not enough; the loading cover must be gone too, so that the steps
        // below start from a settled screen.
        QVERIFY(waitUntil([&] { return s->tasks().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        const auto first = b.last(QStringLiteral("ws-user-task-by-id-new"));
        QCOMPARE(callerKeys(first), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                                   QStringLiteral("offset"), QStringLiteral("search_data"), QStringLiteral("limit"),
                                                   QStringLiteral("fillter_status")}));
        QCOMPARE(first.field(QStringLiteral("offset")), QStringLiteral("0"));
        QCOMPARE(first.field(QStringLiteral("limit")), QStringLiteral("20"));
        // The figure comes from the answer's total_task_pending, not from the twenty rows on the
        // screen.
        QVERIFY(showsText(s, QStringLiteral("Total Task Remaining : 17")));
        screenshot(h->window(), QStringLiteral("tasks-list"));

        // Load more appends; the answer's "0" ends the list.
        s->list()->controller()->loadMore();
        // The second page is added to the first: 20 + 6 = 26.
        QVERIFY(waitUntil([&] { return s->tasks().size() == 26; }));
        QCOMPARE(b.last(QStringLiteral("ws-user-task-by-id-new")).field(QStringLiteral("offset")), QStringLiteral("20"));
        QVERIFY(!s->list()->controller()->hasMore());
        // Remembered so that the next lines can show that loading more at the end of the list
        // sends nothing.
        const int asked = b.count(QStringLiteral("ws-user-task-by-id-new"));
        s->list()->controller()->loadMore();
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-user-task-by-id-new")), asked);

        // A refresh replaces: page one is not there twice.
        s->list()->controller()->refresh();
        QVERIFY(waitUntil([&] { return b.count(QStringLiteral("ws-user-task-by-id-new")) == asked + 1 && !ui::CustomLoading::isShowing(s); }));
        // Had the refresh appended, there would be 26 + 20 = 46 rows and "Task 1" would appear
        // twice.
        QVERIFY(waitUntil([&] { return s->tasks().size() == 20; }));
        QCOMPARE(taskTitles(s).count(QStringLiteral("Task 1")), 1);

        // A search answer that a newer search has overtaken is dropped.
        Reply stale = FakeBackend::json(taskPage(900, 1, QStringLiteral("0"), QStringLiteral("Stale")));
        stale.delayMs = 500;
        // Used up by the first search, "sla". The second search reaches the handler above, which
        // answers at once.
        b.onNext(QStringLiteral("ws-user-task-by-id-new"), stale);
        s->searchField()->setText(QStringLiteral("  sla"));
        // Sends the search now instead of waiting for the typing pause. Without it the second text
        // could replace the first before anything was sent, and there would be no older answer to
        // drop.
        s->searchDebounce()->flush();
        s->searchField()->setText(QStringLiteral("slab "));
        s->searchDebounce()->flush();
        QVERIFY(waitUntil([&] { return taskTitles(s) == QStringList({QStringLiteral("Slab 500"), QStringLiteral("Slab 501")}); }));
        // The field held "slab " with a space at the end, so the text is trimmed before it is
        // sent.
        QCOMPARE(b.last(QStringLiteral("ws-user-task-by-id-new")).field(QStringLiteral("search_data")), QStringLiteral("slab"));
        // Longer than the 500 ms delay of the stale answer, so that answer has had its chance to
        // overwrite the list before the titles are compared again.
        QTest::qWait(700);
        QCOMPARE(taskTitles(s), QStringList({QStringLiteral("Slab 500"), QStringLiteral("Slab 501")}));
        // A search result is one page.
        QVERIFY(!s->list()->controller()->hasMore());
    }

    // The before column is the filter already in force, empty for none. The line column is the
    // dialog line to tap: 0 for all, 1 for pending, 2 for completed. The sent column is the status
    // the next request must carry, empty when no filter applies.
    void taskFilter_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("sent");
        QTest::newRow("pending") << QString() << 1 << QStringLiteral("0");
        QTest::newRow("completed") << QString() << 2 << QStringLiteral("1");
        // Tapping the filter that is already on switches it off, so an empty status is sent rather
        // than "0" again.
        QTest::newRow("pending again clears") << QStringLiteral("0") << 1 << QString();
        QTest::newRow("all") << QStringLiteral("1") << 0 << QString();
    }
    void taskFilter()
    {
        QFETCH(QString, before);
        QFETCH(int, line);
        QFETCH(QString, sent);
        auto &b = h->backend();
        b.on(QStringLiteral("ws-user-task-by-id-new"), FakeBackend::json(taskPage(1, 3, QStringLiteral("0"))));
        auto *s = new TaskManagerScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-user-task-by-id-new")));
        // Setting the earlier filter sends a request of its own. It has to be waited for here, or
        // it could be taken for the one the dialog causes.
        if (!before.isEmpty()) {
            s->choose(before);
            QVERIFY(b.waitFor(QStringLiteral("ws-user-task-by-id-new"), 2));
        }
        const int asked = b.count(QStringLiteral("ws-user-task-by-id-new"));
        QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
        s->selectMyTaskFilterModal();
        auto *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("MY TASK FILTER"));
        if (line == 1 && before.isEmpty())
            screenshot(h->window(), QStringLiteral("tasks-list-filter"));
        QVERIFY(d->tapLine(line));
        // The count includes earlier requests, so asked + 1 means one more than before the dialog
        // was opened.
        QVERIFY(b.waitFor(QStringLiteral("ws-user-task-by-id-new"), asked + 1));
        QCOMPARE(b.last(QStringLiteral("ws-user-task-by-id-new")).field(QStringLiteral("fillter_status")), sent);
        // A new filter starts again from the first page.
        QCOMPARE(b.last(QStringLiteral("ws-user-task-by-id-new")).field(QStringLiteral("offset")), QStringLiteral("0"));
    }

    // Follows a completion from the dialog to the closed page. Submitting is tried three times,
    // and just one upload may reach the backend.
    void completionUpload()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-task-completed-by-user"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok"}})"));
        // A blank page beneath the details, so the end of the test can show that "Okay" closes one
        // page and no more.
        auto *list = new QWidget;
        h->show(list);
        auto *s = new TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                        QStringLiteral("Tower A"), openTask(), true);
        h->show(s);
        QVERIFY(showsText(s, QStringLiteral("Check shuttering of slab 5")));
        screenshot(h->window(), QStringLiteral("tasks-details-open"));
        // The two names cover an upper-case extension and a space, and both must arrive unchanged
        // in the upload.
        const QString plan = pictureFile(files.path(), QStringLiteral("PLAN.PNG"));
        const QString site = pictureFile(files.path(), QStringLiteral("site photo.jpg"));

        CompletionDialog *d = s->openCompletion();
        QVERIFY(d);
        d->remarkField()->setPlainText(QStringLiteral("Shuttering checked, props aligned."));
        d->files()->addPath(plan);
        d->files()->addPath(site);
        QCOMPARE(d->files()->count(), 2); // an upper-case extension gets its tile like any other
        QTest::qWait(100);
        screenshot(d, QStringLiteral("tasks-completion-dialog"));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        s->markTaskComplete(); // a second press while the first is on its way
        QVERIFY(b.waitFor(QStringLiteral("ws-task-completed-by-user")));
        QCOMPARE(openMessage(), QStringLiteral("Task Completed Successfully."));
        s->markTaskComplete(); // and one after the success
        // After a success neither action comes back: the task can be neither completed again nor
        // extended from this page.
        QVERIFY(!s->completeButton()->isEnabled());
        QVERIFY(!s->extendButton()->isEnabled());
        // Gives a second upload time to appear before the count is taken.
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-task-completed-by-user")), 1);

        const auto req = b.last(QStringLiteral("ws-task-completed-by-user"));
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("task_id"), QStringLiteral("task_remark"), QStringLiteral("task_status")}));
        QCOMPARE(req.field(QStringLiteral("task_id")), QStringLiteral("1001"));
        QCOMPARE(req.field(QStringLiteral("task_remark")), QStringLiteral("Shuttering checked, props aligned."));
        QCOMPARE(req.field(QStringLiteral("task_status")), QStringLiteral("1"));
        const auto fileParts = req.fileParts();
        QCOMPARE(fileParts.size(), 2);
        QCOMPARE(fileParts.at(0).name, QStringLiteral("task_document[]"));
        QCOMPARE(fileParts.at(0).fileName, QStringLiteral("PLAN.PNG"));
        // The type is "application/pdf/" followed by the extension in lower case, so PLAN.PNG
        // gives "application/pdf/png" while the file name keeps its capitals.
        QCOMPARE(fileParts.at(0).contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(fileParts.at(1).fileName, QStringLiteral("site photo.jpg"));
        QCOMPARE(fileParts.at(1).contentType, QStringLiteral("application/pdf/jpg"));
        QVERIFY(req.header("Authorization").isEmpty());
        QVERIFY(!req.fields.contains(QStringLiteral("device_details")));

        // "Okay" closes the details; the task list beneath stays.
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == list; }));
    }

    // A refusal must leave the user able to try again: the loading cover goes, the button works,
    // the page stays and what was filled in is kept.
    void completionRefusedKeepsTheForm()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-task-completed-by-user"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"Task is already closed."}})"));
        auto *s = new TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                        QStringLiteral("Tower A"), openTask(QStringLiteral("1009")), true);
        h->show(s);
        CompletionDialog *d = s->openCompletion();
        d->remarkField()->setPlainText(QStringLiteral("Done"));
        d->files()->addPath(pictureFile(files.path(), QStringLiteral("a.png")));
        QVERIFY(d->press(QStringLiteral("SUBMIT")));
        QCOMPARE(openMessage(), QStringLiteral("Task is already closed."));
        QVERIFY(!ui::CustomLoading::isShowing(s));
        closeAllDialogs();
        QVERIFY(waitUntil([&] { return s->completeButton()->isEnabled(); }));
        QCOMPARE(ui::Navigator::instance().current(), s);
        // Opened again, the dialog still holds the remark and the file.
        d = s->openCompletion();
        QVERIFY(d);
        QCOMPARE(d->remarkField()->toPlainText(), QStringLiteral("Done"));
        QCOMPARE(d->files()->count(), 1);
    }

    void completedTaskShowsItsFiles()
    {
        UserTask t = openTask();
        t.task_complete_status = QStringLiteral("1");
        t.task_completed_by = QStringLiteral("Asha Patil");
        t.task_remark = QStringLiteral("Challan matches the delivered steel.");
        // One picture and one video, sorted by extension. The checks below expect each to land
        // under its own object name.
        t.complete_images = {QStringLiteral("steel-stack.png"), QStringLiteral("STEEL-UNLOAD.MP4")};
        QList<QUrl> opened;
        // Catches the address in a list instead of handing it to the system, so no outside program
        // starts. The list must outlive the handler, which cleanup() removes.
        ui::SystemOpener::setHandler([&](const QUrl &u) {
            opened << u;
            return true;
        });
        auto *s = new TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                        QStringLiteral("Tower A"), t, true);
        h->show(s);
        QVERIFY(showsText(s, QStringLiteral("TASK COMPLETED")));
        // A completed task has no button at all, so the accessor gives null; after a fresh
        // completion the button is still there but disabled.
        QVERIFY(!s->completeButton());
        QCOMPARE(s->findChildren<QWidget *>(QStringLiteral("completionImage")).size(), 1);
        const auto videos = s->findChildren<QWidget *>(QStringLiteral("completionVideo"));
        QCOMPARE(videos.size(), 1); // an upper-case .MP4 is a video
        tapWidget(videos.first());
        QCOMPARE(opened.size(), 1);
        // Compares the end alone, leaving out the server part. The file name must keep its
        // capitals in the address.
        QVERIFY(opened.first().toString().endsWith(QLatin1String("images/task-document/STEEL-UNLOAD.MP4")));
        screenshot(h->window(), QStringLiteral("tasks-details-completed"));
    }

    // Three pages are stacked here: a blank list, the details and the extension page. The last
    // check needs the list at the bottom, since a success closes the two above it.
    void extensionUpload()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-task-extend-date-new"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok"}})"));
        auto *list = new QWidget;
        h->show(list);
        auto *details = new TaskDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                              QStringLiteral("Tower A"), openTask(), true);
        h->show(details);
        details->extendDeadline();
        auto *page = waitForPage<ExtendDeadlinePage>();
        QVERIFY(page);
        // Both checks at once.
        page->submit();
        QCOMPARE(page->dateMessage(), QStringLiteral("(Extend Date Cannot be Empty)"));
        QCOMPARE(page->remarkMessage(), QStringLiteral("(Remark Cannot be Empty)"));
        QCOMPARE(b.count(QStringLiteral("ws-task-extend-date-new")), 0);
        screenshot(h->window(), QStringLiteral("tasks-extension-checks"));

        // A day and a month below ten, and different from each other, show both the leading zeros
        // and the day-first order: 9 March becomes "09-03-2025".
        page->setDate(QDate(2025, 3, 9));
        QCOMPARE(page->dateText(), QStringLiteral("09-03-2025"));
        page->remarkField()->setPlainText(QStringLiteral("Rain on site"));
        page->images()->addPath(pictureFile(files.path(), QStringLiteral("PLAN.PNG")));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("tasks-extension"));
        page->submit();
        // Pressed again while the first upload is under way; the press further down comes after
        // the success. The count of 1 covers both.
        page->submit();
        QVERIFY(b.waitFor(QStringLiteral("ws-task-extend-date-new")));
        QCOMPARE(openMessage(), QStringLiteral("Extended Date Successfully."));
        page->submit();
        QVERIFY(!page->submitButton()->isEnabled());
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-task-extend-date-new")), 1);
        const auto req = b.last(QStringLiteral("ws-task-extend-date-new"));
        // Unlike the completion upload, this one also names the project and the tower.
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                                   QStringLiteral("task_id"), QStringLiteral("extend_remark"), QStringLiteral("extend_date")}));
        QCOMPARE(req.field(QStringLiteral("extend_date")), QStringLiteral("09-03-2025"));
        QCOMPARE(req.field(QStringLiteral("towar_id")), QStringLiteral("201"));
        QCOMPARE(req.fileParts().size(), 1);
        QCOMPARE(req.fileParts().first().name, QStringLiteral("extend_document[]"));
        QCOMPARE(req.fileParts().first().contentType, QStringLiteral("application/pdf/png"));
        QVERIFY(req.header("Authorization").isEmpty());
        // "Okay" closes the page and the details beneath.
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == list; }));
    }

    // As with a refused completion, the page must stay open and keep its contents, here shown on
    // its own without the details beneath.
    void extensionRefusedKeepsTheForm()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-task-extend-date-new"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"Task is already closed."}})"));
        auto *page = new ExtendDeadlinePage(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                            QStringLiteral("Tower A"), openTask(QStringLiteral("1009")));
        h->show(page);
        page->setDate(QDate::currentDate().addDays(3));
        page->remarkField()->setPlainText(QStringLiteral("Need more time"));
        page->submit();
        QCOMPARE(openMessage(), QStringLiteral("Task is already closed."));
        closeAllDialogs();
        QVERIFY(waitUntil([&] { return page->submitButton()->isEnabled(); }));
        QCOMPARE(page->remarkField()->toPlainText(), QStringLiteral("Need more time"));
        QCOMPARE(ui::Navigator::instance().current(), page);
        page->submit();
        // A second request shows that the guard against repeated presses is lifted after a
        // refusal. The date is not set again, and an empty one would have stopped the submit, so
        // it also shows that the date was kept.
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-task-extend-date-new"), 2));
    }

    // Checks how document addresses are put together from the answer's file_path and the document
    // names, and then that a path which is not a web address yields nothing that can be opened.
    void extensionHistory()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-task-extend-details"), FakeBackend::json(historyBody("http:" "//127.0.0.1:1/docs", "Material late",
            R"([{"document_name":"note 1.PDF","id":"1"},{"document_name":"site.png","id":"2"}])")));
        auto *s = new TaskRemarks(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"),
                                  QStringLiteral("1001"));
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-task-extend-details")));
        QCOMPARE(callerKeys(b.last(QStringLiteral("ws-task-extend-details"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("towar_id"), QStringLiteral("project_id"), QStringLiteral("task_id")}));
        QVERIFY(waitUntil([&] { return s->rows().size() == 1; }));
        QVERIFY(showsText(s, QStringLiteral("Material late")));
        const auto tiles = s->documentTiles(0);
        QCOMPARE(tiles.size(), 2);
        // The address is the path, a slash and the name. The space is encoded as %20, so "note
        // 1.PDF" ends in "note%201.PDF", where the last 1 belongs to the name.
        QCOMPARE(tiles.at(0).address.toEncoded(), QByteArray("http://127.0.0.1:1/docs/note%201.PDF"));
        // A tile may carry no kind of its own; then the kind is worked out from the name.
        QCOMPARE(tiles.at(0).kind.value_or(ui::DocumentOpener::kindOf(tiles.at(0).name)), ui::DocumentKind::Pdf); // an upper-case .PDF is a PDF
        screenshot(h->window(), QStringLiteral("tasks-remarks"));

        // A file: address from the answer opens nothing.
        b.on(QStringLiteral("ws-task-extend-details"), FakeBackend::json(historyBody("file:" "///etc", "x", R"([{"document_name":"passwd","id":"1"}])")));
        // Asks again on the same screen, which now gets the new answer.
        s->gettaskExtendDetails();
        // Both answers hold one row, so the row count cannot tell when the second has arrived; the
        // path can.
        QVERIFY(waitUntil([&] { return s->filePath() == QLatin1String("file:///etc"); }));
        // The screen keeps the path as it was sent, but the tile made from it gets no address.
        QVERIFY(s->documentTiles(0).first().address.isEmpty());
        QList<QUrl> opened;
        ui::SystemOpener::setHandler([&](const QUrl &u) {
            opened << u;
            return true;
        });
        auto *tilesDialog = s->viewDocumentsModal(0);
        QVERIFY(tilesDialog);
        QCOMPARE(tilesDialog->options().pictureSide, 150); // a picture stands 150 x 150
        tilesDialog->openTile(0);
        QTest::qWait(50);
        QVERIFY(opened.isEmpty());
        // No page was opened inside the program either, so the tap had no effect in both places.
        QCOMPARE(ui::Navigator::instance().current(), s);
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated .moc must be included here, after
// the class has been declared.
ORVANE_TEST_MAIN(TstTaskScreens)
#include "tst_taskscreens.moc"
