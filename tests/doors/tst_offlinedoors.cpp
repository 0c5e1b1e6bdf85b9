// Every door with the backend down: each hub tile and each side-menu entry
// opens its screen, whose first request is refused; the screen says so with
// the failure panel (the reason and "Retry"), never an empty page or "No
// Record Found", and Retry asks again once the server is back. The program's
// own registrations and the demo backend's fixtures, as in tst_doors.
#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/projects/GridList.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/signin/SideMenuScreen.h"
#include "net/RequestFailure.h"
#include "shell/AppRoutes.h"
#include "ui/FailurePanel.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <memory>

#include "TestMain.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

QWidget *offlineTop() { return ui::Navigator::instance().current(); }

// What a refused connection reads as on a failure panel.
QString offlineReason() { return describeFailure(FailureKind::ConnectionRefused); }

// The failure panel's "Retry" (in capitals where the page's buttons are).
QAbstractButton *offlineRetry(QWidget *page)
{
    if (!page)
        return nullptr;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text().trimmed().compare(QLatin1String("Retry"), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// The page shows the failure panel: the reason and "Retry", both on show.
bool offlineFailureShown(QWidget *page)
{
    return page && offlineRetry(page) && showsText(page, offlineReason());
}

// "No Record Found" on show, and not under a failure panel that covers it.
bool offlineNoRecordShown(QWidget *page)
{
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text() != QLatin1String("No Record Found"))
            continue;
        bool covered = false;
        for (QWidget *p = l->parentWidget(); p && !covered; p = p->parentWidget())
            covered = ui::FailurePanel::of(p) && ui::FailurePanel::of(p)->isVisible();
        if (!covered)
            return true;
    }
    return false;
}

QString offlineFirstOperation(FakeBackend &b, qsizetype from)
{
    QString op;
    waitUntil([&] {
        const auto &all = b.requests();
        for (qsizetype i = from; i < all.size() && op.isEmpty(); ++i)
            op = all.at(i).operation;
        return !op.isEmpty();
    });
    return op;
}

QByteArray offlineHubAnswer(const QString &title, const QString &group)
{
    const QJsonObject tile{{QStringLiteral("title"), title},
                           {QStringLiteral("discription"), title},
                           {QStringLiteral("complete"), QString()},
                           {QStringLiteral("issuse"), QStringLiteral("0")},
                           {QStringLiteral("is_active"), QStringLiteral("1")},
                           {QStringLiteral("is_setup_done"), QStringLiteral("1")},
                           {QStringLiteral("group_flag"), group}};
    return "{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"project_over_view\":\"0\",\"project_structure\":["
        + QJsonDocument(tile).toJson(QJsonDocument::Compact) + "],\"Tema_Details\":[]}}";
}

ProjectContext offlineProject()
{
    ProjectContext c;
    c.projectId = QStringLiteral("102");
    c.projectName = QStringLiteral("Green Acres");
    return c;
}

void offlineClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

} // namespace

