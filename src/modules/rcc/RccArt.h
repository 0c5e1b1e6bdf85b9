#pragma once

// The pictures of the RCC screens that are drawn with QPainter: the
// printer, information, video, file-type and placeholder pictures. The status
// marks (check, empty circle, warning) are the shared ones of ui/Marks.h.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace orvane::rcc::art {

enum class Mark {
    Printer,
    Info,
    DropDown,     // a small triangle pointing down
    Close,        // a cross in a circle
    Video,        // a film frame with a play triangle
    Refresh,
};

void drawMark(QPainter &p, const QRectF &r, Mark mark, const QColor &tint = {});
QPixmap markPixmap(Mark mark, int size, const QColor &tint = {});
QIcon markIcon(Mark mark, int size, const QColor &tint = {});

// A document sheet with a folded corner and a label ("PDF" red, "DWG" blue).
void drawFileIcon(QPainter &p, const QRectF &r, bool pdf);
QPixmap fileIcon(bool pdf, int size);

// "No picture": a grey frame with a crossed-out landscape.
void drawNoImage(QPainter &p, const QRectF &r);

} // namespace orvane::rcc::art
