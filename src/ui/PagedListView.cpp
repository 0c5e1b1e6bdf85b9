/*
 * Shows a paged list fed by a PagedListController, either as delegate-painted rows in a QListView
 * or as card widgets in a CardScroller. The shared base listens to the controller, and answers
 * come back through deliver(), deliverFailure() or keepRows() with their ticket, so superseded
 * ones are dropped. updateState() derives what is on view from the row count and the controller's
 * flags, and is called again after a change to either. Nearing the end of the rows, or a page too
 * short to fill the view, starts a delay timer that asks for the next page; pulling past the top
 * or F5 reloads.
 */
#include "ui/PagedListView.h"

#include "ui/CardScroller.h"

#include "ui/DragScroll.h"
#include "ui/FailurePanel.h"
#include "ui/Look.h"

#include "ui/BusyAnimation.h"
#include "ui/kit/Kit.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace orvane::ui {

// ---- model -------------------------------------------------------------------

PagedListModel::PagedListModel(QObject *parent) : QAbstractListModel(parent) {}

// The list is flat: a row, asked for as a parent, has no children.
int PagedListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const QVariant &row = m_rows.at(index.row());
    switch (role) {
    case RowRole:
        return row;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_textOf ? m_textOf(row) : (row.canConvert<QString>() ? row.toString() : QString());
    default:
        return {};
    }
}

void PagedListModel::resetRows(const QList<QVariant> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void PagedListModel::appendRows(const QList<QVariant> &rows)
{
    // Qt's insert range includes its last row, so an empty page has no valid range. With 20 rows
    // in place, 20 more are announced as 20 to 39.
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void PagedListModel::setRow(int row, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = value;
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

PaintedRowDelegate::PaintedRowDelegate(int rowHeight, Painter painter, QObject *parent)
    : QStyledItemDelegate(parent), m_height(qMax(1, rowHeight)), m_painter(std::move(painter))
{
}

void PaintedRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_painter) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    p->save();
    m_painter(p, option, index);
    p->restore();
}

QSize PaintedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width() > 0 ? option.rect.width() : 100, m_height};
}

// ---- shared behaviour ----------------------------------------------------------

static const QString kFailedText = QStringLiteral("Something went wrong. Please try again.");

PagedListBase::PagedListBase(PagedListController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller ? controller : new PagedListController(this)),
      m_emptyText(QStringLiteral("No Record Found"))
{
    m_loadMoreTimer.setSingleShot(true);
    m_refreshTimer.setSingleShot(true);
    m_pullReset.setSingleShot(true);
    m_pullReset.setInterval(600);
    connect(&m_loadMoreTimer, &QTimer::timeout, this, [this] {
        // Asked again here, because a search may have begun while the timer ran.
        if (m_controller && loadMoreActive())
            m_controller->loadMore();
    });
    connect(&m_refreshTimer, &QTimer::timeout, this, &PagedListBase::refreshNow);
    connect(&m_pullReset, &QTimer::timeout, this, [this] { m_pull = 0; });
    // The controller emits stateChanged before fetchPage, so updateState() first runs with the
    // previous request's m_pendingReplace; onFetch() then sets it and runs updateState() once
    // more.
    connect(m_controller, &PagedListController::fetchPage, this, &PagedListBase::onFetch);
    connect(m_controller, &PagedListController::stateChanged, this, &PagedListBase::updateState);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *stackHost = new QWidget(this);
    m_stack = new QStackedLayout(stackHost);
    outer->addWidget(stackHost, 1);

    m_statusPage = new QWidget(stackHost);
    m_statusPage->setObjectName(QStringLiteral("pagedListStatus"));
    auto *sl = new QVBoxLayout(m_statusPage);
    sl->setAlignment(Qt::AlignCenter);
    sl->setSpacing(14);
    m_spinner = new RingSpinner(Qt::black, m_statusPage, 40, 4);
    sl->addWidget(m_spinner, 0, Qt::AlignHCenter);
    AppText::Style ts;
    ts.fontSize = 16;
    ts.align = Qt::AlignCenter;
    ts.wrap = true;
    m_statusText = new AppText(QString(), ts, m_statusPage);
    m_statusText->setObjectName(QStringLiteral("pagedListStatusText"));
    sl->addWidget(m_statusText, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_statusPage);

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("pagedListFooter"));
    m_footer->setFixedHeight(52);
    auto *fl = new QHBoxLayout(m_footer);
    fl->setAlignment(Qt::AlignCenter);
    m_footerSpinner = new RingSpinner(Qt::black, m_footer, 26, 3);
    fl->addWidget(m_footerSpinner);
    m_footerRetry = retryButton(m_footer, 120, 36);
    m_footerRetry->setObjectName(QStringLiteral("pagedListMoreRetry"));
    connect(m_footerRetry, &QPushButton::clicked, this, [this] {
        if (!m_controller)
            return;
        // A failed reload is repeated from the top. A failed further page leaves the next offset
        // in the controller, so loadMore() asks for the same page again.
        if (m_failedReplace)
            m_controller->refresh();
        else
            m_controller->loadMore();
    });
    fl->addWidget(m_footerRetry);
    // The strip floats over the bottom of the rows: showing it never resizes
    // the list (a resize would lay out and paint every row again).
    m_footer->setAttribute(Qt::WA_StyledBackground);
    setLook(m_footer, Look(QStringLiteral("#pagedListFooter")).fill(Role::VeiledSurface));
    m_footer->hide();

    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &PagedListBase::refreshNow);
}

