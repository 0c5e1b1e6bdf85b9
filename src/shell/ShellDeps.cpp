/*
 * Fills the unset services in a copy, leaving the original and any member already supplied as they
 * were; delays and other plain numbers pass through unchanged.
 */
#include "shell/ShellDeps.h"

#include "core/Settings.h"
#include "core/Version.h"
#include "platform/UpdateEngineFeed.h"

namespace orvane::shell {

ShellDeps ShellDeps::completed() const
{
    ShellDeps d = *this;
    if (!d.engine)
        d.engine = std::make_shared<platform::UpdateEngineFeed>();
    if (!d.probe)
        d.probe = std::make_shared<platform::TcpConnectivityProbe>();
    if (!d.clock)
        d.clock = platform::Clock::system();
    if (!d.feedUrl)
        d.feedUrl = [] { return Settings::instance().releaseFeedUrl(); };
    if (d.installedVersion.isEmpty())
        d.installedVersion = applicationVersion();
    // A do-nothing function lets callers invoke the member without testing it first.
    if (!d.setPayloadCallback)
        d.setPayloadCallback = [](std::function<void(const QString &)>) {};
    return d;
}

} // namespace orvane::shell
