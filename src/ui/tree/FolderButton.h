#pragma once

// The open/close button of a tree row, painted by the row: the icon for its
// state (none = a row without children, open, closed). A change of state
// switches the icons in 200 ms: the old one scales out while the new one
// scales in.

#include <QElapsedTimer>
#include <QHash>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;

namespace orvane::ui {

class TreeNode;

class FolderButton {
public:
    using State = std::optional<bool>;
    // Paints the icon of one state into a rectangle.
    using IconPainter = std::function<void(QPainter &p, const QRectF &r, State state)>;

    static constexpr int switchMs = 200;
    static constexpr int innerSpacing = 8;

    // "FolderButton#true", "FolderButton#false" or "FolderButton#null".
    static QString keyFor(State state);

    // Remembers the state of a node's button; a change starts the switch.
    void setState(const TreeNode *node, State state);
    // The state last given, and whether a switch is still running.
    State state(const TreeNode *node) const;
    bool animating() const;
    // 0 .. 1 of the running switch of a node (1 when none runs).
    qreal progress(const TreeNode *node) const;
    // Paints the node's button: both icons, scaled, while switching.
    void paint(QPainter &p, const QRectF &r, const TreeNode *node, const IconPainter &icon) const;
    void forget(const TreeNode *node) { m_states.remove(node); }
    void clear()
    {
        m_states.clear();
        m_lastStartMs = -1;
    }

private:
    struct Switch {
        State from;
        State to;
        qint64 startedMs = -1;
    };
    qint64 now() const;
    QHash<const TreeNode *, Switch> m_states;
    QElapsedTimer m_clock;
    qint64 m_lastStartMs = -1; // the latest switch ends last: animating() asks only it
};

} // namespace orvane::ui
