#pragma once

// The body of every page that shows a document the server makes on request
// (the daily progress report, purchase-order, work-order and booking
// previews): a busy figure while the server makes it, the failure panel with
// the reason and "Retry" when it could not be had (never a figure that waits
// for ever), then the program's PDF view in a centred column of 700, or 940
// once zoomed; each zoom icon of the page's bar toggles between the two.
//
// The page's submit is its own: it works at once, also while the document is
// on its way or when it could not be had (the request does not need the
// preview). A page whose submit must wait for the document to be seen says
// so with holdUntilShown().
//
//     m_pane = new ui::PreviewPane(QStringLiteral("The preview could not be loaded."), this);
//     connect(m_pane, &ui::PreviewPane::retryRequested, this, &Screen::fetchPreview);
//     ... m_pane->showDocument(title, address) / m_pane->showFailure(RequestRoad::failureText(f));

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QStackedLayout;

namespace orvane::ui {

class AppText;
class PdfViewer;
class ViewerTitleBar;

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Failed, Document };
    // What shows while the server makes the document.
    enum class Waiting { RunningFigure, Spinner };

    // `failureTitle`: the panel's heading ("The preview could not be loaded.").
    explicit PreviewPane(const QString &failureTitle, QWidget *parent = nullptr, Waiting waiting = Waiting::RunningFigure);

    // The zoom-in and zoom-out icons on `bar` (white, 35 px), both toggling.
    void addZoomActions(ViewerTitleBar *bar);
    // The option for a submit that waits for the document: `submit` is off
    // until the document has loaded, and again while a new one is on its way
    // (a spent submit stays spent). Without it the pane leaves the submit alone.
    void holdUntilShown(QAbstractButton *submit);

    void showLoading();
    // The reason under the heading (empty: the heading alone).
    void showFailure(const QString &reason);
    // A new view of `address` (the old one goes) with `title`.
    PdfViewer *showDocument(const QString &title, const QString &address);

    State state() const { return m_state; }
    // The document is on screen, fully loaded.
    bool documentShown() const;
    QString address() const { return m_address; }
    PdfViewer *viewer() const;
    bool isZoomed() const { return m_zoomed; }
    // 700, or 940 when zoomed.
    int documentWidth() const;
    void toggleZoom();

Q_SIGNALS:
    void retryRequested();
    // The document is on screen.
    void loaded();

private:
    void updateSubmit();

    State m_state = State::Loading;
    bool m_zoomed = false;
    QString m_address;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    QWidget *m_documentPage = nullptr;
    QPointer<PdfViewer> m_viewer;
    QPointer<QAbstractButton> m_submit;
};

} // namespace orvane::ui
