/*
 * Switches a stacked layout between a waiting page, a failure page and a page that holds a PDF
 * view, with the owning page deciding which one shows. The owner calls showLoading(),
 * showFailure() or showDocument(), and Retry on the failure page comes back to it as
 * retryRequested(). Each switch sets m_state before updateSubmit(), which turns a held button on
 * or off from that state and the view's own status. The zoom choice belongs to the pane, so it
 * outlives any single view.
 */
#include "ui/PreviewPane.h"

#include "ui/BusyAnimation.h"
#include "ui/PdfViewer.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::ui {

PreviewPane::PreviewPane(const QString &failureTitle, QWidget *parent, Waiting waiting) : QWidget(parent)
{
    setObjectName(QStringLiteral("previewPane"));
    m_stack = new QStackedLayout(this);
    m_loadingPage = new QWidget(this);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    if (waiting == Waiting::RunningFigure)
        ll->addWidget(new BusyAnimation(false, m_loadingPage), 0, Qt::AlignCenter);
    else
        ll->addWidget(new RingSpinner(Qt::black, m_loadingPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    QPushButton *retry = nullptr;
    m_failurePage = loadFailurePanel(failureTitle, this, &retry);
    m_failurePage->setObjectName(QStringLiteral("previewFailure"));
    connect(retry, &QPushButton::clicked, this, &PreviewPane::retryRequested);
    m_stack->addWidget(m_failurePage);

    m_documentPage = new QWidget(this);
    auto *dl = new QVBoxLayout(m_documentPage);
    dl->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_documentPage);
    m_stack->setCurrentWidget(m_loadingPage);
}

void PreviewPane::addZoomActions(ViewerTitleBar *bar)
{
    QToolButton *in = bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), 35);
    in->setObjectName(QStringLiteral("zoomIn"));
    QToolButton *out = bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), 35);
    out->setObjectName(QStringLiteral("zoomOut"));
    connect(in, &QToolButton::clicked, this, &PreviewPane::toggleZoom);
    connect(out, &QToolButton::clicked, this, &PreviewPane::toggleZoom);
}

void PreviewPane::holdUntilShown(QAbstractButton *submit)
{
    m_submit = submit;
    updateSubmit();
}

// The state is checked as well as the view, because showLoading() and showFailure() keep the
// previous view, which may still be Ready behind the page now in front.
bool PreviewPane::documentShown() const
{
    return m_state == State::Document && m_viewer && m_viewer->status() == PdfViewer::Status::Ready;
}

void PreviewPane::updateSubmit()
{
    // Null unless holdUntilShown() was called, and again once the button is destroyed.
    if (m_submit)
        m_submit->setEnabled(documentShown());
}

void PreviewPane::showLoading()
{
    m_state = State::Loading;
    m_stack->setCurrentWidget(m_loadingPage);
    updateSubmit();
}

void PreviewPane::showFailure(const QString &reason)
{
    m_state = State::Failed;
    setLoadFailureDetail(m_failurePage, reason);
    m_stack->setCurrentWidget(m_failurePage);
    updateSubmit();
}

PdfViewer *PreviewPane::showDocument(const QString &title, const QString &address)
{
    // The old view lives until the event loop deletes it, so it is hidden now to keep it from
    // appearing beside its successor.
    if (m_viewer) {
        m_viewer->hide();
        m_viewer->deleteLater();
    }
    m_address = address;
    m_viewer = new PdfViewer(title, address, false, QString(), m_documentPage);
    // The page's own bar carries back and zoom.
    m_viewer->titleBar()->hide();
    // A zoom chosen earlier, even before there was a view, carries over to the new document.
    if (m_zoomed)
        m_viewer->zoomIn();
    // The view says why when the document itself cannot be had, with its own Retry.
    connect(m_viewer, &PdfViewer::loaded, this, [this] {
        // The held button is brought up to date first, so listeners to loaded() find it already
        // on.
        updateSubmit();
        Q_EMIT loaded();
    });
    connect(m_viewer, &PdfViewer::failed, this, &PreviewPane::updateSubmit);
    m_documentPage->layout()->addWidget(m_viewer);
    m_state = State::Document;
    m_stack->setCurrentWidget(m_documentPage);
    updateSubmit();
    return m_viewer;
}

PdfViewer *PreviewPane::viewer() const { return m_viewer.data(); }

int PreviewPane::documentWidth() const { return m_zoomed ? PdfViewer::wideWidth : PdfViewer::narrowWidth; }

void PreviewPane::toggleZoom()
{
    m_zoomed = !m_zoomed;
    if (!m_viewer)
        return;
    // Zooming in is one step, taken only if the view is not zoomed already; zooming out repeats
    // until the view reports that it is no longer zoomed.
    if (m_zoomed && !m_viewer->isZoomed())
        m_viewer->zoomIn();
    else if (!m_zoomed)
        while (m_viewer->isZoomed())
            m_viewer->zoomOut();
}

} // namespace orvane::ui
