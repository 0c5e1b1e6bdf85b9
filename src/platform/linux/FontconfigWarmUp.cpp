#include "platform/linux/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace orvane::platform::FontconfigWarmUp {

namespace {
// Joined by finish(), or when the program ends before it was called (a second
// instance hands its arguments on and quits before any font is needed).
std::jthread &worker()
{
    static std::jthread t;
    return t;
}
} // namespace

void start()
{
    if (worker().joinable())
        return;
    worker() = std::jthread([] { FcInit(); });
}

void finish()
{
    if (worker().joinable())
        worker().join();
}

} // namespace orvane::platform::FontconfigWarmUp
