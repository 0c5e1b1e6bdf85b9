// The pages that give work and the meeting details, driven against the fake
// backend: a quick task, a new meeting with its first task, a task for an
// existing meeting, and a meeting's details with participants, sharing and
// deletion. Each test checks the exact operations and fields.

#include "TestMain.h"
#include "TaskTestSupport.h"

#include "core/Preferences.h"
#include "modules/tasks/AddTaskScreen.h"
#include "modules/tasks/AssignMeeting.h"
#include "modules/tasks/CreateNewMeeting.h"
#include "modules/tasks/MeetingDetailsScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/PickedFilesStrip.h"

#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::tasks;
using namespace orvane::testing;
using namespace orvane::testing::tasktest;
using Reply = FakeBackend::Reply;

namespace {

// The order of these four members matters: the tests tap rows by index, so 0 is Asha Patil (501),
// 1 Ravi Kumar (601), 2 Meera Joshi (602) and 3 Anil Rao (701). Reordering them, or changing a
// name or phone number, changes the expected marks, id lists and search results below.
const char *const kMembersBody = R"({"Response":{"error_code":"0","msg":"ok","member_details":[)"
    R"({"member_name":"Asha Patil","contact_nubmer":"9876543210","member_id":"501","compay_name":"Orvane Demo Developers"},)"
    R"({"member_name":"Ravi Kumar","contact_nubmer":"9876500011","member_id":"601","compay_name":"Acme Builders"},)"
    R"({"member_name":"Meera Joshi","contact_nubmer":"9876500012","member_id":"602","compay_name":"Acme Builders"},)"
    R"({"member_name":"Anil Rao","contact_nubmer":"9123400021","member_id":"701","compay_name":"Blue Design Studio"}]}})";

QByteArray okBody() { return R"({"Response":{"error_code":"0","msg":"ok"}})"; }
// The refusal sits in error_code and not in the HTTP status. The text is pasted into the JSON
// unescaped, so it must hold no quotes or backslashes.
QByteArray refusal(const QByteArray &msg) { return R"({"Response":{"error_code":"1","msg":")" + msg + R"("}})"; }

// Two of its three members agree with kMembersBody in name and id. The third has Meera Joshi's id
// 602 under the name "Meera J.", which lets the details test tell a match on both fields from a
// match on the id alone.
MettingDatum meeting301()
{
    MettingDatum m;
    m.metting_id = QStringLiteral("301");
    m.metting_title = QStringLiteral("Slab 5 pour readiness");
    m.metting_create = QStringLiteral("02-12-2026");
    m.participants = QStringLiteral("Asha Patil,Ravi Kumar");
    m.assign_by = QStringLiteral("Asha Patil");
    MemberDetail a;
    a.member_name = QStringLiteral("Asha Patil");
    a.member_id = QStringLiteral("501");
    MemberDetail r;
    r.member_name = QStringLiteral("Ravi Kumar");
    r.member_id = QStringLiteral("601");
    MemberDetail other; // the same id under another name is not the same member
    other.member_name = QStringLiteral("Meera J.");
    other.member_id = QStringLiteral("602");
    m.member_details = {a, r, other};
    return m;
}

// Takes the task objects already joined by commas and without brackets, so an empty argument gives
// an empty task_details array. The second share entry has an id but an empty name, to show that it
// leaves no trace in the "shared with" text.
QByteArray detailsBody(const QByteArray &tasks)
{
    return R"({"Response":{"error_code":"0","msg":"ok","profile_id":"501","metting_data":[{"metting_id":"301",)"
           R"("metting_title":"Slab 5 pour readiness","share_details":[{"member_id":"701","member_name":"Anil Rao"},)"
           R"({"member_id":"9","member_name":""}],"task_details":[)" + tasks + "]}]}}";
}

// Only the id and title vary, since those are what the tests tell tasks apart by. Both are
// inserted unescaped.
QByteArray meetingTask(const QByteArray &id, const QByteArray &title)
{
    return R"({"task_id":")" + id + R"(","task_title":")" + title +
           R"(","task_deadline":"20-12-2026","task_create_at":"02-12-2026","assign_to":"Ravi Kumar","assign_by":"Asha Patil","task_complete_status":"0"})";
}

