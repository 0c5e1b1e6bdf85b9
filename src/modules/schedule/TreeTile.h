#pragma once

// One row of the schedule tree, painted: the folder glyph (or the dot of a
// childless top-level activity) and the name, and while the pointer is over
// it the strip of controls: the actions menu, Sync, the two reorder arrows and
// the information icon. A tap focuses the row and runs the Gantt view's tap;
// the Up and Down keys move the focused row among its siblings (stored on the
// server); a vertical drag drops the row before a sibling, or by zone on any
// other row (memory only).

#include "modules/schedule/FetchApiProvider.h"
#include "ui/tree/AnimatedTreeView.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace orvane::schedule {

class TreeTile : public ui::TreeRowDelegate {
    Q_OBJECT
public:
    enum class Part { None, Menu, Sync, Up, Down, Info };

    struct Actions {
        std::function<void(const ui::TreeEntryPtr &)> onTap;
        std::function<void(Node *, const QPoint &globalPos)> openMenu;
        std::function<void(Node *)> openSync;
    };

    TreeTile(FetchApiProvider *fetch, HomeProvider *home, ui::AnimatedTreeView *view, QObject *parent = nullptr);
    void setActions(Actions actions) { m_actions = std::move(actions); }

    static constexpr int height = 50;
    // The parts of a row, in the row's own coordinates.
    QRect partRect(const ui::TreeEntry &entry, const QRect &row, Part part) const;
    Part partAt(const ui::TreeEntry &entry, const QRect &row, const QPoint &pos) const;
    QString tooltipOf(const ui::TreeEntry &entry, Part part) const;
    QRect nameRect(const ui::TreeEntry &entry, const QRect &row) const;
    QRect folderRect(const ui::TreeEntry &entry, const QRect &row) const;

    // The stored reorder of a row.
    void moveNodeUp(Node *node);
    void moveNodeDown(Node *node);

    static inline const QString infoText =
        QStringLiteral("The Estimated dates once changed in RCC module will be auto-linked here. However if completed dates are changed\n"
                       "then you will need to manually sync and previous changes will be lost.");

    // TreeRowDelegate
    int rowHeight() const override { return height; }
    void paintRow(QPainter *p, const QRect &row, const ui::TreeEntry &entry, const ui::TreeRowState &state) override;
    bool rowPressed(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row) override;
    bool rowReleased(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row) override;
    void rowHovered(const ui::TreeEntryPtr &entry, const QPoint &pos, const QRect &row) override;
    void hoverLeft() override;
    void rowTapped(const ui::TreeEntryPtr &entry) override;
    bool rowKeyPressed(const ui::TreeEntryPtr &entry, QKeyEvent *event) override;
    bool canDrag(const ui::TreeEntry &entry) const override;
    QSize dragFeedbackSize(const ui::TreeEntry &entry) const override;
    void paintDragFeedback(QPainter *p, const QRect &r, const ui::TreeEntry &entry) const override;
    bool rowAcceptsDrop(const ui::TreeNode *dragged, const ui::TreeEntry &target) const override;
    void rowDropped(ui::TreeNode *dragged, const ui::TreeEntry &target) override;

    // The tooltip that shows (or will show 250 ms after the pointer came).
    QString pendingTooltip() const { return m_tipText; }

protected:
    QRect contentOf(const ui::TreeEntry &entry, const QRect &row) const;

private:
    void paintFolder(QPainter &p, const QRectF &r, std::optional<bool> state, const QColor &colour) const;
    void showFailure(const QString &text);

    QPointer<FetchApiProvider> m_fetch;
    QPointer<HomeProvider> m_home;
    ui::AnimatedTreeView *m_view;
    Actions m_actions;
    Part m_pressed = Part::None;
    const ui::TreeNode *m_pressedNode = nullptr;
    // Tooltips: after 250 ms of hovering a part, for 2 s.
    QTimer m_tipTimer;
    QString m_tipText;
    QRect m_tipRect; // viewport coordinates
    Part m_tipPart = Part::None;
    const ui::TreeNode *m_tipNode = nullptr;
};

// A row of the Gantt view's tree: the schedule row inside the tree's drop
// target, whose marker shows where a dragged activity would land (a line
// along the top, a frame, or a line along the bottom, in the border side).
class DragAndDropTreeTile : public TreeTile {
    Q_OBJECT
public:
    using TreeTile::TreeTile;
    // The border side of the marker (the outline colour, 2 wide).
    void setBorderSide(const QColor &colour, qreal width = 2.0)
    {
        m_border = colour;
        m_borderWidth = width;
    }
    void paintRow(QPainter *p, const QRect &row, const ui::TreeEntry &entry, const ui::TreeRowState &state) override;

private:
    QColor m_border = ui::Theme::color(ui::Role::ScheduleOutline);
    qreal m_borderWidth = 2.0;
};

} // namespace orvane::schedule
