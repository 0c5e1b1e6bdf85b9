#pragma once

// A booking waiting for approval: the server-made document of the booking
// (ws-template-flat-sell-after; its temporary file is deleted on the server
// once it has loaded) with "REJECT BOOKING" and "APPROVE BOOKING", which ask
// first and then send the decision (ws-set-flat-status). One loading dialog
// runs while the decision is on its way and closes on every outcome.
//
// Opened with BookingPreviewArgs (Paymentterms.h) and the project context.

#include "modules/booking/BookingRecords.h"
#include "ui/PreviewPane.h"
#include "ui/PdfViewer.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::paymentterms {

class BookingPreview : public QWidget {
    Q_OBJECT
public:
    BookingPreview(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                   const booking::FlatBuyerRequestRef &record, QWidget *parent = nullptr);

    QString title() const;
    QString previewAddress() const { return m_address; }
    QString temporaryFileName() const { return m_tempName; }
    QString parkingMessage() const { return m_parking; }
    QString status() const { return m_status; }
    QString remark() const { return m_remark; }
    enum class Body { Waiting, Shown, Failed };
    Body body() const;
    ui::PdfViewer *viewer() const { return m_document->viewer(); }
    void toggleZoom() { m_document->toggleZoom(); }
    int documentWidth() const { return m_document->documentWidth(); }

    // What taps do: the two questions, and what their YES sends.
    void approve();
    void reject();
    void setRemark(const QString &text) { m_remark = text; }
    void fetchSetApproveReject();

private:
    void fetchBookingTemplate();
    void showFailure(const QString &why);
    void showDocument();
    void documentLoaded();
    void decided(const QString &message);
    void closeWithBeneath();

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    booking::FlatBuyerRequestRef m_record;
    QString m_address, m_tempName, m_parking;
    QString m_status;
    QString m_remark;
    bool m_tempRemoved = false;
    ui::TitleBar *m_bar = nullptr;
    ui::PreviewPane *m_document = nullptr;
};

} // namespace orvane::paymentterms
