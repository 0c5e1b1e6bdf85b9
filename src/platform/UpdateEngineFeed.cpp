/*
 * Finds, downloads and installs a newer signed release, then starts the program again. A feed
 * request hops to the reader on the feed thread, and its result is posted back to the engine's
 * thread, where signatures are checked and the state flags live. An update goes on from there in a
 * chain of callbacks: choose the release, download and hash the package, install it, restart. The
 * first failure ends the chain. initialise() must have succeeded first, and only one update runs
 * at a time, while availability checks may overlap it.
 */
#include "platform/UpdateEngineFeed.h"

#include "core/Settings.h"
#include "core/Version.h"
#include "net/NetworkHandler.h"
#include "net/RequestFailure.h"
#include "net/TlsTrust.h"
#include "platform/ReleaseSignature.h"
#include "platform/UpdateEngineRestart.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

namespace orvane::platform {

// Left-overs of an earlier update older than this are removed at initialisation.
static constexpr qint64 kLeftoverAgeMs = 10 * 60 * 1000;

// Returns true as soon as the new process has started; the exit is only posted, so the caller's
// callback can finish before this process leaves its event loop.
UpdateEngineFeed::Restarter UpdateEngineFeed::defaultRestarter()
{
    return [](const QString &program, const QStringList &args) {
        if (!QProcess::startDetached(program, args, QFileInfo(program).absolutePath()))
            return false;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return true;
    };
}

// Fills each option left empty, so the other methods use m_options without looking for defaults
// again. The installer is built last because it takes the folder and the executable name once they
// are settled.
UpdateEngineFeed::UpdateEngineFeed(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    if (m_options.installDir.isEmpty())
        m_options.installDir = QCoreApplication::applicationDirPath();
    if (m_options.executableName.isEmpty())
        m_options.executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (m_options.installedVersion.isEmpty())
        m_options.installedVersion = applicationVersion();
    if (!m_options.restarter)
        m_options.restarter = defaultRestarter();
    if (m_options.publisherKey.isEmpty())
        m_options.publisherKey = ReleaseSignature::publisherKey(Settings::instance().values().releaseKey);
    m_installer = new UpdateEngineInstaller(m_options.installDir, m_options.executableName, this);
}

// What went wrong with a transfer, as every failure is told (never Qt's own
// text, which names the host).
static QString transferProblem(const QNetworkReply *reply)
{
    return describeReply(reply);
}

bool UpdateEngineFeed::addressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http only where nobody can sit in between.
    const QString host = url.host().toLower();
    return scheme == QLatin1String("http") && (host == QLatin1String("localhost") || QHostAddress(host).isLoopback());
}

// Name of a property set on a reply whose redirect was refused. The finished handlers read it to
// tell that case from other broken transfers, since both end in an error.
static const char *const kRedirectRefused = "orvaneRedirectRefused";

// Each redirect is followed only to an address the engine would take itself,
// never from https down to http.
static QNetworkRequest feedRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest req = NetworkHandler::downloadRequest(url);
    // With this policy Qt stops at each redirect, emits redirected and goes on only after
    // redirectAllowed, which guardRedirects() decides. A request sent without that guard would
    // hang at its first redirect until a time-out.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Zero keeps whatever time-out downloadRequest() has set; package downloads and the feed read
    // of an update pass zero.
    if (timeoutMs > 0)
        req.setTransferTimeout(timeoutMs);
    return req;
}

static void guardRedirects(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &to) {
        const bool fromHttps = reply->request().url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (UpdateEngineFeed::addressAllowed(to) && (toHttps || !fromHttps)) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        // Set before abort(), because abort() leads to finished and the handler there reads the
        // property to choose its message.
        reply->setProperty(kRedirectRefused, true);
        reply->abort();
    });
}

static QString notAllowedText() { return QStringLiteral("the release feed names a package address that is not allowed"); }
static QString feedNotAllowedText() { return QStringLiteral("the release feed address is not allowed"); }

// Reads release feeds with a network manager of its own, on the feed thread.
class UpdateEngineFeed::FeedReader : public QObject {
public:
    using Done = std::function<void(const Result<QList<ReleaseEntry>> &)>;

