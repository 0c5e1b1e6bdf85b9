#pragma once

// The payment-term step of a sale booking (from the buyer step) or a club
// membership (from the membership form): the schedule screen over the
// booking's entry record; "PREVIEW BOOKING" opens the booking preview with
// the record's values, the schedule and the payment-term type ("0" custom
// rows, "1" a template).

#include "modules/booking/PaymentTermsEntry.h"
#include "modules/paymentterms/PaymentScheduleScreen.h"

namespace orvane::paymentterms {

class PaymentTermsView : public PaymentScheduleScreen {
    Q_OBJECT
public:
    explicit PaymentTermsView(const booking::PaymentTermsView &entry, QWidget *parent = nullptr);
    const booking::PaymentTermsView &entry() const { return m_entry; }

protected:
    void openPreview(const QList<MasoryRow> &rows) override;

private:
    booking::PaymentTermsView m_entry;
};

} // namespace orvane::paymentterms
