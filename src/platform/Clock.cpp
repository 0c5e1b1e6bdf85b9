/*
 * Hands every caller the same clock, made at the first call.
 */
#include "platform/Clock.h"

namespace orvane::platform {

std::shared_ptr<Clock> Clock::system()
{
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

} // namespace orvane::platform
