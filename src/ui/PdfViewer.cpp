/*
 * Shows one PDF as a page with a title bar above a stack of three faces: spinner, failure panel
 * and document. Construction builds the widgets and queues start(), which either loads a local
 * file into the pane or fetches the address and passes the received bytes on through m_buffer.
 * Both ways end in onDocumentStatus(), which turns the pane's state into Ready or Failed, and
 * setStatus() then switches the face and emits the signal. The zoom lives in m_level, m_toggle and
 * m_wide, and a change to them takes effect only through applyZoom().
 */
#include "ui/PdfViewer.h"
#include "ui/Look.h"

#include "net/NetworkHandler.h"
#include "net/RequestFailure.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/PdfPane.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace orvane::ui {

// Bounds of m_level. For a local file in the Viewer style they give factors from 1.25^-4, about
// 0.41, to 1.25^7, about 4.77.
static constexpr int kMinLevel = -4;
static constexpr int kMaxLevel = 7;
static constexpr qreal kStep = 1.25;

PdfViewer::PdfViewer(const QString &title, const QString &url, bool isFile, const QString &filePath, QWidget *parent)
    : QWidget(parent), m_title(title), m_url(url), m_isFile(isFile), m_filePath(filePath)
{
    build();
}

// m_style has to be set before build() runs, because build() decides from it on the download
// button, the pager and the column. m_url stays empty; with m_isFile true, start() never reaches
// fetch().
PdfViewer::PdfViewer(Style style, const QString &title, const QString &filePath, QWidget *parent)
    : QWidget(parent), m_title(title), m_isFile(true), m_filePath(filePath), m_style(style)
{
    build();
}

void PdfViewer::build()
{
    setObjectName(QStringLiteral("PdfViewer"));
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, Look(QStringLiteral("#PdfViewer")).fill(Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_bar = new ViewerTitleBar(m_title, this);
    connect(m_bar, &ViewerTitleBar::backClicked, this, [this] { Navigator::instance().popPage(this); });
    if (m_style == Style::Viewer) {
        QToolButton *dl = m_bar->addAction(QStringLiteral("download"), QStringLiteral("Download"), 24);
        connect(dl, &QToolButton::clicked, this, [this] { download(); });
    }
    m_zoomIn = m_bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), 35);
    connect(m_zoomIn, &QToolButton::clicked, this, &PdfViewer::zoomIn);
    m_zoomOut = m_bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), 35);
    connect(m_zoomOut, &QToolButton::clicked, this, &PdfViewer::zoomOut);
    lay->addWidget(m_bar);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    lay->addWidget(body, 1);

    // Loading.
    m_loadingPage = new QWidget(body);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    m_spinner = new RingSpinner(Qt::black, m_loadingPage);
    ll->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    // Failure.
    QPushButton *retry = nullptr;
    m_errorPage = loadFailurePanel(QStringLiteral("Failed to load document"), body, &retry);
    m_errorPage->setObjectName(QStringLiteral("pdfError"));
    connect(retry, &QPushButton::clicked, this, &PdfViewer::retry);
    m_stack->addWidget(m_errorPage);

    // The document.
    m_docPage = new QWidget(body);
    m_docPage->setObjectName(QStringLiteral("pdfPage"));
    m_docPage->setAttribute(Qt::WA_StyledBackground);
    setLook(m_docPage, Look(QStringLiteral("#pdfPage")).fill(Role::CardBorder));
    auto *dl2 = new QVBoxLayout(m_docPage);
    dl2->setContentsMargins(0, 0, 0, 0);
    dl2->setSpacing(0);
    m_column = new QWidget(m_docPage);
    auto *cl = new QVBoxLayout(m_column);
    cl->setContentsMargins(0, 0, 0, 0);
    m_pdf = new PdfPane(m_column);
    // These are plain callbacks, not signal connections, so the destructor has to clear them. The
    // -1 is out of range on purpose: it refreshes the pager text without causing another jump.
    m_pdf->onStateChanged = [this] { onDocumentStatus(); };
    m_pdf->onPageChanged = [this] { showPage(-1); };
    cl->addWidget(m_pdf);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // In a column the widget is centred at the fixed width applyZoom() gives it; without alignment
    // and with a stretch of 1 it fills the row.
    row->addWidget(m_column, 0, inColumn() ? Qt::AlignHCenter : Qt::Alignment());
    if (!inColumn())
        row->setStretch(0, 1);
    dl2->addLayout(row, 1);

    // One page at a time for a local file: a small pager under it.
    m_pager = new QWidget(m_docPage);
    m_pager->setFixedHeight(44);
    auto *pl = new QHBoxLayout(m_pager);
    pl->setAlignment(Qt::AlignCenter);
    QToolButton *prev = iconButton(QStringLiteral("chevron-left"), QStringLiteral("Previous page"), 22, Qt::black, m_pager);
    QToolButton *next = iconButton(QStringLiteral("chevron-right"), QStringLiteral("Next page"), 22, Qt::black, m_pager);
    AppText::Style ps;
    ps.fontSize = 14;
    ps.align = Qt::AlignCenter;
    m_pageText = new AppText(QString(), ps, m_pager);
    m_pageText->setMinimumWidth(80);
    pl->addWidget(prev);
    pl->addWidget(m_pageText);
    pl->addWidget(next);
    connect(prev, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    dl2->addWidget(m_pager);
    m_pager->setVisible(!inColumn());
    m_stack->addWidget(m_docPage);

    if (m_pdf)
        m_pdf->setMultiPage(inColumn());
    // Needs m_column and both zoom buttons, so it must come after they are created.
    applyZoom();
    setStatus(Status::Loading);
    // Started from the event loop, so whoever made the page can connect to loaded() first.
    QTimer::singleShot(0, this, &PdfViewer::start);
}

