#pragma once

// The small fixed pictures many screens share, drawn from our SVG files in
// their own colours and sharp on high-density screens: status marks (a green
// or blue check in a circle, a grey empty circle, a red warning sign) and the
// document pictures (the PDF sheet, the video camera, the "add a file" tile,
// the "no picture" frame, the black cross that removes a picked file).
//
// Used by the RCC, checklist, masonry, finishing and excavation screens, the
// document tiles and the picked-files strip.

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace orvane::ui {

enum class Mark {
    Check,     // green filled circle with a white check (done, chosen)
    BlueCheck, // the same in blue (a verified drawing)
    Circle,    // grey outlined empty circle (not done, not chosen)
    Warning,   // red warning triangle
};

// The SVG file of a mark (assets/icons/<name>.svg).
QString markIconName(Mark mark);
QPixmap markPixmap(Mark mark, int size);
QIcon markIcon(Mark mark);
// A fixed-size label showing the mark; its object name is the mark's file name.
QLabel *markLabel(Mark mark, int size, QWidget *parent = nullptr);

// One of our multi-coloured pictures (assets/icons/<name>.svg) at `size`
// pixels square, in its own colours, drawn at twice the pixels for sharpness.
QPixmap picturePixmap(const QString &name, int size);

// The pictures by what they show.
namespace Pictures {
inline QString pdf() { return QStringLiteral("document-pdf"); }
inline QString video() { return QStringLiteral("video"); }
inline QString spreadsheet() { return QStringLiteral("document-sheet"); }
inline QString addFile() { return QStringLiteral("add-file"); }
inline QString noImage() { return QStringLiteral("no-image"); }
inline QString remove() { return QStringLiteral("remove"); }
} // namespace Pictures

} // namespace orvane::ui
