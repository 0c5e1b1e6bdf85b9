#pragma once

#include "platform/Clock.h"
#include "platform/ConnectivityProbe.h"
#include "platform/UpdateEngine.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace orvane::shell {

// What the root views use from outside: chosen at start-up, replaced by tests.
struct ShellDeps {
    std::shared_ptr<platform::UpdateEngine> engine;
    std::shared_ptr<platform::ConnectivityProbe> probe;
    std::shared_ptr<platform::Clock> clock;
    // The release feed address (read when needed, so a settings reload counts).
    std::function<QUrl()> feedUrl;
    // The version of the running program.
    QString installedVersion;
    // Installs the app-wide notification-payload callback (see StartupServices).
    std::function<void(std::function<void(const QString &payload)>)> setPayloadCallback;
    // Delay between the start decision and the connectivity and version checks.
    int gateDelayMs = 100;
    // Window restores re-check for updates at most this often.
    qint64 restoreThrottleMs = 10000;
    // How long the window waits, hidden, for the start's update check when it
    // is still under way as the window is due to show; a longer check shows
    // the checking page.
    int showGraceMs = 150;

    // A copy with every empty member filled with the real service.
    ShellDeps completed() const;
};

} // namespace orvane::shell
