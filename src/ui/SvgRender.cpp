/*
 * Draws one SVG picture with Qt Svg, reading and parsing it anew on each call.
 */
#include "ui/SvgRender.h"

#include <QPainter>
#include <QSvgRenderer>

namespace orvane::ui {

bool renderSvg(const QString &path, QPainter *painter, const QRectF &target)
{
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return false;
    svg.render(painter, target);
    return true;
}

} // namespace orvane::ui
