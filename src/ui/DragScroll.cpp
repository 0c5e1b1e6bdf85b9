#include "ui/DragScroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextEdit>

namespace orvane::ui {

namespace {

const char *const kAllowed = "orvaneDragScroll"; // false: this widget opts out
const char *const kEnabled = "orvaneDragScrollOn";

bool optedOut(const QWidget *w)
{
    const QVariant v = w->property(kAllowed);
    return v.isValid() && !v.toBool();
}

// Scroll areas whose own drag means something else.
bool areaKeepsItsDrag(const QAbstractScrollArea *area)
{
    if (qobject_cast<const QTextEdit *>(area) || qobject_cast<const QPlainTextEdit *>(area))
        return true; // a drag selects text
    if (auto *view = qobject_cast<const QAbstractItemView *>(area)) {
        if (view->dragEnabled())
            return true;
        switch (view->selectionMode()) {
        case QAbstractItemView::MultiSelection:
        case QAbstractItemView::ExtendedSelection:
        case QAbstractItemView::ContiguousSelection:
            return true; // a drag selects rows
        default:
            break;
        }
    }
    if (auto *gv = qobject_cast<const QGraphicsView *>(area); gv && gv->dragMode() != QGraphicsView::NoDrag)
        return true;
    if (area->inherits("orvane::ui::AnimatedTreeView"))
        return true; // its rows move by dragging (the schedule tree)
    const QWidget *win = area->window();
    if (win && win->windowType() == Qt::Popup)
        return true; // the list of a drop-down chooses on press and drag
    return optedOut(area);
}

// Widgets inside a scrolling page that a drag must reach unchanged.
bool takesItsOwnDrag(const QWidget *w)
{
    if (optedOut(w))
        return true;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QAbstractSlider *>(w))
        return true;
    if (auto *combo = qobject_cast<const QComboBox *>(w); combo && combo->isEditable())
        return true;
    if (w->inherits("orvane::ui::SignaturePad"))
        return true; // a drag draws
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(w); area && areaKeepsItsDrag(area))
        return true;
    return false;
}

// Refuses to start a drag scroll where the press landed on a widget that uses
// the drag itself; everything else is left to the scroll area.
class PrepareGuard : public QObject {
public:
    static PrepareGuard &instance()
    {
        static auto *g = new PrepareGuard(qApp);
        return *g;
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::ScrollPrepare || !obj->isWidgetType())
            return false;
        auto *viewport = static_cast<QWidget *>(obj);
        auto *pe = static_cast<QScrollPrepareEvent *>(ev);
        for (QWidget *w = viewport->childAt(pe->startPos().toPoint()); w && w != viewport; w = w->parentWidget()) {
            if (takesItsOwnDrag(w)) {
                pe->ignore();
                return true;
            }
        }
        return false;
    }

private:
    using QObject::QObject;
};

// Gives every scroll area drag scrolling when it is first polished.
class AreaWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Polish)
            if (auto *area = qobject_cast<QAbstractScrollArea *>(obj))
                enableDragScrolling(area);
        return false;
    }
};

} // namespace

void enableDragScrolling(QAbstractScrollArea *area)
{
    if (!area || hasDragScrolling(area) || areaKeepsItsDrag(area))
        return;
    QWidget *viewport = area->viewport();
    if (!viewport)
        return;
    area->setProperty(kEnabled, true);
    // Mouse drags; a finger's touches arrive as the same mouse events.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties props = scroller->scrollerProperties();
    // A desktop page stops at its ends instead of bouncing past them.
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    // A press reaches the widget under it at once: buttons and cards react as
    // they do without drag scrolling; a drag that follows cancels the press.
    props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(props);
    viewport->installEventFilter(&PrepareGuard::instance());
}

bool hasDragScrolling(const QAbstractScrollArea *area)
{
    return area && area->property(kEnabled).toBool() && area->viewport() && QScroller::hasScroller(area->viewport());
}

void installDragScrolling(QApplication &app)
{
    static AreaWatcher *watcher = nullptr;
    if (watcher)
        return;
    watcher = new AreaWatcher(&app);
    app.installEventFilter(watcher);
}

void setDragScrollAllowed(QWidget *widget, bool allowed)
{
    if (!widget)
        return;
    widget->setProperty(kAllowed, allowed);
    if (!allowed)
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget); area && area->viewport() && QScroller::hasScroller(area->viewport())) {
            QScroller::ungrabGesture(area->viewport());
            area->setProperty(kEnabled, false);
        }
}

} // namespace orvane::ui
