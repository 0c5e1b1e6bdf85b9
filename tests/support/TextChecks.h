#pragma once

// Checks of what a page shows, as a person reading it would make them: every
// label, button and field shows its whole text, and a message scrolls only
// when the window has no room for it.
//
//     QStringList problems = textProblemsOnShow();   // every window on show
//     QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
//
// A text is cut when
//  - it is elided (an AppText whose shown text is not its text, a label whose
//    text was shortened to "…" with the whole text as its tooltip, a field's
//    placeholder that the field shortens),
//  - it needs more width or height than the widget's contents rectangle gives
//    it (a label's or a button's caption, a field's text, a wrapped text with
//    more lines than its height holds, an editable text area that scrolls),
//  - or the widget is cut by a parent: part of the text lies outside a parent
//    that does not scroll that way (a text wholly outside is not on show).
// A widget marked with ui::markElides (a text cut with "…" by design) is let
// be, and so is a text that crosses only the foot of a parent marked with
// ui::markClipsAtFoot (a dashboard card cuts off what does not fit). Each
// problem is one line naming the widget, its text and the sizes.

#include <QString>
#include <QStringList>

class QWidget;

namespace orvane::testing {

// The texts cut under `root` (root included).
QStringList cutTextProblems(QWidget *root);

// The message areas under `root` (a scroll area holding one text, a read-only
// text view) that show a vertical scroll bar although their window has room
// for the whole text.
QStringList scrolledMessageProblems(QWidget *root);

// Both checks over every window on show (the pages and the dialogs over
// them), each problem once (a list repeats its rows).
QStringList textProblemsOnShow();

} // namespace orvane::testing
