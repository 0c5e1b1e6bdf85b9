// Every named route the sources push has its screen once all modules are
// registered. Module screens are opened by their argument structs, which the
// compiler checks; a route is a name, so it is checked here: the names are
// read from the sources (every literal route handed to the navigator or to a
// route table), the registrations are the program's own start-up ones.
#include "shell/AppRoutes.h"
#include "ui/Navigator.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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

} // namespace

class tst_screenkeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "ORVANE_TEST_SOURCE_DIR is not set");
        registerAllModules();
        shell::installRouteRules();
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
};

ORVANE_TEST_MAIN(tst_screenkeys)
#include "tst_screenkeys.moc"
