#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

// The routes a notification leads to, as the modules declare them with their
// screens (ui::RouteRegistry fills this table at start-up): which route a
// notification's type opens, and which routes a notification payload may
// name. The socket and the toast service read it; they live below the
// modules and the screens, so the table holds names only.
class NotificationRoutes {
public:
    static NotificationRoutes &instance();

    // `route` may be opened by a notification; `types` (notification_type as
    // the server spells it, compared exactly) lead to it. A type declared
    // again leads to its latest route.
    void add(const QString &route, const QStringList &types);

    // The route of a notification's type; "/" (the home page) for an unknown
    // type or none.
    QString routeOf(const std::optional<QString> &type) const;
    // Whether a payload may name `route`: a declared one, or "/".
    bool contains(const QString &route) const;

private:
    QHash<QString, QString> m_byType;
    QSet<QString> m_routes;
};

} // namespace orvane
