#pragma once

// The notification list of the side menu: the user's notifications twenty a
// page, narrowed by the filter sheet of projects and server-defined groups; a
// tap opens the screen a notification is about.
//
// Screen keys (ui::ScreenRegistry), with the side-menu context (which the
// list does not send): "NotificationList" and "NotificationsScreen".
// A tap opens, by type: routes "/dailyProgressReportScreen", "/permissions",
// "/myContractsDetailViewScreen", "/woRequestedViewScreen"; screens
// "AccountManagementView", "SalesManagementView", "TaskDetailsScreen" (extras
// user_task, isFromTaskList false); an unregistered target opens nothing.

namespace orvane::notifications {

void registerModule();

} // namespace orvane::notifications