// To be called by the subclass once its rows can be counted: updateState() at the end calls
// rowCount().
void PagedListBase::setContent(QAbstractScrollArea *content)
{
    m_content = content;
    m_stack->addWidget(content);
    content->viewport()->installEventFilter(this);
    enableDragScrolling(content);
    QScrollBar *bar = content->verticalScrollBar();
    // Both signals are needed: new rows or a taller view change the range while the position may
    // stay as it was.
    connect(bar, &QScrollBar::valueChanged, this, &PagedListBase::checkNearEnd);
    connect(bar, &QScrollBar::rangeChanged, this, &PagedListBase::checkNearEnd);
    updateState();
}

void PagedListBase::setEmptyText(const QString &text)
{
    m_emptyText = text;
    updateState();
}

QString PagedListBase::emptyText() const { return m_emptyText; }

bool PagedListBase::showsMoreRetry() const { return m_footer->isVisible() && m_footerRetry->isVisible(); }
void PagedListBase::setOwnSpinners(bool on)
{
    m_ownSpinners = on;
    updateState();
}

bool PagedListBase::pullActive() const
{
    // Pulling and paging rest while a search text is set, unless m_pagingWhileSearching allows
    // them.
    return m_pullEnabled && (m_pagingWhileSearching || !m_controller || m_controller->searchText().isEmpty());
}

bool PagedListBase::loadMoreActive() const
{
    return m_pagingWhileSearching || !m_controller || m_controller->searchText().isEmpty();
}

bool PagedListBase::isFetching() const
{
    // The delays and the measuring after an answer count too, as each may lead to the next
    // request; otherwise the list would seem idle between two pages.
    return (m_controller && m_controller->isLoading()) || m_loadMoreTimer.isActive() || m_refreshTimer.isActive()
           || m_measuresPending > 0;
}

bool PagedListBase::showsMoreSpinner() const { return m_footer->isVisible() && m_footerSpinner->isVisible(); }

void PagedListBase::refresh()
{
    if (pullActive())
        m_refreshTimer.start(m_delayMs);
}

void PagedListBase::refreshNow()
{
    m_refreshTimer.stop();
    if (!pullActive())
        return;
    m_loadMoreTimer.stop();
    if (m_controller)
        m_controller->pullRefresh();
}

// Only the rows go; the controller keeps its next offset and flags, which decide what
// updateState() shows instead.
void PagedListBase::clearRows()
{
    resetRows({});
    updateState();
    Q_EMIT rowsChanged();
}

void PagedListBase::showKeptRows(const QList<QVariant> &rows)
{
    resetRows(rows);
    updateState();
    Q_EMIT rowsChanged();
}

void PagedListBase::onFetch(const PageTicket &ticket)
{
    m_pendingReplace = ticket.replace;
    if (ticket.replace)
        m_loadMoreTimer.stop();
    updateState();
}

