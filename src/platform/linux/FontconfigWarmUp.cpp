#include "platform/linux/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <pthread.h>
#include <sched.h>

namespace orvane::platform::FontconfigWarmUp {

namespace {
struct WarmUp {
    pthread_t thread{};
    bool started = false;
    bool joined = false;
    ~WarmUp()
    {
        // A second instance hands its arguments on and quits before any font
        // is needed: the thread is joined when the program ends.
        if (started && !joined)
            pthread_join(thread, nullptr);
    }
};

WarmUp &warmUp()
{
    static WarmUp w;
    return w;
}

void *warm(void *)
{
    FcInit();
    return nullptr;
}
} // namespace

void start()
{
    WarmUp &w = warmUp();
    if (w.started)
        return;
    // Started on another processor than this thread's: a new thread is often
    // queued behind the thread that made it, and this one goes on working
    // (the application object, the services) for several milliseconds, which
    // is as long as fontconfig takes.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1) {
        const int here = sched_getcpu();
        if (here >= 0 && CPU_ISSET(here, &allowed)) {
            CPU_CLR(here, &allowed);
            pthread_attr_setaffinity_np(&attr, sizeof allowed, &allowed);
        }
    }
    w.started = pthread_create(&w.thread, &attr, &warm, nullptr) == 0;
    pthread_attr_destroy(&attr);
}

void finish()
{
    WarmUp &w = warmUp();
    if (!w.started || w.joined)
        return;
    pthread_join(w.thread, nullptr);
    w.joined = true;
}

} // namespace orvane::platform::FontconfigWarmUp
