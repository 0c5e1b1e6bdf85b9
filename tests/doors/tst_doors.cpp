// Every door of the client opens its screen, with the program's own
// registrations and the demo backend's fixtures: a notification (toast payload
// and notification list) opens its route's screen, which asks for its data;
// every hub tile opens its module or the set-up dialog; every side-menu entry
// shows its page. Then one walk: the hub of one project with every tile opened
// and closed again, and every side-menu entry, with screenshots.
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "modules/notifications/NotificationRules.h"
#include "modules/projects/GridList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "net/SocketService.h"
#include "platform/NotificationService.h"
#include "shell/AppRoutes.h"
#include "shell/PayloadRouter.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// The class name of a widget without its namespaces.
QString doorClassOf(const QWidget *w)
{
    if (!w)
        return {};
    const QString name = QString::fromLatin1(w->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

QWidget *doorTop() { return ui::Navigator::instance().current(); }

// The first request to the backend's operations from `from` on (media
// downloads and other paths have no operation), waiting for it.
FakeBackend::Request doorFirstRequest(FakeBackend &b, qsizetype from, bool wait = true)
{
    const auto first = [&b, from]() -> FakeBackend::Request {
        const auto &all = b.requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (!all.at(i).operation.isEmpty())
                return all.at(i);
        return {};
    };
    if (wait)
        waitUntil([&] { return !first().operation.isEmpty(); });
    return first();
}

QString doorFirstOperation(FakeBackend &b, qsizetype from, bool wait = true) { return doorFirstRequest(b, from, wait).operation; }

// The context a person has in the demo: project 102 "Green Acres" (no towers).
ProjectContext doorProject()
{
    ProjectContext c;
    c.projectId = QStringLiteral("102");
    c.projectName = QStringLiteral("Green Acres");
    return c;
}

// The notification's data as the server sends it, for the demo project.
QJsonObject doorNotificationData(const QString &type)
{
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

// Every flag of the side menu on: every entry shows.
void doorAllMenuFlags(Preferences &p)
{
    for (const QString &flag : {PrefKey::accountmanagment, PrefKey::masterDashboardFlag, PrefKey::statusofsupply, PrefKey::mycontract,
                                PrefKey::orderhistory, PrefKey::acquisitionTab})
        p.setString(flag, QStringLiteral("1"));
}

void doorSignedIn()
{
    auto &p = Preferences::instance();
    p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    p.setString(PrefKey::loginType, QStringLiteral("consultant"));
    p.setString(PrefKey::userName, QStringLiteral("Asha Patil"));
}

} // namespace

class tst_doors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;

    FakeBackend &backend() { return m_walk->backend(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
        shell::installRouteRules();
    }
    void init()
    {
        m_walk->reset();
        doorSignedIn();
    }
    void cleanupTestCase() { m_walk.reset(); }

    // A toast's payload (and the same payload handed on by a second start)
    // names the route of the notification's type; the router opens the
    // route's screen, which asks for its data.
    void notificationTypeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field"); // a field of that request that carries the notification's record
        QTest::addColumn<QString>("value");
        const auto row = [](const char *type, const char *route, const char *screen, const char *op, const char *field = "project_id",
                            const char *value = "102") {
            QTest::newRow(type) << QString::fromLatin1(type) << QString::fromLatin1(route) << QString::fromLatin1(screen)
                                << QString::fromLatin1(op) << QString::fromLatin1(field) << QString::fromLatin1(value);
        };
        row("permisson", "/permissions", "Permissions", "ws-get-project-permission");
        row("legal", "/legal", "LegalScreen", "ws-get-project-legal");
        row("budget-set", "/budgetScreen", "BudgetScreen", "ws-get-project-budget");
        row("ws-sop-list", "/sopScreen", "SopScreen", "ws-sop-list");
        row("ws-sop-assign", "/sopScreen", "SopScreen", "ws-sop-list");
        row("partiallyordersupply", "/statusOfSupplyViewScreen", "StatusOfSupplyView", "ws-supplier-booking-history");
        row("rccorderdeliver", "/orderHistoryViewScreen", "OrderHistoryView", "ws-get-rcc-booking-history");
        row("wo-ceritify-work", "/myContractsDetailViewScreen", "MyContractsDetailView", "ws-get-contractor-details", "wo_order_id", "1001");
        row("generatedpr", "/dailyProgressReportScreen", "DailyProgressReport", "ws-get-project-dpr-list");
        row("slab_check", "/checklistScreen", "CheckListScreen", "ws-project-get-slab-check-list");
        row("slaberrordetails", "/issueRccReportScreen", "IssueRccReport", "ws-get-issue-in-type");
        row("architech-certificate", "/architechCertificate", "ArchitechCertificate", "ws-get-architech-certificate-report");
        row("masnory_check", "/checkListMasonryScreen", "CheckListMasonryScreen", "ws-project-get-masnory-check-list");
        row("masonryerrordetails", "/issueMasonryReportScreen", "IssueMasonryReport", "ws-get-issue-in-type");
        row("masonryokreport", "/masonryStatusScreen", "MasonryStatusScreen", "ws-get-masonry-report-ok", "masonry_id", "401");
        row("rccverifyorder", "/poRequestedViewScreen", "PoRequestedView", "ws-po-details-by-status-latest");
        row("wo_authenticate", "/woRequestedViewScreen", "WoRequestedView", "ws-get-wo-by-status");
        row("tenant", "/tenantManagementScreen", "TenantManagementList", "ws-project-tenant-list");
    }
    void notificationTypeOpensItsScreen()
    {
        QFETCH(QString, type);
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The socket and the toast service read one table.
        QCOMPARE(SocketService::routeFromNotificationType(type), route);
        QCOMPARE(platform::NotificationService::routeFromNotificationType(type), route);

        const QJsonObject payload{{QStringLiteral("route"), route}, {QStringLiteral("args"), doorNotificationData(type)}};
        const qsizetype before = backend().requests().size();
        QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), {}));
        QCOMPARE(ui::Navigator::instance().depth(), 1);
        QCOMPARE(doorClassOf(doorTop()), screen);
        QCOMPARE(doorFirstOperation(backend(), before), operation);
        const auto asked = doorFirstRequest(backend(), before);
        QCOMPARE(asked.field(field), value);
        screenshot(m_walk->window(), QStringLiteral("door-notification-") + type);
    }

    // A type outside the table (the correct spelling of "permisson" too) goes
    // home: the router shows the home page and pushes nothing.
    void unknownNotificationTypeGoesHome_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("permission") << QStringLiteral("permission");
        QTest::newRow("none") << QString();
    }
    void unknownNotificationTypeGoesHome()
    {
        QFETCH(QString, type);
        const QString route = SocketService::routeFromNotificationType(type.isNull() ? std::nullopt : std::optional<QString>(type));
        QCOMPARE(route, QStringLiteral("/"));
        const QJsonObject payload{{QStringLiteral("route"), route}, {QStringLiteral("args"), doorNotificationData(type)}};
        int home = 0;
        QVERIFY(shell::routePayload(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)), [&home] { ++home; }));
        QCOMPARE(home, 1);
        QCOMPARE(ui::Navigator::instance().depth(), 0);
    }

    // A tap on a notification of the list opens where its type leads.
    void notificationListTypeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        const auto row = [](const char *type, const char *screen, const char *op) {
            QTest::newRow(type) << QString::fromLatin1(type) << QString::fromLatin1(screen) << QString::fromLatin1(op);
        };
        row("generatedpr", "DailyProgressReport", "ws-get-project-dpr-list");
        row("rccpoassign", "AccountManagementView", "ws-po-details-by-project");
        row("rccverifyorder", "AccountManagementView", "ws-po-details-by-project");
        row("work_order_list", "AccountManagementView", "ws-po-details-by-project");
        row("salemanagement", "SalesManagementView", "ws-get-project-buyer-inventory");
        row("Payment-type", "SalesManagementView", "ws-get-project-buyer-inventory");
        row("permisson", "Permissions", "ws-get-project-permission");
        row("wo-ceritify-work", "MyContractsDetailView", "ws-get-contractor-details");
        row("wo_issued", "WoRequestedView", "ws-get-wo-by-status");
        row("wo_authenticate", "WoRequestedView", "ws-get-wo-by-status");
        row("wo_assigned", "WoRequestedView", "ws-get-wo-by-status");
    }
    void notificationListTypeOpensItsScreen()
    {
        QFETCH(QString, type);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        auto row = fromJsonText<notifications::NotificationList>(QJsonDocument(doorNotificationData(type)).toJson(QJsonDocument::Compact));
        QVERIFY2(row, qPrintable(row.error()));
        const notifications::NotificationTarget target = notifications::targetFor(row.value());
        const qsizetype before = backend().requests().size();
        switch (target.kind) {
        case notifications::NotificationTarget::Kind::Nothing:
            QFAIL("the notification leads nowhere");
        case notifications::NotificationTarget::Kind::Screen:
            QVERIFY(ui::openScreen(target.key, target.context, target.extra));
            break;
        case notifications::NotificationTarget::Kind::Route:
            QVERIFY(ui::Navigator::instance().pushNamed(target.key, target.args));
            break;
        }
        QCOMPARE(doorClassOf(doorTop()), screen);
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
        const auto opens = [](const char *name, const char *title, const char *group, const char *screen, const char *op) {
            QTest::newRow(name) << QString::fromUtf8(title) << QStringLiteral("1") << QString::fromLatin1(group)
                                << QString::fromLatin1(screen) << QString::fromLatin1(op) << QString();
        };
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
        setup("legal not set up", "Legal", "", "Please Setup Legal In Backend");
        setup("finishings not set up", "Finishings", "0", "Please Setup Sales Inventory In Backend");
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
        backend().on(projects::WorkProgressList::operation(),
                     FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"0\",\"project_structure\":["
                                       + doorTile(title, setup, group) + "],\"Tema_Details\":[]}}"));
        auto *hub = new projects::WorkProgressList(doorProject());
        m_walk->show(hub);
        QVERIFY(waitUntil([hub] { return hub->tiles().size() == 1; }));
        const qsizetype before = backend().requests().size();
        doorClick(hub->tiles().first());
        if (screen.isEmpty()) {
            auto *d = waitForPlainDialog();
            QVERIFY(d);
            QCOMPARE(d->message(), dialog);
            QCOMPARE(doorTop(), hub);
            return;
        }
        QVERIFY(waitUntil([hub] { return doorTop() != hub; }));
        QCOMPARE(doorClassOf(doorTop()), screen);
        if (operation.isEmpty()) { // a choice screen: it asks for nothing until a choice is made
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
        backend().on(projects::WorkProgressList::operation(),
                     FakeBackend::json("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"1\",\"project_structure\":["
                                       + doorTile(QStringLiteral("Budget"), QStringLiteral("1"), QStringLiteral("0")) + "],\"Tema_Details\":[]}}"));
        auto *hub = new projects::WorkProgressList(doorProject());
        m_walk->show(hub);
        QPushButton *overview = nullptr;
        QVERIFY(waitUntil([&] {
            overview = qobject_cast<QPushButton *>(findButton(hub, QStringLiteral("Overview")));
            return overview && overview->isVisible();
        }));
        const qsizetype before = backend().requests().size();
        overview->click();
        QVERIFY(waitUntil([hub] { return doorTop() != hub; }));
        QCOMPARE(doorClassOf(doorTop()), QStringLiteral("OverviewScreen"));
        QVERIFY(waitUntil([&] { return backend().requests().size() > before; }));
        QCOMPARE(doorFirstRequest(backend(), before).field(QStringLiteral("project_id")), QStringLiteral("102"));
    }

    // Every side-menu entry shows its page, each page a module screen.
    void sideMenuEntryShowsItsPage_data()
    {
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
        auto &p = Preferences::instance();
        doorAllMenuFlags(p);
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(doorTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QVERIFY(menu->visibleEntries().contains(entry));
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        QVERIFY(waitUntil([menu, page] { return menu->currentPage() == page && menu->pageWidget(page); }));
        QCOMPARE(doorClassOf(menu->pageWidget(page)), screen);
    }

    // The walk: the hub of one demo project, every tile opened and closed
    // again, then the side menu with every entry.
    void walkHubAndSideMenu()
    {
        // The hub's answer from the demo again (the tile rows answered it themselves).
        backend().on(projects::WorkProgressList::operation(),
                     [this](const FakeBackend::Request &req) { return m_walk->fixtures().answer(req); });
        auto *hub = new projects::WorkProgressList(doorProject());
        m_walk->show(hub);
        QVERIFY(waitUntil([hub] { return !hub->tiles().isEmpty(); }));
        screenshot(m_walk->window(), QStringLiteral("door-walk-hub"));
        const int tiles = int(hub->tiles().size());
        QStringList opened;
        for (int i = 0; i < tiles; ++i) {
            QVERIFY(waitUntil([hub, i] { return hub->tiles().size() > i; }));
            projects::GridList *tile = hub->tiles().at(i);
            const QString title = tile->item().titleText();
            doorClick(tile);
            QVERIFY2(waitUntil([hub] { return doorTop() != hub || waitForPlainDialog(0); }), qPrintable(title));
            opened << title + QStringLiteral(": ") + (doorTop() != hub ? doorClassOf(doorTop()) : QStringLiteral("set-up dialog"));
            QCoreApplication::processEvents();
            screenshot(m_walk->window(), QStringLiteral("door-walk-tile-%1").arg(i));
            doorBack(1);
            QCOMPARE(doorTop(), hub);
        }
        qInfo().noquote() << "tiles:" << opened.join(QStringLiteral("; "));
        QVERIFY(!opened.join(QString()).contains(QStringLiteral("set-up dialog")));

        doorBack(1);
        ui::Navigator::instance().clear();
        auto &p = Preferences::instance();
        doorAllMenuFlags(p);
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(doorTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QStringList walked;
        for (const QString &entry : menu->visibleEntries()) {
            // My Projects stores the user's flags of the server's answer: the
            // menu shows what they allow from then on.
            QWidget *column = menu->findChild<QWidget *>(QStringLiteral("menuColumn"));
            // A rebuilt menu's buttons show from the event loop.
            waitUntil([&] { return findButton(column, entry) || !menu->visibleEntries().contains(entry); });
            if (entry == QLatin1String("Logout") || !menu->visibleEntries().contains(entry))
                continue;
            walked << entry;
            QVERIFY2(clickButton(column, entry), qPrintable(entry));
            const int page = menu->currentPage();
            QVERIFY2(waitUntil([menu, page] { return menu->pageWidget(page) != nullptr; }), qPrintable(entry));
            QCoreApplication::processEvents();
            screenshot(m_walk->window(), QStringLiteral("door-walk-menu-") + QString(entry).toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        }
        qInfo().noquote() << "menu:" << walked.join(QStringLiteral("; "));
        QVERIFY(walked.contains(QStringLiteral("Notifications")) && walked.contains(QStringLiteral("About Us")));
    }
};

ORVANE_TEST_MAIN(tst_doors)
#include "tst_doors.moc"