    // Must run on the feed thread: a network manager belongs to the thread that creates it. Both
    // the warm-up from initialise() and every read() call it, and only the first call builds the
    // manager.
    void prepare()
    {
        // The same trust as every other connection, in place before the first check.
        TlsTrust::apply();
        if (!m_manager) {
            m_manager = new QNetworkAccessManager(this);
            m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            NetworkHandler::watchConnections(m_manager);
        }
    }

    void read(const QNetworkRequest &request, qint64 maxBytes, Done done)
    {
        prepare();
        QNetworkReply *reply = m_manager->get(request);
        guardRedirects(reply);
        // A feed is a short list; anything much longer is cut off as it arrives.
        NetworkHandler::limitSize(reply, maxBytes, NetworkHandler::boundSetting(NetworkHandler::AnswerKind::Feed));
        connect(reply, &QNetworkReply::finished, this, [reply, done] {
            reply->deleteLater();
            // The refused redirect is asked about first; the transfer itself would only report
            // that it was aborted. An empty problem means the body can be parsed. `done` runs on
            // the feed thread, so its receiver has to post the result onwards.
            const QString problem = reply->property(kRedirectRefused).toBool() ? feedNotAllowedText() : transferProblem(reply);
            done(problem.isEmpty() ? parseReleaseFeed(NetworkHandler::bodyOf(reply)) : Result<QList<ReleaseEntry>>::failure(problem));
        });
    }

private:
    QNetworkAccessManager *m_manager = nullptr;
};

void UpdateEngineFeed::initialise(InitDone done)
{
    QString error;
    // Without the folder m_ready stays false, and checks and updates then answer with an error
    // instead of starting.
    if (!QFileInfo(m_options.installDir).isDir()) {
        error = QStringLiteral("the install folder does not exist");
    } else {
        const QString work = UpdateEngineInstaller::workDirFor(m_options.installDir);
        const QDir workDir(work);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const QFileInfo &info : workDir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // An entry changed 9 minutes ago stays, one changed 11 minutes ago goes. The age
            // protects files that an update may still be writing.
            if (now - info.lastModified().toMSecsSinceEpoch() < kLeftoverAgeMs)
                continue;
            // isDir() follows links, so a link to a folder is sent to QFile::remove, which deletes
            // the link and leaves the folder it points to alone.
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        m_ready = true;
        // The first check follows at once: its thread and network manager are
        // made meanwhile.
        FeedReader *reader = feedReader();
        // Queued on the feed thread ahead of any later read(), so the manager is normally ready
        // when the first request arrives there.
        QMetaObject::invokeMethod(reader, [reader] { reader->prepare(); }, Qt::QueuedConnection);
    }
    QTimer::singleShot(0, this, [done, error] {
        if (done)
            done(error);
    });
}

UpdateEngineFeed::~UpdateEngineFeed()
{
    // A package download goes with its engine, answering nobody.
    if (m_download) {
        // Disconnected before the abort, since abort() emits finished and the handler would run in
        // a half-destroyed engine. Only connections to this object are cut; the reply's own
        // deleteLater connection stays and still frees it.
        QObject::disconnect(m_download, nullptr, this, nullptr);
        m_download->abort();
    }
    // Nothing the feed thread sends can arrive once it has ended; what it sent
    // before goes with this object's posted events.
    if (m_feedThread) {
        // The wait is needed: the thread object is a child of this engine and must not be
        // destroyed while running, and a read in progress holds a pointer to the engine.
        m_feedThread->quit();
        m_feedThread->wait();
    }
}

// Creates thread and reader on first use and returns the same reader afterwards. There is no lock,
// so it is to be called on the engine's thread only.
UpdateEngineFeed::FeedReader *UpdateEngineFeed::feedReader()
{
    if (!m_feedReader) {
        m_feedThread = new QThread(this);
        m_feedThread->setObjectName(QStringLiteral("release feed"));
        // Made without a parent, because moveToThread() refuses an object that has one. Its
        // deletion is tied to the thread's finished signal instead, so it ends together with its
        // manager.
        m_feedReader = new FeedReader;
        m_feedReader->moveToThread(m_feedThread);
        connect(m_feedThread, &QThread::finished, m_feedReader, &QObject::deleteLater);
        m_feedThread->start();
    }
    return m_feedReader;
}

