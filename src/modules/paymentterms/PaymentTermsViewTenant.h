#pragma once

// The payment-term step of a rehab tenant's allotment (from the tenant
// details screen): the same schedule screen over the tenant's total
// consideration, with the tenant's ways (the area always with its unit,
// template rows that must carry a percentage, date rows showing their date,
// the title chooser keeping its search, the custom title staying); "PREVIEW
// BOOKING" opens the booking preview in its tenant mode.

#include "modules/booking/PaymentTermsEntry.h"
#include "modules/paymentterms/PaymentScheduleScreen.h"

namespace orvane::paymentterms {

class PaymentTermsViewTenant : public PaymentScheduleScreen {
    Q_OBJECT
public:
    explicit PaymentTermsViewTenant(const booking::PaymentTermsViewTenant &entry, QWidget *parent = nullptr);
    const booking::PaymentTermsViewTenant &entry() const { return m_entry; }

protected:
    void openPreview(const QList<MasoryRow> &rows) override;

private:
    booking::PaymentTermsViewTenant m_entry;
};

} // namespace orvane::paymentterms
