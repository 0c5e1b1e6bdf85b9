#pragma once

// The document and view of a PdfViewer, on Qt Pdf.

#include <QWidget>
#include <functional>

class QIODevice;
class QPdfDocument;
class QPdfView;

namespace orvane::ui {

class PdfPane : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Ready, Error };

    explicit PdfPane(QWidget *parent);
    ~PdfPane() override;

    QPdfView *view() const { return m_view; }
    QPdfDocument *document() const { return m_doc; }
    // Opens a local file; false (with the reader's error number) when it cannot.
    bool loadFile(const QString &path, int *error);
    // Reads the document from `device`, which stays open while it is shown.
    void loadDevice(QIODevice *device);
    void close();
    State state() const;
    int error() const;
    int pageCount() const;
    // All pages in one scroll, or one page at a time.
    void setMultiPage(bool multiPage);
    // Qt Pdf renders each page whole, at its zoomed size times the device
    // pixel ratio: a page is never rendered above pixelBudget pixels. The
    // zoom asked for is capped where the largest page would pass it (a small
    // file can name pages of 5 x 5 m); zoomFactor() is the zoom in use.
    static constexpr qint64 pixelBudget = 64LL * 1000 * 1000;
    void setZoomFactor(qreal factor);
    qreal zoomFactor() const;
    // The largest zoom within the budget at the current device pixel ratio
    // (unbounded before a document is there).
    qreal maxZoomFactor() const;
    bool zoomCapped() const { return m_requestedZoom > maxZoomFactor(); }
    // The pixels the largest page takes when rendered at the zoom in use.
    qint64 largestPagePixels() const;
    int currentPage() const;
    void jumpTo(int page);

    std::function<void()> onStateChanged; // the document's state changed
    std::function<void()> onPageChanged;  // the page shown changed

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    void measurePages();
    void applyZoom();
    // Device pixels of one point at zoom 1, as Qt Pdf's view lays pages out.
    qreal pixelsPerPoint() const;

    qreal m_requestedZoom = 1.0;
    QSizeF m_largestPage; // in points, the page of the largest area
    QPdfDocument *m_doc = nullptr;
    QPdfView *m_view = nullptr;
};

} // namespace orvane::ui
