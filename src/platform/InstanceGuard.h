#pragma once

#include <QLoggingCategory>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

Q_DECLARE_LOGGING_CATEGORY(lcInstance)

namespace orvane::platform {

// The single-instance test: one lock file per user in the user's private
// runtime folder (RuntimeFolder: $XDG_RUNTIME_DIR, or a 0700 folder of the
// client's own without it). The first instance holds it for its whole run; a
// lock left by a process that no longer runs is taken over.
class InstanceGuard {
public:
    explicit InstanceGuard(QString lockPath = defaultLockPath());
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // True when this process is (now) the first instance. Asked once; later
    // calls give the same answer. When the lock cannot be made at all (no
    // writable runtime folder) the process runs as the first instance.
    bool isFirstInstance();
    // Gives the lock up (the process is about to end).
    void release();

    QString lockPath() const { return m_path; }
    // Empty when the user has no private folder to keep it in.
    static QString defaultLockPath();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<bool> m_first;
};

} // namespace orvane::platform
