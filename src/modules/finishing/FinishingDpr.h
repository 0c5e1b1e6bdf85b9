#pragma once

// The finishing daily progress reports of a tower: the report list, form and
// preview of the daily progress reports, configured for finishing (its own
// list and save operations, no slab of its own but a floor chosen in the form,
// no team members, yesterday's plan from the finishing activities, the stock
// columns "Stock In", "Stock Out", "Consume").

#include "core/NotificationArgs.h"
#include "modules/dpr/DailyProgressReport.h"
#include "modules/dpr/DprVariant.h"

namespace orvane::finishing {

dpr::DprVariant finishingDprVariant();
// The list's arguments for a tower: its context and an empty slab.
NotificationArgs finishingDprArgs(const ProjectContext &context);

class DailyProgressReportInterior : public dpr::DailyProgressReport {
    Q_OBJECT
public:
    explicit DailyProgressReportInterior(const ProjectContext &context, QWidget *parent = nullptr);
};

} // namespace orvane::finishing
