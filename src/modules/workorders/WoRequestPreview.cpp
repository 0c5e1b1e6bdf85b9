/*
 * Last step of the request wizard: the server renders a preview of the order, and the user then
 * confirms and submits it. One class serves percentage and quantity orders; m_kind selects the
 * fields, the addresses and the way the submission is built, and the two small subclasses at the
 * end only fix that kind. The preview runs from the constructor or a retry, through
 * wsworkorderpreview to the frame. The submission runs from the button through a confirmation to
 * wsworkordersubmit, and on success to requestPurchaseOrderNavigate.
 */
#include "WoRequestPreview.h"

#include "WoSubmission.h"
#include "WoWidgets.h"
#include "core/Format.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/PreviewPane.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

// Only one of the two lists carries data: headings for a percentage order, items for a quantity
// order. The frame's signals are connected before the first request goes out, so neither a retry
// nor a finished document can be missed.
WoRequestPreview::WoRequestPreview(Kind kind, const WizardContext &ctx, const WoRequestHeader &header, double valueTotal,
                                   QList<WoArrHeading> headings, QList<QtyWoItems> items, const QString &objectName,
                                   QWidget *parent)
    : WizardScreen(ctx, objectName, parent, ctx.projectName.toUpper()), m_kind(kind), m_header(header),
      m_valueTotal(valueTotal), m_headings(std::move(headings)), m_items(std::move(items))
{
    m_frame = new ui::PreviewPane(QStringLiteral("The preview could not be loaded."), this);
    m_frame->addZoomActions(titleBar());
    connect(m_frame, &ui::PreviewPane::retryRequested, this, &WoRequestPreview::wsworkorderpreview);
    connect(m_frame, &ui::PreviewPane::loaded, this, &WoRequestPreview::onDocumentLoaded);
    body()->addWidget(m_frame, 1);
    m_request = blackBar(QStringLiteral("REQUEST WORK ORDER"), this);
    m_request->setObjectName(QStringLiteral("requestWorkOrder"));
    connect(m_request, &QPushButton::clicked, this, &WoRequestPreview::requestWorkOrder);
    body()->addWidget(m_request);
    wsworkorderpreview();
}

void WoRequestPreview::wsworkorderpreview()
{
    m_frame->showLoading();
    const bool percentage = m_kind == Kind::Percentage;
    const FormFields fields = percentage ? percentagePreviewFields(m_ctx, m_header, m_valueTotal, m_headings)
                                         : quantityPreviewFields(m_ctx, m_header, m_valueTotal, m_items);
    QPointer<WoRequestPreview> self(this);
    ui::RequestRoad::post(
        this, percentage ? kPreviewWoPercentage : kPreViewWoCreated, fields, ui::RoadOptions::quiet(),
        [self](const ResponseWorkorderpreview &r) {
            if (!self)
                return;
            // The reply can succeed and still carry no preview. The file name and address of an
            // earlier reply are then left as they were.
            if (!r.wo_pre_view) {
                self->m_frame->showFailure(QStringLiteral("The server sent no preview."));
                return;
            }
            // The bare name is kept besides the full address because the deletion and the
            // percentage submission need it without the path. A filePath of "tmp" and a fileName
            // of "p1.pdf" give the address "tmp/p1.pdf" and the name "p1.pdf".
            self->m_temporaryFileName = r.fileName.value_or(QString());
            self->m_pdfUrl = r.filePath.value_or(QString()) + QStringLiteral("/") + self->m_temporaryFileName;
            self->m_frame->showDocument(self->m_ctx.projectName.toUpper(), self->m_pdfUrl);
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->m_frame->showFailure(ui::RequestRoad::failureText(f));
        });
}

void WoRequestPreview::onDocumentLoaded()
{
    // The quantity review has the server's copy deleted as soon as it is on
    // screen; the percentage submission names it instead.
    if (m_kind != Kind::Quantity || m_tempRemoved || m_temporaryFileName.trimmed().isEmpty())
        return;
    m_tempRemoved = true;
    RemoveTempFile::removeRecentTempFile(m_temporaryFileName);
}

void WoRequestPreview::requestWorkOrder()
{
    QPointer<WoRequestPreview> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to request this work order?"), [self] {
        if (self)
            self->wsworkordersubmit();
    });
}

void WoRequestPreview::wsworkordersubmit()
{
    MultipartBody body;
    QString unreadable;
    // The two builders take different input. The percentage one gets the total as text and the
    // temporary file's name; the quantity one gets the number and no file name, since that file
    // may already be deleted.
    const bool ok = m_kind == Kind::Percentage
                        ? percentageSubmission(body, m_ctx, m_header, doubleText(m_valueTotal), m_headings,
                                               m_temporaryFileName, false, &unreadable)
                        : quantitySubmission(body, m_ctx, m_header, m_valueTotal, m_items, false, &unreadable);
    // A builder that fails on an attached file puts its name in `unreadable`. Nothing has been
    // sent at that point, so the user can press the button again.
    if (!ok) {
        ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(unreadable));
        return;
    }
    QPointer<WoRequestPreview> self(this);
    const QString done = m_kind == Kind::Percentage ? QStringLiteral("Request submitted successfully")
                                                    : QStringLiteral("Request submitted successfully.");
    // The callback runs on success only; it shows the message and moves on from there. The page
    // may be gone by either moment, so it is tested twice.
    sendSubmission(this, m_kind == Kind::Percentage ? kSetWoByPercentage : kSetWoByQuantity, body, m_request, [self, done] {
        if (!self)
            return;
        showSubmitted(self, done, [self] {
            if (self)
                self->requestPurchaseOrderNavigate();
        });
    });
}

// Leaves the item list empty, as the percentage paths read only the headings.
WorkOrderPercentagePreview::WorkOrderPercentagePreview(const WizardContext &ctx, const WoRequestHeader &header,
                                                       double valueTotal, const QList<WoArrHeading> &woArrData,
                                                       QWidget *parent)
    : WoRequestPreview(Kind::Percentage, ctx, header, valueTotal, woArrData, {}, QStringLiteral("WorkOrderPercentagePreview"),
                       parent)
{
}

// The reverse case: the headings stay empty and the quantity paths read only the items.
QuantityWoReviewView::QuantityWoReviewView(const WizardContext &ctx, const WoRequestHeader &header, double valueTotal,
                                           const QList<QtyWoItems> &woItems, QWidget *parent)
    : WoRequestPreview(Kind::Quantity, ctx, header, valueTotal, {}, woItems, QStringLiteral("QuantityWoReviewView"), parent)
{
}

} // namespace orvane::workorders
