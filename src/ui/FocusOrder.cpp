#include "ui/FocusOrder.h"

#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace orvane::ui {

namespace {

const char *const kTypingField = "orvaneTypingField";
const char *const kNavigation = "orvaneNavigation";
const char *const kKeyboardScope = "orvaneKeyboardScope";

// The widget a page names for the focus when it shows (a child of the page,
// so it goes with it).
class FocusOnShow : public QObject {
public:
    explicit FocusOnShow(QWidget *page) : QObject(page) { setObjectName(QStringLiteral("focusOnShow")); }
    QPointer<QWidget> target;
};

FocusOnShow *focusOnShowOf(const QWidget *page)
{
    return page ? page->findChild<FocusOnShow *>(QStringLiteral("focusOnShow"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Rows of a container: children level with the topmost one left share its
// row; rows go top to bottom, a row left to right.
struct Placed {
    QWidget *widget;
    QRect rect;
};

void inPageOrder(QList<Placed> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (qsizetype i = 0; i < items.size();) {
        // The row of the topmost one: what stands beside it, more than half
        // of its own height (or the other's) level with it.
        const QRect &anchor = items[i].rect;
        qsizetype j = i + 1;
        while (j < items.size()) {
            const QRect &r = items[j].rect;
            const int overlap = qMin(anchor.bottom(), r.bottom()) - qMax(anchor.top(), r.top()) + 1;
            if (overlap * 2 <= qMin(anchor.height(), r.height()))
                break;
            ++j;
        }
        std::stable_sort(items.begin() + i, items.begin() + j, [](const Placed &a, const Placed &b) {
            return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
        });
        i = j;
    }
}

bool isStop(const QWidget *w)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || w->focusProxy())
        return false;
    if (w->width() <= 0 || w->height() <= 0)
        return false;
    if (FocusOrder::isReadOnlyField(w))
        return false;
    // A scroll area holds stops; it is none itself (it shows no focus and
    // Enter does nothing on it). Its scroll bars are the mouse's.
    return !qobject_cast<const QScrollArea *>(w) && !qobject_cast<const QScrollBar *>(w);
}

// The stops under `container`, in page order. Only children that are stops
// or hold some take part in the order, so a label or a decoration over a
// card (the ring itself) never regroups its rows.
QList<QWidget *> collect(QWidget *container)
{
    struct Branch {
        Placed placed;
        QList<QWidget *> stops;
    };
    QList<Branch> branches;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        QList<QWidget *> stops = collect(w);
        if (isStop(w))
            stops.prepend(w);
        if (!stops.isEmpty())
            branches.append(Branch{Placed{w, w->geometry()}, std::move(stops)});
    }
    QList<Placed> placed;
    for (const Branch &b : std::as_const(branches))
        placed.append(b.placed);
    inPageOrder(placed);
    QList<QWidget *> out;
    for (const Placed &p : std::as_const(placed))
        for (const Branch &b : std::as_const(branches))
            if (b.placed.widget == p.widget) {
                out += b.stops;
                break;
            }
    return out;
}

} // namespace

bool FocusOrder::isTypingField(const QWidget *w)
{
    if (!w)
        return false;
    if (w->property(kTypingField).toBool())
        return true;
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return false;
}

bool FocusOrder::isReadOnlyField(const QWidget *w)
{
    if (!w || w->property(kTypingField).toBool())
        return false;
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return text->isReadOnly() && !(text->textInteractionFlags() & (Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByKeyboard));
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->isReadOnly() && !(plain->textInteractionFlags() & (Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByKeyboard));
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return spin->isReadOnly();
    return false;
}

void FocusOrder::markTypingField(QWidget *w)
{
    if (w)
        w->setProperty(kTypingField, true);
}

void FocusOrder::markNavigation(QWidget *w)
{
    if (w)
        w->setProperty(kNavigation, true);
}

bool FocusOrder::isBackArrow(const QWidget *w)
{
    return w && w->objectName() == QLatin1String("backButton");
}

bool FocusOrder::isNavigation(const QWidget *w)
{
    if (isBackArrow(w))
        return true;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->property(kNavigation).toBool())
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

void FocusOrder::setFocusOnShow(QWidget *page, QWidget *target)
{
    if (!page)
        return;
    FocusOnShow *named = focusOnShowOf(page);
    if (!named)
        named = new FocusOnShow(page);
    named->target = target;
}

QWidget *FocusOrder::namedFocusOnShow(const QWidget *page)
{
    FocusOnShow *named = focusOnShowOf(page);
    return named ? named->target.data() : nullptr;
}

