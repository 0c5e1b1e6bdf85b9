#include "TestMain.h"
#include "core/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace orvane;

class TestPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("orvane/preferences.json")); }
    // The store's file as another program (or a crash) left it.
    bool writeFile(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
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

    // Storing what is already stored leaves the file alone but still tells
    // the listeners; a new value is written.
    void unchangedValueWritesNothing()
    {
        Preferences p(path());
        p.setString(PrefKey::mycontract, QStringLiteral("1"));
        p.setBool(PrefKey::isFirstRun, false);
        // The file is written beside the window's thread: each look at it waits for the writes first.
        const auto inode = [this, &p] {
            p.flush();
            struct stat st {};
            return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        QVERIFY(written != 0);
        QSignalSpy changed(&p, &Preferences::changed);
        p.setString(PrefKey::mycontract, QStringLiteral("1"));
        p.setBool(PrefKey::isFirstRun, false);
        p.remove(QStringLiteral("absent"));
        QCOMPARE(inode(), written);
        QCOMPARE(changed.size(), 3);

        p.setString(PrefKey::mycontract, QStringLiteral("0"));
        QVERIFY(inode() != written);
        // Same text, other type: a change.
        const ino_t again = inode();
        p.setString(PrefKey::isFirstRun, QStringLiteral("false"));
        QVERIFY(inode() != again);
        Preferences reread(path());
        QCOMPARE(reread.stringOr(PrefKey::mycontract), QStringLiteral("0"));
        QCOMPARE(reread.getString(PrefKey::isFirstRun), std::optional<QString>(QStringLiteral("false")));
    }

    void clearingWritesOnlyAnExistingFile()
    {
        // A first run clears a store that was never written: no file appears.
        {
            Preferences p(path());
            QSignalSpy changed(&p, &Preferences::changed);
            p.clear();
            QVERIFY(!QFileInfo::exists(path()));
            QCOMPARE(changed.size(), 1);
        }
        // A file with only values the store does not read is still emptied.
        QVERIFY(writeFile("{\"count\": 3}"));
        Preferences p(path());
        p.clear();
        p.flush();
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("count"));
    }

    // A sign-in written a moment ago and a sign-out at once: the file, made
    // only by the first write, still ends empty (the clear must not go by a
    // file that is not there yet).
    void clearAfterAWriteOnItsWay()
    {
        Preferences p(path());
        p.setString(PrefKey::userId, QStringLiteral("17"));
        p.clear();
        p.flush();
        Preferences again(path());
        QVERIFY(!again.contains(PrefKey::userId));
        QVERIFY(QFileInfo::exists(path()));
    }

    void brokenFileStartsEmpty()
    {
        QVERIFY(writeFile("{\"userId\": \"12\", tru"));
        Preferences p(path());
        QVERIFY(!p.contains(PrefKey::userId));
        p.setString(PrefKey::userId, QStringLiteral("3"));
        Preferences again(path());
        QCOMPARE(again.stringOr(PrefKey::userId), QStringLiteral("3"));
    }

    // The store is the user's alone: its folder 0700 and its file 0600, with
    // the most open mask, for a new store and for one left open by an older
    // version (0755 folder, 0644 file).
    void fileAndFolderArePrivate_data()
    {
        QTest::addColumn<bool>("leftOpen");
        QTest::newRow("new store") << false;
        QTest::newRow("left open before") << true;
    }
    void fileAndFolderArePrivate()
    {
        QFETCH(bool, leftOpen);
        const QString folder = QFileInfo(path()).absolutePath();
        QDir(folder).removeRecursively();
        if (leftOpen) {
            QVERIFY(writeFile("{\"userId\": \"12\"}"));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
            QVERIFY(QFile::setPermissions(path(), QFileDevice::Permissions(0x6644)));
        }
        const mode_t oldMask = ::umask(0);
        {
            Preferences p(path());
            p.setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
            p.flush();
        }
        ::umask(oldMask);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        // Nothing else (a temporary file) is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preferences.json")});
    }

    void defaultPathHonoursXdgConfigHome()
    {
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QCOMPARE(Preferences::defaultFilePath(), dir.path() + QStringLiteral("/orvane/preferences.json"));
    }
};

ORVANE_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
