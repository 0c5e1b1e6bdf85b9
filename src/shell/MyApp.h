#pragma once

#include "shell/ShellDeps.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace orvane::shell {

class GlobalLoadingOverlay;

// The application root: hosts the navigator's page stack (whose bottom page is
// the home page), the global loading overlay and the named routes; decides once
// per start which page comes first and then runs the connectivity and version
// checks and a silent update check.
class MyApp : public QWidget {
    Q_OBJECT
public:
    // `updateSkipped`: the user has already skipped the offered update in this
    // run, so the silent check does not offer it again.
    explicit MyApp(ShellDeps deps, bool updateSkipped = false, QWidget *parent = nullptr);
    ~MyApp() override;

    // The bottom page of the navigator.
    QWidget *homePage() const;
    // Makes a new home page with `make` (pages above the old one go too);
    // `make` is kept, so the route "/" can open the same kind of page again.
    void setHomePage(std::function<QWidget *()> make);
    // The route "/": the current home page once more, pushed on top of the
    // pages that are open (nothing the user has open is closed).
    void pushHomePageAgain();
    // The status page that is the home page now (maintenance, update
    // required, no connection, the failed check, the update offer), null when
    // the home page is none: while one is, payloads open nothing.
    QWidget *statusPage() const;

    // The start decision (once per root; later calls return at once).
    void checkLogin();
    // The connectivity check; also the retry of the no-connection page.
    void checkInternet();
    // The server check (ws-force-update-popup).
    void Webforceupdate();
    // The built-in version check.
    void checkVersion();

    QStackedWidget *pageStack() const { return m_stack; }
    GlobalLoadingOverlay *loadingOverlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void makeStartDecision();
    void checkSilently();
    std::function<QWidget *()> decidedPage() const;
    static QWidget *routePage(const QString &route);

    ShellDeps m_deps;
    bool m_updateSkipped;
    bool m_decisionStarted = false;
    bool m_probing = false;
    QStackedWidget *m_stack;
    GlobalLoadingOverlay *m_overlay;
    std::function<QWidget *()> m_makeHome;
};

// The overlay that screens raise through Navigator::showLoadingOverlay(): a
// veil over the pages with a black ring spinner; it takes all input while up.
class GlobalLoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit GlobalLoadingOverlay(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace orvane::shell
