#pragma once

#include <functional>
#include <memory>

namespace orvane::platform {

// A thread for start-up work beside the window's thread, started on another
// processor than its maker's when the machine has more than one: a new thread
// is often queued behind the busy thread that made it, for a millisecond or
// more of the start. Joined when it is destroyed (or by join()).
class AsideThread {
public:
    explicit AsideThread(std::function<void()> work);
    ~AsideThread();
    AsideThread(const AsideThread &) = delete;
    AsideThread &operator=(const AsideThread &) = delete;

    // Waits for the work to end; at once when it has, or never started.
    void join();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvane::platform
