#pragma once

namespace orvane::schedule {

void registerModule();

} // namespace orvane::schedule
