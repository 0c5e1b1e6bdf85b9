#include "shell/MyApp.h"

#include "core/Preferences.h"
#include "shell/ApiFailWid.h"
#include "shell/AppRoutes.h"
#include "shell/ForcefullyUpdate.h"
#include "shell/LoadingPage.h"
#include "shell/NoInternetConnectionPage.h"
#include "shell/PayloadRouter.h"
#include "shell/StartupTrace.h"
#include "shell/StatusPage.h"
#include "ui/BusyAnimation.h"
#include "shell/UnderMaintainence.h"
#include "shell/UpdateManagerPage.h"
#include "shell/VersionGate.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

GlobalLoadingOverlay::GlobalLoadingOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GlobalLoadingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new ui::RingSpinner(Qt::black, this, 50, 5, 1200), 0, Qt::AlignCenter);
    hide();
}

void GlobalLoadingOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ui::Theme::color(ui::Role::VeilStrong));
}

MyApp::MyApp(ShellDeps deps, bool updateSkipped, QWidget *parent)
    : QWidget(parent), m_deps(deps.completed()), m_updateSkipped(updateSkipped)
{
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("Orvane"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setFamily(ui::appFontFamily());
    setFont(f);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    lay->addWidget(m_stack);
    m_overlay = new GlobalLoadingOverlay(this);

    const QStringList missing = missingRoutes();
    if (!missing.isEmpty())
        qCInfo(lcShell).noquote() << "home pages without a screen (their module is not built):" << missing.join(QStringLiteral(", "));

    auto &nav = ui::Navigator::instance();
    nav.clear();
    nav.setHost(m_stack);
    connect(&nav, &ui::Navigator::loadingOverlayChanged, this, [this](bool shown) {
        m_overlay->setVisible(shown);
        if (shown) {
            m_overlay->setGeometry(rect());
            m_overlay->raise();
            m_overlay->setFocus();
        }
    });
    if (nav.loadingOverlayShown())
        m_overlay->show();
    // The loading page is the home page until the start decision. The decision
    // below reads the stored preferences at once and replaces it before anything
    // is painted, so the page is only made when it is still the home page after
    // that (the decision stopped short) - never made just to be thrown away.
    m_makeHome = [] { return new LoadingPage; };

    QPointer<MyApp> guard(this);
    m_deps.setPayloadCallback([guard](const QString &payload) {
        if (!guard)
            return;
        // A status page stays in front: under maintenance, with an update
        // required or without a connection no screen opens over it (and none
        // asks the server for anything).
        if (QWidget *status = guard->statusPage()) {
            qCInfo(lcShell).noquote() << "a notification or later start arrived while" << status->objectName()
                                      << "is shown; nothing opens";
            return;
        }
        // "/" opens the current home page once more, on top of whatever is open.
        routePayload(payload, [guard] {
            if (guard)
                guard->pushHomePageAgain();
        });
    });

    checkLogin();
    if (!homePage())
        setHomePage(m_makeHome);
    checkSilently();
}

MyApp::~MyApp()
{
    auto &nav = ui::Navigator::instance();
    if (nav.host() == m_stack) {
        nav.clear();
        nav.setHost(nullptr);
    }
}

void MyApp::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_overlay->setGeometry(rect());
}

QWidget *MyApp::homePage() const
{
    return ui::Navigator::instance().pages().value(0);
}

void MyApp::setHomePage(std::function<QWidget *()> make)
{
    // A home page change is a new start for the user: pages above it go too.
    m_makeHome = std::move(make);
    ui::Navigator::instance().resetTo(m_makeHome());
}

void MyApp::pushHomePageAgain()
{
    if (!m_makeHome)
        return;
    auto &nav = ui::Navigator::instance();
    QWidget *page = m_makeHome();
    if (page && nav.depth() > 0) {
        // Opened over other pages, the home page has no back arrow of its own:
        // an undrawn one lets Escape and Alt+Left take it off again.
        auto *back = new QToolButton(page);
        back->setObjectName(QStringLiteral("backButton"));
        back->setAccessibleName(QStringLiteral("Back"));
        back->setFocusPolicy(Qt::NoFocus);
        back->setFixedSize(0, 0);
        QObject::connect(back, &QToolButton::clicked, page, [page] {
            auto &n = ui::Navigator::instance();
            if (n.current() == page)
                n.pop();
        });
    }
    nav.pushFromOutside(page);
}

