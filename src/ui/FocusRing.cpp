#include "ui/FocusRing.h"

#include "ui/CardScroller.h"
#include "ui/FocusOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace orvane::ui {

namespace {

const char *const kTappable = "orvaneTappable";

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isSpace(const QKeyEvent *k) { return k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier; }

// What gets the ring: whatever the keyboard reaches but a field to type in
// (its outline and cursor show the focus): buttons, tiles, cards, switches,
// lists, a picker field.
bool takesRing(const QWidget *w)
{
    return w && !w->isWindow() && !FocusOrder::isTypingField(w);
}

// Runs a tappable widget's tap on Enter or Space.
class TapKeys : public QObject {
public:
    TapKeys(QWidget *owner, std::function<void()> tap) : QObject(owner), m_tap(std::move(tap))
    {
        setObjectName(QStringLiteral("tapKeys"));
    }
    void setTap(std::function<void()> tap) { m_tap = std::move(tap); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == parent()) {
            auto *k = static_cast<QKeyEvent *>(event);
            if ((isEnter(k) || isSpace(k)) && !k->isAutoRepeat() && m_tap) {
                auto tap = m_tap; // the tap may rebuild the widget's parent
                tap();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_tap;
};

// The ring: a child of the focused widget over its whole area, drawn inside
// its edge (so no parent clips it), letting every click through. Its colour,
// width and corner come from the theme's "#focusRing" rule (qproperty-...),
// which no page's own style sheet overrides.
class RingOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor ringColor MEMBER m_color)
    Q_PROPERTY(int ringWidth MEMBER m_width)
    Q_PROPERTY(int ringRadius MEMBER m_radius)
public:
    explicit RingOverlay(QWidget *target) : QWidget(target)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        target->installEventFilter(this);
        setGeometry(target->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (watched == parent() && event->type() == QEvent::ChildAdded)
            raise();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        ensurePolished();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_color, m_width));
        p.setBrush(Qt::NoBrush);
        const qreal half = m_width / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_radius, m_radius);
    }

private:
    QColor m_color = QColor(0x1e, 0x88, 0xe5);
    int m_width = 2;
    int m_radius = 6;
};

// Widgets that take Tab for themselves: a text that edits tabs, a table
// moving between its cells.
bool takesTabItself(const QWidget *w)
{
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->tabChangesFocus() && !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->tabChangesFocus() && !plain->isReadOnly();
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *view = qobject_cast<const QAbstractItemView *>(p); view && view->tabKeyNavigation())
            return true;
    return false;
}

bool isTabKey(const QKeyEvent *k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && mods == Qt::NoModifier;
}

