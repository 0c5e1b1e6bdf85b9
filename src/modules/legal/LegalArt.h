#pragma once

// The pictures of the legal screens, drawn as SVG under assets/legal.

#include <QPixmap>
#include <QSize>

namespace orvane::legal::art {

enum class Picture {
    RedFlag,     // a red flag on a grey pole: a flagged permission or legal item
    DrawingFile, // a sheet with a plan and a blue "DWG" band
};

// The picture at `size` logical pixels (sharp on high-density screens).
QPixmap picture(Picture which, const QSize &size);

} // namespace orvane::legal::art
