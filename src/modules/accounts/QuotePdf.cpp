#include "modules/accounts/QuotePdf.h"

#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoDeliveryRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QTimer>
#include <QVBoxLayout>

namespace orvane::accounts {

QuotePdf::QuotePdf(const QString &orderId, QWidget *parent) : QWidget(parent), m_orderId(orderId)
{
    setObjectName(QStringLiteral("QuotePdf"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The viewer's own bar while the answer is awaited: the back arrow, and the
    // download and zoom icons in their places (they do nothing until the
    // viewer with the document takes this page's place).
    auto *bar = new ui::ViewerTitleBar(QString(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    bar->addAction(QStringLiteral("download"), QStringLiteral("Download"), 24);
    bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), 35);
    bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), 35);
    lay->addWidget(bar);
    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->addStretch();
    m_spinner = new ui::RingSpinner(Qt::black, m_body);
    body->addWidget(m_spinner, 0, Qt::AlignCenter);
    body->addStretch();
    lay->addWidget(m_body, 1);
    QTimer::singleShot(0, this, [this] { fetchPoVendorQuotationPdf(); });
}

void QuotePdf::fetchPoVendorQuotationPdf()
{
    m_spinner->show();
    QPointer<QuotePdf> self(this);
    ui::RequestRoad::post(
        this, kPoVendorQuotationPdf, FormFields{{QStringLiteral("order_id"), m_orderId}}, ui::RoadOptions::quiet(),
        [self](const PoVendorQuotationPdfResponse &r) {
            if (!self || ui::Navigator::instance().current() != self)
                return;
            // The viewer takes this page's place; its download goes through
            // the system opener's address check.
            auto *viewer = new ui::PdfViewer(r.quote_file_name.value_or(QString()), r.quote_file_path.value_or(QString()));
            viewer->setWidthToggle(true); // both zoom buttons switch 700 / 940
            ui::Navigator::instance().replace(viewer);
        },
        [self](const ui::RoadFailure &f) {
            // Not the spinner for ever: why, and Retry.
            if (!self || f.kind == ui::RoadFailure::NoSession)
                return;
            self->m_spinner->hide();
            ui::FailurePanel::cover(self->m_body, f, [self] {
                if (self)
                    self->fetchPoVendorQuotationPdf();
            }, QStringLiteral("The quotation could not be loaded."));
        });
}

} // namespace orvane::accounts
