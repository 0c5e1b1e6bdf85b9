/*
 * Finds the viewer library's entry on first use and keeps the outcome for the rest of the run.
 */
#include "ui/ViewerLibrary.h"

#include "core/LibraryBeside.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace orvane::ui {

namespace {
const ViewerEntry *loadViewerLibrary()
{
#ifdef ORVANE_VIEWERS_BUILD_PATH
    const QString buildPath = QStringLiteral(ORVANE_VIEWERS_BUILD_PATH);
#else
    const QString buildPath;
#endif
    QString why;
    const auto accept = [](const ViewerEntry &v) {
        // An entry of another version is refused before its function pointers are used, as their
        // layout could differ.
        return v.version == viewerEntryVersion && v.makeChart && v.makePdf;
    };
    if (const auto *e = loadEntryBeside<ViewerEntry>(QStringLiteral("liborvane_viewers.so"), buildPath,
                                                     "orvane_viewer_entry", accept, &why))
        return e;
    qCWarning(lcUi).noquote() << "the PDF and chart views cannot be shown: liborvane_viewers.so" << why;
    return nullptr;
}
} // namespace

const ViewerEntry *viewerLibrary()
{
    // A static local is initialised once, so a failure is kept as well: later calls return nullptr
    // without another try or warning.
    static const ViewerEntry *entry = loadViewerLibrary();
    return entry;
}

} // namespace orvane::ui
