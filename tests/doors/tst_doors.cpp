// Every door of the client opens its screen, with the program's own
// registrations and the demo backend's fixtures: a notification (toast payload
// and notification list) opens its route's screen, which asks for its data;
// every hub tile opens its module or the set-up dialog; every side-menu entry
// shows its page. Then one walk as a person takes it: sign in through the
// sign-in screens, the hub of one project with every tile opened and closed
// again, every side-menu entry, and one notification of each type from the
// notification list, with a screenshot of every page once its data is shown.
#include "DemoWalk.h"
#include "ScreenStandIns.h"
#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/BookingListingView.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/PaymentReceivedListingView.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/notifications/NotificationRules.h"
#include "modules/notifications/NotificationsScreen.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/paymentterms/LeasePreview.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/sales/PlotDisplayView.h"
#include "modules/sales/Sales.h"
#include "modules/signin/LoginScreen.h"
#include "modules/signin/SideMenuScreen.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/VerifyOtpScreen.h"
#include "modules/signin/Widgets.h"
#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/Tasks.h"
#include "net/SocketService.h"
#include "platform/NotificationService.h"
#include "shell/AppRoutes.h"
#include "shell/MyApp.h"
#include "shell/PayloadRouter.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/OtpField.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// Read afresh on each call, because the top page changes with every push and pop. A test that
// needs a page later keeps its own pointer to it.
QWidget *doorTop() { return ui::Navigator::instance().current(); }

// The name a page goes by: the object name of a screen another module runs
// with its own settings (the masonry issues are the RCC issue screen, the
// masonry checklists and status page the checklist module's), else its class.
QString doorScreenName(const QWidget *page)
{
    const QString cls = shortClassName(page);
    // Only these three object names replace the class name. Any other object name is passed over,
    // so a page that sets one for its own purposes is still known by its class.
    static const QSet<QString> variants{QStringLiteral("IssueMasonryReport"), QStringLiteral("CheckListMasonryScreen"),
                                        QStringLiteral("MasonryStatusScreen")};
    return page && variants.contains(page->objectName()) ? page->objectName() : cls;
}

// The first request to the backend's operations from `from` on (media
// downloads and other paths have no operation), waiting for it.
FakeBackend::Request doorFirstRequest(FakeBackend &b, qsizetype from, bool wait = true)
{
    // Looks through the requests from index from on. Callers note requests().size() just before
    // they act, so whatever was asked earlier is left out. The result is a copy, and when nothing
    // is found it is an empty request, whose operation is empty too.
    const auto first = [&b, from]() -> FakeBackend::Request {
        const auto &all = b.requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (!all.at(i).operation.isEmpty())
                return all.at(i);
        return {};
    };
    // With wait off the answer is what has been asked so far, which suits checks that nothing was
    // asked. With wait on, running out of time is no error here: the empty request comes back and
    // fails the caller's comparison.
    if (wait)
        waitUntil([&] { return !first().operation.isEmpty(); });
    return first();
}

QString doorFirstOperation(FakeBackend &b, qsizetype from, bool wait = true) { return doorFirstRequest(b, from, wait).operation; }

// The context a person has in the demo: project 102 "Green Acres" (no towers).
ProjectContext doorProject()
{
    // towerId stays unset. Callers later look for "102" in the requests, so the id here and the
    // one in doorNotificationData have to remain the same.
    ProjectContext c;
    c.projectId = QStringLiteral("102");
    c.projectName = QStringLiteral("Green Acres");
    return c;
}

// The notification's data as the server sends it, for the demo project.
QJsonObject doorNotificationData(const QString &type)
{
    // One record serves every type: it carries the ids of slabs, masonry, work orders and drawings
    // together, and each screen takes what it needs. The test tables look for some of them again,
    // such as masonry_id 401 and wo_order_id 1001, so a change here needs a change there.
    QJsonObject response{{QStringLiteral("project_id"), QStringLiteral("102")},
                         {QStringLiteral("towar_id"), QString()},
                         {QStringLiteral("assign_to_id"), QStringLiteral("501")},
                         {QStringLiteral("navigation_flag"), QStringLiteral("Notification")},
                         {QStringLiteral("slab_id"), QStringLiteral("301")},
                         {QStringLiteral("slab_no"), QStringLiteral("1")},
                         {QStringLiteral("slab_check_id"), QStringLiteral("1")},
                         {QStringLiteral("head_id"), QStringLiteral("1")},
                         {QStringLiteral("check_id"), QStringLiteral("1")},
                         {QStringLiteral("masonry_id"), QStringLiteral("401")},
                         {QStringLiteral("masonry_no"), QStringLiteral("1")},
                         {QStringLiteral("masonry_check_id"), QStringLiteral("1")},
                         {QStringLiteral("wo_order_no"), QStringLiteral("WO-1001")},
                         {QStringLiteral("wo_order_id"), QStringLiteral("1001")},
                         {QStringLiteral("drawing_id"), QStringLiteral("1")},
                         {QStringLiteral("drawing_title"), QStringLiteral("Ground floor plan")}};
    // The task title is the text that notificationListTypeOpensItsScreen looks for on the page,
    // which proves that the screen shows what it was handed without asking the backend.
    if (type == QLatin1String("createdmetting")) // a meeting notification carries its task
        response.insert(QStringLiteral("user_task"),
                        QJsonArray{QJsonObject{{QStringLiteral("project_id_fk"), QStringLiteral("102")},
                                               {QStringLiteral("metting_id_fk"), QStringLiteral("301")},
                                               {QStringLiteral("task_id"), QStringLiteral("2102")},
                                               {QStringLiteral("task_title"), QStringLiteral("Confirm the plinth levels")},
                                               {QStringLiteral("task_deadline"), QStringLiteral("18-12-2026")},
                                               {QStringLiteral("task_complete_status"), QStringLiteral("0")},
                                               {QStringLiteral("task_create_at"), QStringLiteral("14-12-2026")},
                                               {QStringLiteral("assign_by"), QStringLiteral("Anil Rao")},
                                               {QStringLiteral("metting_title"), QStringLiteral("Site review")},
                                               {QStringLiteral("project_name"), QStringLiteral("Green Acres")},
                                               {QStringLiteral("assign_to"), QStringLiteral("Asha Patil")}}});
    // The same object is used in two ways: as the args of a route payload, and as a row of the
    // notification list parsed into NotificationList. It therefore has to satisfy both readers.
    return {{QStringLiteral("msg"), QStringLiteral("Something needs your attention")},
            {QStringLiteral("notification_type"), type},
            {QStringLiteral("response"), response},
            {QStringLiteral("project_name"), QStringLiteral("Green Acres")},
            {QStringLiteral("project_location"), QStringLiteral("Nashik")},
            {QStringLiteral("project_id"), QStringLiteral("102")},
            {QStringLiteral("towar_id_fk"), QString()},
            {QStringLiteral("notification_module_type"), QString()},
            {QStringLiteral("created_at"), QStringLiteral("2026-12-14T10:30:00")},
            {QStringLiteral("show_status"), QStringLiteral("0")},
            {QStringLiteral("towar_name"), QString()}};
}

