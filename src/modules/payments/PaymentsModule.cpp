/*
 * Tells the app how to build the payments screens. registerModule() gives the screen registry one
 * builder for each argument struct of the module; a builder takes what it needs from the struct
 * and the project context and returns a new page without a parent, so whoever receives it has to
 * give it an owner. After that it adds a named route, also marked for notifications, which makes
 * up its own context and status.
 */
#include "modules/payments/Payments.h"

#include "modules/payments/ChalanScreen.h"
#include "modules/payments/GrnListingView.h"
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
    // The builders below capture nothing, so they can be kept and called long after this function
    // has returned.
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<PaymentRequestedArgs>([](const PaymentRequestedArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PaymentRequestedView(ctx, a.status);
    });
    screens.add<PaymentDueArgs>([](const PaymentDueArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PaymentDueList(ctx, a.kind, a.amount, a.paymentType);
    });
    screens.add<TrackAccountsArgs>([](const TrackAccountsArgs &, const ProjectContext &ctx) -> QWidget * {
        return new TrackAccountManagement(ctx);
    });
    screens.add<PoPreviewArgs>([](const PoPreviewArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PoPreviewHtml(ctx, a.orderId, a.poNo);
    });
    // The challan page gets the two names and the order id, not the whole context, so the project
    // and tower ids do not reach it.
    screens.add<ChalanArgs>([](const ChalanArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new ChalanScreen(ctx.projectName, ctx.towerName, a.orderId);
    });
    screens.add<GrnListArgs>([](const GrnListArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new GrnListingView(ctx, a.orderId);
    });
    screens.add<VendorHistoryArgs>([](const VendorHistoryArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new PaymentCompanyList(ctx, a.venderId, a.venderName);
    });
    // The named route builds the screen without a project or a status and
    // reads no argument: it shows the requested payments of all projects.
    const ui::RouteDeclaration paymentRequestedViewRoute{
        .name = QStringLiteral("/paymentRequestedViewScreen"),
        .screen = QStringLiteral("PaymentRequestedView"),
        .argument = ui::RouteDeclaration::Argument::None,
        .fromNotification = true,
    };
    // "Requested" has to keep this exact spelling: requestedList() compares the status with case,
    // and another spelling would make the page behave as a list that is not the requested one.
    ui::RouteRegistry::instance().add(paymentRequestedViewRoute, [](const NotificationArgs *) -> QWidget * {
        ProjectContext all; // every project ("ALL PROJECT", empty ids), opened over other pages
        all.projectName = QStringLiteral("ALL PROJECT");
        return new PaymentRequestedView(all, QStringLiteral("Requested"));
    });
}

} // namespace orvane::payments
