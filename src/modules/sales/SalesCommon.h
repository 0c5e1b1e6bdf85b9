#pragma once

// Pieces the sales screens share: opening another module's screen by its
// argument struct, and the page parts of the kit (pictures, texts, bars,
// buttons, the page frame) under their short names.

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/Bookings.h"
#include "modules/sales/Sales.h"
#include "modules/tenants/Tenants.h"
#include "ui/Navigator.h"
#include "ui/SalesKit.h"
#include "ui/ScreenRegistry.h"

namespace orvane::sales {

// Opens the screen of an argument struct with the context; false, and a log
// line naming the screen, when no module provides it.
using ui::openScreen;

using ui::blackBar;
using ui::busyPage;
using ui::divider;
using ui::ensureSalesArt;
using ui::outlineButton;
using ui::pageFrame;
using ui::salesText;

} // namespace orvane::sales
