// The update engine against a release feed served by the fake backend: the
// feed's rules, the publisher's signature, the address rules, the download
// checks, the installation into a temporary install folder and the restart.

#include "TestMain.h"
#include "TestSupport.h"
#include "core/Settings.h"
#include "DemoFixtures.h"
#include "platform/ReleaseSignature.h"
#include "platform/UpdateEngineFeed.h"
#include "platform/UpdateEngineInstaller.h"
#include "platform/UpdateEngineRestart.h"
#include "shell/UpdateManagerPage.h"

#include <QRandomGenerator>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <openssl/evp.h>

using namespace orvane;
using namespace orvane::platform;
using testing::FakeBackend;

// The install button's caption as a button holds it ("&&" shows as a plain "&").
static const QString kInstallCaption = QStringLiteral("Install && Restart Now");

// A path that can't be opened and an empty file both give an empty array, so comparing the result
// with non-empty text also proves that the file exists.
static QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in, so this helper has to be void, and a failed open
// ends only this helper: the test is marked failed but its caller goes on. The data reaches the
// disk when `f` is destroyed at the end, so a tar started afterwards sees the whole file.
static void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A .tar.gz of `files` (relative path -> content), made with the system tar.
static QByteArray makePackage(const QMap<QString, QByteArray> &files, const QStringList &extraTarArgs = {})
{
    // The tree lives only as long as this call: the package is read back into memory, and the
    // folder is removed on return.
    QTemporaryDir src;
    for (auto it = files.begin(); it != files.end(); ++it)
        writeFile(src.filePath(it.key()), it.value());
    // The archive is written beside the source folder, not in it, since tar would otherwise meet
    // its own output while packing ".". That also puts it outside what QTemporaryDir cleans up,
    // hence the explicit remove below. The random number keeps packages apart.
    const QString out = src.filePath(QStringLiteral("../pkg-%1.tar.gz").arg(QRandomGenerator::global()->generate()));
    QStringList args = {QStringLiteral("-czf"), out, QStringLiteral("-C"), src.path()};
    // `extraTarArgs` takes the place of the "." member instead of adding to it. With ".", members
    // are named like "./orvane"; the tests of bad packages pass their own options and member
    // names, and then only the named members are packed.
    args << (extraTarArgs.isEmpty() ? QStringList{QStringLiteral(".")} : extraTarArgs);
    QProcess tar;
    tar.start(QStringLiteral("tar"), args);
    tar.waitForFinished();
    const QByteArray data = readFile(out);
    QFile::remove(out);
    return data;
}

// Gives 64 lower-case hex digits, the form the feed's "sha256" field carries.
static QString hexSha(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// An Ed25519 key pair of the tests' own, standing for a publisher's.
class SigningKey {
public:
    // `made` stays null unless key generation succeeds, and m_key takes it over either way;
    // EVP_PKEY_free accepts null. The key is new for each object, so two SigningKey objects stand
    // for two different signers.
    SigningKey()
    {
        EVP_PKEY *made = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        if (ctx && EVP_PKEY_keygen_init(ctx.get()) == 1)
            EVP_PKEY_keygen(ctx.get(), &made);
        m_key.reset(made, &EVP_PKEY_free);
    }
    // Returns the raw 32 bytes of an Ed25519 public key, which is the form makeEngine() puts into
    // Options::publisherKey. `size` goes in as the room in the buffer and comes back as the length
    // written.
    QByteArray publicKey() const
    {
        QByteArray raw(32, '\0');
        size_t size = size_t(raw.size());
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(raw.data()), &size);
        return raw;
    }
    // Signs the message itself in one call: Ed25519 does its own hashing, so the digest argument
    // is null and there is no update and final sequence. The signature is 64 bytes and is returned
    // as Base64, ready for the feed's JSON.
    QString sign(const QByteArray &message) const
    {
        QByteArray signature(64, '\0');
        size_t size = size_t(signature.size());
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
        return QString::fromLatin1(signature.toBase64());
    }

private:
    // The deleter is given to the shared_ptr because EVP_PKEY can only be released by OpenSSL.
    // Copies of a SigningKey share the one key pair.
    std::shared_ptr<EVP_PKEY> m_key{nullptr, &EVP_PKEY_free};
};

