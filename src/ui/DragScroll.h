#pragma once

// Drag scrolling: lists and scrolling pages move when dragged with the mouse
// or a finger (trackpads scroll them through their wheel events already).
//
// It never takes a drag that means something else:
//   - text fields and text areas (a drag selects text), spin boxes, sliders,
//     the signature pad (a drag draws);
//   - item views that drag their items or select several rows by dragging,
//     the schedule's tree view (its rows move by dragging);
//   - graphics views with a drag mode of their own, lists inside pop-ups;
//   - anything that says so: setDragScrollAllowed(widget, false) on the area
//     or on a widget inside it (a screen with drag and drop).
// A press that does not move still reaches the widget under it as a click.

class QAbstractScrollArea;
class QApplication;
class QWidget;

namespace orvane::ui {

// Drag scrolling for one scroll area (on its viewport). Safe to call again;
// does nothing for the kinds of area listed above.
void enableDragScrolling(QAbstractScrollArea *area);
bool hasDragScrolling(const QAbstractScrollArea *area);

// Every scroll area of the application gets it as it is first shown.
void installDragScrolling(QApplication &app);

// Opts a scroll area, or a widget inside one, out of (or back into) drag scrolling.
void setDragScrollAllowed(QWidget *widget, bool allowed);

} // namespace orvane::ui