// Builds one entry of the hub's project_structure. The keys are spelt as the answer spells them
// and must not be corrected. setup and group are the two values that decide what a tap does; the
// text is compact so that it can be set between pieces of a hand-written answer.
QByteArray doorTile(const QString &title, const QString &setup, const QString &group = QStringLiteral("0"))
{
    return QJsonDocument(QJsonObject{{QStringLiteral("title"), title},
                                     {QStringLiteral("discription"), title},
                                     {QStringLiteral("complete"), QString()},
                                     {QStringLiteral("issuse"), QStringLiteral("0")},
                                     {QStringLiteral("is_active"), QStringLiteral("1")},
                                     {QStringLiteral("is_setup_done"), setup},
                                     {QStringLiteral("group_flag"), group}})
        .toJson(QJsonDocument::Compact);
}

// Where a tap on a notification of the list leads: the screen and the first
// operation it asks ("" for a screen that shows what it was handed).
struct DoorListRow {
    const char *type;
    const char *screen;
    const char *operation;
};
// The table is used in several places: for the rows of notificationListTypeOpensItsScreen, for the
// expected screens of the walk, and for the walk's last check that each type occurred. A new row
// therefore also needs a notification of that type in the demo's list.
const QList<DoorListRow> &doorListRows()
{
    static const QList<DoorListRow> rows{
        {"generatedpr", "DailyProgressReport", "ws-get-project-dpr-list"},
        {"rccpoassign", "AccountManagementView", "ws-po-details-by-project"},
        {"rccverifyorder", "AccountManagementView", "ws-po-details-by-project"},
        {"work_order_list", "AccountManagementView", "ws-po-details-by-project"},
        {"salemanagement", "SalesManagementView", "ws-get-project-buyer-inventory"},
        {"Payment-type", "SalesManagementView", "ws-get-project-buyer-inventory"},
        {"createdmetting", "TaskDetailsScreen", ""},
        {"permisson", "Permissions", "ws-get-project-permission"},
        {"wo-ceritify-work", "MyContractsDetailView", "ws-get-contractor-details"},
        {"wo_issued", "WoRequestedView", "ws-get-wo-by-status"},
        {"wo_authenticate", "WoRequestedView", "ws-get-wo-by-status"},
        {"wo_assigned", "WoRequestedView", "ws-get-wo-by-status"},
    };
    return rows;
}

// Waits until what the page asked for has arrived and is drawn: no loading
// dialog, overlay or spinner anywhere, no request (pictures too) unanswered,
// no list about to ask for its next page, with the events of the answers
// handled.
bool doorSettled(int timeoutMs = 8000) { return waitUntilSettled(timeoutMs); }

// Scrolls the widget into view, as a person scrolls to what they tap.
void doorScrollTo(QWidget *w) { scrollIntoView(w); }

// Replaces a field's text as a person types it.
void doorType(QLineEdit *field, const QString &text)
{
    // The old text is removed by key strokes too, so whatever listens to the field sees the same
    // changes as when a person types. For the mobile field this includes the prefix, which is why
    // callers type it again before the digits.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The click goes to the middle of the widget, so the middle has to be in view; callers scroll
// first where a page can be longer than the window. Afterwards the waiting events are handled
// once, and slower effects are left to the caller to wait for.
void doorClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Back to the page below the top one, as the title bar's back arrow does.
void doorBack(int depth)
{
    closeAllDialogs();
    while (ui::Navigator::instance().depth() > depth)
        ui::Navigator::instance().pop();
    QCoreApplication::processEvents();
}

} // namespace

// One DemoWalk, with its window, backend and fixtures, serves all the tests and is reset before
// each. Answers registered with backend().on() are the thing to watch: the tile tests replace the
// hub's answer, and tests that need the demo's own set it again.
class tst_doors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    FakeBackend &backend() { return m_walk->backend(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Held by pointer so that it is made and taken down at fixed points, here and in
        // cleanupTestCase, and not together with the test object.
        m_walk = std::make_unique<DemoWalk>();
    }
    void init()
    {
        // The stored user lets a test start as signed in. Tests about signing in clear the
        // preferences themselves after this has run.
        m_walk->reset();
        storeDoorWalkUser();
    }
    void cleanupTestCase() { m_walk.reset(); }

