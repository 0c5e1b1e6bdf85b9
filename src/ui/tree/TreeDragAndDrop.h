#pragma once

// Dropping a dragged node on a tree row: where it lands (above the row, inside
// it as its last child, below it), the marker the hovered row shows, and the
// timer that opens or closes a row a drag rests on for a second.

#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <functional>
#include <optional>

namespace orvane::ui {

class TreeController;
class TreeNode;

enum class DropZone { Above, Inside, Below };

struct TreeDragAndDropDetails {
    TreeNode *draggedNode = nullptr;
    TreeNode *targetNode = nullptr;
    QPointF dropPosition; // in the target row's own coordinates
    QRectF targetBounds;  // (0, 0) to the row's size
};

// y < 0.3 h: above; y < 2 x 0.3 h: inside; otherwise (a position that is not
// a number included) below.
DropZone dropZoneOf(qreal y, qreal height);
DropZone dropZoneOf(const TreeDragAndDropDetails &details);

template <class R>
R mapDropPosition(const TreeDragAndDropDetails &details, const std::function<R()> &above,
                  const std::function<R()> &below, const std::function<R()> &inside)
{
    switch (dropZoneOf(details)) {
    case DropZone::Above: return above();
    case DropZone::Inside: return inside();
    case DropZone::Below: break;
    }
    return below();
}

// The drop target of one row. It accepts any node but its own; while a
// drag moves over it, it tracks the first node it saw and, unless the row is
// that node or one of its ancestors, toggles the row after the drag has
// rested on it for `toggleDelayMs`. The timer dies with the target.
class TreeDragTarget {
public:
    using DropHandler = std::function<void(const TreeDragAndDropDetails &)>;

    TreeDragTarget(TreeController *controller, TreeNode *node, DropHandler onNodeAccepted, int toggleDelayMs = 1000);
    ~TreeDragTarget();
    TreeDragTarget(const TreeDragTarget &) = delete;
    TreeDragTarget &operator=(const TreeDragTarget &) = delete;

    TreeNode *node() const { return m_node; }
    bool willAccept(const TreeNode *data) const { return data && data != m_node; }
    // A move of the drag over the row; `position` in the row's coordinates.
    void move(TreeNode *data, const QPointF &position, const QRectF &bounds);
    void leave(TreeNode *data);
    // The drop: the handler runs with the current details. False when the
    // target was not tracking this node.
    bool accept(TreeNode *data);

    const std::optional<TreeDragAndDropDetails> &details() const { return m_details; }
    bool togglePending() const { return m_timer.isActive(); }

private:
    void startToggleTimer(TreeNode *dragged);

    TreeController *m_controller;
    TreeNode *m_node;
    DropHandler m_onNodeAccepted;
    std::optional<TreeDragAndDropDetails> m_details;
    QTimer m_timer;
};

// The drag wrapper of a row, configured to allow no drags of its own: rows
// are dragged through their own drag source.
struct TreeDraggable {
    int maxSimultaneousDrags = 0;
    bool canStartDrag() const { return maxSimultaneousDrags > 0; }
};

} // namespace orvane::ui
