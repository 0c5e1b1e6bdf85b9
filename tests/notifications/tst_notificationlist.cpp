// The notification list: its records, the age texts, where a tap leads, the
// filter sheet's rules and the list screen driven against the fake backend
// (fields in order, paging, the filter carried, the sheet).

#include "TestMain.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/notifications/NotificationRecords.h"
#include "modules/notifications/NotificationRules.h"
#include "modules/notifications/NotificationsScreen.h"
#include "modules/tasks/Tasks.h"
#include "ui/CustomLoading.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::notifications;
using namespace orvane::testing;
using Reply = FakeBackend::Reply;

namespace {

// Rows are numbered from first on, so (21, 20, "40") gives Note 21 to Note 40 and names 40 as the
// next offset. The offset goes in as a JSON string, because the reader refuses a number there (see
// records()). Each row is dated 10:00 on the day the test clock shows 12:00.
QByteArray notificationPage(int first, int count, const QByteArray &offset)
{
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        if (i)
            rows += ',';
        rows += "{\"mst_notification_id\":\"" + QByteArray::number(first + i) + "\",\"msg\":\"Note " + QByteArray::number(first + i) +
                "\",\"notification_type\":\"wo_issued\",\"created_at\":\"2025-03-05 10:00:00\"}";
    }
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"notification_list\":[" + rows + "],\"offset\":\"" + offset + "\"}}";
}

// A catalogue of two projects sharing the group name "Module".
QByteArray catalogueBody()
{
    // Skyline, Green Acres and Riverside each have a "Module" group with entries of their own, so
    // the entry count tells whose group was kept: three, one or two. Green Acres also has a group
    // with an empty name, one with no name at all, and "Kind" without entries; Riverside's
    // "Status" is empty too. sheetTicks() addresses these by position, so a new entry belongs at
    // the end of its list.
    return "{\"Response\":{\"error_code\":\"0\",\"notification_fillter\":[{\"id\":\"p\",\"name\":\"Projects\",\"type\":\"project\",\"details\":["
           "{\"id\":\"101\",\"name\":\"Skyline\",\"details\":[{\"id\":\"m1\",\"name\":\"Module\",\"details\":[{\"id\":\"1\",\"name\":\"All\"},{\"id\":\"2\",\"name\":\"RCC\"},{\"id\":\"3\",\"name\":\"Tasks\"}]},"
           "{\"id\":\"s1\",\"name\":\"Status\",\"details\":[{\"id\":\"u\",\"name\":\"Unread\"}]}]},"
           "{\"id\":\"102\",\"name\":\"Green Acres\",\"details\":[{\"id\":\"m2\",\"name\":\"Module\",\"details\":[{\"id\":\"9\",\"name\":\"Other\"}]},"
           "{\"name\":\"\",\"id\":\"x\"},{\"id\":\"z\"},{\"id\":\"k2\",\"name\":\"Kind\",\"details\":[]}]},"
           "{\"id\":\"103\",\"name\":\"Riverside\",\"details\":[{\"id\":\"m3\",\"name\":\"Module\",\"details\":[{\"id\":\"8\",\"name\":\"X\"},{\"id\":\"7\",\"name\":\"Y\"}]},"
           "{\"id\":\"s3\",\"name\":\"Status\",\"details\":[]}]}]}]}}";
}

// A body that does not parse gives an empty list, which shows up in sheetTicks() as a column
// holding "Projects" alone.
QList<NotificationFillter> catalogue()
{
    auto parsed = notificationFilterFromJson(catalogueBody());
    return parsed ? parsed->Response->notification_fillter : QList<NotificationFillter>{};
}

QStringList groupNames(const QList<NotificationFillter> &column)
{
    QStringList out;
    for (const NotificationFillter &g : column)
        out << g.name.value_or(QStringLiteral("<none>"));
    return out;
}

