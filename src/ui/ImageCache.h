#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <functional>
#include <mutex>

namespace orvane::ui {

// Images from the backend, fetched once: a memory cache for this run and a
// disk cache under the user's cache folder (<cache>/images), so an image seen
// before comes without the server, across pages and runs (from disk it is
// read and decoded on a thread of its own, never in a frame). Only complete, decodable
// answers of status 200 are kept; a failure is never cached, so a retry asks
// the server again. Fetches go through the process's one network manager.
//
// The pictures are the signed-in user's (chat photos, invoices, challans,
// signatures): the folder is 0700 and each file 0600, everything goes at
// sign-out, and the disk keeps at most diskLimit bytes (the oldest go first)
// of pictures younger than maxAgeSeconds (older ones are asked for again).
class ImageCache : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>; // null image: failed

    static ImageCache &instance();
    // Makes the cache at start-up, so the first sign-out of a run clears it
    // even when no picture was shown yet.
    static void followSession() { instance(); }

    static constexpr qint64 defaultDiskLimit = 256LL * 1024 * 1024;
    static constexpr qint64 defaultMaxAgeSeconds = 30LL * 24 * 3600;
    // The disk's bounds (tests make them small); the next write keeps to them.
    void setDiskBounds(qint64 limitBytes, qint64 maxAgeSeconds);

    // Delivers the image to `done` (asynchronously, also when cached) unless
    // `owner` is gone by then. Only http(s) addresses are fetched, each once
    // while it is in flight however many ask for it.
    void fetch(const QUrl &url, QObject *owner, Done done);
    // The image if it is in this run's memory (nothing is read; a picture on
    // disk comes through fetch, read and decoded beside the window).
    QImage inMemory(const QUrl &url);
    // Why the last fetch of `url` gave no image, in the words every request
    // failure uses (net/RequestFailure.h); empty when it did not fail.
    QString failureOf(const QUrl &url) const { return m_failures.value(url.toString()); }
    void clearMemory();
    // Removes everything, memory and disk (at sign-out).
    void clearAll();
    QString diskFolder() const;
    static constexpr qint64 defaultMemoryLimit = 96LL * 1024 * 1024;
    // The memory's bound (tests make it small): the oldest pictures go until
    // the rest fits, and a picture larger than all of it is never kept.
    void setMemoryLimit(qint64 bytes);
    int networkFetches() const { return m_fetches; }
    // Pictures asked for and not yet handed over (fetched, read or decoded).
    int picturesInFlight() const { return int(m_waiting.size()); }

private:
    ImageCache();
    QString diskPath(const QUrl &url) const;
    void remember(const QUrl &url, const QImage &image);
    void keepAtMost(qint64 bytes);
    static bool fetchable(const QUrl &url);
    void startNetwork(const QUrl &url);
    void decodeAside(const QUrl &url, QByteArray bytes, bool fromDisk, int generation, int diskGeneration);
    // On the readers' thread, under m_diskLock.
    void keepOnDisk(const QString &folder, const QString &path, const QByteArray &bytes);
    void pruneDisk(const QString &folder);
    void finish(const QUrl &url, const QImage &img, const QString &failure);
    QHash<QString, QImage> m_memory;
    QList<QString> m_order; // addresses in m_memory, least recently used first
    QHash<QString, QList<Done>> m_waiting; // askers of each address in flight
    QHash<QString, QString> m_failures;    // address -> why its last fetch failed
    qint64 m_memoryBytes = 0;
    qint64 m_memoryLimit = defaultMemoryLimit;
    int m_fetches = 0;
    int m_generation = 0; // counts clearMemory: late pictures of an older one are not kept
    // Counts clearAll: a picture asked for before it stays off the disk.
    std::atomic<int> m_diskGeneration{0};
    QThreadPool m_readers;  // one thread that reads and decodes pictures
    // The disk folder's state, shared by the readers' thread and clearAll.
    std::mutex m_diskLock;
    qint64 m_diskLimit = defaultDiskLimit;
    qint64 m_maxAgeSeconds = defaultMaxAgeSeconds;
    qint64 m_diskBytes = -1; // what the folder holds; -1 = not counted yet this run
};

// The picture scaled to fill `box` (its aspect kept, the overflow cut off
// evenly on both sides), as thumbnails show it.
QImage coverCrop(const QImage &image, const QSize &box);

} // namespace orvane::ui
