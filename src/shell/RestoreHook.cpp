/*
 * Keeps one hook and its owner in a single function-local static; the guarded owner pointer turns
 * null when the owner is destroyed, which disables the hook even if clear() was not called.
 */
#include "shell/RestoreHook.h"

#include <QPointer>

namespace orvane::shell {

namespace {
struct Slot {
    QPointer<QObject> owner;
    std::function<void()> hook;
};
Slot &slot()
{
    static Slot s;
    return s;
}
} // namespace

void RestoreHook::set(QObject *owner, std::function<void()> hook)
{
    slot().owner = owner;
    slot().hook = std::move(hook);
}

void RestoreHook::clear(QObject *owner)
{
    // A former owner clearing late leaves its successor's hook alone.
    if (slot().owner == owner) {
        slot().owner = nullptr;
        slot().hook = nullptr;
    }
}

bool RestoreHook::isSet() { return slot().hook && slot().owner; }

void RestoreHook::run()
{
    if (isSet()) {
        auto hook = slot().hook; // the hook may replace itself
        hook();
    }
}

} // namespace orvane::shell
