#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvane::shell {

// The desktop services that start-up runs, as plain hooks. The constructor
// fills every hook with a default that only logs "<service> not available"
// (a few do the least that keeps the program usable, noted below), so the
// program starts whether or not the desktop services are built in. A filler
// replaces the hooks it provides; a hook left empty counts as "not available".
//
// Start-up calls them in this order (first instance):
//   isFirstInstance -> startHandoffServer -> initToasts -> allowSocketNotifications
//   -> initTrayAndWindow (+ setRestoreHook) -> enableAutoStart -> startSocket
//   -> (window placement, root view; setPayloadCallback when the root starts)
// and, for a second instance: isFirstInstance -> sendToFirstInstance -> restoreWindow.
struct StartupServices {
    // Whether this process is the first instance for this user. Default: true.
    // A test that cannot decide should answer true (better two windows than none).
    std::function<bool(const QStringList &args)> isFirstInstance;
    // Hands the arguments to the first instance; false when it could not be
    // reached (start-up then carries on as the first instance). Default: false.
    std::function<bool(const QStringList &args)> sendToFirstInstance;
    // Starts listening for later starts; `onArgs` gets each one's arguments.
    // False when it cannot listen (start-up logs it and goes on). Default: false.
    std::function<bool(std::function<void(const QStringList &args)> onArgs)> startHandoffServer;
    // Toast notifications.
    std::function<void()> initToasts;
    // Opens the process-wide gate that lets socket messages become toasts.
    std::function<void()> allowSocketNotifications;
    // Tray icon and window control; `exitApp` ends the program cleanly (stops the
    // socket, destroys the window, exits with code 0) - the close button should run it.
    std::function<void(QWidget *window, std::function<void()> exitApp)> initTrayAndWindow;
    // The function the window-restore routine runs after showing the window
    // (the throttled update re-check). Default: kept for the default restoreWindow.
    std::function<void(std::function<void()> hook)> setRestoreHook;
    // Shows and focuses the window, then runs the restore hook. `window` is null
    // in a second instance (it has no window). Default: shows and raises the
    // window itself and runs the hook.
    std::function<void(QWidget *window)> restoreWindow;
    // Arguments of a later start (after the window was restored): joined with one
    // blank they are a notification payload. Default: an empty list does nothing,
    // otherwise the joined text goes to the payload callback.
    std::function<void(const QStringList &args)> handleExternalArgs;
    // Where toast taps and hand-offs deliver their payload text; the application
    // root installs its router here when it starts. Default: kept for the
    // default handleExternalArgs.
    std::function<void(std::function<void(const QString &payload)> callback)> setPayloadCallback;
    // Registers the program to start at sign-in.
    std::function<void()> enableAutoStart;
    // Starts the notification socket for this mobile number (not awaited).
    std::function<void(const QString &mobileNo)> startSocket;
    // Closes the notification socket without reconnecting.
    std::function<void()> stopSocket;

    StartupServices();
};

} // namespace orvane::shell
