#pragma once

#include "platform/UpdateEngine.h"
#include "platform/UpdateEngineInstaller.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>
#include <functional>

class QNetworkReply;
class QThread;

namespace orvane::platform {

// What the update engine works on (see UpdateEngineFeed).
struct UpdateEngineFeedOptions {
    // Starts the installed program; false when it could not be started.
    using Restarter = std::function<bool(const QString &program, const QStringList &args)>;
    QString installDir;       // default: the running executable's folder
    QString executableName;   // default: the running executable's file name
    QString installedVersion; // default: applicationVersion()
    Restarter restarter;      // default: start detached, then quit this process
    // The publisher's Ed25519 public key (32 raw bytes) that every package must
    // be signed with; default: the key the release_key setting names, else the
    // one built in.
    QByteArray publisherKey;
    // The availability test gives up after this long (a silent release host
    // must not hold the start on "Checking for updates..." for the whole
    // transfer time-out); downloads keep the transfer time-out setting.
    int checkTimeoutMs = 8000;
};

// The update engine: reads the release feed (on a network thread of its own, so
// a check is answered in one step even while the window's thread is busy
// building the first page), downloads the newest package through the process's
// network manager, refuses it unless the publisher's signature of the release
// checks out (ReleaseSignature) and the package's size and SHA-256 are the
// ones signed, installs it (UpdateEngineInstaller) and starts the installed
// program again. Nothing is downloaded before the signature has been checked,
// nothing unpacked or started before the package's digest has matched.
//
// Feed and package addresses are https, or plain http on this computer's
// loopback address (the demo and the tests); a local file is never read. A
// package announced above packageCeiling() is not downloaded at all.
class UpdateEngineFeed : public QObject, public UpdateEngine {
    Q_OBJECT
public:
    using Restarter = UpdateEngineFeedOptions::Restarter;
    using Options = UpdateEngineFeedOptions;

    explicit UpdateEngineFeed(Options options = {}, QObject *parent = nullptr);
    ~UpdateEngineFeed() override;

    void initialise(InitDone done) override;
    void isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done) override;
    void updateAndRestart(const QUrl &feedUrl, QObject *owner, ApplyDone done) override;

    bool isInitialised() const { return m_ready; }
    const Options &options() const { return m_options; }
    UpdateEngineInstaller &installer() { return *m_installer; }

    static Restarter defaultRestarter();
    // Where a feed entry's package is fetched from; invalid when the address is
    // refused (not allowed by addressAllowed, or a downgrade from https).
    static QUrl packageUrl(const QUrl &feedUrl, const QString &file);
    // https anywhere, http only on a loopback address; nothing else.
    static bool addressAllowed(const QUrl &url);
    // The largest package an update may be.
    static constexpr qint64 packageCeiling() { return 512LL * 1024 * 1024; }

private:
    using FeedDone = std::function<void(const Result<QList<ReleaseEntry>> &)>;
    using FileDone = std::function<void(const QString &path, const QString &error)>;
    void fetchFeed(const QUrl &feedUrl, int timeoutMs, FeedDone done);
    void download(const QUrl &url, const ReleaseEntry &release, FileDone done);

    // The newest release above the installed version whose publisher's
    // signature holds; one that does not is logged (once) and passed over.
    // `refusal`: why the newest one passed over was refused.
    std::optional<ReleaseEntry> newestSignedRelease(const QList<ReleaseEntry> &releases, QString *refusal = nullptr);

    class FeedReader; // reads feeds on the feed thread
    FeedReader *feedReader();

    Options m_options;
    UpdateEngineInstaller *m_installer;
    QThread *m_feedThread = nullptr; // started at the first feed read
    FeedReader *m_feedReader = nullptr; // lives there
    bool m_ready = false;
    bool m_applying = false;
    QPointer<QNetworkReply> m_download; // the package download, while it runs
    QSet<QString> m_refusedEntries; // feed entries already logged as not signed
};

} // namespace orvane::platform
