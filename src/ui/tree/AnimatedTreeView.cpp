/*
 * Shows a tree as a flat list of rows and draws them itself through a row delegate. A change in
 * the controller leads to rebuild(), which walks the tree, starts or turns round the animation of
 * a branch whose open state flipped, hands the rows to the model and has relayout() work out the
 * row tops. While a branch moves, its child rows are not in the model: a block drawn under the
 * branch row grows or shrinks until tick() drops it and rebuilds. Painting, hit tests and the
 * scroll range read the same tops, so a change of row height must be followed by relayout().
 */
#include "ui/tree/AnimatedTreeView.h"

#include "ui/TapAccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace orvane::ui {

// ---- model -------------------------------------------------------------

TreeFlatModel::TreeFlatModel(QObject *parent) : QAbstractListModel(parent) {}

void TreeFlatModel::setRows(QList<TreeEntryPtr> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TreeFlatModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TreeFlatModel::data(const QModelIndex &index, int role) const
{
    const TreeEntryPtr e = entry(index.row());
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_textOf ? m_textOf(e->node) : QString();
    case LevelRole: return e->level;
    case ExpandedRole: return e->isExpanded;
    case HasChildrenRole: return e->hasChildren;
    default: break;
    }
    return {};
}

// ---- delegate ----------------------------------------------------------

void TreeRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TreeFlatModel *>(index.model());
    if (!model)
        return;
    if (const TreeEntryPtr e = model->entry(index.row()))
        const_cast<TreeRowDelegate *>(this)->paintRow(p, option.rect, *e, TreeRowState{});
}

QSize TreeRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), rowHeight());
}

// ---- view --------------------------------------------------------------

AnimatedTreeView::AnimatedTreeView(QWidget *parent) : QAbstractItemView(parent), m_model(new TreeFlatModel(this))
{
    setModel(m_model);
    // The view keeps a current row but no selection, which is why the current index is set with
    // NoUpdate further down.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setAutoScroll(false);
    setFocusPolicy(Qt::StrongFocus);
    TapAccessible::setRole(this, QAccessible::Tree); // its rows are drawn, not widgets
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &AnimatedTreeView::tick);
    m_clock.start();
}

AnimatedTreeView::~AnimatedTreeView()
{
    m_target.reset();
    m_ticker.stop();
}

void AnimatedTreeView::setController(TreeController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &TreeController::changed, this, &AnimatedTreeView::rebuild);
    // Running blocks belong to the old controller's nodes. They go before rebuild(), whose walk
    // does not enter a branch that still has an animation.
    m_anims.clear();
    rebuild();
}

void AnimatedTreeView::setRowDelegate(TreeRowDelegate *delegate)
{
    m_delegate = delegate;
    setItemDelegate(delegate);
    // Another delegate may bring another row height, so the tops are worked out again and not just
    // repainted.
    relayout();
}

void AnimatedTreeView::setIndentGuide(const ConnectingLinesGuide &guide)
{
    if (guide == m_guide)
        return;
    m_guide = guide;
    viewport()->update();
}

void AnimatedTreeView::setContentWidth(int width)
{
    if (width == m_contentWidth)
        return;
    m_contentWidth = width;
    updateGeometries();
    viewport()->update();
    Q_EMIT rowsLaidOut();
}

// Rows are at least as wide as the viewport: a content width of 200 in a viewport of 500 gives
// 500, and 800 gives 800 with a horizontal scroll range of 300.
int AnimatedTreeView::contentWidth() const { return std::max(m_contentWidth, viewport()->width()); }

int AnimatedTreeView::rowHeight() const { return m_delegate ? m_delegate->rowHeight() : 50; }

int AnimatedTreeView::rowOf(const TreeNode *node) const
{
    const auto &rows = m_model->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->node == node)
            return i;
    return -1;
}

TreeEntryPtr AnimatedTreeView::entryOf(const TreeNode *node) const { return m_model->entry(rowOf(node)); }

