#pragma once

// The answers of the notification list: a page of notifications and the
// filter catalogue, whose nodes are also sent back as the filter. Every
// scalar is optional text (another JSON type makes the whole answer
// unreadable); lists default to empty.

#include "core/Envelope.h"
#include "modules/tasks/TaskRecords.h"
#include "net/Operation.h"

#include <QDateTime>

namespace orvane::notifications {

using Text = std::optional<QString>;

// The ids a notification carries for the screen it opens.
struct ResponseClass {
    Text project_id;
    Text permission_id;
    Text slab_id;
    Text towar_id;
    Text slab_no;
    Text order_id;
    Text vender_id;
    Text vender_type;
    Text company_name;
    Text wo_order_id;
    Text wo_order_no;
    QList<tasks::UserTask> user_task;
    static constexpr auto fields()
    {
        using R = ResponseClass;
        return std::tuple{field("project_id", &R::project_id),   field("permission_id", &R::permission_id),
                          field("slab_id", &R::slab_id),         field("towar_id", &R::towar_id),
                          field("slab_no", &R::slab_no),         field("order_id", &R::order_id),
                          field("vender_id", &R::vender_id),     field("vender_type", &R::vender_type),
                          field("company_name", &R::company_name), field("wo_order_id", &R::wo_order_id),
                          field("wo_order_no", &R::wo_order_no), field("user_task", &R::user_task)};
    }
};

// One notification. `response` given as anything but an object (an empty
// list) is no record; a date-time that does not read makes the page unreadable.
struct NotificationList {
    Text mst_notification_id;
    Text msg;
    Text notification_type;
    std::optional<ResponseClass> response;
    Text project_name;
    Text project_location;
    Text project_id;
    Text show_status;
    std::optional<QDateTime> update_at;
    std::optional<QDateTime> created_at;
    Text towar_id_fk;
    Text notification_module_type;
    static constexpr auto fields()
    {
        using R = NotificationList;
        return std::tuple{field("mst_notification_id", &R::mst_notification_id),
                          field("msg", &R::msg),
                          field("notification_type", &R::notification_type),
                          field("response", &R::response, ObjectOnly),
                          field("project_name", &R::project_name),
                          field("project_location", &R::project_location),
                          field("project_id", &R::project_id),
                          field("show_status", &R::show_status),
                          field("update_at", &R::update_at, StrictDate),
                          field("created_at", &R::created_at, StrictDate),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("notification_module_type", &R::notification_module_type)};
    }
};

struct ResponseNotificationResponse {
    Text error_code;
    Text msg;
    QList<NotificationList> notification_list;
    Text offset;
    static constexpr auto fields()
    {
        using R = ResponseNotificationResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("notification_list", &R::notification_list), field("offset", &R::offset)};
    }
};
using NotificationResponse = OptionalEnvelope<ResponseNotificationResponse>;
Result<NotificationResponse> notificationResponseFromJson(const QByteArray &body);

// One node of the filter tree: the catalogue's first node holds the projects,
// a project its groups, a group its values. `selected` and `selectedCount`
// are the sheet's own and never written.
struct NotificationFillter {
    Text id;
    Text name;
    QList<NotificationFillter> details;
    Text type;
    bool selected = false;
    int selectedCount = 0;
    static constexpr auto fields()
    {
        using R = NotificationFillter;
        return std::tuple{field("id", &R::id), field("name", &R::name), field("details", &R::details),
                          field("type", &R::type)};
    }
};

struct NotificationFilterResponse {
    Text error_code;
    Text msg;
    QList<NotificationFillter> notification_fillter;
    static constexpr auto fields()
    {
        using R = NotificationFilterResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("notification_fillter", &R::notification_fillter)};
    }
};
using NotificationFilter = OptionalEnvelope<NotificationFilterResponse>;
Result<NotificationFilter> notificationFilterFromJson(const QByteArray &body);

// The request field `fliterlist`: compact JSON of the nodes ({"id", "name",
// "details", "type"}, details recursively), "[]" for none.
QString fliterlistText(const QList<NotificationFillter> &filter);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseNotificationResponse> kGetNotificationDetails{"ws-get-notification-details"};
inline constexpr Op<NotificationFilterResponse> kGetNotificationFillter{"ws-get-notification-fillter"};

} // namespace orvane::notifications
