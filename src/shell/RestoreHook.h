#pragma once

#include <QObject>
#include <functional>

namespace orvane::shell {

// The process-wide function the window-restore routine runs after it has shown
// the window. One owner at a time; an owner only ever clears its own hook.
class RestoreHook {
public:
    static void set(QObject *owner, std::function<void()> hook);
    static void clear(QObject *owner);
    static bool isSet();
    static void run();
};

} // namespace orvane::shell
