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
    void setZoomFactor(qreal factor);
    int currentPage() const;
    void jumpTo(int page);

    std::function<void()> onStateChanged; // the document's state changed
    std::function<void()> onPageChanged;  // the page shown changed

private:
    QPdfDocument *m_doc = nullptr;
    QPdfView *m_view = nullptr;
};

} // namespace orvane::ui