namespace {
// `w` shows within every area around it up to `page` as the page stands now
// (its top at least, when it is higher than what shows it).
bool inView(QWidget *w, QWidget *page)
{
    QRect r = w->rect();
    const int wanted = qMin(r.height(), 24);
    for (QWidget *p = w; p && p != page && !p->isWindow(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
        if (r.isEmpty())
            return false;
    }
    const QRect full(w->mapTo(page, QPoint(0, 0)), w->size());
    return r.width() == full.width() && r.top() == full.top() && r.height() >= wanted;
}
} // namespace

QWidget *FocusOrder::focusOnShow(QWidget *page)
{
    if (!page)
        return nullptr;
    if (QWidget *t = namedFocusOnShow(page); t && t->isVisible() && t->isEnabled() && page->isAncestorOf(t))
        return t;
    // The first field when it shows where the page stands: focusing one out
    // of view would scroll the page away from its top (Tab scrolls later).
    QWidget *field = firstField(page);
    return field && inView(field, page) ? field : nullptr;
}

QWidget *FocusOrder::firstField(QWidget *scope)
{
    for (QWidget *w : tabStops(scope))
        if (isTypingField(w))
            return w;
    return nullptr;
}

QList<QWidget *> FocusOrder::tabStops(QWidget *scope)
{
    if (!scope || !scope->isVisible())
        return {};
    const QList<QWidget *> all = collect(scope);
    // The content, then the navigation, the back arrows last.
    QList<QWidget *> content, navigation, back;
    for (QWidget *w : std::as_const(all)) {
        if (isBackArrow(w))
            back.append(w);
        else if (isNavigation(w))
            navigation.append(w);
        else
            content.append(w);
    }
    return content + navigation + back;
}

void FocusOrder::markKeyboardScope(QWidget *w)
{
    if (w)
        w->setProperty(kKeyboardScope, true);
}

QWidget *FocusOrder::keyboardScopeIn(QWidget *page)
{
    if (!page)
        return nullptr;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->property(kKeyboardScope).toBool() && w->isVisible())
            return w;
    return page;
}

QWidget *FocusOrder::scopeOf(QWidget *w)
{
    if (!w)
        return nullptr;
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->property(kKeyboardScope).toBool() && p->isVisible())
            return p;
    Navigator &nav = Navigator::instance();
    if (QWidget *page = nav.pageOf(w))
        return page;
    QWidget *window = w->window();
    if (qobject_cast<OverlayDialog *>(window))
        return window;
    if (nav.host() && window == nav.host()->window())
        return nav.current(); // the window itself, or something beside the pages
    return nullptr;
}

namespace {
bool canHold(const QWidget *w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }
} // namespace

FocusOrder::Place FocusOrder::placeOf(QWidget *w)
{
    Place p;
    if (!w || w->isWindow())
        return p;
    p.widget = w;
    // The innermost recycled list around it, and the control's place on its card.
    for (QWidget *up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto *list = qobject_cast<CardScroller *>(up);
        if (!list || !list->viewport()->isAncestorOf(w))
            continue;
        if (const int row = list->rowOf(w); row >= 0) {
            p.list = list;
            p.row = row;
            const QList<QWidget *> stops = list->focusStops(list->cardForRow(row));
            p.stopInRow = int(stops.indexOf(w));
            for (int i = 0; p.stopInRow < 0 && i < stops.size(); ++i)
                if (stops.at(i)->isAncestorOf(w))
                    p.stopInRow = i;
        }
        break;
    }
    p.scope = scopeOf(w);
    const QList<QWidget *> stops = tabStops(p.scope);
    p.count = int(stops.size());
    p.index = int(stops.indexOf(w));
    for (int i = 0; p.index < 0 && i < stops.size(); ++i)
        if (stops.at(i)->isAncestorOf(w))
            p.index = i;
    if (p.index >= 0) {
        for (int i = p.index + 1; i < stops.size() && p.after.size() < 4; ++i)
            p.after.append(stops.at(i));
        for (int i = p.index - 1; i >= 0 && p.before.size() < 4; --i)
            p.before.append(stops.at(i));
    }
    return p;
}

QWidget *FocusOrder::atPlace(const Place &p)
{
    if (p.list && p.list->isVisible()) {
        CardScroller *list = p.list;
        if (p.row < 0 || p.row >= list->rowCount())
            return list;
        if (!list->cardForRow(p.row))
            list->ensureRowVisible(p.row);
        const QList<QWidget *> stops = list->focusStops(list->cardForRow(p.row));
        if (stops.isEmpty())
            return list;
        return stops.value(p.stopInRow, stops.first());
    }
    if (canHold(p.widget))
        return p.widget;
    if (p.scope && p.index >= 0) {
        const QList<QWidget *> stops = tabStops(p.scope);
        if (stops.size() == p.count && p.index < stops.size())
            return stops.at(p.index);
        for (const QPointer<QWidget> &w : p.after)
            if (canHold(w))
                return w;
        for (const QPointer<QWidget> &w : p.before)
            if (canHold(w))
                return w;
    }
    return nullptr;
}

void FocusOrder::bringIntoView(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w, 20, 20);
        else if (auto *list = qobject_cast<CardScroller *>(p))
            list->ensureWidgetVisible(w);
    }
}

} // namespace orvane::ui
