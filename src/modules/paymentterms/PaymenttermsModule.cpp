#include "modules/paymentterms/Paymentterms.h"

#include "modules/paymentterms/BookingPreview.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/LeasePreview.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/PaymentTermsViewTenant.h"
#include "modules/paymentterms/SetLeasepaymenttermsview.h"
#include "ui/ScreenRegistry.h"

#include <QLoggingCategory>

Q_DECLARE_METATYPE(orvane::paymentterms::BookingPreviewView::Arguments)

Q_LOGGING_CATEGORY(lcPaymentTerms, "orvane.paymentterms")

namespace orvane::paymentterms {

void registerModule()
{
    auto &reg = ui::ScreenRegistry::instance();
    reg.add(QStringLiteral("PaymentTermsView"), [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        const QVariant v = extra.value(QStringLiteral("entry"));
        if (!v.canConvert<booking::PaymentTermsView>()) {
            qCWarning(lcPaymentTerms) << "PaymentTermsView opened without its entry record";
            return nullptr;
        }
        return new PaymentTermsView(v.value<booking::PaymentTermsView>());
    });
    reg.add(QStringLiteral("PaymentTermsViewTenant"), [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        const QVariant v = extra.value(QStringLiteral("entry"));
        if (!v.canConvert<booking::PaymentTermsViewTenant>()) {
            qCWarning(lcPaymentTerms) << "PaymentTermsViewTenant opened without its entry record";
            return nullptr;
        }
        return new PaymentTermsViewTenant(v.value<booking::PaymentTermsViewTenant>());
    });
    reg.add(QStringLiteral("SetLeasepaymenttermsview"), [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        const QVariant v = extra.value(QStringLiteral("entry"));
        if (!v.canConvert<booking::SetLeasepaymenttermsview>()) {
            qCWarning(lcPaymentTerms) << "SetLeasepaymenttermsview opened without its entry record";
            return nullptr;
        }
        return new SetLeasepaymenttermsview(v.value<booking::SetLeasepaymenttermsview>());
    });
    // The sale and the lease preview are one screen; the arguments say which.
    const auto preview = [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        const QVariant v = extra.value(QStringLiteral("arguments"));
        if (!v.canConvert<BookingPreviewView::Arguments>()) {
            qCWarning(lcPaymentTerms) << "a booking preview opened without its arguments";
            return nullptr;
        }
        return new BookingPreviewView(v.value<BookingPreviewView::Arguments>());
    };
    reg.add(QStringLiteral("BookingPreviewView"), preview);
    reg.add(QStringLiteral("LeasePreview"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        LeasePreview::Arguments a;
        a.projectId = ctx.projectId;
        a.towerId = ctx.towerId;
        a.projectName = ctx.projectName;
        a.towerName = ctx.towerName;
        a.flatBuyerId = extra.value(QStringLiteral("flatBuyerId")).toString();
        a.mode = extra.value(QStringLiteral("mode")).toString();
        a.memberShipForm = extra.value(QStringLiteral("memberShipForm"), QStringLiteral("0")).toString();
        a.record = extra.value(QStringLiteral("flatBuyerRequest")).value<booking::FlatBuyerRequestRef>();
        return new LeasePreview(a);
    });
    reg.add(QStringLiteral("BookingPreview"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BookingPreview(ctx.projectId, ctx.towerId, ctx.projectName, ctx.towerName,
                                  extra.value(QStringLiteral("flatBuyerRequest")).value<booking::FlatBuyerRequestRef>());
    });
    reg.add(QStringLiteral("Bookingleasepreviewview"), preview);
}

} // namespace orvane::paymentterms
