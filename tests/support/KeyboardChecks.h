#pragma once

// Keyboard checks any walk can run on a page on screen (the page on top of
// the navigator, its answers in, or a card dialog): each gives an empty text
// when the page is fine, else one sentence naming the widgets, for QVERIFY2.
// A part of the page that has the keyboard alone (a drawer over its scrim,
// FocusOrder::markKeyboardScope) is checked in its place.
//
//     QVERIFY2(firstFieldFocusProblem(page).isEmpty(), qPrintable(firstFieldFocusProblem(page)));
//     const QString tab = tabChainProblem(page);
//     QVERIFY2(tab.isEmpty(), qPrintable(tab));

#include <QString>

class QWidget;

namespace orvane::testing {

// A page with a field to type in holds the keyboard focus in its first one
// (the one standing highest, then leftmost) or in the field the page names
// for it; a page without a field has no problem.
QString firstFieldFocusProblem(QWidget *page);

// Tab pressed round the page as a person presses it: it reaches every
// control a click could reach (nothing skipped), each once, in the order
// they stand (top to bottom, left to right, each container's parts
// together), the page's navigation after its content and the back arrow
// last; every stop shows the focus (a field its own outline, anything else
// the ring); no stop is a bare container (a scroll area, a panel) that shows
// nothing and does nothing on Enter, nor a field that cannot be changed (a
// read-only one); Shift+Tab goes the same way back. The
// focus is left where it was.
QString tabChainProblem(QWidget *page);

// What a screen reader hears of the page, read through Qt's accessibility
// interfaces (offscreen, no bus): every control Tab reaches says what it is
// (a role other than filler, frame or client area), has a name and the
// action it takes (Press, Toggle, the focus for a field); the cards of one
// list that show different texts have different names.
QString accessibilityProblem(QWidget *page);

// A widget as the sentences name it: its class, object name and text.
QString describeWidget(const QWidget *w);

} // namespace orvane::testing