bool PagedListBase::deliver(const PageTicket &ticket, const std::optional<QString> &nextOffset, const QList<QVariant> &rows)
{
    if (!m_controller || !m_controller->accept(ticket, nextOffset, int(rows.size())))
        return false; // superseded: a newer request owns the list now
    m_failedReplace = false;
    if (ticket.replace) {
        resetRows(rows);
        if (m_content)
            m_content->verticalScrollBar()->setValue(0);
    } else {
        appendRows(rows);
    }
    // accept() already ran updateState() with the old rows; this run sees the new count.
    updateState();
    Q_EMIT rowsChanged();
    // Measured with the new rows in place: a page that does not fill the view
    // asks for the next one by itself, a page that does never does.
    settleLayout();
    // Counted until the measuring has run, so isFetching() stays true meanwhile. It is a count
    // because a second answer may arrive before the first timer fires. With the list as its
    // context, the timer does nothing once the list is gone.
    ++m_measuresPending;
    QTimer::singleShot(0, this, [this] {
        --m_measuresPending;
        settleLayout();
        checkNearEnd();
    });
    return true;
}

void PagedListBase::deliverFailure(const PageTicket &ticket, const QString &why)
{
    if (!m_controller || !m_controller->isCurrent(ticket))
        return;
    // Both must be set before fail(), whose stateChanged signal runs updateState() at once and
    // shows the text.
    m_failedReplace = ticket.replace;
    m_failureText = why;
    m_controller->fail(ticket);
    updateState();
}

bool PagedListBase::keepRows(const PageTicket &ticket)
{
    if (!m_controller || !m_controller->keep(ticket))
        return false;
    m_failedReplace = false;
    updateState();
    return true;
}

void PagedListBase::checkNearEnd()
{
    if (!m_controller || !m_content || m_state != State::Rows)
        return;
    // After a failure nothing is asked for automatically; otherwise a list standing at its end
    // would repeat the failing request on each scroll. A new request, as from the Retry button,
    // clears the failure.
    if (m_controller->isLoading() || !m_controller->hasMore() || m_controller->lastFailed() || !loadMoreActive())
        return;
    const QScrollBar *bar = m_content->verticalScrollBar();
    // With a maximum of 2000 and a threshold of 200, the next page is asked for from 1800 on. A
    // list that fits its view has a maximum of 0 and so is at its end at once. A running timer is
    // left alone, or steady scrolling would keep putting the request off.
    if (bar->value() >= bar->maximum() - m_threshold && !m_loadMoreTimer.isActive())
        m_loadMoreTimer.start(m_delayMs);
}

void PagedListBase::updateState()
{
    if (!m_controller)
        return;
    State s;
    const bool loading = m_controller->isLoading();
    // Rows win over everything else, so a reload or a failure leaves the old list on screen.
    // Without rows, a list that has not been asked for yet counts as loading, and a new request
    // turns a failed list back to loading, since the controller clears the flag when it starts.
    if (rowCount() > 0)
        s = State::Rows;
    else if (loading || (!m_controller->hasAnswer() && !m_controller->lastFailed()))
        s = State::Loading;
    else if (m_controller->lastFailed())
        s = State::Failed;
    else
        s = State::Empty;

    m_spinner->setVisible(s == State::Loading && m_ownSpinners);
    m_statusText->setVisible(s == State::Empty);
    m_statusText->setText(m_emptyText);
    // A failed first page is the one failure panel of the client; Retry asks
    // for the page again, as the screen asked for it.
    if (s == State::Failed) {
        FailurePanel::cover(m_statusPage, m_failureText, [this] {
            m_refreshTimer.stop();
            m_loadMoreTimer.stop();
            if (m_controller)
                m_controller->refresh();
        }, kFailedText);
    } else {
        FailurePanel::uncover(m_statusPage);
    }
    if (m_content)
        m_stack->setCurrentWidget(s == State::Rows ? static_cast<QWidget *>(m_content) : m_statusPage);

    const bool moreLoading = s == State::Rows && loading && !m_pendingReplace && m_ownSpinners;
    // Also true when a reload fails with rows still shown; the footer's Retry then reloads from
    // the top.
    const bool moreFailed = s == State::Rows && !loading && m_controller->lastFailed();
    m_footerSpinner->setVisible(moreLoading);
    m_footerRetry->setVisible(moreFailed);
    if (moreLoading || moreFailed) {
        placeFooter();
        m_footer->raise();
    }
    m_footer->setVisible(moreLoading || moreFailed);

    // m_state is set before the signal, so a slot that leads back into updateState() sees the new
    // state and the same change is not announced twice.
    if (s != m_state) {
        m_state = s;
        Q_EMIT stateChanged(s);
    }
}

