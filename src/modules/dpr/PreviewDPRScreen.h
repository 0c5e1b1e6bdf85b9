#pragma once

#include "DprPayload.h"
#include "DprReport.h"
#include "DprVariant.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QPushButton;
class QToolButton;

namespace orvane::ui {
class PdfViewer;
class PreviewPane;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

// The server's rendering of a report before it is generated. Opening it posts
// everything the form holds to "ws-dpr-preview-html" once and shows the PDF
// the answer names (700 wide, 940 zoomed; either zoom button switches), then
// asks the server to delete that temporary file. "GENERATE DPR", after a
// confirmation, stores the report as generated and closes this page and the
// form, back to the report list. A preview that cannot be had says why and
// offers Retry; "GENERATE DPR" works at once, also before the preview has
// arrived and when it could not be had.
class PreviewDPRScreen : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        std::shared_ptr<DprReport> report; // the form's own report
        QString dprDate;                   // "yyyy-MM-dd"
        QString workTypeText;
        QString visitorsText;
        QString difficultiesText;
        std::optional<QList<DprStaffList>> dprStaffList; // the rows with a name
        QPointer<QWidget> form;                           // closed with this page after a generation
    };

    explicit PreviewDPRScreen(const Arguments &args, const DprVariant &variant = DprVariant::rcc(),
                              QWidget *parent = nullptr);

    enum class Body { Waiting, Shown, Failed };
    Body body() const;
    QString pdfUrl() const { return m_pdfUrl; }
    std::optional<QString> temporaryFileName() const { return m_temporaryFileName; }
    bool isZoomed() const { return m_zoomed; }
    int pdfWidth() const { return m_zoomed ? 940 : 700; }
    ui::PdfViewer *pdfView() const;
    QPushButton *generateButton() const { return m_generate; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }

    // Either zoom button.
    void toggleZoom();
    // The preview request (again after a failure: "Retry").
    void wsdprpreview();
    // "GENERATE DPR": the confirmation, then the generation.
    void generate();

private:
    void wsSetdprpreview();
    void showPdf();
    void showFailure(const QString &why);
    DprTexts texts() const;

    Arguments m_args;
    DprVariant m_variant;
    bool m_zoomed = false;
    QString m_pdfUrl;
    std::optional<QString> m_temporaryFileName = QString();
    bool m_tempRemoved = false;

    ui::TitleBar *m_title = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    ui::PreviewPane *m_pane = nullptr;
    QPushButton *m_generate = nullptr;
};

} // namespace orvane::dpr
