/*
 * Decides which of three views fills the window and swaps them in one stacked layout. The update
 * check sets m_checking and m_updateAvailable, showing() turns those flags into a state, and
 * rebuild() makes the page for it on first need. A check made after a window restore leaves the
 * flags alone and pushes its own page through the Navigator.
 */
#include "shell/AppShell.h"

#include "shell/MyApp.h"
#include "shell/RestoreHook.h"
#include "shell/StartupTrace.h"
#include "ui/BusyAnimation.h"
#include "shell/UpdateManagerPage.h"
#include "ui/Navigator.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>
#include <QStackedLayout>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

static QWidget *makeCheckingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("CheckingForUpdates"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    auto *lay = new QVBoxLayout(page);
    lay->addStretch(1);
    lay->addWidget(new ui::RingSpinner(Qt::black, page, 40, 4, 1200), 0, Qt::AlignHCenter);
    lay->addSpacing(16);
    ui::AppText::Style st;
    st.fontSize = 16;
    st.align = Qt::AlignCenter;
    st.wrap = true;
    lay->addWidget(new ui::AppText(QStringLiteral("Checking for updates..."), st, page), 0, Qt::AlignHCenter);
    lay->addStretch(1);
    return page;
}

AppShell::AppShell(ShellDeps deps, QWidget *parent) : QWidget(parent), m_deps(deps.completed())
{
    setObjectName(QStringLiteral("AppShell"));
    qCInfo(lcShell) << "Init AppShell and check for updates";
    // The layout must exist before rebuild() and before the check, whose answer calls rebuild() as
    // well.
    RestoreHook::set(this, [this] { checkForUpdateOnRestore(); });
    m_layout = new QStackedLayout(this);
    rebuild();
    checkForUpdate();
}

// The constructor's rebuild() makes no checking page, since the widget is not visible yet; this
// one makes it if the answer is still awaited.
void AppShell::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_checking)
        rebuild();
}

AppShell::~AppShell()
{
    // The hook's function captures this shell, so it must not outlive it.
    RestoreHook::clear(this);
}

AppShell::Showing AppShell::showing() const
{
    // Tested first: until the answer arrives, m_updateAvailable still holds its initial false and
    // would read as App.
    if (m_checking)
        return Showing::Checking;
    if (m_updateAvailable)
        return Showing::UpdatePage;
    return Showing::App;
}

void AppShell::checkForUpdate()
{
    qCInfo(lcShell) << "checking for update...In";
    StartupTrace::mark("update check asked");
    m_deps.engine->isUpdateAvailable(m_deps.feedUrl(), this, [this](const platform::UpdateCheck &c) {
        StartupTrace::mark("update check answered");
        if (c.failed()) {
            qCWarning(lcShell).noquote() << QStringLiteral("[Velopack/AppShell] Update check error: ") + c.error;
            // A failed check counts as "no update", so the application still opens when the feed
            // cannot be reached.
            m_updateAvailable = false;
        } else {
            m_updateAvailable = c.available;
        }
        // Cleared before rebuild(), which would otherwise still choose the checking page.
        m_checking = false;
        rebuild();
        Q_EMIT checkAnswered();
    });
}

void AppShell::rebuild()
{
    switch (showing()) {
    case Showing::Checking:
        // Made when it is to be seen: the check is often answered before the
        // window shows, and then the user never sees this page.
        if (!isVisible())
            return;
        if (!m_checkingPage) {
            m_checkingPage = makeCheckingPage(this);
            m_layout->addWidget(m_checkingPage);
        }
        m_layout->setCurrentWidget(m_checkingPage);
        ui::layOutBeforePainting(m_checkingPage);
        return;
    case Showing::UpdatePage:
        if (!m_page) {
            m_page = new UpdateManagerPage(m_deps.engine, m_deps.feedUrl(), [this] {
                m_updateAvailable = false;
                // Handed to MyApp when it is made, so that its own silent check does not bring the
                // update page back.
                m_skipped = true;
                rebuild();
            }, this);
            m_layout->addWidget(m_page);
        }
        m_layout->setCurrentWidget(m_page);
        return;
    case Showing::App:
        if (m_page) {
            // The skip action that leads here is run by this page, so it is only hidden now and
            // deleted later from the event loop.
            m_layout->removeWidget(m_page);
            m_page->hide();
            m_page->deleteLater();
        }
        if (!m_app) {
            m_app = new MyApp(m_deps, m_skipped, this);
            m_layout->addWidget(m_app);
            StartupTrace::mark("application root made");
        }
        m_layout->setCurrentWidget(m_app);
        ui::layOutBeforePainting(m_app);
        return;
    }
}

void AppShell::checkForUpdateOnRestore()
{
    const qint64 now = m_deps.clock->nowMs();
    // With a throttle of 60000 ms, a check at 100000 turns away a restore at 159999 and lets one
    // at 160000 through. The first restore has no earlier time and always asks. The time is noted
    // when asking, so a failed check uses up the interval too.
    if (m_lastRestoreCheck && now - *m_lastRestoreCheck < m_deps.restoreThrottleMs)
        return;
    m_lastRestoreCheck = now;
    m_deps.engine->isUpdateAvailable(m_deps.feedUrl(), this, [this](const platform::UpdateCheck &c) {
        if (c.failed() || !c.available)
            return;
        // Still starting up, or the update page is already up: nothing to add.
        if (showing() != Showing::App || m_restorePage)
            return;
        // Over the running application, so nothing the user has open is lost;
        // the skip action pops exactly this page.
        auto self = std::make_shared<QPointer<UpdateManagerPage>>();
        // The action is built before the page's address is known, so it reads it through a shared
        // QPointer filled in just after.
        auto *page = new UpdateManagerPage(m_deps.engine, m_deps.feedUrl(), [self] {
            if (*self)
                ui::Navigator::instance().popPage(*self);
        });
        *self = page;
        m_restorePage = page;
        // No page opened it: a flow that closes its own pages leaves it standing.
        ui::Navigator::instance().pushFromOutside(page);
    });
}

} // namespace orvane::shell
