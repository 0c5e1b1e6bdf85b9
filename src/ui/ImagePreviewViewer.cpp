/*
 * Shows one image by address on a page whose stack holds four alternatives: nothing to show, a
 * painted placeholder, a failure panel and a zoomable view. The constructor builds them all and
 * then starts the first fetch. From there load() and the callback it gives the image cache decide
 * the state, and setStatus() turns the state into the visible page and the signals. A retry runs
 * the same load(), with a counter telling the newest attempt from older ones. The zoomable view
 * keeps a fitted flag that decides whether a resize rescales the picture.
 */
#include "ui/ImagePreviewViewer.h"
#include "ui/Look.h"

#include "ui/ImageCache.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QDateTime>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvane::ui {

// ---- Shimmer -------------------------------------------------------------------

Shimmer::Shimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shimmer"));
    setFixedHeight(300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tick only asks for a repaint. The band's position comes from the clock, so a late tick
    // makes the sweep less smooth but not slower.
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void Shimmer::showEvent(QShowEvent *)
{
    // Each showing starts the sweep afresh, and the timer runs only between show and hide, so a
    // placeholder behind another page costs no repaints.
    m_start = QDateTime::currentMSecsSinceEpoch();
    m_timer.start();
}
void Shimmer::hideEvent(QHideEvent *) { m_timer.stop(); }

void Shimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = Theme::color(Role::Divider), highlight = Theme::color(Role::SoftTint);
    p.fillRect(rect(), Qt::white);
    // A lighter band sweeps from left to right over the base grey.
    const qreal period = 1500.0;
    const qreal t = std::fmod(double(QDateTime::currentMSecsSinceEpoch() - m_start), period) / period;
    const qreal w = width();
    // The gradient is as wide as the widget and its left end travels from -w to 2w. With w = 600
    // it covers -600..0 at t = 0, 300..900 at t = 0.5 and 1200..1800 at t = 1. At both ends only
    // the base colour is in sight, so the jump back to the start doesn't show.
    const qreal x = -w + t * 3 * w;
    QLinearGradient g(x, 0, x + w, 0);
    g.setColorAt(0.0, base);
    g.setColorAt(0.5, highlight);
    g.setColorAt(1.0, base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()).adjusted(12, 12, -12, -12), 8, 8);
}

// ---- ZoomImageView ---------------------------------------------------------------

static constexpr qreal kMaxScale = 8.0;

ZoomImageView::ZoomImageView(QWidget *parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("zoomImageView"));
    m_scene = new QGraphicsScene(this);
    setScene(m_scene);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Makes the scale() in zoomBy() keep the image point under the pointer in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    setAlignment(Qt::AlignCenter);
}

void ZoomImageView::setImage(const QImage &image)
{
    m_image = image;
    // This deletes the previous pixmap item, so m_item dangles until the next line replaces it.
    m_scene->clear();
    m_item = m_scene->addPixmap(QPixmap::fromImage(image));
    m_item->setTransformationMode(Qt::SmoothTransformation);
    // Left to itself a scene's rectangle grows but doesn't shrink, so a smaller image after a
    // larger one would keep the old scroll range.
    m_scene->setSceneRect(m_item->boundingRect());
    fit();
}

// The horizontal factor stands for both axes because fit() and zoomBy() scale them equally and
// nothing here rotates the view.
qreal ZoomImageView::scaleFactor() const { return transform().m11(); }

qreal ZoomImageView::fitScale() const
{
    if (m_image.isNull() || viewport()->width() <= 0 || viewport()->height() <= 0)
        return 1.0;
    // The smaller ratio lets both sides fit: a 2000 x 2000 image in a 1000 x 500 viewport gives
    // 0.5 and 0.25, so 0.25.
    return qMin(qreal(viewport()->width()) / m_image.width(), qreal(viewport()->height()) / m_image.height());
}

void ZoomImageView::fit()
{
    if (!m_item)
        return;
    // Contain: the whole image inside the view, centred (small images grow too).
    resetTransform();
    // scale() multiplies the current transform, so s is an absolute scale only because of the
    // reset before it.
    const qreal s = fitScale();
    scale(s, s);
    centerOn(m_item);
    m_fitted = true;
}

void ZoomImageView::zoomBy(qreal factor)
{
    if (!m_item)
        return;
    // The lower limit is the smaller of actual size and fit, so a large image can shrink to fit
    // and a small one to its own pixels. The upper limit gives way when fitting alone exceeds
    // kMaxScale: a 50 pixel square in a 1000 pixel square view fits at 20.
    const qreal minScale = qMin<qreal>(1.0, fitScale());
    const qreal target = qBound(minScale, scaleFactor() * factor, qMax(kMaxScale, fitScale()));
    // Converts the bounded target back into a relative step: at scale 7 a factor of 1.25 asks for
    // 8.75, is held to 8, and f becomes 8/7.
    const qreal f = target / scaleFactor();
    scale(f, f);
    m_fitted = false;
}

void ZoomImageView::wheelEvent(QWheelEvent *e)
{
    const int dy = e->angleDelta().y();
    // A purely horizontal wheel movement scrolls as usual instead of zooming.
    if (dy == 0) {
        QGraphicsView::wheelEvent(e);
        return;
    }
    // The power makes equal movements up and down cancel out, and many small deltas add up to one
    // large one. A usual notch of 120 gives about 1.2.
    zoomBy(std::pow(1.0015, dy));
    e->accept();
}

