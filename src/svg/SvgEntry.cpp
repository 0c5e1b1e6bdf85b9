// The SVG library's entry: the program finds it by name (ui/SvgLibrary.h).

#include "ui/SvgLibrary.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
bool render(const QString &path, QPainter *painter, const QRectF &target)
{
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return false;
    svg.render(painter, target);
    return true;
}
} // namespace

extern "C" Q_DECL_EXPORT const orvane::ui::SvgEntry *orvane_svg_entry()
{
    static const orvane::ui::SvgEntry entry{orvane::ui::svgEntryVersion, &render};
    return &entry;
}
