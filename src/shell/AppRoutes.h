#pragma once

#include "ui/Navigator.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::shell {

// The named routes of the application root are declared by their modules,
// each with its screen (ui::RouteDeclaration, registered in
// ui::RouteRegistry): the name, the screen and the argument it takes, and the
// notification types that open it. The root names only its home pages. "/"
// is not registered: it stands for the root's current home page. A route
// whose module is not built opens nothing (the registry logs it).
namespace Route {
inline const QString tutorial = QStringLiteral("/tutorial");
inline const QString dashboard = QStringLiteral("/dashboard");
inline const QString home = QStringLiteral("/");
} // namespace Route

// The routes as the modules declared them, in registration order.
const QList<ui::RouteDeclaration> &appRoutes();
QStringList appRouteNames();

// The root's home pages that no module has registered a screen for.
QStringList missingRoutes();

} // namespace orvane::shell
