#pragma once

// The shape and expansion state of a tree of arbitrary nodes, turned on demand
// into the depth-first sequence of visible rows (TreeEntry) that
// AnimatedTreeView draws. The controller does not own the nodes: the tree is
// described by a top node (never shown; its children are the top-level rows)
// and two lookups that answer a node's children. It knows nothing of what the
// nodes stand for.

#include <QList>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::ui {

// The base of every node a tree shows; nodes compare by identity.
class TreeNode {
public:
    virtual ~TreeNode();
};

// One visible row of the flattened tree, made fresh by every walk.
struct TreeEntry {
    std::shared_ptr<const TreeEntry> parent; // none for a top-level row
    TreeNode *node = nullptr;
    int level = 0;                           // 0 for top-level rows
    bool isExpanded = false;
    bool hasChildren = false;
    bool hasNextSibling = true;              // final once the walk has left the sibling group
};
using TreeEntryPtr = std::shared_ptr<TreeEntry>;

class TreeController : public QObject {
    Q_OBJECT
public:
    // The children lookup, as a count and an accessor (no list is built per call).
    struct Shape {
        std::function<qsizetype(const TreeNode *)> childCount;
        std::function<TreeNode *(const TreeNode *, qsizetype)> childAt;
    };
    using ParentProvider = std::function<TreeNode *(const TreeNode *)>;
    using Visitor = std::function<void(const TreeEntryPtr &)>;
    using DescendCondition = std::function<bool(const TreeEntry &)>;

    explicit TreeController(QObject *parent = nullptr);

    void setShape(Shape shape);
    // Until set, every node answers "no parent".
    void setParentProvider(ParentProvider provider);
    TreeNode *parentOf(const TreeNode *node) const;

    // The top-level rows are the children of `top`. Notifies only when `top`
    // is another node than before; changes to its child list made in place
    // show at the next notification.
    void setRoots(TreeNode *top);
    TreeNode *rootsOwner() const { return m_top; }
    QList<TreeNode *> roots() const;
    qsizetype childCount(const TreeNode *node) const;
    TreeNode *childAt(const TreeNode *node, qsizetype i) const;

    bool getExpansionState(const TreeNode *node) const;
    // No notification.
    void setExpansionState(const TreeNode *node, bool expanded);
    void expand(const TreeNode *node);
    void collapse(const TreeNode *node);
    bool toggleExpansion(const TreeNode *node);
    // The node and all of its descendants; one notification (none for an empty list).
    void expandCascading(const QList<TreeNode *> &nodes);
    void collapseCascading(const QList<TreeNode *> &nodes);
    void expandAll();
    void collapseAll();
    // True when node is potentialAncestor or lies below it.
    bool checkNodeHasAncestor(const TreeNode *node, const TreeNode *potentialAncestor) const;

    // Walks the visible rows depth first: the top-level rows, or with
    // rootEntry the rows below that entry (not the entry itself). The visitor
    // sees each entry before the walk descends into it.
    void depthFirstTraversal(const Visitor &visitor, const DescendCondition &descend = {},
                             const TreeEntryPtr &rootEntry = {}) const;
    static bool defaultDescendCondition(const TreeEntry &entry) { return entry.isExpanded; }

    // Tells the listeners that the shape changed in place.
    void notify() { Q_EMIT changed(); }
    // Forgets the roots and the expansion state and releases the listeners.
    void dispose();

    int expandedCount() const { return m_expanded ? int(m_expanded->size()) : 0; }

Q_SIGNALS:
    void changed();

private:
    void walk(const Visitor &visitor, const DescendCondition &descend, const std::shared_ptr<const TreeEntry> &parent,
              const TreeNode *owner, int level) const;
    void cascade(const QList<TreeNode *> &nodes, bool expanded);
    void cascadeOne(const TreeNode *node, bool expanded);

    Shape m_shape;
    ParentProvider m_parent;
    TreeNode *m_top = nullptr;
    std::optional<QSet<const TreeNode *>> m_expanded; // made on first write
};

} // namespace orvane::ui
