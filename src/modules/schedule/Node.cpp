/*
 * Keeps the tree's links in step: a move updates the old parent's child list, the node's parent
 * link and the new child list, while the arena owns the nodes.
 */
#include "modules/schedule/Node.h"

namespace orvane::schedule {

int Node::index() const
{
    if (!parent)
        return -1;
    return int(parent->children.indexOf(const_cast<Node *>(this)));
}

void Node::insertChild(int at, Node *node)
{
    if (!node || node == this)
        return;
    if (node->parent == this) {
        // With children a, b, c, moving a to 3 lowers the place to 2, so a lands behind c.
        const int current = node->index();
        if (current >= 0 && current < at)
            --at;
    }
    if (node->parent)
        node->parent->children.removeOne(node);
    node->parent = this;
    at = std::clamp(at, 0, int(children.size()));
    children.insert(at, node);
}

bool Node::hasAncestor(const Node *ancestor) const
{
    for (const Node *n = this; n; n = n->parent)
        if (n == ancestor)
            return true;
    return false;
}

Node *NodeArena::make(qint64 id, std::shared_ptr<PmsStructure> data, Node *parent)
{
    // Only the parent link is set; the node joins no child list here.
    m_nodes.push_back(std::make_unique<Node>(id, std::move(data), parent));
    return m_nodes.back().get();
}

std::optional<qint64> nodeIdOf(const std::optional<QString> &mstPmsId)
{
    if (!mstPmsId)
        return std::nullopt;
    const QString t = mstPmsId->trimmed();
    // Padded text such as " 12" is no id.
    if (t.isEmpty() || t != *mstPmsId)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace orvane::schedule
