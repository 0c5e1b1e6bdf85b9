#include "ui/Navigator.h"

#include "core/NotificationRoutes.h"
#include "ui/CustomLoading.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QStyleHints>

Q_LOGGING_CATEGORY(lcNav, "orvane.nav")

namespace orvane::ui {

void layOutBeforePainting(QWidget *shown)
{
    // Widgets that become visible ask their layouts to run again, by a posted
    // request that may come after the paint already asked for: the first
    // frame would show them in the places they had while hidden, the next
    // one moving everything.
    if (shown && shown->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

RouteRegistry &RouteRegistry::instance()
{
    static RouteRegistry r;
    return r;
}

void RouteRegistry::add(const RouteDeclaration &route, RouteFactory factory)
{
    declare(route);
    add(route.name, std::move(factory));
}

void RouteRegistry::add(const RouteDeclaration &route, PlacedRouteFactory factory)
{
    declare(route);
    add(route.name, std::move(factory));
}

void RouteRegistry::add(const QString &name, RouteFactory factory)
{
    if (!factory) {
        add(name, PlacedRouteFactory());
        return;
    }
    add(name, [factory = std::move(factory)](const NotificationArgs *args, QWidget *) { return factory(args); });
}

void RouteRegistry::add(const QString &name, PlacedRouteFactory factory)
{
    if (!m_routes.contains(name))
        m_order << name;
    m_routes.insert(name, std::move(factory));
}

void RouteRegistry::declare(const RouteDeclaration &route)
{
    const auto same = std::find_if(m_declarations.begin(), m_declarations.end(),
                                   [&route](const RouteDeclaration &d) { return d.name == route.name; });
    if (same != m_declarations.end())
        *same = route;
    else
        m_declarations << route;
    if (route.fromNotification)
        NotificationRoutes::instance().add(route.name, route.notificationTypes);
}

const RouteDeclaration *RouteRegistry::declaration(const QString &name) const
{
    for (const RouteDeclaration &d : m_declarations)
        if (d.name == name)
            return &d;
    return nullptr;
}

QWidget *RouteRegistry::build(const QString &name, const NotificationArgs *args, QWidget *parent) const
{
    const auto it = m_routes.constFind(name);
    if (it == m_routes.constEnd()) {
        qCWarning(lcNav).noquote() << "no screen for route" << name;
        return nullptr;
    }
    if (!args) {
        const RouteDeclaration *route = declaration(name);
        const auto rule = route ? route->argument : RouteDeclaration::Argument::None;
        if (rule == RouteDeclaration::Argument::OrSideMenuDefault) {
            const NotificationArgs sideMenu = NotificationArgs::sideMenuDefault();
            return (*it)(&sideMenu, parent);
        }
        if (rule == RouteDeclaration::Argument::Required) {
            qCWarning(lcNav).noquote() << "route" << name << "needs an argument; nothing opened";
            return nullptr;
        }
    }
    return (*it)(args, parent);
}

Navigator &Navigator::instance()
{
    static Navigator *n = new Navigator;
    return *n;
}

Navigator::Navigator(QObject *parent) : QObject(parent) {}

void Navigator::setHost(QStackedWidget *host)
{
    m_host = host;
    watchWindow();
    watchTaps();
    // The keyboard's ring and Enter on buttons, tiles and cards of the pages.
    FocusRing::install();
    for (Entry &e : m_stack)
        if (e.page && m_host)
            m_host->addWidget(e.page);
    if (QWidget *top = current())
        show(top);
}

void Navigator::watchWindow()
{
    // Keys no widget of the window took end at the window itself; the host
    // may have been placed in its window after it was handed over.
    if (!m_host)
        return;
    QWidget *window = m_host->window();
    window->installEventFilter(this);
    if (!m_altLeft || m_altLeft->parent() != window) {
        delete m_altLeft;
        m_altLeft = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), window);
        m_altLeft->setContext(Qt::WindowShortcut);
        connect(m_altLeft, &QShortcut::activated, this, [this] {
            if (keyMayGoBack())
                goBack();
        });
    }
}

bool Navigator::keyMayGoBack() const
{
    // Only for the page itself: not while a popup, a modal window or the
    // loading overlay is up, nor when the key comes from something over the
    // page (a dialog drawn inside the window decides about its own keys).
    if (!m_host || QApplication::activePopupWidget() || QApplication::activeModalWidget() || loadingOverlayShown())
        return false;
    QWidget *page = current();
    QWidget *focus = QApplication::focusWidget();
    return page && (!focus || focus == m_host->window() || focus == page || page->isAncestorOf(focus));
}

QAbstractButton *Navigator::backArrow() const
{
    QWidget *page = current();
    if (!page || !page->isVisible())
        return nullptr;
    QAbstractButton *best = nullptr;
    int bestDepth = 0;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>(QStringLiteral("backButton"))) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        int d = 0;
        for (QWidget *p = b->parentWidget(); p && p != page; p = p->parentWidget())
            ++d;
        if (!best || d < bestDepth) {
            best = b;
            bestDepth = d;
        }
    }
    return best;
}

