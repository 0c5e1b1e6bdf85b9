// Every screen a module asks for by registry key or named route is there once
// all modules are registered: the keys are read from the sources (every call
// that opens a screen by a literal key), the registrations are the program's
// own start-up ones.
#include "shell/AppRoutes.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "TestMain.h"

namespace orvane { void registerAllModules(); }

using namespace orvane;

namespace {

struct Ask {
    QStringList keys; // any one of them serves (a list of candidates in order of preference)
    QString where;    // file:line
};

QString sourceDir() { return qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR"); }

// Calls that open a screen by key: the shared opener, the module wrappers over
// it, the registry itself, and the tables of tile, notification and task
// targets (a `screen(...)` entry; a `{...}` list gives candidates).
const QRegularExpression &askPattern()
{
    static const QRegularExpression re(
        QStringLiteral("\\b(?:open|openScreen|pushNamed|route|openModuleScreen|openByKey|dashOpenScreen|openRegistered|create|contains|screen)\\(\\s*"
                       // a first argument before the key (a slab's position), or the condition of a choice between two keys
                       "(?:[\\w>.-]+\\s*,\\s*|[\\w!]+\\s*\\?\\s*)?"
                       "(\\{[^}]*\\}|QStringLiteral\\(\"[^\"]+\"\\)(?:\\s*:\\s*QStringLiteral\\(\"[^\"]+\"\\))?)"));
    return re;
}

// Side-menu pages name their keys in a switch.
const QRegularExpression &pagePattern()
{
    static const QRegularExpression re(QStringLiteral("case \\w+Page: return QStringLiteral\\(\"([^\"]+)\"\\)"));
    return re;
}

QList<Ask> askedKeys()
{
    QList<Ask> out;
    static const QRegularExpression literal(QStringLiteral("QStringLiteral\\(\"([^\"]+)\"\\)"));
    QDirIterator it(sourceDir() + QStringLiteral("/src/modules"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const auto lineOf = [&text](qsizetype at) { return text.left(at).count(QLatin1Char('\n')) + 1; };
        const QString rel = path.mid(sourceDir().size() + 1);
        for (auto m = askPattern().globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            const QString where = rel + QLatin1Char(':') + QString::number(lineOf(hit.capturedStart()));
            QStringList keys;
            for (auto l = literal.globalMatch(hit.captured(1)); l.hasNext();)
                keys << l.next().captured(1);
            // Keys are class names or routes; anything else is not a screen key
            // (an object name, a JSON key).
            if (keys.isEmpty() || !(keys.first().startsWith(QLatin1Char('/')) || keys.first().at(0).isUpper()))
                continue;
            if (hit.captured(1).startsWith(QLatin1Char('{'))) {
                out << Ask{keys, where};
            } else {
                for (const QString &key : std::as_const(keys)) // one key, or both sides of a choice
                    out << Ask{{key}, where};
            }
        }
        for (auto m = pagePattern().globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            out << Ask{{hit.captured(1)}, rel + QLatin1Char(':') + QString::number(lineOf(hit.capturedStart()))};
        }
    }
    return out;
}

// Screens whose modules have not landed yet: asking for them opens nothing
// (logged). A key leaves this list the day its screen is registered.
const QStringList &notBuiltYet()
{
    static const QStringList keys = {};
    return keys;
}

bool isServed(const QString &key)
{
    if (key.startsWith(QLatin1Char('/')))
        return ui::RouteRegistry::instance().contains(key);
    return ui::ScreenRegistry::instance().contains(key);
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

    void everyNamedRouteHasItsScreen()
    {
        QStringList missing = shell::missingRoutes();
        missing.removeIf([](const QString &route) { return notBuiltYet().contains(route); });
        QCOMPARE(missing, QStringList());
    }

    void everyAskedKeyIsRegistered()
    {
        const QList<Ask> asks = askedKeys();
        // The scan must see the openers: if it finds nothing the patterns are stale.
        QVERIFY(asks.size() > 50);
        QStringList missing;
        for (const Ask &ask : asks) {
            if (std::none_of(ask.keys.cbegin(), ask.keys.cend(), isServed)
                && std::none_of(ask.keys.cbegin(), ask.keys.cend(), [](const QString &k) { return notBuiltYet().contains(k); }))
                missing << ask.keys.join(QLatin1Char('|')) + QStringLiteral(" (") + ask.where + QLatin1Char(')');
        }
        missing.removeDuplicates();
        for (const QString &m : std::as_const(missing))
            qWarning().noquote() << "asked but not registered:" << m;
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + QStringLiteral(" asked keys are not registered")));
    }

    void notBuiltYetListsOnlyMissingScreens()
    {
        QStringList registered;
        for (const QString &key : notBuiltYet())
            if (isServed(key))
                registered << key;
        QVERIFY2(registered.isEmpty(), qPrintable(QStringLiteral("registered now, drop from the list: ") + registered.join(QStringLiteral(", "))));
    }
};

ORVANE_TEST_MAIN(tst_screenkeys)
#include "tst_screenkeys.moc"
