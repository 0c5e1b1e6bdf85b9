/*
 * Turns the position of a drag over a row into a drop zone and tracks one dragged node per target.
 * Each tracked move stores fresh details and restarts the toggle delay, so only a resting drag
 * toggles the row; leaving or dropping stops the timer and clears the details.
 */
#include "ui/tree/TreeDragAndDrop.h"

#include "ui/tree/TreeController.h"

#include <cmath>

namespace orvane::ui {

DropZone dropZoneOf(qreal y, qreal height)
{
    // For a height of 50 the limits are 15 and 30: y = 10 is above, 20 inside and 40 below.
    const qreal upper = 0.3 * height;
    if (y < upper)
        return DropZone::Above;
    if (y < 2 * upper)
        return DropZone::Inside;
    return DropZone::Below; // NaN fails both tests
}

DropZone dropZoneOf(const TreeDragAndDropDetails &details)
{
    return dropZoneOf(details.dropPosition.y(), details.targetBounds.height());
}

TreeDragTarget::TreeDragTarget(TreeController *controller, TreeNode *node, DropHandler onNodeAccepted, int toggleDelayMs)
    : m_controller(controller), m_node(node), m_onNodeAccepted(std::move(onNodeAccepted))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(toggleDelayMs);
}

TreeDragTarget::~TreeDragTarget() { m_timer.stop(); }

void TreeDragTarget::startToggleTimer(TreeNode *dragged)
{
    if (!m_controller || m_controller->checkNodeHasAncestor(dragged, m_node))
        return;
    m_timer.stop();
    // The timer is reused, so the previous connection must go first; otherwise two moves would
    // leave two toggles that cancel each other. The controller is the context object, so its
    // destruction drops the connection.
    QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
    TreeController *controller = m_controller;
    TreeNode *node = m_node;
    QObject::connect(&m_timer, &QTimer::timeout, controller, [controller, node] { controller->toggleExpansion(node); });
    m_timer.start();
}

void TreeDragTarget::move(TreeNode *data, const QPointF &position, const QRectF &bounds)
{
    m_timer.stop();
    if (data == m_node)
        return;
    if (m_details && m_details->draggedNode != data)
        return;
    m_details = TreeDragAndDropDetails{data, m_node, position, bounds};
    startToggleTimer(data);
}

void TreeDragTarget::leave(TreeNode *data)
{
    if (!m_details || !data || m_details->draggedNode != data)
        return;
    m_timer.stop();
    m_details.reset();
}

bool TreeDragTarget::accept(TreeNode *data)
{
    m_timer.stop();
    if (!m_details || m_details->draggedNode != data)
        return false;
    const TreeDragAndDropDetails details = *m_details;
    // Cleared before the handler runs, which therefore works on the local copy and finds the
    // target no longer tracking.
    m_details.reset();
    if (m_onNodeAccepted)
        m_onNodeAccepted(details);
    return true;
}

} // namespace orvane::ui