PdfViewer::~PdfViewer()
{
    // Disconnecting first keeps the finished handler from running on a viewer that is being
    // destroyed. The reply's own deleteLater connection stays in place.
    if (m_reply) {
        m_reply->disconnect(this);
        NetworkHandler::cancel(m_reply);
    }
    // The callbacks go before close(), so a state change while closing cannot call back here. The
    // closing must happen in this body: m_buffer dies right after it, while the pane, a child
    // widget, lives until the QWidget destructor deletes it.
    if (m_pdf) {
        m_pdf->onStateChanged = nullptr;
        m_pdf->onPageChanged = nullptr;
        m_pdf->close();
    }
}

int PdfViewer::pageCount() const { return m_pdf ? m_pdf->pageCount() : 0; }
QPdfView *PdfViewer::pdfView() const { return m_pdf ? m_pdf->view() : nullptr; }
QPdfDocument *PdfViewer::document() const { return m_pdf ? m_pdf->document() : nullptr; }
int PdfViewer::currentPage() const { return m_pdf ? m_pdf->currentPage() : 0; }

// The new status is stored first and the signals go out last, so a slot on loaded() or failed()
// sees the final status with the right face already chosen.
void PdfViewer::setStatus(Status s)
{
    m_status = s;
    switch (s) {
    case Status::Loading:
        m_stack->setCurrentWidget(m_loadingPage);
        break;
    case Status::Ready:
        applyZoom(); // the document's pages may cap the zoom
        m_stack->setCurrentWidget(m_docPage);
        showPage(-1);
        Q_EMIT loaded();
        break;
    case Status::Failed:
        m_stack->setCurrentWidget(m_errorPage);
        Q_EMIT failed();
        break;
    }
}

// Serves both the first load and a retry. The status must be back at Loading before anything is
// loaded, since onDocumentStatus() ignores reports in the other two.
void PdfViewer::start()
{
    setLoadFailureDetail(m_errorPage, QString());
    setStatus(Status::Loading);
    if (!m_pdf) {
        setStatus(Status::Failed);
        return;
    }
    m_pdf->close();
    if (m_isFile) {
        int err = 0;
        if (!m_pdf->loadFile(m_filePath, &err)) {
            qCWarning(lcUi) << "a local PDF could not be opened:" << err;
            setStatus(Status::Failed);
            return;
        }
        // Covers a document that is already ready when loadFile() returns. If the callback has
        // settled the status by then, this call does nothing and loaded() is not emitted twice.
        onDocumentStatus();
        return;
    }
    fetch();
}

void PdfViewer::fetch()
{
    // A server's document: the rules of every outside download.
    QNetworkReply *reply = NetworkHandler::startDownload(QUrl(m_url), NetworkHandler::AnswerKind::Document);
    if (!reply) {
        qCWarning(lcUi) << "a document address that is not http(s) was not fetched";
        setStatus(Status::Failed);
        return;
    }
    m_reply = reply;
    // deleteLater() only queues the deletion, so the handler connected next can still read the
    // reply.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (m_reply == reply)
            m_reply = nullptr;
        // A missing status converts to 0 and fails. Only 200 passes; a 204, for example, fails
        // even with NoError.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            qCWarning(lcUi).noquote() << "a document download failed:" << failureKindName(replyFailureKind(reply)) << "status" << status;
            setLoadFailureDetail(m_errorPage, describeReply(reply));
            setStatus(Status::Failed);
            return;
        }
        const QByteArray bytes = NetworkHandler::bodyOf(reply);
        // Asked even after an error-free 200, so that a body cut short is reported as a failure
        // and not opened as a PDF.
        if (NetworkHandler::cutForSize(reply)) {
            setLoadFailureDetail(m_errorPage, describeReply(reply));
            setStatus(Status::Failed);
            return;
        }
        openBytes(bytes);
    });
}