QString partValue(const FakeBackend::Request &req, const QString &name) { return req.field(name); }

// Meant for polling with waitUntil: it compares the count only, so a test that depends on
// particular members relies on the fixed order of kMembersBody.
bool membersLoaded(const Members &members, int n) { return members.size() == n; }

} // namespace

// The test functions share one harness and one fake backend. State left by one would reach the
// next, so init() and cleanup() bracket each of them, and each test registers the replies it needs
// beyond the member list.
class TstMeetingScreens : public QObject {
    Q_OBJECT
private:
    // Created in initTestCase() and released in cleanupTestCase(), so it lives across all test
    // functions and is not tied to the construction of the test object.
    std::unique_ptr<ScreenHarness> h;
    // Holds the pictures the quick task attaches. The directory is removed with its contents when
    // the test object is destroyed.
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(files.isValid());
    }
    void init()
    {
        h->reset();
        // Counts and b.last() look at the recorded requests, so a check such as "sent exactly
        // once" needs an empty record at the start.
        h->backend().clearRequests();
        // Both preferences describe Asha Patil, the first entry of kMembersBody: 501 is her member
        // id there and 9876543210 her phone number.
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        h->backend().on(QStringLiteral("ws-get-member-by-project"), FakeBackend::json(kMembersBody));
    }
    // Qt Test runs this after a failed test too. A failing QVERIFY returns from the test at once,
    // and a dialog left open there could otherwise be taken for one of the next test's.
    void cleanup() { closeAllDialogs(); }
    void cleanupTestCase() { h.reset(); }

    // Walks the form in the order a user would: a refused press, the picker, the remaining fields,
    // the question, the request, the closing message. The extra assignTask() calls in between
    // check that a repeated confirmation sends nothing more.
    void quickTaskChecksAndSendsOnce()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-add-new-task-by-metting"), FakeBackend::json(okBody()));
        // A plain page underneath, so that the end of the test can tell that the form was closed
        // and that this page is current again.
        auto *under = new QWidget;
        h->show(under);
        auto *s = new AddTaskScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-member-by-project")));
        QCOMPARE(callerKeys(b.last(QStringLiteral("ws-get-member-by-project"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id")}));
        // No loading cover is expected on the form here, even if the members are still on their
        // way. The wait on the next line is what makes sure that they have arrived.
        QVERIFY(!ui::CustomLoading::isShowing(s));
        QVERIFY(waitUntil([&] { return membersLoaded(s->members(), 4); }));

        // Without participants nothing is asked.
        s->pressAssign();
        // The missing choice is reported in the field's own label, so neither an alert nor a
        // confirmation dialog may be open afterwards.
        QCOMPARE(s->participantsField()->messageLabel()->text(), QStringLiteral("(Please Select Participants)"));
        QVERIFY(noAlertOpen());
        QVERIFY(!openTopLevel<ui::PlainDialog>());

        ui::ChoiceDialog *picker = s->customShowUpdateDialog();
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("Select Participants"));
        QCOMPARE(picker->buttonTexts(), QStringList({QStringLiteral("OK")}));
        // A bold black title on the white card, no black band above the rows.
        QTest::qWait(20);
        const QImage card = picker->card()->grab().toImage();
        // The probed pixel is only 4 rows below the top edge of the card, so a dark band across
        // the top would cover it.
        QCOMPARE(card.pixelColor(24, 4), QColor(Qt::white));
        screenshot(picker, QStringLiteral("tasks-add-task-picker"));
        QVERIFY(picker->tapLine(1));
        QVERIFY(picker->tapLine(2));
        QVERIFY(picker->tapLine(2)); // a second tap unmarks
        QVERIFY(picker->tapLine(3));
        QCOMPARE(picker->marks(), QList<bool>({false, true, false, true}));
        QVERIFY(picker->press(QStringLiteral("OK")));
        // Names and ids are joined with commas in list order and stay in step: rows 1 and 3 give
        // "Ravi Kumar,Anil Rao" and "601,701". Row 2 was tapped twice and is missing from both.
        QCOMPARE(s->participantsField()->text(), QStringLiteral("Ravi Kumar,Anil Rao"));
        QCOMPARE(s->chosenIds(), QStringLiteral("601,701"));

        // This form shows and sends the date as day-month-year, so 5 March 2025 is "05-03-2025"
        // here and again in the JSON below. The meeting task page shows and sends other forms of
        // the same date.
        s->setDeadline(QDate(2025, 3, 5));
        QCOMPARE(s->deadlineField()->text(), QStringLiteral("05-03-2025"));
        s->taskField()->setText(QStringLiteral("Check rebar of slab 6"));
        // The upper-case extension is deliberate: the content type checked below must end in a
        // lower-case "png".
        s->images()->addPath(pictureFile(files.path(), QStringLiteral("PLAN.PNG")));
        s->images()->addPath(pictureFile(files.path(), QStringLiteral("site.jpg"), Qt::darkGreen));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("tasks-add-task"));
        // With the form complete, the same press now opens the question. The request goes out only
        // after "Yes".
        s->pressAssign();
        QCOMPARE(openMessage(), QStringLiteral("Are you sure you want to assign\n this task?"));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        s->assignTask(); // "Yes" again while the first is on its way
        QVERIFY(b.waitFor(QStringLiteral("ws-add-new-task-by-metting")));
        QCOMPARE(openMessage(), QStringLiteral("Task Added Successfully."));
        // A third try, made after the success but before "Okay" has closed the page. It must be
        // ignored as well.
        s->assignTask();
        // A request that should not happen cannot be waited for, so a stray one gets 100 ms to
        // show up before the count is read.
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-add-new-task-by-metting")), 1);
        QVERIFY(!s->assignButton()->isEnabled());
        const auto req = b.last(QStringLiteral("ws-add-new-task-by-metting"));
        // The order of the parts is compared along with their names, so moving a part in the body
        // fails here.
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                                   QStringLiteral("metting_id"), QStringLiteral("task_details_json")}));
        // A task given outside a meeting is sent with the meeting id "0" and not with the part
        // left out.
        QCOMPARE(partValue(req, QStringLiteral("metting_id")), QStringLiteral("0"));
        // Compared as text and not as parsed JSON, so key order and spacing count too. Several
        // assignees travel as one comma-separated string and not as an array.
        QCOMPARE(partValue(req, QStringLiteral("task_details_json")),
                 QStringLiteral(R"([{"task_name":"Check rebar of slab 6","assign_to":"601,701","deadline":"05-03-2025","towar_id":"201","project_id":"101","assign_name":"Ravi Kumar,Anil Rao"}])"));
        // Each picture becomes a part with its own index in the name, in the order in which the
        // pictures were added.
        QCOMPARE(req.fileParts().size(), 2);
        QCOMPARE(req.fileParts().at(0).name, QStringLiteral("task_image[0][]"));
        QCOMPARE(req.fileParts().at(0).contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(req.fileParts().at(1).name, QStringLiteral("task_image[1][]"));
        QVERIFY(req.header("Authorization").isEmpty());
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        // Leaving the page may take some turns of the event loop, so the current page is polled
        // and not read once.
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == under; }));
    }

    // A task of its own counts HTTP 200 alone: a 201 shows no success and
    // leaves the form to send again.
    void quickTaskCreatedIsNoSuccess()
    {
        auto &b = h->backend();
        FakeBackend::Reply created = FakeBackend::json(okBody());
        // The body still says error_code 0. Only the status differs from the successful case, so
        // the failure shown below must come from the status.
        created.status = 201;
        b.on(QStringLiteral("ws-add-new-task-by-metting"), created);
        h->show(new QWidget);
        auto *s = new AddTaskScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(s);
        QVERIFY(waitUntil([&] { return membersLoaded(s->members(), 4); }));
        ui::ChoiceDialog *picker = s->customShowUpdateDialog();
        // The check on the pointer comes first: a missing picker fails the test here without being
        // dereferenced.
        QVERIFY(picker && picker->tapLine(1));
        QVERIFY(picker->press(QStringLiteral("OK")));
        s->setDeadline(QDate(2025, 3, 5));
        s->taskField()->setText(QStringLiteral("Check rebar of slab 6"));
        // Calls the sending step directly and skips the "Are you sure" question, which the
        // previous test already covers.
        s->assignTask();
        QVERIFY(b.waitFor(QStringLiteral("ws-add-new-task-by-metting")));
        QCOMPARE(openMessage(), QStringLiteral("The server answered with status 201."));
        closeAllDialogs();
        // The button must come back to life after the failure, as it is the only way shown here to
        // send the form again.
        QVERIFY(waitUntil([&] { return s->assignButton()->isEnabled(); }));
        QCOMPARE(ui::Navigator::instance().current(), s);
        QCOMPARE(s->taskField()->text(), QStringLiteral("Check rebar of slab 6"));
    }

    // Runs across two pages. The first collects the title and participants, the second the task,
    // and a single request then carries both. The expected values therefore mix data from the two
    // pages.
    void newMeetingWithItsFirstTask()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-creat-new-metting"), FakeBackend::json(okBody()));
        auto *under = new QWidget;
        h->show(under);
        auto *page = new CreateNewMeeting(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"), QStringLiteral("Tower A"));
        h->show(page);
        // The locale is fixed to English so that the month name does not depend on the language of
        // the machine.
        QCOMPARE(page->creationText(), QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy")));
        QVERIFY(waitUntil([&] { return membersLoaded(page->members(), 4); }));
        // Both messages must appear after one press, so the check may not stop at the first empty
        // field. The page must also stay on top.
        page->addTask();
        QCOMPARE(page->titleField()->messageLabel()->text(), QStringLiteral("(Title Cannot be Empty)"));
        QCOMPARE(page->participantsField()->messageLabel()->text(), QStringLiteral("(Please Select Participants)"));
        QCOMPARE(topPage<CreateNewMeeting>(), page);

        page->titleField()->setText(QStringLiteral("Lift shaft review"));
        ui::ChoiceDialog *picker = page->customShowUpdateDialog();
        QVERIFY(picker);
        QCOMPARE(picker->buttonTexts(), QStringList({QStringLiteral("Close")}));
        picker->searchField()->setText(QStringLiteral("kumar"));
        // shownLines() gives indexes into the full list. Ravi is therefore row 1 even when he is
        // the only row shown, and tapLine(1) still means him.
        QCOMPARE(picker->shownLines(), QList<int>({1}));
        QVERIFY(picker->tapLine(1));
        // Clearing the search must not drop the mark set while it was active: Ravi is still among
        // the names after Meera has been added.
        picker->searchField()->setText(QString());
        QVERIFY(picker->tapLine(2));
        QTest::qWait(50);
        screenshot(picker, QStringLiteral("tasks-new-meeting-picker"));
        QVERIFY(picker->press(QStringLiteral("Close")));
        QCOMPARE(page->participantsField()->text(), QStringLiteral("Ravi Kumar,Meera Joshi"));
        QCOMPARE(page->chosen().size(), 2);

        // This time the form is complete and the task page opens. The meeting is not stored yet;
        // its title and participants travel with the task.
        page->addTask();
        auto *task = waitForPage<AssignMeeting>();
        QVERIFY(task);
        QVERIFY(task->isNew());
        // The handed records themselves, their marks cleared.
        QCOMPARE(task->members().size(), 2);
        // Compares the shared pointers, so both pages hold the same record and not equal copies. A
        // mark set on one page is thus seen by the other, and marks left over from choosing
        // participants would show up as assignees.
        QVERIFY(task->members().first() == page->chosen().first());
        QVERIFY(!page->members().at(1)->isSelected);
        QVERIFY(!page->members().at(2)->isSelected);

        task->pressAssign();
        QCOMPARE(task->deadlineField()->messageLabel()->text(), QStringLiteral("(Deadline Cannot be Empty)"));
        task->setDeadline(QDate(2025, 3, 5));
        // The page shows the date with blanks, while the JSON below carries the same day as
        // "2025-03-05".
        QCOMPARE(task->deadlineField()->text(), QStringLiteral("05 03 2025"));
        ui::ChoiceDialog *assign = task->customShowUpdateDialog();
        QVERIFY(assign);
        // Only the two participants chosen for the meeting can be given the task, not all four
        // project members.
        QCOMPARE(assign->lines(), QStringList({QStringLiteral("Ravi Kumar"), QStringLiteral("Meera Joshi")}));
        // Marks Ravi alone, so that assignees and participants differ in the request: assign_to is
        // "601" while partician_details is "601,602".
        QVERIFY(assign->tapLine(0));
        QVERIFY(assign->press(QStringLiteral("Close")));
        task->taskField()->setText(QStringLiteral("Measure shaft verticality"));
        QTest::qWait(50);
        screenshot(h->window(), QStringLiteral("tasks-meeting-task"));
        task->pressAssign();
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-creat-new-metting")));
        QCOMPARE(openMessage(), QStringLiteral("Assigned Task Successfully."));
        QVERIFY(!ui::CustomLoading::isShowing(task));
        const auto req = b.last(QStringLiteral("ws-creat-new-metting"));
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                                   QStringLiteral("metting_tilte"), QStringLiteral("task_details_json"),
                                                   QStringLiteral("partician_details"), QStringLiteral("metting_create"),
                                                   QStringLiteral("metting_id")}));
        QCOMPARE(partValue(req, QStringLiteral("metting_tilte")), QStringLiteral("Lift shaft review"));
        QCOMPARE(partValue(req, QStringLiteral("partician_details")), QStringLiteral("601,602"));
        // The creation date is sent as year-month-day, although the first page shows it with a
        // month name.
        QCOMPARE(partValue(req, QStringLiteral("metting_create")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(partValue(req, QStringLiteral("metting_id")), QStringLiteral("0"));
        // The entry has the same keys as a quick task's, but in another order and with another
        // date form.
        QCOMPARE(partValue(req, QStringLiteral("task_details_json")),
                 QStringLiteral(R"([{"assign_name":"Ravi Kumar","deadline":"2025-03-05","assign_to":"601","task_name":"Measure shaft verticality","towar_id":"201","project_id":"101"}])"));
        // "Okay" closes the task page and the New meeting page.
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == under; }));
    }

    // Same operation as the quick task, but for a stored meeting. The refusal must leave page and
    // input as they were, so that the user can try again.
    void meetingTaskRefusedKeepsThePage()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-add-new-task-by-metting"), FakeBackend::json(refusal("Meeting is closed.")));
        // The parsed result is used unchecked because the text is a constant of this file. All
        // four members are handed over, so row 1 is Ravi as elsewhere.
        const Members handed = copyMembers(fromJsonText<GetAllMembersByProject>(kMembersBody)->Response->member_details);
        auto *task = new AssignMeeting(false, handed, QStringLiteral("Slab 5 pour readiness"), QStringLiteral("101"),
                                       QStringLiteral("Skyline Heights"), QStringLiteral("201"), QStringLiteral("Tower A"), meeting301());
        h->show(task);
        task->setDeadline(QDate(2025, 3, 5));
        task->customShowUpdateDialog()->tapLine(1);
        QVERIFY(pressOnOpenDialog(QStringLiteral("Close")));
        task->taskField()->setText(QStringLiteral("Arrange vibrators"));
        task->pressAssign();
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QCOMPARE(openMessage(), QStringLiteral("Meeting is closed."));
        closeAllDialogs();
        QVERIFY(waitUntil([&] { return task->assignButton()->isEnabled(); }));
        QCOMPARE(topPage<AssignMeeting>(), task);
        QCOMPARE(task->taskField()->text(), QStringLiteral("Arrange vibrators"));
        const auto req = b.last(QStringLiteral("ws-add-new-task-by-metting"));
        // The same parts as for a quick task, but here metting_id comes last, after the JSON.
        QCOMPARE(req.textPartNames(), QStringList({QStringLiteral("user_id"), QStringLiteral("project_id"), QStringLiteral("towar_id"),
                                                   QStringLiteral("task_details_json"), QStringLiteral("metting_id")}));
        // The id of the meeting handed to the constructor is sent, where a quick task or a new
        // meeting sends "0".
        QCOMPARE(partValue(req, QStringLiteral("metting_id")), QStringLiteral("301"));
    }

    // The participants dialog and the share dialog both offer the project members but start from
    // different marks: one from the meeting's members, the other from the share details in the
    // answer.
    void meetingDetailsParticipantsAndShares()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-metting-details-by-user"), FakeBackend::json(detailsBody(
            meetingTask("2101", "Check props under slab 5") + ',' + meetingTask("2102", "Confirm pour sequence"))));
        b.on(QStringLiteral("ws-participaint-add-by-metting"), FakeBackend::json(okBody()));
        b.on(QStringLiteral("ws-share-metting-with-other"), FakeBackend::json(okBody()));
        auto *s = new MeetingDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                           QStringLiteral("Tower A"), meeting301());
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-metting-details-by-user")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-member-by-project")));
        // The members first, then the details.
        QStringList order;
        for (const auto &r : b.requests())
            order << r.operation;
        // Compares the full list of requests, so it also shows that opening the screen asks for
        // nothing else.
        QCOMPARE(order, QStringList({QStringLiteral("ws-get-member-by-project"), QStringLiteral("ws-metting-details-by-user")}));
        QCOMPARE(callerKeys(b.last(QStringLiteral("ws-metting-details-by-user"))),
                 QStringList({QStringLiteral("user_id"), QStringLiteral("metting_id"), QStringLiteral("towar_id"), QStringLiteral("project_id")}));
        QVERIFY(waitUntil([&] { return s->taskRows().size() == 2 && membersLoaded(s->participants(), 4); }));
        // The answer also lists a share with an empty name. It must be skipped without leaving a
        // stray comma.
        QCOMPARE(s->shareWith(), QStringLiteral("Anil Rao"));
        QCOMPARE(s->profileId(), std::optional<QString>(QStringLiteral("501")));
        // Marked: name and id both match the meeting's members.
        QList<bool> marks;
        for (const MemberRef &m : s->participants())
            marks << m->isSelected;
        // Asha and Ravi match on both fields. Meera's id 602 is in the meeting, but as "Meera J.",
        // so she stays unmarked.
        QCOMPARE(marks, QList<bool>({true, true, false, false}));

        // Participants: Meera added, Ravi removed; Asha's own row cannot be changed.
        ui::ChoiceDialog *d = s->customShowUpdateDialog();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Add Participants"));
        QVERIFY(!d->allLines().at(0).enabled);
        // The tap on the disabled row must have no effect, which shows in 501 still being among
        // the participants sent.
        d->tapLine(0);
        d->tapLine(1);
        d->tapLine(2);
        QVERIFY(d->press(QStringLiteral("Add")));
        QVERIFY(b.waitFor(QStringLiteral("ws-participaint-add-by-metting")));
        const auto add = b.last(QStringLiteral("ws-participaint-add-by-metting"));
        QCOMPARE(callerKeys(add), QStringList({QStringLiteral("project_id"), QStringLiteral("user_id"), QStringLiteral("participaint"),
                                               QStringLiteral("metting_id"), QStringLiteral("towar_id"), QStringLiteral("removed_participaint")}));
        // This field holds everyone marked at the end, not just the additions: 501 stayed and 602
        // is new. Ravi was marked at the start and no longer is, so 601 goes into the removed
        // list.
        QCOMPARE(add.field(QStringLiteral("participaint")), QStringLiteral("501,602"));
        QCOMPARE(add.field(QStringLiteral("removed_participaint")), QStringLiteral("601"));
        QCOMPARE(openMessage(), QStringLiteral("Participants Added Successfully."));
        closeAllDialogs();

        // Share: Anil comes marked; a marked member hidden by the search still goes.
        d = s->customShowUpdateDialogAddAssignor();
        QVERIFY(d);
        // Only Anil is marked, as the share details say. The marks just changed in the
        // participants dialog must not carry over.
        QCOMPARE(d->marks(), QList<bool>({false, false, false, true}));
        // The digits are looked up in the phone numbers: 9876500011 and 9876500012 contain
        // "50001", the other two do not.
        d->searchField()->setText(QStringLiteral("50001"));
        QCOMPARE(d->shownLines(), QList<int>({1, 2}));
        d->tapLine(2);
        QTest::qWait(50);
        screenshot(d, QStringLiteral("tasks-meeting-share"));
        QVERIFY(d->press(QStringLiteral("Add")));
        QVERIFY(b.waitFor(QStringLiteral("ws-share-metting-with-other")));
        // The ids follow the list and not the order of marking: 602 was tapped just now, 701 was
        // marked from the start.
        QCOMPARE(b.last(QStringLiteral("ws-share-metting-with-other")).field(QStringLiteral("share_user")), QStringLiteral("602,701"));
        QCOMPARE(openMessage(), QStringLiteral("Successfully shared this meeting with selected members."));
        // Counted before "Okay" is pressed, so that the reload it causes is told apart from the
        // requests already made.
        const int detailsAsked = b.count(QStringLiteral("ws-metting-details-by-user"));
        QVERIFY(pressOnOpenDialog(QStringLiteral("Okay")));
        QVERIFY(b.waitFor(QStringLiteral("ws-metting-details-by-user"), detailsAsked + 1));
        screenshot(h->window(), QStringLiteral("tasks-meeting-details"));
    }

    // One screen goes through five situations in a row, and each builds on the task list the
    // previous one left behind.
    void meetingDetailsKeepWhatTheyHave()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-metting-details-by-user"), FakeBackend::json(detailsBody(meetingTask("2101", "Check props"))));
        b.on(QStringLiteral("ws-delete-metting-task-by-id"), FakeBackend::json(refusal("Task has work logged.")));
        auto *s = new MeetingDetailsScreen(QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("Skyline Heights"),
                                           QStringLiteral("Tower A"), meeting301());
        h->show(s);
        QVERIFY(waitUntil([&] { return s->taskRows().size() == 1; }));

        // An empty metting_data keeps the list.
        b.onNext(QStringLiteral("ws-metting-details-by-user"), FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok","metting_data":[]}})"));
        s->getMettingDetailsByUser();
        QVERIFY(b.waitFor(QStringLiteral("ws-metting-details-by-user"), 2));
        // The list should stay as it is, which leaves nothing to poll for. The wait gives the
        // empty answer time to be handled before the list is checked.
        QTest::qWait(100);
        QCOMPARE(s->tasks().size(), 1);

        // An older answer never replaces a newer one.
        Reply slow = FakeBackend::json(detailsBody(meetingTask("9", "Old")));
        // The first of the two calls below gets this answer after 400 ms, the second gets the
        // two-task answer without that delay. The 600 ms wait outlasts the late one, and the list
        // must still start with 2101 and not with "9".
        slow.delayMs = 400;
        b.onNext(QStringLiteral("ws-metting-details-by-user"), slow);
        b.on(QStringLiteral("ws-metting-details-by-user"), FakeBackend::json(detailsBody(meetingTask("2101", "Check props") + ',' + meetingTask("2102", "New"))));
        s->getMettingDetailsByUser();
        s->getMettingDetailsByUser();
        QVERIFY(waitUntil([&] { return s->tasks().size() == 2; }));
        QTest::qWait(600);
        QCOMPARE(s->tasks().size(), 2);
        QCOMPARE(textOf(s->tasks().first().task_id), QStringLiteral("2101"));

        // A refused deletion keeps the task.
        s->askDeleteTask(0);
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QVERIFY(b.waitFor(QStringLiteral("ws-delete-metting-task-by-id")));
        const auto del = b.last(QStringLiteral("ws-delete-metting-task-by-id"));
        QCOMPARE(del.field(QStringLiteral("metting_id")), QStringLiteral("301"));
        QCOMPARE(del.field(QStringLiteral("task_id")), QStringLiteral("2101"));
        QCOMPARE(openMessage(), QStringLiteral("Task has work logged."));
        QCOMPARE(s->tasks().size(), 2);
        closeAllDialogs();

        // Deleted: the task leaves the list at once.
        b.on(QStringLiteral("ws-delete-metting-task-by-id"), FakeBackend::json(okBody()));
        s->askDeleteTask(0);
        QVERIFY(pressOnOpenDialog(QStringLiteral("Yes")));
        QCOMPARE(openMessage(), QStringLiteral("Task Deleted Successfully."));
        // The details answer on the backend still holds both tasks, so a list of one can only come
        // from the screen removing the task itself.
        QCOMPARE(s->tasks().size(), 1);
        QCOMPARE(textOf(s->tasks().first().task_id), QStringLiteral("2102"));

        // A task row opens its details, not from the task list.
        closeAllDialogs();
        // After the deletion row 0 is task 2102, the only one left.
        s->openTask(0);
        auto *details = waitForPage<TaskDetailsScreen>();
        QVERIFY(details);
        QVERIFY(!details->isFromTaskList());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// below the class.
ORVANE_TEST_MAIN(TstMeetingScreens)
#include "tst_meetingscreens.moc"
