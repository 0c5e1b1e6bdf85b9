#pragma once

// Where the keyboard goes on a page or in a dialog, one rule for all of them:
//
// - Tab and Shift+Tab visit the page's controls (what the user can change or
//   press; a read-only field is none) in the order they stand on
//   it: top to bottom, left to right, the parts of a card or a row together
//   (each container's children in that order, then into each of them). The
//   page's navigation comes after its content: a side menu (marked with
//   markNavigation), then the header's back arrow (every title bar names it
//   "backButton") last of all. A scroll area is no stop of its own: Tab
//   goes through what it holds and scrolls that into view.
// - A page that shows gives the focus to the field the page names
//   (setFocusOnShow) or else to its first typing field in that order, so what
//   the user types lands there without a click (the navigator applies it).
//
//     FocusOrder::markNavigation(menuColumn);        // the side menu after the page's content
//     FocusOrder::setFocusOnShow(this, m_messageBox); // not the search field above it

#include <QList>
#include <QPointer>
#include <QWidget>

namespace orvane::ui {

class CardScroller;

class FocusOrder {
public:
    // A field the user types into: an editable line, text or number field,
    // an editable combo box, or a widget marked so (the code boxes).
    static bool isTypingField(const QWidget *w);
    static void markTypingField(QWidget *w);
    // A field that shows a value the user cannot change (a read-only line,
    // text or number field): no Tab stop, whatever its focus policy says;
    // a click may still put the focus there to copy from it.
    static bool isReadOnlyField(const QWidget *w);

    // The page's navigation (a side menu, an app bar): Tab reaches it after
    // the page's content and before the back arrow.
    static void markNavigation(QWidget *w);
    // `w` is (inside) marked navigation, or a back arrow.
    static bool isNavigation(const QWidget *w);
    static bool isBackArrow(const QWidget *w);

    // The widget `page` gives the focus when it shows, instead of its first
    // field (null: back to the rule).
    static void setFocusOnShow(QWidget *page, QWidget *target);
    // What `page` focuses when it shows now: the named widget when it can
    // take the focus, else its first typing field; null when it has neither.
    static QWidget *focusOnShow(QWidget *page);
    // The widget `page` named (null when it named none, or it has gone).
    static QWidget *namedFocusOnShow(const QWidget *page);
    // The first typing field under `scope` in page order (null: none shows).
    static QWidget *firstField(QWidget *scope);

    // The Tab stops under `scope`, in the order Tab visits them: shown,
    // enabled widgets that take the focus by Tab, in page order, the
    // navigation after the content and the back arrows last.
    static QList<QWidget *> tabStops(QWidget *scope);
    // A part of a page that holds the keyboard while it shows (a drawer over
    // a scrim): Tab goes round it alone, as in a dialog.
    static void markKeyboardScope(QWidget *w);
    // What on `page` has the keyboard now: its shown marked part, else the
    // page itself.
    static QWidget *keyboardScopeIn(QWidget *page);
    // The area Tab moves in for a widget: the marked part it stands in, its
    // page on the navigator, or the card dialog it stands in; null when none
    // (Qt's own order applies).
    static QWidget *scopeOf(QWidget *w);
    // Scrolls every scroll area around `w` so that it shows.
    static void bringIntoView(QWidget *w);

    // Where a widget stands for the keyboard, to come back to it after a
    // dialog: the widget, its row's control in a recycled list (a reload
    // gives the card to another row), and its place among the stops of its
    // area (a form that rebuilds its rows, a button that hides).
    struct Place {
        QPointer<QWidget> widget;
        QPointer<CardScroller> list;
        int row = -1;
        int stopInRow = -1;
        QPointer<QWidget> scope;
        int index = -1;
        int count = 0;
        QList<QPointer<QWidget>> after;  // the next stops, nearest first
        QList<QPointer<QWidget>> before; // the stops before, nearest first
    };
    static Place placeOf(QWidget *w);
    // What now stands at `place`: the same record's control in its list
    // (the list itself when the row has gone), the widget itself, the stop
    // now at its place, else its nearest neighbour still shown; null when
    // nothing of it is left.
    static QWidget *atPlace(const Place &place);
};

} // namespace orvane::ui