void PagedListBase::placeFooter()
{
    // The footer is in no layout, so its place is worked out here: in a 600 px list the 52 px
    // strip starts at 548.
    m_footer->setGeometry(0, height() - m_footer->height(), width(), m_footer->height());
}

void PagedListBase::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFooter();
}

bool PagedListBase::eventFilter(QObject *obj, QEvent *ev)
{
    if (m_content && obj == m_content->viewport() && ev->type() == QEvent::Wheel) {
        // Pulling past the top (a few wheel notches up while at the top) refreshes.
        auto *we = static_cast<QWheelEvent *>(ev);
        const int dy = we->angleDelta().y();
        // The filter sees the event before the list scrolls, so the notch that brings the list to
        // the top does not count yet.
        if (pullActive() && m_content->verticalScrollBar()->value() == 0 && dy > 0) {
            m_pull += dy;
            m_pullReset.start();
            // A usual wheel notch is 120, so three notches reach 360. Each must follow the last
            // within 600 ms, or m_pullReset clears the sum; scrolling down or leaving the top
            // clears it too.
            if (m_pull >= 360) {
                m_pull = 0;
                refresh();
            }
        } else {
            m_pull = 0;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

// ---- PagedListView ---------------------------------------------------------------

namespace {
// A list view whose pending layout can be run at once (the scroll range is
// then right when the list decides whether it is near its end).
//
// A page appended below the last row on screen changes nothing that shows
// but the scroll bar, yet QListView repaints every visible row after laying
// out the new ones. Such an append is laid out without that repaint: the rows
// on screen stay as they are, the scroll bar repaints itself.
class RowsView : public QListView {
public:
    using QListView::QListView;
    void settle() { executeDelayedItemsLayout(); }

    void doItemsLayout() override
    {
        // The repaint is skipped only if the row count, scroll offset and viewport size are still
        // those noted at the append. Updates must also be enabled now, because the attribute is
        // cleared at the end and would switch on updates that someone else had turned off.
        const bool quiet = m_quietAppend && m_quietAppend->rows == model()->rowCount() &&
                           m_quietAppend->offset == verticalOffset() && m_quietAppend->size == viewport()->size() &&
                           viewport()->updatesEnabled();
        m_quietAppend.reset();
        if (!quiet) {
            QListView::doItemsLayout();
            return;
        }
        // Only the repaint the layout asks for is held back (nothing on screen
        // moved); updates asked for by anything else go on as usual.
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
        QListView::doItemsLayout();
        // Cleared as a bare attribute, since setUpdatesEnabled(true) would itself ask for the full
        // repaint being avoided.
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    }

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override
    {
        // A layout still pending for another reason runs first, with its repaint.
        executeDelayedItemsLayout();
        m_quietAppend.reset();
        // The model already holds the new rows, so this is the count after the append.
        const int rows = model()->rowCount(parent);
        // Holds only for rows added after the last one in a plain top-to-bottom list; elsewhere,
        // existing rows could move.
        bool below = !parent.isValid() && start > 0 && end == rows - 1 && viewMode() == ListMode &&
                     flow() == TopToBottom && !isWrapping() && viewport()->height() > 0;
        if (below) {
            const QRect last = visualRect(model()->index(start - 1, 0));
            // In a 600 px viewport without spacing, a last row whose bottom pixel is 619 puts the
            // first new row at 620, out of sight. With the bottom at 399 the new row would be
            // visible and has to be painted.
            below = last.isValid() && last.bottom() + 1 + spacing() >= viewport()->height();
        }
        QListView::rowsInserted(parent, start, end);
        // If another page arrives before this layout runs, the model's count no longer matches the
        // noted one, and the layout repaints.
        if (below)
            m_quietAppend = QuietAppend{rows, verticalOffset(), viewport()->size()};
    }
    void reset() override
    {
        m_quietAppend.reset();
        QListView::reset();
    }
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override
    {
        // Rows removed and others added could bring the count back to the noted one, so the note
        // is dropped here.
        m_quietAppend.reset();
        QListView::rowsAboutToBeRemoved(parent, start, end);
    }

private:
    struct QuietAppend {
        int rows = 0;
        int offset = 0;
        QSize size;
    };
    std::optional<QuietAppend> m_quietAppend;
};
} // namespace

void PagedListView::settleLayout() { static_cast<RowsView *>(m_view)->settle(); }

PagedListView::PagedListView(PagedListController *controller, QWidget *parent) : PagedListBase(controller, parent)
{
    setObjectName(QStringLiteral("PagedListView"));
    m_model = new PagedListModel(this);
    m_view = new RowsView(this);
    m_view->setObjectName(QStringLiteral("pagedListRows"));
    m_view->setModel(m_model);
    // The view measures one row and takes its height for all; rows of differing heights need
    // setUniformRowHeights(false).
    m_view->setUniformItemSizes(true);
    // In this mode the scroll bar counts pixels, so the threshold in checkNearEnd() is a distance
    // in pixels.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalScrollBar()->setSingleStep(24);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setMouseTracking(true);
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &i) { Q_EMIT rowClicked(i.row()); });
    connect(m_view, &QListView::activated, this, [this](const QModelIndex &i) { Q_EMIT rowClicked(i.row()); });
    setContent(m_view);
}

// The view does not take ownership of the delegate, which must live as long as the view uses it.
void PagedListView::setDelegate(QAbstractItemDelegate *delegate) { m_view->setItemDelegate(delegate); }
void PagedListView::setUniformRowHeights(bool on) { m_view->setUniformItemSizes(on); }
// The base class calls this and appendRows() from deliver() and the like, then updates the state
// and emits rowsChanged itself.
void PagedListView::resetRows(const QList<QVariant> &rows) { m_model->resetRows(rows); }
void PagedListView::appendRows(const QList<QVariant> &rows) { m_model->appendRows(rows); }

// ---- PagedCardList ---------------------------------------------------------------

PagedCardList::PagedCardList(PagedListController *controller, QWidget *parent) : PagedListBase(controller, parent)
{
    setObjectName(QStringLiteral("PagedCardList"));
    m_scroller = new CardScroller(this);
    m_scroller->setObjectName(QStringLiteral("pagedCardRows"));
    m_scroller->setBackground(Qt::white);
    setContent(m_scroller);
}

void PagedCardList::setRowFactory(Create create, Bind bind)
{
    m_scroller->setRowFactory(std::move(create), std::move(bind));
    m_scroller->layoutRows();
}

void PagedCardList::setSpacing(int px)
{
    m_scroller->setSpacing(px);
    // The rows are read out and handed to the scroller anew once the spacing is set. rowsChanged
    // is not emitted, as the rows are the same.
    m_scroller->setRows(m_scroller->rowCount() ? rows() : QList<QVariant>{});
}

void PagedCardList::setContentsPadding(int px)
{
    m_scroller->setPadding(qMax(0, px));
    m_scroller->setRows(m_scroller->rowCount() ? rows() : QList<QVariant>{});
}

QList<QVariant> PagedCardList::rows() const
{
    QList<QVariant> out;
    out.reserve(m_scroller->rowCount());
    for (int i = 0; i < m_scroller->rowCount(); ++i)
        out.append(m_scroller->rowAt(i));
    return out;
}

int PagedCardList::rowCount() const { return m_scroller->rowCount(); }
const QVariant &PagedCardList::rowAt(int row) const { return m_scroller->rowAt(row); }
// The number of rows stays the same, so the state on view does not depend on this call.
void PagedCardList::setRow(int row, const QVariant &value) { m_scroller->setRow(row, value); }
QWidget *PagedCardList::cardForRow(int row) const { return m_scroller->cardForRow(row); }
int PagedCardList::cardWidgetCount() const { return m_scroller->cardWidgetCount(); }
void PagedCardList::scrollToRow(int row) { m_scroller->scrollToRow(row); }
QAbstractScrollArea *PagedCardList::scrollArea() const { return m_scroller; }
CardScroller *PagedCardList::scroller() const { return m_scroller; }
void PagedCardList::resetRows(const QList<QVariant> &rows) { m_scroller->setRows(rows); }
void PagedCardList::appendRows(const QList<QVariant> &rows) { m_scroller->appendRows(rows); }

} // namespace orvane::ui
