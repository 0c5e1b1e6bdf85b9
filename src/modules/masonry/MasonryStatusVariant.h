#pragma once

// The status report of one check item of a masonry item: the slab status page
// configured with the masonry texts, operations, fields and media folder
// ("MasonryStatusScreen"), opened through the screen registry
// (rccchecks::StatusPageArgs). It asks for the stored report at once and
// shows it while the list is not empty.

#include "core/NotificationArgs.h"
#include "modules/rccchecks/RccChecks.h"

namespace orvane::masonry {

// The variant for the route's arguments (absent ids are sent as "").
rccchecks::StatusVariant masonryStatusVariant(const NotificationArgs &args);

} // namespace orvane::masonry
