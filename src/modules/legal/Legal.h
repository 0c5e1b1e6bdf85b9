#pragma once

namespace orvane::legal {

void registerModule();

} // namespace orvane::legal
