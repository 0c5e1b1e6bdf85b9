/*
 * Gives each start-up hook a working fallback, so the sequence can run with no desktop service
 * plugged in. Two pairs of hooks cooperate through process-wide slots: setRestoreHook stores what
 * restoreWindow runs, and setPayloadCallback stores what handleExternalArgs calls. A setter has to
 * run before its partner, which otherwise finds an empty slot and skips the call.
 */
#include "shell/StartupServices.h"

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

namespace {
// The slot is created on first use and shared by every StartupServices object, so the last hook
// stored wins.
std::function<void()> &defaultRestoreHook()
{
    static std::function<void()> hook;
    return hook;
}
std::function<void(const QString &)> &defaultPayloadCallback()
{
    static std::function<void(const QString &)> cb;
    return cb;
}
void notAvailable(const char *service)
{
    qCInfo(lcShell).noquote() << QString::fromLatin1(service) + QStringLiteral(" not available");
}
} // namespace

StartupServices::StartupServices()
{
    isFirstInstance = [](const QStringList &) {
        notAvailable("single-instance test");
        return true;
    };
    sendToFirstInstance = [](const QStringList &) {
        notAvailable("single-instance hand-off");
        return false;
    };
    startHandoffServer = [](std::function<void(const QStringList &)>) {
        notAvailable("single-instance hand-off");
        return false;
    };
    initToasts = [] { notAvailable("toast notifications"); };
    allowSocketNotifications = [] { notAvailable("socket notifications"); };
    initTrayAndWindow = [](QWidget *, std::function<void()>) { notAvailable("tray and window control"); };
    setRestoreHook = [](std::function<void()> hook) { defaultRestoreHook() = std::move(hook); };
    restoreWindow = [](QWidget *window) {
        notAvailable("tray and window control");
        if (window) {
            if (window->isMinimized())
                window->showNormal();
            else
                window->show();
            window->raise();
            window->activateWindow();
        }
        // Runs even when the window is null. The test is needed because calling an empty
        // std::function throws.
        if (defaultRestoreHook())
            defaultRestoreHook()();
    };
    handleExternalArgs = [](const QStringList &args) {
        notAvailable("toast notifications");
        // The arguments "a" and "b" arrive as the single payload "a b".
        if (!args.isEmpty() && defaultPayloadCallback())
            defaultPayloadCallback()(args.join(QLatin1Char(' ')));
    };
    setPayloadCallback = [](std::function<void(const QString &)> cb) { defaultPayloadCallback() = std::move(cb); };
    enableAutoStart = [] { notAvailable("auto-start"); };
    startSocket = [](const QString &) { notAvailable("notification socket"); };
    stopSocket = [] { notAvailable("notification socket"); };
}

} // namespace orvane::shell
