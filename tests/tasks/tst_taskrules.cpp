// The task module's records and rules without widgets: records written back
// in key order, the dashboard's totals and tiles, the pickers' confirmation
// and searches, the meeting dialogs' ids, and the submission bodies.

#include "TestMain.h"
#include "TestSupport.h"

#include "modules/dpr/Dpr.h"
#include "modules/leads/Leads.h"
#include "modules/legal/Legal.h"
#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskRules.h"
#include "modules/tasks/TaskSubmission.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::tasks;
using namespace orvane::testing;

namespace {

// Builds a record on the heap, since Members holds shared pointers. A null QString skips the
// assignment and leaves the field absent, which is not the same as an empty text: the picker and
// search tests use this for members without a name or id.
MemberRef member(const QString &name, const QString &id, bool marked = false, const QString &phone = QString())
{
    auto m = std::make_shared<MemberDetail>();
    if (!name.isNull())
        m->member_name = name;
    if (!id.isNull())
        m->member_id = id;
    if (!phone.isNull())
        m->contact_nubmer = phone;
    m->isSelected = marked;
    return m;
}

// Here the argument is the complete JSON array with its brackets. It is inserted as it stands, so
// "[]" gives an answer without entries.
QByteArray countsAnswer(const QByteArray &entries)
{
    return R"({"Response":{"error_code":"0","msg":"ok","task_arr":)" + entries + R"(,"assign_to_id":"501"}})";
}

} // namespace