void UpdateEngineFeed::fetchFeed(const QUrl &feedUrl, int timeoutMs, FeedDone done)
{
    // Both refusals are answered through a zero timer, so `done` is never called from inside this
    // function, just as with a real read.
    if (!feedUrl.isValid() || feedUrl.scheme().isEmpty()) {
        QTimer::singleShot(0, this, [done] { done(Result<QList<ReleaseEntry>>::failure(QStringLiteral("the release feed address is not valid"))); });
        return;
    }
    if (!addressAllowed(feedUrl)) {
        qCWarning(lcUpdate) << "the release feed address is refused (only https, or http on this computer)";
        QTimer::singleShot(0, this, [done] { done(Result<QList<ReleaseEntry>>::failure(feedNotAllowedText())); });
        return;
    }
    FeedReader *reader = feedReader();
    const QNetworkRequest request = feedRequest(feedUrl, timeoutMs);
    // The bound is read here: the feed's thread never reads the settings.
    const qint64 maxBytes = NetworkHandler::maxAnswerBytes(NetworkHandler::AnswerKind::Feed);
    // Two queued hops: the first starts the read on the feed thread, the second brings the result
    // back, so `done` always runs on the engine's thread. The feed thread may use `this` because
    // the destructor waits for that thread to end.
    QMetaObject::invokeMethod(reader, [this, reader, request, maxBytes, done] {
        reader->read(request, maxBytes, [this, done](const Result<QList<ReleaseEntry>> &feed) {
            QMetaObject::invokeMethod(this, [done, feed] { done(feed); }, Qt::QueuedConnection);
        });
    }, Qt::QueuedConnection);
}

void UpdateEngineFeed::isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done)
{
    QPointer<QObject> guard(owner);
    // A null guard alone could mean either that no owner was given or that the owner has been
    // deleted. Only the second case must silence the answer, so the difference is recorded now.
    const bool owned = owner != nullptr;
    auto answer = [guard, owned, done](const UpdateCheck &c) {
        if ((owned && !guard) || !done)
            return;
        done(c);
    };
    if (!m_ready) {
        QTimer::singleShot(0, this, [answer] { answer(UpdateCheck{false, {}, QStringLiteral("the update engine is not initialised")}); });
        return;
    }
    fetchFeed(feedUrl, m_options.checkTimeoutMs, [this, answer](const Result<QList<ReleaseEntry>> &feed) {
        if (!feed) {
            answer(UpdateCheck{false, {}, feed.error()});
            return;
        }
        // No refusal text is asked for here: a feed whose newer releases all fail the signature
        // check answers "nothing available" without an error.
        const auto newest = newestSignedRelease(feed.value());
        answer(UpdateCheck{newest.has_value(), newest ? newest->version : QString(), {}});
    });
}

std::optional<ReleaseEntry> UpdateEngineFeed::newestSignedRelease(const QList<ReleaseEntry> &releases, QString *refusal)
{
    QList<ReleaseEntry> newer;
    for (const ReleaseEntry &e : releases)
        if (compareVersions(e.version, m_options.installedVersion) > 0)
            newer << e;
    // Newest first, so the loop below can stop at the first valid signature; entries of equal
    // version keep their feed order. With 2.6.0 installed and a feed of 2.5.0, 2.7.0 and a badly
    // signed 2.8.0, the order is 2.8.0, 2.7.0, and 2.7.0 is returned.
    std::stable_sort(newer.begin(), newer.end(), [](const ReleaseEntry &a, const ReleaseEntry &b) { return compareVersions(a.version, b.version) > 0; });
    for (const ReleaseEntry &e : std::as_const(newer)) {
        const QString problem = ReleaseSignature::verify(e, m_options.publisherKey);
        if (problem.isEmpty())
            return e;
        // Only the first problem is kept, which is that of the newest release passed over.
        if (refusal && refusal->isEmpty())
            *refusal = problem;
        // Said once for each entry, not at every check of every restore.
        const QString seen = e.version + QLatin1Char(' ') + e.sha256 + QLatin1Char(' ') + e.signature;
        if (!m_refusedEntries.contains(seen)) {
            m_refusedEntries.insert(seen);
            qCWarning(lcUpdate).noquote() << "release" << logSafe(e.version, 40) << "of the feed is left out:" << problem;
        }
    }
    return std::nullopt;
}

