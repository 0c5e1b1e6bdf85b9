#pragma once

// The two dialogs of the Gantt view's title bar: "CREATE NEW PARENT" (a new
// top-level activity) and "UPDATE" (the schedule's name and dates).

#include "modules/schedule/FetchApiProvider.h"

namespace orvane::schedule {

class ScheduleDialog;

namespace HeaderDialogs {
// The add dialog; a refusal keeps it open with the server's message.
ScheduleDialog *addNewPmsModal(QWidget *context, FetchApiProvider *fetch);
// The header dialog; nothing opens without a header record that has both dates.
ScheduleDialog *updatePmsInfoModal(QWidget *context, FetchApiProvider *fetch);
} // namespace HeaderDialogs

} // namespace orvane::schedule