// Needs no backend and no pages. Functions ending in _data fill a table, and Qt Test runs the
// function of the same name once for each row, fetching the columns with QFETCH.
class TstTaskRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userTaskIsWrittenBackInKeyOrder()
    {
        // Only four known keys are given, and images comes before task_extend_details. The output
        // must list all keys in the record's own order, with null for absent texts, [] for absent
        // lists, and the unknown key dropped.
        auto parsed = fromJsonText<UserTask>(R"({"task_id":"1001","task_title":"Pour slab 3","images":["a.jpg"],
            "task_extend_details":[{"extended_date":"05-03-2025","extended_by":"Asha"}],"unknown":"x"})");
        QVERIFY2(parsed, qPrintable(parsed.error()));
        QCOMPARE(toJsonText(parsed.value()),
                 QByteArray(R"({"project_id_fk":null,"metting_id_fk":null,"task_id":"1001","task_title":"Pour slab 3",)"
                            R"("task_deadline":null,"task_complete_status":null,"task_complete_date":null,"task_create_at":null,)"
                            R"("task_completed_by":null,"task_remark":null,"user_id_fk":null,"assign_by":null,)"
                            R"("metting_title":null,"project_name":null,"task_deadline_status":null,"task_extend_dates":[],)"
                            R"("assign_to":null,"images":["a.jpg"],)"
                            R"("task_extend_details":[{"extended_date":"05-03-2025","extended_by":"Asha"}],"complete_images":[]})"));
        // A number where text belongs makes the whole record unreadable.
        QVERIFY(!fromJsonText<UserTask>(R"({"task_id":1001})"));
    }

    void memberDetailKeepsItsMarkOutOfTheAnswer()
    {
        auto parsed = fromJsonText<MemberDetail>(R"({"member_name":"Ravi Kumar","contact_nubmer":"9876500011","member_id":"601",
            "compay_name":"Acme Builders","isSelected":true})");
        QVERIFY2(parsed, qPrintable(parsed.error()));
        QCOMPARE(parsed->isSelected, false); // the server's key is not read
        // The mark is written out although it is never read in, so a record does not keep it
        // through a round trip. Code that needs the mark afterwards has to set it again.
        MemberDetail m = parsed.value();
        m.isSelected = true;
        QCOMPARE(toJsonText(m), QByteArray(R"({"member_name":"Ravi Kumar","contact_nubmer":"9876500011","member_id":"601",)"
                                           R"("Designation":null,"profile_img":null,"company_id":null,)"
                                           R"("compay_name":"Acme Builders","type_name":null,"isSelected":true})"));
        // A wrongly typed isSelected in the answer does not spoil it either.
        QVERIFY(fromJsonText<MemberDetail>(R"({"member_id":"1","isSelected":"yes"})"));
    }

    void answersWithoutResponseHaveNoPayload()
    {
        // A null Response is a readable answer with no payload. Callers therefore have two things
        // to check: that parsing worked, and that Response is there before using it.
        auto none = taskCountModalFromJson(R"({"Response":null})");
        QVERIFY(none);
        QVERIFY(!none->Response);
        // The number 0 in place of the text "0" makes the whole answer unreadable, not just that
        // field.
        QVERIFY(!taskCountModalFromJson(R"({"Response":{"error_code":0}})"));
        // order_list and filter_data accept JSON of mixed shape, here a number beside an object,
        // so they cannot spoil the answer. A meeting without task_details gets an empty list.
        auto meeting = getUserMeetingByIdFromJson(R"({"Response":{"error_code":"0","metting_data":[{"metting_id":"7"}],
            "order_list":[1,{"a":"b"}],"filter_data":["x"]}})");
        QVERIFY2(meeting, qPrintable(meeting.error()));
        QVERIFY(meeting->Response->metting_data.first().task_details.isEmpty());
        // Here order_list is an object and no longer an array. It must come back unchanged when
        // written out.
        auto page = getUserTaskByIdFromJson(R"({"Response":{"error_code":"0","order_list":{"k":"v"},"offset":"20"}})");
        QVERIFY(page);
        QCOMPARE(toJsonText(page->Response->order_list), QByteArray(R"({"k":"v"})"));
    }

    // The counts arrive as text and are added up over the entries, one sum per column.
    void totals_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("extended");
        QTest::newRow("no entries") << QByteArray("[]") << 0 << 0 << 0 << 0;
        QTest::newRow("one entry counts too")
            << QByteArray(R"([{"id":"1","details":{"total_my_task":"8","comp_my_task":"3","pend_my_task":"5","extended_task":"2"}}])")
            << 8 << 3 << 5 << 2;
        // With two entries the sums are 8+4=12, 3+4=7, 5+0=5 and 2+1=3. Skipping the first entry
        // would give 4, 4, 0 and 1.
        QTest::newRow("all entries, the first included")
            << QByteArray(R"([{"id":"1","details":{"total_my_task":"8","comp_my_task":"3","pend_my_task":"5","extended_task":"2"}},
                              {"id":"2","details":{"total_my_task":"4","comp_my_task":"4","pend_my_task":"0","extended_task":"1"}}])")
            << 12 << 7 << 5 << 3;
        // Worked through: the total is 0 for "x" plus 6, completed is 2 with the others absent,
        // pending is 0 because "2.5" is no whole number and is not rounded, and extended is 0.
        // Entry 3 has no details at all and must not end the sum.
        QTest::newRow("absent, x and no details add 0")
            << QByteArray(R"([{"id":"1","details":{"total_my_task":"x","comp_my_task":"2"}},{"id":"3"},
                              {"id":"4","details":{"total_my_task":"6","pend_my_task":"2.5","extended_task":"x"}}])")
            << 6 << 2 << 0 << 0;
    }
    void totals()
    {
        QFETCH(QByteArray, entries);
        auto r = taskCountModalFromJson(countsAnswer(entries));
        // Stops here with the parser's message if the answer is unreadable, as the payload is
        // dereferenced below.
        QVERIFY2(r, qPrintable(r.error()));
        QFETCH(int, total);
        QFETCH(int, completed);
        QFETCH(int, pending);
        QFETCH(int, extended);
        const TaskStats s = calculateTaskStats(r->Response->task_arr);
        QCOMPARE(s.total, total);
        QCOMPARE(s.completed, completed);
        QCOMPARE(s.pending, pending);
        QCOMPARE(s.extended, extended);
    }

    // The kind is stored as an int, which spares registering the enum with Qt's meta types. The
    // key column holds a screen name for Screen rows and a route path for Route rows; a null flag
    // means that no redirect flag is expected.
    void tiles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("flag");
        QTest::newRow("site tasks") << "2" << int(TileTarget::Kind::Screen) << "TaskListScreen" << QString();
        QTest::newRow("purchase orders") << "3" << int(TileTarget::Kind::Route) << "/poRequestedViewScreen" << "Verified";
        QTest::newRow("work orders") << "4" << int(TileTarget::Kind::Route) << "/woRequestedViewScreen" << "RequestedNew";
        QTest::newRow("leads") << "5" << int(TileTarget::Kind::Screen) << "SalesLeadPage" << QString();
        QTest::newRow("sops") << "6" << int(TileTarget::Kind::Route) << "/sopScreen" << QString();
        QTest::newRow("permissions") << "7" << int(TileTarget::Kind::Screen) << "TrackPermissionList" << QString();
        // Id "1" is known, yet it opens nothing, just like the unknown id "9" in the next row.
        QTest::newRow("own tasks") << "1" << int(TileTarget::Kind::Nothing) << QString() << QString();
        QTest::newRow("unknown") << "9" << int(TileTarget::Kind::Nothing) << QString() << QString();
    }
    void tiles()
    {
        QFETCH(QString, id);
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, flag);
        // Four different values, so that a swapped id or name shows up in the comparisons.
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        ctx.towerId = QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = QStringLiteral("Tower A");
        const TileTarget t = tileTargetFor(id, ctx, QStringLiteral("501"));
        QCOMPARE(int(t.kind), kind);
        // One column serves both kinds. For Nothing the route is compared, and it has to be empty.
        QCOMPARE(t.kind == TileTarget::Kind::Screen ? t.screen.screen() : t.route, key);
        // args<T>() gives null when the screen was built with another argument type, so the chain
        // below finds out which screen it is. A new screen tile needs its own branch there, or the
        // test ends in QFAIL.
        if (t.kind == TileTarget::Kind::Screen) {
            QCOMPARE(t.context.projectId, ctx.projectId);
            QCOMPARE(t.context.towerId, ctx.towerId);
            QCOMPARE(t.context.projectName, ctx.projectName);
            QCOMPARE(t.context.towerName, ctx.towerName);
            QCOMPARE(t.context.origin, QStringLiteral("Project"));
            // Each screen gets the assignee the counts answer gave.
            if (const auto *a = t.screen.args<dpr::TaskListArgs>())
                QCOMPARE(a->assignToId, std::optional<QString>(QStringLiteral("501")));
            else if (const auto *a = t.screen.args<leads::SalesLeadsArgs>())
                QCOMPARE(a->assignToId, std::optional<QString>(QStringLiteral("501")));
            else if (const auto *a = t.screen.args<legal::TrackPermissionArgs>())
                QCOMPARE(QStringList({a->assigneeId.value(), a->assigneeName}), QStringList({QStringLiteral("501"), QString()}));
            else
                QFAIL("a screen the dashboard does not open");
        } else if (t.kind == TileTarget::Kind::Route) {
            // On a route the project id and both names sit at the top level, while the tower id
            // and the assignee are in the nested response. The response's own project_id must stay
            // empty and its slab_id unset.
            QCOMPARE(t.args.project_id, ctx.projectId);
            QCOMPARE(t.args.project_name, ctx.projectName);
            QCOMPARE(t.args.towar_name, ctx.towerName);
            QCOMPARE(t.args.response.towar_id, ctx.towerId);
            QCOMPARE(t.args.response.assign_to_id, QStringLiteral("501"));
            // Presence is checked apart from the value: with value_or alone, a flag holding an
            // empty text would look the same as no flag, which is what the SOP tile must give.
            QCOMPARE(t.args.response.flag_redirect.has_value(), !flag.isEmpty());
            QCOMPARE(t.args.response.flag_redirect.value_or(QString()), flag);
            QVERIFY(t.args.response.project_id.isEmpty());
            QVERIFY(!t.args.response.slab_id);
        }
    }

    // The first argument is the filter in force, the second the one just tapped, and an empty text
    // stands for "all".
    void filterChoices()
    {
        QCOMPARE(nextFilterStatus(QString(), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(nextFilterStatus(QStringLiteral("0"), QStringLiteral("0")), QString()); // twice: all again
        // Tapping another status replaces the current one; the two are not combined.
        QCOMPARE(nextFilterStatus(QStringLiteral("0"), QStringLiteral("1")), QStringLiteral("1"));
        // Choosing "all" while a status is set clears it.
        QCOMPARE(nextFilterStatus(QStringLiteral("1"), QString()), QString());
    }

    // Covers what happens when a marked member lacks a name or an id, and when the marks are taken
    // away again.
    void pickerConfirmation()
    {
        // Three are marked: one complete, one without a name and one without an id. Ravi is
        // unmarked and must not appear in any result.
        const Members members{member("Asha Patil", "501", true), member("Ravi Kumar", "601"), member(QString(), "602", true),
                              member("Anil Rao", QString(), true)};
        PickerChoice c = confirmPicker(members);
        // An absent name keeps its place as an empty piece between commas, and an absent id does
        // the same at the end of "501,602,". Names and ids thus stay aligned by position.
        QCOMPARE(c.names, QStringLiteral("Asha Patil,,Anil Rao"));
        QCOMPARE(c.ids, QStringLiteral("501,602,"));
        QCOMPARE(c.chosen.size(), 3);
        QVERIFY(c.chosen.at(0) == members.at(0)); // the records themselves
        // An unmarked member leaves both; nothing marked leaves them empty.
        members.at(0)->isSelected = false;
        members.at(2)->isSelected = false;
        members.at(3)->isSelected = false;
        c = confirmPicker(members);
        QVERIFY(c.names.isEmpty() && c.ids.isEmpty() && c.chosen.isEmpty());
        // A blank start counts as empty.
        QCOMPARE(appendJoined(QStringLiteral("  "), QStringLiteral("7")), QStringLiteral("7"));
    }

    // Two search rules are run on the same input. The last two columns say what each must answer;
    // they differ only where the text is nothing but blanks.
    void pickerSearches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("newMeeting");
        QTest::addColumn<bool>("meetingTask");
        QTest::newRow("part of the name") << "Ravi Kumar" << "KUM" << true << true;
        // Blanks alone count as no search for a new meeting, so the member is shown. The meeting
        // task's rule takes them literally, and two blanks do not occur in "Ravi Kumar".
        QTest::newRow("blanks only") << "Ravi Kumar" << "  " << true << false;
        QTest::newRow("leading blank matches a blank in the name") << "Ravi Kumar" << " kumar" << true << true;
        // The text is not trimmed before it is compared: " kumar" needs a blank in front of the
        // word, and "Kumar" has none.
        QTest::newRow("leading blank, none in the name") << "Kumar" << " kumar" << false << false;
        QTest::newRow("no name, a search") << QString() << "ra" << false << false;
        // Without a name there is nothing to search in, so only the rule that ignores blanks still
        // shows the member.
        QTest::newRow("no name, blanks") << QString() << " " << true << false;
        QTest::newRow("empty text") << "Ravi" << "" << true << true;
    }
    void pickerSearches()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MemberDetail m;
        // A null name in the table means that the member has no name, so the field is left unset.
        if (!name.isNull())
            m.member_name = name;
        QFETCH(bool, newMeeting);
        QFETCH(bool, meetingTask);
        QCOMPARE(newMeetingSearchMatches(m, text), newMeeting);
        QCOMPARE(meetingTaskSearchMatches(m, text), meetingTask);
    }

    void participantIds()
    {
        const Members members{member("Asha Patil", "501", true), member("Ravi Kumar", "601", true), member("Meera Joshi", "602")};
        // Taken as plain ids before any mark changes. The records are edited in place below, so
        // the opening state could not be read from them later.
        const QStringList opening = markedIds(members);
        // With no change the full marked set is still sent, and the removed list is empty.
        ParticipantChange c = participantChange(opening, members);
        QCOMPARE(c.participaint, QStringLiteral("501,601"));
        QCOMPARE(c.removed, QString());
        members.at(1)->isSelected = false;
        members.at(2)->isSelected = true;
        // Measured against the opening marks 501 and 601: Ravi is gone, so 601 is removed, and
        // Meera is new, so 602 joins 501.
        c = participantChange(opening, members);
        QCOMPARE(c.participaint, QStringLiteral("501,602"));
        QCOMPARE(c.removed, QStringLiteral("601"));
        for (const MemberRef &m : members)
            m->isSelected = false;
        // With everyone unmarked, all opening ids are reported as removed. This rule protects
        // nobody; keeping the user's own row fixed is left to the dialog.
        c = participantChange(opening, members);
        QCOMPARE(c.participaint, QString());
        QCOMPARE(c.removed, QStringLiteral("501,601"));
    }

    void shareRules()
    {
        const MemberRef ravi = member("Ravi Kumar", "601", false, "9876500011");
        // The text is looked up in the phone number as well as in the name: 9876500011 contains
        // "5000". The next check shows that case is ignored for names.
        QVERIFY(shareSearchMatches(*ravi, QStringLiteral("5000")));
        QVERIFY(shareSearchMatches(*ravi, QStringLiteral("RAVI")));
        QVERIFY(!shareSearchMatches(*ravi, QStringLiteral("1234")));
        // Ravi is unmarked between two marked members, so his id must be left out without a gap.
        const Members candidates{member("Asha", "501", true), ravi, member("Meera", "602", true)};
        QCOMPARE(shareUserIds(candidates), QStringLiteral("501,602"));
        QCOMPARE(shareUserIds({}), QString());
        // Starts with three default entries that then get their names. The middle one stays empty
        // and is skipped, unlike in confirmPicker(), where a missing name keeps its place between
        // the commas.
        QList<ShareDetail> shares(3);
        shares[0].member_name = QStringLiteral("Vikram Shah");
        shares[1].member_name = QString();
        shares[2].member_name = QStringLiteral("Anil Rao");
        QCOMPARE(shareWithText(shares), QStringLiteral("Vikram Shah,Anil Rao"));
    }

    // One row per kind of submission. The first two use the same operation but differ in part
    // order, JSON key order, date form and meeting id.
    void submissions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("textParts");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("meetingId");
        // Expects the deadline as day-month-year and the meeting id "0", although the request
        // filled in by the test carries 3001.
        QTest::newRow("quick task")
            << int(TaskSubmission::AddTask) << "ws-add-new-task-by-metting"
            << QStringList{"user_id", "project_id", "towar_id", "metting_id", "task_details_json"}
            << QByteArray(R"([{"task_name":"Check rebar","assign_to":"601,602","deadline":"05-03-2025","towar_id":"201",)"
                          R"("project_id":"101","assign_name":"Ravi Kumar,Meera Joshi"}])")
            << "0";
        // Here the request's meeting id 3001 is used and the deadline becomes "2025-03-05".
        QTest::newRow("meeting task")
            << int(TaskSubmission::MeetingTask) << "ws-add-new-task-by-metting"
            << QStringList{"user_id", "project_id", "towar_id", "task_details_json", "metting_id"}
            << QByteArray(R"([{"assign_name":"Ravi Kumar,Meera Joshi","deadline":"2025-03-05","assign_to":"601,602",)"
                          R"("task_name":"Check rebar","towar_id":"201","project_id":"101"}])")
            << "3001";
        // Has the same JSON as the meeting task, plus title, participants and creation date as
        // parts of their own. The meeting id 3001 from the request must again give way to "0".
        QTest::newRow("new meeting")
            << int(TaskSubmission::NewMeeting) << "ws-creat-new-metting"
            << QStringList{"user_id", "project_id", "towar_id", "metting_tilte", "task_details_json", "partician_details",
                           "metting_create", "metting_id"}
            << QByteArray(R"([{"assign_name":"Ravi Kumar,Meera Joshi","deadline":"2025-03-05","assign_to":"601,602",)"
                          R"("task_name":"Check rebar","towar_id":"201","project_id":"101"}])")
            << "0";
    }
    void submissions()
    {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        QFETCH(QStringList, textParts);
        QFETCH(QByteArray, json);
        QFETCH(QString, meetingId);
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("PLAN.PNG"));
        const QString site = dir.filePath(QStringLiteral("site.jpg"));
        for (const QString &p : {plan, site}) {
            // The file object goes out of scope at the end of each round, which closes it and
            // writes out its content before the body is built.
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The content is no real picture, so the content types expected below can only come
            // from the file names.
            f.write("picture");
        }
        // The same request is filled in completely for each kind, including fields that the kind
        // does not send. The row's part list then shows which ones may reach the body.
        SubmissionRequest r;
        r.kind = TaskSubmission(kind);
        r.userId = QStringLiteral("9876543210");
        r.projectId = QStringLiteral("101");
        r.towerId = QStringLiteral("201");
        r.entry = {QStringLiteral("Check rebar"), QStringLiteral("601,602"), QStringLiteral("Ravi Kumar,Meera Joshi"),
                   QDate(2025, 3, 5), QStringLiteral("201"), QStringLiteral("101")};
        r.images = {plan, site};
        r.meetingId = QStringLiteral("3001");
        r.meetingTitle = QStringLiteral("Slab 3 review");
        // Has one id more than the assignees "601,602", so that mixing up the two lists would be
        // noticed.
        r.participantIds = QStringLiteral("501,601,602");
        // Four days after the deadline, so the two dates cannot be confused in the result.
        r.createdOn = QDate(2025, 3, 9);
        MultipartBody body;
        QVERIFY(buildSubmission(r, body));
        QCOMPARE(submissionOperation(r.kind).name(), operation);
        QStringList names;
        QString jsonText, meeting;
        QList<MultipartBody::Part> files;
        // Text parts are gathered in order and file parts set aside. The comparisons inside the
        // loop run only if their part exists; a missing one is caught afterwards by comparing the
        // names.
        for (const auto &p : body.parts()) {
            if (p.isFile) {
                files.append(p);
                continue;
            }
            names << p.name;
            if (p.name == QLatin1String("task_details_json"))
                jsonText = p.value;
            if (p.name == QLatin1String("metting_id"))
                meeting = p.value;
            if (p.name == QLatin1String("metting_create"))
                QCOMPARE(p.value, QStringLiteral("2025-03-09"));
            if (p.name == QLatin1String("partician_details"))
                QCOMPARE(p.value, QStringLiteral("501,601,602"));
            if (p.name == QLatin1String("metting_tilte"))
                QCOMPARE(p.value, QStringLiteral("Slab 3 review"));
        }
        QCOMPARE(names, textParts);
        QCOMPARE(jsonText.toUtf8(), json);
        QCOMPARE(meeting, meetingId);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).file.name, QStringLiteral("task_image[0][]"));
        // The file name keeps its upper case, while the ending of the content type is written in
        // lower case.
        QCOMPARE(files.at(0).file.fileName, QStringLiteral("PLAN.PNG"));
        QCOMPARE(files.at(0).file.contentType, QStringLiteral("application/pdf/png"));
        QCOMPARE(files.at(1).file.name, QStringLiteral("task_image[1][]"));
        QCOMPARE(files.at(1).file.contentType, QStringLiteral("application/pdf/jpg"));
        // The body must carry no bearer token, whichever kind is built.
        QVERIFY(body.bearerToken().isEmpty());
    }

    // Shows three ways of being empty: empty texts and a null date are written as "", while tower
    // and project ids that are not set become null. No key is left out.
    void taskEntryWithoutIds()
    {
        TaskEntry e{QStringLiteral("t"), QString(), QString(), QDate(), std::nullopt, std::nullopt};
        QCOMPARE(taskDetailsJson(TaskSubmission::AddTask, e),
                 QByteArray(R"([{"task_name":"t","assign_to":"","deadline":"","towar_id":null,"project_id":null,"assign_name":""}])"));
    }
};

ORVANE_TEST_MAIN(TstTaskRules)
#include "tst_taskrules.moc"