QWidget *MyApp::statusPage() const
{
    QWidget *home = homePage();
    if (qobject_cast<StatusPage *>(home) || qobject_cast<UpdateManagerPage *>(home))
        return home;
    return nullptr;
}

QWidget *MyApp::routePage(const QString &route)
{
    if (QWidget *w = ui::RouteRegistry::instance().build(route, nullptr, ui::Navigator::instance().host()))
        return w;
    qCWarning(lcShell).noquote() << "no screen registered for" << route << "- nothing to show";
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("EmptyHome"));
    return empty;
}

std::function<QWidget *()> MyApp::decidedPage() const
{
    // Read each time a page is made: after a sign-in (or a logout) in this run,
    // the route "/" opens the page of the session as it is now, not the one
    // chosen at start.
    return [] {
        const bool signedIn = Preferences::instance().getString(PrefKey::userId).has_value();
        return routePage(signedIn ? Route::dashboard : Route::tutorial);
    };
}

void MyApp::checkLogin()
{
    if (m_decisionStarted)
        return;
    m_decisionStarted = true;
    makeStartDecision();
}

void MyApp::makeStartDecision()
{
    StartupTrace::mark("start decision");
    Preferences &prefs = Preferences::instance();
    if (prefs.getBool(PrefKey::isFirstRun).value_or(true)) {
        prefs.clear();
        prefs.setBool(PrefKey::isFirstRun, false);
        setHomePage(decidedPage()); // nobody is signed in after the clear: the sign-in page
        StartupTrace::mark("home page made");
        return;
    }
    setHomePage(decidedPage());
    StartupTrace::mark("home page made");
    QTimer::singleShot(m_deps.gateDelayMs, this, [this] {
        checkInternet();
        checkVersion();
    });
}

void MyApp::checkInternet()
{
    if (m_probing)
        return;
    m_probing = true;
    m_deps.probe->check(this, [this](bool reachable) {
        m_probing = false;
        const bool offlinePageShown = qobject_cast<NoInternetConnectionPage *>(homePage()) != nullptr;
        if (!reachable) {
            if (!offlinePageShown)
                setHomePage([this] { return new NoInternetConnectionPage([this] { checkInternet(); }); });
            return;
        }
        if (offlinePageShown) {
            // Back online: the page the start decision chose comes back, and the
            // version checks run again on it.
            setHomePage(decidedPage());
            checkVersion();
        }
        Webforceupdate();
    });
}

void MyApp::Webforceupdate()
{
    FormFields fields;
    fields.set(QString(), QString());
    ui::RequestRoad::post(
        this, kForceUpdatePopup, fields, ui::RoadOptions::quiet(),
        [this](const ResponseWebforceupdatepopup &answer) {
            switch (gateAnswer(answer, m_deps.installedVersion)) {
            case GateAnswer::Maintenance:
                setHomePage([] { return new UnderMaintainence; });
                break;
            case GateAnswer::ForceUpdate:
                setHomePage([] { return new ForcefullyUpdate; });
                break;
            case GateAnswer::Nothing:
                break;
            }
        },
        [this](const ui::RoadFailure &f) {
            // No answer at all, or one that cannot be read: say so. A refusal
            // (HTTP status or error_code) leaves the page as it is.
            if (f.kind == ui::RoadFailure::Transport || f.kind == ui::RoadFailure::Unreadable) {
                // What happened, in words (a time-out says so, never "Operation canceled").
                const QString text = ui::RequestRoad::failureText(f);
                setHomePage([text] { return new ApiFailWid(text); });
            }
        });
}

void MyApp::checkVersion()
{
    if (isUpdateAvailable1(m_deps.installedVersion).value_or(false))
        setHomePage([] { return new ForcefullyUpdate; });
}

void MyApp::checkSilently()
{
    const QUrl feed = m_deps.feedUrl();
    m_deps.engine->isUpdateAvailable(feed, this, [this, feed](const platform::UpdateCheck &c) {
        if (c.failed()) {
            qCInfo(lcShell).noquote() << QStringLiteral("[Velopack/MyApp] Not initialized or check failed: ") + c.error;
            return;
        }
        if (!c.available || m_updateSkipped)
            return;
        setHomePage([this, feed] {
            return new UpdateManagerPage(m_deps.engine, feed, [this] {
                setHomePage([] { return new LoadingPage; });
                makeStartDecision();
            });
        });
    });
}

} // namespace orvane::shell
