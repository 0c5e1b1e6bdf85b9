/*
 * Adapts the shared payment schedule screen to a rehab tenant: the record becomes the screen's
 * setup, and the finished rows go with it to the booking preview.
 */
#include "modules/paymentterms/PaymentTermsViewTenant.h"

#include "core/Format.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"

namespace orvane::paymentterms {

namespace {

PaymentScheduleScreen::Setup tenantSetup(const booking::PaymentTermsViewTenant &e)
{
    PaymentScheduleScreen::Setup s;
    s.title = ui::projectTowerTitle(e.projectName, e.towarName);
    s.projectId = e.projectId;
    s.towarId = e.towarId;
    s.totalValue = e.totalValue;
    s.areaText = doubleText(e.flatArea) + QStringLiteral(" Sq.Ft.");
    s.ratePerSqft = e.ratePerSqft;
    s.options = ScheduleOptions::tenant();
    return s;
}

} // namespace

// The base is built from `entry`, not `m_entry`, because a base class is initialised before the
// members. The kept copy serves openPreview() later.
PaymentTermsViewTenant::PaymentTermsViewTenant(const booking::PaymentTermsViewTenant &entry, QWidget *parent)
    : PaymentScheduleScreen(tenantSetup(entry), parent), m_entry(entry)
{
    setObjectName(QStringLiteral("PaymentTermsViewTenant"));
}

void PaymentTermsViewTenant::openPreview(const QList<MasoryRow> &rows)
{
    ui::Navigator::instance().push(new BookingPreviewView(BookingPreviewView::Arguments::fromTenant(m_entry, rows)));
}

} // namespace orvane::paymentterms
