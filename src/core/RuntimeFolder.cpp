#include "core/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane {

bool RuntimeFolder::isPrivate(const QString &dir)
{
    if (dir.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
#else
    // The per-user locations of Windows are the user's own.
    return QFileInfo(dir).isDir();
#endif
}

// `dir` made when missing and closed to others when it is ours; empty when it
// cannot be made private.
static QString madePrivate(const QString &dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        ::chmod(QFile::encodeName(dir).constData(), 0700);
#endif
    return RuntimeFolder::isPrivate(dir) ? QDir(dir).absolutePath() : QString();
}

QString RuntimeFolder::path()
{
    // Qt checks the runtime folder's owner and mode itself and, without
    // XDG_RUNTIME_DIR, stands in a per-user folder under the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivate(runtime))
        return QDir(runtime).absolutePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : madePrivate(cache + QStringLiteral("/orvane/run"));
}

} // namespace orvane
