#pragma once

// The sales module: the sales home of a project or tower and what it opens
// directly (inventory, tenant assignment, parking list, plot map and details,
// brochure, channel partners with their buyers, meetings and payments), and
// the booking record every sales screen shares (FlatBuyerRequest.h,
// FlatListRecords.h), exported for the modules that book, list and preview.

namespace orvane::sales {

void registerModule();

} // namespace orvane::sales
