#pragma once

// The body every work-order preview shares: the running figure until the
// document's address is known, a failure panel with "Retry" when the preview
// could not be had, then the program's PDF view in a centred column of 700,
// or 940 once zoomed; each zoom icon of the screen's bar toggles between the two.

#include <QWidget>

class QStackedLayout;

namespace orvane::ui {
class AppText;
class PdfViewer;
class ViewerTitleBar;
}

namespace orvane::workorders {

class WoPdfFrame : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Failed, Document };

    explicit WoPdfFrame(QWidget *parent = nullptr);
    // The zoom-in and zoom-out icons on `bar` (white, 35 px), both toggling.
    void addZoomActions(ui::ViewerTitleBar *bar);

    void showLoading();
    void showFailure(const QString &message);
    void showDocument(const QString &title, const QString &address);

    State state() const { return m_state; }
    QString address() const { return m_address; }
    ui::PdfViewer *viewer() const { return m_viewer; }
    bool isZoomed() const { return m_zoomed; }
    // 700, or 940 when zoomed.
    int documentWidth() const;
    void toggleZoom();

Q_SIGNALS:
    void retryRequested();
    // The document is on screen.
    void loaded();

private:
    State m_state = State::Loading;
    bool m_zoomed = false;
    QString m_address;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    ui::AppText *m_failureText = nullptr;
    QWidget *m_documentPage = nullptr;
    ui::PdfViewer *m_viewer = nullptr;
};

} // namespace orvane::workorders