QList<TreeEntryPtr> AnimatedTreeView::animatingBlock(const TreeNode *node) const
{
    const auto it = m_anims.constFind(node);
    return it == m_anims.cend() ? QList<TreeEntryPtr>{} : it->block;
}

// A node at rest answers 1.0 whether it is open or closed, so the value alone does not tell that a
// branch is open.
qreal AnimatedTreeView::animationValue(const TreeNode *node) const
{
    const auto it = m_anims.constFind(node);
    return it == m_anims.cend() ? 1.0 : it->value;
}

void AnimatedTreeView::finishAnimations()
{
    if (m_anims.isEmpty())
        return;
    m_anims.clear();
    // Dropping the animations is not enough: the child rows of an opening branch are not in the
    // model until a rebuild walks into it.
    rebuild();
}

QList<TreeEntryPtr> AnimatedTreeView::buildSubtree(const TreeEntryPtr &entry) const
{
    QList<TreeEntryPtr> out;
    if (!m_controller)
        return out;
    m_controller->depthFirstTraversal([&out](const TreeEntryPtr &e) { out << e; }, {}, entry);
    // The cap limits both the drawing and the height of the moving block. A longer branch shows
    // its remaining rows only when the rebuild at the end of the animation puts the real ones in.
    if (out.size() > maxAnimatedRows)
        out.resize(maxAnimatedRows);
    return out;
}

void AnimatedTreeView::startAnimation(const TreeEntryPtr &entry)
{
    auto it = m_anims.find(entry->node);
    if (it != m_anims.end()) {
        // A second toggle while the branch moves: back the other way from where it stands.
        it->forward = entry->isExpanded;
        it->entry = entry;
        return;
    }
    Anim a;
    a.entry = entry;
    a.forward = entry->isExpanded;
    // An opening block starts at no height and a closing one at its full height, so the first
    // frame continues from what was on screen.
    a.value = a.forward ? 0.0 : 1.0;
    a.block = buildSubtree(entry);
    m_anims.insert(entry->node, std::move(a));
}

// Brings rows, animations, hover-independent drag state and current row in line with the
// controller. Animations are found by comparing each node's open state with the one stored by the
// last rebuild, so a node seen for the first time appears without moving.
void AnimatedTreeView::rebuild()
{
    // Resetting the model clears the current index, and row numbers may shift, so the current row
    // is remembered by its node and looked up again afterwards.
    const TreeNode *focusNode = nullptr;
    if (const TreeEntryPtr cur = m_model->entry(currentIndex().row()))
        focusNode = cur->node;

    // Every row shown, with whether it is open (a node without a state here
    // has no row).
    QList<TreeEntryPtr> rows;
    QHash<const TreeNode *, bool> states;
    if (m_controller) {
        const QHash<const TreeNode *, bool> old = m_expansionStates;
        rows.reserve(m_model->rows().size());
        states.reserve(old.size());
        // startAnimation() has to run for an entry before the second function is asked about it.
        // Otherwise an opening branch would be walked into at once, and its children would be
        // listed as real rows as well as drawn in the block.
        m_controller->depthFirstTraversal(
            [&](const TreeEntryPtr &e) {
                rows << e;
                states.insert(e->node, e->isExpanded);
                const auto it = old.constFind(e->node);
                if (it != old.cend() && *it != e->isExpanded)
                    startAnimation(e);
                m_folders.setState(e->node, e->hasChildren ? FolderButton::State(e->isExpanded) : FolderButton::State());
            },
            [this](const TreeEntry &e) { return !m_anims.contains(e.node) && e.isExpanded; });
    }
    // A branch whose row is gone stops moving (its row can no longer finish it).
    for (auto it = m_anims.begin(); it != m_anims.end();) {
        if (!states.contains(it.key()))
            it = m_anims.erase(it);
        else
            ++it;
    }
    // The new states are stored before the drag checks below, which use them to ask whether a node
    // still has a row.
    m_expansionStates = std::move(states);
    m_model->setRows(std::move(rows));

    if (m_target && !m_expansionStates.contains(m_target->node()))
        m_target.reset(); // its timer goes with it
    if (m_drag) {
        if (!m_expansionStates.contains(m_drag->node)) {
            m_drag.reset();
        } else if (m_drag->overNode && !m_expansionStates.contains(m_drag->overNode)) {
            m_drag->overNode = nullptr;
        }
    }
    // If the node lost its row, for instance because a branch above it closed, no current row is
    // set again.
    if (focusNode) {
        const int r = rowOf(focusNode);
        if (r >= 0)
            selectionModel()->setCurrentIndex(m_model->index(r), QItemSelectionModel::NoUpdate);
    }
    relayout();
    ensureTicking();
    Q_EMIT rowsRebuilt();
}

