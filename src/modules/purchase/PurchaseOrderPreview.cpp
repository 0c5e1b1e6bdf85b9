/*
 * Shows a purchase order as rendered by the server and, once the user confirms, sends the order
 * itself. The constructor builds the bar, the pane and the request button, then asks for the
 * preview at once. The answer sets the temporary file name, which both the removal call and the
 * submission use later. Request callbacks hold a QPointer, since the page can be closed while a
 * request is running. After a successful submission the page waits for its message to close,
 * stores a preference flag and pops itself.
 */
#include "modules/purchase/PurchaseOrderPreview.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/PurchaseRules.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "net/NetworkHandler.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/PreviewPane.h"
#include "ui/TitleBar.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::purchase {

PurchaseOrderPreview::PurchaseOrderPreview(const Request &request, QWidget *parent) : QWidget(parent), m_request(request)
{
    setObjectName(QStringLiteral("PurchaseOrderPreview"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#PurchaseOrderPreview")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *zoomIn = m_bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), 35);
    zoomIn->setObjectName(QStringLiteral("zoomIn"));
    connect(zoomIn, &QToolButton::clicked, this, &PurchaseOrderPreview::toggleZoom);
    QToolButton *zoomOut = m_bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), 35);
    zoomOut->setObjectName(QStringLiteral("zoomOut"));
    connect(zoomOut, &QToolButton::clicked, this, &PurchaseOrderPreview::toggleZoom);
    lay->addWidget(m_bar);

    // The preview, or why it could not be had (with Retry): never a figure
    // that waits for ever.
    m_pane = new ui::PreviewPane(QStringLiteral("The purchase order preview could not be loaded."), this);
    // Retry runs the whole request again, so a new answer replaces the file name and the address
    // as well as the document on screen.
    connect(m_pane, &ui::PreviewPane::retryRequested, this, &PurchaseOrderPreview::wsPurchaseOrderPreview);
    connect(m_pane, &ui::PreviewPane::loaded, this, &PurchaseOrderPreview::documentLoaded);
    lay->addWidget(m_pane, 1);

    QList<QPushButton *> buttons;
    lay->addWidget(blackBottomBar({QStringLiteral("REQUEST PURCHASE ORDER")}, &buttons, this, 40));
    // first() needs a non-empty list, so blackBottomBar must have filled it from the single
    // caption above.
    m_requestButton = buttons.first();
    m_requestButton->setObjectName(QStringLiteral("requestPurchaseOrder"));
    connect(m_requestButton, &QPushButton::clicked, this, &PurchaseOrderPreview::confirmRequest);

    // Comes last because the load writes to m_pane, which has to exist by then.
    wsPurchaseOrderPreview();
}

QString PurchaseOrderPreview::title() const
{
    return m_request.projectName.toUpper() + QStringLiteral(" - PURCHASE ORDER PREVIEW");
}

int PurchaseOrderPreview::documentWidth() const
{
    return m_zoomed ? ui::PdfViewer::wideWidth : ui::PdfViewer::narrowWidth;
}

void PurchaseOrderPreview::wsPurchaseOrderPreview()
{
    // submitPurchaseOrder describes the same order again, so a change to a shared field belongs in
    // both places. The two sets differ: here slab_id is empty and fluter is sent, while the
    // submission takes slab_id from the first selected slab and adds the temporary file name and
    // the documents.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_request.projectId},
                            {QStringLiteral("towar_id"), m_request.towerId},
                            {QStringLiteral("total_amount"), requestTotalText(m_request.totalAmount)},
                            {QStringLiteral("supplier_for"), QStringLiteral("2")},
                            {QStringLiteral("remarks"), m_request.remarks},
                            {QStringLiteral("booking_details_json"), m_request.rowsJson},
                            {QStringLiteral("slab_selected"), slabSelectedJson(m_request.selectedSlabs)},
                            {QStringLiteral("slab_id"), QString()},
                            {QStringLiteral("fluter"), QStringLiteral("1")}};
    m_pane->showLoading();
    // Becomes null when the page is destroyed, so a late answer is dropped instead of reaching a
    // deleted widget.
    QPointer<PurchaseOrderPreview> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kReviewPoStructure, fields),
                         ui::RoadOptions::quiet(),
                         rootInterpreter<GetPoPreviewHtml>(&getPurchaseOrderPreviewHtmlFromJson,
                                                           [self](const ResponseGetPoPreviewHtml &answer) {
                                                               if (self)
                                                                   self->showPreview(answer);
                                                           }),
                         [self](const ui::RoadFailure &f) {
                             if (self)
                                 self->m_pane->showFailure(ui::RequestRoad::failureText(f));
                         });
}