// Lists files and folders, hidden ones too, so the work folder ".orvane-update" and anything left
// in it show up. The iterator promises no order, so the sort is what lets tests compare with a
// written list. A folder that doesn't exist gives an empty list, the same as an empty one.
static QStringList treeOf(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// One fake backend serves the whole run, while the install folder is renewed for each test row.
// Tests set up answers with serveFeed() and servePackage(), build an engine with makeEngine(), and
// drive it through check() and apply(), which turn its callbacks into plain return values. The
// backend's request log isn't cleared between tests, so a test that looks at requests counts from
// where the log stood when it began, or looks at the last one.
class TstUpdateEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeBackend> backend;
    // Stands for the program's folder. Assigning a new one in init() deletes the previous folder
    // with all that the last row left in it.
    std::unique_ptr<QTemporaryDir> install;
    // Program and arguments of each restart asked for, filled by the restarter that makeEngine()
    // installs. Nothing is really started.
    QList<QPair<QString, QStringList>> restarts;
    // Made together with the test object, so it is ready when the _data functions sign feeds with
    // it, and the engines built later trust the same key.
    SigningKey publisher;
    QUrl feedAddress; // empty: the fake backend's /releases

    // The fallback address is put together at each call because the backend has a base address
    // only once it runs.
    QUrl feedUrl() const { return feedAddress.isEmpty() ? QUrl(backend->baseUrl() + QStringLiteral("/releases")) : feedAddress; }

    void serveFeed(const QByteArray &feed) { backend->onPath(QStringLiteral("/releases"), FakeBackend::json(feed)); }

    void servePackage(const QString &path, const QByteArray &data)
    {
        FakeBackend::Reply r;
        r.body = data;
        r.contentType = "application/gzip";
        backend->onPath(path, r);
    }

    // Puts a second, unsigned 2.5.0 entry before the wanted one. It is older than the installed
    // 2.5.4, so an engine that simply took the first entry would be caught. With no signature
    // given, the field is present but empty.
    static QByteArray feedOf(const QString &version, const QString &file, const QString &sha, qint64 size, const QString &signature = {})
    {
        // The four-string arg() fills %1 to %4 in one pass; the later calls each fill the lowest
        // marker left, so the size must come before the signature.
        return QStringLiteral("{\"releases\":[{\"version\":\"2.5.0\",\"file\":\"old.tar.gz\",\"sha256\":\"%1\",\"size\":10},"
                              "{\"version\":\"%2\",\"file\":\"%3\",\"sha256\":\"%4\",\"size\":%5,\"signature\":\"%6\"}]}")
            .arg(QString(64, QLatin1Char('0')), version, file, sha)
            .arg(size)
            .arg(signature)
            .toUtf8();
    }

    // The feed of one release whose statement (version, size, SHA-256) `key` signed.
    static QByteArray signedFeedOf(const QString &version, const QString &file, const QString &sha, qint64 size, const SigningKey &key)
    {
        // The file name is left out of the entry because the statement doesn't cover it: a release
        // can move to another address and keep its signature. The address is judged by rules of
        // its own, see packageAddresses().
        ReleaseEntry e;
        e.version = version;
        e.sha256 = sha;
        e.size = size;
        return feedOf(version, file, sha, size, key.sign(ReleaseSignature::statement(e)));
    }

    // Builds an engine on the temporary install folder as version 2.5.4, trusting `publisher`.
    // With `init` it waits until initialise() has answered; a failure there is only logged, and
    // the test then fails on its own comparisons. Pass false to get an engine that was never
    // initialised.
    std::unique_ptr<UpdateEngineFeed> makeEngine(bool init = true, int checkTimeoutMs = 8000,
                                                 const std::function<void(UpdateEngineFeed::Options &)> &tweak = {})
    {
        UpdateEngineFeed::Options o;
        o.checkTimeoutMs = checkTimeoutMs;
        o.installDir = install->path();
        o.executableName = QStringLiteral("orvane");
        o.installedVersion = QStringLiteral("2.5.4");
        o.publisherKey = publisher.publicKey();
        // Stands in for the real restart: it records the call and reports success, so the test
        // process goes on and apply() can see that the engine got this far. It refers to the test
        // object, which outlives the engines.
        o.restarter = [this](const QString &program, const QStringList &args) {
            restarts.append({program, args});
            return true;
        };
        // Runs after the defaults and before the engine is made, so a test can replace any option,
        // for example the trusted key or the installed version.
        if (tweak)
            tweak(o);
        auto e = std::make_unique<UpdateEngineFeed>(o);
        if (init) {
            // Three states are told apart: no value while there is no answer, an empty text for
            // success, and a non-empty text for a failure.
            std::optional<QString> err;
            e->initialise([&](const QString &x) { err = x; });
            testing::waitUntil([&] { return err.has_value(); });
            if (!err || !err->isEmpty())
                qWarning() << "init failed" << err.value_or("none");
        }
        return e;
    }

    // Waits up to 10 s, longer than the engine's default limit of 8 s, so a silent server is
    // reported by the engine and not by this helper. If nothing comes at all, the result is a
    // made-up failure with the text "no answer".
    UpdateCheck check(UpdateEngine &e)
    {
        std::optional<UpdateCheck> answer;
        // Declared after `answer` and so destroyed before it. An engine gives nothing to an owner
        // that is gone, which keeps a late reply from writing into a local that no longer exists.
        QObject owner;
        e.isUpdateAvailable(feedUrl(), &owner, [&](const UpdateCheck &c) { answer = c; });
        testing::waitUntil([&] { return answer.has_value(); }, 10000);
        return answer.value_or(UpdateCheck{false, {}, QStringLiteral("no answer")});
    }

    // Runs update-and-restart; returns the error ("" when it restarted).
    QString apply(UpdateEngine &e)
    {
        // Success has no callback to wait for: it shows as one more entry in `restarts`. So the
        // wait ends on an error or on that list growing past `before`. An empty result alone
        // doesn't prove an install, which is why tests that expect one also look at `restarts` or
        // at the installed program.
        std::optional<QString> error;
        const int before = int(restarts.size());
        QObject owner;
        e.updateAndRestart(feedUrl(), &owner, [&](const QString &err) { error = err; });
        testing::waitUntil([&] { return error.has_value() || restarts.size() > before; }, 20000);
        return error.value_or(QString());
    }

private Q_SLOTS:
    // Runs once, ahead of the other tests and their data functions. The environment is isolated
    // before anything else is made.
    void initTestCase()
    {
        testing::isolateEnvironment();
        backend = std::make_unique<FakeBackend>();
        QVERIFY(backend->start());
    }

    // Runs before each data row. The three files have different parts to play: "orvane" is the
    // program to replace, "lib/libold.so" shows whether a folder is replaced or merged, and
    // "settings.keep" is in no package and must survive. Clearing feedAddress keeps one row's
    // special feed from reaching the next.
    void init()
    {
        feedAddress.clear();
        install = std::make_unique<QTemporaryDir>();
        writeFile(install->filePath(QStringLiteral("orvane")), "old program");
        writeFile(install->filePath(QStringLiteral("lib/libold.so")), "old library");
        writeFile(install->filePath(QStringLiteral("settings.keep")), "kept");
        restarts.clear();
    }

    void feedRules_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("versions");
        const QString sha(64, QLatin1Char('a'));
        // The size is passed as text and written without quotes, so a row can put a number such as
        // 0 or 1.5 into the JSON.
        auto entry = [&](const char *version, const char *size, const QString &digest) {
            return QStringLiteral("{\"version\":\"%1\",\"file\":\"p.tar.gz\",\"sha256\":\"%2\",\"size\":%3}").arg(QString::fromLatin1(version), digest, QString::fromLatin1(size));
        };
        // The second digest is in upper case, which counts as a valid SHA-256 too.
        QTest::newRow("two good") << ("{\"releases\":[" + entry("2.6.0", "5", sha) + "," + entry("2.5.10", "7", sha.toUpper()) + "]}").toUtf8() << true << QStringList{"2.6.0", "2.5.10"};
        // Each of the first four entries has one fault: a version part that is no number, a size
        // of 0, a size that isn't whole, and a digest of 63 digits. Only 3.0.0 is left, which
        // shows that a bad entry costs itself and not the whole feed.
        QTest::newRow("bad entries left out") << ("{\"releases\":[" + entry("2.6.x", "5", sha) + "," + entry("2.7.0", "0", sha) + "," + entry("2.8.0", "1.5", sha) + "," + entry("2.9.0", "5", sha.left(63)) + "," + entry("3.0.0", "9", sha) + "]}").toUtf8() << true << QStringList{"3.0.0"};
        // An empty list is a readable feed with nothing to offer. The rows below have no
        // "releases" list in a JSON object, which makes the feed unreadable and so a failure.
        QTest::newRow("empty list") << QByteArray("{\"releases\":[]}") << true << QStringList{};
        QTest::newRow("no list") << QByteArray("{\"items\":[]}") << false << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList{};
        QTest::newRow("bare array") << QByteArray("[]") << false << QStringList{};
    }

    void feedRules()
    {
        QFETCH(QByteArray, feed);
        QFETCH(bool, readable);
        QFETCH(QStringList, versions);
        const auto parsed = parseReleaseFeed(feed);
        QCOMPARE(parsed.ok(), readable);
        // An unreadable feed has no list to look at, so the row ends before value() is called.
        if (!readable)
            return;
        QStringList got;
        for (const ReleaseEntry &e : parsed.value())
            got << e.version;
        QCOMPARE(got, versions);
    }

    // The rows mark out the rule from both sides: one to four parts separated by dots, each made
    // of one to nine ASCII digits, with nothing before, between or after them.
    void plainVersions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("one part") << "2" << true;
        QTest::newRow("four parts") << "2.5.4.1" << true;
        QTest::newRow("nine digits") << "123456789.0" << true;
        QTest::newRow("five parts") << "2.5.4.1.0" << false;
        // Refused for its length, not its value: 1234567890 would still fit a 32-bit int, but
        // other ten-digit numbers would not, while nine digits fit in every case.
        QTest::newRow("ten digits") << "1234567890" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("leading dot") << ".5" << false;
        QTest::newRow("trailing dot") << "2." << false;
        QTest::newRow("empty part") << "2..5" << false;
        QTest::newRow("blank") << "2.5 " << false;
        QTest::newRow("build tail") << "2.5.4+7" << false;
        // U+0665 is the Arabic-Indic digit five. Qt's QChar::isDigit() counts it as a digit, so
        // the check has to compare with '0' to '9'.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("2.\u0665") << false;
    }
    void plainVersions()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(isPlainVersion(text), plain);
    }

    // The installed version is 2.5.4 throughout, and an empty text means that nothing is newer.
    // The same version again doesn't count as newer.
    void newest_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("newest");
        QTest::newRow("nothing newer") << QStringList{"2.5.4", "2.5.0", "1.9.9"} << "";
        // As text "2.5.10" sorts before "2.5.9", since '1' is less than '9'. Compared part by part
        // as numbers, 10 is greater than 9, so 2.5.10 wins.
        QTest::newRow("numeric, not text order") << QStringList{"2.5.9", "2.5.10", "2.5.5"} << "2.5.10";
        QTest::newRow("major wins") << QStringList{"2.6.0", "3.0.0", "2.10.0"} << "3.0.0";
    }

    void newest()
    {
        QFETCH(QStringList, offered);
        QFETCH(QString, newest);
        QList<ReleaseEntry> list;
        // These entries carry no signature. newestRelease() picks by version alone, and signatures
        // are a separate matter, tested in offeredOnlyWhenSigned().
        for (const QString &v : offered)
            list << ReleaseEntry{v, QStringLiteral("f"), QString(64, QLatin1Char('a')), 1, {}, {}};
        const auto n = newestRelease(list, QStringLiteral("2.5.4"));
        QCOMPARE(n ? n->version : QString(), newest);
    }

    // An empty url means the address is refused. Taken together, the rows say that https is
    // accepted on another host too, plain http only when both feed and package are on this
    // computer, and other schemes not at all.
    void packageAddresses_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("url");
        QTest::newRow("relative") << "https://rel.test/releases" << "orvane-2.6.0.tar.gz" << "https://rel.test/orvane-2.6.0.tar.gz";
        // Resolved as a browser resolves a link: the last part of the feed's path, "releases", is
        // dropped and the file is put after "/app/".
        QTest::newRow("relative folder") << "https://rel.test/app/releases" << "pkg/o.tar.gz" << "https://rel.test/app/pkg/o.tar.gz";
        QTest::newRow("absolute same scheme") << "https://rel.test/releases" << "https://cdn.test/o.tar.gz" << "https://cdn.test/o.tar.gz";
        // Going up from http on this computer to https elsewhere is allowed; the next row shows
        // that going down from https to http is not.
        QTest::newRow("http feed, https package") << "http://127.0.0.1/releases" << "https://cdn.test/o.tar.gz" << "https://cdn.test/o.tar.gz";
        QTest::newRow("https feed, http package") << "https://rel.test/releases" << "http://cdn.test/o.tar.gz" << "";
        QTest::newRow("https feed, local file") << "https://rel.test/releases" << "file:///tmp/o.tar.gz" << "";
        QTest::newRow("ftp") << "https://rel.test/releases" << "ftp://rel.test/o.tar.gz" << "";
        QTest::newRow("loopback http feed, relative") << "http://127.0.0.1:8090/releases" << "packages/o.tar.gz" << "http://127.0.0.1:8090/packages/o.tar.gz";
        QTest::newRow("localhost http feed") << "http://localhost:8090/releases" << "o.tar.gz" << "http://localhost:8090/o.tar.gz";
        QTest::newRow("IPv6 loopback feed") << "http://[::1]:8090/releases" << "o.tar.gz" << "http://[::1]:8090/o.tar.gz";
        QTest::newRow("loopback feed, http package elsewhere") << "http://127.0.0.1/releases" << "http://cdn.test/o.tar.gz" << "";
        QTest::newRow("http feed elsewhere") << "http://rel.test/releases" << "o.tar.gz" << "";
        QTest::newRow("http feed on a loopback-looking name") << "http://127.0.0.1.rel.test/releases" << "o.tar.gz" << "";
        QTest::newRow("local feed, local file") << "file:///tmp/releases" << "o.tar.gz" << "";
        QTest::newRow("loopback feed, local file") << "http://127.0.0.1/releases" << "file:///tmp/o.tar.gz" << "";
    }

    void packageAddresses()
    {
        QFETCH(QString, feed);
        QFETCH(QString, file);
        QFETCH(QString, url);
        // A refused address comes back as an empty QUrl, whose toString() is the empty text of the
        // refused rows.
        QCOMPARE(UpdateEngineFeed::packageUrl(QUrl(feed), file).toString(), url);
    }

    // Without initialise() both calls must fail before anything is sent. The count of 0 covers the
    // whole log since the backend started, so this test has to stay ahead of those that make
    // requests; Qt Test runs them in the order they are declared.
    void notInitialised()
    {
        auto e = makeEngine(false);
        serveFeed(feedOf(QStringLiteral("2.6.0"), QStringLiteral("p.tar.gz"), QString(64, QLatin1Char('a')), 5));
        const UpdateCheck c = check(*e);
        QVERIFY(c.failed());
        QVERIFY(!c.available);
        QVERIFY(!apply(*e).isEmpty());
        QCOMPARE(backend->requests().size(), 0);
    }

    void availability_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("failed");
        const QString sha(64, QLatin1Char('a'));
        // Needs no signature: 2.5.4 is already installed, so the entry is no candidate, and that
        // is "no update" and not a failure.
        QTest::newRow("no newer release") << feedOf(QStringLiteral("2.5.4"), QStringLiteral("p.tar.gz"), sha, 5) << 200 << false << false;
        QTest::newRow("newer release") << signedFeedOf(QStringLiteral("2.5.10"), QStringLiteral("p.tar.gz"), sha, 5, publisher) << 200 << true << false;
        QTest::newRow("feed missing") << QByteArray("not found") << 404 << false << true;
        QTest::newRow("feed unreadable") << QByteArray("<html>") << 200 << false << true;
    }

    void availability()
    {
        QFETCH(QByteArray, feed);
        QFETCH(int, status);
        QFETCH(bool, available);
        QFETCH(bool, failed);
        backend->onPath(QStringLiteral("/releases"), FakeBackend::json(feed, status));
        auto e = makeEngine();
        const UpdateCheck c = check(*e);
        QCOMPARE(c.available, available);
        QCOMPARE(c.failed(), failed);
        // The feed's first entry is 2.5.0, so this also shows that the version comes from the
        // chosen entry and not from the first one.
        if (available)
            QCOMPARE(c.version, QStringLiteral("2.5.10"));
    }

    // An update is offered only from the newest entry the publisher signed:
    // one signed with another key or not at all is passed over, and logged
    // once however often the feed is asked, and a forged entry with a high
    // version does not hide a genuine newer release.
    void offeredOnlyWhenSigned_data()
    {
        QTest::addColumn<QStringList>("entries"); // "<version> <signer>": publisher, stranger or none
        QTest::addColumn<QString>("offered"); // "" = no update
        QTest::addColumn<int>("refusals"); // lines in the log, for two checks
        QTest::newRow("signed by the publisher") << QStringList{"2.6.0 publisher"} << "2.6.0" << 0;
        QTest::newRow("not signed") << QStringList{"2.6.0 none"} << "" << 1;
        QTest::newRow("signed with another key") << QStringList{"2.6.0 stranger"} << "" << 1;
        QTest::newRow("forged high version over a genuine newer one") << QStringList{"9.0.0 stranger", "2.6.0 publisher", "2.5.9 publisher"} << "2.6.0" << 1;
        QTest::newRow("unsigned and forged above a genuine one") << QStringList{"2.5.8 publisher", "3.1.0 none", "3.0.0 stranger"} << "2.5.8" << 2;
        QTest::newRow("genuine but not newer") << QStringList{"2.5.4 publisher", "2.7.0 stranger"} << "" << 1;
    }
    void offeredOnlyWhenSigned()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, offered);
        QFETCH(int, refusals);
        const SigningKey stranger;
        // The entries share one package, so size and digest are right for each of them and only
        // the signer and the version make a difference.
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "new program"}});
        QStringList items;
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(QLatin1Char(' '));
            ReleaseEntry e;
            e.version = parts[0];
            e.size = pkg.size();
            e.sha256 = hexSha(pkg);
            // Stays empty for "none", which puts an empty signature field into the feed.
            QString signature;
            if (parts[1] == QLatin1String("publisher"))
                signature = publisher.sign(ReleaseSignature::statement(e));
            else if (parts[1] == QLatin1String("stranger"))
                signature = stranger.sign(ReleaseSignature::statement(e));
            items << QStringLiteral("{\"version\":\"%1\",\"file\":\"packages/p-%1.tar.gz\",\"sha256\":\"%2\",\"size\":%3,\"signature\":\"%4\"}")
                         .arg(e.version, e.sha256)
                         .arg(e.size)
                         .arg(signature);
            // Each version gets a path of its own, so the last request tells which release was
            // installed.
            servePackage(QStringLiteral("/packages/p-%1.tar.gz").arg(e.version), pkg);
        }
        serveFeed((QStringLiteral("{\"releases\":[") + items.join(QLatin1Char(',')) + QStringLiteral("]}")).toUtf8());
        auto e = makeEngine();
        QStringList log;
        // A message handler is a plain function pointer, so its lambda can't capture `log` and
        // reaches it through this static. The pointer is set again below for each row, because the
        // initialiser runs only once while `log` is a new object every time.
        static QStringList *sink = nullptr;
        sink = &log;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &msg) {
            if (QByteArrayView(ctx.category) == "orvane.update")
                sink->append(msg);
        });
        // Both checks use the same engine, since that is where it must remember which entries it
        // has already logged. If it forgot, each count in the table would be doubled.
        const UpdateCheck first = check(*e);
        const UpdateCheck second = check(*e);
        // Put back before the first comparison: a failing QCOMPARE leaves the function at once,
        // and the handler would then write into a `log` that no longer exists.
        qInstallMessageHandler(previous);
        // Passing over an unsigned or forged entry is not an error: the check succeeds and either
        // offers the next genuine release or nothing.
        for (const UpdateCheck &c : {first, second}) {
            QCOMPARE(c.error, QString());
            QCOMPARE(c.available, !offered.isEmpty());
            QCOMPARE(c.version, offered);
        }
        // Only newer entries above the chosen one are logged. With 2.5.8 genuine, 3.1.0 unsigned
        // and 3.0.0 forged, two lines are expected. In the last row 2.5.4 isn't newer than the
        // installed version, so just 2.7.0 is logged.
        QCOMPARE(log.filter(QStringLiteral("of the feed is left out")).size(), refusals);
        if (offered.isEmpty())
            return;
        // Install takes the release that was offered.
        QCOMPARE(apply(*e), QString());
        QCOMPARE(restarts.size(), 1);
        QCOMPARE(backend->requests().last().path, QStringLiteral("/packages/p-%1.tar.gz").arg(offered));
    }

    // A release host that takes the connection and never answers: the check
    // gives up on its own (start-up then goes on as with no update).
    void silentReleaseHostCountsAsFailure()
    {
        FakeBackend::Reply hung;
        hung.silent = true;
        backend->onPath(QStringLiteral("/releases"), hung);
        // The limit of 300 ms is told as "1 s" in the message below, so the seconds are rounded up
        // and never shown as 0.
        auto e = makeEngine(true, 300);
        const UpdateCheck c = check(*e);
        // Said in the words every failure uses, without the host.
        QCOMPARE(c.error, QStringLiteral("The server did not answer within 1 s."));
        QVERIFY(!c.available);
    }

    // The feed is read on a thread of its own: an engine that goes while a read
    // is on its way answers nobody and leaves nothing behind; an owner that went
    // gets nothing either, and the next check is read again.
    void feedReadOutlivedByItsEngineOrOwner()
    {
        FakeBackend::Reply slow = FakeBackend::json(signedFeedOf(QStringLiteral("2.6.0"), QStringLiteral("p.tar.gz"), QString(64, QLatin1Char('a')), 5, publisher));
        slow.delayMs = 200;
        backend->onPath(QStringLiteral("/releases"), slow);
        int answers = 0;
        const auto before = backend->requests().size();
        {
            auto e = makeEngine();
            e->isUpdateAvailable(feedUrl(), nullptr, [&](const UpdateCheck &) { ++answers; });
            // Waits until the request has reached the server, so that the engine really is
            // destroyed in the middle of a read and not before it began.
            QVERIFY(testing::waitUntil([&] { return backend->requests().size() > before; }));
        }
        // Twice the reply's delay of 200 ms, so an answer that was still going to be delivered
        // would have come by now.
        QTest::qWait(400);
        QCOMPARE(answers, 0);

        auto e = makeEngine();
        {
            // The owner is gone as soon as the check has been asked for, while the engine lives
            // on. The check() that follows on the same engine must get an answer of its own, and
            // the counter must still be 0.
            QObject owner;
            e->isUpdateAvailable(feedUrl(), &owner, [&](const UpdateCheck &) { ++answers; });
        }
        const UpdateCheck c = check(*e);
        QVERIFY(c.available);
        // check() returns as soon as its own answer is in; this lets a stray call for the vanished
        // owner arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(answers, 0);
    }

    void installsAndRestarts()
    {
        // The package has no libold.so, so the list of files below can tell a replaced lib folder
        // from a merged one.
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "new program"}, {QStringLiteral("lib/libnew.so"), "new library"}});
        servePackage(QStringLiteral("/packages/orvane-2.6.0.tar.gz"), pkg);
        serveFeed(signedFeedOf(QStringLiteral("2.6.0"), QStringLiteral("packages/orvane-2.6.0.tar.gz"), hexSha(pkg), pkg.size(), publisher));
        auto e = makeEngine();
        QCOMPARE(apply(*e), QString());
        QCOMPARE(restarts.size(), 1);
        QCOMPARE(restarts[0].first, install->filePath(QStringLiteral("orvane")));
        QCOMPARE(restarts[0].second, UpdateEngineRestart::restartArguments(QCoreApplication::applicationPid()));
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("new program"));
        // The packed file was written by writeFile(), which sets no execute permission, so the
        // installer has to give it to the program.
        QVERIFY(QFileInfo(install->filePath(QStringLiteral("orvane"))).isExecutable());
        // The old lib folder was replaced as a whole; files outside the package stay.
        QCOMPARE(treeOf(install->path()),
                 (QStringList{".orvane-update", "lib", "lib/libnew.so", "orvane", "settings.keep"}));
        QCOMPARE(readFile(install->filePath(QStringLiteral("settings.keep"))), QByteArray("kept"));
        const auto got = backend->requests();
        QCOMPARE(got.last().path, QStringLiteral("/packages/orvane-2.6.0.tar.gz"));
    }

    // The message in each row is a beginning only: refusedDownloads() uses startsWith(), so the
    // engine may add details after it.
    void refusedDownloads_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("bad hash") << "hash" << "the package's SHA-256 does not match the release feed";
        QTest::newRow("larger than announced") << "larger" << "the package is larger than the release feed says";
        QTest::newRow("smaller than announced") << "smaller" << "the package size does not match the release feed";
        QTest::newRow("package missing") << "missing" << "the package could not be downloaded";
    }

    // Nothing that fails the checks is unpacked; the old program stays whole.
    void refusedDownloads()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "evil program"}});
        QString sha = hexSha(pkg);
        qint64 size = pkg.size();
        // One extra byte goes into the digest but not into the size, so the size check passes and
        // the digest alone is wrong.
        if (fault == "hash")
            sha = hexSha(pkg + "x");
        // Announcing 10 bytes too few makes the download run over the feed's size; announcing 10
        // too many, below, makes it end short. The digest stays that of the real package in both
        // cases.
        if (fault == "larger")
            size -= 10;
        if (fault == "smaller")
            size += 10;
        // The missing package gets a path of its own that answers 404. mid(1) takes off the
        // leading slash to give the feed a relative name, which resolves to the same path again
        // because the feed lies at "/releases".
        const QString path = fault == "missing" ? QStringLiteral("/packages/gone.tar.gz") : QStringLiteral("/packages/p.tar.gz");
        servePackage(QStringLiteral("/packages/p.tar.gz"), pkg);
        if (fault == "missing")
            backend->onPath(path, FakeBackend::json("gone", 404));
        // The publisher signed what the feed says; the server sends something else.
        serveFeed(signedFeedOf(QStringLiteral("2.6.0"), path.mid(1), sha, size, publisher));
        auto e = makeEngine();
        const QString err = apply(*e);
        QVERIFY2(err.startsWith(error), qPrintable(err));
        QVERIFY(restarts.isEmpty());
        // The work folder may stay behind, but it must be empty: treeOf() lists hidden folders and
        // their content, so a leftover download would show in the next comparison.
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("old program"));
        QCOMPARE(treeOf(install->path()), (QStringList{".orvane-update", "lib", "lib/libold.so", "orvane", "settings.keep"}));
    }

    // Only what the publisher signed, from an address the engine takes, within
    // the ceiling, is installed; every refusal is told, nothing is unpacked and
    // the old program stays whole.
    void signedReleases_data()
    {
        // `downloaded` tells whether the package's path on the backend was asked for. It shows
        // where the refusal happens: a wrong signature, a forbidden address or a size over the
        // limit must be noticed before anything is fetched.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error"); // "" = installed
        QTest::addColumn<bool>("downloaded");
        const QString notAllowed = QStringLiteral("the release feed names a package address that is not allowed");
        QTest::newRow("good signature") << "" << "" << true;
        QTest::newRow("wrong key") << "wrong key" << ReleaseSignature::mismatchText() << false;
        QTest::newRow("flipped byte") << "flipped byte" << ReleaseSignature::mismatchText() << false;
        // The publisher did sign this package, but as 2.5.9. Because the version is part of the
        // statement, that signature can't be used to present the package as 2.6.0.
        QTest::newRow("older package offered as newer") << "renamed version" << ReleaseSignature::mismatchText() << false;
        QTest::newRow("missing signature") << "no signature" << ReleaseSignature::unsignedText() << false;
        // Text that can't be decoded counts as a signature that doesn't match; only an empty one
        // counts as unsigned.
        QTest::newRow("signature not base64") << "garbled signature" << ReleaseSignature::mismatchText() << false;
        QTest::newRow("http feed off this computer") << "remote http feed" << "the release feed address is not allowed" << false;
        QTest::newRow("local file as feed") << "file feed" << "the release feed address is not allowed" << false;
        QTest::newRow("local file as package") << "file package" << notAllowed << false;
        // The first request does go to the backend, hence true here. It is the address in the
        // redirect's answer that is refused, so the address rules apply again at each new location
        // and not only to the feed's entry.
        QTest::newRow("redirect off this computer") << "redirect" << notAllowed << true;
        QTest::newRow("over the ceiling") << "ceiling" << "the package is larger than an update may be (512 MiB)" << false;
    }

    void signedReleases()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        QFETCH(bool, downloaded);
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "new program"}});
        QString version = QStringLiteral("2.6.0");
        QString file = QStringLiteral("packages/p.tar.gz");
        QByteArray served = pkg;
        qint64 size = pkg.size();
        const SigningKey stranger;
        const SigningKey *signer = &publisher;
        // Kept apart from what the feed will say (`version`, `size` and the digest of `served`).
        // Most faults below change just one side, so that a single check is left to catch them.
        ReleaseEntry signedAs; // what the signer signed
        signedAs.version = version;
        signedAs.size = pkg.size();
        signedAs.sha256 = hexSha(pkg);
        if (fault == "wrong key")
            signer = &stranger;
        // Flipping one bit in the middle keeps the size, and the feed's digest is computed from
        // `served` further down. The download would pass both of those checks, so the signature
        // alone gives the change away.
        if (fault == "flipped byte") {
            // The feed describes the changed package; the publisher's statement does not.
            served[served.size() / 2] = char(served[served.size() / 2] ^ 0x01);
        }
        // 2.5.9 is still newer than the installed 2.5.4, so the row turns on the signature and not
        // on the version being old.
        if (fault == "renamed version")
            signedAs.version = QStringLiteral("2.5.9");
        // Both the feed and the signed statement get the size one byte over the limit, so the
        // signature is valid. The served package stays small, and the refusal therefore comes from
        // the announced size.
        if (fault == "ceiling")
            size = signedAs.size = UpdateEngineFeed::packageCeiling() + 1;
        QString signature = signer->sign(ReleaseSignature::statement(signedAs));
        if (fault == "no signature")
            signature.clear();
        // '*' isn't in the Base64 alphabet.
        if (fault == "garbled signature")
            signature = QStringLiteral("not*base64");
        // A real signed package on this computer, offered by a local feed file.
        QTemporaryDir local;
        const QString localPackage = local.filePath(QStringLiteral("p.tar.gz"));
        writeFile(localPackage, pkg);
        if (fault == "file package")
            file = QUrl::fromLocalFile(localPackage).toString();
        const QByteArray feed = feedOf(version, file, hexSha(served), size, signature);
        serveFeed(feed);
        if (fault == "file feed") {
            // This feed would be installable if local files were taken: the package exists, and
            // its size, digest and signature are right. The address is the one thing wrong with
            // it, and feedAddress makes the engine ask here instead of the backend.
            writeFile(local.filePath(QStringLiteral("releases")), feedOf(version, QUrl::fromLocalFile(localPackage).toString(), hexSha(pkg), pkg.size(), signature));
            feedAddress = QUrl::fromLocalFile(local.filePath(QStringLiteral("releases")));
        }
        // Names under .invalid are reserved and never resolve, so even an engine that did try
        // would reach no real host.
        if (fault == "remote http feed")
            feedAddress = QUrl(QStringLiteral("http://releases.example.invalid/releases"));
        if (fault == "redirect") {
            FakeBackend::Reply moved;
            moved.status = 302;
            moved.location = "http://releases.example.invalid/p.tar.gz";
            backend->onPath(QStringLiteral("/packages/p.tar.gz"), moved);
        } else {
            servePackage(QStringLiteral("/packages/p.tar.gz"), served);
        }
        // The path "/packages/p.tar.gz" is used by other rows and tests too, so only requests from
        // this point on may be counted.
        const auto before = backend->requests().size();
        auto e = makeEngine();
        const QString err = apply(*e);
        QCOMPARE(err, error);
        QStringList asked;
        for (qsizetype i = before; i < backend->requests().size(); ++i)
            asked << backend->requests().at(i).path;
        QCOMPARE(asked.contains(QStringLiteral("/packages/p.tar.gz")), downloaded);
        if (error.isEmpty()) {
            QCOMPARE(restarts.size(), 1);
            QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("new program"));
            return;
        }
        QVERIFY(restarts.isEmpty());
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("old program"));
        // Nothing was unpacked, and nothing downloaded is left behind.
        QStringList tree = treeOf(install->path());
        // Takes out the work folder's own entry if there is one, since some refusals come before
        // it is needed. A file left inside it would still be listed as ".orvane-update/..." and
        // fail the comparison.
        tree.removeOne(QStringLiteral(".orvane-update"));
        QCOMPARE(tree, (QStringList{"lib", "lib/libold.so", "orvane", "settings.keep"}));
        QCOMPARE(readFile(install->filePath(QStringLiteral("lib/libold.so"))), QByteArray("old library"));
    }

    // scripts/sign-release makes the feed entry the client takes: its key, its
    // statement and its encoding are the client's.
    void signingScriptMakesWhatTheClientTakes()
    {
        const QString source = qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR");
        QVERIFY(!source.isEmpty());
        const QString script = QDir(source).filePath(QStringLiteral("scripts/sign-release"));
        QTemporaryDir keys;
        const QString key = keys.filePath(QStringLiteral("publisher.pem"));
        // Runs the script with one command and returns what it printed, without the line break at
        // the end. A timeout, a crash or a non-zero exit code gives an empty array and a warning,
        // so callers check for empty.
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.start(script, args);
            if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                qWarning().noquote() << "sign-release" << args.first() << "failed:" << p.readAllStandardError();
                return QByteArray();
            }
            return p.readAllStandardOutput().trimmed();
        };
        const QByteArray publicKey = run({QStringLiteral("new-key"), key});
        QVERIFY(!publicKey.isEmpty());
        // The private key's file must not be readable by group or others: masking with those two
        // bits has to leave nothing.
        QCOMPARE(QFile::permissions(key) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QCOMPARE(run({QStringLiteral("public-key"), key}), publicKey);
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "scripted program"}});
        const QString pkgPath = keys.filePath(QStringLiteral("orvane-2.6.0.tar.gz"));
        writeFile(pkgPath, pkg);
        // The script prints one finished JSON entry. It goes into the feed below unchanged, so
        // field names, digest and signature are tested exactly as the script writes them.
        const QByteArray entry = run({QStringLiteral("sign"), key, pkgPath, QStringLiteral("2.6.0"), QStringLiteral("packages/s.tar.gz")});
        QVERIFY(!entry.isEmpty());
        serveFeed("{\"releases\":[" + entry + "]}");
        servePackage(QStringLiteral("/packages/s.tar.gz"), pkg);
        // The engine trusts the key just as the script printed it, decoded by the client's own
        // decodeKey(), so the text form of the key is tested along with the signature.
        auto e = makeEngine(true, 8000, [&](UpdateEngineFeed::Options &o) { o.publisherKey = ReleaseSignature::decodeKey(QString::fromLatin1(publicKey)); });
        QCOMPARE(apply(*e), QString());
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("scripted program"));
    }

    // The demo's feed is signed with the demo key that scripts/run names, and
    // the demo backend serves the package the feed describes: installing it
    // gets past the signature and the digest (and stops at the missing program).
    void demoReleaseIsSignedWithTheDemoKey()
    {
        const QString source = qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR");
        QVERIFY(!source.isEmpty());
        const QString fixtures = QDir(source).filePath(QStringLiteral("tools/demo-backend/fixtures"));
        const testing::DemoFixtures demo(fixtures, backend->baseUrl());
        // Asks the demo's fixtures directly, without a network request. The answers are then
        // handed to the fake backend, which serves them to the engine.
        auto demoAnswer = [&demo](const QString &path) {
            FakeBackend::Request get;
            get.method = QStringLiteral("GET");
            get.path = path;
            return demo.answer(get);
        };
        const FakeBackend::Reply feed = demoAnswer(QStringLiteral("/releases"));
        const auto releases = parseReleaseFeed(feed.body);
        QVERIFY(releases.ok() && !releases.value().isEmpty());
        const QString package = QLatin1Char('/') + releases.value().first().file;
        QCOMPARE(demoAnswer(package).status, 200);
        backend->onPath(QStringLiteral("/releases"), feed);
        backend->onPath(package, demoAnswer(package));
        const QString demoKey = QString::fromLatin1(readFile(QDir(fixtures).filePath(QStringLiteral("frame/release-demo-key.pub"))));
        auto e = makeEngine(true, 8000, [&](UpdateEngineFeed::Options &o) {
            o.publisherKey = ReleaseSignature::decodeKey(demoKey);
            // The demo's release has to be newer than this version, or apply() would stop before
            // it came to the package.
            o.installedVersion = QStringLiteral("2.5.3");
        });
        // This message comes from the installer, after the signature, size and digest have been
        // accepted, so getting it proves that the demo's feed, key and package belong together.
        QCOMPARE(apply(*e), QStringLiteral("the package does not contain the program"));
        // With the publisher's built-in key instead, the demo's release is refused unread.
        auto strict = makeEngine(true, 8000, [&](UpdateEngineFeed::Options &o) {
            o.publisherKey = ReleaseSignature::builtInKey();
            o.installedVersion = QStringLiteral("2.5.3");
        });
        QCOMPARE(apply(*strict), ReleaseSignature::mismatchText());
    }

    // These packages go straight to the installer, with no feed, signature or digest, so its own
    // checks have to refuse them.
    void unsafePackages_data()
    {
        QTest::addColumn<QByteArray>("package");
        QTest::addColumn<QString>("error");
        // -P makes tar keep the ".." in "a/../evil"; by default GNU tar strips such a prefix.
        // "a/orvane" makes the folder "a" exist, which the path needs while packing.
        QTest::newRow("climbs out") << makePackage({{QStringLiteral("a/orvane"), "x"}, {QStringLiteral("evil"), "x"}},
                                                   {QStringLiteral("-P"), QStringLiteral("a/../evil"), QStringLiteral("a/orvane")})
                                    << "the package has a member outside its folder";
        // Here -P keeps the leading slash, which tar would otherwise remove.
        QTest::newRow("absolute path") << makePackage({{QStringLiteral("orvane"), "x"}}, {QStringLiteral("-P"), QStringLiteral("/etc/hostname")})
                                       << "the package has a member with an absolute path";
        QTest::newRow("no program") << makePackage({{QStringLiteral("readme.txt"), "x"}}) << "the package does not contain the program";
        QTest::newRow("not an archive") << QByteArray("plain text, not gzip") << "the package could not be unpacked";
    }

    void unsafePackages()
    {
        QFETCH(QByteArray, package);
        QFETCH(QString, error);
        const QString path = install->filePath(QStringLiteral("incoming.tar.gz"));
        writeFile(path, package);
        UpdateEngineInstaller installer(install->path(), QStringLiteral("orvane"));
        std::optional<QString> result;
        installer.install(path, [&](const QString &e) { result = e; });
        QVERIFY(testing::waitUntil([&] { return result.has_value(); }, 20000));
        QVERIFY2(result->startsWith(error), qPrintable(*result));
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("old program"));
        // The stray member must have landed neither in the install folder nor beside it, one level
        // up.
        QVERIFY(!QFile::exists(install->filePath(QStringLiteral("evil"))));
        QVERIFY(!QFile::exists(QDir(install->path()).filePath(QStringLiteral("../evil"))));
    }

    // Packs its folder by hand because makePackage() writes plain files only. tar stores the link
    // itself and not what it points to; put in place, "lib" would have led out of the install
    // folder to /etc.
    void linkInPackage()
    {
        QTemporaryDir src;
        writeFile(src.filePath(QStringLiteral("orvane")), "new");
        QVERIFY(QFile::link(QStringLiteral("/etc"), src.filePath(QStringLiteral("lib"))));
        const QString pkgPath = install->filePath(QStringLiteral("incoming.tar.gz"));
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), pkgPath, QStringLiteral("-C"), src.path(), QStringLiteral(".")});
        QVERIFY(tar.waitForFinished());
        UpdateEngineInstaller installer(install->path(), QStringLiteral("orvane"));
        std::optional<QString> result;
        installer.install(pkgPath, [&](const QString &e) { result = e; });
        QVERIFY(testing::waitUntil([&] { return result.has_value(); }, 20000));
        QCOMPARE(*result, QStringLiteral("the package contains a link"));
        QCOMPARE(readFile(install->filePath(QStringLiteral("lib/libold.so"))), QByteArray("old library"));
    }

    // A rename that fails half-way: what was already replaced is put back.
    void rollback()
    {
        // The three top-level names are handled in the order lib, orvane, zz.dat. zz.dat is new,
        // so it has no old copy to move aside and needs one rename where the others need two.
        const QByteArray pkg = makePackage({{QStringLiteral("lib/libnew.so"), "new library"}, {QStringLiteral("orvane"), "new program"}, {QStringLiteral("zz.dat"), "new data"}});
        const QString path = install->filePath(QStringLiteral("incoming.tar.gz"));
        writeFile(path, pkg);
        UpdateEngineInstaller installer(install->path(), QStringLiteral("orvane"));
        // Only the fifth call fails. The sixth and later ones work again, because the installer
        // puts the old files back through the same function.
        int renames = 0;
        installer.setRename([&](const QString &from, const QString &to) {
            // lib aside, lib in, orvane aside, orvane in, then the new zz.dat fails.
            if (++renames == 5)
                return false;
            return QDir().rename(from, to);
        });
        std::optional<QString> result;
        installer.install(path, [&](const QString &e) { result = e; });
        QVERIFY(testing::waitUntil([&] { return result.has_value(); }, 20000));
        QCOMPARE(*result, QStringLiteral("could not put the new file zz.dat in place"));
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("old program"));
        QCOMPARE(readFile(install->filePath(QStringLiteral("lib/libold.so"))), QByteArray("old library"));
        QVERIFY(!QFile::exists(install->filePath(QStringLiteral("lib/libnew.so"))));
        QVERIFY(!QFile::exists(install->filePath(QStringLiteral("zz.dat"))));
        // Empty means that the old copies were moved back out and that the unpacked files are gone
        // as well.
        QCOMPARE(treeOf(UpdateEngineInstaller::workDirFor(install->path())), QStringList{});
    }

    void memberNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "orvane" << true;
        QTest::newRow("dot slash") << "./lib/x.so" << true;
        QTest::newRow("folder") << "./lib/" << true;
        // Two dots inside a name are harmless; a part that is exactly ".." is what gets refused.
        QTest::newRow("dots inside a name") << "lib/x..so" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("parent inside") << "lib/../../x" << false;
        QTest::newRow("absolute") << "/usr/bin/x" << false;
        QTest::newRow("drive") << "C:/x" << false;
        // Refused although a backslash is an ordinary character in a Linux file name; with
        // slashes, the same name would climb out of lib.
        QTest::newRow("backslash") << "lib\\..\\x" << false;
        // The installer keeps its own files under this name in the install folder, so a package
        // may not bring one.
        QTest::newRow("work folder") << "./.orvane-update/x" << false;
    }

    void memberNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // memberNameProblem() returns a description of the problem, and no value means that the
        // name is accepted.
        QCOMPARE(!UpdateEngineInstaller::memberNameProblem(name).has_value(), accepted);
    }

    // A release signed by someone else is not offered at all: the page says
    // the program is up to date, offers no install, downloads nothing and
    // keeps the program as it was.
    void pageShowsRefusal()
    {
        const QByteArray pkg = makePackage({{QStringLiteral("orvane"), "evil program"}});
        servePackage(QStringLiteral("/packages/p.tar.gz"), pkg);
        const auto before = backend->requests().size();
        // Signed, but not by the publisher.
        serveFeed(signedFeedOf(QStringLiteral("2.6.0"), QStringLiteral("packages/p.tar.gz"), hexSha(pkg), pkg.size(), SigningKey()));
        // The page shares ownership of the engine. It is declared before the window, so the window
        // and the page inside it are destroyed first.
        std::shared_ptr<UpdateEngineFeed> engine = makeEngine();
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        auto *page = new shell::UpdateManagerPage(engine, feedUrl(), [] {});
        lay->addWidget(page);
        window.resize(1000, 650);
        window.show();
        const QString expected = QStringLiteral("Your application is up to date.");
        // Nothing here asks for a check: the page does that by itself, and the test just waits for
        // its status text.
        QVERIFY(testing::waitUntil([&] { return page->status() == expected; }, 20000));
        QVERIFY(!page->updateAvailable());
        QVERIFY(testing::showsText(page, expected));
        testing::screenshot(&window, QStringLiteral("update-signature-refused"));
        QVERIFY(!testing::findButton(page, kInstallCaption));
        QVERIFY(restarts.isEmpty());
        QCOMPARE(readFile(install->filePath(QStringLiteral("orvane"))), QByteArray("old program"));
        const auto asked = backend->requests();
        // Starts at `before` because earlier tests fetched a package from this same path.
        for (qsizetype i = before; i < asked.size(); ++i)
            QVERIFY2(asked[i].path != QLatin1String("/packages/p.tar.gz"), "a release refused for its signature is not downloaded");
    }

    void restartArgument()
    {
        // 999999999 is above the highest process number Linux gives out (4194304), so the process
        // counts as gone and the wait ends at once.
        QStringList args = {QStringLiteral("a"), UpdateEngineRestart::waitArgumentPrefix() + QStringLiteral("999999999"), QStringLiteral("b")};
        QVERIFY(UpdateEngineRestart::waitForPreviousProcess(args, 2000));
        // The list is changed in place: the wait argument is taken out and the others keep their
        // order, so the rest of start-up never sees it. The second call finds no such argument and
        // returns false.
        QCOMPARE(args, (QStringList{"a", "b"}));
        QVERIFY(!UpdateEngineRestart::waitForPreviousProcess(args, 2000));
        QVERIFY(UpdateEngineRestart::processAlive(QCoreApplication::applicationPid()));
        QVERIFY(!UpdateEngineRestart::processAlive(999999999));
    }
};

// The .moc include below belongs here because a class with Q_OBJECT is declared in this source
// file and not in a header.
ORVANE_TEST_MAIN(TstUpdateEngine)
#include "tst_updateengine.moc"
