#include "modules/accounts/Accounts.h"

#include "modules/accounts/AccountManagementView.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoAssignedPreviewHtml.h"
#include "modules/accounts/PoDetails.h"
#include "modules/accounts/PoRequestedView.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

namespace orvane::accounts {

void registerModule()
{
    ensureAccountIcons();
    auto &screens = ui::ScreenRegistry::instance();
    const ui::ScreenRegistry::Factory hub = [](const ProjectContext &ctx, const QVariantMap &) -> QWidget * {
        return new AccountManagementView(ctx);
    };
    screens.add(QStringLiteral("AccountManagementView"), hub);
    screens.add(QStringLiteral("AccountManagement"), hub);

    screens.add(QStringLiteral("PoAssignedPreviewHtml"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        auto doc = fromJsonText<ArrPoDoc>(extra.value(QStringLiteral("arr_po_doc")).toString().toUtf8());
        return new PoAssignedPreviewHtml(ctx, extra.value(QStringLiteral("order_id")).toString(), extra.value(QStringLiteral("po_no")).toString(),
                                         extra.value(QStringLiteral("stage")).toString(), doc ? doc.value() : ArrPoDoc{});
    });

    screens.add(QStringLiteral("PoDetails"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        auto order = fromJsonText<RccBookingHistory>(extra.value(QStringLiteral("order")).toString().toUtf8());
        return new PoDetails(ctx, order ? order.value() : RccBookingHistory{});
    });

    ui::RouteRegistry::instance().add(QStringLiteral("/poRequestedViewScreen"), [](const NotificationArgs *args) -> QWidget * {
        return new PoRequestedView(args ? *args : NotificationArgs{});
    });
}

} // namespace orvane::accounts
