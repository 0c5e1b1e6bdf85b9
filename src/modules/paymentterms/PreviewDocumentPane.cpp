/*
 * Shows one of three pages in a stacked layout: a spinner, a failure panel with a retry button, or
 * an embedded PDF viewer. The owner drives it through the show methods, and a retry only calls
 * back to the owner. The zoom choice is kept apart from the viewer, so it carries over from one
 * document to the next.
 */
#include "modules/paymentterms/PreviewDocumentPane.h"

#include "ui/BusyAnimation.h"
#include "ui/PdfViewer.h"
#include "ui/kit/Kit.h"
#include "ui/TitleBar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::paymentterms {

PreviewDocumentPane::PreviewDocumentPane(const QString &failureText, std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_waiting = new QWidget(this);
    auto *wl = new QVBoxLayout(m_waiting);
    wl->addWidget(new ui::RingSpinner(Qt::black, m_waiting), 0, Qt::AlignCenter);
    m_stack->addWidget(m_waiting);
    QPushButton *retry = nullptr;
    m_failed = ui::loadFailurePanel(failureText, this, &retry);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    m_stack->addWidget(m_failed);
    m_shown = new QWidget(this);
    auto *sl = new QHBoxLayout(m_shown);
    sl->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_shown);
}

// There is no separate state field: the page on top is the state. A new pane reports Waiting,
// because the first widget added to a stacked layout becomes the current one.
PreviewDocumentPane::State PreviewDocumentPane::state() const
{
    if (m_stack->currentWidget() == m_shown)
        return State::Shown;
    if (m_stack->currentWidget() == m_failed)
        return State::Failed;
    return State::Waiting;
}

void PreviewDocumentPane::showWaiting() { m_stack->setCurrentWidget(m_waiting); }

void PreviewDocumentPane::showFailure(const QString &why)
{
    ui::setLoadFailureDetail(m_failed, why);
    m_stack->setCurrentWidget(m_failed);
}

ui::PdfViewer *PreviewDocumentPane::showDocument(const QString &address)
{
    // Deleting the old viewer also takes it out of the layout, so two never stand side by side.
    delete m_pdf;
    m_pdf = new ui::PdfViewer(QString(), address, false, {}, m_shown);
    m_pdf->titleBar()->hide(); // the page's own bar has the zoom icons
    if (m_wide)
        m_pdf->zoomIn();
    m_shown->layout()->addWidget(m_pdf);
    m_stack->setCurrentWidget(m_shown);
    return m_pdf;
}

void PreviewDocumentPane::toggleZoom()
{
    // The flag flips even without a viewer, and showDocument() then applies it to the next one.
    m_wide = !m_wide;
    if (m_pdf) {
        if (m_wide)
            m_pdf->zoomIn();
        else
            m_pdf->zoomOut();
    }
}

int PreviewDocumentPane::documentWidth() const
{
    return m_wide ? ui::PdfViewer::wideWidth : ui::PdfViewer::narrowWidth;
}

} // namespace orvane::paymentterms
