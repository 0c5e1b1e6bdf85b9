#include "modules/paymentterms/Paymentterms.h"

#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/PaymentTermsView.h"
#include "modules/paymentterms/PaymentTermsViewTenant.h"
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
    reg.add(QStringLiteral("BookingPreviewView"), [](const ProjectContext &, const QVariantMap &extra) -> QWidget * {
        const QVariant v = extra.value(QStringLiteral("arguments"));
        if (!v.canConvert<BookingPreviewView::Arguments>()) {
            qCWarning(lcPaymentTerms) << "BookingPreviewView opened without its arguments";
            return nullptr;
        }
        return new BookingPreviewView(v.value<BookingPreviewView::Arguments>());
    });
}

} // namespace orvane::paymentterms