// The device fields are taken out, which leaves the fields of the request itself. The callers
// compare the result with a list, so the order of the fields counts as well as their names.
QStringList noteKeys(const FakeBackend::Request &req)
{
    QStringList keys = req.fields.keys();
    keys.removeAll(QStringLiteral("device_details"));
    keys.removeAll(QStringLiteral("device_type"));
    return keys;
}

// Text that does not parse gives a default record and no failure of its own; a test that depends
// on the parse has to check a field which the text sets.
NotificationList note(const QByteArray &json)
{
    auto parsed = fromJsonText<NotificationList>(json);
    return parsed ? parsed.value() : NotificationList{};
}

} // namespace

class TstNotificationList : public QObject {
    Q_OBJECT
private:
    // One harness serves all the tests of the class: it is built once in initTestCase(), reset
    // before each test and released in cleanupTestCase().
    std::unique_ptr<ScreenHarness> h;

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<ScreenHarness>(); }
    // Runs before each test. The user is written after the reset, so every test starts with the
    // same user id and number, an empty request record and a catalogue answer in place. The
    // answers for the list itself are left to the tests that show the screen.
    void init()
    {
        h->reset();
        h->backend().clearRequests();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        h->backend().on(QStringLiteral("ws-get-notification-fillter"), FakeBackend::json(catalogueBody()));
        // A fixed noon on the date of the rows from notificationPage(): 10:00 to 12:00 reads "2
        // hours ago" whatever the day the test runs.
        NotificationsScreen::setClock([] { return QDateTime(QDate(2025, 3, 5), QTime(12, 0)); });
    }
    // Qt Test calls this after a failed test too, where a QVERIFY has returned early. A sheet left
    // open or the fixed clock would otherwise reach the next test.
    void cleanup()
    {
        closeAllDialogs();
        NotificationsScreen::setClock({});
    }
    void cleanupTestCase() { h.reset(); }

    void records()
    {
        // A page without "notification_list" is still a page: the list is empty and the offset is
        // read.
        auto page = notificationResponseFromJson(R"({"Response":{"error_code":"0","msg":"ok","offset":"20"}})");
        QVERIFY(page);
        QVERIFY(page->Response->notification_list.isEmpty());
        QCOMPARE(page->Response->offset, std::optional<QString>(QStringLiteral("20")));
        // The same page with the offset as a bare number is refused as a whole; there is no quiet
        // conversion to text.
        QVERIFY(!notificationResponseFromJson(R"({"Response":{"error_code":"0","offset":20}})"));
        // [] is no record; an object is one.
        QVERIFY(!note(R"({"msg":"a","response":[]})").response);
        const NotificationList n = note(R"({"msg":"a","response":{"towar_id":"5"}})");
        QVERIFY(n.response);
        QCOMPARE(n.response->towar_id, std::optional<QString>(QStringLiteral("5")));
        QVERIFY(n.response->user_task.isEmpty());
        // A blank for the "T" is local time; text that is no date fails the page.
        const NotificationList dated = note(R"({"created_at":"2025-03-05 10:00:00"})");
        QCOMPARE(dated.created_at->date(), QDate(2025, 3, 5));
        QCOMPARE(dated.created_at->time(), QTime(10, 0));
        QCOMPARE(dated.created_at->toLocalTime().time(), QTime(10, 0)); // local time, no zone shift
        QVERIFY(!notificationResponseFromJson(R"({"Response":{"notification_list":[{"created_at":"yesterday"}]}})"));
        // A node without details writes "details": [], no client flags.
        auto node = fromJsonText<NotificationFillter>(R"({"id":"1","name":"RCC"})");
        QVERIFY(node);
        // The tick is set before writing to show that it stays out of the text, which holds only
        // id, name, details and type. The missing type is written as null, not left out.
        node->selected = true;
        QCOMPARE(notifications::fliterlistText(QList<NotificationFillter>{node.value()}), QStringLiteral(R"([{"id":"1","name":"RCC","details":[],"type":null}])"));
        QCOMPARE(notifications::fliterlistText(QList<NotificationFillter>{}), QStringLiteral("[]"));
    }

    // Ages are cut down to whole units, never rounded up: 90 minutes are 1 hour, 30 hours are 1
    // day and 49 hours are 2 days. The unit stays plural after 1. A time in the future and a
    // missing time both read as less than a minute.
    void ages_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<bool>("hasTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << 59 << true << "Less than 1 minute ago";
        QTest::newRow("61 s") << 61 << true << "1 minutes ago";
        QTest::newRow("90 min") << 90 * 60 << true << "1 hours ago";
        QTest::newRow("30 h") << 30 * 3600 << true << "1 days ago";
        QTest::newRow("49 h") << 49 * 3600 << true << "2 days ago";
        // The negative age puts the record at 14:00, two hours after the noon used as now.
        QTest::newRow("future") << -7200 << true << "Less than 1 minute ago";
        QTest::newRow("none") << 0 << false << "Less than 1 minute ago";
    }
    // The present is passed in as an argument, so no row depends on the real clock. When hasTime
    // is false the seconds are ignored and no time is passed.
    void ages()
    {
        QFETCH(int, secondsAgo);
        QFETCH(bool, hasTime);
        QFETCH(QString, text);
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        QCOMPARE(calDateTime(hasTime ? std::optional<QDateTime>(now.addSecs(-secondsAgo)) : std::nullopt, now), text);
    }

    // Each row gives a notification as the server sends it, the kind of target, its route or
    // screen name, and the arguments that matter for it. Only the listed pairs are checked; a
    // value that must be empty is listed as "name=".
    void tapTargets_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key"); // the route, or the screen
        QTest::addColumn<QStringList>("expect"); // name=value pairs of the arguments
        // A run of members without braces, to be spliced into the object of a row. Its
        // project_location is what the targets carry as the tower's name, hence "Tower A" in
        // towar_name and towerName below.
        const QByteArray base = R"("project_id":"101","project_name":"Skyline Heights","project_location":"Tower A")";
        const int route = int(NotificationTarget::Kind::Route), screen = int(NotificationTarget::Kind::Screen), none = 0;
        QTest::newRow("generatedpr") << ("{\"notification_type\":\"generatedpr\"," + base + R"(,"response":{"towar_id":"201","slab_id":"7","slab_no":"Slab 3"}})")
                                     << route << "/dailyProgressReportScreen"
                                     << QStringList{"project_id=101", "project_name=Skyline Heights", "towar_name=Tower A", "towar_id=201", "slab_id=7", "slab_no=Slab 3"};
        for (const char *t : {"rccpoassign", "rccverifyorder", "work_order_list"})
            QTest::newRow(t) << ("{\"notification_type\":\"" + QByteArray(t) + "\"," + base + R"(,"response":{"towar_id":"201"}})") << screen
                             << "AccountManagementView" << QStringList{"project=101", "tower=201", "projectName=Skyline Heights", "towerName=Tower A", "origin=Project"};
        // These come without a response, so the tower id is expected to be empty while the tower's
        // name still comes from the location.
        for (const char *t : {"salemanagement", "Payment-type"})
            QTest::newRow(t) << ("{\"notification_type\":\"" + QByteArray(t) + "\"," + base + "}") << screen << "SalesManagementView"
                             << QStringList{"project=101", "tower=", "projectName=Skyline Heights", "towerName=Tower A", "origin=Project"};
        QTest::newRow("createdmetting") << ("{\"notification_type\":\"createdmetting\"," + base + R"(,"response":{"towar_id":"201","user_task":[{"task_id":"2102"}]}})")
                                        << screen << "TaskDetailsScreen"
                                        << QStringList{"project=101", "tower=201", "towerName=Tower A", "task=2102", "isFromTaskList=false"};
        // The task to open is the one in user_task. With an empty list, or with [] in place of the
        // response, there is no task to name and the tap leads nowhere.
        QTest::newRow("createdmetting without task") << ("{\"notification_type\":\"createdmetting\"," + base + R"(,"response":{"user_task":[]}})") << none << "" << QStringList{};
        QTest::newRow("createdmetting response []") << ("{\"notification_type\":\"createdmetting\"," + base + R"(,"response":[]})") << none << "" << QStringList{};
        // The notification names project 101, yet the target must not carry it: the route opens
        // for all projects, with empty ids. wo_issued below follows the same rule and adds its
        // flag.
        QTest::newRow("permisson") << ("{\"notification_type\":\"permisson\"," + base + "}") << route << "/permissions"
                                   << QStringList{"project_id=", "project_name=ALL PROJECT", "towar_id="};
        QTest::newRow("wo-ceritify-work") << ("{\"notification_type\":\"wo-ceritify-work\"," + base + R"(,"response":{"towar_id":"201","wo_order_no":"WO/24","wo_order_id":"24"}})")
                                          << route << "/myContractsDetailViewScreen"
                                          << QStringList{"project_id=101", "project_name=Skyline Heights", "towar_id=201", "wo_order_no=WO/24", "wo_order_id=24"};
        // The order's number and id come from the response; without one the tap has no target,
        // though the project is known.
        QTest::newRow("wo-ceritify-work without response") << ("{\"notification_type\":\"wo-ceritify-work\"," + base + "}") << none << "" << QStringList{};
        QTest::newRow("wo_issued") << ("{\"notification_type\":\"wo_issued\"," + base + "}") << route << "/woRequestedViewScreen"
                                   << QStringList{"project_id=", "project_name=ALL PROJECT", "towar_id=", "flag_redirect=Issued"};
        QTest::newRow("wo_authenticate") << QByteArray(R"({"notification_type":"wo_authenticate"})") << route << "/woRequestedViewScreen"
                                         << QStringList{"flag_redirect=Requested"};
        QTest::newRow("wo_assigned") << QByteArray(R"({"notification_type":"wo_assigned"})") << route << "/woRequestedViewScreen"
                                     << QStringList{"flag_redirect=Assigned"};
        // The type is matched with its exact case, so a capital letter is enough to make it
        // unknown.
        QTest::newRow("Permisson (case)") << ("{\"notification_type\":\"Permisson\"," + base + "}") << none << "" << QStringList{};
        QTest::newRow("no type") << QByteArray("{}") << none << "" << QStringList{};
    }
    // Flattens whatever targetFor() returns into one map of names and texts, so that routes and
    // screens can be checked by the same rows.
    void tapTargets()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QStringList, expect);
        auto parsed = fromJsonText<NotificationList>(json);
        QVERIFY2(parsed, qPrintable(parsed.error()));
        const NotificationTarget t = targetFor(parsed.value());
        QCOMPARE(int(t.kind), kind);
        // A screen target is named by its screen, any other by its route. For a row without a
        // target the key is empty, so this also checks that no route was left behind.
        QCOMPARE(t.kind == NotificationTarget::Kind::Screen ? t.screen.screen() : t.route, key);
        // Route arguments use the server's names (project_id, towar_id) and the screen context its
        // own (project, tower), so the two do not overwrite each other here. A missing optional
        // value is stored as empty text and cannot be told from an empty one.
        QMap<QString, QString> got;
        const NotificationArgs &a = t.args;
        got.insert(QStringLiteral("project_id"), a.project_id);
        got.insert(QStringLiteral("project_name"), a.project_name);
        got.insert(QStringLiteral("towar_name"), a.towar_name);
        got.insert(QStringLiteral("towar_id"), a.response.towar_id);
        got.insert(QStringLiteral("slab_id"), a.response.slab_id.value_or(QString()));
        got.insert(QStringLiteral("slab_no"), a.response.slab_no.value_or(QString()));
        got.insert(QStringLiteral("wo_order_no"), a.response.wo_order_no.value_or(QString()));
        got.insert(QStringLiteral("wo_order_id"), a.response.wo_order_id.value_or(QString()));
        got.insert(QStringLiteral("flag_redirect"), a.response.flag_redirect.value_or(QString()));
        got.insert(QStringLiteral("project"), t.context.projectId);
        got.insert(QStringLiteral("tower"), t.context.towerId);
        got.insert(QStringLiteral("projectName"), t.context.projectName);
        got.insert(QStringLiteral("towerName"), t.context.towerName);
        got.insert(QStringLiteral("origin"), t.context.origin);
        // The pointer is null for targets that carry other arguments. "task" is then absent from
        // the map and reads as empty, which fails a row that expects "task=2102".
        if (const tasks::TaskDetailsArgs *task = t.screen.args<tasks::TaskDetailsArgs>()) {
            got.insert(QStringLiteral("task"), task->task->task_id.value_or(QString()));
            got.insert(QStringLiteral("isFromTaskList"), task->fromTaskList ? QStringLiteral("true") : QStringLiteral("false"));
        }
        for (const QString &pair : expect) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            // The whole pair is compared, not just the value, so that a failure shows which
            // argument was wrong.
            QCOMPARE(name + QLatin1Char('=') + got.value(name), pair);
        }
    }

    // Group 0 of the column is "Projects"; the groups behind it are those of the ticked projects,
    // or of the first project when none is ticked. A tick in group 0 rebuilds them, so the same
    // index can mean another group afterwards. tickEntry() takes the group, then the entry, and
    // toggles it. The steps build on each other and cannot be reordered.
    void sheetTicks()
    {
        QList<NotificationFillter> column = initialColumn(catalogue());
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Status"}));
        QCOMPARE(column.first().id, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(column.first().type, std::optional<QString>(QStringLiteral("project")));
        // The first entry excludes the others, and another entry unticks the first.
        tickEntry(column, 1, 1);
        // RCC and Tasks are now both ticked, which the count of 2 shows; the tick on "All" next
        // has to clear both.
        tickEntry(column, 1, 2);
        QCOMPARE(column.at(1).selectedCount, 2);
        tickEntry(column, 1, 0);
        QCOMPARE(column.at(1).details.at(0).selected, true);
        QCOMPARE(column.at(1).details.at(1).selected || column.at(1).details.at(2).selected, false);
        tickEntry(column, 1, 2);
        QCOMPARE(column.at(1).details.at(0).selected, false);
        QCOMPARE(column.at(1).selectedCount, 1);
        // Two ticked projects: "Module" once (the first project's), nameless groups dropped.
        tickEntry(column, 0, 1);
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Kind"})); // Green Acres' own groups
        // One entry means this is Green Acres' "Module" and not Skyline's, which has three.
        QCOMPARE(column.at(1).details.size(), 1);
        tickEntry(column, 0, 0); // the first project unticks the others
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Status"}));
        tickEntry(column, 0, 1); // another one unticks the first
        tickEntry(column, 0, 2);
        // Groups keep the order in which they first appear: Module and Kind from Green Acres, then
        // Status from Riverside. Riverside's own "Module" is dropped because the name is already
        // there.
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Kind", "Status"}));
        QCOMPARE(column.at(1).details.size(), 1); // "Module" once, as Green Acres has it
        QCOMPARE(column.first().selectedCount, 2);
        // Both calls take a tick away, Riverside first and then Green Acres.
        tickEntry(column, 0, 2);
        tickEntry(column, 0, 1); // nothing ticked: the first project's groups
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Status"}));
        QCOMPARE(column.at(1).details.at(2).selected, true); // the tick kept on the project's own group

        // The exact filter text.
        tickEntry(column, 0, 0);
        // Only ticked entries are written, and a group without one is left out: Skyline and Tasks
        // stay, "Status" goes. Skyline is written with empty details although the catalogue gives
        // it groups.
        QCOMPARE(notifications::fliterlistText(appliedFilter(column)),
                 QStringLiteral(R"([{"id":"0","name":"Projects","details":[{"id":"101","name":"Skyline","details":[],"type":null}],"type":"project"},)"
                                R"({"id":"m1","name":"Module","details":[{"id":"3","name":"Tasks","details":[],"type":null}],"type":null}])"));
        // RESET: nothing ticked, "Projects" without its type.
        resetColumn(column);
        QCOMPARE(groupNames(column), QStringList({"Projects", "Module", "Status"}));
        QCOMPARE(column.first().type, std::nullopt);
        QCOMPARE(notifications::fliterlistText(appliedFilter(column)), QStringLiteral("[]"));
        // The type stays null after RESET also when a project is ticked again, so this text ends
        // differently from the one above.
        tickEntry(column, 0, 1);
        QCOMPARE(notifications::fliterlistText(appliedFilter(column)),
                 QStringLiteral(R"([{"id":"0","name":"Projects","details":[{"id":"102","name":"Green Acres","details":[],"type":null}],"type":null}])"));
        // No catalogue: "Projects" alone, also after RESET.
        QList<NotificationFillter> empty = initialColumn({});
        QCOMPARE(groupNames(empty), QStringList({"Projects"}));
        resetColumn(empty);
        QCOMPARE(groupNames(empty), QStringList({"Projects"}));
    }

    // Follows one screen through its requests: three pages, a refresh, an applied filter, the next
    // page under that filter, RESET and an empty Apply. The request counts are relative to "asked"
    // and "beforeReset", so an added step shifts the ones after it.
    void listPagesAndCarriesTheFilter()
    {
        auto &b = h->backend();
        // The answer depends on the offset asked: the first request gets notes 1 to 20, offset 20
        // gets 21 to 40, and offset 40 gets 41 to 47.
        b.on(QStringLiteral("ws-get-notification-details"), [](const FakeBackend::Request &r) {
            const QString offset = r.field(QStringLiteral("offset"));
            if (offset == QLatin1String("20"))
                return FakeBackend::json(notificationPage(21, 20, "40"));
            if (offset == QLatin1String("40"))
                return FakeBackend::json(notificationPage(41, 7, "40")); // repeats the offset asked: the end
            return FakeBackend::json(notificationPage(1, 20, "20"));
        });
        auto *s = new NotificationsScreen;
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-fillter")));
        const auto first = b.last(QStringLiteral("ws-get-notification-details"));
        QCOMPARE(noteKeys(first), QStringList({"user_id", "user_type", "fliterlist", "offset", "limit"}));
        QCOMPARE(first.field(QStringLiteral("fliterlist")), QStringLiteral("[]"));
        QCOMPARE(first.field(QStringLiteral("user_type")), QStringLiteral("0"));
        QCOMPARE(first.field(QStringLiteral("limit")), QStringLiteral("20"));
        QCOMPARE(noteKeys(b.last(QStringLiteral("ws-get-notification-fillter"))), QStringList({"user_id", "login_type"}));
        QVERIFY(waitUntil([&] { return s->notifications().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        QVERIFY(showsText(s, QStringLiteral("2 hours ago")));
        screenshot(h->window(), QStringLiteral("notifications-list"));
        s->loadMore();
        QVERIFY(waitUntil([&] { return s->notifications().size() == 40 && !ui::CustomLoading::isShowing(s); }));
        s->loadMore();
        QVERIFY(waitUntil([&] { return s->notifications().size() == 47 && !ui::CustomLoading::isShowing(s); }));
        QCOMPARE(s->notifications().at(46).msg, std::optional<QString>(QStringLiteral("Note 47")));
        const int asked = b.count(QStringLiteral("ws-get-notification-details"));
        s->loadMore();
        // A request that must not come gives nothing to wait for, so the test allows it 100 ms to
        // show up before comparing the counts.
        QTest::qWait(100);
        QCOMPARE(b.count(QStringLiteral("ws-get-notification-details")), asked); // the repeated offset ended paging
        s->refresh();
        // Both conditions are needed: the count shows that the refresh asked, and the size falling
        // from 47 to 20 shows that its page replaced the list and was not added to it.
        QVERIFY(waitUntil([&] { return b.count(QStringLiteral("ws-get-notification-details")) == asked + 1 && s->notifications().size() == 20; }));

        // The sheet: tick a project and a value, APPLY FILTER.
        QVERIFY(waitUntil([&] { return s->column().size() == 3; }));
        ui::FilterDialog *sheet = s->openFilter();
        QVERIFY(sheet);
        // "FILTER", the groups and their check boxes, "RESET" and "APPLY FILTER": no search.
        QVERIFY(showsText(sheet->card(), QStringLiteral("FILTER")));
        QVERIFY(!sheet->searchField()->isVisibleTo(sheet->card()));
        QVERIFY(sheet->valueList()->isVisibleTo(sheet->card()));
        QVERIFY(showsText(sheet->card(), QStringLiteral("RESET")));
        QVERIFY(showsText(sheet->card(), QStringLiteral("APPLY FILTER")));
        // Skyline in "Projects", then "Tasks", the third entry of its "Module" group.
        QVERIFY(sheet->tapValue(0));
        QVERIFY(sheet->showGroup(1));
        QVERIFY(sheet->tapValue(2));
        QTest::qWait(50);
        screenshot(sheet, QStringLiteral("notifications-filter"));
        QVERIFY(sheet->press(QStringLiteral("APPLY FILTER")));
        // The refresh was request asked + 1, so the one sent by the Apply is asked + 2. It starts
        // again at offset 0, since the offsets of the unfiltered list do not apply to it.
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details"), asked + 2));
        const QString filter = b.last(QStringLiteral("ws-get-notification-details")).field(QStringLiteral("fliterlist"));
        QVERIFY(filter.contains(QLatin1String("\"Skyline\"")));
        QCOMPARE(b.last(QStringLiteral("ws-get-notification-details")).field(QStringLiteral("offset")), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return !openTopLevel<ui::FilterDialog>(); })); // closed when the page arrived
        QVERIFY(s->filterApplied());
        // Load-more and refresh carry the applied filter.
        QVERIFY(waitUntil([&] { return s->notifications().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        s->loadMore();
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details"), asked + 3));
        QCOMPARE(b.last(QStringLiteral("ws-get-notification-details")).field(QStringLiteral("fliterlist")), filter);

        // RESET clears the ticks and the icon, asks nothing and stays open.
        QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
        const int beforeReset = b.count(QStringLiteral("ws-get-notification-details"));
        // The sheet is opened anew, as the applied one has closed; the old pointer must not be
        // used any more.
        sheet = s->openFilter();
        QVERIFY(sheet->press(QStringLiteral("RESET")));
        QTest::qWait(100);
        QVERIFY(openTopLevel<ui::FilterDialog>());
        QVERIFY(!s->filterApplied());
        QCOMPARE(b.count(QStringLiteral("ws-get-notification-details")), beforeReset);
        // RESET also goes back to the first group.
        QCOMPARE(sheet->groupIndex(), 0);
        // Apply with nothing ticked sends "[]" and leaves the icon as it is.
        QVERIFY(sheet->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details"), beforeReset + 1));
        QCOMPARE(b.last(QStringLiteral("ws-get-notification-details")).field(QStringLiteral("fliterlist")), QStringLiteral("[]"));
        QVERIFY(!s->filterApplied());
    }

    // While a page is on its way the loading dialog's figure is the one
    // indication on show: the list adds no spinner of its own, neither for
    // the first page nor for the next one.
    void oneLoadingIndicator()
    {
        auto &b = h->backend();
        Reply first = FakeBackend::json(notificationPage(1, 20, "20"));
        first.delayMs = 300;
        Reply next = FakeBackend::json(notificationPage(21, 5, "20"));
        next.delayMs = 300;
        b.onNext(QStringLiteral("ws-get-notification-details"), first);
        b.onNext(QStringLiteral("ws-get-notification-details"), next);
        auto *s = new NotificationsScreen;
        h->show(s);
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details")));
        QVERIFY(ui::CustomLoading::isShowing(s));
        // The list does know that it is loading; it just shows no spinner for it, as the count of
        // one confirms.
        QCOMPARE(s->list()->state(), ui::PagedListBase::State::Loading);
        QCOMPARE(busyIndicatorsShown(h->window()), 1);
        screenshot(h->window(), QStringLiteral("notifications-first-page-loading"));
        QVERIFY(waitUntil([&] { return s->notifications().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        QCOMPARE(busyIndicatorsShown(h->window()), 0);

        s->loadMore();
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details"), 2));
        QVERIFY(ui::CustomLoading::isShowing(s));
        QVERIFY(!s->list()->showsMoreSpinner());
        QCOMPARE(busyIndicatorsShown(h->window()), 1);
        QVERIFY(waitUntil([&] { return s->notifications().size() == 25 && !ui::CustomLoading::isShowing(s); }));
        QCOMPARE(busyIndicatorsShown(h->window()), 0);
    }

    // A refusal of the first page is shown as an empty list with its text, the loading dialog goes
    // away and no alert opens.
    void refusedFirstPageShowsNoRecord()
    {
        h->backend().on(QStringLiteral("ws-get-notification-details"), FakeBackend::json(R"({"Response":{"error_code":"1","msg":"none"}})"));
        auto *s = new NotificationsScreen;
        h->show(s);
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-get-notification-details")));
        QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("No Record Found")) && !ui::CustomLoading::isShowing(s); }));
        QVERIFY(noAlertOpen());
    }

    // A load-more is still waiting when a filter is applied. The filtered page of three notes has
    // to be the whole list, also after the older answer has come in.
    void olderAnswerNeverWins()
    {
        auto &b = h->backend();
        b.on(QStringLiteral("ws-get-notification-details"), FakeBackend::json(notificationPage(1, 20, "20")));
        auto *s = new NotificationsScreen;
        h->show(s);
        QVERIFY(waitUntil([&] { return s->notifications().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        // A slow load-more overtaken by an Apply: its page never joins the filtered list.
        Reply slow = FakeBackend::json(notificationPage(500, 20, "40"));
        slow.delayMs = 400;
        b.onNext(QStringLiteral("ws-get-notification-details"), slow);
        s->loadMore();
        QVERIFY(b.waitFor(QStringLiteral("ws-get-notification-details"), 2));
        // The standing answer is changed only after the slow request has reached the backend. The
        // slow page is used up by that request, and the Apply gets the three notes from 900 on.
        b.on(QStringLiteral("ws-get-notification-details"), FakeBackend::json(notificationPage(900, 3, "0")));
        QVERIFY(waitUntil([&] { return s->column().size() == 3; }));
        // A tap beside the sheet leaves it open; Escape closes it, applying nothing.
        const int asked = b.count(QStringLiteral("ws-get-notification-details"));
        // The sheet is deleted after it closes, and the QPointer turns null with it; a plain
        // pointer could not be tested for that.
        QPointer<ui::FilterDialog> first = s->openFilter();
        // The point lies in the corner of the dialog, outside its card.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(first && first->isVisible());
        QTest::keyClick(first, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !first; }));
        QCOMPARE(b.count(QStringLiteral("ws-get-notification-details")), asked);
        ui::FilterDialog *sheet = s->openFilter();
        sheet->tapValue(1);
        sheet->press(QStringLiteral("APPLY FILTER"));
        QVERIFY(waitUntil([&] { return s->notifications().size() == 3; }));
        // Longer than the 400 ms delay of the slow page, so its answer has come in before the list
        // is looked at again. Without this wait the checks would pass before it could do harm.
        QTest::qWait(600);
        QCOMPARE(s->notifications().size(), 3);
        QCOMPARE(s->notifications().first().msg, std::optional<QString>(QStringLiteral("Note 900")));
        // The overtaken request must not leave the loading dialog open either.
        QVERIFY(!ui::CustomLoading::isShowing(s));
    }
};

ORVANE_TEST_MAIN(TstNotificationList)
#include "tst_notificationlist.moc"
