#pragma once

#include "core/NotificationArgs.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

#include <QStackedWidget>
#include <QStringList>

class QAbstractButton;
class QShortcut;

namespace orvane::ui {

// Builds a route's screen. `args` is null when the route was pushed without an argument.
using RouteFactory = std::function<QWidget *(const NotificationArgs *args)>;
// The same, making the screen inside `parent` (the navigator's page host, or
// null): a finished page that is moved into the host has every one of its
// widgets restyled once more, which a page made in place is spared.
using PlacedRouteFactory = std::function<QWidget *(const NotificationArgs *args, QWidget *parent)>;

// Runs now the layouts that a just shown page asked to run again, so that
// its first frame is painted with everything in place (nothing when it is not
// on screen yet).
void layOutBeforePainting(QWidget *shown);

// A named route as its module declares it when it registers the route's
// screen: this is the one place that names the route, its screen and what
// argument it takes; the application root's table, the notifications' routes
// and the tests read the declarations from the registry.
struct RouteDeclaration {
    // What the screen takes when the route is pushed: nothing (an argument
    // given is ignored), a NotificationArgs (pushed without one, nothing opens,
    // logged), or a NotificationArgs with the side menu's default in its place
    // when none is given (NotificationArgs::sideMenuDefault()).
    enum class Argument { None, Required, OrSideMenuDefault };

    QString name;
    QString screen; // the screen's name, as the screen calls itself
    Argument argument = Argument::Required;
    // A notification's payload may name the route (core/NotificationRoutes.h)...
    bool fromNotification = false;
    // ...and notifications of these types (notification_type as the server
    // spells it) open it.
    QStringList notificationTypes{};
};

// Named routes. Modules register their screens at start-up, each with its
// declaration; a name with no registered screen opens nothing.
class RouteRegistry {
public:
    static RouteRegistry &instance();
    // Registers the route's screen with its declaration: its argument rule
    // applies from now on, and its notification types lead to it.
    void add(const RouteDeclaration &route, RouteFactory factory);
    void add(const RouteDeclaration &route, PlacedRouteFactory factory);
    // Puts another screen on a route (a test's stand-in): a declared route
    // keeps its declaration.
    void add(const QString &name, RouteFactory factory);
    void add(const QString &name, PlacedRouteFactory factory);
    bool contains(const QString &name) const { return m_routes.contains(name); }
    // `parent` goes to factories that take one; the others make a page without.
    QWidget *build(const QString &name, const NotificationArgs *args, QWidget *parent = nullptr) const;
    QStringList names() const { return m_order; }
    // Removes the screens; the declarations stay, as the program made them.
    void clear() { m_routes.clear(); m_order.clear(); }

    // The declared routes, in the order they were first declared.
    const QList<RouteDeclaration> &declarations() const { return m_declarations; }
    // The declaration of `name`, null for a route nobody declared.
    const RouteDeclaration *declaration(const QString &name) const;

private:
    void declare(const RouteDeclaration &route);

    QHash<QString, PlacedRouteFactory> m_routes;
    QStringList m_order;
    QList<RouteDeclaration> m_declarations;
};

// The one stack of pages inside the main window (navigatorKey).
//
// A page pushed by a page belongs to that page's flow (its opener is the page
// that was on top); a page pushed from outside the pages (a notification, a
// second start) belongs to none. Closing a page closes its flow's pages above
// it and nothing else, so a page a notification opened meanwhile stays.
//
// A double click is one tap: a press that comes within the platform's
// double-click interval of the tap that changed the page lands nowhere (the
// second click of a double click on a card would tap the new page's tile
// under the pointer).
//
// A page that shows gets the keyboard focus: where it was when the page was
// covered, or else the field the page names or its first typing field
// (FocusOrder::focusOnShow), so typing needs no click first. A page whose
// fields come with an answer gets it once they show (and the loading dialog
// has gone), unless the user has clicked or tabbed somewhere meanwhile; keys
// typed into the page before that go to the field. A page without a field
// holds the focus itself, so no control takes Enter unseen. When the widget
// holding the focus is hidden on the page (a step of the page replacing
// another), the same rule places it again.
class Navigator : public QObject {
    Q_OBJECT
public:
    using OnClosed = std::function<void(const QVariant &result)>;

    // The process-wide navigator of the main window.
    static Navigator &instance();

    explicit Navigator(QObject *parent = nullptr);

    // The widget that shows the pages; pages become its children.
    void setHost(QStackedWidget *host);
    QStackedWidget *host() const { return m_host; }

