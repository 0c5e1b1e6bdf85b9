#pragma once

// The rules of the notification list that need no widget: the age text of a
// notification, where a tap leads, and the filter sheet's ticks, group column
// and applied filter.

#include "core/NotificationArgs.h"
#include "modules/notifications/NotificationRecords.h"
#include "ui/ScreenRegistry.h"


namespace orvane::notifications {

// "3 days ago", "5 hours ago", "12 minutes ago", "Less than 1 minute ago"
// (also for a time in the future); no time reads as now.
QString calDateTime(const std::optional<QDateTime> &when, const QDateTime &now);

// Where a tap on a notification leads.
using NotificationTarget = ui::Destination;
NotificationTarget targetFor(const NotificationList &notification);

// ---- the filter sheet -------------------------------------------------------------

// The group column at load: "Projects" (id "0", the first node's type, the
// projects as its values) and the first project's groups.
QList<NotificationFillter> initialColumn(const QList<NotificationFillter> &catalogue);
// A tap on value `value` of group `group`: the first value excludes the
// others; under "Projects" the column follows the ticked projects; the
// group's count follows.
void tickEntry(QList<NotificationFillter> &column, int group, int value);
// RESET: nothing ticked, a fresh "Projects" group with an empty type and the
// first project's groups.
void resetColumn(QList<NotificationFillter> &column);
// The ticked nodes of a list, each with only its ticked children.
QList<NotificationFillter> filterSelectedItems(const QList<NotificationFillter> &nodes);
// The filter APPLY FILTER sends: each group with ticked values, holding them.
QList<NotificationFillter> appliedFilter(const QList<NotificationFillter> &column);

} // namespace orvane::notifications
