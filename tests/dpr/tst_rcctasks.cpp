// The RCC site tasks driven as a person would against the fake backend: the
// task list (paging by its own offset, search, tabs, filters, a restart that
// supersedes a page on its way), a task's details with its completion, the
// deadline extension and the remarks with their documents.

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/dpr/DprWidgets.h"
#include "modules/dpr/RccExtendDeadlinePage.h"
#include "ui/CalendarDateDialog.h"
#include "modules/dpr/RccTaskDetails.h"
#include "modules/dpr/RccTaskRecords.h"
#include "modules/dpr/RccTaskRemarks.h"
#include "modules/dpr/TaskListScreen.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::dpr;
using orvane::testing::FakeBackend;

namespace {

// These service names are the keys under which the fake backend looks up its answers and records
// its requests, so a wrong letter here would leave a test waiting for a request that never
// matches.
const QString kTasks = QStringLiteral("ws-get-dpr-task-list");
const QString kTaskDetails = QStringLiteral("ws-get-dpr-task-details");
const QString kComplete = QStringLiteral("ws-set-dpr-completed-task");
// This differs from the completion name by "-new" alone. The shorter name takes the completions
// and this one the extensions; with the two swapped, the request counts below would watch the
// wrong service.
const QString kExtend = QStringLiteral("ws-set-dpr-completed-task-new");
const QString kExtendDetails = QStringLiteral("ws-get-dpr-extend-details");

// The defaults describe an open task: "0000-00-00" reads as no completion date, and missed "0"
// leaves the deadline unmarked. Row 0 gets the id 7100, the one taskArgs() asks for.
QJsonObject taskRow(int i, const QString &completed = QStringLiteral("0000-00-00"), const QString &missed = QStringLiteral("0"))
{
    return QJsonObject{{"dpr_task_id", QString::number(7100 + i)},
                       {"dpr_task_title", QStringLiteral("Task %1").arg(i)},
                       {"deadline", "2024-03-18"},
                       {"completed_date", completed},
                       {"assing_on", "2024-03-02 09:30:00"},
                       {"slab_name", "Slab 7"},
                       {"assign_name", "Asha Patil"},
                       {"completed_name", ""},
                       {"dpr_task_status", "0"},
                       {"task_deadline_status", missed}};
}

// The filter test ticks by position, so the order here matters: group 0 with values 0 and 2 means
// ids 206 and 208, and group 1 with value 1 means id 2. Adding or moving an entry changes the text
// expected there.
QJsonArray taskGroups()
{
    return QJsonArray{QJsonObject{{"name", "Slab"}, {"id", "slab"},
                                  {"details", QJsonArray{QJsonObject{{"id", "206"}, {"name", "Slab 6"}},
                                                         QJsonObject{{"id", "207"}, {"name", "Slab 7"}},
                                                         QJsonObject{{"id", "208"}, {"name", "Slab 8"}}}}},
                      QJsonObject{{"name", "Assignor"}, {"id", "assignor"},
                                  {"details", QJsonArray{QJsonObject{{"id", "1"}, {"name", "Asha Patil"}},
                                                         QJsonObject{{"id", "2"}, {"name", "Vikram Shah"}}}}},
                      QJsonObject{{"name", "Status"}, {"id", "status"},
                                  {"details", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Overdue"}}}}}};
}

// Builds one answer of the task list with consecutive rows, so taskPage(20, 19) holds "Task 20" to
// "Task 38". The titles let a test tell which answer the screen ended up showing.
QByteArray taskPage(int first, int rows, int delayCode = 0)
{
    Q_UNUSED(delayCode);
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(taskRow(first + i));
    // The offset of 999 is wrong on purpose: a list that trusted it would ask for the wrong second
    // page. The two counts are likewise unrelated to the number of rows, which shows that the tab
    // labels come from the answer.
    const QJsonObject r{{"error_code", "0"}, {"msg", "ok"}, {"offset", "999"}, {"dpr_task_list", list},
                        {"pending_count", "26"}, {"complete_count", "9"}, {"filter_arr", taskGroups()}};
    return QJsonDocument(QJsonObject{{"Response", r}}).toJson(QJsonDocument::Compact);
}

// Builds a details answer whose extension history runs in steps of four days: i = 0, 1 and 2 give
// 2024-03-10, 2024-03-14 and 2024-03-18. Keep history at 3 or less, because i = 3 would give
// "2024-03-112", which is no date.
QByteArray taskDetail(const QString &status, int history)
{
    QJsonArray h;
    for (int i = 0; i < history; ++i)
        h.append(QJsonObject{{"user_name", i ? "Ravi Kumar" : "Asha Patil"}, {"dpr_extended_date", QStringLiteral("2024-03-1%1").arg(i * 4)}});
    // Starts from the list row with id 7100, and the inserts below replace its status and title,
    // since inserting an existing key in a QJsonObject overwrites the value.
    QJsonObject d = taskRow(0);
    d.insert("dpr_task_status", status);
    d.insert("extend_details", h);
    d.insert("dpr_task_title", "Deshuttering of Slab 6 beams");
    return QJsonDocument(QJsonObject{{"Response", QJsonObject{{"error_code", "0"}, {"msg", "ok"}, {"dpr_task_details", d}}}})
        .toJson(QJsonDocument::Compact);
}

// Waits until the navigator's current page is a visible T. The result is null if the current page
// is of another type when the wait ends, so callers check it or compare it with a page they
// already hold. The explicit type argument sets it apart from the taskPage() above, which builds
// JSON.
template <typename T>
T *taskPage()
{
    T *found = nullptr;
    // The cast result is stored from inside the condition, so the pointer returned is the one seen
    // at the last look.
    testing::waitUntil([&] { return (found = qobject_cast<T *>(ui::Navigator::instance().current())) != nullptr && found->isVisible(); });
    return found;
}

// The project and tower ids are the same as in openTaskList(), and the task id is that of
// taskRow(0), so pages opened directly and pages opened through the list work on the same task.
TaskPageArguments taskArgs()
{
    TaskPageArguments a;
    a.projectId = QStringLiteral("101");
    a.towarId = QStringLiteral("201");
    a.projectName = QStringLiteral("Skyline Heights");
    a.towarName = QStringLiteral("Tower A");
    a.taskId = QStringLiteral("7100");
    return a;
}

} // namespace

// Qt Test runs initTestCase() once, then init(), a test slot and cleanup() in turn for the tests
// in the order they are declared. One harness serves them all, so whatever a test changes in the
// backend or the recorded openings has to be set back in init().
class TstRccTasks : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Lives as long as the test object, so the paths handed to the file picker stay readable until
    // the uploads are over; the folder is removed with it.
    QTemporaryDir files;
    // Filled by the observer set in initTestCase() when a document is opened in the application's
    // own viewer; desktop below collects the addresses handed to the system instead. Together they
    // show which way a document went.
    QList<ui::DocumentOpener::Opened> viewed;
    QList<QUrl> desktop;

    FakeBackend &backend() { return h->backend(); }

    // Returns without waiting for the first answer, so a test can look at the request first. Tests
    // that need rows wait for tasks() to reach the expected size. Without an assignee the request
    // still carries assign_to_id, but empty.
    TaskListScreen *openTaskList(std::optional<QString> assignee = std::nullopt)
    {
        h->show(new QWidget);
        TaskListScreen::Arguments a;
        a.projectId = QStringLiteral("101");
        a.towarId = QStringLiteral("201");
        a.projectName = QStringLiteral("Skyline Heights");
        a.towarName = QStringLiteral("Tower A");
        a.assignToId = assignee;
        auto *s = new TaskListScreen(a);
        h->show(s);
        return s;
    }

    // Unlike openTaskList(), this waits for the answer, so a test that wants another status or
    // history has to set the backend's answer before calling it.
    RccTaskDetails *openDetails()
    {
        h->show(new QWidget);
        auto *d = new RccTaskDetails(taskArgs());
        h->show(d);
        testing::waitUntil([d] { return d->isLoaded(); });
        return d;
    }

    // The QFile goes out of scope on return, which flushes and closes it before the caller passes
    // the path on. The content includes the name, so files with different names also differ in
    // their bytes.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("bytes of ") + name.toUtf8());
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>();
        QVERIFY(files.isValid());
        // The observer and the handler below capture this object and stay in place for the whole
        // run; init() merely empties the lists they fill.
        ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { viewed.append(o); });
        // Returning true reports the address as opened, so the screens carry on as after a success
        // while no desktop program is started.
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            desktop.append(url);
            return true;
        });
    }

    // Sets the answers the tests start from. A test replaces one for good with on(), or puts a
    // single answer in front with onNext(), after which the default applies again; the retry and
    // refusal tests depend on that fallback.
    void init()
    {
        h->reset();
        viewed.clear();
        desktop.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Five rows are fewer than the limit of 20, so this first page is also the last one.
        backend().on(kTasks, FakeBackend::json(taskPage(0, 5)));
        backend().on(kTaskDetails, FakeBackend::json(taskDetail(QStringLiteral("0"), 3)));
        // Both answers are JSON whose content is not used.
        backend().on(kComplete, FakeBackend::json(R"({"completed":true})"));
        backend().on(kExtend, FakeBackend::json(R"({"extended":true})"));
    }

    // A failed check returns from the test at once and may leave a dialog open. This runs even
    // then, so the next test does not find that dialog when it looks for its own.
    void cleanup() { testing::closeAllDialogs(); }

    // The dates follow different rules: an unreadable deadline or extension date rejects the whole
    // answer, an unreadable completion date merely counts as not completed, and the date of a
    // remark is kept as the text it came in.
    void recordsReadTheirDates()
    {
        // One bad deadline is enough to refuse the list, even though no other row or field is
        // involved.
        const auto bad = fetchDprTaskListFromJson(R"({"Response":{"dpr_task_list":[{"deadline":"soon"}]}})");
        QVERIFY(!bad);
        const auto ok = fetchDprTaskListFromJson(taskPage(0, 1));
        QVERIFY(ok);
        const DprTaskList &t = ok->Response->dpr_task_list.first();
        QVERIFY(!t.completedOn());
        QCOMPARE(taskDateText(t.deadline), QStringLiteral("18-03-2024"));
        DprTaskList done = t;
        done.completed_date = QStringLiteral("2024-03-09");
        QCOMPARE(*done.completedOn(), QDate(2024, 3, 9));
        done.completed_date = QStringLiteral("not a date");
        QVERIFY(!done.completedOn());
        QVERIFY(!rccTaskDetailFromJson(R"({"Response":{"error_code":"0","dpr_task_details":{"extend_details":[{"dpr_extended_date":"x"}]}}})"));
        // This date is already in day-month-year form and comes back unchanged, whereas the
        // extension date "x" above made its answer fail.
        const auto remarks = getDprExtendDetailsFromJson(R"({"Response":{"error_code":"0","extend_task_details":[{"dpr_extended_date":"14-03-2024"}]}})");
        QVERIFY(remarks);
        QCOMPARE(remarks->Response->extend_task_details.first().dpr_extended_date.value_or(QString()), QStringLiteral("14-03-2024"));
    }

    void firstPageAndPaging()
    {
        // A full page of 20 means there may be more, and a shorter one ends the list. With 19 rows
        // on the second page the total is 39 and hasMore() turns false.
        backend().onNext(kTasks, FakeBackend::json(taskPage(0, 20)));
        backend().onNext(kTasks, FakeBackend::json(taskPage(20, 19)));
        TaskListScreen *s = openTaskList();
        QVERIFY(backend().waitFor(kTasks));
        auto req = backend().requestsFor(kTasks).first();
        // Compares the order of the first nine fields as well as their names; fields after them
        // are left open.
        QCOMPARE(req.fields.keys().mid(0, 9), (QStringList{"limit", "offset", "user_id", "project_id", "towar_id", "search_data",
                                                           "fliterlist", "fillter_status", "assign_to_id"}));
        QCOMPARE(req.field("limit"), QStringLiteral("20"));
        QCOMPARE(req.field("offset"), QStringLiteral("0"));
        QCOMPARE(req.field("search_data"), QString());
        QCOMPARE(req.field("fliterlist"), QStringLiteral("[]"));
        QCOMPARE(req.field("fillter_status"), QStringLiteral("0"));
        QCOMPARE(req.field("assign_to_id"), QString());
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() >= 20; }));
        s->list()->controller()->loadMore();
        // The second request is then read by its position rather than as the latest one, so the
        // check stays on the request that follows the first 20 rows.
        QVERIFY(backend().waitFor(kTasks, 2));
        QCOMPARE(backend().requestsFor(kTasks).at(1).field("offset"), QStringLiteral("20")); // our own offset, not "999"
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 39; }));
        QVERIFY(!s->list()->controller()->hasMore()); // 19 rows: the last page
        // The labels show the server's counts of 26 and 9, not the 39 rows loaded.
        QCOMPARE(s->pendingTab()->text(), QStringLiteral("PENDINGS (26)"));
        QCOMPARE(s->completedTab()->text(), QStringLiteral("COMPLETED (9)"));
        QVERIFY(testing::showsText(s, QStringLiteral("Task's List")));
        QVERIFY(testing::showsText(s, QStringLiteral("--")));
        // The assignment time 2024-03-02 09:30:00 is shown as a day without its time.
        QVERIFY(testing::showsText(s, QStringLiteral("02-03-2024")));
    }

    void assigneeIsSent()
    {
        openTaskList(QStringLiteral("9876500002"));
        QVERIFY(backend().waitFor(kTasks));
        QCOMPARE(backend().last(kTasks).field("assign_to_id"), QStringLiteral("9876500002"));
    }

    // The request counts build on one another: 1 for opening, 2 for the search, 3 for the
    // completed tab, 4 for the slow pending tab and 5 for going back to completed. An extra step
    // in between shifts the numbers after it.
    void searchTabsAndAStaleAnswer()
    {
        TaskListScreen *s = openTaskList();
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 5; }));
        QTest::keyClicks(s->searchField(), QStringLiteral("cu"));
        QVERIFY(backend().waitFor(kTasks, 2));
        // waitFor() returns as soon as the second request is there. The pause gives a wrong third
        // one, sent for the other letter, time to appear before the count is taken.
        QTest::qWait(150);
        QCOMPARE(backend().count(kTasks), 2); // two quick letters: one request
        QCOMPARE(backend().last(kTasks).field("search_data"), QStringLiteral("cu"));
        QCOMPARE(backend().last(kTasks).field("offset"), QStringLiteral("0"));

        // The completed tab; a second tap on it sends nothing.
        QTest::mouseClick(s->completedTab(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kTasks, 3));
        QCOMPARE(backend().last(kTasks).field("fillter_status"), QStringLiteral("1"));
        // A tab restarts without the search; the box keeps its text.
        QCOMPARE(backend().last(kTasks).field("search_data"), QString());
        QCOMPARE(s->searchField()->text(), QStringLiteral("cu"));
        QTest::mouseClick(s->completedTab(), Qt::LeftButton);
        // Nothing is expected to arrive, so there is nothing to wait for; the pause is what gives
        // the count below its meaning.
        QTest::qWait(100);
        QCOMPARE(backend().count(kTasks), 3);
        // The chosen tab stays chosen, and Tab still reaches the other one.
        QVERIFY(s->completedTab()->isChecked());
        QVERIFY(!s->pendingTab()->isChecked());
        s->completedTab()->setFocus(Qt::TabFocusReason);
        QVERIFY(s->pendingTab()->focusPolicy() & Qt::TabFocus);

        // A slow page, then a tab: the newer answer wins, the older is dropped.
        FakeBackend::Reply slow = FakeBackend::json(taskPage(50, 2));
        // The late answer has 2 rows from "Task 50" and the newer one 3 rows from "Task 80", so
        // both size and first title tell which one was kept.
        slow.delayMs = 400;
        backend().onNext(kTasks, slow);
        backend().onNext(kTasks, FakeBackend::json(taskPage(80, 3)));
        QTest::mouseClick(s->pendingTab(), Qt::LeftButton);
        // The slow answer is queued first and must go to the pending tab. Waiting for that request
        // before the next click ties the answers to the tabs in this order.
        QVERIFY(backend().waitFor(kTasks, 4));
        QTest::mouseClick(s->completedTab(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kTasks, 5));
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 3; }));
        // Outlasts the 400 ms delay, so the old answer has had its chance to overwrite or extend
        // the three rows before they are checked again.
        QTest::qWait(500);
        QCOMPARE(s->tasks().size(), 3);
        QCOMPARE(s->tasks().first().dpr_task_title.value_or(QString()), QStringLiteral("Task 80"));
        QVERIFY(!s->isPending());
    }

    // The dialog's groups come from the list's answer, its ticks go out as the fliterlist field,
    // and it stays open until the list has answered. Ticks survive between openings.
    void filterDialogAppliesTicks()
    {
        TaskListScreen *s = openTaskList();
        // The groups arrive with the rows, so the button is not pressed until both are there.
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 5 && s->filterGroups().size() == 3; }));
        QVERIFY(!s->filterButton()->property("highlighted").toBool());
        QTest::mouseClick(s->filterButton(), Qt::LeftButton);
        auto *f = testing::waitForTopLevel<ui::FilterDialog>();
        QVERIFY(f);
        QVERIFY(f->showGroup(0));
        QVERIFY(f->tapValue(0));
        QVERIFY(f->tapValue(2));
        QVERIFY(f->showGroup(1));
        QVERIFY(f->tapValue(1));
        QTest::qWait(50);
        testing::screenshot(f, QStringLiteral("tasks-filter"));
        // The list is slow: the dialog waits for it.
        FakeBackend::Reply slow = FakeBackend::json(taskPage(0, 2));
        slow.delayMs = 200;
        backend().onNext(kTasks, slow);
        QVERIFY(f->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kTasks, 2));
        // The comparison is on the exact text. Groups without ticks stay in with empty details, as
        // Status does here, and the keys run name, id, details, an order that a QJsonObject would
        // not give because it sorts its keys.
        QCOMPARE(backend().last(kTasks).field("fliterlist"),
                 QStringLiteral("[{\"name\":\"Slab\",\"id\":\"slab\",\"details\":[{\"id\":\"206\",\"name\":\"Slab 6\"},"
                                "{\"id\":\"208\",\"name\":\"Slab 8\"}]},{\"name\":\"Assignor\",\"id\":\"assignor\","
                                "\"details\":[{\"id\":\"2\",\"name\":\"Vikram Shah\"}]},{\"name\":\"Status\",\"id\":\"status\",\"details\":[]}]"));
        QCOMPARE(backend().last(kTasks).field("offset"), QStringLiteral("0"));
        // The answer is held back by 200 ms, so at this point the request is out but unanswered,
        // and the dialog has to be still there.
        QVERIFY(f->isVisible());
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<ui::FilterDialog>(); }));
        QVERIFY(s->filterButton()->property("highlighted").toBool());

        // The ticks show again; RESET unticks all and stays; APPLY sends empty groups.
        QTest::mouseClick(s->filterButton(), Qt::LeftButton);
        f = testing::waitForTopLevel<ui::FilterDialog>();
        QVERIFY(f);
        // Two of the three slabs were ticked before, and the count shows that the reopened dialog
        // took them over.
        QCOMPARE(f->groups().at(0).selectedCount, 2);
        QVERIFY(f->press(QStringLiteral("RESET")));
        QTest::qWait(50);
        QVERIFY(f->isVisible());
        // RESET changes the ticks in the dialog alone: the count is still the opening request plus
        // the first APPLY.
        QCOMPARE(backend().count(kTasks), 2);
        QVERIFY(f->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(backend().waitFor(kTasks, 3));
        // After an APPLY without ticks all three groups are sent with empty details, unlike the
        // first request of a fresh list, which sends "[]".
        QCOMPARE(backend().last(kTasks).field("fliterlist"),
                 QStringLiteral("[{\"name\":\"Slab\",\"id\":\"slab\",\"details\":[]},{\"name\":\"Assignor\",\"id\":\"assignor\","
                                "\"details\":[]},{\"name\":\"Status\",\"id\":\"status\",\"details\":[]}]"));
    }

    // Whether a deadline counts as missed follows the server's flag: row 1 carries
    // task_deadline_status "1", while row 2 carries "0" and a completion date.
    void cardsShowTheirState()
    {
        QJsonArray list{taskRow(1, QStringLiteral("0000-00-00"), QStringLiteral("1")), taskRow(2, QStringLiteral("2024-03-09"))};
        // This answer has rows but no error code, counts or filter groups, and the list has to
        // accept it all the same.
        backend().on(kTasks, FakeBackend::json(QJsonDocument(QJsonObject{{"Response", QJsonObject{{"dpr_task_list", list}}}}).toJson()));
        TaskListScreen *s = openTaskList();
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 2; }));
        QTest::qWait(50);
        const auto deadlines = s->findChildren<QWidget *>(QStringLiteral("deadlineRow"));
        // The two checks below take the rows by position, so they expect the cards' widgets in the
        // order of the list.
        QVERIFY(deadlines.size() >= 2);
        QVERIFY(deadlines.at(0)->property("missed").toBool());
        QVERIFY(!deadlines.at(1)->property("missed").toBool());
        QVERIFY(testing::showsText(s, QStringLiteral("09-03-2024")));
        QVERIFY(testing::showsText(s, QStringLiteral("--")));
        testing::screenshot(h->window(), QStringLiteral("tasks-list"));
    }

    // An answer that cannot be read must not look like an empty list, so the failed state, the
    // Retry button and the absence of the "No Record Found" text are checked together.
    void unreadableAnswerOffersRetry()
    {
        // Month 31 does not exist, so the deadline rejects the whole answer. It is queued for one
        // request, which lets Retry receive the usual five rows.
        backend().onNext(kTasks, FakeBackend::json(R"({"Response":{"dpr_task_list":[{"deadline":"31/31/2024"}]}})"));
        TaskListScreen *s = openTaskList();
        QVERIFY(testing::waitUntil([s] { return s->list()->state() == ui::PagedListBase::State::Failed; }));
        QVERIFY(testing::showsText(s, QStringLiteral("Retry")));
        QVERIFY(!testing::showsText(s, QStringLiteral("No Record Found")));
        QVERIFY(testing::clickButton(s, QStringLiteral("Retry")));
        QVERIFY(testing::waitUntil([s] { return s->tasks().size() == 5; }));
    }

    // ---- details ----

    void detailsShowTheHistory()
    {
        RccTaskDetails *d = openDetails();
        const auto req = backend().last(kTaskDetails);
        QCOMPARE(req.fields.keys().mid(0, 5), (QStringList{"limit", "user_id", "project_id", "towar_id", "dpr_task_id"}));
        QCOMPARE(req.field("limit"), QStringLiteral("10"));
        QCOMPARE(req.field("dpr_task_id"), QStringLiteral("7100"));
        QTest::qWait(50);
        QVERIFY(testing::showsText(d, QStringLiteral("TASK DETAILS")));
        QVERIFY(testing::showsText(d, QStringLiteral("Deshuttering of Slab 6 beams")));
        QVERIFY(testing::showsText(d, QStringLiteral("18-03-2024")));
        // The history runs from oldest to newest. The earlier deadlines are crossed out and the
        // last one is outlined; the first is worded as the original deadline and the last as an
        // extended one.
        const auto rows = d->historyRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->property("marker").toString(), QStringLiteral("crossed"));
        QCOMPARE(rows.at(1)->property("marker").toString(), QStringLiteral("crossed"));
        QCOMPARE(rows.at(2)->property("marker").toString(), QStringLiteral("outlined"));
        QVERIFY(testing::showsText(rows.at(0), QStringLiteral("10 Mar 2024 Original Deadline by - Asha Patil")));
        QVERIFY(testing::showsText(rows.at(2), QStringLiteral("18 Mar 2024 Extended Deadline by - Ravi Kumar")));
        QVERIFY(d->completeButton()->isVisible());
        QVERIFY(d->extendButton()->isVisible());
        testing::screenshot(h->window(), QStringLiteral("tasks-details"));

        // Status "1" marks the task as completed. A second page is opened for it, since the first
        // has already loaded the open task.
        backend().on(kTaskDetails, FakeBackend::json(taskDetail(QStringLiteral("1"), 1)));
        RccTaskDetails *done = openDetails();
        QTest::qWait(50);
        QVERIFY(!done->completeButton()->isVisible());
        QVERIFY(testing::showsText(done, QStringLiteral("TASK COMPLETED")));
    }

    // One details page goes through three openings of the dialog: closed without sending, refused
    // by the server, then accepted. Opening it from the list, rather than through openDetails(),
    // gives the success a list to return to.
    void completionSendsRemarkAndFilesOnce()
    {
        TaskListScreen *list = openTaskList();
        QVERIFY(testing::waitUntil([list] { return list->tasks().size() == 5; }));
        list->openTask(list->tasks().first());
        auto *d = taskPage<RccTaskDetails>();
        QVERIFY(d);
        QVERIFY(testing::waitUntil([d] { return d->isLoaded(); }));
        QTest::mouseClick(d->completeButton(), Qt::LeftButton);
        auto *dialog = testing::waitForTopLevel<TaskCompletionDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("TASK COMPLETED?"));
        QTest::keyClicks(dialog->remarkField(), QStringLiteral("Props removed"));
        // The picker takes its next answer from this queue, so the path has to be queued before
        // pick() is called.
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("after.PNG"))});
        dialog->filesStrip()->pick();
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("walk.mp4"))});
        dialog->filesStrip()->pick();
        // The page itself holds the picked files, not just the dialog's strip, which is how they
        // can outlive the dialog.
        QVERIFY(testing::waitUntil([d] { return d->pickedFiles().size() == 2; }));
        // CLOSE keeps the remark and the files for the next opening.
        QVERIFY(dialog->press(QStringLiteral("CLOSE")));
        QVERIFY(testing::waitUntil([] { return !testing::openTopLevel<TaskCompletionDialog>(); }));
        d->openCompletion();
        // The first dialog is closed, so the pointer has to be fetched again before it is used.
        dialog = testing::waitForTopLevel<TaskCompletionDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->remarkField()->toPlainText(), QStringLiteral("Props removed"));
        QCOMPARE(dialog->filesStrip()->paths().size(), 2);
        QTest::qWait(50);
        testing::screenshot(dialog, QStringLiteral("tasks-completion"));

        // A refusal keeps the page with the server's message.
        backend().onNext(kComplete, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Checklist first.")));
        QVERIFY(dialog->press(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kComplete));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Checklist first."));
        alert->press(QStringLiteral("OK"));
        testing::closeAllDialogs();
        // Comparing pointers shows that it is the same page as before, not a new one for the same
        // task.
        QCOMPARE(taskPage<RccTaskDetails>(), d);
        // A loading cover left behind after a refusal would keep the user from trying again.
        QVERIFY(!ui::CustomLoading::isShowing(d));
        const auto req = backend().last(kComplete);
        QStringList names;
        for (const auto &p : req.parts)
            names << p.name;
        // The order of the parts is checked too: the text fields come first, then task_document[]
        // once for each file.
        QCOMPARE(names, (QStringList{"project_id", "dpr_task_remark", "extended_date", "dpr_task_id", "user_id", "towar_id",
                                     "dpr_task_status", "task_document[]", "task_document[]"}));
        QCOMPARE(req.field("dpr_task_remark"), QStringLiteral("Props removed"));
        // A completion sets no new deadline, yet the field is still sent, empty. The status "1"
        // below is what tells it from an extension, which sends "0".
        QCOMPARE(req.field("extended_date"), QString());
        QCOMPARE(req.field("dpr_task_status"), QStringLiteral("1"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        QCOMPARE(req.fileParts().at(0).fileName, QStringLiteral("after.PNG"));
        // For after.PNG the expected type is this exact text: the extension is in lower case here,
        // while the file name above keeps its capitals.
        QCOMPARE(req.fileParts().at(0).contentType, QStringLiteral("application/pdf/png"));
        QVERIFY(req.header("authorization").isEmpty());

        // Success: "Okay" lands on the reloaded list.
        const int listRequests = backend().count(kTasks);
        d->openCompletion();
        dialog = testing::waitForTopLevel<TaskCompletionDialog>();
        QVERIFY(dialog && dialog->press(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kComplete, 2));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Task Completed Successfully."));
        QVERIFY(done->press(QStringLiteral("Okay")));
        // The list must be the very screen the task was opened from, and its reload starts again
        // at offset 0.
        QCOMPARE(taskPage<TaskListScreen>(), list);
        QVERIFY(backend().waitFor(kTasks, listRequests + 1));
        QCOMPARE(backend().last(kTasks).field("offset"), QStringLiteral("0"));
    }

    void completionWithoutFilesSendsTextOnly()
    {
        RccTaskDetails *d = openDetails();
        d->markTaskComplete();
        QVERIFY(backend().waitFor(kComplete));
        QVERIFY(backend().last(kComplete).fileParts().isEmpty());
        // Seven parts are the nine of the completion with two files, less the two task_document[]
        // parts. The text fields are all sent even when no remark was typed.
        QCOMPARE(backend().last(kComplete).parts.size(), 7);
        QVERIFY(testing::waitForPlainDialog());
    }

    // ---- extension ----

    void extensionChecksThenSends()
    {
        TaskListScreen *list = openTaskList();
        QVERIFY(testing::waitUntil([list] { return list->tasks().size() == 5; }));
        list->openTask(list->tasks().first());
        auto *d = taskPage<RccTaskDetails>();
        QVERIFY(d && testing::waitUntil([d] { return d->isLoaded(); }));
        QTest::mouseClick(d->extendButton(), Qt::LeftButton);
        auto *page = taskPage<RccExtendDeadlinePage>();
        QVERIFY(page);
        // Both fields are empty, and both messages must show after a single click instead of one
        // at a time.
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(page->dateError(), QStringLiteral("(Extend Date Cannot be Empty)"));
        QCOMPARE(page->remarkError(), QStringLiteral("(Remark Cannot be Empty)"));
        QCOMPARE(backend().count(kExtend), 0);
        QTest::keyClicks(page->remarkField(), QStringLiteral("   "));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QCOMPARE(page->remarkError(), QString()); // blanks count as a remark
        // The remark now passes but the date is still missing, so the form as a whole is held
        // back.
        QCOMPARE(backend().count(kExtend), 0);
        // The date field opens the calendar from today on; a tap beside it closes it.
        QTest::mouseClick(page->dateField(), Qt::LeftButton);
        // A QPointer turns null if the dialog deletes itself on closing, so the wait below can
        // accept either a hidden or a deleted dialog without touching freed memory.
        QPointer<ui::CalendarDateDialog> calendar = testing::waitForTopLevel<ui::CalendarDateDialog>();
        QVERIFY(calendar);
        QVERIFY(!calendar->withinBounds(QDate::currentDate().addDays(-1)));
        QVERIFY(calendar->withinBounds(QDate::currentDate()));
        QVERIFY(testing::waitUntil([&] { return calendar->isVisible(); }));
        // The point is in the dialog's own coordinates, close to its top left corner and so beside
        // the calendar.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(testing::waitUntil([&] { return !calendar || !calendar->isVisible(); }));
        QVERIFY(page->dateField()->text().isEmpty());
        // Counted from the current day, because a fixed date would one day fall before the
        // earliest day the calendar allows.
        const QDate day = QDate::currentDate().addDays(5);
        page->setDate(day);
        QCOMPARE(page->dateField()->text(), day.toString(QStringLiteral("dd-MM-yyyy")));
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("a.jpg"))});
        page->filesStrip()->pick();
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("b.jpeg"))});
        page->filesStrip()->pick();
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("c.png"))});
        page->filesStrip()->pick();
        QVERIFY(testing::waitUntil([page] { return page->filesStrip()->count() == 3; }));
        // Index 1 is b.jpeg, which leaves a.jpg and c.png. That is why the second file part of the
        // request is expected to be c.png.
        page->filesStrip()->removeAt(1);
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("tasks-extend"));
        backend().onNext(kExtend, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("At most 30 days.")));
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        // The second click comes before the answer to the first has been waited for. The count of
        // 1 below shows that it sent nothing.
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kExtend));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("At most 30 days."));
        QCOMPARE(backend().count(kExtend), 1);
        alert->press(QStringLiteral("OK"));
        testing::closeAllDialogs();
        QCOMPARE(taskPage<RccExtendDeadlinePage>(), page);
        const auto req = backend().last(kExtend);
        QStringList names;
        for (const auto &p : req.parts)
            names << p.name;
        // The fields are those of a completion but in another order, and the files go under
        // extend_document[] instead of task_document[].
        QCOMPARE(names, (QStringList{"user_id", "project_id", "towar_id", "dpr_task_id", "dpr_task_remark", "dpr_task_status",
                                     "extended_date", "extend_document[]", "extend_document[]"}));
        QCOMPARE(req.field("extended_date"), day.toString(QStringLiteral("dd-MM-yyyy")));
        // The status "0" keeps the task open, since an extension only moves the deadline.
        QCOMPARE(req.field("dpr_task_status"), QStringLiteral("0"));
        QCOMPARE(req.fileParts().at(1).fileName, QStringLiteral("c.png"));

        const int listRequests = backend().count(kTasks);
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QVERIFY(backend().waitFor(kExtend, 2));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("Extended Date Successfully."));
        QVERIFY(done->press(QStringLiteral("Okay")));
        QCOMPARE(taskPage<TaskListScreen>(), list);
        QVERIFY(backend().waitFor(kTasks, listRequests + 1));
    }

    // ---- remarks ----

    void remarksAndTheirDocuments()
    {
        // The folder lies under the fake backend's own address, so opening a document does not
        // reach out to a real server.
        const QString folder = backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/images/dpr-task");
        // One name for each kind, with the ending of the first in capitals, to show that the kind
        // is found without regard to case.
        const QJsonArray docs{QJsonObject{{"document_name", "log.PDF"}, {"id", "1"}},
                              QJsonObject{{"document_name", "walk.mp4"}, {"id", "2"}},
                              QJsonObject{{"document_name", "site photo.jpg"}, {"id", "3"}}};
        // The second entry has neither a remark nor documents. It must still give a block, but one
        // without the "View Docs" button.
        const QJsonArray entries{QJsonObject{{"dpr_extended_date", "14-03-2024"}, {"trans_dpr_task_remark", "Props needed"},
                                             {"extended_by", "Ravi Kumar"}, {"documents", docs}},
                                 QJsonObject{{"dpr_extended_date", "18-03-2024"}, {"extended_by", "Ravi Kumar"}}};
        backend().on(kExtendDetails, FakeBackend::json(QJsonDocument(QJsonObject{{"Response",
            QJsonObject{{"error_code", "0"}, {"file_path", folder}, {"extend_task_details", entries}}}}).toJson()));
        h->show(new QWidget);
        auto *r = new RccTaskRemarks(taskArgs());
        h->show(r);
        QVERIFY(testing::waitUntil([r] { return r->isLoaded(); }));
        const auto req = backend().last(kExtendDetails);
        QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "towar_id", "project_id", "dpr_task_id"}));
        QTest::qWait(50);
        QCOMPARE(r->blocks().size(), 2);
        QVERIFY(testing::showsText(r->blocks().at(0), QStringLiteral("14-03-2024")));
        QVERIFY(testing::findButton(r->blocks().at(0), QStringLiteral("View Docs")));
        QVERIFY(!testing::findButton(r->blocks().at(1), QStringLiteral("View Docs")));
        QVERIFY(testing::clickButton(r->blocks().at(0), QStringLiteral("View Docs")));
        auto *tiles = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(tiles);
        QCOMPARE(tiles->kindOf(0), ui::DocumentKind::Pdf);
        QCOMPARE(tiles->kindOf(1), ui::DocumentKind::Video);
        QCOMPARE(tiles->kindOf(2), ui::DocumentKind::Image);
        // The space in the name has to be encoded as %20; the address is compared in fully encoded
        // form because a QUrl's readable form may show the space itself.
        QCOMPARE(tiles->documents().at(2).address.toString(QUrl::FullyEncoded), folder + QStringLiteral("/site%20photo.jpg"));
        QTest::qWait(50);
        testing::screenshot(h->window(), QStringLiteral("tasks-remarks"));
        testing::screenshot(tiles, QStringLiteral("tasks-remarks-documents"));
        tiles->openTile(1);
        QCOMPARE(desktop.size(), 1);
        tiles->openTile(0);
        // The viewer reports through the observer, so the test waits for the record instead of
        // expecting it right after the call.
        QVERIFY(testing::waitUntil([this] { return !viewed.isEmpty(); }));
        QCOMPARE(viewed.last().kind, ui::DocumentKind::Pdf);
        ui::Navigator::instance().pop();
        testing::closeAllDialogs();

        // A folder that is not a web address opens nothing.
        backend().on(kExtendDetails, FakeBackend::json(QJsonDocument(QJsonObject{{"Response",
            QJsonObject{{"error_code", "0"}, {"file_path", "file:///etc"}, {"extend_task_details", entries}}}}).toJson()));
        // The entries are the same as before, so the three documents are still in the answer and
        // the folder alone makes the difference: the page loads and the dialog opens, but with no
        // tiles.
        auto *local = new RccTaskRemarks(taskArgs());
        h->show(local);
        QVERIFY(testing::waitUntil([local] { return local->isLoaded(); }));
        local->viewDocuments(0);
        tiles = testing::waitForTopLevel<ui::DocumentTilesDialog>();
        QVERIFY(tiles);
        QCOMPARE(tiles->tiles().size(), 0);
    }
};

// The class with Q_OBJECT is declared in this source file rather than in a header, so its moc
// output has to be included below; without it the test would not link.
ORVANE_TEST_MAIN(TstRccTasks)
#include "tst_rcctasks.moc"
