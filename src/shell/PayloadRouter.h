#pragma once

#include <QString>
#include <functional>

namespace orvane::shell {

// Opens the screen a notification payload names:
//   {"route": "/checklistScreen", "args": {...NotificationArgs...}}
// An empty payload does nothing. A payload that is not such an object, or
// whose args break the record's rules, is logged and opens nothing. The route
// "/" opens the root's current home page once more on top of what is open
// (`showHome`); nothing open is closed. Returns whether a page was opened.
bool routePayload(const QString &payload, const std::function<void()> &showHome);

} // namespace orvane::shell
