#include "KeyboardChecks.h"

#include "ui/CardScroller.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"
#include "ui/TapAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHash>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace orvane::testing {

namespace {

using ui::FocusOrder;

bool onPage(const QWidget *page, const QWidget *w) { return w && (w == page || page->isAncestorOf(w)); }

// What a person could put the focus on: shown, enabled, taking the focus.
bool focusable(const QWidget *w, Qt::FocusPolicy needed)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & needed) == needed && !w->focusProxy() && w->width() > 0
        && w->height() > 0;
}

// A container that shows no focus and does nothing on Enter.
bool bareContainer(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w) || qobject_cast<const QScrollBar *>(w) || qobject_cast<const QStackedWidget *>(w)
        || qobject_cast<const QSplitter *>(w))
        return true;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !ui::FocusRing::isTappable(w) && !(label->textInteractionFlags() & (Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByKeyboard));
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return !box->isCheckable();
    const QByteArray cls = w->metaObject()->className();
    return (cls == "QWidget" || cls == "QFrame") && !ui::FocusRing::isTappable(w);
}

// `a` stands before `b`: on the branches of their nearest common container,
// above it, or on the same row (level for more than half the lower one's
// height) to its left.
bool standsBefore(const QWidget *a, const QWidget *b)
{
    if (a == b)
        return false;
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    const QWidget *ca = a;
    while (ca->parentWidget() && !ca->parentWidget()->isAncestorOf(b))
        ca = ca->parentWidget();
    const QWidget *common = ca->parentWidget();
    const QWidget *cb = b;
    while (cb->parentWidget() && cb->parentWidget() != common)
        cb = cb->parentWidget();
    const QRect ra = ca->geometry();
    const QRect rb = cb->geometry();
    const int overlap = qMin(ra.bottom(), rb.bottom()) - qMax(ra.top(), rb.top()) + 1;
    if (overlap * 2 > qMin(ra.height(), rb.height()))
        return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
    return ra.top() < rb.top();
}

// Content first, then the navigation, the back arrow last.
int rank(const QWidget *w) { return FocusOrder::isBackArrow(w) ? 2 : FocusOrder::isNavigation(w) ? 1 : 0; }

bool comesBefore(const QWidget *a, const QWidget *b)
{
    return rank(a) != rank(b) ? rank(a) < rank(b) : standsBefore(a, b);
}

