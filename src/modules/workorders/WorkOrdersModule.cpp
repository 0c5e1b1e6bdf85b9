#include "WorkOrders.h"

#include "WoChoiceScreens.h"
#include "WoPreviewHtml.h"
#include "WoRequestedView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::workorders {

namespace {
QString extraText(const QVariantMap &extra, const QString &key) { return extra.value(key).toString(); }
} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("WorkOrderWidget"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new WorkOrderWidget(WizardContext::fromProject(ctx));
    });
    screens.add(QStringLiteral("WoPreviewHtml"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        WoPreviewHtml::Args a;
        a.projectId = ctx.projectId;
        a.towarId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.woOrderId = extraText(extra, QStringLiteral("wo_order_id"));
        a.woOrderNo = extraText(extra, QStringLiteral("wo_order_no"));
        a.status = extraText(extra, QStringLiteral("status"));
        const QString doc = extraText(extra, QStringLiteral("wo_doc"));
        if (!doc.isEmpty()) {
            auto parsed = fromJsonText<ArrWoDoc>(doc.toUtf8());
            if (parsed)
                a.woDoc = parsed.value();
        }
        return new WoPreviewHtml(a);
    });

    ui::RouteRegistry::instance().add(QStringLiteral("/woRequestedViewScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new WoRequestedView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::workorders
