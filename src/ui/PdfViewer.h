#pragma once

#include <QBuffer>
#include <QPointer>
#include <QWidget>

class QNetworkReply;
class QPdfDocument;
class QPdfView;
class QStackedLayout;
class QToolButton;

namespace orvane::ui {

class AppText;
class PdfPane;
class RingSpinner;
class ViewerTitleBar;

// The full-window page that shows one PDF: a server document (fetched through
// the process's one network manager into memory, never to disk) or a local
// file. Title bar: back, download (hands the address to the system opener),
// zoom in, zoom out. A network document stands in a centred column, 700 wide,
// 940 once zoomed in; a local file fills the page one page at a time.
// While a network document downloads a spinner shows; a failed download, a
// time-out or a file that is not a readable PDF shows "Failed to load
// document" with "Retry" instead of spinning for ever.
class PdfViewer : public QWidget {
    Q_OBJECT
public:
    enum class Status { Loading, Ready, Failed };

    PdfViewer(const QString &title, const QString &url, bool isFile = false, const QString &filePath = {},
              QWidget *parent = nullptr);

    // Viewer: as above. LocalPage: a local file shown the way a server
    // document is (the centred 700 px column, pages in one continuous scroll),
    // without the download button; both zoom buttons switch the column
    // between 700 and 940 and leave the page scale alone.
    enum class Style { Viewer, LocalPage };
    Style style() const { return m_style; }
    ~PdfViewer() override;

    QString title() const { return m_title; }
    QString url() const { return m_url; }
    bool isFile() const { return m_isFile; }
    Status status() const { return m_status; }
    int pageCount() const;

    // Zoom: each zoom-in enlarges the document, each zoom-out shrinks it
    // (within limits). For a network document the first step up widens the
    // column from 700 to 940.
    void zoomIn();
    void zoomOut();
    int zoomLevel() const { return m_level; }
    qreal zoomFactor() const;
    bool isZoomed() const { return inColumn() && (togglesWidth() ? m_wide : m_level >= 1); }
    // The previews' zoom: one flag, the column 700 wide while it is false and
    // 940 while it is true, the page following the column. Both zoom buttons
    // flip it; it holds while the document is still on its way.
    void setWidthToggle(bool on);
    void setWide(bool wide);
    // The document column's width (network documents and the local page), 0 for a local file.
    int columnWidth() const;
    // The download action: hands the address to the system opener. False when refused.
    bool download();
    void retry();

    // Qt Pdf's view and document.
    QPdfView *pdfView() const;
    QPdfDocument *document() const;
    ViewerTitleBar *titleBar() const { return m_bar; }

    static constexpr int narrowWidth = 700;
    static constexpr int wideWidth = 940;
    static constexpr qreal networkZoom = 0.75;
    static constexpr qreal fileZoom = 1.0;

Q_SIGNALS:
    // The document is on screen (previews then delete the server copy).
    void loaded();
    void failed();

protected:
    PdfViewer(Style style, const QString &title, const QString &filePath, QWidget *parent);
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void build();
    bool inColumn() const { return !m_isFile || m_style == Style::LocalPage; }
    bool togglesWidth() const { return m_style == Style::LocalPage || (m_toggle && inColumn()); }
    void start();
    void fetch();
    void openBytes(const QByteArray &bytes);
    void onDocumentStatus();
    void setStatus(Status s);
    void applyZoom();
    void showPage(int page);
    int currentPage() const;

    QString m_title;
    QString m_url;
    bool m_isFile;
    QString m_filePath;
    Status m_status = Status::Loading;
    Style m_style = Style::Viewer;
    int m_level = 0;
    bool m_toggle = false;
    bool m_wide = false; // the column flag of the toggling zoom

    ViewerTitleBar *m_bar = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_docPage = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_pager = nullptr;
    AppText *m_pageText = nullptr;
    RingSpinner *m_spinner = nullptr;
    PdfPane *m_pdf = nullptr; // document and view
    QBuffer m_buffer;
    // The download on its way.
    QPointer<QNetworkReply> m_reply;
};

} // namespace orvane::ui
