#include "Dpr.h"

#include "DailyProgressReport.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::dpr {

namespace {

std::optional<QString> optionalText(const QVariantMap &extra, const QString &key)
{
    const QVariant v = extra.value(key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/dailyProgressReportScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new DailyProgressReport(args ? *args : NotificationArgs{});
    });
    ui::ScreenRegistry::instance().add(QStringLiteral("DailyProgressReport"),
                                       [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
                                           NotificationArgs a = ctx.toArgs();
                                           a.towar_name = ctx.towerName;
                                           a.response.towar_id = ctx.towerId;
                                           a.response.slab_id = optionalText(extra, QStringLiteral("slab_id"));
                                           a.response.slab_no = optionalText(extra, QStringLiteral("slab_no"));
                                           return new DailyProgressReport(a);
                                       });
}

} // namespace orvane::dpr