// The height includes the block moving under the row. With rows of 50, a block of 4 and a value of
// 0.5 it is 50 + 100 = 150.
int AnimatedTreeView::rowHeightAt(int row) const
{
    const TreeEntryPtr e = m_model->entry(row);
    if (!e)
        return 0;
    if (m_drag && m_drag->node == e->node)
        return 0; // nothing is left in place while a row is dragged
    const int rh = rowHeight();
    const auto it = m_anims.constFind(e->node);
    if (it == m_anims.cend())
        return rh;
    return rh + int(std::lround(it->block.size() * rh * std::clamp(it->value, 0.0, 1.0)));
}

void AnimatedTreeView::relayout()
{
    const int n = int(m_model->rows().size());
    // One entry more than there are rows: the last holds the total height. Three resting rows of
    // 50 give 0, 50, 100, 150. The tops must be complete before updateGeometries(), which takes
    // the scroll range from that last entry.
    m_tops.resize(n + 1);
    int y = 0;
    for (int i = 0; i < n; ++i) {
        m_tops[i] = y;
        y += rowHeightAt(i);
    }
    m_tops[n] = y;
    updateGeometries();
    viewport()->update();
    Q_EMIT rowsLaidOut();
}

int AnimatedTreeView::contentHeight() const { return m_tops.isEmpty() ? 0 : m_tops.last(); }

int AnimatedTreeView::rowTop(int row) const { return row >= 0 && row < m_tops.size() ? m_tops.at(row) : 0; }

void AnimatedTreeView::ensureTicking()
{
    if ((!m_anims.isEmpty() || m_folders.animating()) && !m_ticker.isActive()) {
        // The clock runs on while the ticker is stopped. Without this line the first tick would
        // count the whole idle time and could finish the animation in one step.
        m_lastTick = m_clock.elapsed();
        m_ticker.start();
    }
}

void AnimatedTreeView::tick()
{
    const qint64 now = m_clock.elapsed();
    // The step follows the time really passed, so a late tick moves further and the animation does
    // not take longer.
    const qreal step = qreal(now - m_lastTick) / durationMs;
    m_lastTick = now;
    bool done = false;
    for (auto it = m_anims.begin(); it != m_anims.end(); ++it) {
        it->value = std::clamp(it->value + (it->forward ? step : -step), 0.0, 1.0);
        if ((it->forward && it->value >= 1.0) || (!it->forward && it->value <= 0.0))
            done = true;
    }
    // Finished animations are removed before the rebuild, because its walk enters an open branch
    // only when no animation is left for it. Branches still moving keep their blocks. The open
    // states have not changed, so the rebuild does not start the finished ones again.
    if (done) {
        for (auto it = m_anims.begin(); it != m_anims.end();) {
            if ((it->forward && it->value >= 1.0) || (!it->forward && it->value <= 0.0))
                it = m_anims.erase(it);
            else
                ++it;
        }
        rebuild(); // the real rows take the block's place
    } else if (!m_anims.isEmpty()) {
        relayout();
    } else {
        // Only folder buttons are moving here. They do not change row heights, so a repaint is
        // enough.
        viewport()->update();
    }
    if (m_anims.isEmpty() && !m_folders.animating())
        m_ticker.stop();
}