    // Shows `page` on top. `onClosed` runs when it is popped, with its result.
    void push(QWidget *page, OnClosed onClosed = {});
    // Opens a registered route; false (and nothing opens) when it is not registered.
    bool pushNamed(const QString &route, const NotificationArgs *args = nullptr, OnClosed onClosed = {});
    bool pushNamed(const QString &route, const NotificationArgs &args, OnClosed onClosed = {});
    // The same for something outside the pages (a notification, a second
    // start, a window restore): no page opened it, so no flow closes it.
    void pushFromOutside(QWidget *page);
    bool pushNamedFromOutside(const QString &route, const NotificationArgs &args);
    // Replaces the top page (its close callback does not run).
    void replace(QWidget *page);
    bool replaceNamed(const QString &route, const NotificationArgs *args = nullptr);
    // Replaces the whole stack by one page.
    void resetTo(QWidget *page);
    // Closes the top page (never the last one).
    void pop(const QVariant &result = {});
    // Closes `page` if it is on the stack (never the bottom page), with the
    // pages above it that were opened from it or from a page it opened,
    // wherever they stand, the topmost first (`page`'s callback gets
    // `result`, the others none). Pages above it pushed from outside, and
    // what was opened from those, stay where they are.
    void popPage(QWidget *page, const QVariant &result = {});
    // Pops until `keep` says stop (the bottom page always stays).
    void popUntil(const std::function<bool(QWidget *)> &keep);

    // Drops every page without running callbacks (tests, sign-out).
    void clear();

    QWidget *current() const;
    int depth() const { return int(m_stack.size()); }
    // The page that opened `page` (the page on top when it was pushed); null
    // for the bottom page, for a page pushed from outside, or once it has gone.
    QWidget *openerOf(const QWidget *page) const;
    // The page of the stack that holds `w` (null when none does).
    QWidget *pageOf(const QWidget *w) const;
    // The page on top holding `screen` now shows another screen as a whole
    // (the side menu's next entry): the focus goes as for a page that shows,
    // once the new screen's fields are on screen.
    void placeFocusAsShown(QWidget *screen);

    // The back arrow of the page on top: its shown, enabled "backButton"
    // (every title bar names its back arrow so), the outermost one when a
    // page holds several; null when the page has none.
    QAbstractButton *backArrow() const;
    // What the back arrow does, from the keyboard: Escape that no field or
    // list of the page took for itself, and Alt+Left (a field's arrows are
    // plain or with Ctrl), click the page's back arrow. False when there is
    // none to click.
    bool goBack();
    QList<QWidget *> pages() const;

    // The application-wide loading overlay over the pages (drawn by the
    // application root). Shows and hides are counted; a hide without a show does nothing.
    void showLoadingOverlay();
    void hideLoadingOverlay();
    bool loadingOverlayShown() const { return m_overlayCount > 0; }

Q_SIGNALS:
    void currentChanged(QWidget *page);
    // `page` has left the stack (it is deleted later).
    void pageClosed(QWidget *page);
    void loadingOverlayChanged(bool shown);

private:
    struct Entry {
        QPointer<QWidget> page;
        OnClosed onClosed;
        // The page on top when this one was pushed; null for the bottom page
        // and for a page pushed from outside.
        QPointer<QWidget> opener;
        // Where the focus was when another page covered this one, and whether
        // it showed the keyboard's ring.
        QPointer<QWidget> focus;
        bool focusRinged = false;
    };
    void show(QWidget *page);
    void discard(Entry &e);
    qsizetype indexOf(const QWidget *page) const;
    // Whether the page at `index` was opened from `page`, directly or not.
    bool openedFrom(qsizetype index, const QWidget *page) const;
    // Closes exactly this page (not the bottom one), wherever it stands.
    void closeEntry(QWidget *page, const QVariant &result);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void watchWindow();
    bool keyMayGoBack() const;
    // The double-click guard.
    void watchTaps();
    bool inPagesWindow(QObject *watched) const;
    bool holdTap(QObject *watched, QEvent *event);
    void armTapGuard();
    // The page's keyboard focus.
    void keepFocusOf(QWidget *page);
    void givePageFocus(QWidget *page);
    void placePageFocus();
    void queuePageFocus();
    bool focusEvent(QObject *watched, QEvent *event);

    QPointer<QStackedWidget> m_host;
    QPointer<QShortcut> m_altLeft;
    QList<Entry> m_stack;
    int m_overlayCount = 0;
    bool m_watchingTaps = false;
    ulong m_lastTapAt = 0;     // the event time of the last press or release in the window
    ulong m_tapGuardFrom = 0;  // a page changed after the tap of this time (0: no guard)
    bool m_holdingRelease = false; // a held press: its release lands nowhere either
    QPointer<QWidget> m_focusPending; // the page still to get its focus
    bool m_focusQueued = false;
    bool m_focusPlacedByQt = false; // the last focus change handed on from a widget that went away
};

} // namespace orvane::ui