class tst_offlinedoors : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoWalk> m_walk;
    QString m_backendUrl;

    FakeBackend &backend() { return m_walk->backend(); }

    // The backend stops answering: every request's connection is refused.
    void refuseConnections()
    {
        Settings::instance().mutableValues().backendUrl = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
    }
    void answerAgain() { Settings::instance().mutableValues().backendUrl = m_backendUrl; }

    // The page shows the failure panel, not "No Record Found"; its Retry,
    // with the server back, asks for `operation` again.
    void checkFailureAndRetry(QWidget *page, const QString &operation)
    {
        QVERIFY2(waitUntil([page] { return offlineFailureShown(page); }, 8000),
                 qPrintable(shortClassName(page) + QStringLiteral(" shows: ") + visibleTexts(page).join(QStringLiteral(" | "))));
        QVERIFY(!offlineNoRecordShown(page));
        screenshot(m_walk->window(), QStringLiteral("offline-") + shortClassName(page));
        answerAgain();
        const qsizetype before = backend().requests().size();
        offlineClick(offlineRetry(page));
        QCOMPARE(offlineFirstOperation(backend(), before), operation);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_walk = std::make_unique<DemoWalk>();
        shell::installRouteRules();
        m_backendUrl = Settings::instance().values().backendUrl;
    }
    void init()
    {
        answerAgain();
        m_walk->reset();
        storeDoorWalkUser();
        turnOnEveryMenuEntry();
    }
    void cleanup() { answerAgain(); }
    void cleanupTestCase() { m_walk.reset(); }

    // A hub tile opens its module while the backend is down.
    void hubTileShowsTheFailure_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("operation");
        const auto tile = [](const char *title, const char *group, const char *screen, const char *op) {
            QTest::newRow(title) << QString::fromUtf8(title) << QString::fromLatin1(group) << QString::fromLatin1(screen)
                                 << QString::fromLatin1(op);
        };
        tile("R.C.C Structure", "0", "RccStructure", "ws-project-rcc-slab-new");
        tile("Masonry", "0", "MasonryStructure", "ws-get-project-masonry-new");
        tile("Profit & Loss", "0", "ProfitAndLoss", "ws-get-profitability-list");
        tile("Request Purchase Order", "0", "RequestPurchaseOrderView", "ws-get-finishing-default-list");
        tile("Account Management", "0", "AccountManagementView", "ws-po-details-by-project");
        tile("My Contracts", "1", "MycontractListView", "ws-get-group-contractor-category-list");
        QTest::newRow("My Contracts ungrouped") << QStringLiteral("My Contracts") << QStringLiteral("0") << QStringLiteral("MyContractsView")
                                                << QStringLiteral("ws-get-group-contractor-list");
        tile("Status of Supplies", "0", "StatusOfSupplyView", "ws-supplier-booking-history");
        tile("Budget", "0", "BudgetScreen", "ws-get-project-budget");
        tile("Plans and Elevation", "0", "PlansAndElevation", "ws-get-plans-elevation");
        tile("Sales Management", "0", "SalesManagementView", "ws-get-project-buyer-inventory");
        tile("Permissions", "0", "Permissions", "ws-get-project-permission");
        tile("Legal", "0", "LegalScreen", "ws-get-project-legal");
        tile("S.O.P", "0", "SopScreen", "ws-sop-list");
        tile("Task Manager", "0", "TaskCountScreen", "ws-task-count");
        tile("CMS", "0", "ScheduleView", "ws-get-pms-structure");
        tile("Finishings", "0", "FinishingManagement", "ws-get-finishing-exterior-list");
        tile("Tenant Management", "0", "TenantManagementList", "ws-project-tenant-list");
    }
    void hubTileShowsTheFailure()
    {
        QFETCH(QString, title);
        QFETCH(QString, group);
        QFETCH(QString, screen);
        QFETCH(QString, operation);
        backend().on(projects::WorkProgressList::operation(), FakeBackend::json(offlineHubAnswer(title, group)));
        auto *hub = new projects::WorkProgressList(offlineProject());
        m_walk->show(hub);
        QVERIFY(waitUntil([hub] { return hub->tiles().size() == 1; }));
        refuseConnections();
        offlineClick(hub->tiles().first());
        QVERIFY(waitUntil([hub] { return offlineTop() != hub; }));
        QWidget *page = offlineTop();
        QCOMPARE(shortClassName(page), screen);
        checkFailureAndRetry(page, operation);
    }

    // A side-menu entry shows its page while the backend is down.
    void sideMenuPageShowsTheFailure_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("operation");
        using M = signin::SideMenuScreen;
        QTest::newRow("master dashboard") << QStringLiteral("Master Dashboard") << int(M::MasterDashboardPage) << QStringLiteral("ws-get-web-master-dashboard");
        QTest::newRow("projects") << QStringLiteral("My Projects") << int(M::ProjectListPage) << QStringLiteral("ws-get-new-projects-details");
        QTest::newRow("contracts") << QStringLiteral("My Contracts") << int(M::ContractsPage) << QStringLiteral("ws-get-group-contractor-list");
        QTest::newRow("accounts") << QStringLiteral("Account Management") << int(M::AccountManagementPage) << QStringLiteral("ws-po-details-by-project");
        QTest::newRow("supplies") << QStringLiteral("Status of Supplies") << int(M::StatusOfSupplyPage) << QStringLiteral("ws-supplier-booking-history");
        QTest::newRow("notifications") << QStringLiteral("Notifications") << int(M::NotificationsPage) << QStringLiteral("ws-get-notification-details");
        QTest::newRow("orders") << QStringLiteral("Order History") << int(M::OrderHistoryPage) << QStringLiteral("ws-get-rcc-booking-history");
        QTest::newRow("vault") << QStringLiteral("Project Vault") << int(M::VaultPage) << QStringLiteral("ws-acquisition-list");
    }
    void sideMenuPageShowsTheFailure()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        QFETCH(QString, operation);
        refuseConnections();
        QVERIFY(ui::Navigator::instance().pushNamed(QStringLiteral("/dashboard")));
        auto *menu = qobject_cast<signin::SideMenuScreen *>(offlineTop());
        QVERIFY(menu);
        QVERIFY(waitUntil([menu] { return menu->isLoaded(); }));
        QVERIFY(clickButton(menu->findChild<QWidget *>(QStringLiteral("menuColumn")), entry));
        QVERIFY(waitUntil([menu, page] { return menu->currentPage() == page && menu->pageWidget(page); }));
        checkFailureAndRetry(menu->pageWidget(page), operation);
    }

    // The project list's own doors: the towers of a project and the hub.
    void projectPagesShowTheFailure_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("towers") << QStringLiteral("ProjectTowarList");
        QTest::newRow("hub") << QStringLiteral("WorkProgressList");
    }
    void projectPagesShowTheFailure()
    {
        QFETCH(QString, screen);
        refuseConnections();
        QWidget *page = nullptr;
        QString operation;
        if (screen == QLatin1String("ProjectTowarList")) {
            page = new projects::ProjectTowarList(QStringLiteral("101"), QStringLiteral("Skyline Heights"));
            operation = projects::ProjectTowarList::operation();
        } else {
            page = new projects::WorkProgressList(offlineProject());
            operation = projects::WorkProgressList::operation();
        }
        m_walk->show(page);
        checkFailureAndRetry(page, operation);
    }
};

ORVANE_TEST_MAIN(tst_offlinedoors)
#include "tst_offlinedoors.moc"
