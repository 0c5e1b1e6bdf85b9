/*
 * Finds the SVG drawing library once and hands each drawing to its entry.
 */
#include "ui/SvgLibrary.h"

#include "core/LibraryBeside.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace orvane::ui {

const SvgEntry *svgLibrary()
{
    // The static keeps a failure as well: a null entry stays for the whole run, with no second
    // try.
    static const SvgEntry *entry = [] {
#ifdef ORVANE_SVG_BUILD_PATH
        const QString buildPath = QStringLiteral(ORVANE_SVG_BUILD_PATH);
#else
        const QString buildPath;
#endif
        QString why;
        // Another version or a missing render function is refused, so renderSvg() need test
        // nothing but the pointer.
        const auto accept = [](const SvgEntry &s) { return s.version == svgEntryVersion && s.render; };
        if (const auto *e = loadEntryBeside<SvgEntry>(QStringLiteral("liborvane_svg.so"), buildPath, "orvane_svg_entry",
                                                      accept, &why))
            return e;
        qCWarning(lcUi).noquote() << "icons and pictures cannot be drawn: liborvane_svg.so" << why;
        return static_cast<const SvgEntry *>(nullptr);
    }();
    return entry;
}

bool renderSvg(const QString &path, QPainter *painter, const QRectF &target)
{
    const SvgEntry *svg = svgLibrary();
    return svg && svg->render(path, painter, target);
}

} // namespace orvane::ui
