#pragma once

// The notification list of the side menu: the user's notifications twenty a
// page, narrowed by the filter sheet of projects and server-defined groups; a
// tap opens the screen a notification is about.
//
// Screen (ui::ScreenRegistry): NotificationListArgs, with the side-menu
// context (which the list does not send).
// A tap opens, by type: routes "/dailyProgressReportScreen", "/permissions",
// "/myContractsDetailViewScreen", "/woRequestedViewScreen"; screens
// accounts::AccountManagementArgs, sales::SalesHomeArgs and
// tasks::TaskDetailsArgs (the notification's task, not from the task list);
// an unregistered target opens nothing.

#include "ui/ScreenArgs.h"

namespace orvane::notifications {

void registerModule();

struct NotificationListArgs {
    static constexpr const char *screen = "NotificationList";
};

} // namespace orvane::notifications