// Takes a y in content coordinates, with the scroll offset already added, and gives -1 above the
// first row and below the last. A hit in a moving block gives the branch row, with `inBlock` set.
int AnimatedTreeView::rowAtContentY(int y, bool *inBlock) const
{
    if (inBlock)
        *inBlock = false;
    if (y < 0 || m_tops.size() < 2 || y >= m_tops.last())
        return -1;
    // Finds the last row whose top is not below y, leaving out the closing total. For tops 0, 50,
    // 100, 150 and y = 70 it stops at 100, which gives row 1. If row 1 is being dragged the tops
    // are 0, 50, 50, 100, and y = 60 gives row 2.
    const auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend() - 1, y);
    int row = int(it - m_tops.cbegin()) - 1;
    // Rows of no height (the dragged one) are never hit.
    while (row >= 0 && rowHeightAt(row) == 0)
        --row;
    if (row < 0)
        return -1;
    if (inBlock)
        *inBlock = y >= m_tops.at(row) + rowHeight();
    return row;
}

// The rectangle is in viewport coordinates and covers the row alone, not the block moving under
// it.
QRect AnimatedTreeView::rowRect(int row) const
{
    return QRect(-horizontalOffset(), rowTop(row) - verticalOffset(), contentWidth(), rowHeight());
}

QList<AnimatedTreeView::PaintedRow> AnimatedTreeView::rowsBetween(int yFrom, int yTo) const
{
    QList<PaintedRow> out;
    const int n = int(m_model->rows().size());
    if (n == 0)
        return out;
    const int rh = rowHeight();
    // Starts at the row that holds yFrom, even if that row itself is scrolled out, since its
    // moving block may still reach into view.
    auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend() - 1, yFrom);
    int row = std::max(0, int(it - m_tops.cbegin()) - 1);
    for (; row < n && m_tops.at(row) < yTo; ++row) {
        const int h = rowHeightAt(row);
        if (h == 0)
            continue;
        const int top = m_tops.at(row);
        const TreeEntryPtr e = m_model->entry(row);
        out << PaintedRow{e, top, rh, false, top, top + rh};
        const auto anim = m_anims.constFind(e->node);
        if (anim == m_anims.cend())
            continue;
        const int blockTop = top + rh;
        const int blockBottom = top + h;
        for (int k = 0; k < anim->block.size(); ++k) {
            const int kt = blockTop + k * rh;
            if (kt >= blockBottom || kt >= yTo)
                break;
            if (kt + rh <= yFrom)
                continue;
            // The block is uncovered from its top, and its last row is cut at the block's end.
            // With rows of 50, a block of 4 and a value of 0.6, the block is 120 high: two rows
            // show whole and the third shows 20 pixels.
            out << PaintedRow{anim->block.at(k), kt, rh, true, kt, std::min(kt + rh, blockBottom)};
        }
    }
    return out;
}

// Keeps the image under the pointer at the point where the row was grabbed: grabbed 15 below its
// top, with the pointer now at y = 140, the image starts at 125.
QPoint AnimatedTreeView::dragImageTopLeft() const { return m_drag ? m_drag->pointer - m_drag->grabOffset : QPoint(); }

// ---- QAbstractItemView ----------------------------------------------------

QRect AnimatedTreeView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model->rows().size())
        return {};
    return rowRect(index.row());
}

// Ignores the hint and scrolls no further than needed. For a row at 400 to 450 below a viewport of
// 300 the new value is 150; a row already whole in view moves nothing.
void AnimatedTreeView::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid())
        return;
    const int top = rowTop(index.row());
    const int bottom = top + rowHeight();
    QScrollBar *v = verticalScrollBar();
    if (top < v->value())
        v->setValue(top);
    else if (bottom > v->value() + viewport()->height())
        v->setValue(bottom - viewport()->height());
}

QModelIndex AnimatedTreeView::indexAt(const QPoint &point) const
{
    bool inBlock = false;
    const int row = rowAtContentY(point.y() + verticalOffset(), &inBlock);
    // Rows of a moving block have no index, so they cannot be hovered, pressed or tapped.
    if (row < 0 || inBlock)
        return {};
    return m_model->index(row);
}

