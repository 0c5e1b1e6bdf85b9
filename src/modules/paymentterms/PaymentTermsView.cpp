/*
 * Turns a booking entry into the setup the shared schedule screen starts from, then joins the kept
 * entry with the checked rows for the preview.
 */
#include "modules/paymentterms/PaymentTermsView.h"

#include "core/Format.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"

namespace orvane::paymentterms {

namespace {

PaymentScheduleScreen::Setup saleSetup(const booking::PaymentTermsView &e)
{
    PaymentScheduleScreen::Setup s;
    s.title = ui::projectTowerTitle(e.projectName, e.towarName);
    s.projectId = e.projectId;
    s.towarId = e.towarId;
    s.totalValue = e.totalValue;
    // A membership's area has no unit after the blank.
    s.areaText = doubleText(e.flatAreaNumber) + (e.isMembership() ? QStringLiteral(" ") : QStringLiteral(" Sq.Ft."));
    s.ratePerSqft = e.ratePerSqft;
    // Memberships take the sale options too; only the area text above tells them apart.
    s.options = ScheduleOptions::sale();
    return s;
}

} // namespace

// The base is built before m_entry exists, so the setup must come from the parameter.
PaymentTermsView::PaymentTermsView(const booking::PaymentTermsView &entry, QWidget *parent)
    : PaymentScheduleScreen(saleSetup(entry), parent), m_entry(entry)
{
}

void PaymentTermsView::openPreview(const QList<MasoryRow> &rows)
{
    // The rows are shared pointers, so passing the list does not clone the records; the mode is
    // read at this moment.
    ui::Navigator::instance().push(new BookingPreviewView(BookingPreviewView::Arguments::fromSale(m_entry, rows, slabMode())));
}

} // namespace orvane::paymentterms
