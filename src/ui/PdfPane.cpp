#include "ui/PdfPane.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

namespace orvane::ui {

PdfPane::PdfPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdfPane"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_doc = new QPdfDocument(this);
    connect(m_doc, &QPdfDocument::statusChanged, this, [this] {
        if (onStateChanged)
            onStateChanged();
    });
    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_doc);
    {
        // The view paints around the pages with the palette's dark colour: one grey for the whole body.
        QPalette pal = m_view->palette();
        pal.setColor(QPalette::Dark, QColor(0xe3, 0xe3, 0xe3));
        m_view->setPalette(pal);
        m_view->setFrameShape(QFrame::NoFrame);
    }
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setPageSpacing(12);
    m_view->setDocumentMargins(QMargins(8, 12, 8, 12));
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] {
        if (onPageChanged)
            onPageChanged();
    });
    lay->addWidget(m_view);
}

PdfPane::~PdfPane() { m_doc->close(); }

bool PdfPane::loadFile(const QString &path, int *error)
{
    const QPdfDocument::Error err = m_doc->load(path);
    if (error)
        *error = int(err);
    return err == QPdfDocument::Error::None;
}

void PdfPane::loadDevice(QIODevice *device) { m_doc->load(device); }

void PdfPane::close() { m_doc->close(); }

PdfPane::State PdfPane::state() const
{
    switch (m_doc->status()) {
    case QPdfDocument::Status::Ready:
        return State::Ready;
    case QPdfDocument::Status::Error:
        return State::Error;
    default:
        return State::Loading;
    }
}

int PdfPane::error() const { return int(m_doc->error()); }

int PdfPane::pageCount() const { return m_doc->pageCount(); }

void PdfPane::setMultiPage(bool multiPage)
{
    m_view->setPageMode(multiPage ? QPdfView::PageMode::MultiPage : QPdfView::PageMode::SinglePage);
}

void PdfPane::setZoomFactor(qreal factor) { m_view->setZoomFactor(factor); }

int PdfPane::currentPage() const { return m_view->pageNavigator()->currentPage(); }

void PdfPane::jumpTo(int page)
{
    QPdfPageNavigator *nav = m_view->pageNavigator();
    nav->jump(page, QPointF(), nav->currentZoom());
}

} // namespace orvane::ui
