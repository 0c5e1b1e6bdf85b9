#include "core/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace orvane::PrivateFiles {

static constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
static constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool makeFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        // Made closed, so it is never open to others for a moment.
        if (!QDir(parent).mkdir(info.fileName(), kOwnerFolder) && !QFileInfo(path).isDir())
            return false;
    }
    return QFile::setPermissions(path, kOwnerFolder);
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The temporary file QSaveFile writes into takes the rights of the file it
    // replaces, or the default ones: it is closed before the first byte.
    if (!f.setPermissions(kOwnerFile)) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace orvane::PrivateFiles
