#pragma once

// One node of the schedule tree: the activity's record, its children in
// display order and its parent. The invisible root (id -1, no record) holds
// the top-level activities. Nodes compare by identity.

#include "modules/schedule/ScheduleRecords.h"
#include "ui/tree/TreeController.h"

#include <QList>
#include <memory>
#include <vector>

namespace orvane::schedule {

class Node : public ui::TreeNode {
public:
    Node(qint64 id, std::shared_ptr<PmsStructure> data, Node *parent) : id(id), data(std::move(data)), parent(parent) {}

    qint64 id;
    QList<Node *> children;
    std::shared_ptr<PmsStructure> data; // none only for the root
    Node *parent;

    // The place among the parent's children; -1 without a parent or when not found.
    int index() const;
    // Moves `node` under this node at `index`: a later place under the same
    // parent is first lowered by one (the removal shifts it).
    void insertChild(int index, Node *node);
    // Whether `ancestor` is this node or lies above it.
    bool hasAncestor(const Node *ancestor) const;

    static Node *of(ui::TreeNode *n) { return static_cast<Node *>(n); }
    static const Node *of(const ui::TreeNode *n) { return static_cast<const Node *>(n); }
};

// Owns every node of one loaded tree (nodes move between parents, so no
// parent owns its children).
class NodeArena {
public:
    Node *make(qint64 id, std::shared_ptr<PmsStructure> data, Node *parent);
    Node *root() const { return m_root; }
    void setRoot(Node *root) { m_root = root; }
    qsizetype size() const { return qsizetype(m_nodes.size()); }

private:
    std::vector<std::unique_ptr<Node>> m_nodes;
    Node *m_root = nullptr;
};

// An activity id read as a decimal integer; nothing when it is not one.
std::optional<qint64> nodeIdOf(const std::optional<QString> &mstPmsId);

} // namespace orvane::schedule
