#pragma once

#include <QString>

namespace orvane::shell {

struct StartupServices;

// Fills the start-up hooks with the real desktop services: the per-user
// instance lock and the loopback hand-off, toasts (freedesktop notifications,
// else tray messages; the Windows form on Windows), the notification socket
// and its gate, tray and window control, and the auto-start entry.
void installDesktopServices(StartupServices &services);

// Whether a toast or hand-off payload may open a screen: a JSON object whose
// `route` is one a notification can name and a registered route (or "/"), whose
// `args` is an object, while a user is signed in. Any local process can hand a
// payload to the first instance, so a payload can only bring the window forward
// and open a screen, never anything else. Logs why not and returns false.
bool payloadMayOpen(const QString &payload);

} // namespace orvane::shell
