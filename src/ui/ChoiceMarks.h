#pragma once

// The marks that tell a chosen line from the others in the list dialogs
// (ChoiceDialog, FilterDialog): a green circle with a white check, a filled
// green circle, a radio ring with its dot, or a ticked box; the unchosen form
// is a grey (or dark) empty outline. Painted, so they scale with the row.

#include "ui/Theme.h"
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

inline QColor choiceGreen() { return Theme::color(Role::BrightSuccess); }
inline QColor choiceGrey() { return Theme::color(Role::FaintInk); }
inline QColor choiceBlue() { return Theme::color(Role::Link); }

// `emptyRing` colours the ring of an unchosen circle (invalid: the grey one).
void drawChoiceMark(QPainter &p, const QRectF &rect, ChoiceMark mark, bool chosen, const QColor &emptyRing = QColor());
QPixmap choiceMarkPixmap(ChoiceMark mark, bool chosen, int size);

} // namespace orvane::ui
