#include "RccChecks.h"

#include "CheckListForm.h"
#include "CheckListScreen.h"
#include "ReportUploadPage.h"
#include "SlabStatusScreen.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::rccchecks {

namespace {

std::optional<QString> optText(const QVariantMap &extra, const QString &key)
{
    const QVariant v = extra.value(key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

QString text(const QVariantMap &extra, const QString &key) { return optText(extra, key).value_or(QString()); }

NotificationArgs slabArgs(const ProjectContext &ctx, const QVariantMap &extra)
{
    NotificationArgs a = ctx.toArgs();
    a.response.slab_id = optText(extra, QStringLiteral("slab_id"));
    a.response.slab_no = optText(extra, QStringLiteral("slab_no"));
    return a;
}

CheckListForm::Arguments formArgs(const ProjectContext &ctx, const QVariantMap &extra)
{
    CheckListForm::Arguments a;
    a.projectId = ctx.projectId;
    a.towarId = ctx.towerId;
    a.projectName = ctx.projectName;
    a.towarName = ctx.towerName;
    a.slabId = text(extra, QStringLiteral("slab_id"));
    a.slabNo = text(extra, QStringLiteral("slab_no"));
    a.projectSlabCheckId = optText(extra, QStringLiteral("project_slab_check_id"));
    return a;
}

QWidget *slabStatus(const ProjectContext &ctx, const QVariantMap &extra)
{
    rcc::SlabCheck check;
    if (const auto json = optText(extra, QStringLiteral("slabCheck"))) {
        auto parsed = fromJsonText<rcc::SlabCheck>(json->toUtf8());
        if (parsed)
            check = parsed.value();
    }
    if (check.slab_check_id.isEmpty())
        check.slab_check_id = text(extra, QStringLiteral("slab_check_id"));
    const QVariant submitted = extra.value(QStringLiteral("report_submitted"));
    const bool isSubmitted = submitted.isValid() ? submitted.toBool() : check.slab_check_status_ok == QLatin1String("1");
    return new SlabStatusScreen(ctx.towerId, ctx.projectName, optText(extra, QStringLiteral("slab_no")), check,
                                text(extra, QStringLiteral("slab_id")), isSubmitted);
}

} // namespace

void registerModule()
{
    auto &routes = ui::RouteRegistry::instance();
    routes.add(QStringLiteral("/checklistScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new CheckListScreen(args ? *args : NotificationArgs{});
    });
    routes.add(QStringLiteral("/architechCertificate"), [](const NotificationArgs *args) -> QWidget * {
        return new ArchitechCertificate(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("CheckListScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new CheckListScreen(slabArgs(ctx, extra));
    });
    screens.add(QStringLiteral("CreateNewCheckList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new CreateNewCheckList(formArgs(ctx, extra));
    });
    screens.add(QStringLiteral("CreateCheckList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new CreateCheckList(formArgs(ctx, extra));
    });
    screens.add(QStringLiteral("SlabStatusScreen"), &slabStatus);
    screens.add(QStringLiteral("ArchitechCertificate"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ArchitechCertificate(slabArgs(ctx, extra));
    });
    screens.add(QStringLiteral("UploadReportsScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new UploadReportsScreen(ctx.projectId, ctx.projectName, ctx.towerName, optText(extra, QStringLiteral("slab_id")));
    });
}

} // namespace orvane::rccchecks
