#include "modules/schedule/Schedule.h"

namespace orvane::schedule {

void registerModule() {}

} // namespace orvane::schedule
