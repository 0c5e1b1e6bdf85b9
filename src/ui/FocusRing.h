#pragma once

// The keyboard's side of what the mouse taps. A button, tile, card, switch
// or list reached by the keyboard (Tab, Shift+Tab, a shortcut, the arrow keys
// of a button group) shows a ring along its edge (drawn over the widget as
// the theme's "#focusRing" rule says, whatever the widget's own style sheet
// is); a field shows its focus by its own outline. Focus set by the program
// or by a click, and focus that Qt hands on because the widget holding it was
// hidden or disabled (a page changing), show no ring. The ring leaves with
// the focus for a dialog and comes back with it.
//
// Tab and Shift+Tab go through a page or a card dialog in page order
// (FocusOrder: top to bottom, left to right, the side menu after the
// content, the back arrow last); a text that edits tabs and a table keep
// Tab for themselves.
//
// Enter or Space activates a focused control: a push or tool button is
// clicked (Qt clicks them on Space only, and on Enter only inside dialogs),
// a widget made tappable here runs its tap.

#include <QPointer>
#include <functional>

class QFocusEvent;
class QWidget;

namespace orvane::ui {

class FocusRing {
public:
    // Installs the ring, the Enter key and what the kit's controls say to
    // assistive technology (TapAccessible) for the whole application, once.
    static void install();
    // A tile or card that a tap activates: Tab reaches it (a click does not
    // take the focus from a field), and Enter or Space on it runs `tap`.
    // Called again it replaces the tap; an empty one makes it inert again.
    static void makeTappable(QWidget *widget, std::function<void()> tap);
    // Whether Enter or Space on `widget` runs a tap given above.
    static bool isTappable(const QWidget *widget);
    // Runs that tap (assistive technology's Press); false when it has none.
    static bool tap(QWidget *widget);
    // A widget that handles its own keys and wants the ring when Tab reaches it.
    static void ringOnFocus(QWidget *widget);
    // Whether a focus change came from the keyboard (Tab, Shift+Tab, a
    // shortcut) and not from the widget that had the focus going away.
    static bool movedByKeyboard(const QFocusEvent *event);
    // The widget the ring is drawn around now (null: no ring on show).
    static QWidget *ringed();
};

} // namespace orvane::ui