bool Navigator::goBack()
{
    QAbstractButton *back = backArrow();
    if (!back)
        return false;
    back->click();
    return true;
}

void Navigator::watchTaps()
{
    // Presses and releases go to the widget under the pointer, not through its
    // window: the guard watches them where every one passes.
    if (m_watchingTaps || !m_host || !qApp)
        return;
    m_watchingTaps = true;
    qApp->installEventFilter(this);
}

bool Navigator::inPagesWindow(QObject *watched) const
{
    return m_host && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_host->window();
}

bool Navigator::holdTap(QObject *watched, QEvent *event)
{
    // The second click of a double click that opened a page would land on
    // the new page (a tile under the pointer of the card that opened it): a
    // press that comes within the double-click interval of the tap that
    // changed the page lands nowhere, and so does its release. Times are the
    // events' own (the platform's clock), so a press long after the page
    // changed (a page an answer opened) is a tap like any other.
    if (!inPagesWindow(watched))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const ulong at = mouse->timestamp();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (m_tapGuardFrom && at >= m_tapGuardFrom && at - m_tapGuardFrom < interval) {
            m_holdingRelease = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            m_tapGuardFrom = 0;
            m_lastTapAt = at;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (m_holdingRelease) {
            m_holdingRelease = false;
            return true;
        }
        m_lastTapAt = at;
        return false;
    default:
        return false;
    }
}

void Navigator::armTapGuard()
{
    // Events without a time (made up by a program, not the platform) arm nothing.
    m_tapGuardFrom = m_lastTapAt;
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (event->type() == QEvent::MouseButtonPress && inPagesWindow(watched))
            m_focusPending = nullptr; // the user puts the focus where they like
        if (holdTap(watched, event))
            return true;
        return QObject::eventFilter(watched, event);
    case QEvent::FocusIn:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::KeyPress:
        if (focusEvent(watched, event))
            return true;
        break;
    default:
        break;
    }
    if (event->type() != QEvent::KeyPress || !m_host || watched != m_host->window())
        return QObject::eventFilter(watched, event);
    // Escape that reached the window: nothing on the page took it.
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !keyMayGoBack())
        return QObject::eventFilter(watched, event);
    return goBack();
}

void Navigator::show(QWidget *page)
{
    watchWindow();
    armTapGuard();
    if (m_host) {
        if (m_host->indexOf(page) < 0)
            m_host->addWidget(page);
        m_host->setCurrentWidget(page);
        layOutBeforePainting(page);
    }
    givePageFocus(page);
    Q_EMIT currentChanged(page);
}

// ---- the page's keyboard focus ---------------------------------------------------

void Navigator::keepFocusOf(QWidget *page)
{
    const qsizetype at = indexOf(page);
    if (at < 0 || !m_host)
        return;
    QWidget *focus = m_host->window()->focusWidget();
    Entry &e = m_stack[at];
    e.focus = focus && (focus == page || page->isAncestorOf(focus)) ? focus : nullptr;
    e.focusRinged = e.focus && FocusRing::ringed() == e.focus;
}

void Navigator::givePageFocus(QWidget *page)
{
    m_focusPending = nullptr;
    const qsizetype at = indexOf(page);
    if (!page || at < 0)
        return;
    // Back on a page: the focus goes where it was, its ring with it.
    QWidget *kept = m_stack[at].focus;
    const bool ringed = m_stack[at].focusRinged;
    m_stack[at].focus = nullptr;
    if (kept && page->isVisible() && kept->isVisible() && kept->isEnabled()) {
        kept->setFocus(ringed ? Qt::TabFocusReason : Qt::OtherFocusReason);
        return;
    }
    m_focusPending = page;
    m_focusPlacedByQt = true; // nothing on this page chose what holds the focus now
    placePageFocus();
}

void Navigator::placeFocusAsShown(QWidget *screen)
{
    QWidget *page = pageOf(screen);
    if (!page || page != current())
        return;
    m_focusPending = page;
    m_focusPlacedByQt = true; // what holds the focus now was chosen for the screen before
    queuePageFocus();
}

