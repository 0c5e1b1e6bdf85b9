#pragma once

// Small pieces the RCC screens share: the delay text of a slab, opening another
// module's screen, the text of a refusal.

#include "core/NotificationArgs.h"
#include "ui/Navigator.h"

#include <QString>
#include <functional>

class QWidget;

namespace orvane::ui {
struct RoadFailure;
}

namespace orvane::rcc {

// "Delayed (N Days)" / "Advance (N Days)" / "" from two dates written like
// "21st Mar 2024". Every "st", "nd", "rd" and "th" is removed before parsing
// with "d MMM yyyy" (English months); an unreadable date gives "".
QString getDelayText(const QString &estimatedDate, const QString &completedDate);

// What the user is told when the server refuses a request: its msg when the
// answer carries one (whatever the HTTP status), else the road's general text.
QString refusalText(const ui::RoadFailure &failure);
// Shows refusalText() in the message alert.
void showRefusal(QWidget *context, const ui::RoadFailure &failure);

} // namespace orvane::rcc