QUrl UpdateEngineFeed::packageUrl(const QUrl &feedUrl, const QString &file)
{
    // A plain file name replaces the last part of the feed's path: /dl/feed.json and
    // "orvane-2.6.0.tar.gz" give /dl/orvane-2.6.0.tar.gz. An absolute address is taken as it
    // stands, hence the checks below.
    const QUrl url = feedUrl.resolved(QUrl(file.trimmed()));
    const bool downgrade = feedUrl.scheme().toLower() == QLatin1String("https") && url.scheme().toLower() != QLatin1String("https");
    if (!addressAllowed(feedUrl) || !addressAllowed(url) || downgrade)
        return {};
    return url;
}

// Stores the package in the work folder and answers with either a path or a problem, the other one
// being empty. On success the file belongs to the caller, who has to remove it; on failure it is
// removed here.
void UpdateEngineFeed::download(const QUrl &url, const ReleaseEntry &release, FileDone done)
{
    const QString work = UpdateEngineInstaller::workDirFor(m_options.installDir);
    if (!QDir().mkpath(work)) {
        QTimer::singleShot(0, this, [done] { done({}, QStringLiteral("the install folder is not writable")); });
        return;
    }
    const QString path = QDir(work).filePath(QStringLiteral("download-%1.tar.gz").arg(QDateTime::currentMSecsSinceEpoch()));
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QTimer::singleShot(0, this, [done] { done({}, QStringLiteral("the install folder is not writable")); });
        return;
    }
    // The two handlers below outlive this function and each hold a copy of `take`, so hash,
    // counter and flags are shared rather than captured by value.
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto received = std::make_shared<qint64>(0);
    auto tooLarge = std::make_shared<bool>(false);
    auto writeFailed = std::make_shared<bool>(false);
    QNetworkReply *reply = NetworkHandler::manager().get(feedRequest(url, 0));
    guardRedirects(reply);
    // Qt holds a piece at a time, so the announced size holds while the package arrives.
    reply->setReadBufferSize(NetworkHandler::readBufferBytes);
    m_download = reply;
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // Each piece is hashed and stored as it arrives; what comes with the end
    // goes the same way.
    auto take = [reply, file, hash, received, tooLarge, writeFailed, size = release.size] {
        if (*tooLarge || *writeFailed)
            return;
        const QByteArray chunk = reply->readAll();
        *received += chunk.size();
        // With 1000 bytes announced and 900 stored, a piece of 200 makes 1100: it is dropped
        // unwritten and the transfer ends. The flag is set before abort() so that the finished
        // handler finds the reason.
        if (*received > size) {
            // Never store more than the feed announced.
            *tooLarge = true;
            reply->abort();
            return;
        }
        hash->addData(chunk);
        if (file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
        }
    };
    connect(reply, &QIODevice::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, [reply, take, file, hash, received, tooLarge, writeFailed, release, path, done] {
        // Picks up bytes that arrived without a readyRead of their own. An aborted reply is closed
        // and has nothing left to read.
        if (reply->isOpen() && reply->error() == QNetworkReply::NoError)
            take();
        file->close();
        QString problem;
        // The order matters: an abort made here also leaves a transfer error on the reply, so the
        // flags that explain it come first. Size and digest mean something only after a complete
        // transfer.
        if (*tooLarge)
            problem = QStringLiteral("the package is larger than the release feed says");
        else if (*writeFailed)
            problem = QStringLiteral("the package could not be stored");
        else if (reply->property(kRedirectRefused).toBool())
            problem = notAllowedText();
        else if (const QString t = transferProblem(reply); !t.isEmpty())
            problem = QStringLiteral("the package could not be downloaded: ") + t;
        else if (*received != release.size)
            problem = QStringLiteral("the package size does not match the release feed");
        else if (QString::fromLatin1(hash->result().toHex()) != release.sha256)
            problem = QStringLiteral("the package's SHA-256 does not match the release feed");
        if (!problem.isEmpty()) {
            QFile::remove(path);
            done({}, problem);
            return;
        }
        done(path, {});
    });
}