void Navigator::placePageFocus()
{
    QWidget *page = m_focusPending;
    if (!page)
        return;
    if (!m_host || page != current()) {
        m_focusPending = nullptr;
        return;
    }
    // Not while it is off screen, covered by the loading dialog or behind a
    // modal dialog: again when that changes.
    QWidget *window = m_host->window();
    QWidget *modal = QApplication::activeModalWidget();
    if (!page->isVisible() || (modal && modal != window) || CustomLoading::isShowing(page) || LoadingOverlay::isShowing(page)
        || loadingOverlayShown())
        return;
    QWidget *focus = window->focusWidget();
    const bool inPage = focus && (focus == page || page->isAncestorOf(focus)) && focus->isVisible();
    if (inPage && !m_focusPlacedByQt && FocusOrder::isTypingField(focus)) {
        m_focusPending = nullptr; // the page put it in a field of its own choosing
        return;
    }
    if (QWidget *target = FocusOrder::focusOnShow(page)) {
        m_focusPending = nullptr;
        if (focus != target || m_focusPlacedByQt)
            target->setFocus(Qt::OtherFocusReason);
        m_focusPlacedByQt = false;
        return;
    }
    // No field (yet): the page itself holds the focus, not a control that
    // Enter would press unseen; Tab starts at its first control.
    if (!inPage || m_focusPlacedByQt) {
        page->setFocus(Qt::OtherFocusReason);
        m_focusPlacedByQt = false;
    }
}

void Navigator::queuePageFocus()
{
    if (m_focusQueued)
        return;
    m_focusQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_focusQueued = false;
            placePageFocus();
        },
        Qt::QueuedConnection);
}

bool Navigator::focusEvent(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!inPagesWindow(watched)) {
        // A modal dialog over the pages closing: the page's turn again.
        if (m_focusPending && event->type() == QEvent::Hide && w->isWindow() && w->isModal())
            queuePageFocus();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (w->isWindow())
            break;
        const auto *e = static_cast<QFocusEvent *>(event);
        const Qt::FocusReason why = e->reason();
        const bool byKeyboard = FocusRing::movedByKeyboard(e);
        m_focusPlacedByQt = (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) && !byKeyboard;
        if (why == Qt::MouseFocusReason || byKeyboard)
            m_focusPending = nullptr; // the user chose
        break;
    }
    case QEvent::Hide: {
        // The widget holding the focus is hidden on the page on top: Qt hands
        // the focus to whatever comes next; the page's rule places it.
        QWidget *page = current();
        QWidget *focus = QApplication::focusWidget();
        if (page && w != page && page->isAncestorOf(w) && focus && (focus == w || w->isAncestorOf(focus))) {
            m_focusPending = page;
            queuePageFocus();
        } else if (m_focusPending && (w->objectName() == QLatin1String("LoadingDialog") || w->objectName() == QLatin1String("LoadingOverlay"))) {
            queuePageFocus(); // the loading dialog has gone
        }
        break;
    }
    case QEvent::Show:
        // A field (or the page itself) has come on screen.
        if (m_focusPending && (w == m_focusPending || FocusOrder::isTypingField(w)))
            queuePageFocus();
        break;
    case QEvent::KeyPress: {
        // Typed before the page placed its focus: the key goes to the field.
        if (!m_focusPending)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            break;
        QWidget *before = QApplication::focusWidget();
        if (before ? w != before : !w->isWindow())
            break; // sent to a widget of its own choosing, not where the keys go
        placePageFocus();
        QWidget *now = QApplication::focusWidget();
        if (now && now != before && now != w && FocusOrder::isTypingField(now)) {
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(now, &again);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void Navigator::discard(Entry &e)
{
    if (!e.page)
        return;
    if (m_host)
        m_host->removeWidget(e.page);
    e.page->hide();
    e.page->deleteLater();
    Q_EMIT pageClosed(e.page);
}

void Navigator::push(QWidget *page, OnClosed onClosed)
{
    if (!page)
        return;
    // The page on top opened it: it is part of that page's flow.
    keepFocusOf(current());
    m_stack.append(Entry{page, std::move(onClosed), current()});
    show(page);
}

void Navigator::pushFromOutside(QWidget *page)
{
    if (!page)
        return;
    keepFocusOf(current());
    m_stack.append(Entry{page, {}, nullptr});
    show(page);
}

bool Navigator::pushNamedFromOutside(const QString &route, const NotificationArgs &args)
{
    QWidget *page = RouteRegistry::instance().build(route, &args, m_host);
    if (!page)
        return false;
    pushFromOutside(page);
    return true;
}

bool Navigator::pushNamed(const QString &route, const NotificationArgs *args, OnClosed onClosed)
{
    QWidget *page = RouteRegistry::instance().build(route, args, m_host);
    if (!page)
        return false;
    push(page, std::move(onClosed));
    return true;
}

bool Navigator::pushNamed(const QString &route, const NotificationArgs &args, OnClosed onClosed)
{
    return pushNamed(route, &args, std::move(onClosed));
}

void Navigator::replace(QWidget *page)
{
    if (!page)
        return;
    QPointer<QWidget> opener;
    if (!m_stack.isEmpty()) {
        Entry old = m_stack.takeLast();
        opener = old.opener; // the new page stands where the old one stood
        discard(old);
    }
    m_stack.append(Entry{page, {}, opener});
    show(page);
}

bool Navigator::replaceNamed(const QString &route, const NotificationArgs *args)
{
    QWidget *page = RouteRegistry::instance().build(route, args, m_host);
    if (!page)
        return false;
    replace(page);
    return true;
}

void Navigator::resetTo(QWidget *page)
{
    while (!m_stack.isEmpty()) {
        Entry e = m_stack.takeLast();
        discard(e);
    }
    push(page);
}

void Navigator::pop(const QVariant &result)
{
    if (m_stack.size() <= 1)
        return;
    Entry e = m_stack.takeLast();
    discard(e);
    if (QWidget *top = current())
        show(top);
    if (e.onClosed)
        e.onClosed(result);
}

qsizetype Navigator::indexOf(const QWidget *page) const
{
    if (!page)
        return -1;
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i].page == page)
            return i;
    return -1;
}

