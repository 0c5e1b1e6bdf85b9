#pragma once

// The last step of a request: the server's preview PDF of the whole order
// and "REQUEST WORK ORDER", which submits it and unwinds the wizard to the
// project hub. Two configured screens of one class:
//
// | | WorkOrderPercentagePreview | QuantityWoReviewView |
// |---|---|---|
// | preview | ws-preview-wo-percentage | ws-pre-view-wo-created |
// | submission | ws-set-wo-by-percentage with temporary_file_name | ws-set-wo-by-quantity without it |
// | temporary file | never deleted (the submission names it) | deleted once the PDF has loaded |
// | success text | "Request submitted successfully" | "Request submitted successfully." |
//
// A preview that cannot be had says why and offers Retry; "REQUEST WORK
// ORDER" works at once, also before the preview has arrived and when it could
// not be had (the percentage request then names no temporary file).

#include "WizardScreen.h"
#include "WoRequestInput.h"
#include "WoRequestRecords.h"

class QPushButton;

namespace orvane::ui {
class PreviewPane;
}

namespace orvane::workorders {

class WoRequestPreview : public WizardScreen {
    Q_OBJECT
public:
    enum class Kind { Percentage, Quantity };
    Kind kind() const { return m_kind; }
    QString pdfUrl() const { return m_pdfUrl; }
    QString temporaryFileName() const { return m_temporaryFileName; }
    ui::PreviewPane *frame() const { return m_frame; }
    QPushButton *requestButton() const { return m_request; }

    void wsworkorderpreview();
    // "REQUEST WORK ORDER": the confirmation, then the submission.
    void requestWorkOrder();

protected:
    WoRequestPreview(Kind kind, const WizardContext &ctx, const WoRequestHeader &header, double valueTotal,
                     QList<WoArrHeading> headings, QList<QtyWoItems> items, const QString &objectName, QWidget *parent);

private:
    void wsworkordersubmit();
    void onDocumentLoaded();

    Kind m_kind;
    WoRequestHeader m_header;
    double m_valueTotal;
    QList<WoArrHeading> m_headings;
    QList<QtyWoItems> m_items;
    QString m_pdfUrl;
    QString m_temporaryFileName;
    bool m_tempRemoved = false;
    ui::PreviewPane *m_frame = nullptr;
    QPushButton *m_request = nullptr;
};

class WorkOrderPercentagePreview : public WoRequestPreview {
    Q_OBJECT
public:
    WorkOrderPercentagePreview(const WizardContext &ctx, const WoRequestHeader &header, double valueTotal,
                               const QList<WoArrHeading> &woArrData, QWidget *parent = nullptr);
};

class QuantityWoReviewView : public WoRequestPreview {
    Q_OBJECT
public:
    QuantityWoReviewView(const WizardContext &ctx, const WoRequestHeader &header, double valueTotal,
                         const QList<QtyWoItems> &woItems, QWidget *parent = nullptr);
};

} // namespace orvane::workorders
