#pragma once

// The last step of a purchase-order request: the backend renders the request
// as a PDF ("ws-review-po-structure"), the screen shows it, and "REQUEST
// PURCHASE ORDER" uploads the request with its documents
// ("ws-set-rcc-booking-details"). After a successful upload it marks the flow
// as finished (flagRedirectToWorkProgress "true") and closes; the form then
// closes too. A preview that cannot be had says why and offers Retry; "REQUEST
// PURCHASE ORDER" works at once, also before the preview has arrived and when
// it could not be had (the upload then names no temporary file).

#include "modules/purchase/PurchaseRecords.h"
#include "ui/PdfViewer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace orvane::ui {
class PreviewPane;
class ViewerTitleBar;
} // namespace orvane::ui

namespace orvane::purchase {

class PurchaseOrderPreview : public QWidget {
    Q_OBJECT
public:
    struct Request {
        QString projectId;
        QString towerId;
        QString projectName;
        QString rowsJson;  // the material list, sent as booking_details_json
        QString remarks;
        double totalAmount = 0;
        QList<SlabDetail> selectedSlabs; // in list order
        QStringList documents;           // local paths
    };
    explicit PurchaseOrderPreview(const Request &request, QWidget *parent = nullptr);

    const Request &request() const { return m_request; }
    QString title() const;
    // The rendered preview's address and temporary file ("" until it arrived).
    QString pdfAddress() const { return m_pdfAddress; }
    QString temporaryFileName() const { return m_tempFile; }
    bool zoomed() const { return m_zoomed; }
    // The width of the document box: 700, or 940 while zoomed.
    int documentWidth() const;
    ui::PdfViewer *viewer() const { return m_viewer; }
    // The body: the preview, the figure while it is made, or why it could not be had.
    ui::PreviewPane *pane() const { return m_pane; }
    QPushButton *requestButton() const { return m_requestButton; }
    ui::ViewerTitleBar *titleBar() const { return m_bar; }

    void wsPurchaseOrderPreview();
    // Both zoom buttons switch between the two widths.
    void toggleZoom();
    // "REQUEST PURCHASE ORDER": the confirmation, then the upload.
    void confirmRequest();
    void submitPurchaseOrder();
    void RequestPurchaseOrderNavigate();

Q_SIGNALS:
    void previewShown();

private:
    void showPreview(const ResponseGetPoPreviewHtml &answer);
    void documentLoaded();

    Request m_request;
    QString m_pdfAddress;
    QString m_tempFile;
    bool m_zoomed = false;
    bool m_removalSent = false;
    ui::ViewerTitleBar *m_bar = nullptr;
    ui::PreviewPane *m_pane = nullptr;
    QPointer<ui::PdfViewer> m_viewer;
    QPushButton *m_requestButton = nullptr;
};

} // namespace orvane::purchase