void UpdateEngineFeed::updateAndRestart(const QUrl &feedUrl, QObject *owner, ApplyDone done)
{
    QPointer<QObject> guard(owner);
    const bool owned = owner != nullptr;
    auto fail = [this, guard, owned, done](const QString &error) {
        // Cleared before the owner is looked at, so an update whose owner has gone does not block
        // later ones.
        m_applying = false;
        qCWarning(lcUpdate).noquote() << "update failed:" << error;
        if ((owned && !guard) || !done)
            return;
        done(error);
    };
    if (!m_ready) {
        QTimer::singleShot(0, this, [fail] { fail(QStringLiteral("the update engine is not initialised")); });
        return;
    }
    if (m_applying) {
        // Answered without `fail`, which would clear m_applying while the other update is still
        // running.
        QTimer::singleShot(0, this, [done] { if (done) done(QStringLiteral("an update is already running")); });
        return;
    }
    m_applying = true;
    fetchFeed(feedUrl, 0, [this, feedUrl, fail](const Result<QList<ReleaseEntry>> &feed) {
        if (!feed) {
            fail(feed.error());
            return;
        }
        QString refusal;
        const auto newest = newestSignedRelease(feed.value(), &refusal);
        if (!newest) {
            // Tells a feed with nothing newer from one whose newer releases were all refused; the
            // latter reports the signature problem of the newest.
            fail(refusal.isEmpty() ? QStringLiteral("the release feed offers no newer version") : refusal);
            return;
        }
        const QUrl url = packageUrl(feedUrl, newest->file);
        if (url.isEmpty()) {
            fail(notAllowedText());
            return;
        }
        // The announced size is enough to decide, as download() never stores more than that. The
        // ceiling is 536870912 bytes, shown as 512 MiB; a package of exactly that size is still
        // accepted.
        if (newest->size > packageCeiling()) {
            fail(QStringLiteral("the package is larger than an update may be (%1 MiB)").arg(packageCeiling() / (1024 * 1024)));
            return;
        }
        // A release the publisher did not sign is not even downloaded; the
        // download then holds the package to the size and SHA-256 signed.
        if (const QString problem = ReleaseSignature::verify(*newest, m_options.publisherKey); !problem.isEmpty()) {
            fail(problem);
            return;
        }
        qCInfo(lcUpdate).noquote() << "downloading version" << newest->version;
        // The version is copied because `newest` is gone by the time the download answers.
        download(url, *newest, [this, fail, version = newest->version](const QString &path, const QString &error) {
            if (!error.isEmpty()) {
                fail(error);
                return;
            }
            m_installer->install(path, [this, fail, path, version](const QString &installError) {
                // The package is no longer needed whichever way the installation went.
                QFile::remove(path);
                if (!installError.isEmpty()) {
                    fail(installError);
                    return;
                }
                qCInfo(lcUpdate).noquote() << "installed version" << version << "- restarting";
                const QString program = QDir(m_options.installDir).filePath(m_options.executableName);
                // On false the new files are in place but this process goes on as the old version,
                // and its installedVersion is unchanged, so a later check can offer the same
                // release again.
                if (!m_options.restarter(program, UpdateEngineRestart::restartArguments(QCoreApplication::applicationPid()))) {
                    fail(QStringLiteral("the new version is installed but could not be started"));
                    return;
                }
                // Success calls no `done`. The flag is still cleared, since a restarter given in
                // the options need not end this process.
                m_applying = false;
            });
        });
    });
}

} // namespace orvane::platform