// The order matters: the pane lets go of the device, then the buffer is closed, because
// QBuffer::setData() has no effect on an open buffer. The pane gets only a pointer, which is why
// the buffer is a member and outlives this call.
void PdfViewer::openBytes(const QByteArray &bytes)
{
    m_pdf->close();
    m_buffer.close();
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_pdf->loadDevice(&m_buffer);
    onDocumentStatus();
}

// Runs from the pane's callback and directly after a load, so it must bear repeated calls: once
// the status has left Loading, later reports are dropped. A document that opens with no pages
// counts as failed.
void PdfViewer::onDocumentStatus()
{
    if (m_status != Status::Loading || !m_pdf)
        return;
    switch (m_pdf->state()) {
    case PdfPane::State::Ready:
        if (m_pdf->pageCount() > 0)
            setStatus(Status::Ready);
        else
            setStatus(Status::Failed);
        break;
    case PdfPane::State::Error:
        qCWarning(lcUi) << "a document is not a readable PDF:" << m_pdf->error();
        setStatus(Status::Failed);
        break;
    case PdfPane::State::Loading:
        break;
    }
}

void PdfViewer::retry()
{
    if (m_reply)
        return;
    start();
}

qreal PdfViewer::zoomFactor() const
{
    if (togglesWidth())
        return networkZoom * (m_wide ? qreal(wideWidth) / narrowWidth : 1.0);
    if (m_isFile)
        return fileZoom * qPow(kStep, m_level);
    if (m_level <= 0)
        return networkZoom * qPow(kStep, m_level);
    // The wider column carries the page with it, then the steps go on.
    return networkZoom * (qreal(wideWidth) / narrowWidth) * qPow(kStep, m_level - 1);
}

int PdfViewer::columnWidth() const
{
    if (!inColumn())
        return 0;
    return isZoomed() ? wideWidth : narrowWidth;
}

// Steps taken earlier are dropped, while m_wide is kept. For a local file in the Viewer style the
// flag has no effect, because togglesWidth() also asks for a column.
void PdfViewer::setWidthToggle(bool on)
{
    m_toggle = on;
    m_level = 0;
    applyZoom();
}

void PdfViewer::setWide(bool wide)
{
    m_wide = wide;
    applyZoom();
}

void PdfViewer::zoomIn()
{
    if (togglesWidth()) {
        setWide(!m_wide);
        return;
    }
    // Without the cap test m_level would go on rising with no visible change, and as many
    // zoom-outs would then seem to do nothing.
    if (m_level < kMaxLevel && !(m_pdf && m_pdf->zoomCapped())) {
        ++m_level;
        applyZoom();
    }
}

void PdfViewer::zoomOut()
{
    if (togglesWidth()) {
        setWide(!m_wide);
        return;
    }
    if (m_level > kMinLevel) {
        --m_level;
        applyZoom();
    }
}

// The pane gets the factor first, so that zoomCapped() below is asked after the change. The width
// is clamped to the viewer: a column of 940 becomes 800 in a viewer 800 wide, but never drops
// below 200.
void PdfViewer::applyZoom()
{
    if (m_pdf)
        m_pdf->setZoomFactor(zoomFactor());
    if (inColumn()) {
        // The column never grows past the page.
        m_column->setFixedWidth(qMin(columnWidth(), qMax(200, width())));
    }
    // Past the pixel budget a step up would change nothing.
    m_zoomIn->setEnabled(togglesWidth() || (m_level < kMaxLevel && !(m_pdf && m_pdf->zoomCapped())));
    m_zoomOut->setEnabled(togglesWidth() || m_level > kMinLevel);
}

void PdfViewer::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (inColumn())
        m_column->setFixedWidth(qMin(columnWidth(), qMax(200, width())));
}

// Pages count from 0 here and from 1 in the text: index 2 of 10 reads "3 / 10". An index out of
// range, or the current one, only refreshes the text, so the pager and the keys can pass current
// plus or minus 1 unchecked.
void PdfViewer::showPage(int page)
{
    const int count = pageCount();
    if (page >= 0 && page < count && page != currentPage())
        m_pdf->jumpTo(page);
    const int current = count > 0 ? currentPage() + 1 : 0;
    m_pageText->setText(count > 0 ? QStringLiteral("%1 / %2").arg(current).arg(count) : QString());
}

void PdfViewer::keyPressEvent(QKeyEvent *e)
{
    // In a column these keys fall through to the base class, since there the pages form one
    // continuous scroll.
    if (!inColumn() && m_status == Status::Ready) {
        if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Right) {
            showPage(currentPage() + 1);
            return;
        }
        if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_Left) {
            showPage(currentPage() - 1);
            return;
        }
    }
    if (e->matches(QKeySequence::ZoomIn)) {
        zoomIn();
        return;
    }
    if (e->matches(QKeySequence::ZoomOut)) {
        zoomOut();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool PdfViewer::download()
{
    const QUrl url(m_url);
    if (!SystemOpener::open(url)) {
        qCWarning(lcUi) << "Could not launch";
        return false;
    }
    return true;
}

} // namespace orvane::ui
