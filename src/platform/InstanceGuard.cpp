#include "platform/InstanceGuard.h"

#include "core/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

Q_LOGGING_CATEGORY(lcInstance, "orvane.instance")

namespace orvane::platform {

InstanceGuard::InstanceGuard(QString lockPath) : m_path(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard() { release(); }

QString InstanceGuard::defaultLockPath()
{
    // A folder of the signed-in user's own (mode 0700), so the lock is per
    // user and nobody else can take or hold it; never the shared temporary folder.
    const QString dir = RuntimeFolder::path();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/orvane-tarvel.lock");
}

bool InstanceGuard::isFirstInstance()
{
    if (m_first)
        return *m_first;
    if (m_path.isEmpty()) {
        qCWarning(lcInstance) << "⚠️ No private folder for the single-instance lock; running as the first instance";
        m_first = true;
        return true;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never judge a lock by its age: the first instance may run for weeks. A lock
    // is stale only when the process that wrote it is gone (QLockFile checks that).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_first = true;
    } else if (m_lock->error() == QLockFile::LockFailedError) {
        m_first = false;
    } else {
        qCWarning(lcInstance) << "⚠️ Single-instance lock not available; running as the first instance";
        m_lock.reset();
        m_first = true;
    }
    return *m_first;
}

void InstanceGuard::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

} // namespace orvane::platform
