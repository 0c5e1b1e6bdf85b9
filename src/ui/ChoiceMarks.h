#pragma once

// The marks that tell a chosen line from the others in the list dialogs
// (ChoiceDialog, FilterDialog): a green circle with a white check, a filled
// green circle, a radio ring with its dot, or a ticked box; the unchosen form
// is a grey (or dark) empty outline. Painted, so they scale with the row.

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace orvane::ui {

enum class ChoiceMark {
    CheckCircle,  // chosen: green disc with a white check; else a grey ring
    FilledCircle, // chosen: green disc; else a grey ring
    Radio,        // chosen: dark ring with a dot; else the dark ring alone
    CheckBox,     // chosen: black box with a white tick; else an empty dark-grey box
    None,         // nothing is drawn
};

inline QColor choiceGreen() { return QColor(0x2E, 0x9E, 0x4F); }
inline QColor choiceGrey() { return QColor(0x9E, 0x9E, 0x9E); }
inline QColor choiceBlue() { return QColor(0x1E, 0x6F, 0xD9); }

// `emptyRing` colours the ring of an unchosen circle (invalid: the grey one).
void drawChoiceMark(QPainter &p, const QRectF &rect, ChoiceMark mark, bool chosen, const QColor &emptyRing = QColor());
QPixmap choiceMarkPixmap(ChoiceMark mark, bool chosen, int size);

} // namespace orvane::ui
