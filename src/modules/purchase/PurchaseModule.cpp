#include "modules/purchase/Purchase.h"

#include "modules/purchase/RequestPurchaseOrderView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::purchase {

namespace {
std::optional<RequestPurchaseOrderView::Preselection> preselectionOf(const QVariantMap &extra)
{
    const QString typeName = extra.value(QStringLiteral("type_name")).toString();
    if (typeName.isEmpty())
        return std::nullopt; // only an opener that gives a type preselects
    return RequestPurchaseOrderView::Preselection{extra.value(QStringLiteral("slab_name")).toString(), typeName,
                                                  extra.value(QStringLiteral("type_id")).toString()};
}
} // namespace

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("RequestPurchaseOrderView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new RequestPurchaseOrderView(ctx, preselectionOf(extra));
    });
}

} // namespace orvane::purchase
