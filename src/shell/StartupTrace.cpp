/*
 * Prints timing marks to stderr, gated by an environment variable that is looked up once per
 * process.
 */
#include "shell/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace orvane::shell::StartupTrace {

bool enabled()
{
    // Being set is enough, even to an empty value; changes after the first call go unnoticed.
    static const bool on = std::getenv("ORVANE_STARTUP_TRACE") != nullptr;
    return on;
}

void mark(const char *what)
{
    if (!enabled())
        return;
    const auto ms = [](clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    std::fprintf(stderr, "orvane startup: %.3f %.3f %s\n", ms(CLOCK_MONOTONIC), ms(CLOCK_THREAD_CPUTIME_ID), what);
    std::fflush(stderr);
}

} // namespace orvane::shell::StartupTrace
