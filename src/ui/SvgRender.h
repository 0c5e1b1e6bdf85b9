#pragma once

// The SVG pictures (icons, the logo, the legal pictures), drawn by Qt Svg.

#include <QRectF>
#include <QString>

class QPainter;

namespace orvane::ui {

// Draws the picture of `path` (a file or a resource) to fill `target`; false
// when it cannot be read. Any thread.
bool renderSvg(const QString &path, QPainter *painter, const QRectF &target);

} // namespace orvane::ui
