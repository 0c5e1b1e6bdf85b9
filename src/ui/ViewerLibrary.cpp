#include "ui/ViewerLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace orvane::ui {

namespace {
const ViewerEntry *loadViewerLibrary()
{
    // Beside the program first (an installed program), then where this build
    // put it (the tests and benchmarks run from their own folders).
    QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("liborvane_viewers.so"))};
#ifdef ORVANE_VIEWERS_BUILD_PATH
    candidates << QStringLiteral(ORVANE_VIEWERS_BUILD_PATH);
#endif
    QString why = QStringLiteral("not found");
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: its views live until the program ends.
        auto *lib = new QLibrary(path);
        using EntryFn = const ViewerEntry *(*)();
        auto entry = reinterpret_cast<EntryFn>(lib->resolve("orvane_viewer_entry"));
        if (!entry) {
            why = lib->errorString();
            delete lib;
            continue;
        }
        const ViewerEntry *e = entry();
        if (e && e->version == viewerEntryVersion && e->makeChart && e->makePdf)
            return e;
        why = QStringLiteral("a viewer library of another version");
    }
    qCWarning(lcUi).noquote() << "the PDF and chart views cannot be shown: liborvane_viewers.so" << why;
    return nullptr;
}
} // namespace

const ViewerEntry *viewerLibrary()
{
    static const ViewerEntry *entry = loadViewerLibrary();
    return entry;
}

} // namespace orvane::ui
