/*
 * Switches one widget between three stacked pages: a busy animation, a failure panel with a retry
 * button, and a PDF viewer. The owner drives it through showLoading, showFailure and showDocument,
 * and m_state follows the page on top. The frame fetches nothing itself; a click on the retry
 * button only goes out as retryRequested. The zoom flag is kept here and not just in the viewer,
 * so it outlives a replaced document and can be toggled before one exists.
 */
#include "WoPdfFrame.h"

#include "ui/BusyAnimation.h"
#include "ui/PdfViewer.h"
#include "ui/kit/Kit.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::workorders {

WoPdfFrame::WoPdfFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("woPdfFrame"));
    m_stack = new QStackedLayout(this);
    m_loadingPage = new QWidget(this);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    ll->addWidget(new ui::BusyAnimation(false, m_loadingPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    QPushButton *retry = nullptr;
    m_failurePage = ui::loadFailurePanel(QStringLiteral("The preview could not be loaded."), this, &retry);
    m_failurePage->setObjectName(QStringLiteral("woPreviewFailure"));
    // findChild gives null when the panel holds no AppText, hence the check in showFailure.
    m_failureText = m_failurePage->findChild<ui::AppText *>();
    connect(retry, &QPushButton::clicked, this, &WoPdfFrame::retryRequested);
    m_stack->addWidget(m_failurePage);

    m_documentPage = new QWidget(this);
    auto *dl = new QVBoxLayout(m_documentPage);
    dl->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_documentPage);
    m_stack->setCurrentWidget(m_loadingPage);
}

void WoPdfFrame::addZoomActions(ui::ViewerTitleBar *bar)
{
    QToolButton *in = bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), 35);
    in->setObjectName(QStringLiteral("zoomIn"));
    QToolButton *out = bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), 35);
    out->setObjectName(QStringLiteral("zoomOut"));
    connect(in, &QToolButton::clicked, this, &WoPdfFrame::toggleZoom);
    connect(out, &QToolButton::clicked, this, &WoPdfFrame::toggleZoom);
}

void WoPdfFrame::showLoading()
{
    m_state = State::Loading;
    m_stack->setCurrentWidget(m_loadingPage);
}

void WoPdfFrame::showFailure(const QString &message)
{
    m_state = State::Failed;
    // An empty message leaves the panel's present text, which is the constructor's sentence or the
    // last failure shown.
    if (m_failureText && !message.isEmpty())
        m_failureText->setText(message);
    m_stack->setCurrentWidget(m_failurePage);
}

void WoPdfFrame::showDocument(const QString &title, const QString &address)
{
    if (m_viewer) {
        // The old viewer is only destroyed once control is back in the event loop, so it is hidden
        // now to keep it from sharing the page with the new one.
        m_viewer->hide();
        m_viewer->deleteLater();
    }
    m_address = address;
    m_viewer = new ui::PdfViewer(title, address, false, QString(), m_documentPage);
    // The screen's own bar carries back and zoom.
    m_viewer->titleBar()->hide();
    if (m_zoomed)
        m_viewer->zoomIn();
    connect(m_viewer, &ui::PdfViewer::loaded, this, &WoPdfFrame::loaded);
    m_documentPage->layout()->addWidget(m_viewer);
    m_state = State::Document;
    m_stack->setCurrentWidget(m_documentPage);
}

int WoPdfFrame::documentWidth() const { return m_zoomed ? ui::PdfViewer::wideWidth : ui::PdfViewer::narrowWidth; }

void WoPdfFrame::toggleZoom()
{
    m_zoomed = !m_zoomed;
    if (!m_viewer)
        return;
    // Zooming in is one step, but zooming out repeats until the viewer reports that it is no
    // longer zoomed, so that it ends in agreement with m_zoomed.
    if (m_zoomed && !m_viewer->isZoomed())
        m_viewer->zoomIn();
    else if (!m_zoomed)
        while (m_viewer->isZoomed())
            m_viewer->zoomOut();
}

} // namespace orvane::workorders
