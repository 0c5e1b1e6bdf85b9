#pragma once

// The parts of a structure list card that the slab list and the masonry item
// list share: the title row with its completion mark, the drawings header,
// a drawing row and a check row. Each list configures them; the object names
// ("slabDone"/"slabOpen", "drawingRow", "drawingIssueMark", "drawingTitle")
// are the ones tests and style sheets look for.

#include "ui/TapFrame.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QWidget;

namespace orvane::rcc {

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
ui::TapFrame *drawingRow(const DrawingRowSpec &spec, QWidget *parent);

// A check row: title, a green check or grey circle, a right arrow; the whole
// row opens `onTap`.
ui::TapFrame *checkRow(const QString &title, bool done, const QString &objectName, std::function<void()> onTap,
                       QWidget *parent);

} // namespace orvane::rcc