void pressTab(QWidget *window, bool back)
{
    QWidget *to = QApplication::focusWidget();
    QTest::keyClick(to ? to : window, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

QString describeWidget(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text().isEmpty() ? button->accessibleName() : button->text();
    else if (auto *line = qobject_cast<const QLineEdit *>(w))
        text = line->placeholderText();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        text = plain->placeholderText();
    else if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    if (text.isEmpty())
        text = w->accessibleName();
    QString out = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (!w->objectName().isEmpty())
        out += QLatin1Char('#') + w->objectName();
    if (!text.isEmpty())
        out += QStringLiteral(" \"") + text.simplified().left(40) + QLatin1Char('"');
    return out;
}

QString accessibilityProblem(QWidget *page)
{
    page = FocusOrder::keyboardScopeIn(page);
    if (!page || !page->isVisible())
        return QStringLiteral("the page is not on screen");
    QWidget *window = page->window();
    QStringList noRole, noName, noAction;
    // Cards side by side in one container (a list, a grid): the same name
    // over different texts does not tell them apart.
    QHash<const QWidget *, QHash<QString, QSet<QString>>> named;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (w->window() != window || !focusable(w, Qt::TabFocus) || bareContainer(w) || FocusOrder::isReadOnlyField(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface) {
            noRole << describeWidget(w);
            continue;
        }
        const QAccessible::Role role = iface->role();
        // A plain widget is a client area (a "filler" on the bus), a frame a border, a panel a pane.
        if (role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Border || role == QAccessible::Pane)
            noRole << describeWidget(w);
        const QString name = iface->text(QAccessible::Name).simplified();
        if (name.isEmpty())
            noName << describeWidget(w);
        QAccessibleActionInterface *action = iface->actionInterface();
        if (!action || action->actionNames().isEmpty())
            noAction << describeWidget(w);
        if (ui::FocusRing::isTappable(w) && !name.isEmpty())
            named[w->parentWidget()][name] << ui::TapAccessible::textsOf(w).join(QLatin1Char('|'));
    }
    QStringList problems;
    if (page->isWindow()) // a dialog over the page
        if (QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(page); !dialog || dialog->text(QAccessible::Name).isEmpty())
            problems << QStringLiteral("the dialog %1 has no name").arg(describeWidget(page));
    if (!noRole.isEmpty())
        problems << QStringLiteral("%1 say(s) no role a reader names (filler, frame or none)").arg(noRole.join(QStringLiteral(", ")));
    if (!noName.isEmpty())
        problems << QStringLiteral("%1 have no name").arg(noName.join(QStringLiteral(", ")));
    if (!noAction.isEmpty())
        problems << QStringLiteral("%1 offer(s) no action").arg(noAction.join(QStringLiteral(", ")));
    QStringList alike;
    for (auto c = named.cbegin(); c != named.cend(); ++c)
        for (auto n = c->cbegin(); n != c->cend(); ++n)
            if (n->size() > 1)
                alike << QStringLiteral("%1 cards named \"%2\"").arg(n->size()).arg(n.key());
    if (!alike.isEmpty())
        problems << QStringLiteral("cards that show different texts have one name: %1").arg(alike.join(QStringLiteral(", ")));
    return problems.join(QStringLiteral("; "));
}

QString firstFieldFocusProblem(QWidget *page)
{
    page = FocusOrder::keyboardScopeIn(page); // a drawer over the page has the keyboard
    if (!page || !page->isVisible())
        return QStringLiteral("the page is not on screen");
    QList<QWidget *> fields;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->window() == page->window() && FocusOrder::isTypingField(w) && focusable(w, Qt::ClickFocus))
            fields << w;
    if (fields.isEmpty())
        return {};
    QWidget *first = fields.first();
    for (QWidget *f : std::as_const(fields))
        if (standsBefore(f, first))
            first = f;
    QWidget *focus = page->window()->focusWidget();
    if (focus == page->window())
        focus = nullptr;
    if (!onPage(page, focus))
        return QStringLiteral("the focus is on %1, not on the page, whose first field is %2").arg(describeWidget(focus), describeWidget(first));
    QWidget *named = FocusOrder::namedFocusOnShow(page);
    if (focus == first || (named && focus == named))
        return {};
    if (!FocusOrder::isTypingField(focus))
        return QStringLiteral("the focus is on %1, not in a field; the first field is %2").arg(describeWidget(focus), describeWidget(first));
    return QStringLiteral("the focus is in %1, not in the first field %2").arg(describeWidget(focus), describeWidget(first));
}

namespace {

// Where a Tab lands, as the user sees it. In a recycled list a card's widget
// may show another row by the time the walk is over (or be gone), so a
// landing there is its list, row and place on the card, and everything the
// checks ask of it is asked as it lands.
struct Landing {
    QPointer<QWidget> widget;
    QPointer<ui::CardScroller> list; // the innermost recycled list it is in
    int row = -1;
    int stop = -1;
    QString name;
    bool bare = false;
    bool readOnly = false; // a field that cannot be changed
    bool shown = false; // shows the focus (a field its own outline, anything else the ring)

    bool operator==(const Landing &o) const
    {
        if (list || o.list)
            return list == o.list && row == o.row && stop == o.stop;
        return widget == o.widget;
    }
};

ui::CardScroller *listAround(const QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *list = qobject_cast<ui::CardScroller *>(p); list && list->viewport()->isAncestorOf(w))
            return list;
    return nullptr;
}

Landing landingOf(QWidget *w)
{
    Landing l;
    l.widget = w;
    l.name = describeWidget(w);
    if (!w)
        return l;
    l.bare = bareContainer(w);
    l.readOnly = FocusOrder::isReadOnlyField(w);
    l.shown = FocusOrder::isTypingField(w) || ui::FocusRing::ringed() == w;
    if (ui::CardScroller *list = listAround(w)) {
        const int row = list->rowOf(w);
        QWidget *card = row >= 0 ? list->cardForRow(row) : list->header();
        if (card) {
            l.list = list;
            l.row = row;
            l.stop = int(list->focusStops(card).indexOf(w));
            l.name += (row >= 0 ? QStringLiteral(" (row %1").arg(row) : QStringLiteral(" (header"))
                      + QStringLiteral(", stop %1 of %2)").arg(l.stop).arg(list->focusStops(card).size());
        }
    }
    return l;
}

// The landing's widget now: its row brought back into view in a list.
QWidget *resolve(const Landing &l)
{
    if (!l.list)
        return l.widget;
    QWidget *card = l.row >= 0 ? (l.list->ensureRowVisible(l.row), l.list->cardForRow(l.row)) : l.list->header();
    const QList<QWidget *> stops = l.list->focusStops(card);
    return l.stop >= 0 && l.stop < stops.size() ? stops.at(l.stop) : nullptr;
}

// `a` comes before `b` in the page's Tab order: within one list by row and
// place on the card, else by where they (or their lists) stand. Unknown
// (false) when one has gone.
bool landsBefore(const Landing &a, const Landing &b)
{
    if (a.list && a.list == b.list)
        return a.row != b.row ? a.row < b.row : a.stop < b.stop;
    const QWidget *wa = a.list ? static_cast<QWidget *>(a.list.data()) : a.widget.data();
    const QWidget *wb = b.list ? static_cast<QWidget *>(b.list.data()) : b.widget.data();
    return wa && wb && wa != wb && comesBefore(wa, wb);
}

QString names(const QList<Landing> &landings)
{
    QStringList out;
    for (const Landing &l : landings)
        out << l.name;
    return out.join(QStringLiteral(", "));
}

} // namespace

