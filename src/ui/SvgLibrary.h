#pragma once

// The SVG pictures (icons, the logo, the legal pictures) are drawn by Qt Svg,
// which no start needs before its first paint: it lives in a library of its
// own, liborvane_svg.so beside the program, loaded on a worker during start-up
// (shell) or by the first drawing. The program itself does not link Qt Svg.
// The interface is header-only: the library links Qt alone.

#include <QRectF>
#include <QString>

class QPainter;

namespace orvane::ui {

// The SVG library's entry, `orvane_svg_entry()`.
struct SvgEntry {
    int version = 0;
    // Draws the picture of `path` (a file or a resource) to fill `target`;
    // false when it cannot be read.
    bool (*render)(const QString &path, QPainter *painter, const QRectF &target) = nullptr;
};
inline constexpr int svgEntryVersion = 1;

// The SVG library, loaded on the first call from any thread (a call made while
// another thread loads it waits for it). nullptr when it cannot be loaded,
// which the log says once.
const SvgEntry *svgLibrary();

// Draws the picture through the SVG library; false when the library or the
// picture cannot be read.
bool renderSvg(const QString &path, QPainter *painter, const QRectF &target);

} // namespace orvane::ui
