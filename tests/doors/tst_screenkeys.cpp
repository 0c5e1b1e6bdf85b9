// Every named route the sources push has its screen once all modules are
// registered. Module screens are opened by their argument structs, which the
// compiler checks; a route is a name, so it is checked here: the names are
// read from the sources (every literal route handed to the navigator or to a
// route table), the registrations are the program's own start-up ones. The
// routes the modules declare are compared with the application's route table
// and its notification types.
#include "net/SocketService.h"
#include "shell/AppRoutes.h"
#include "ui/Navigator.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <QtTest>

#include "TestMain.h"

namespace orvane { void registerAllModules(); }

using namespace orvane;

namespace {

QString sourceDir() { return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR"); }

// A literal route ("/name") where a route is handed on: the navigator's
// pushes, the route tables of the tiles, tasks and notifications.
const QRegularExpression &routePattern()
{
    static const QRegularExpression re(QStringLiteral(
        "\\b(?:pushNamed|replaceNamed|route|routeFromNotificationType)\\(\\s*QStringLiteral\\(\"(/[A-Za-z]+)\"\\)"));
    return re;
}

// Each pushed route with the place it is pushed from (file:line).
QList<std::pair<QString, QString>> pushedRoutes()
{
    QList<std::pair<QString, QString>> out;
    for (const QString &folder : {QStringLiteral("/src/modules"), QStringLiteral("/src/shell"), QStringLiteral("/src/net"),
                                  QStringLiteral("/src/platform")}) {
        QDirIterator it(sourceDir() + folder, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = routePattern().globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                const int line = int(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
                out.append({hit.captured(1), path.mid(sourceDir().size() + 1) + QLatin1Char(':') + QString::number(line)});
            }
        }
    }
    return out;
}

using Argument = ui::RouteDeclaration::Argument;

struct ExpectedRoute {
    const char *name;
    const char *screen;
    Argument argument;
};

// The application's route table: route, screen and the argument it takes.
const QList<ExpectedRoute> &expectedRoutes()
{
    static const QList<ExpectedRoute> routes = {
        {"/tutorial", "TutorialScreen", Argument::None},
        {"/dashboard", "SideMenuScreen", Argument::None},
        {"/permissions", "Permissions", Argument::Required},
        {"/legal", "LegalScreen", Argument::Required},
        {"/budgetScreen", "BudgetScreen", Argument::Required},
        {"/sopScreen", "SopScreen", Argument::Required},
        {"/tenantManagementScreen", "TenantManagementList", Argument::Required},
        {"/statusOfSupplyViewScreen", "StatusOfSupplyView", Argument::OrSideMenuDefault},
        {"/orderHistoryViewScreen", "OrderHistoryView", Argument::OrSideMenuDefault},
        {"/myContractsDetailViewScreen", "MyContractsDetailView", Argument::Required},
        {"/dailyProgressReportScreen", "DailyProgressReport", Argument::Required},
        {"/checklistScreen", "CheckListScreen", Argument::Required},
        {"/issueRccReportScreen", "IssueRccReport", Argument::Required},
        {"/architechCertificate", "ArchitechCertificate", Argument::Required},
        {"/checkListMasonryScreen", "CheckListMasonryScreen", Argument::Required},
        {"/issueMasonryReportScreen", "IssueMasonryReport", Argument::Required},
        {"/masonryStatusScreen", "MasonryStatusScreen", Argument::Required},
        {"/poRequestedViewScreen", "PoRequestedView", Argument::Required},
        {"/woRequestedViewScreen", "WoRequestedView", Argument::Required},
        {"/paymentRequestedViewScreen", "PaymentRequestedView", Argument::None}, // it ignores any
    };
    return routes;
}

// The notification types, as the server spells them, and the routes they open.
const QList<std::pair<const char *, const char *>> &expectedNotificationTypes()
{
    static const QList<std::pair<const char *, const char *>> types = {
        {"permisson", "/permissions"},
        {"legal", "/legal"},
        {"budget-set", "/budgetScreen"},
        {"ws-sop-list", "/sopScreen"},
        {"ws-sop-assign", "/sopScreen"},
        {"tenant", "/tenantManagementScreen"},
        {"partiallyordersupply", "/statusOfSupplyViewScreen"},
        {"rccorderdeliver", "/orderHistoryViewScreen"},
        {"wo-ceritify-work", "/myContractsDetailViewScreen"},
        {"generatedpr", "/dailyProgressReportScreen"},
        {"slab_check", "/checklistScreen"},
        {"slaberrordetails", "/issueRccReportScreen"},
        {"architech-certificate", "/architechCertificate"},
        {"masnory_check", "/checkListMasonryScreen"},
        {"masonryerrordetails", "/issueMasonryReportScreen"},
        {"masonryokreport", "/masonryStatusScreen"},
        {"rccverifyorder", "/poRequestedViewScreen"},
        {"wo_authenticate", "/woRequestedViewScreen"},
    };
    return types;
}

// A stand-in screen that keeps the argument its route was built with.
class ArgumentScreen : public QWidget {
public:
    explicit ArgumentScreen(const NotificationArgs *args) : received(args ? *args : NotificationArgs{}) {}
    NotificationArgs received;
};

} // namespace

class tst_screenkeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "ORVANE_TEST_SOURCE_DIR is not set");
        registerAllModules();
    }

    void everyNamedRouteHasItsScreen() { QCOMPARE(shell::missingRoutes(), QStringList()); }

    void everyPushedRouteIsANamedRoute()
    {
        const auto pushed = pushedRoutes();
        // The scan must see the pushes: if it finds nothing the pattern is stale.
        QVERIFY(pushed.size() > 20);
        const QStringList named = shell::appRouteNames();
        QStringList unknown;
        for (const auto &[route, where] : pushed)
            if (!named.contains(route) || !ui::RouteRegistry::instance().contains(route))
                unknown << route + QStringLiteral(" (") + where + QLatin1Char(')');
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(", "))));
    }

    // Each route of the table is declared by its module with its screen and
    // its argument rule, and nothing else is declared ("/" stands for the home
    // page and is no route of its own).
    void routesAreTheTable_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("argument");
        for (const ExpectedRoute &r : expectedRoutes())
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.screen) << int(r.argument);
    }
    void routesAreTheTable()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(int, argument);
        const ui::RouteDeclaration *declared = ui::RouteRegistry::instance().declaration(route);
        QVERIFY2(declared, qPrintable(route + QStringLiteral(" is not declared")));
        QCOMPARE(declared->screen, screen);
        QCOMPARE(int(declared->argument), argument);
        QVERIFY(ui::RouteRegistry::instance().contains(route));
    }
    void noRouteOutsideTheTable()
    {
        QStringList expected;
        for (const ExpectedRoute &r : expectedRoutes())
            expected << QString::fromLatin1(r.name);
        QStringList declared = shell::appRouteNames();
        QCOMPARE(declared.size(), QSet<QString>(declared.begin(), declared.end()).size()); // each declared once
        declared.sort();
        expected.sort();
        QCOMPARE(declared, expected);
        QVERIFY(!ui::RouteRegistry::instance().declaration(shell::Route::home));
    }

    // The notification types the modules declare open the routes the server's
    // types stand for; any other type, the correct spelling of "permisson"
    // too, and none go home.
    void notificationTypesOpenTheirRoutes()
    {
        QStringList declared;
        for (const ui::RouteDeclaration &r : shell::appRoutes())
            for (const QString &type : r.notificationTypes)
                declared << type + QStringLiteral(" -> ") + r.name;
        QStringList expected;
        for (const auto &[type, route] : expectedNotificationTypes()) {
            expected << QString::fromLatin1(type) + QStringLiteral(" -> ") + QString::fromLatin1(route);
            QCOMPARE(SocketService::routeFromNotificationType(QString::fromLatin1(type)), QString::fromLatin1(route));
        }
        declared.sort();
        expected.sort();
        QCOMPARE(declared, expected);
        QCOMPARE(SocketService::routeFromNotificationType(QStringLiteral("permission")), QStringLiteral("/"));
        QCOMPARE(SocketService::routeFromNotificationType(std::nullopt), QStringLiteral("/"));
    }

    // What a route's screen gets when it is pushed without an argument: the
    // side menu's default, nothing at all (nothing opens), or no argument; an
    // argument given wins. The routes' screens are stand-ins from here on.
    void routeArguments_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("navigationFlag");
        QTest::newRow("order history, side-menu default") << "/orderHistoryViewScreen" << true << "ALL PROJECT" << "SideMenu";
        QTest::newRow("supplies, side-menu default") << "/statusOfSupplyViewScreen" << true << "ALL PROJECT" << "SideMenu";
        QTest::newRow("checklist needs an argument") << "/checklistScreen" << false << "" << "";
        QTest::newRow("payment requests read none") << "/paymentRequestedViewScreen" << true << "" << "";
    }
    void routeArguments()
    {
        QFETCH(QString, route);
        QFETCH(bool, opens);
        QFETCH(QString, projectName);
        QFETCH(QString, navigationFlag);
        auto &routes = ui::RouteRegistry::instance();
        routes.add(route, [](const NotificationArgs *a) { return new ArgumentScreen(a); });
        QVERIFY(routes.declaration(route)); // a stand-in keeps the route's declaration
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("needs an argument")));
        std::unique_ptr<QWidget> page(routes.build(route, nullptr));
        QCOMPARE(bool(page), opens);
        if (!opens)
            return;
        const auto *screen = static_cast<ArgumentScreen *>(page.get());
        QCOMPARE(screen->received.project_name, projectName);
        QCOMPARE(screen->received.response.navigation_flag, navigationFlag);
        QVERIFY(screen->received.project_id.isEmpty());
        NotificationArgs args;
        args.project_name = QStringLiteral("Skyline");
        page.reset(routes.build(route, &args));
        QCOMPARE(static_cast<ArgumentScreen *>(page.get())->received.project_name, QStringLiteral("Skyline"));
    }
};

ORVANE_TEST_MAIN(tst_screenkeys)
#include "tst_screenkeys.moc"
