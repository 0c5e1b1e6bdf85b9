#include "TestMain.h"
#include "core/Preferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;

class TestPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("orvane/preferences.json")); }
private Q_SLOTS:
    void init() { QFile::remove(path()); }

    void typesSurviveARestart()
    {
        {
            Preferences p(path());
            p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
            p.setString(PrefKey::mycontract, QStringLiteral("1"));
            p.setBool(PrefKey::isFirstRun, false);
            p.setString(QStringLiteral("empty"), QString());
        }
        Preferences again(path());
        QCOMPARE(again.getString(PrefKey::mobileNo), std::optional<QString>(QStringLiteral("9876543210")));
        QCOMPARE(again.getBool(PrefKey::isFirstRun), std::optional<bool>(false));
        // A boolean is not text and text is not a boolean.
        QVERIFY(!again.getString(PrefKey::isFirstRun).has_value());
        QVERIFY(!again.getBool(PrefKey::mycontract).has_value());
        QVERIFY(again.contains(QStringLiteral("empty")));
        QCOMPARE(again.getString(QStringLiteral("empty")), std::optional<QString>(QString()));
        QVERIFY(!again.contains(PrefKey::userId));
    }

    void flagsAreOnOnlyForExactlyOne_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("01") << "01" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("1 ") << "1 " << false;
    }
    void flagsAreOnOnlyForExactlyOne()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        Preferences p(path());
        p.setString(PrefKey::accountmanagment, value);
        QCOMPARE(p.flag(PrefKey::accountmanagment), on);
        QVERIFY(!p.flag(QStringLiteral("absent")));
    }

    void clearEmptiesTheFile()
    {
        Preferences p(path());
        p.setString(PrefKey::userId, QStringLiteral("1"));
        p.setBool(PrefKey::isFirstRun, false);
        p.clear();
        QVERIFY(!p.contains(PrefKey::isFirstRun));
        Preferences again(path());
        QVERIFY(!again.contains(PrefKey::userId));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().size(), 0);
    }

    void brokenFileStartsEmpty()
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"userId\": \"12\", tru");
        f.close();
        Preferences p(path());
        QVERIFY(!p.contains(PrefKey::userId));
        p.setString(PrefKey::userId, QStringLiteral("3"));
        Preferences again(path());
        QCOMPARE(again.stringOr(PrefKey::userId), QStringLiteral("3"));
    }

    void defaultPathHonoursXdgConfigHome()
    {
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QCOMPARE(Preferences::defaultFilePath(), dir.path() + QStringLiteral("/orvane/preferences.json"));
    }
};

ORVANE_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