// Leaves the current row where it is: the base class cannot move it by arrow keys, so such keys
// have an effect on rows only through the delegate's rowKeyPressed().
QModelIndex AnimatedTreeView::moveCursor(CursorAction, Qt::KeyboardModifiers) { return currentIndex(); }
int AnimatedTreeView::horizontalOffset() const { return horizontalScrollBar()->value(); }
int AnimatedTreeView::verticalOffset() const { return verticalScrollBar()->value(); }
bool AnimatedTreeView::isIndexHidden(const QModelIndex &) const { return false; }
void AnimatedTreeView::setSelection(const QRect &, QItemSelectionModel::SelectionFlags) {}

QRegion AnimatedTreeView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion r;
    for (const QModelIndex &i : selection.indexes())
        r += visualRect(i);
    return r;
}

void AnimatedTreeView::updateGeometries()
{
    QScrollBar *v = verticalScrollBar();
    v->setSingleStep(std::max(1, rowHeight() / 2));
    v->setPageStep(std::max(1, viewport()->height()));
    // A content of 1000 in a viewport of 300 scrolls from 0 to 700; content that fits gets the
    // range 0 to 0.
    v->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    QScrollBar *h = horizontalScrollBar();
    h->setSingleStep(20);
    h->setPageStep(std::max(1, viewport()->width()));
    h->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void AnimatedTreeView::scrollContentsBy(int, int)
{
    // Rows move with the offsets, but the image of a dragged row is placed in viewport
    // coordinates, so the viewport is repainted whole and its pixels are not shifted.
    viewport()->update();
    Q_EMIT rowsLaidOut();
}

void AnimatedTreeView::resizeEvent(QResizeEvent *e)
{
    QAbstractItemView::resizeEvent(e);
    updateGeometries();
    Q_EMIT rowsLaidOut();
}

bool AnimatedTreeView::viewportEvent(QEvent *e)
{
    // The rows show their own tips (see the delegate); the model has none.
    if (e->type() == QEvent::ToolTip || e->type() == QEvent::WhatsThis)
        return true;
    if (e->type() == QEvent::Leave && !m_drag)
        setHover(nullptr, {}); // the pointer left the rows: no strip stays behind
    return QAbstractItemView::viewportEvent(e);
}

// ---- painting ------------------------------------------------------------

void AnimatedTreeView::paintEvent(QPaintEvent *)
{
    if (!m_delegate)
        return;
    QPainter p(viewport());
    const int vOff = verticalOffset();
    const int hOff = horizontalOffset();
    const int width = contentWidth();
    const int currentRow = currentIndex().row();
    const TreeNode *focusNode = currentRow >= 0 ? m_model->entry(currentRow)->node : nullptr;
    for (const PaintedRow &r : rowsBetween(vOff, vOff + viewport()->height())) {
        const QRect rect(-hOff, r.top - vOff, width, r.height);
        TreeRowState state;
        state.virtualRow = r.virtualRow;
        // Rows of a moving block are drawn plain: hover, focus and drop marks belong to real rows.
        if (!r.virtualRow) {
            state.hovered = !m_drag && m_hover == r.entry->node;
            state.mouse = m_hoverPos - rect.topLeft();
            state.focused = focusNode == r.entry->node && hasFocus();
            if (m_drag && m_drag->overNode == r.entry->node) {
                state.dropHighlighted = true;
                if (m_target && m_target->node() == r.entry->node && m_target->details())
                    state.dropMarker = dropZoneOf(*m_target->details());
            }
        }
        p.save();
        p.setClipRect(QRect(-hOff, r.clipTop - vOff, width, r.clipBottom - r.clipTop));
        m_delegate->paintRow(&p, rect, *r.entry, state);
        p.restore();
    }
    // Painted last so that the image lies over the rows. The dragged row is still in the model,
    // only with no height, so its entry can be found by node.
    if (m_drag) {
        const TreeEntryPtr e = entryOf(m_drag->node);
        if (e) {
            p.setOpacity(1.0);
            m_delegate->paintDragFeedback(&p, QRect(dragImageTopLeft(), m_drag->feedback), *e);
        }
    }
}

// ---- pointer and keys ----------------------------------------------------

void AnimatedTreeView::setHover(const TreeNode *node, const QPoint &pos)
{
    const bool changed = node != m_hover;
    m_hover = node;
    m_hoverPos = pos;
    // The delegate hears of the pointer leaving only on the change from a row to none, so the two
    // leave handlers do not report it twice.
    if (changed && !node && m_delegate)
        m_delegate->hoverLeft();
    // Repaints even when the row is the same, because the pointer's place within the row is part
    // of what the delegate is given to draw.
    viewport()->update();
}

void AnimatedTreeView::mousePressEvent(QMouseEvent *e)
{
    if (m_drag || e->button() != Qt::LeftButton || !m_delegate)
        return;
    const QModelIndex idx = indexAt(e->position().toPoint());
    m_pressNode = nullptr;
    m_pressTaken = false;
    if (!idx.isValid())
        return;
    const TreeEntryPtr entry = m_model->entry(idx.row());
    const QRect r = rowRect(idx.row());
    m_pressNode = entry->node;
    m_pressPos = e->position().toPoint();
    // If the delegate takes the press, neither a drag nor a tap can follow from it, and the
    // release goes to rowReleased().
    m_pressTaken = m_delegate->rowPressed(entry, m_pressPos - r.topLeft(), r);
}

void AnimatedTreeView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (m_drag) {
        dragMove(pos);
        return;
    }
    if ((e->buttons() & Qt::LeftButton) && m_pressNode && !m_pressTaken && m_delegate) {
        // The press is remembered by node, since a rebuild between press and move may have shifted
        // or removed the row.
        const int row = rowOf(m_pressNode);
        const TreeEntryPtr entry = m_model->entry(row);
        const QPoint d = pos - m_pressPos;
        // Only a vertical movement starts a drag.
        if (entry && m_delegate->canDrag(*entry) && std::abs(d.y()) >= QApplication::startDragDistance() &&
            std::abs(d.y()) >= std::abs(d.x())) {
            // With a start distance of 10, a move of 4 across and 12 down starts a drag, while 15
            // across and 12 down does not.
            Drag drag;
            drag.node = entry->node;
            drag.grabOffset = m_pressPos - rowRect(row).topLeft();
            drag.feedback = m_delegate->dragFeedbackSize(*entry);
            drag.pointer = pos;
            // From here on rowHeightAt() gives 0 for this row. The grab offset is therefore taken
            // before, and relayout() comes after, so that the closing dragMove() looks for the row
            // under the pointer in the closed-up list.
            m_drag = drag;
            m_pressNode = nullptr;
            setHover(nullptr, pos);
            m_delegate->dragStarted(entry->node);
            relayout();
            if (m_controller)
                m_controller->notify();
            dragMove(pos);
        }
        return;
    }
    const QModelIndex idx = indexAt(pos);
    const TreeEntryPtr entry = m_model->entry(idx.row());
    setHover(entry ? entry->node : nullptr, pos);
    if (entry && m_delegate) {
        const QRect r = rowRect(idx.row());
        m_delegate->rowHovered(entry, pos - r.topLeft(), r);
    }
}

void AnimatedTreeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_drag) {
        finishDrag(true);
        return;
    }
    if (e->button() != Qt::LeftButton || !m_pressNode || !m_delegate) {
        m_pressNode = nullptr;
        return;
    }
    const TreeNode *pressed = m_pressNode;
    m_pressNode = nullptr;
    const QModelIndex idx = indexAt(e->position().toPoint());
    const TreeEntryPtr entry = m_model->entry(idx.row());
    // A release counts only on the row that was pressed; moving off it first gives up the tap.
    if (!entry || entry->node != pressed)
        return;
    const QRect r = rowRect(idx.row());
    const QPoint local = e->position().toPoint() - r.topLeft();
    if (m_pressTaken) {
        m_delegate->rowReleased(entry, local, r);
        return;
    }
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    m_delegate->rowTapped(entry);
}

void AnimatedTreeView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A second click in quick succession is another tap.
    mousePressEvent(e);
}

void AnimatedTreeView::leaveEvent(QEvent *e)
{
    QAbstractItemView::leaveEvent(e);
    if (!m_drag)
        setHover(nullptr, {});
}

void AnimatedTreeView::keyPressEvent(QKeyEvent *e)
{
    // During a drag the keys do not reach the rows: Escape cancels, and the others are swallowed.
    if (m_drag) {
        if (e->key() == Qt::Key_Escape)
            cancelDrag();
        return;
    }
    const TreeEntryPtr entry = m_model->entry(currentIndex().row());
    if (entry && m_delegate && m_delegate->rowKeyPressed(entry, e))
        return;
    QAbstractItemView::keyPressEvent(e);
}

