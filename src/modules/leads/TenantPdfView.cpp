/*
 * Fetches the address of one lead's PDF and shows the document inside a page with its own title
 * bar. The constructor builds three stacked pages (waiting, failed, shown) and then calls load(),
 * which sends the request and checks the answer step by step. A good answer goes to
 * showDocument(), which creates the viewer; a bad one raises the failure panel, whose button calls
 * load() again. The zoom state and the address are kept in the page, apart from the viewer, which
 * is replaced with each document.
 */
#include "TenantPdfView.h"

#include "LeadDashboardRecords.h"
#include "core/Preferences.h"
#include "ui/BusyAnimation.h"
#include "ui/Look.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"

#include "modules/leads/LeadDashboardRecords.h"
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLeadPdf, "orvane.leads.pdf")

namespace orvane::leads {

TenantPdfView::TenantPdfView(const std::optional<QString> &leadId, QWidget *parent) : QWidget(parent), m_leadId(leadId)
{
    setObjectName(QStringLiteral("TenantPdfView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(QString(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_downloadButton = m_bar->addAction(QStringLiteral("download"), QStringLiteral("Download"));
    m_zoomIn = m_bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"));
    m_zoomOut = m_bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"));
    connect(m_downloadButton, &QToolButton::clicked, this, [this] { download(); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { toggleZoom(); });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { toggleZoom(); });
    root->addWidget(m_bar);

    auto *host = new QWidget(this);
    host->setObjectName(QStringLiteral("leadPdfBody"));
    host->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(host, ui::Look(QStringLiteral("#leadPdfBody")).fill(ui::Role::LeadPdfVeil));
    m_stack = new QStackedLayout(host);
    m_waiting = new QWidget(host);
    auto *wl = new QVBoxLayout(m_waiting);
    wl->addStretch(1);
    wl->addWidget(new ui::BusyAnimation(false, m_waiting), 0, Qt::AlignCenter);
    wl->addStretch(1);
    // The first widget added to a QStackedLayout becomes the current one, so body() already says
    // Waiting before load() runs.
    m_stack->addWidget(m_waiting);
    QPushButton *retry = nullptr;
    m_failed = ui::loadFailurePanel(QStringLiteral("The lead's PDF could not be loaded."), host, &retry);
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    m_stack->addWidget(m_failed);
    m_shown = new QWidget(host);
    auto *shownLayout = new QVBoxLayout(m_shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_shown);
    root->addWidget(host, 1);

    // Must come last: load() switches m_stack at once, and its failure path uses m_failed.
    load();
}

// Read from the visible page and not from a separate flag, so the answer cannot disagree with the
// screen. Anything that is neither shown nor failed counts as waiting.
TenantPdfView::Body TenantPdfView::body() const
{
    if (m_stack->currentWidget() == m_shown)
        return Body::Shown;
    return m_stack->currentWidget() == m_failed ? Body::Failed : Body::Waiting;
}

QString TenantPdfView::title() const { return m_bar->title(); }

void TenantPdfView::load()
{
    // Also matters for a retry, where the failure panel is still in front.
    m_stack->setCurrentWidget(m_waiting);
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("fluter"), QStringLiteral("1")},
                      {QStringLiteral("lead_id"), m_leadId.value_or(QString())}};
    // The answer may come after the page was closed and deleted. The QPointer is then null, and
    // both callbacks test it before touching the page.
    QPointer<TenantPdfView> self(this);
    // Returns a failure, or nothing when the answer is good. The order counts: the status is
    // checked before the body is parsed, and each later step relies on what the earlier one proved
    // to be present.
    ui::RequestRoad::Interpreter read = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = slaseLeadPdfFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        const SlaseLeadPdfResponse &a = *parsed->Response;
        // A missing error_code becomes an empty text, which is not "0", so it is treated as an
        // error too.
        if (a.error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, a.msg.value_or(QString()), r.body};
        if (!a.filename || !a.filename->filePath || a.filename->filePath->isEmpty())
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, QStringLiteral("Response.filename: no file"), r.body};
        if (self)
            self->showDocument(*a.filename->filePath, a.filename->fileName.value_or(QString()));
        // An address that showDocument() refuses is not reported here, because that method has
        // already raised the failure panel itself.
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSlaseLeadPdf, fields),
                         ui::RoadOptions::quiet(), std::move(read), [self](const ui::RoadFailure &f) {
                             if (!self)
                                 return;
                             ui::setLoadFailureDetail(self->m_failed, ui::RequestRoad::failureText(f));
                             self->m_stack->setCurrentWidget(self->m_failed);
                         });
}

void TenantPdfView::showDocument(const QString &path, const QString &name)
{
    // Path "files" and name "a.pdf" give "files/a.pdf". That has no scheme, so the check below
    // would refuse it.
    m_address = path + QLatin1Char('/') + name;
    m_bar->titleText()->setText(name);
    const QUrl url(m_address);
    // Only a web address of the server is shown.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        qCWarning(lcLeadPdf) << "the lead PDF answer names no web address; it is not opened";
        ui::setLoadFailureDetail(m_failed, QString());
        m_stack->setCurrentWidget(m_failed);
        return;
    }
    // After a reload the previous viewer may still exist. Deleting it also takes it out of the
    // layout, so two documents never stand together; on the first load the pointer is null and the
    // delete does nothing.
    delete m_pdf;
    m_pdf = new ui::PdfViewer(name, m_address, false, {}, m_shown);
    m_pdf->titleBar()->hide(); // this page's own bar has the buttons
    // The user may have toggled the zoom before this viewer existed, so the remembered state is
    // applied to it now.
    if (m_zoomed)
        m_pdf->zoomIn();
    m_shown->layout()->addWidget(m_pdf);
    m_stack->setCurrentWidget(m_shown);
}

void TenantPdfView::toggleZoom()
{
    m_zoomed = !m_zoomed;
    // Without a viewer only the flag changes, and showDocument() catches up later.
    if (m_pdf) {
        if (m_zoomed)
            m_pdf->zoomIn();
        else
            m_pdf->zoomOut();
    }
}

bool TenantPdfView::download()
{
    // Empty until an answer has named a file, so an early click does nothing.
    if (m_address.isEmpty())
        return false;
    return ui::SystemOpener::open(QUrl(m_address));
}

} // namespace orvane::leads
