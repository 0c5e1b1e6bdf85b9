#include "ui/FocusRing.h"
#include "ui/Theme.h"

#include "ui/CardScroller.h"
#include "ui/FocusOrder.h"
#include "ui/TapAccessible.h"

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
#include <climits>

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
    bool run()
    {
        if (!m_tap)
            return false;
        auto tap = m_tap; // the tap may rebuild the widget's parent
        tap();
        return true;
    }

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
    QColor m_color = Theme::color(Role::FocusRing);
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

bool isArrowKey(const QKeyEvent *k)
{
    const int key = k->key();
    return (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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
    // The window of the last click while no key has been pressed since.
    QPointer<QWidget> clickedWindow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The mouse is in use: the ring goes, also where the click
            // leaves the focus (a tile or card a click does not focus), and
            // does not come back after a dialog the click opened.
            holderWentAway = false;
            if (watched->isWidgetType())
                clickedWindow = static_cast<QWidget *>(watched)->window();
            if (frame || ringAway)
                ring(nullptr);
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
            // Qt puts the focus in a window a click opened (a dialog) with a
            // Tab reason of its own: no key moved it.
            const bool openedByClick = clickedWindow && w->window() != clickedWindow;
            if (movedByKeyboard(focus) && !openedByClick && takesRing(w)) {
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
            clickedWindow = nullptr;
            if (isTabKey(k) && watched->isWidgetType())
                return moveByTab(static_cast<QWidget *>(watched), k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            if (isArrowKey(k) && watched->isWidgetType() && gridKind(static_cast<QWidget *>(watched)) != GridKind::None)
                return moveInGrid(static_cast<QWidget *>(watched), Qt::Key(k->key()));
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
    // An arrow key on a tile or card among others of its kind (the hub's
    // tiles, the cards of a grid or a list): the one beside it that way, Left
    // and Right in reading order (on to the next line), Up and Down on the
    // line above or below, nearest across. Elsewhere the key is the widget's.
    // Buttons side by side (not a group of radio buttons, whose arrows are
    // Qt's) are a grid too: Qt would hand the focus on along its own chain,
    // wherever that goes, and ring it as if Tab had been pressed.
    enum class GridKind { None, Tile, Button };
    static GridKind gridKind(const QWidget *w)
    {
        if (!w || w != QApplication::focusWidget() || QApplication::activePopupWidget() || FocusOrder::isTypingField(w))
            return GridKind::None;
        if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->autoExclusive() || button->group())
                return GridKind::None;
            const QWidget *p = w->parentWidget();
            if (p && qobject_cast<const QAbstractItemView *>(p->parentWidget()))
                return GridKind::None;
            return GridKind::Button;
        }
        return w->property(kTappable).toBool() ? GridKind::Tile : GridKind::None;
    }

    bool moveInGrid(QWidget *focus, Qt::Key key)
    {
        const GridKind kind = gridKind(focus);
        QWidget *container = focus->parentWidget();
        QWidget *scope = FocusOrder::scopeOf(focus);
        if (!container || !scope)
            return kind == GridKind::Button;
        QList<QWidget *> peers;
        for (QWidget *w : FocusOrder::tabStops(scope)) {
            if (w->parentWidget() != container)
                continue;
            auto *button = qobject_cast<QAbstractButton *>(w);
            const bool same = kind == GridKind::Button ? button && !button->autoExclusive() && !button->group()
                                                       : !button && w->property(kTappable).toBool();
            if (same)
                peers << w;
        }
        const qsizetype at = peers.indexOf(focus);
        if (peers.size() < 2 || at < 0)
            return kind == GridKind::Button; // a lone button keeps the focus
        QWidget *next = nullptr;
        const bool rtl = container->layoutDirection() == Qt::RightToLeft;
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const bool forward = (key == Qt::Key_Right) != rtl;
            const qsizetype to = at + (forward ? 1 : -1);
            if (to >= 0 && to < peers.size())
                next = peers.at(to);
        } else {
            const QRect here = focus->geometry();
            const bool down = key == Qt::Key_Down;
            // The nearest line that way, then the tile on it nearest across.
            int line = down ? INT_MAX : INT_MIN;
            for (QWidget *w : std::as_const(peers)) {
                const int top = w->geometry().center().y();
                if (down ? (w->geometry().top() > here.center().y() && top < line) : (w->geometry().bottom() < here.center().y() && top > line))
                    line = top;
            }
            int best = INT_MAX;
            for (QWidget *w : std::as_const(peers)) {
                const QRect r = w->geometry();
                if (r.top() > line || r.bottom() < line)
                    continue;
                const int across = qAbs(r.center().x() - here.center().x());
                if (across < best) {
                    best = across;
                    next = w;
                }
            }
        }
        if (next) {
            FocusOrder::bringIntoView(next);
            next->setFocus(Qt::ShortcutFocusReason);
        }
        // At the grid's edge a tile leaves the key to what holds it (a list
        // scrolls on); a button keeps the focus.
        return next != nullptr || kind == GridKind::Button;
    }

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
        if (next == focus && takesRing(next)) {
            ring(next); // the only stop: Tab shows where the focus is
            return true;
        }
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
    TapAccessible::install();
}

bool FocusRing::tap(QWidget *widget)
{
    if (!isTappable(widget))
        return false;
    return static_cast<TapKeys *>(widget->findChild<QObject *>(QStringLiteral("tapKeys"), Qt::FindDirectChildrenOnly))->run();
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
    if (!qobject_cast<QAbstractButton *>(widget))
        TapAccessible::adopt(widget); // says it is a button, and Press taps it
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
    if (!widget)
        return;
    widget->setProperty(kTappable, true);
    TapAccessible::adopt(widget);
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
