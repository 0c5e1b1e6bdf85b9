#pragma once

// The keyboard's side of what the mouse taps. A button, tile or card reached
// with Tab shows a ring along its edge (drawn over the widget as the theme's
// "#focusRing" rule says, whatever the widget's own style sheet is), and
// Enter or Space activates it: a push or tool button is clicked (Qt clicks
// them on Space only, and on Enter only inside dialogs), a widget made
// tappable here runs its tap.

#include <QPointer>
#include <functional>

class QWidget;

namespace orvane::ui {

class FocusRing {
public:
    // Installs the ring and the Enter key for the whole application, once.
    static void install();
    // A tile or card that a tap activates: Tab reaches it (a click does not
    // take the focus from a field), and Enter or Space on it runs `tap`.
    // Called again it replaces the tap; an empty one makes it inert again.
    static void makeTappable(QWidget *widget, std::function<void()> tap);
    // A widget that handles its own keys and wants the ring when Tab reaches it.
    static void ringOnFocus(QWidget *widget);
    // The widget the ring is drawn around now (null: no ring on show).
    static QWidget *ringed();
};

} // namespace orvane::ui
