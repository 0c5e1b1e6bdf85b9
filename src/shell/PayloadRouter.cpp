/*
 * Checks a notification's JSON text step by step and opens a page only once route and args have
 * both passed. Malformed input is logged through one helper that also yields the false result,
 * while a blank payload or a navigator without a host returns false silently.
 */
#include "shell/PayloadRouter.h"

#include "core/NotificationArgs.h"
#include "shell/AppRoutes.h"
#include "ui/Navigator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

static bool invalid(const QString &why)
{
    qCWarning(lcShell).noquote() << QStringLiteral("❌ Invalid notification payload: ") + why;
    return false;
}

bool routePayload(const QString &payload, const std::function<void()> &showHome)
{
    if (payload.trimmed().isEmpty())
        return false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return invalid(QStringLiteral("not a JSON object"));
    const QJsonObject obj = doc.object();
    const QJsonValue route = obj.value(QStringLiteral("route"));
    if (!route.isString())
        return invalid(QStringLiteral("route is not text"));
    // Tested before args are looked at, so with no host even bad args go unlogged.
    if (!ui::Navigator::instance().host())
        return false;
    const QJsonValue args = obj.value(QStringLiteral("args"));
    if (!args.isObject())
        return invalid(QStringLiteral("args is not an object"));
    const auto parsed = NotificationArgs::fromJson(args.toObject());
    if (!parsed)
        return invalid(parsed.error());
    // The home route gets here only after the args checks too: {"route": "/"} without args is
    // rejected above as "args is not an object".
    if (route.toString() == Route::home) {
        if (showHome)
            showHome();
        return true;
    }
    // Opened from outside the pages: no flow that closes its own pages takes it along.
    return ui::Navigator::instance().pushNamedFromOutside(route.toString(), parsed.value());
}

} // namespace orvane::shell
