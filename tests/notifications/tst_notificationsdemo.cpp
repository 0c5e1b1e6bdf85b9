// One walk through the notification list against the demo backend's own
// fixture files with the program's registrations and theme: the side menu's
// "NotificationList" page, page two, the filter narrowed to Skyline Heights,
// and the meeting notification opening its task.

#include "TestMain.h"
#include "DemoFixtures.h"
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/notifications/Notifications.h"
#include "modules/notifications/NotificationsScreen.h"
#include "modules/tasks/TaskDetailsScreen.h"
#include "modules/tasks/Tasks.h"
#include "ui/CustomLoading.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"

#include <QTest>

using namespace orvane;
using namespace orvane::testing;

// The steps build on each other inside one test: the list has to reach 27 rows before the filter
// can bring it down to 8, and the filtered list must still hold the meeting row that is opened
// last. A failed check returns from the test at once, so no later step runs on a wrong list.
class TstNotificationsDemo : public QObject {
    Q_OBJECT
private:
    // Made before the first test and released after the last one, once open dialogs are closed, so
    // backend and window last for the whole walk.
    std::unique_ptr<DemoWalk> h;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<DemoWalk>();
        Preferences::instance().setString(PrefKey::userId, QStringLiteral("501"));
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    }
    void cleanupTestCase()
    {
        closeAllDialogs();
        h.reset();
    }

    void filteredToAMeetingTask()
    {
        auto &b = h->backend();
        ProjectContext sideMenu{QString(), QString(), QStringLiteral("ALL PROJECT"), QString()};
        sideMenu.origin = QStringLiteral("SideMenu");
        auto *s = qobject_cast<notifications::NotificationsScreen *>(
            ui::ScreenRegistry::instance().create(notifications::NotificationListArgs{}, sideMenu));
        QVERIFY(s);
        h->show(s);
        // The row count alone is not enough: the loading dialog must be gone too, or the picture
        // and the next page request could come while the screen is still busy.
        QVERIFY(waitUntil([&] { return s->notifications().size() == 20 && !ui::CustomLoading::isShowing(s); }));
        QTest::qWait(200);
        screenshot(h->window(), QStringLiteral("notifications-demo-01-list"));
        s->loadMore();
        QVERIFY(waitUntil([&] { return s->notifications().size() == 27 && !ui::CustomLoading::isShowing(s); }));
        // The second page starts at offset 20, the number of rows already held; 7 more arrive,
        // which gives the 27 above.
        QCOMPARE(b.last(QStringLiteral("ws-get-notification-details")).field(QStringLiteral("offset")), QStringLiteral("20"));

        QVERIFY(waitUntil([&] { return s->column().size() == 3; }));
        ui::FilterDialog *sheet = s->openFilter();
        QVERIFY(sheet);
        QCOMPARE(sheet->groups().first().details.first().name, std::optional<QString>(QStringLiteral("Skyline Heights")));
        // The tap goes by index, so the name check before it pins which project index 0 is
        // expected to be.
        QVERIFY(sheet->tapValue(0));
        QTest::qWait(100);
        screenshot(sheet, QStringLiteral("notifications-demo-02-filter"));
        QVERIFY(sheet->press(QStringLiteral("APPLY FILTER")));
        QVERIFY(waitUntil([&] { return s->notifications().size() == 8 && !ui::CustomLoading::isShowing(s); }));
        QVERIFY(s->filterApplied());
        QTest::qWait(200);
        screenshot(h->window(), QStringLiteral("notifications-demo-03-filtered"));

        // The meeting notification opens its task, not from a task list.
        int meeting = -1;
        // With no break, the last matching row wins. With no match the index stays -1, and the
        // check below ends the test before it is used.
        for (int i = 0; i < s->notifications().size(); ++i)
            if (s->notifications().at(i).notification_type == QStringLiteral("createdmetting"))
                meeting = i;
        QVERIFY(meeting >= 0);
        s->openNotification(meeting);
        tasks::TaskDetailsScreen *task = nullptr;
        // The cast gives null while another screen is on top, and isVisible is then not called;
        // the same expression leaves the found screen in task for the checks that follow.
        QVERIFY(waitUntil([&] { return (task = qobject_cast<tasks::TaskDetailsScreen *>(ui::Navigator::instance().current())) && task->isVisible(); }));
        QCOMPARE(task->task().task_id, std::optional<QString>(QStringLiteral("2102")));
        QVERIFY(!task->isFromTaskList());
        QTest::qWait(200);
        screenshot(h->window(), QStringLiteral("notifications-demo-04-task"));
        ui::Navigator::instance().pop();
        // Popping must uncover the very same list object, not a newly built one.
        QCOMPARE(ui::Navigator::instance().current(), s);
    }
};

ORVANE_TEST_MAIN(TstNotificationsDemo)
#include "tst_notificationsdemo.moc"
