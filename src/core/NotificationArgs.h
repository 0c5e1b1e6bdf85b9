#pragma once

#include "core/Record.h"

namespace orvane {

// The ids of the record a notification or a module link is about.
struct NotificationResponseData {
    QString project_id;
    QString permission_id;
    QString towar_id;
    // Absent on most links; present and empty where a list of everyone's
    // records is meant (the account hub), which some screens tell apart.
    std::optional<QString> assign_to_id;
    QString navigation_flag;
    std::optional<QString> wo_order_no;
    std::optional<QString> wo_order_id;
    std::optional<QString> slab_id;
    std::optional<QString> slab_no;
    std::optional<QString> slab_check_type;
    std::optional<QString> drawing_id;
    std::optional<QString> drawing_title;
    std::optional<QString> slab_check_id;
    std::optional<QString> averagedata;
    std::optional<QJsonValue> check_type;
    std::optional<QString> head_id;
    std::optional<QString> check_id;
    std::optional<QString> masonry_id;
    std::optional<QString> masonry_no;
    std::optional<QString> masonry_check_id;
    std::optional<QString> flag_redirect;

    static constexpr auto fields()
    {
        using R = NotificationResponseData;
        return std::tuple{
            field("project_id", &R::project_id, AnyJson),
            field("permission_id", &R::permission_id, AnyJson),
            field("towar_id", &R::towar_id, AnyJson),
            field("assign_to_id", &R::assign_to_id, AnyJson),
            field("navigation_flag", &R::navigation_flag, AnyJson),
            field("wo_order_no", &R::wo_order_no),
            field("wo_order_id", &R::wo_order_id),
            field("slab_id", &R::slab_id),
            field("slab_no", &R::slab_no),
            field("slab_check_type", &R::slab_check_type),
            field("drawing_id", &R::drawing_id),
            field("drawing_title", &R::drawing_title),
            field("slab_check_id", &R::slab_check_id),
            field("averagedata", &R::averagedata),
            field("check_type", &R::check_type),
            field("head_id", &R::head_id),
            field("check_id", &R::check_id),
            field("masonry_id", &R::masonry_id),
            field("masonry_no", &R::masonry_no),
            field("masonry_check_id", &R::masonry_check_id),
            field("flag_redirect", &R::flag_redirect),
        };
    }
};

// The argument of every screen reached by a named route, and the payload of a notification.
struct NotificationArgs {
    QString msg;
    QString notification_type;
    NotificationResponseData response;
    QString project_name;
    QString project_location;
    QString project_id;
    QString towar_id_fk;
    QString notification_module_type;
    std::optional<QDateTime> created_at;
    QString show_status;
    QString towar_name; // read, never written back

    static constexpr auto fields()
    {
        using A = NotificationArgs;
        return std::tuple{
            field("msg", &A::msg),
            field("notification_type", &A::notification_type),
            field("response", &A::response),
            field("project_name", &A::project_name),
            field("project_location", &A::project_location),
            field("project_id", &A::project_id, AnyJson),
            field("towar_id_fk", &A::towar_id_fk),
            field("notification_module_type", &A::notification_module_type),
            field("created_at", &A::created_at, EpochDefault),
            field("show_status", &A::show_status, AnyJson),
        };
    }

    static Result<NotificationArgs> fromJson(const QJsonObject &obj);
    QByteArray toJson() const { return toJsonText(*this); }

    // The side menu's default: "ALL PROJECT", empty ids, navigation_flag "SideMenu".
    static NotificationArgs sideMenuDefault();
};

// The project context every module screen works in.
struct ProjectContext {
    QString projectId;
    QString towerId;     // empty: the whole project / all towers
    QString projectName;
    QString towerName;
    QString contractorMagicLink;
    QString vendorMagicLink;
    QString consultantMagicLink;
    QString origin = QStringLiteral("Project"); // "Project" or "SideMenu"

    bool fromSideMenu() const { return origin == QLatin1String("SideMenu"); }
    static ProjectContext sideMenu();
    static ProjectContext fromArgs(const NotificationArgs &args);
    // The route argument that carries this context (project id, names, tower id in response).
    NotificationArgs toArgs() const;
};

} // namespace orvane