QString tabChainProblem(QWidget *page)
{
    page = FocusOrder::keyboardScopeIn(page);
    if (!page || !page->isVisible())
        return QStringLiteral("the page is not on screen");
    QWidget *window = page->window();
    QList<Landing> controls;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->window() == window && focusable(w, Qt::TabFocus) && !bareContainer(w) && !FocusOrder::isReadOnlyField(w))
            controls << landingOf(w);
    // Tab goes through every row of a recycled list, not only those in view,
    // and a paged one grows as its last rows come into view.
    const auto limit = [&] {
        int stops = int(controls.size()) * 2 + 10;
        for (ui::CardScroller *list : page->findChildren<ui::CardScroller *>()) {
            int perCard = 1;
            for (QWidget *card : list->cards())
                perCard = qMax(perCard, int(list->focusStops(card).size()));
            stops += (list->rowCount() + 1) * perCard;
        }
        return stops;
    };
    if (controls.isEmpty())
        return {};
    const QPointer<QWidget> start = QApplication::focusWidget();
    QStringList problems;

    // Round the page: every landing, until the first one comes again.
    QList<Landing> cycle;
    for (int i = 0; i < limit(); ++i) {
        pressTab(window, false);
        QWidget *at = QApplication::focusWidget();
        if (!onPage(page, at)) {
            problems << QStringLiteral("Tab leaves the page for %1").arg(describeWidget(at));
            break;
        }
        const Landing landing = landingOf(at);
        if (!cycle.isEmpty() && landing == cycle.first())
            break;
        if (cycle.contains(landing)) {
            problems << QStringLiteral("Tab comes back to %1 before it has been round").arg(landing.name);
            break;
        }
        cycle << landing;
    }
    QList<Landing> bare, readOnly, missing, noFocusShown;
    for (const Landing &l : std::as_const(cycle)) {
        if (l.bare)
            bare << l;
        else if (l.readOnly)
            readOnly << l;
        else if (!l.shown)
            noFocusShown << l;
    }
    for (const Landing &l : std::as_const(controls))
        if (!cycle.contains(l))
            missing << l;
    if (!missing.isEmpty())
        problems << QStringLiteral("Tab never reaches %1").arg(names(missing));
    if (!bare.isEmpty())
        problems << QStringLiteral("Tab stops on %1, which shows no focus and does nothing on Enter").arg(names(bare));
    if (!readOnly.isEmpty())
        problems << QStringLiteral("Tab stops on %1, which cannot be changed").arg(names(readOnly));
    if (!noFocusShown.isEmpty())
        problems << QStringLiteral("Tab reaches %1 without showing the focus").arg(names(noFocusShown));

    // In page order: round the cycle, one step back to the start only.
    QStringList backwards;
    for (qsizetype i = 0; cycle.size() > 1 && i < cycle.size(); ++i) {
        const Landing &from = cycle.at(i);
        const Landing &to = cycle.at((i + 1) % cycle.size());
        if (landsBefore(to, from))
            backwards << QStringLiteral("%1 to %2").arg(from.name, to.name);
    }
    if (backwards.size() > 1)
        problems << QStringLiteral("Tab goes back up the page: %1").arg(backwards.join(QStringLiteral("; ")));

    // Shift+Tab: the same stops the other way.
    if (problems.isEmpty() && cycle.size() > 1) {
        if (QWidget *first = resolve(cycle.first()))
            first->setFocus(Qt::TabFocusReason);
        for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
            pressTab(window, true);
            const Landing now = landingOf(QApplication::focusWidget());
            if (!(now == cycle.at(i))) {
                problems << QStringLiteral("Shift+Tab from %1 goes to %2, not to %3")
                                .arg(cycle.at((i + 1) % cycle.size()).name, now.name, cycle.at(i).name);
                break;
            }
        }
    }

    if (start)
        start->setFocus(Qt::OtherFocusReason);
    return problems.join(QStringLiteral("; "));
}

} // namespace orvane::testing
