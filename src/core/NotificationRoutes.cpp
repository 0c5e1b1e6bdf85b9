/*
 * Keeps a process-wide table from type to route, plus the set of declared routes, with "/" as the
 * answer when a type lookup finds nothing.
 */
#include "core/NotificationRoutes.h"

namespace orvane {

namespace {
const QString &homeRoute()
{
    static const QString home = QStringLiteral("/");
    return home;
}
} // namespace

NotificationRoutes &NotificationRoutes::instance()
{
    static NotificationRoutes table;
    return table;
}

void NotificationRoutes::add(const QString &route, const QStringList &types)
{
    // Kept even when types is empty, so a payload can name a route no type opens.
    m_routes.insert(route);
    for (const QString &type : types)
        m_byType.insert(type, route);
}

QString NotificationRoutes::routeOf(const std::optional<QString> &type) const
{
    if (!type)
        return homeRoute();
    return m_byType.value(*type, homeRoute());
}

bool NotificationRoutes::contains(const QString &route) const
{
    return route == homeRoute() || m_routes.contains(route);
}

} // namespace orvane
