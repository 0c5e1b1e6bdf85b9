#include "core/NotificationArgs.h"

namespace orvane {

Result<NotificationArgs> NotificationArgs::fromJson(const QJsonObject &obj)
{
    auto r = orvane::fromJson<NotificationArgs>(obj);
    if (r) {
        // towar_name is read (any value as text) but not part of the written table.
        QString error;
        if (!detail::readValue(obj.value(QLatin1StringView("towar_name")), r.value().towar_name, AnyJson,
                               QStringLiteral("towar_name"), error))
            return Result<NotificationArgs>::failure(error);
    }
    return r;
}

NotificationArgs NotificationArgs::sideMenuDefault()
{
    NotificationArgs a;
    a.project_name = QStringLiteral("ALL PROJECT");
    a.response.navigation_flag = QStringLiteral("SideMenu");
    return a;
}

ProjectContext ProjectContext::sideMenu()
{
    ProjectContext c;
    c.projectName = QStringLiteral("ALL PROJECT");
    c.origin = QStringLiteral("SideMenu");
    return c;
}

ProjectContext ProjectContext::fromArgs(const NotificationArgs &args)
{
    ProjectContext c;
    c.projectId = args.project_id.isEmpty() ? args.response.project_id : args.project_id;
    c.towerId = args.response.towar_id.isEmpty() ? args.towar_id_fk : args.response.towar_id;
    c.projectName = args.project_name;
    c.towerName = args.towar_name;
    if (args.response.navigation_flag == QLatin1String("SideMenu"))
        c.origin = QStringLiteral("SideMenu");
    return c;
}

NotificationArgs ProjectContext::toArgs() const
{
    NotificationArgs a;
    a.project_id = projectId;
    a.project_name = projectName;
    a.towar_name = towerName;
    // Of the response only the tower id: the project id goes at the top level,
    // so a screen that sends response.project_id sends it empty, as it does
    // when opened from the project hub.
    a.response.towar_id = towerId;
    if (fromSideMenu())
        a.response.navigation_flag = QStringLiteral("SideMenu");
    return a;
}

} // namespace orvane
