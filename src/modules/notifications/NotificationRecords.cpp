/*
 * Reads the notification page and filter catalogue from JSON, and writes filter nodes back as the
 * text sent with a list request.
 */
#include "modules/notifications/NotificationRecords.h"

namespace orvane::notifications {

Result<NotificationResponse> notificationResponseFromJson(const QByteArray &body)
{
    return fromJsonText<NotificationResponse>(body);
}

Result<NotificationFilter> notificationFilterFromJson(const QByteArray &body) { return fromJsonText<NotificationFilter>(body); }

QString fliterlistText(const QList<NotificationFillter> &filter) { return QString::fromUtf8(toJsonText(filter)); }

} // namespace orvane::notifications
