#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedLayout;

namespace orvane::ui {
class PdfViewer;
}

namespace orvane::paymentterms {

// The document part of the booking previews: a spinner while the server makes
// the document, the failure panel with "Retry", or the embedded PDF viewer at
// the 700 or 940 width the page's zoom icons choose.
class PreviewDocumentPane : public QWidget {
    Q_OBJECT
public:
    enum class State { Waiting, Failed, Shown };

    PreviewDocumentPane(const QString &failureText, std::function<void()> onRetry, QWidget *parent = nullptr);
    State state() const;
    void showWaiting();
    void showFailure(const QString &why);
    // Embeds a new viewer of `address` (the old one goes) and shows it.
    ui::PdfViewer *showDocument(const QString &address);
    ui::PdfViewer *viewer() const { return m_pdf; }
    void toggleZoom();
    bool isWide() const { return m_wide; }
    int documentWidth() const;

private:
    QStackedLayout *m_stack = nullptr;
    QWidget *m_waiting = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_shown = nullptr;
    QPointer<ui::PdfViewer> m_pdf;
    bool m_wide = false;
};

} // namespace orvane::paymentterms