void ZoomImageView::resizeEvent(QResizeEvent *e)
{
    QGraphicsView::resizeEvent(e);
    // A fitted picture follows the new size, while a zoom the user chose is left alone.
    if (m_fitted)
        fit();
}

void ZoomImageView::mouseDoubleClickEvent(QMouseEvent *) { fit(); }

void ZoomImageView::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::ZoomIn) || e->key() == Qt::Key_Plus) {
        zoomBy(1.25);
        return;
    }
    if (e->matches(QKeySequence::ZoomOut) || e->key() == Qt::Key_Minus) {
        // 0.8 is the inverse of the 1.25 above, so one step out undoes one step in unless a limit
        // cut it short.
        zoomBy(0.8);
        return;
    }
    if (e->key() == Qt::Key_0) {
        fit();
        return;
    }
    QGraphicsView::keyPressEvent(e);
}

// ---- ImagePreviewViewer ------------------------------------------------------------

ImagePreviewViewer::ImagePreviewViewer(const QString &title, const QString &url, QWidget *parent)
    : QWidget(parent), m_title(title), m_url(url.trimmed())
{
    setObjectName(QStringLiteral("ImagePreviewViewer"));
    // A plain QWidget subclass needs this attribute to paint a style sheet background. The
    // selector below must match the object name, and it keeps the fill off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, Look(QStringLiteral("#ImagePreviewViewer")).fill(Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ViewerTitleBar(title, this);
    connect(m_bar, &ViewerTitleBar::backClicked, this, [this] { Navigator::instance().popPage(this); });
    QToolButton *dl = m_bar->addAction(QStringLiteral("download"), QStringLiteral("Download"), 24);
    connect(dl, &QToolButton::clicked, this, &ImagePreviewViewer::download);
    lay->addWidget(m_bar);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    lay->addWidget(body, 1);

    m_emptyPage = new QWidget(body);
    auto *nl = new QVBoxLayout(m_emptyPage);
    AppText::Style ns;
    ns.fontSize = 16;
    ns.align = Qt::AlignCenter;
    nl->addWidget(new AppText(QStringLiteral("No Record Found"), ns, m_emptyPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_emptyPage);

    m_loadingPage = new QWidget(body);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new Shimmer(m_loadingPage), 0, Qt::AlignVCenter);
    m_stack->addWidget(m_loadingPage);

    QPushButton *retry = nullptr;
    m_errorPage = loadFailurePanel(QStringLiteral("Failed to load image"), body, &retry);
    m_errorPage->setObjectName(QStringLiteral("imageError"));
    connect(retry, &QPushButton::clicked, this, &ImagePreviewViewer::retry);
    m_stack->addWidget(m_errorPage);

    m_view = new ZoomImageView(body);
    m_stack->addWidget(m_view);

    // This has to stay last: load() switches the stack at once, so the pages must already exist.
    load();
}

// The new status is stored before any signal goes out, so a slot that calls status() sees it. Only
// Ready and Failed emit.
void ImagePreviewViewer::setStatus(Status s)
{
    m_status = s;
    switch (s) {
    case Status::NoAddress:
        m_stack->setCurrentWidget(m_emptyPage);
        break;
    case Status::Loading:
        m_stack->setCurrentWidget(m_loadingPage);
        break;
    case Status::Ready:
        m_stack->setCurrentWidget(m_view);
        // setImage() fitted the picture while another page was in front, when the viewport may not
        // have had its final size, so the fit is repeated here.
        m_view->fit();
        Q_EMIT loaded();
        break;
    case Status::Failed:
        m_stack->setCurrentWidget(m_errorPage);
        Q_EMIT failed();
        break;
    }
}

void ImagePreviewViewer::load()
{
    if (m_url.isEmpty()) {
        setStatus(Status::NoAddress);
        return;
    }
    setStatus(Status::Loading);
    // The callback carries its own copy of the number. If a retry raises the counter to 2 while
    // attempt 1 is pending, the answer to 1 no longer matches and is dropped.
    const quint64 attempt = ++m_attempt;
    ImageCache::instance().fetch(QUrl(m_url), this, [this, attempt](const QImage &img) {
        if (attempt != m_attempt)
            return; // an older attempt
        if (img.isNull()) {
            // The detail is filled in before the panel comes to the front.
            setLoadFailureDetail(m_errorPage, ImageCache::instance().failureOf(QUrl(m_url)));
            setStatus(Status::Failed);
            return;
        }
        // The image goes in before the status changes, so receivers of loaded() find it in the
        // view.
        m_view->setImage(img);
        setStatus(Status::Ready);
    });
}

void ImagePreviewViewer::retry() { load(); }

void ImagePreviewViewer::download()
{
    if (m_url.isEmpty())
        return;
    // An address that does not open says so in a snack bar over this page.
    QPointer<ImagePreviewViewer> self(this);
    // The callback holds a QPointer rather than a bare pointer, because the page may be gone by
    // the time it runs.
    SystemOpener::open(QUrl(m_url), [self] {
        if (self)
            SnackBar::showMessage(self, QStringLiteral("Could not launch download link"), 4000);
    });
}

} // namespace orvane::ui
