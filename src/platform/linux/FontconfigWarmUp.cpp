#include "platform/linux/FontconfigWarmUp.h"

#include "platform/AsideThread.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace orvane::platform::FontconfigWarmUp {

namespace {
// Joined by finish(), or when the program ends before it was called (a second
// instance hands its arguments on and quits before any font is needed).
std::unique_ptr<AsideThread> &worker()
{
    static std::unique_ptr<AsideThread> t;
    return t;
}
} // namespace

void start()
{
    if (!worker())
        worker() = std::make_unique<AsideThread>([] { FcInit(); });
}

void finish()
{
    if (worker())
        worker()->join();
}

} // namespace orvane::platform::FontconfigWarmUp
