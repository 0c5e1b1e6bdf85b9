#pragma once

#include "platform/UpdateEngine.h"
#include "platform/UpdateEngineInstaller.h"

#include <QObject>
#include <QPointer>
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
    // The availability test gives up after this long (a silent release host
    // must not hold the start on "Checking for updates..." for the whole
    // transfer time-out); downloads keep the transfer time-out setting.
    int checkTimeoutMs = 8000;
};

// The update engine: reads the release feed (on a network thread of its own, so
// a check is answered in one step even while the window's thread is busy
// building the first page), downloads the newest package through the process's
// network manager, refuses it unless its size and SHA-256
// match the feed, installs it (UpdateEngineInstaller) and starts the installed
// program again. Nothing downloaded is unpacked or started before its digest
// has matched.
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
    // refused (another scheme than the feed's, or a downgrade from https).
    static QUrl packageUrl(const QUrl &feedUrl, const QString &file);

private:
    using FeedDone = std::function<void(const Result<QList<ReleaseEntry>> &)>;
    using FileDone = std::function<void(const QString &path, const QString &error)>;
    void fetchFeed(const QUrl &feedUrl, int timeoutMs, FeedDone done);
    void download(const QUrl &url, const ReleaseEntry &release, FileDone done);

    class FeedReader; // reads feeds on the feed thread
    FeedReader *feedReader();

    Options m_options;
    UpdateEngineInstaller *m_installer;
    QThread *m_feedThread = nullptr; // started at the first feed read
    FeedReader *m_feedReader = nullptr; // lives there
    bool m_ready = false;
    bool m_applying = false;
    QPointer<QNetworkReply> m_download; // the package download, while it runs
};

} // namespace orvane::platform
