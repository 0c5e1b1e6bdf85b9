/*
 * Tries the candidate paths in order and returns the first entry that accept takes; a failed
 * candidate leaves its reason and the search goes on.
 */
#include "core/LibraryBeside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace orvane {

void *loadLibraryBeside(const QString &fileName, const QString &buildPath, const char *entry,
                        const std::function<bool(const void *)> &accept, QString *why)
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (!buildPath.isEmpty())
        candidates << buildPath;
    // Each failure overwrites this, so the caller hears of the last existing file that failed.
    QString reason = QStringLiteral("not found");
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        auto *lib = new QLibrary(path);
        using EntryFn = void *(*)();
        const auto fn = reinterpret_cast<EntryFn>(lib->resolve(entry));
        if (!fn) {
            // A loaded library without the symbol is told apart from one that failed to load,
            // where errorString() gives the cause.
            reason = lib->isLoaded() ? QStringLiteral("no %1 in it").arg(QLatin1String(entry)) : lib->errorString();
            delete lib;
            continue;
        }
        if (void *e = fn(); e && accept(e))
            return e;
        reason = QStringLiteral("a library of another version");
    }
    if (why)
        *why = reason;
    return nullptr;
}

} // namespace orvane
