/*
 * Keeps the set of open nodes and turns a tree, known only through two child lookups, into a
 * depth-first run of entries. The walk copies each node's open state into its entry, so a later
 * change shows in the next walk and not in entries already handed out. Expanding, collapsing,
 * toggling and cascading finish writing the set before they emit a single change signal, so a
 * listener that walks again at once sees the final state.
 */
#include "ui/tree/TreeController.h"

namespace orvane::ui {

TreeNode::~TreeNode() = default;

TreeController::TreeController(QObject *parent) : QObject(parent) {}

void TreeController::setShape(Shape shape) { m_shape = std::move(shape); }

void TreeController::setParentProvider(ParentProvider provider) { m_parent = std::move(provider); }

TreeNode *TreeController::parentOf(const TreeNode *node) const { return m_parent && node ? m_parent(node) : nullptr; }

void TreeController::setRoots(TreeNode *top)
{
    if (top == m_top)
        return;
    // The expansion set is left alone, so nodes that were open stay open under a new top.
    m_top = top;
    notify();
}

qsizetype TreeController::childCount(const TreeNode *node) const
{
    return node && m_shape.childCount ? m_shape.childCount(node) : 0;
}

TreeNode *TreeController::childAt(const TreeNode *node, qsizetype i) const
{
    return m_shape.childAt ? m_shape.childAt(node, i) : nullptr;
}

QList<TreeNode *> TreeController::roots() const
{
    QList<TreeNode *> out;
    const qsizetype n = childCount(m_top);
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out << childAt(m_top, i);
    return out;
}

bool TreeController::getExpansionState(const TreeNode *node) const { return m_expanded && m_expanded->contains(node); }

void TreeController::setExpansionState(const TreeNode *node, bool expanded)
{
    if (!m_expanded)
        m_expanded.emplace();
    if (expanded)
        m_expanded->insert(node);
    else
        m_expanded->remove(node);
}

void TreeController::expand(const TreeNode *node)
{
    if (getExpansionState(node))
        return;
    setExpansionState(node, true);
    notify();
}

void TreeController::collapse(const TreeNode *node)
{
    if (!getExpansionState(node))
        return;
    setExpansionState(node, false);
    notify();
}

bool TreeController::toggleExpansion(const TreeNode *node)
{
    const bool now = !getExpansionState(node);
    setExpansionState(node, now);
    notify();
    return now;
}

void TreeController::cascadeOne(const TreeNode *node, bool expanded)
{
    // Recurses through every child, open or closed, and records leaves too. It stays silent so
    // that cascade() can notify once after the last node.
    setExpansionState(node, expanded);
    const qsizetype n = childCount(node);
    for (qsizetype i = 0; i < n; ++i)
        cascadeOne(childAt(node, i), expanded);
}

void TreeController::cascade(const QList<TreeNode *> &nodes, bool expanded)
{
    if (nodes.isEmpty())
        return;
    for (TreeNode *n : nodes)
        cascadeOne(n, expanded);
    notify();
}

void TreeController::expandCascading(const QList<TreeNode *> &nodes) { cascade(nodes, true); }
void TreeController::collapseCascading(const QList<TreeNode *> &nodes) { cascade(nodes, false); }
void TreeController::expandAll() { expandCascading(roots()); }
void TreeController::collapseAll()
{
    // Every node closed: the set of open nodes empties at once instead of a
    // walk that removes them one by one (one notification, none for an empty tree).
    if (childCount(m_top) == 0)
        return;
    if (m_expanded)
        m_expanded->clear();
    notify();
}

bool TreeController::checkNodeHasAncestor(const TreeNode *node, const TreeNode *potentialAncestor) const
{
    if (node == potentialAncestor)
        return true;
    // A guard against a broken parent chain: never more steps than could exist.
    int guard = 1 << 20;
    // Without a parent provider the loop body never runs, and a node counts only as its own
    // ancestor. A chain that loops gives up after 1048576 steps and answers false.
    for (const TreeNode *p = parentOf(node); p && guard-- > 0; p = parentOf(p))
        if (p == potentialAncestor)
            return true;
    return false;
}

void TreeController::walk(const Visitor &visitor, const DescendCondition &descend,
                          const std::shared_ptr<const TreeEntry> &parent, const TreeNode *owner, int level) const
{
    const qsizetype n = childCount(owner);
    TreeEntryPtr last;
    for (qsizetype i = 0; i < n; ++i) {
        TreeNode *node = childAt(owner, i);
        auto entry = std::make_shared<TreeEntry>();
        entry->parent = parent;
        entry->node = node;
        entry->level = level;
        entry->isExpanded = getExpansionState(node);
        entry->hasChildren = childCount(node) > 0;
        // Provisional until the sibling loop ends: for siblings A and B both entries start as
        // true, and only B's is set to false afterwards. The visitor receives the same shared
        // entry, so it may keep it but must not rely on this flag during its call.
        entry->hasNextSibling = true;
        visitor(entry);
        const bool down = descend ? descend(*entry) : defaultDescendCondition(*entry);
        if (down && entry->hasChildren)
            walk(visitor, descend, entry, node, level + 1);
        last = std::move(entry);
    }
    // By now the last sibling's whole subtree has been visited; its descendants see the corrected
    // flag through their parent pointers.
    if (last)
        last->hasNextSibling = false;
}

void TreeController::depthFirstTraversal(const Visitor &visitor, const DescendCondition &descend,
                                         const TreeEntryPtr &rootEntry) const
{
    if (rootEntry)
        walk(visitor, descend, rootEntry, rootEntry->node, rootEntry->level + 1);
    else
        walk(visitor, descend, nullptr, m_top, 0);
}

void TreeController::dispose()
{
    // With no top, childCount() answers 0, so roots() and a walk from the top come out empty.
    // Listeners get no final notification.
    m_top = nullptr;
    m_expanded.reset();
    disconnect(this, &TreeController::changed, nullptr, nullptr);
}

} // namespace orvane::ui
