/*
 * Shows a PDF document in a scrolling view and lowers the zoom where the largest page would pass a
 * pixel budget. A status change of the document measures the pages, applies the zoom and then
 * tells the owner through onStateChanged. The zoom asked for is stored apart from the one in use,
 * so showing the pane or moving it to another screen can work out the cap afresh from the same
 * request.
 */
#include "ui/PdfPane.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>

namespace orvane::ui {

PdfPane::PdfPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdfPane"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_doc = new QPdfDocument(this);
    // Before the view lays the pages out: the zoom is within the budget by then.
    connect(m_doc, &QPdfDocument::statusChanged, this, [this] {
        measurePages();
        applyZoom();
        if (onStateChanged)
            onStateChanged();
    });
    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pdfView"));
    // Must stay after the statusChanged connection above: slots run in the order they were
    // connected, and the view makes its own connections to the document here.
    m_view->setDocument(m_doc);
    {
        // The view paints around the pages with the palette's dark colour: one grey for the whole body.
        QPalette pal = m_view->palette();
        pal.setColor(QPalette::Dark, Theme::color(Role::CardBorder));
        m_view->setPalette(pal);
        m_view->setFrameShape(QFrame::NoFrame);
    }
    // The fit modes work out a zoom from the viewport; only Custom uses the factor that
    // applyZoom() sets.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setPageSpacing(12);
    m_view->setDocumentMargins(QMargins(8, 12, 8, 12));
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] {
        if (onPageChanged)
            onPageChanged();
    });
    lay->addWidget(m_view);
}

// Closing here lets a resulting status change run its handler while the callbacks and m_view still
// exist; Qt deletes the child objects only after the members are gone.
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
    // Also covers a pane with no document yet and one that was closed: both report Loading.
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

void PdfPane::setZoomFactor(qreal factor)
{
    m_requestedZoom = factor;
    applyZoom();
}

qreal PdfPane::zoomFactor() const { return m_view->zoomFactor(); }

void PdfPane::measurePages()
{
    m_largestPage = QSizeF();
    if (m_doc->status() != QPdfDocument::Status::Ready)
        return;
    qreal largest = 0;
    for (int i = 0; i < m_doc->pageCount(); ++i) {
        const QSizeF page = m_doc->pagePointSize(i);
        // Compared by area, since the budget counts pixels: 400 x 400 points (160,000) beats 100 x
        // 900 (90,000).
        if (page.width() * page.height() > largest) {
            largest = page.width() * page.height();
            m_largestPage = page;
        }
    }
}

qreal PdfPane::pixelsPerPoint() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal perPoint = screen ? screen->logicalDotsPerInch() / 72.0 : 96.0 / 72.0;
    return perPoint * m_view->devicePixelRatioF();
}

qreal PdfPane::maxZoomFactor() const
{
    const qreal area = m_largestPage.width() * m_largestPage.height();
    if (area <= 0)
        return std::numeric_limits<qreal>::max();
    const qreal perPoint = pixelsPerPoint();
    // Pixels grow with the square of the zoom, hence the root. A page of 3000 x 3000 points at 96
    // dpi and pixel ratio 1 takes 4000 x 4000 = 16 million pixels at zoom 1; 64 / 16 = 4, so the
    // cap is 2. At pixel ratio 2 it is 1.
    return qSqrt(qreal(pixelBudget) / (area * perPoint * perPoint));
}

qint64 PdfPane::largestPagePixels() const
{
    const qreal scale = pixelsPerPoint() * zoomFactor();
    return qint64(qCeil(m_largestPage.width() * scale)) * qint64(qCeil(m_largestPage.height() * scale));
}

void PdfPane::applyZoom()
{
    // A hair under the cap: the view rounds the page to whole pixels.
    const qreal cap = maxZoomFactor() * 0.999;
    m_view->setZoomFactor(qMin(m_requestedZoom, cap));
}

void PdfPane::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    applyZoom(); // on another screen the device pixel ratio may differ
}

bool PdfPane::event(QEvent *e)
{
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::ScreenChangeInternal)
        applyZoom();
    return handled;
}

int PdfPane::currentPage() const { return m_view->pageNavigator()->currentPage(); }

void PdfPane::jumpTo(int page)
{
    QPdfPageNavigator *nav = m_view->pageNavigator();
    // An empty point means the top of the page; the navigator's own zoom is handed back so that a
    // jump changes only the position.
    nav->jump(page, QPointF(), nav->currentZoom());
}

} // namespace orvane::ui
