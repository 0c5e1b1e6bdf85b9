/*
 * Answers questions about the named screens from the route registry, read again at each call, so a
 * route registered later is in the next answer.
 */
#include "shell/AppRoutes.h"

namespace orvane::shell {

const QList<ui::RouteDeclaration> &appRoutes()
{
    return ui::RouteRegistry::instance().declarations();
}

QStringList appRouteNames()
{
    QStringList out;
    for (const ui::RouteDeclaration &r : appRoutes())
        out << r.name;
    return out;
}

QStringList missingRoutes()
{
    QStringList out;
    for (const QString &name : {Route::tutorial, Route::dashboard})
        if (!ui::RouteRegistry::instance().contains(name))
            out << name;
    return out;
}

} // namespace orvane::shell