    // A toast's payload (and the same payload handed on by a second start)
    // names the route of the notification's type; the router opens the
    // route's screen, which asks for its data. One row for each notification
    // type a route declares.
    void notificationTypeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field"); // a field of that request that carries the notification's record
        QTest::addColumn<QString>("value");
        // The defaults fit most screens, whose first request names the project. Rows whose request
        // is about a single record give another field and value, for example wo_order_id 1001 for
        // a contract.
        struct Asks {
            const char *operation;
            const char *field = "project_id";
            const char *value = "102";
        };
        // What each route's screen asks for first.
        const QHash<QString, Asks> asks = {
            {QStringLiteral("/permissions"), {"ws-get-project-permission"}},
            {QStringLiteral("/legal"), {"ws-get-project-legal"}},
            {QStringLiteral("/budgetScreen"), {"ws-get-project-budget"}},
            {QStringLiteral("/sopScreen"), {"ws-sop-list"}},
            {QStringLiteral("/statusOfSupplyViewScreen"), {"ws-supplier-booking-history"}},
            {QStringLiteral("/orderHistoryViewScreen"), {"ws-get-rcc-booking-history"}},
            {QStringLiteral("/myContractsDetailViewScreen"), {"ws-get-contractor-details", "wo_order_id", "1001"}},
            {QStringLiteral("/dailyProgressReportScreen"), {"ws-get-project-dpr-list"}},
            {QStringLiteral("/checklistScreen"), {"ws-project-get-slab-check-list"}},
            {QStringLiteral("/issueRccReportScreen"), {"ws-get-issue-in-type"}},
            {QStringLiteral("/architechCertificate"), {"ws-get-architech-certificate-report"}},
            {QStringLiteral("/checkListMasonryScreen"), {"ws-project-get-masnory-check-list"}},
            {QStringLiteral("/issueMasonryReportScreen"), {"ws-get-issue-in-type"}},
            {QStringLiteral("/masonryStatusScreen"), {"ws-get-masonry-report-ok", "masonry_id", "401"}},
            {QStringLiteral("/poRequestedViewScreen"), {"ws-po-details-by-status-latest"}},
            {QStringLiteral("/woRequestedViewScreen"), {"ws-get-wo-by-status"}},
            {QStringLiteral("/tenantManagementScreen"), {"ws-project-tenant-list"}},
        };
        // The rows come from the routes' own declarations, so a type added to a module is tested
        // without a change here, as long as its route stands in the table above.
        for (const ui::RouteDeclaration &route : ui::RouteRegistry::instance().declarations())
            for (const QString &type : route.notificationTypes) {
                // A route missing from the table gets an empty operation. The test then stops at
                // its first check with the name of the route, so a new route cannot slip through
                // unnoticed.
                const Asks a = asks.value(route.name, Asks{""}); // a route without a row here fails below
                QTest::newRow(qPrintable(type)) << type << route.name << route.screen << QString::fromLatin1(a.operation)
                                                << QString::fromLatin1(a.field) << QString::fromLatin1(a.value);
            }
    }
    void notificationTypeOpensItsScreen()
    {
        QFETCH(QString, type);
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QVERIFY2(!operation.isEmpty(), qPrintable(route + QStringLiteral(": which request its screen makes first is not in the table")));
        // The socket and the toast service read the routes' declarations.
        QCOMPARE(SocketService::routeFromNotificationType(type), route);
        // The two services look the type up separately, so both are compared with the declaration.
        // If they differed, the same notification would lead to different screens depending on
        // which one delivered it.
        QCOMPARE(platform::NotificationService::routeFromNotificationType(type), route);

        const QJsonObject payload{{QStringLiteral("route"), route}, {QStringLiteral("args"), doorNotificationData(type)}};
        // Taken before the payload is routed, so that the first request found after this index is
        // the new screen's own.
        const qsizetype before = backend().requests().size();
        // The second argument is the action that shows the home page. It is left empty, since none
        // of these types leads there. The screen is open when the call returns: depth and top page
        // are checked without waiting.
        QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), {}));
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QCOMPARE(doorScreenName(doorTop()), screen);
        QCOMPARE(doorFirstOperation(backend(), before), operation);
        // Searches from the same index again and so finds the same request, this time to look at
        // the field that must carry the notification's record.
        const auto asked = doorFirstRequest(backend(), before);
        QCOMPARE(asked.field(field), value);
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-notification-") + type);
    }

    // A type outside the table (the correct spelling of "permisson" too) goes
    // home: the router shows the home page and pushes nothing.
    void unknownNotificationTypeGoesHome_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("permission") << QStringLiteral("permission");
        // A null text stands for a notification without any type. The test turns it into nullopt,
        // which an empty but present type would not be.
        QTest::newRow("none") << QString();
    }
    void unknownNotificationTypeGoesHome()
    {
        QFETCH(QString, type);
        // Both a type that is not known and an absent one have to give "/", so a caller always has
        // a route to put into the payload.
        const QString route = SocketService::routeFromNotificationType(type.isNull() ? std::nullopt : std::optional<QString>(type));
        QCOMPARE(route, QStringLiteral("/"));
        const QJsonObject payload{{QStringLiteral("route"), route}, {QStringLiteral("args"), doorNotificationData(type)}};
        int home = 0;
        // The result is true although no page is pushed: running the home action counts as
        // handling the payload. The depth of 0 below shows that nothing was put on top as well.
        QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), [&home] { ++home; }));
        QCOMPARE(home, 1);
        QCOMPARE(ui::Navigator::instance().depth(), 0);
    }

    // "/" opens the home page of the session as it is now: after a sign-in
    // in the same run (a first run, so the start chose the sign-in page) the
    // signed-in shell comes on top, never the sign-in form again.
    void rootRouteAfterASignInInTheSameRun()
    {
        // Registers the demo's answer for the hub, so that the result does not depend on an answer
        // that a tile test may have left behind.
        backend().on(projects::WorkProgressList::operation(),
                     [this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
        Preferences::instance().clear(); // isFirstRun absent: a first run
        auto &nav = ui::Navigator::instance();
        // The application object takes over the navigator, which all the tests share. The host is
        // remembered here and put back at the end, as the pages of later tests belong in the
        // walk's own window.
        auto *harnessHost = nav.host();
        std::function<void(const QString &)> payloadCallback;
        shell::ShellDeps deps;
        // The feed address points to a port of this machine on which nothing listens, so looking
        // for releases cannot reach a real server.
        const quint16 port = unusedLoopbackPort();
        deps.feedUrl = [port] { return QUrl(QStringLiteral("http://127.0.0.1:%1/releases").arg(port)); };
        // Keeps the callback that the application hands to the toast service. The test calls it
        // later in place of a click on a toast.
        deps.setPayloadCallback = [&payloadCallback](std::function<void(const QString &)> cb) { payloadCallback = std::move(cb); };
        auto app = std::make_unique<shell::MyApp>(deps);
        app->resize(1280, 800);
        app->show();
        auto *tutorial = qobject_cast<signin::TutorialScreen *>(nav.current());
        QVERIFY(tutorial);
        // The callback must already be there while the sign-in page shows. It stays the same
        // across the sign-in, so it cannot rely on the state found at start-up.
        QVERIFY(payloadCallback);
        signin::LoginScreen *login = tutorial->login();
        doorType(login->nameField()->field(), QStringLiteral("Asha Patil"));
        doorType(login->mobileField()->field(), signin::LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
        QVERIFY(waitUntil([login] { return login->inCodeStep(); }));
        // The code step is fetched only after the wait above, since the form enters that step when
        // the backend has answered for the mobile number.
        signin::VerifyOtpScreen *code = login->codeStep();
        code->codeField()->setFocus();
        QTest::keyClicks(code->codeField(), QStringLiteral("4821"));
        QVERIFY(clickButton(code, QStringLiteral("VERIFY")));
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(doorTop()) != nullptr; }));
        // Depth 1 means that the signed-in shell has replaced the sign-in page and does not lie on
        // top of it.
        QCOMPARE(nav.depth(), 1);

        // The type belongs to no route, which is the case in which a notification carries "/" as
        // its route.
        const QJsonObject payload{{QStringLiteral("route"), QStringLiteral("/")}, {QStringLiteral("args"), doorNotificationData(QStringLiteral("something-new"))}};
        payloadCallback(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
        QCOMPARE(nav.depth(), 2);
        QVERIFY(qobject_cast<signin::SideMenuScreen *>(nav.current()));
        // Being of the right class is not enough, as the first page is a SideMenuScreen as well.
        // The two pointers must differ to show that a new page was opened.
        QVERIFY(nav.current() != nav.pages().first());
        QVERIFY(doorSettled());
        screenshot(app.get(), QStringLiteral("door-root-after-sign-in"));

        // The application goes first, while the navigator still points to it, and only then is the
        // walk's host put back. The other way round, the application's teardown could act on the
        // walk's host.
        app.reset();
        nav.setHost(harnessHost);
    }

    // A tap on a notification of the list opens where its type leads.
    void notificationListTypeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        for (const DoorListRow &r : doorListRows())
            QTest::newRow(r.type) << QString::fromLatin1(r.type) << QString::fromLatin1(r.screen) << QString::fromLatin1(r.operation);
    }
    void notificationListTypeOpensItsScreen()
    {
        QFETCH(QString, type);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        // The record goes through text and the parser, as an answer from the server would, so a
        // field of the wrong type fails here with the parser's own message.
        auto row = fromJsonText<notifications::NotificationList>(QJsonDocument(doorNotificationData(type)).toJson(QJsonDocument::Compact));
        QVERIFY2(row, qPrintable(row.error()));
        // targetFor only decides where the row leads, and open() goes there. The kind is checked
        // in between, so a type without a target is reported as such and not as a failed opening.
        const notifications::NotificationTarget target = notifications::targetFor(row.value());
        const qsizetype before = backend().requests().size();
        QVERIFY2(target.kind != notifications::NotificationTarget::Kind::Nothing, "the notification leads nowhere");
        QVERIFY(target.open());
        QCOMPARE(shortClassName(doorTop()), screen);
        if (operation.isEmpty()) { // the meeting's task: shown as handed over, nothing asked
            QVERIFY(showsText(doorTop(), QStringLiteral("Confirm the plinth levels")));
            // wait is off here, because waiting for a request that must not come would use up the
            // whole time limit.
            QCOMPARE(doorFirstOperation(backend(), before, false), QString());
            return;
        }
        QCOMPARE(doorFirstOperation(backend(), before), operation);
    }

    // Every tile of the hub: its module's screen (asking for its data), or the
    // set-up dialog when the module needs set-up and has none, or has no screen.
    void hubTileOpensItsScreen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("screen"); // empty: the set-up dialog
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("dialog");
        // Rows of tiles that open a screen: the module counts as set up and no dialog is expected.
        // An empty operation marks a screen on which the user first has to choose.
        const auto opens = [](const char *name, const char *title, const char *group, const char *screen, const char *op) {
            QTest::newRow(name) << QString::fromUtf8(title) << QStringLiteral("1") << QString::fromLatin1(group)
                                << QString::fromLatin1(screen) << QString::fromLatin1(op) << QString();
        };
        // Rows that end in the dialog. The set-up value is an argument, since "0", an empty text
        // and, for a module without a screen, even "1" all lead there.
        const auto setup = [](const char *name, const char *title, const char *setupDone, const char *dialog) {
            QTest::newRow(name) << QString::fromUtf8(title) << QString::fromLatin1(setupDone) << QStringLiteral("0") << QString()
                                << QString() << QString::fromUtf8(dialog);
        };
        opens("rcc", "R.C.C Structure", "0", "RccStructure", "ws-project-rcc-slab-new");
        opens("masonry", "Masonry", "0", "MasonryStructure", "ws-get-project-masonry-new");
        opens("profit and loss", "Profit & Loss", "0", "ProfitAndLoss", "ws-get-profitability-list");
        opens("purchase order", "Request Purchase Order", "0", "RequestPurchaseOrderView", "ws-get-finishing-default-list");
        opens("work order", "Request Work Order", "0", "WorkOrderWidget", "");
        opens("account management", "Account Management", "0", "AccountManagementView", "ws-po-details-by-project");
        // The title alone does not settle the screen: with group flag "1" My Contracts opens the
        // categories, and with "0" in the next row it opens the contracts directly.
        opens("contracts by group", "My Contracts", "1", "MycontractListView", "ws-get-group-contractor-category-list");
        opens("contracts", "My Contracts", "0", "MyContractsView", "ws-get-group-contractor-list");
        opens("supplies", "Status of Supplies", "0", "StatusOfSupplyView", "ws-supplier-booking-history");
        opens("budget", "Budget", "0", "BudgetScreen", "ws-get-project-budget");
        opens("plans", "Plans and Elevation", "0", "PlansAndElevation", "ws-get-plans-elevation");
        opens("sales", "Sales Management", "0", "SalesManagementView", "ws-get-project-buyer-inventory");
        opens("permissions", "Permissions", "0", "Permissions", "ws-get-project-permission");
        opens("legal", "Legal", "0", "LegalScreen", "ws-get-project-legal");
        opens("sop", "S.O.P", "0", "SopScreen", "ws-sop-list");
        opens("tasks", "Task Manager", "0", "TaskCountScreen", "ws-task-count");
        opens("schedule", "CMS", "0", "ScheduleView", "ws-get-pms-structure");
        opens("finishings", "Finishings", "0", "FinishingManagement", "ws-get-finishing-exterior-list");
        opens("tenants", "Tenant Management", "0", "TenantManagementList", "ws-project-tenant-list");
        setup("purchase order not set up", "Request Purchase Order", "0", "Please Setup Request Purchase Order In Backend");
        setup("work order not set up", "Request Work Order", "0", "Please Setup Request Work Order In Backend");
        setup("sales not set up", "Sales Management", "0", "Please Setup Sales Management In Backend");
        setup("permissions not set up", "Permissions", "0", "Please Setup Permissions In Backend");
        // An empty value counts as not set up, just like "0".
        setup("legal not set up", "Legal", "", "Please Setup Legal In Backend");
        setup("finishings not set up", "Finishings", "0", "Please Setup Sales Inventory In Backend");
        // This module is marked as set up and still gives the dialog, because there is no screen
        // for it.
        setup("accounts", "Accounts", "1", "Please Setup Accounts In Backend");
    }
    void hubTileOpensItsScreen()
    {
        QFETCH(QString, title);
        QFETCH(QString, setup);
        QFETCH(QString, group);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        QFETCH(QString, dialog);
        // The hub gets an answer with just this one tile, so the test can take the first tile
        // without searching. project_over_view is "0", which leaves out the Overview button.
        backend().on(projects::WorkProgressList::operation(),
                     FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"0\",\"project_structure\":["
                                       + doorTile(title, setup, group) + "],\"Tema_Details\":[]}}"));
        auto *hub = new projects::WorkProgressList(doorProject());
        m_walk->show(hub);
        QVERIFY(waitUntil([hub] { return hub->tiles().size() == 1; }));
        // Counted after the tile has appeared, that is, after the hub's own request was answered,
        // so that request cannot be mistaken for the opened screen's.
        const qsizetype before = backend().requests().size();
        doorClick(hub->tiles().first());
        if (screen.isEmpty()) {
            auto *d = waitForPlainDialog();
            QVERIFY(d);
            QCOMPARE(d->message(), dialog);
            // The dialog is not a page of the navigator, so the hub has to be on top still.
            QCOMPARE(doorTop(), hub);
            return;
        }
        QVERIFY(waitUntil([hub] { return doorTop() != hub; }));
        QCOMPARE(shortClassName(doorTop()), screen);
        if (operation.isEmpty()) { // a choice screen: it asks for nothing until a choice is made
            // Gives a request that was only queued the chance to go out before the check that
            // there is none.
            QCoreApplication::processEvents();
            QCOMPARE(doorFirstOperation(backend(), before, false), QString());
            return;
        }
        QCOMPARE(doorFirstOperation(backend(), before), operation);
        QCOMPARE(doorFirstRequest(backend(), before).field(QStringLiteral("project_id")), QStringLiteral("102"));
    }

    // The hub's "Overview" button, shown when the backend enables it, opens
    // the project overview, which asks for its module figures.
    void hubOverviewButtonOpensTheOverview()
    {
        // The flag project_over_view is "1" here, which is what makes the hub show the button; the
        // tile rows send "0".
        backend().on(projects::WorkProgressList::operation(),
                     FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"1\",\"project_structure\":["
                                       + doorTile(QStringLiteral("Budget"), QStringLiteral("1"), QStringLiteral("0")) + "],\"Tema_Details\":[]}}"));
        auto *hub = new projects::WorkProgressList(doorProject());
        m_walk->show(hub);
        QPushButton *overview = nullptr;
        // The button is looked up again on each try, and being visible is part of the condition,
        // since it may exist before the answer has switched it on.
        QVERIFY(waitUntil([&] {
            overview = qobject_cast<QPushButton *>(findButton(hub, QStringLiteral("Overview")));
            return overview && overview->isVisible();
        }));
        const qsizetype before = backend().requests().size();
        overview->click();
        QVERIFY(waitUntil([hub] { return doorTop() != hub; }));
        QCOMPARE(shortClassName(doorTop()), QStringLiteral("OverviewScreen"));
        // Any request after the click is enough for this wait. The check that follows then looks
        // at the first one with an operation and needs the project's id in it.
        QVERIFY(waitUntil([&] { return backend().requests().size() > before; }));
        QCOMPARE(doorFirstRequest(backend(), before).field(QStringLiteral("project_id")), QStringLiteral("102"));
    }

    // The record of a lease from the sold bookings: the list's tap opens the
    // payment-terms module's lease record, which loads the booking of the
    // row; its "Received" lists the payments of that answer.
    void leaseRecordLoadsTheBookingOfTheRow()
    {
        // Opens the list by the type of its arguments and not by a route name, the way one module
        // opens another's screen.
        QVERIFY(ui::openScreen(bookings::BookingListArgs{.kind = QStringLiteral("SoldInventory"), .membershipFlag = QStringLiteral("0")},
                               DemoWalk::demoTower()));
        auto *list = waitForScreen<bookings::BookingListingView>();
        QVERIFY(list);
        int lease = -1;
        // Looks for the first booking whose type is "1", a lease. Entries of the list can be null,
        // and a row can be loaded before its card exists, so the wait ends only when both the row
        // and its card are there.
        QVERIFY(waitUntil([&] {
            const auto rows = list->bookings();
            for (int i = 0; i < rows.size() && lease < 0; ++i)
                if (rows.at(i) && rows.at(i)->flat_booking_type == QLatin1String("1"))
                    lease = i;
            return lease >= 0 && list->list()->cardForRow(lease);
        }, 8000));
        // The list may still be loading after the row was found. Index and card are used only when
        // it has come to rest.
        QVERIFY(doorSettled());
        // The expected id is taken from the row before the tap, so the check compares the request
        // with the list's data and not with the opened page.
        const QString buyer = list->bookings().at(lease)->flat_buyer_id.value_or(QString());
        QVERIFY(!buyer.isEmpty());
        list->list()->scrollToRow(lease);
        const qsizetype before = backend().requests().size();
        doorClick(list->list()->cardForRow(lease));
        auto *record = waitForScreen<paymentterms::LeasePreview>();
        QVERIFY(record);
        const FakeBackend::Request asked = doorFirstRequest(backend(), before);
        QCOMPARE(asked.operation, QStringLiteral("ws-get-buyer-payments-details"));
        QCOMPARE(asked.field(QStringLiteral("flat_buyer_id")), buyer);
        QVERIFY(waitUntil([record] { return record->isLoaded(); }, 8000));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-lease-record"));

        // The answer's payments, as the server listed them.
        const auto answer = parseEnvelope<paymentterms::LeasePreviewResponse>(m_walk->fixtures().answer(asked).body);
        // The fixtures answer the recorded request a second time, which gives the data the page
        // was given. The number of payments is taken from there, so a change in the demo's data
        // does not break the test.
        QVERIFY(answer);
        const qsizetype payments = answer.value().flat_payment_history.size();
        // Without a payment the comparison below could hold for an empty list and prove nothing.
        QVERIFY(payments > 0);
        auto *receivedCell = record->findChild<QPushButton *>(QStringLiteral("received"));
        QVERIFY(receivedCell);
        doorScrollTo(receivedCell);
        doorClick(receivedCell);
        auto *received = waitForScreen<bookings::PaymentReceivedListingView>();
        QVERIFY(received);
        QCOMPARE(received->shownPayments().size(), payments);
        QVERIFY(!received->showsEmptyText());
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-lease-received"));
    }

    // The task dashboard's "Permissions" tile: the assignee's permissions,
    // asked for the dashboard's assignee.
    void permissionsTileAsksForTheDashboardsAssignee()
    {
        // The arguments are left at their defaults, so no assignee is handed over. The id has to
        // come from the backend's answer, which is what this test is about.
        QVERIFY(ui::openScreen(tasks::TaskDashboardArgs{}, DemoWalk::demoTower()));
        auto *dashboard = waitForScreen<tasks::TaskCountScreen>();
        QVERIFY(dashboard);
        QVERIFY(backend().waitFor(QStringLiteral("ws-task-count")));
        // The last count request is answered again by the fixtures to learn which assignee the
        // dashboard was told. The tile must pass on this id, and an empty one would make the final
        // comparison meaningless.
        const FakeBackend::Request counts = backend().last(QStringLiteral("ws-task-count"));
        const QString assignee = QJsonDocument::fromJson(m_walk->fixtures().answer(counts).body)
                                     .object()
                                     .value(QStringLiteral("Response"))
                                     .toObject()
                                     .value(QStringLiteral("assign_to_id"))
                                     .toString();
        QVERIFY(!assignee.isEmpty());
        QWidget *tile = nullptr;
        // The tiles are searched on each try, because they are drawn only after the counts have
        // arrived. Once found, the tile is not used before the page has settled.
        QVERIFY(waitUntil([&] {
            for (QWidget *t : dashboard->tiles())
                if (showsText(t, QStringLiteral("Permissions")))
                    tile = t;
            return tile != nullptr;
        }, 8000));
        QVERIFY(doorSettled());
        const qsizetype before = backend().requests().size();
        doorScrollTo(tile);
        doorClick(tile);
        QVERIFY(waitForScreen<legal::PermissionListScreen>());
        const FakeBackend::Request asked = doorFirstRequest(backend(), before);
        QCOMPARE(asked.operation, QStringLiteral("ws-get-project-permission"));
        QCOMPARE(asked.field(QStringLiteral("assign_to_id")), assignee);
        QCOMPARE(asked.field(QStringLiteral("project_id")), QStringLiteral("101"));
    }

    // A sold plot of the plot map opens its booking, which loads the
    // booking record's own flat_buyer_id.
    void soldPlotOpensItsBooking()
    {
        ProjectContext plots;
        plots.projectId = QStringLiteral("104");
        plots.projectName = QStringLiteral("Lakeview Plots");
        QVERIFY(ui::openScreen(sales::PlotMapArgs{}, plots));
        auto *map = waitForScreen<sales::PlotDisplayView>();
        QVERIFY(map);
        QVERIFY(waitUntil([map] { return map->loaded(); }, 8000));
        // Both conditions are needed: a status of "1" alone does not say that the plot carries a
        // booking, and without one there is no buyer id to compare. -1 remains when no plot fits.
        int sold = -1;
        for (int i = 0; i < map->plots().size() && sold < 0; ++i)
            if (map->plots().at(i).available_status == QLatin1String("1") && map->plots().at(i).booking())
                sold = i;
        QVERIFY(sold >= 0);
        // A copy, so that the corners and the booking stay usable after the tap, whatever the map
        // does with its own list.
        const sales::plotlisting::PlotDetail plot = map->plots().at(sold);
        const QString buyer = plot.booking()->flat_buyer_id.value_or(QString());
        QVERIFY(!buyer.isEmpty());
        QPointF middle;
        // The mean of the corners: (0,0), (4,0), (4,2) and (0,2) give (2,1). The coordinates
        // arrive as text, and a missing one counts as 0. The mean lies inside any plot without
        // inward corners, so the tap meets this plot and not its neighbour.
        for (const auto &corner : plot.plot_points)
            middle += QPointF(corner.x.value_or(QString()).toDouble(), corner.y.value_or(QString()).toDouble()) / double(plot.plot_points.size());
        const qsizetype before = backend().requests().size();
        // The point is in the coordinates of the plot's own corners, so the test needs no
        // knowledge of how the map is scaled on the screen.
        map->tapAt(middle);
        QVERIFY(waitForScreen<bookings::BookingDetailsView>());
        const FakeBackend::Request asked = doorFirstRequest(backend(), before);
        QCOMPARE(asked.operation, QStringLiteral("ws-get-buyer-payments-details"));
        QCOMPARE(asked.field(QStringLiteral("flat_buyer_id")), buyer);
        QCOMPARE(asked.field(QStringLiteral("project_id")), QStringLiteral("104"));
    }

    // Every side-menu entry shows its page, each page a module screen.
    void sideMenuEntryShowsItsPage_data()
    {
        // The page travels as an int, because a column needs a type known to the meta-type system
        // and the menu's own enum is not declared to it here.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("screen");
        QTest::newRow("master dashboard") << QStringLiteral("Master Dashboard") << int(signin::SideMenuScreen::MasterDashboardPage) << QStringLiteral("MasterDashboard");
        QTest::newRow("projects") << QStringLiteral("My Projects") << int(signin::SideMenuScreen::ProjectListPage) << QStringLiteral("ProjectListScreenView");
        QTest::newRow("contracts") << QStringLiteral("My Contracts") << int(signin::SideMenuScreen::ContractsPage) << QStringLiteral("MyContractsView");
        QTest::newRow("accounts") << QStringLiteral("Account Management") << int(signin::SideMenuScreen::AccountManagementPage) << QStringLiteral("AccountManagementView");
        QTest::newRow("supplies") << QStringLiteral("Status of Supplies") << int(signin::SideMenuScreen::StatusOfSupplyPage) << QStringLiteral("StatusOfSupplyView");
        QTest::newRow("notifications") << QStringLiteral("Notifications") << int(signin::SideMenuScreen::NotificationsPage) << QStringLiteral("NotificationsScreen");
        QTest::newRow("orders") << QStringLiteral("Order History") << int(signin::SideMenuScreen::OrderHistoryPage) << QStringLiteral("OrderHistoryView");
        QTest::newRow("vault") << QStringLiteral("Project Vault") << int(signin::SideMenuScreen::VaultPage) << QStringLiteral("VaultsScreen");
        QTest::newRow("about") << QStringLiteral("About Us") << int(signin::SideMenuScreen::AboutUsPage) << QStringLiteral("CmsPageHtml");
    }
    void sideMenuEntryShowsItsPage()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        QFETCH(QString, screen);
        // Done before the dashboard is opened, so that the menu finds each entry of the table
        // allowed when it is built.
        turnOnEveryMenuEntry();
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(doorTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QVERIFY(menu->visibleEntries().contains(entry));
        // The search is limited to the menu's column, since the page beside it may hold a button
        // with the same words.
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        // Being selected and having a widget are two conditions: the page's widget may be made
        // later than the switch, and the check after this one uses it.
        QVERIFY(waitUntil([menu, page] { return menu->currentPage() == page && menu->pageWidget(page); }));
        QCOMPARE(shortClassName(menu->pageWidget(page)), screen);
    }

    // The walk a person takes with the demo: sign in through the sign-in
    // screens, My Projects, the hub of one project with every tile opened and
    // left by its back arrow, every side-menu entry, then one notification of
    // each type from the notification list and back to the list.
    void walkEveryDoorSignedIn()
    {
        // The hub's answer from the demo again (the tile rows answered it themselves).
        backend().on(projects::WorkProgressList::operation(),
                     [this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
        // Removes the user that init() stored, so the walk begins signed out and the id found
        // after the sign-in can only come from the sign-in itself.
        Preferences::instance().clear();
        auto &nav = ui::Navigator::instance();

        // Signing in: the demo accepts any name with ten digits and any four-digit code.
        QWidget *start = ui::RouteRegistry::instance().build(QStringLiteral("/tutorial"), nullptr);
        auto *tutorial = qobject_cast<signin::TutorialScreen *>(start);
        QVERIFY(tutorial);
        m_walk->show(tutorial);
        signin::LoginScreen *login = tutorial->login();
        doorType(login->nameField()->field(), QStringLiteral("Asha Patil"));
        doorType(login->mobileField()->field(), signin::LoginScreen::mobilePrefix + QStringLiteral("9876543210"));
        QVERIFY(clickButton(tutorial, QStringLiteral("SIGN IN")));
        QVERIFY(waitUntil([login] { return login->inCodeStep(); }));
        // The prefix was typed together with the digits but must not be sent: the request carries
        // the bare ten digits.
        QCOMPARE(backend().last(QStringLiteral("ws-mobile-no-exit")).field(QStringLiteral("mobile_no")), QStringLiteral("9876543210"));
        signin::VerifyOtpScreen *code = login->codeStep();
        code->codeField()->setFocus();
        QTest::keyClicks(code->codeField(), QStringLiteral("4821"));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-walk-01-code"));
        QVERIFY(clickButton(code, QStringLiteral("VERIFY")));
        QVERIFY(waitUntil([] { return qobject_cast<signin::SideMenuScreen *>(doorTop()) != nullptr; }));
        QCOMPARE(nav.depth(), 1);
        // Shows that the sign-in has stored its user and not only changed the page.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::userId), QStringLiteral("501"));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(doorTop());

        // My Projects, the project with towers, its first tower: the hub with every module.
        auto *list = qobject_cast<projects::ProjectListScreenView *>(menu->pageWidget(signin::SideMenuScreen::ProjectListPage));
        QVERIFY(list);
        projects::ProjectCard *skyline = nullptr;
        // The card is looked up again on each try, and the list must report itself as loaded too,
        // so a card drawn from a half-finished list does not end the wait.
        QVERIFY(waitUntil([&] {
            for (projects::ProjectCard *c : list->cards())
                if (c->project().project_name == QStringLiteral("Skyline Heights"))
                    skyline = c;
            return list->isLoaded() && skyline;
        }, 8000));
        // The menu loads separately from the project list, so it gets a wait of its own before the
        // screenshot shows them together.
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-walk-02-my-projects"));
        doorClick(skyline);
        QVERIFY(waitUntil([] { return qobject_cast<projects::ProjectTowarList *>(doorTop()) != nullptr; }));
        auto *towers = qobject_cast<projects::ProjectTowarList *>(doorTop());
        QVERIFY(waitUntil([towers] { return !towers->cards().isEmpty(); }, 8000));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-walk-03-towers"));
        doorClick(towers->cards().first());
        QVERIFY(waitUntil([] { return qobject_cast<projects::WorkProgressList *>(doorTop()) != nullptr; }));
        auto *hub = qobject_cast<projects::WorkProgressList *>(doorTop());
        // A hub can have its answer before the tiles are drawn, so both are waited for. The count
        // taken below depends on the tiles being complete.
        QVERIFY(waitUntil([hub] { return hub->answer().has_value() && !hub->tiles().isEmpty(); }, 8000));
        QCOMPARE(hub->context().projectId, QStringLiteral("101"));
        QCOMPARE(hub->context().towerId, QStringLiteral("201"));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-walk-03-hub"));

        // Every tile, and back by the page's own back arrow; a module the
        // project has not set up answers with the set-up dialog.
        const int tiles = int(hub->tiles().size());
        QStringList opened;
        QStringList setUp;
        for (int i = 0; i < tiles; ++i) {
            QVERIFY(waitUntil([hub, i] { return hub->tiles().size() > i; }));
            projects::GridList *tile = hub->tiles().at(i);
            const QString title = tile->item().titleText();
            const qsizetype before = backend().requests().size();
            doorScrollTo(tile);
            doorClick(tile);
            // Either outcome ends the wait: a new page or the set-up dialog. The argument 0 makes
            // waitForPlainDialog look once without a wait of its own, so it can serve as a
            // condition here.
            QVERIFY2(waitUntil([hub] { return doorTop() != hub || waitForPlainDialog(0); }), qPrintable(title));
            if (doorTop() == hub) {
                ui::PlainDialog *d = waitForPlainDialog(0);
                setUp << title;
                QVERIFY(doorSettled());
                // The number is filled up to two digits, so tile 3 becomes "03" and the pictures
                // sort in the order of the tiles.
                screenshot(d, QStringLiteral("door-walk-04-tile-%1-set-up-dialog").arg(i, 2, 10, QLatin1Char('0')));
                QVERIFY(clickButton(d, QStringLiteral("Okay")));
                // The dialog has to be gone before the next round, or it would be taken for that
                // tile's answer.
                QVERIFY(waitUntil([] { return !waitForPlainDialog(0); }));
                continue;
            }
            QWidget *page = doorTop();
            opened << title + QStringLiteral(": ") + shortClassName(page);
            QVERIFY2(doorSettled(), qPrintable(title));
            // A module screen asks for the project's data (a choice screen asks nothing yet).
            const FakeBackend::Request asked = doorFirstRequest(backend(), before, false);
            // An empty operation is allowed for the choice screens. Any other first request must
            // be for project 101, which catches a tile that opens its screen with another
            // project's context.
            QVERIFY2(asked.operation.isEmpty() || asked.field(QStringLiteral("project_id")) == QLatin1String("101"),
                     qPrintable(title + QStringLiteral(" asked ") + asked.operation));
            screenshot(m_walk->window(), QStringLiteral("door-walk-04-tile-%1").arg(i, 2, 10, QLatin1Char('0')));
            // Searched on the page itself, so each module has to offer a way back that a person
            // can see. The navigator is not popped from here.
            QAbstractButton *back = shownBackArrow(page);
            QVERIFY2(back, qPrintable(title + QStringLiteral(": no back arrow")));
            doorClick(back);
            QVERIFY2(waitUntil([hub] { return doorTop() == hub; }), qPrintable(title));
        }
        qInfo().noquote() << "tiles:" << opened.join(QStringLiteral("; ")) << "| set-up dialog:" << setUp.join(QStringLiteral(", "));
        QCOMPARE(setUp, QStringList{QStringLiteral("Accounts")}); // the one module without a screen
        // Together with the check above, this accounts for each tile: one gave the dialog, all the
        // others opened a page and returned.
        QCOMPARE(int(opened.size()), tiles - 1);

        // Back to the tower list and the shell.
        doorClick(hub->titleBar()->backButton());
        QVERIFY(waitUntil([towers] { return doorTop() == towers; }));
        QVERIFY(doorSettled());
        doorClick(shownBackArrow(towers));
        QVERIFY(waitUntil([menu] { return doorTop() == menu; }));
        // Every side-menu entry.
        QStringList walked;
        // A copy, because the menu may be rebuilt while the loop runs through its entries.
        const QStringList entries = menu->visibleEntries();
        // The whole list is compared, order included, so an entry that is added, lost or moved
        // shows up here before the loop starts.
        QCOMPARE(entries, QStringList({"Master Dashboard", "My Projects", "My Contracts", "Account Management", "Status of Supplies",
                                       "Notifications", "Order History", "Project Vault", "About Us", "Logout"}));
        for (const QString &entry : entries) {
            // Logout would end the session in the middle of the walk, and Notifications has its
            // own part further down.
            if (entry == QLatin1String("Logout") || entry == QLatin1String("Notifications"))
                continue;
            // Looked up in each round, as a rebuilt menu need not keep its column widget.
            QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
            // A rebuilt menu's buttons show from the event loop.
            QVERIFY2(waitUntil([&] { return findButton(column, entry) != nullptr; }), qPrintable(entry));
            walked << entry;
            QVERIFY2(clickButton(column, entry), qPrintable(entry));
            const int page = menu->currentPage();
            QVERIFY2(waitUntil([menu, page] { return menu->pageWidget(page) != nullptr; }), qPrintable(entry));
            QVERIFY2(doorSettled(), qPrintable(entry));
            // The pages of the menu lie inside the shell and are not pushed, so the shell has to
            // remain the top page.
            QCOMPARE(doorTop(), menu);
            screenshot(m_walk->window(), QStringLiteral("door-walk-05-menu-") + QString(entry).toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        }
        qInfo().noquote() << "menu:" << walked.join(QStringLiteral("; "));

        // The notification list, and one notification of each type.
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), QStringLiteral("Notifications")));
        QVERIFY(waitUntil([menu] { return menu->pageWidget(signin::SideMenuScreen::NotificationsPage) != nullptr; }));
        auto *notes = qobject_cast<notifications::NotificationsScreen *>(menu->pageWidget(signin::SideMenuScreen::NotificationsPage));
        QVERIFY(notes);
        QVERIFY(waitUntil([notes] { return !notes->notifications().isEmpty(); }, 8000));
        QVERIFY(doorSettled());
        screenshot(m_walk->window(), QStringLiteral("door-walk-06-notifications"));
        // Turns the table into a look-up from type to screen. A type that is missing here is one
        // that must lead nowhere when tapped.
        QHash<QString, QString> screens;
        for (const DoorListRow &r : doorListRows())
            screens.insert(QString::fromLatin1(r.type), QString::fromLatin1(r.screen));
        QSet<QString> tapped;
        QStringList walkedNotes;
        // The size is read again in each round, because scrolling down loads further pages and the
        // list grows while it is walked.
        for (int i = 0; i < notes->notifications().size(); ++i) {
            // A copy, since the list it comes from can grow during the steps below.
            const notifications::NotificationList n = notes->notifications().at(i);
            const QString type = n.notification_type.value_or(QString());
            // One notification of each type is enough; later ones of the same type are passed over
            // without scrolling to them.
            if (tapped.contains(type))
                continue;
            tapped << type;
            notes->list()->scrollToRow(i);
            QWidget *card = nullptr;
            QVERIFY(waitUntil([&] { return (card = notes->list()->cardForRow(i)) && card->isVisible(); }));
            // Scrolling near the end brings the next page first.
            QVERIFY(doorSettled());
            // The card is fetched a second time, because loading the next page may have replaced
            // the cards and the pointer from before the wait may no longer be the one on show.
            QVERIFY(waitUntil([&] { return (card = notes->list()->cardForRow(i)) && card->isVisible(); }));
            // The length at the moment of the tap. After coming back the list must be exactly as
            // long, which shows that it was not loaded again from the start.
            const int shown = int(notes->notifications().size());
            const qsizetype before = backend().requests().size();
            doorClick(card);
            if (!screens.contains(type)) { // a type the list does not know leads nowhere
                QVERIFY(doorSettled());
                QCOMPARE(doorTop(), menu);
                // An unknown type must stay silent too: no page is opened and no message is shown.
                QVERIFY(noAlertOpen());
                walkedNotes << type + QStringLiteral(": nothing");
                continue;
            }
            QVERIFY2(waitUntil([menu] { return doorTop() != menu; }), qPrintable(type));
            QWidget *page = doorTop();
            QCOMPARE(shortClassName(page), screens.value(type));
            QVERIFY2(doorSettled(), qPrintable(type));
            // The search cannot miss: screens was filled from the same table and has been checked
            // for this type, so the iterator points to a row and its operation can be read
            // directly.
            const QString operation = QString::fromLatin1(
                std::find_if(doorListRows().cbegin(), doorListRows().cend(), [&](const DoorListRow &r) { return type == QLatin1String(r.type); })->operation);
            // wait is off, as the page has settled already and its requests are made. For the
            // meeting's task the expected text is empty, and waiting would only use up the time
            // limit.
            QCOMPARE(doorFirstOperation(backend(), before, false), operation);
            walkedNotes << type + QStringLiteral(": ") + shortClassName(page);
            screenshot(m_walk->window(), QStringLiteral("door-walk-07-notification-") + type);
            QAbstractButton *back = shownBackArrow(page);
            QVERIFY2(back, qPrintable(type + QStringLiteral(": no back arrow")));
            doorClick(back);
            // The list underneath as it was.
            QVERIFY2(waitUntil([menu] { return doorTop() == menu; }), qPrintable(type));
            // The same widget and not just another list of the same kind, so its rows and position
            // can outlast the visit to the other page.
            QCOMPARE(menu->pageWidget(signin::SideMenuScreen::NotificationsPage), notes);
            QCOMPARE(int(notes->notifications().size()), shown);
        }
        qInfo().noquote() << "notifications:" << walkedNotes.join(QStringLiteral("; "));
        // The loop above visits only what the demo's list holds. Without this check a type that is
        // missing there would go untested while the walk still passed.
        for (const DoorListRow &r : doorListRows())
            QVERIFY2(tapped.contains(QString::fromLatin1(r.type)), r.type);
    }
};

ORVANE_TEST_MAIN(tst_doors)
#include "tst_doors.moc"
