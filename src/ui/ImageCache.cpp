#include "ui/ImageCache.h"

#include "core/PrivateFiles.h"
#include "ui/OutsidePicture.h"
#include "core/SessionSignals.h"
#include "net/NetworkHandler.h"
#include "net/RequestFailure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

Q_LOGGING_CATEGORY(lcImages, "orvane.images")

namespace orvane::ui {

// One thread of its own, kept for the run: pictures decoded on many threads
// leave freed memory behind in each thread's allocator, which only grows.
ImageCache::ImageCache()
{
    m_readers.setMaxThreadCount(1);
    m_readers.setExpiryTimeout(-1);
    // Nothing is read while the program winds down.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            m_readers.clear();
            m_readers.waitForDone();
        });
    // The pictures were the signed-in user's: they go with them.
    connect(&SessionSignals::instance(), &SessionSignals::signedOut, this, [this] { clearAll(); });
}

void ImageCache::setDiskBounds(qint64 limitBytes, qint64 maxAgeSeconds)
{
    std::lock_guard lock(m_diskLock);
    m_diskLimit = limitBytes;
    m_maxAgeSeconds = maxAgeSeconds;
    m_diskBytes = -1; // counted (and kept to the bounds) at the next disk use
}

ImageCache &ImageCache::instance()
{
    static ImageCache *cache = new ImageCache;
    return *cache;
}

QString ImageCache::diskFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString ImageCache::diskPath(const QUrl &url) const
{
    const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return diskFolder() + QLatin1Char('/') + QString::fromLatin1(key);
}

// Server and peer pictures: raster formats only, within the pixel bound, no
// larger than any view shows them.
static QImage decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QString why;
    const QImage image = OutsidePicture::decode(bytes, {}, OutsidePicture::maxPixels, &why);
    if (image.isNull())
        qCInfo(lcImages).noquote() << "a picture was not drawn:" << why;
    return image;
}

QImage ImageCache::inMemory(const QUrl &url)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    auto it = m_memory.constFind(key);
    if (it == m_memory.constEnd())
        return {};
    // Most recently used last: the oldest go first when the cache is full.
    m_order.removeOne(key);
    m_order.append(key);
    return *it;
}

void ImageCache::remember(const QUrl &url, const QImage &image)
{
    // A picture above the whole limit is delivered but not kept: it would
    // push out every other one and still not fit.
    if (image.sizeInBytes() > m_memoryLimit)
        return;
    const QString key = url.toString(QUrl::FullyEncoded);
    // Full: the least recently used pictures make room, a few at a time (letting
    // go of all of them at once held up the frame that asked for one more).
    keepAtMost(m_memoryLimit - image.sizeInBytes());
    if (!m_memory.contains(key)) {
        m_memory.insert(key, image);
        m_order.append(key);
        m_memoryBytes += image.sizeInBytes();
    }
}

void ImageCache::clearMemory()
{
    m_memory.clear();
    m_order.clear();
    m_memoryBytes = 0;
    ++m_generation;
}

void ImageCache::clearAll()
{
    clearMemory();
    m_failures.clear();
    // A picture being written now waits for this, then finds itself of an
    // older generation and stays off the disk.
    std::lock_guard lock(m_diskLock);
    ++m_diskGeneration;
    QDir(diskFolder()).removeRecursively();
    m_diskBytes = -1;
}

void ImageCache::fetch(const QUrl &url, QObject *owner, Done done)
{
    QPointer<QObject> guard(owner);
    auto deliver = [guard, hadOwner = owner != nullptr, done](const QImage &img) {
        if ((hadOwner && !guard) || !done)
            return;
        done(img);
    };
    const QImage hit = inMemory(url);
    if (!hit.isNull()) {
        QTimer::singleShot(0, this, [deliver, hit] { deliver(hit); });
        return;
    }
    // One read or request per address: later askers wait for the one under way.
    const QString key = url.toString(QUrl::FullyEncoded);
    auto waiting = m_waiting.find(key);
    if (waiting != m_waiting.end()) {
        waiting->append(deliver);
        return;
    }
    if (QFileInfo::exists(diskPath(url))) {
        m_waiting.insert(key, QList<Done>{Done(deliver)});
        decodeAside(url, {}, true, m_generation, m_diskGeneration);
        return;
    }
    if (!fetchable(url)) {
        QTimer::singleShot(0, this, [deliver] { deliver(QImage()); });
        return;
    }
    m_waiting.insert(key, QList<Done>{Done(deliver)});
    startNetwork(url);
}

bool ImageCache::fetchable(const QUrl &url) { return NetworkHandler::isFetchableAddress(url); }

void ImageCache::setMemoryLimit(qint64 bytes)
{
    m_memoryLimit = bytes;
    keepAtMost(m_memoryLimit);
}

// The least recently used pictures go until the rest take at most `bytes`.
void ImageCache::keepAtMost(qint64 bytes)
{
    while (!m_order.isEmpty() && m_memoryBytes > bytes) {
        const QString oldest = m_order.takeFirst();
        m_memoryBytes -= m_memory.value(oldest).sizeInBytes();
        m_memory.remove(oldest);
    }
}

