#include "modules/payments/Payments.h"

#include "modules/payments/ChalanScreen.h"
#include "modules/payments/GrnListingView.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PaymentCompanyList.h"
#include "modules/payments/PaymentDueList.h"
#include "modules/payments/PaymentRequestedView.h"
#include "modules/payments/PoPreviewHtml.h"
#include "modules/payments/TrackAccountManagement.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::payments {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add(QStringLiteral("PaymentRequestedView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PaymentRequestedView(ctx, extra.value(QStringLiteral("status")).toString());
    });
    screens.add(QStringLiteral("PaymentDueList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PaymentDueList(ctx, extra.value(QStringLiteral("kind")).toString(), extra.value(QStringLiteral("amount")).toString(),
                                  extra.value(QStringLiteral("payment_type")).toString());
    });
    screens.add(QStringLiteral("TrackAccountManagement"), [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new TrackAccountManagement(ctx);
    });
    screens.add(QStringLiteral("PoPreviewHtml"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PoPreviewHtml(ctx, extra.value(QStringLiteral("order_id")).toString(), extra.value(QStringLiteral("po_no")).toString());
    });
    screens.add(QStringLiteral("ChalanScreen"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new ChalanScreen(ctx.projectName, ctx.towerName, extra.value(QStringLiteral("order_id")).toString());
    });
    screens.add(QStringLiteral("GrnListingView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new GrnListingView(ctx, extra.value(QStringLiteral("order_id")).toString());
    });
    screens.add(QStringLiteral("PaymentCompanyList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new PaymentCompanyList(ctx, extra.value(QStringLiteral("vender_id")).toString(),
                                      extra.value(QStringLiteral("vender_name")).toString());
    });
    screens.add(QStringLiteral("InvoiceList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new InvoiceList(ctx.projectId, ctx.projectName, extra.value(QStringLiteral("order_id")).toString());
    });
    screens.add(QStringLiteral("ViewChallanList"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return ChalanScreen::viewChallanList(ctx.projectId, ctx.projectName, extra.value(QStringLiteral("order_id")).toString());
    });
    ui::RouteRegistry::instance().add(QStringLiteral("/paymentRequestedViewScreen"), [](const NotificationArgs *) -> QWidget * {
        ProjectContext all;
        all.projectName = QStringLiteral("ALL PROJECT");
        return new PaymentRequestedView(all, QStringLiteral("Requested"));
    });
}

} // namespace orvane::payments