class RingFilter : public QObject {
public:
    QPointer<RingOverlay> frame;
    // The ring's widget while the focus is in another window (a dialog): the
    // ring comes back with the focus.
    QPointer<QWidget> ringAway;
    // The focus went away from a widget that was hidden or disabled (Qt then
    // hands it on by itself, with a Tab reason): no key moved it.
    bool holderWentAway = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            holderWentAway = false;
            ringAway = nullptr;
            break;
        case QEvent::FocusOut: {
            auto *w = qobject_cast<QWidget *>(watched);
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            if (w && !w->isWindow())
                holderWentAway = !w->isVisible() || !w->isEnabled();
            if (frame && frame->parent() == watched && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                ring(nullptr);
            break;
        }
        case QEvent::FocusIn: {
            auto *w = qobject_cast<QWidget *>(watched);
            if (!w || w->isWindow())
                break;
            const auto *focus = static_cast<QFocusEvent *>(event);
            if (movedByKeyboard(focus) && takesRing(w)) {
                ring(w);
            } else if (w == ringAway && focus->reason() != Qt::MouseFocusReason) {
                ring(w); // back from a dialog to where the ring was
            } else if (frame && frame->parentWidget() != w) {
                // Focus in another window (a dialog): the ring waits there for it.
                QWidget *had = frame->parentWidget();
                ring(nullptr);
                if (had->window() != w->window())
                    ringAway = had;
            } else if (ringAway && ringAway->window() == w->window() && ringAway != w) {
                ringAway = nullptr; // the focus went on elsewhere
            }
            break;
        }
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(event);
            holderWentAway = false;
            if (isTabKey(k) && watched->isWidgetType())
                return moveByTab(static_cast<QWidget *>(watched), k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            // Enter on a focused button outside a dialog: what Space does.
            if (!isEnter(k) || k->isAutoRepeat())
                break;
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || !button->hasFocus() || !button->isEnabled())
                break;
            if (auto *push = qobject_cast<QPushButton *>(button); push && (push->autoDefault() || push->isDefault()))
                break; // a dialog's button: Qt clicks it itself
            if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
                break;
            button->click();
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

public:
    bool movedByKeyboard(const QFocusEvent *e) const
    {
        const Qt::FocusReason why = e->reason();
        return (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason) && !holderWentAway;
    }

private:
    // Tab and Shift+Tab on a page or a card dialog: the next (previous) stop
    // in page order, scrolled into view.
    bool moveByTab(QWidget *receiver, bool forward)
    {
        QWidget *focus = QApplication::focusWidget();
        if (QApplication::activePopupWidget() || (focus && takesTabItself(focus)))
            return false; // a popup (a completer's list, a menu) and such widgets have their own Tab
        QWidget *scope = FocusOrder::scopeOf(focus ? focus : receiver);
        if (!scope)
            return false;
        // In a recycled list Tab walks its rows, scrolling the next ones in;
        // from its last (first) stop it goes on from the list.
        CardScroller *leaving = nullptr;
        for (QWidget *p = focus; p && p != scope; p = p->parentWidget())
            if (auto *list = qobject_cast<CardScroller *>(p)) {
                if (list->moveFocus(forward))
                    return true;
                leaving = list;
            }
        const QList<QWidget *> stops = FocusOrder::tabStops(scope);
        if (stops.isEmpty())
            return false;
        qsizetype at = focus ? stops.indexOf(focus) : -1;
        for (qsizetype i = 0; at < 0 && focus && i < stops.size(); ++i)
            if (stops.at(i)->isAncestorOf(focus))
                at = i;
        const qsizetype n = stops.size();
        QWidget *next = at < 0 ? (forward ? stops.first() : stops.last()) : stops.at((at + (forward ? 1 : n - 1)) % n);
        if (leaving && at >= 0) {
            // Past the list's other cards (those bound ahead or kept).
            for (qsizetype step = 1; step < n && leaving->isAncestorOf(next); ++step)
                next = stops.at((at + (forward ? step : n - step)) % n);
            if (leaving->isAncestorOf(next)) // nothing but the list: round it again
                return leaving->enterFocus(forward);
        }
        if (at < 0 && focus && focus != scope && forward) {
            // A container a click focused (a scroll area): on to what it holds.
            for (QWidget *s : stops)
                if (focus->isAncestorOf(s)) {
                    next = s;
                    break;
                }
        }
        // Into a recycled list from outside: at its first row (Shift+Tab:
        // its last), whichever rows are in view.
        CardScroller *entering = nullptr;
        for (QWidget *p = next->parentWidget(); p && p != scope; p = p->parentWidget())
            if (auto *list = qobject_cast<CardScroller *>(p); list && list != focus && !(focus && list->isAncestorOf(focus)))
                entering = list;
        if (entering && entering->enterFocus(forward))
            return true;
        FocusOrder::bringIntoView(next);
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    void ring(QWidget *w)
    {
        ringAway = nullptr;
        if (frame && frame->parent() == w)
            return;
        if (frame) {
            frame->hide();
            frame->deleteLater();
            frame = nullptr;
        }
        if (w)
            frame = new RingOverlay(w);
    }
};

RingFilter *&ringFilter()
{
    static RingFilter *filter = nullptr;
    return filter;
}

} // namespace

void FocusRing::install()
{
    RingFilter *&filter = ringFilter();
    if (filter || !qApp)
        return;
    filter = new RingFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void FocusRing::makeTappable(QWidget *widget, std::function<void()> tap)
{
    if (!widget)
        return;
    auto *keys = static_cast<TapKeys *>(widget->findChild<QObject *>(QStringLiteral("tapKeys"), Qt::FindDirectChildrenOnly));
    if (!tap) {
        widget->setProperty(kTappable, false);
        widget->setFocusPolicy(Qt::NoFocus);
        if (keys)
            keys->setTap({});
        return;
    }
    widget->setProperty(kTappable, true);
    widget->setFocusPolicy(Qt::TabFocus);
    if (keys)
        keys->setTap(std::move(tap));
    else
        widget->installEventFilter(new TapKeys(widget, std::move(tap)));
}

bool FocusRing::isTappable(const QWidget *widget)
{
    return widget && widget->property(kTappable).toBool() && widget->findChild<QObject *>(QStringLiteral("tapKeys"), Qt::FindDirectChildrenOnly);
}

void FocusRing::ringOnFocus(QWidget *widget)
{
    if (widget)
        widget->setProperty(kTappable, true);
}

bool FocusRing::movedByKeyboard(const QFocusEvent *event)
{
    RingFilter *filter = ringFilter();
    return event && filter && filter->movedByKeyboard(event);
}

QWidget *FocusRing::ringed()
{
    RingFilter *filter = ringFilter();
    if (!filter || !filter->frame || !filter->frame->isVisible())
        return nullptr;
    return filter->frame->parentWidget();
}

} // namespace orvane::ui

#include "FocusRing.moc"