void PurchaseOrderPreview::showPreview(const ResponseGetPoPreviewHtml &answer)
{
    // The content is only tested here; what the viewer gets is the address built below. Returning
    // early leaves the file name and address of an earlier answer as they were.
    if (!answer.po_preview.content) {
        // An answer without a preview to show.
        m_pane->showFailure(QStringLiteral("The server sent no preview."));
        return;
    }
    m_tempFile = answer.fileName.value_or(QString());
    // Cleared before showDocument, so that the loaded signal for this document finds the flag down
    // and its file is removed too.
    m_removalSent = false;
    // The file name is a server value inside an address: encoded.
    m_pdfAddress = answer.filePath.value_or(QString()) + QStringLiteral("/")
                   + QString::fromUtf8(QUrl::toPercentEncoding(m_tempFile));
    ui::PdfViewer *viewer = m_pane->showDocument(QStringLiteral("PURCHASE ORDER PREVIEW"), m_pdfAddress);
    viewer->setWidthToggle(true);
    // The page keeps the zoom state, so a document loaded again through Retry opens at the width
    // chosen before.
    viewer->setWide(m_zoomed);
    m_viewer = viewer;
    Q_EMIT previewShown();
}

// Runs on the pane's loaded signal and asks for the removal once per answer. The flag goes up
// before the call, so a repeated signal does nothing; a name that is empty or only spaces sends
// nothing.
void PurchaseOrderPreview::documentLoaded()
{
    // The backend keeps the rendered file only until it has been shown once.
    if (m_removalSent || m_tempFile.trimmed().isEmpty())
        return;
    m_removalSent = true;
    RemoveTempFile::removeRecentTempFile(m_tempFile);
}

void PurchaseOrderPreview::toggleZoom()
{
    m_zoomed = !m_zoomed;
    // Until a preview has been shown there is no viewer to resize; the flag is kept and
    // showPreview applies it.
    if (m_viewer)
        m_viewer->setWide(m_zoomed);
}

void PurchaseOrderPreview::confirmRequest()
{
    if (!m_requestButton->isEnabled())
        return; // no preview on screen yet, or the order is sent
    QPointer<PurchaseOrderPreview> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to request an purchase order?"), [self] {
        if (self)
            self->submitPurchaseOrder();
    });
}

// Reached through the confirmation. The button is tested again because its state can change
// between the question and the answer.
void PurchaseOrderPreview::submitPurchaseOrder()
{
    if (!m_requestButton->isEnabled())
        return; // on its way, or sent
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("project_id"), m_request.projectId);
    body.addField(QStringLiteral("towar_id"), m_request.towerId);
    body.addField(QStringLiteral("total_amount"), requestTotalText(m_request.totalAmount));
    body.addField(QStringLiteral("supplier_for"), QStringLiteral("2"));
    body.addField(QStringLiteral("remarks"), m_request.remarks);
    body.addField(QStringLiteral("booking_details_json"), m_request.rowsJson);
    body.addField(QStringLiteral("slab_selected"), slabSelectedJson(m_request.selectedSlabs));
    // With no slab selected the field goes out empty. With several, only the first one's id is
    // sent here, while slab_selected is built from the whole list.
    body.addField(QStringLiteral("slab_id"),
                  m_request.selectedSlabs.isEmpty() ? QString() : m_request.selectedSlabs.first().slab_id.value_or(QString()));
    body.addField(QStringLiteral("temporary_file_name"), m_tempFile);
    // The documents share one field name. A file that cannot be added stops the submission before
    // the request starts, so no order leaves with only part of its documents, and the button is
    // left as it was for another try.
    for (const QString &path : std::as_const(m_request.documents)) {
        const QString name = QFileInfo(path).fileName();
        if (!body.addLocalFile(QStringLiteral("po_document[]"), path, uploadContentType(name))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(name));
            return;
        }
    }
    QPointer<PurchaseOrderPreview> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::multipartSender(kSetRccBookingDetails, body),
        // The status decides (HTTP 200 alone), not the body: the server has
        // stored the order whatever it wrote, and a second press would order
        // it twice. A readable refusal still says why.
        ui::RoadOptions().button(m_requestButton).only200().bodyNotRead(), ui::RequestRoad::acknowledgement([self] {
            if (!self)
                return;
            // The road has spent the button: the order is sent once.
            // The loading dialog has gone; the result shows on the next turn.
            QTimer::singleShot(0, self, [self] {
                if (!self)
                    return;
                // The flow is finished however the message closes (CLOSE,
                // Escape, a tap beside it): the form closes too, so the same
                // order cannot be requested from it again.
                ui::MessageAlert *alert = ui::MessageAlert::show(self, QStringLiteral("Request submitted successfully."));
                ui::RequestRoad::afterMessage(alert, [self] {
                    if (self)
                        self->RequestPurchaseOrderNavigate();
                });
            });
        }),
        [self](const ui::RoadFailure &failure) {
            if (self)
                ui::MessageAlert::show(self, ui::RequestRoad::failureText(failure));
        });
}

// Leaves the page once the success message has closed. The flag is stored before the pop, so it
// can already be read when another page takes over; it is the text "true", not a boolean.
void PurchaseOrderPreview::RequestPurchaseOrderNavigate()
{
    Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
    ui::Navigator::instance().popPage(this);
}

} // namespace orvane::purchase
