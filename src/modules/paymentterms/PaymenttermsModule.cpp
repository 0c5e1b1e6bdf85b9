/*
 * Ties the argument structs of the payment-terms screens to the widgets they open.
 * registerModule() adds one factory per struct to the shared screen registry, which calls it with
 * the arguments and the project context. It has to run before any of these screens can be opened
 * through the registry.
 */
#include "modules/paymentterms/Paymentterms.h"

#include "modules/paymentterms/BookingPreview.h"
#include "modules/paymentterms/LeasePreview.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/PaymentTermsViewTenant.h"
#include "modules/paymentterms/SetLeasepaymenttermsview.h"
#include "ui/ScreenRegistry.h"

namespace orvane::paymentterms {

void registerModule()
{
    auto &reg = ui::ScreenRegistry::instance();
    // The project context stays unnamed in the three schedule steps, since their constructors take
    // the entry record alone.
    reg.add<PaymentTermsViewArgs>([](const PaymentTermsViewArgs &a, const ProjectContext &) -> QWidget * {
        return new PaymentTermsView(a.entry);
    });
    reg.add<PaymentTermsViewTenantArgs>([](const PaymentTermsViewTenantArgs &a, const ProjectContext &) -> QWidget * {
        return new PaymentTermsViewTenant(a.entry);
    });
    reg.add<SetLeaseTermsArgs>([](const SetLeaseTermsArgs &a, const ProjectContext &) -> QWidget * {
        return new SetLeasepaymenttermsview(a.entry);
    });
    // Project and tower come from the context, while the booking and its mode come from the
    // arguments.
    reg.add<LeasePreviewArgs>([](const LeasePreviewArgs &a, const ProjectContext &ctx) -> QWidget * {
        LeasePreview::Arguments l;
        l.projectId = ctx.projectId;
        l.towerId = ctx.towerId;
        l.projectName = ctx.projectName;
        l.towerName = ctx.towerName;
        l.flatBuyerId = a.flatBuyerId;
        l.mode = a.mode;
        l.memberShipForm = a.memberShipForm;
        l.record = a.record;
        return new LeasePreview(l);
    });
    reg.add<BookingPreviewArgs>([](const BookingPreviewArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new BookingPreview(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName, a.record);
    });
}

} // namespace orvane::paymentterms