void ImageCache::startNetwork(const QUrl &url)
{
    ++m_fetches;
    // The rules of every outside download: no user information in the
    // address, no cookie and no credential of ours sent or kept.
    QNetworkReply *reply = NetworkHandler::startDownload(url, NetworkHandler::AnswerKind::Image);
    if (!reply) {
        QTimer::singleShot(0, this, [this, url] { finish(url, QImage(), describeFailure(FailureKind::NoConnection)); });
        return;
    }
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // A picture asked for before the memory or the disk was let go of (a
    // sign-out) is delivered but not kept.
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, generation = m_generation, diskGeneration = m_diskGeneration.load()] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            QByteArray bytes = NetworkHandler::bodyOf(reply);
            if (!NetworkHandler::cutForSize(reply)) {
                decodeAside(url, std::move(bytes), false, generation, diskGeneration);
                return;
            }
        }
        // A picture cut off for its size says so, whatever Qt calls the abort.
        finish(url, QImage(), describeReply(reply));
    });
}

// Reading and decoding a picture (a phone photo takes tens of milliseconds, a
// large scan far more) happens beside the window, never in a frame; so does
// keeping a fetched picture on disk, which waits for the disk. The picture
// comes back to this thread, to the askers waiting for it.
void ImageCache::decodeAside(const QUrl &url, QByteArray bytes, bool fromDisk, int generation, int diskGeneration)
{
    const QString path = diskPath(url);
    const QString folder = diskFolder();
    m_readers.start([this, url, bytes = std::move(bytes), fromDisk, path, folder, generation, diskGeneration]() mutable {
        if (fromDisk) {
            std::lock_guard lock(m_diskLock);
            if (m_diskBytes < 0)
                pruneDisk(folder); // the first look at the disk in a run keeps it to its bounds
            // A picture kept too long is asked for again.
            const QFileInfo info(path);
            QFile f(path);
            if (info.isFile() && info.lastModified().secsTo(QDateTime::currentDateTime()) <= m_maxAgeSeconds
                && f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        const QImage img = decode(bytes);
        if (fromDisk && img.isNull()) {
            std::lock_guard lock(m_diskLock);
            // A damaged or old entry is dropped, the server is asked again.
            if (QFile::remove(path))
                m_diskBytes = -1;
        } else if (!fromDisk && !img.isNull()) {
            std::lock_guard lock(m_diskLock);
            if (diskGeneration == m_diskGeneration)
                keepOnDisk(folder, path, bytes);
        }
        QMetaObject::invokeMethod(
            this,
            [this, url, img, fromDisk, generation] {
                if (fromDisk && img.isNull()) {
                    if (fetchable(url))
                        startNetwork(url);
                    else
                        finish(url, QImage(), describeFailure(FailureKind::UnreadableBody));
                    return;
                }
                // Pictures let go of (clearMemory) while this one was read are not kept.
                if (!img.isNull() && generation == m_generation)
                    remember(url, img);
                finish(url, img, img.isNull() ? describeFailure(FailureKind::UnreadableBody) : QString());
            },
            Qt::QueuedConnection);
    });
}

void ImageCache::keepOnDisk(const QString &folder, const QString &path, const QByteArray &bytes)
{
    // The client's own cache folder first: made by anyone else's rules (the
    // umask), its name and what else it holds would be open to every user.
    if (!PrivateFiles::makeFolder(QFileInfo(folder).absolutePath()) || !PrivateFiles::makeFolder(folder))
        return;
    if (m_diskBytes < 0)
        pruneDisk(folder);
    const qint64 replaced = QFileInfo(path).size();
    if (!PrivateFiles::write(path, bytes))
        return;
    m_diskBytes += bytes.size() - replaced;
    if (m_diskBytes > m_diskLimit)
        pruneDisk(folder);
}

// Drops the pictures older than the age bound, then the oldest until the rest
// is within the size bound; counts what stays.
void ImageCache::pruneDisk(const QString &folder)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    QFileInfoList kept;
    for (const QFileInfo &info : entries) {
        if (info.lastModified().secsTo(now) > m_maxAgeSeconds)
            QFile::remove(info.filePath());
        else {
            kept << info;
            total += info.size();
        }
    }
    for (qsizetype i = 0; i < kept.size() && total > m_diskLimit; ++i) {
        if (QFile::remove(kept[i].filePath()))
            total -= kept[i].size();
    }
    m_diskBytes = total;
}

void ImageCache::finish(const QUrl &url, const QImage &img, const QString &failure)
{
    if (img.isNull() && m_failures.size() > 200)
        m_failures.clear(); // a bound: only the latest reasons matter
    if (img.isNull())
        m_failures.insert(url.toString(), failure);
    else
        m_failures.remove(url.toString());
    const QList<Done> waiters = m_waiting.take(url.toString(QUrl::FullyEncoded));
    for (const Done &w : waiters)
        w(img);
}

QImage coverCrop(const QImage &image, const QSize &box)
{
    if (image.isNull() || box.isEmpty())
        return {};
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(), box.height());
}

} // namespace orvane::ui
