#include "platform/InstanceGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcInstance, "orvane.instance")

namespace orvane::platform {

InstanceGuard::InstanceGuard(QString lockPath) : m_path(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard() { release(); }

QString InstanceGuard::defaultLockPath()
{
    // The runtime folder belongs to the signed-in user (mode 0700), so the lock
    // is per user, and it is emptied at log-out.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/orvane-tarvel.lock");
}

bool InstanceGuard::isFirstInstance()
{
    if (m_first)
        return *m_first;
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