// ---- dragging ------------------------------------------------------------

void AnimatedTreeView::dragMove(const QPoint &pos)
{
    if (!m_drag || !m_delegate)
        return;
    m_drag->pointer = pos;
    bool inBlock = false;
    const int row = rowAtContentY(pos.y() + verticalOffset(), &inBlock);
    const TreeEntryPtr over = (row >= 0 && !inBlock) ? m_model->entry(row) : TreeEntryPtr();
    TreeNode *overNode = over ? over->node : nullptr;
    // A drop target belongs to one row. Once the pointer is over another row, or none, the old
    // target is told and dropped before a new one can be made.
    if (m_target && m_target->node() != overNode) {
        m_target->leave(m_drag->node);
        m_target.reset();
    }
    m_drag->overNode = overNode;
    // The delegate is asked first. If it accepts the drop itself, the general drop target for that
    // row is taken away, so only one of the two handles the release.
    m_drag->innerAccepts = over && m_delegate->rowAcceptsDrop(m_drag->node, *over);
    if (over && m_drag->innerAccepts && m_target) {
        m_target->leave(m_drag->node);
        m_target.reset();
    }
    if (over && !m_drag->innerAccepts) {
        if (!m_target)
            m_target = std::make_unique<TreeDragTarget>(m_controller, overNode, m_onNodeAccepted, 1000);
        if (m_target->willAccept(m_drag->node)) {
            const QRect r = rowRect(row);
            // The place of the drop is measured from the top left of the dragged image, not from
            // the pointer. An image at y = 125 over a row at y = 100 gives 25.
            const QPoint local = dragImageTopLeft() - r.topLeft();
            m_target->move(m_drag->node, QPointF(local), QRectF(0, 0, r.width(), r.height()));
        }
    }
    viewport()->update();
}

void AnimatedTreeView::finishDrag(bool drop)
{
    if (!m_drag)
        return;
    // A copy, because m_drag is cleared before the delegate is told which node was dragged.
    const Drag drag = *m_drag;
    if (drop && drag.overNode) {
        if (drag.innerAccepts) {
            if (const TreeEntryPtr target = entryOf(drag.overNode))
                m_delegate->rowDropped(drag.node, *target);
        } else if (m_target) {
            m_target->accept(drag.node);
        }
    } else if (m_target) {
        m_target->leave(drag.node);
    }
    // The drag is cleared before dragEnded() and relayout(), so the row has its height back when
    // the tops are worked out.
    m_target.reset();
    m_drag.reset();
    if (m_delegate)
        m_delegate->dragEnded(drag.node, !drop);
    relayout();
    if (m_controller) {
        m_controller->notify();
        // A cancelled drag notifies a second time 80 ms later. The controller is the timer's
        // context, so the call is dropped if the controller is destroyed in the meantime.
        if (!drop)
            QTimer::singleShot(80, m_controller, [c = m_controller] {
                if (c)
                    c->notify();
            });
    }
}

void AnimatedTreeView::cancelDrag() { finishDrag(false); }

} // namespace orvane::ui
