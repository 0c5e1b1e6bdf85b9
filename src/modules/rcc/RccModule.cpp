#include "modules/rcc/Rcc.h"

#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/IssueReportedWorkProgress.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::rcc {

namespace {
QString text(const QVariantMap &extra, const char *key) { return extra.value(QString::fromLatin1(key)).toString(); }

std::optional<QString> optText(const QVariantMap &extra, const char *key)
{
    const QVariant v = extra.value(QString::fromLatin1(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}
} // namespace

void registerModule()
{
    ui::RouteRegistry::instance().add(QStringLiteral("/issueRccReportScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new IssueRccReport(args ? *args : NotificationArgs{});
    });

    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("RccStructure"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new RccStructure(ctx);
    });
    screens.add(QStringLiteral("RevisionRccStructerView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        RevisionRccStructerView::Arguments a;
        a.projectId = ctx.projectId;
        a.towerId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.title = text(extra, "title");
        a.type = text(extra, "type");
        a.drawingId = text(extra, "drawing_id");
        a.itemId = text(extra, "item_id");
        return new RevisionRccStructerView(a);
    });
    screens.add(QStringLiteral("IssueRccReport"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        NotificationArgs args;
        args.project_id = ctx.projectId;
        args.project_name = ctx.projectName;
        args.towar_name = ctx.towerName;
        args.response.towar_id = ctx.towerId;
        args.response.slab_id = optText(extra, "slab_id");
        args.response.slab_check_id = optText(extra, "slab_check_id");
        args.response.slab_check_type = optText(extra, "slab_check_type");
        args.response.drawing_id = optText(extra, "drawing_id");
        args.response.drawing_title = optText(extra, "drawing_title");
        return new IssueRccReport(args);
    });
    screens.add(QStringLiteral("IssueReportedWorkProgress"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        // The hub's own list object; JSON text of the list serves callers without one.
        const QVariant v = extra.value(QStringLiteral("issue_details"));
        projects::SlabIssueList issues;
        if (v.metaType() == QMetaType::fromType<projects::SlabIssueList>()) {
            issues = v.value<projects::SlabIssueList>();
        } else if (const QByteArray json = v.toString().toUtf8(); !json.isEmpty()) {
            if (auto parsed = listFromJsonText<SlabIssueReport>(json))
                issues = std::make_shared<QList<SlabIssueReport>>(parsed.value());
        }
        return new IssueReportedWorkProgress(ctx.projectName, ctx.towerName, issues);
    });
}

} // namespace orvane::rcc
