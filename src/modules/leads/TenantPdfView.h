#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QStackedLayout;
class QToolButton;

namespace orvane::ui {
class PdfViewer;
class ViewerTitleBar;
} // namespace orvane::ui

namespace orvane::leads {

// The server's PDF of one sales lead ("ws-slaseLeadPdf", a preview with
// fluter "1"): the running figure while the answer is on its way, then the
// document at filePath + "/" + fileName, 700 wide or 940 (either zoom button
// switches), with a download through the system opener. The page asks once;
// a failed answer shows the failure panel with "Retry" instead of the
// running figure for ever. The server's file is left where it is.
class TenantPdfView : public QWidget {
    Q_OBJECT
public:
    explicit TenantPdfView(const std::optional<QString> &leadId, QWidget *parent = nullptr);

    enum class Body { Waiting, Shown, Failed };
    Body body() const;
    QString title() const;
    QString address() const { return m_address; }
    bool isZoomed() const { return m_zoomed; }
    int documentWidth() const { return m_zoomed ? 940 : 700; }
    ui::PdfViewer *viewer() const { return m_pdf; }
    QToolButton *downloadButton() const { return m_downloadButton; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }

    void toggleZoom();
    bool download();
    void load();

private:
    void showDocument(const QString &path, const QString &name);

    std::optional<QString> m_leadId;
    QString m_address;
    bool m_zoomed = false;
    ui::ViewerTitleBar *m_bar = nullptr;
    QToolButton *m_downloadButton = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_waiting = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_shown = nullptr;
    ui::PdfViewer *m_pdf = nullptr;
};

} // namespace orvane::leads
