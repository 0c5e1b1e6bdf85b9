#pragma once

// The finishing daily progress reports of a tower: the report list, form and
// preview of the daily progress reports, configured for finishing (its own
// list and save operations, no slab of its own but a floor chosen in the form,
// no team members, yesterday's plan from the finishing activities, the stock
// columns "Stock In", "Stock Out", "Consume").

#include "core/NotificationArgs.h"
#include "modules/dpr/Dpr.h"

class QWidget;

namespace orvane::finishing {

dpr::DprVariant finishingDprVariant();
// The list's arguments for a tower: its context and an empty slab.
NotificationArgs finishingDprArgs(const ProjectContext &context);

// The report list of a tower (object name "DailyProgressReportInterior"),
// made by the daily progress report module with the finishing settings; null
// when that module is not there.
QWidget *finishingDprList(const ProjectContext &context);

} // namespace orvane::finishing
