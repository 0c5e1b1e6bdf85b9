#pragma once

// The animated tree list: the visible rows of a TreeController as a flat list
// model, drawn by a row delegate (no widget per row). A branch that opens or
// closes moves as one inert block of at most 50 rows below its row for
// 300 ms, then its real rows take the block's place. Rows can be dragged onto
// other rows (the delegate decides which rows drag and what a row takes
// itself; every other drop goes to the view's drop handler by zone).

#include "ui/tree/FolderButton.h"
#include "ui/tree/TreeController.h"
#include "ui/tree/TreeDragAndDrop.h"
#include "ui/tree/TreeIndentation.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace orvane::ui {

class AnimatedTreeView;

// The visible rows, one model row per entry.
class TreeFlatModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LevelRole = Qt::UserRole + 1, ExpandedRole, HasChildrenRole };
    using TextOf = std::function<QString(const TreeNode *)>;

    explicit TreeFlatModel(QObject *parent = nullptr);
    void setTextOf(TextOf textOf) { m_textOf = std::move(textOf); }
    void setRows(QList<TreeEntryPtr> rows);
    const QList<TreeEntryPtr> &rows() const { return m_rows; }
    TreeEntryPtr entry(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : TreeEntryPtr(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<TreeEntryPtr> m_rows;
    TextOf m_textOf;
};

// What the view tells the delegate about one row it paints.
struct TreeRowState {
    bool hovered = false;
    bool focused = false;
    bool virtualRow = false;            // a row of a moving block: drawn, never touched
    bool dropHighlighted = false;       // a drag is over the row (the row's own target)
    std::optional<DropZone> dropMarker; // the tree's drop target tracks a drag here
    QPoint mouse;                       // the pointer in the row's coordinates while hovered
};

// Draws and serves the rows. The row's own parts (buttons inside it), its
// drag source and its own drop target live here; the view does the rest.
class TreeRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    virtual int rowHeight() const { return 50; }
    virtual void paintRow(QPainter *p, const QRect &row, const TreeEntry &entry, const TreeRowState &state) = 0;

    // Mouse events inside a real row, in the row's coordinates. True when a
    // part of the row took it (the view then neither taps nor drags).
    virtual bool rowPressed(const TreeEntryPtr &entry, const QPoint &pos, const QRect &row) { return false; }
    virtual bool rowReleased(const TreeEntryPtr &entry, const QPoint &pos, const QRect &row) { return false; }
    // The pointer moved over a row (nothing pressed); `row` in viewport coordinates.
    virtual void rowHovered(const TreeEntryPtr &entry, const QPoint &pos, const QRect &row) {}
    virtual void hoverLeft() {}
    // A tap on the line that no part took; the view has given the row focus.
    virtual void rowTapped(const TreeEntryPtr &entry) {}
    // A key while the row has focus; true when taken.
    virtual bool rowKeyPressed(const TreeEntryPtr &entry, QKeyEvent *event) { return false; }

    // The row's own drag source.
    virtual bool canDrag(const TreeEntry &entry) const { return false; }
    virtual QSize dragFeedbackSize(const TreeEntry &entry) const { return {}; }
    virtual void paintDragFeedback(QPainter *p, const QRect &r, const TreeEntry &entry) const {}
    virtual void dragStarted(TreeNode *node) {}
    virtual void dragEnded(TreeNode *node, bool cancelled) {}
    // The row's own drop target, asked before the tree's.
    virtual bool rowAcceptsDrop(const TreeNode *dragged, const TreeEntry &target) const { return false; }
    virtual void rowDropped(TreeNode *dragged, const TreeEntry &target) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class AnimatedTreeView : public QAbstractItemView {
    Q_OBJECT
public:
    static constexpr int durationMs = 300;
    static constexpr int maxAnimatedRows = 50;

    explicit AnimatedTreeView(QWidget *parent = nullptr);
    ~AnimatedTreeView() override;

    void setController(TreeController *controller);
    TreeController *controller() const { return m_controller; }
    void setRowDelegate(TreeRowDelegate *delegate);
    TreeRowDelegate *rowDelegate() const { return m_delegate; }
    TreeFlatModel *flatModel() const { return m_model; }
    void setIndentGuide(const ConnectingLinesGuide &guide);
    const ConnectingLinesGuide &indentGuide() const { return m_guide; }
    FolderButton &folderButton() { return m_folders; }
    const FolderButton &folderButton() const { return m_folders; }
    void setDropHandler(TreeDragTarget::DropHandler handler) { m_onNodeAccepted = std::move(handler); }
    // The rows are at least this wide (the view scrolls sideways when narrower).
    void setContentWidth(int width);
    int contentWidth() const;

    const QList<TreeEntryPtr> &entries() const { return m_model->rows(); }
    int rowOf(const TreeNode *node) const;
    TreeEntryPtr entryOf(const TreeNode *node) const;
    int rowHeight() const;

    // The moving branch of a node, while it opens or closes.
    bool isAnimating(const TreeNode *node) const { return m_anims.contains(node); }
    bool anyAnimation() const { return !m_anims.isEmpty(); }
    QList<TreeEntryPtr> animatingBlock(const TreeNode *node) const;
    qreal animationValue(const TreeNode *node) const;
    // Ends every running branch movement at once (benchmarks, a view about to be grabbed).
    void finishAnimations();

    // Rows as painted, in content coordinates (block rows included).
    struct PaintedRow {
        TreeEntryPtr entry;
        int top = 0;
        int height = 0;
        bool virtualRow = false;
        int clipTop = 0;    // the visible part (a block row may be cut)
        int clipBottom = 0;
    };
    QList<PaintedRow> rowsBetween(int yFrom, int yTo) const;
    int contentHeight() const;
    int rowTop(int row) const;
    int rowHeightAt(int row) const;

    // The drag in progress, if any.
    TreeNode *draggedNode() const { return m_drag ? m_drag->node : nullptr; }
    TreeNode *dropHighlightedNode() const { return m_drag ? m_drag->overNode : nullptr; }
    const TreeDragTarget *dropTarget() const { return m_target.get(); }
    QPoint dragImageTopLeft() const;
    void cancelDrag();

    // QAbstractItemView
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    // The rows, their heights or the scroll position changed: neighbours drawn in step follow.
    void rowsLaidOut();
    void rowsRebuilt();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    struct Anim {
        TreeEntryPtr entry;
        QList<TreeEntryPtr> block;
        qreal value = 0.0;
        bool forward = true;
    };
    struct Drag {
        TreeNode *node = nullptr;
        QPoint grabOffset; // the pointer within the dragged row
        QSize feedback;
        QPoint pointer;    // viewport coordinates
        TreeNode *overNode = nullptr;
        bool innerAccepts = false;
    };

    void rebuild();
    void relayout();
    void tick();
    void startAnimation(const TreeEntryPtr &entry);
    QList<TreeEntryPtr> buildSubtree(const TreeEntryPtr &entry) const;
    int rowAtContentY(int y, bool *inBlock = nullptr) const;
    QRect rowRect(int row) const; // the row's own line, viewport coordinates
    void ensureTicking();
    void dragMove(const QPoint &pos);
    void finishDrag(bool drop);
    void setHover(const TreeNode *node, const QPoint &pos);

    QPointer<TreeController> m_controller;
    TreeFlatModel *m_model;
    TreeRowDelegate *m_delegate = nullptr;
    ConnectingLinesGuide m_guide = ConnectingLinesGuide::fallback();
    FolderButton m_folders;
    TreeDragTarget::DropHandler m_onNodeAccepted;
    int m_contentWidth = 0;

    QHash<const TreeNode *, bool> m_expansionStates;
    QHash<const TreeNode *, Anim> m_anims;
    QVector<int> m_tops; // row tops, one more than the rows
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;

    const TreeNode *m_hover = nullptr;
    QPoint m_hoverPos;
    const TreeNode *m_pressNode = nullptr;
    QPoint m_pressPos;
    bool m_pressTaken = false;
    std::optional<Drag> m_drag;
    std::unique_ptr<TreeDragTarget> m_target;
};

} // namespace orvane::ui
