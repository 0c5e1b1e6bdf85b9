#pragma once

#include "shell/MyApp.h"
#include "shell/ShellDeps.h"
#include "shell/UpdateManagerPage.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QStackedLayout;

namespace orvane::shell {

// The root view: "Checking for updates..." while the engine asks the release
// feed, then the update page when a newer version is offered, else the
// application root. Every window restore asks again (at most once per throttle
// interval); an update found then is shown over the running application, and
// "Skip for now" returns to exactly where the user was.
class AppShell : public QWidget {
    Q_OBJECT
public:
    enum class Showing { Checking, UpdatePage, App };

    explicit AppShell(ShellDeps deps = {}, QWidget *parent = nullptr);
    ~AppShell() override;

    Showing showing() const;
    MyApp *app() const { return m_app; }
    UpdateManagerPage *startUpdatePage() const { return m_page; }
    // The update page pushed over the application by a restore check, if open.
    UpdateManagerPage *restoreUpdatePage() const { return m_restorePage; }

    // The throttled re-check run by the window-restore routine.
    void checkForUpdateOnRestore();

Q_SIGNALS:
    // The start's update check has been answered (or failed) and what it
    // decided is in place.
    void checkAnswered();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void checkForUpdate();
    void rebuild();

    ShellDeps m_deps;
    bool m_updateAvailable = false;
    bool m_checking = true;
    bool m_skipped = false;
    std::optional<qint64> m_lastRestoreCheck;
    QStackedLayout *m_layout;
    QPointer<QWidget> m_checkingPage; // while checking, once shown
    QPointer<UpdateManagerPage> m_page;
    QPointer<MyApp> m_app;
    QPointer<UpdateManagerPage> m_restorePage;
};

} // namespace orvane::shell
