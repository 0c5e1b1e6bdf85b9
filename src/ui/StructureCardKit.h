#pragma once

// The parts of the structure list cards that the RCC slab list and the
// masonry item list share: the title row with its completion mark, the
// drawings header, a drawing row and a check row, and the light widgets they
// are made of. The widgets carry object names and properties that one style
// sheet (structureCardStyleSheet(), set once on the screen's root) dresses,
// so a long list of cards holds no style sheet per widget. The object names
// ("slabDone"/"slabOpen", "drawingRow", "drawingIssueMark", "drawingTitle",
// "rccOutline", the "rccTone" property) are the ones tests and style sheets
// look for.

#include "ui/Look.h"
#include "ui/Theme.h"
#include "ui/Marks.h"
#include "ui/TapFrame.h"

#include <QColor>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace orvane::ui {

// The tones of the card texts that the style sheet colours by property.
namespace CardTone {
inline QColor red() { return Theme::color(Role::Danger); }
inline QColor blue() { return Theme::color(Role::Link); }
inline QColor grey() { return Theme::color(Role::FaintInk); }
inline QColor darkGrey() { return Theme::color(Role::DarkInk); }
} // namespace CardTone

// A text label with a pixel font size, weight and colour (no ellipsis games).
QLabel *cardLabel(const QString &text, int px, int weight = 400, const QColor &color = Qt::black,
                  QWidget *parent = nullptr);
// An outlined button: "rccOutline" (black), "rccOutlineRed", "rccOutlineGreen";
// white, 13 pixels, semi-bold.
QPushButton *cardOutlineButton(const QString &text, const QString &style = QStringLiteral("rccOutline"),
                               QWidget *parent = nullptr);
// An icon as a flat tool button ("rccMark") that reacts to clicks.
QToolButton *cardMarkButton(const QIcon &icon, int size, const QString &accessibleName, QWidget *parent = nullptr);
// The grey chevron at the end of a row that opens something.
QLabel *cardArrow(int size, QWidget *parent = nullptr);
// The style sheet of the widgets above, set once on a screen's root.
QString structureCardStyleSheet();
// Sets it on `root`, with the screen's own looks after it.
void dressStructureCards(QWidget *root, const QList<Look> &screenLooks = {});

// Whether a card's completion mark is the green check: with an empty headline
// anything but "0" counts as done, with a headline only "1" does.
bool completionDone(const QString &completTitle, const QString &completStatus);

// The title row: the number in bold, the completion headline (blue) in the
// middle when not empty, the completion mark at the end.
QHBoxLayout *cardTitleRow(const QString &number, const QString &completTitle, const QString &completStatus,
                          QWidget *parent);

// "VERIFIED" and "DRAWINGS" at the left of a row; the caller may add more.
QHBoxLayout *drawingsHeader(QWidget *parent);

struct DrawingRowSpec {
    QString title;
    QString submitReport; // "1": the red warning mark, which opens the issues
    QString verify;       // "1": the blue check
    QString issuse;       // "1": "Issues" and a green end mark; "0": grey title
    // Rows with issuse "0" open nothing unless this is set.
    bool openWhenInactive = false;
    // Keep the room of the "Issues" button on rows without it.
    bool reserveIssuesRoom = false;
    std::function<void()> onIssues;    // "Issues" (and the warning mark unless onWarning is set)
    std::function<void()> onWarning;   // the red warning mark
    std::function<void()> onRevisions; // elsewhere on the row
};
TapFrame *drawingRow(const DrawingRowSpec &spec, QWidget *parent);

// A check row: title, a green check or grey circle, a right arrow; the whole
// row opens `onTap`.
TapFrame *checkRow(const QString &title, bool done, const QString &objectName, std::function<void()> onTap,
                   QWidget *parent);

} // namespace orvane::ui