bool Navigator::openedFrom(qsizetype index, const QWidget *page) const
{
    // Up the chain of openers: a page pushed from outside (no opener) ends it.
    for (QWidget *opener = m_stack[index].opener; opener;) {
        if (opener == page)
            return true;
        const qsizetype at = indexOf(opener);
        if (at < 0)
            return false;
        opener = m_stack[at].opener;
    }
    return false;
}

void Navigator::closeEntry(QWidget *page, const QVariant &result)
{
    const qsizetype at = indexOf(page);
    if (at < 1)
        return;
    const bool wasTop = at == m_stack.size() - 1;
    Entry e = m_stack.takeAt(at);
    discard(e);
    if (wasTop)
        if (QWidget *top = current())
            show(top);
    if (e.onClosed)
        e.onClosed(result);
}

void Navigator::popPage(QWidget *page, const QVariant &result)
{
    const qsizetype at = indexOf(page);
    if (at < 1)
        return;
    // This page and what was opened from it, the topmost first; a page pushed
    // from outside meanwhile (and what was opened from that) stays.
    QList<QPointer<QWidget>> closing;
    for (qsizetype i = m_stack.size() - 1; i > at; --i)
        if (openedFrom(i, page))
            closing << m_stack[i].page;
    closing << page;
    for (const QPointer<QWidget> &p : std::as_const(closing))
        if (p)
            closeEntry(p, p == page ? result : QVariant());
}

QWidget *Navigator::openerOf(const QWidget *page) const
{
    const qsizetype at = indexOf(page);
    return at < 0 ? nullptr : m_stack[at].opener.data();
}

QWidget *Navigator::pageOf(const QWidget *w) const
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (indexOf(p) >= 0)
            return const_cast<QWidget *>(p);
    return nullptr;
}

void Navigator::popUntil(const std::function<bool(QWidget *)> &keep)
{
    while (m_stack.size() > 1 && !keep(current()))
        pop();
}

void Navigator::clear()
{
    while (!m_stack.isEmpty()) {
        Entry e = m_stack.takeLast();
        discard(e);
    }
}

QWidget *Navigator::current() const
{
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i].page)
            return m_stack[i].page;
    return nullptr;
}

void Navigator::showLoadingOverlay()
{
    if (++m_overlayCount == 1)
        Q_EMIT loadingOverlayChanged(true);
}

void Navigator::hideLoadingOverlay()
{
    if (m_overlayCount == 0)
        return;
    if (--m_overlayCount == 0) {
        Q_EMIT loadingOverlayChanged(false);
        if (m_focusPending)
            queuePageFocus();
    }
}

QList<QWidget *> Navigator::pages() const
{
    QList<QWidget *> out;
    for (const Entry &e : m_stack)
        if (e.page)
            out << e.page;
    return out;
}

} // namespace orvane::ui
