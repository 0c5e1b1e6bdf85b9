// The tree layer on its own nodes: the controller's notifications and walks,
// the connecting lines, the animated opening and closing of a branch, the
// drop zones and the drop target's toggle timer.

#include "TestMain.h"
#include "TestSupport.h"

#include "ui/tree/AnimatedTreeView.h"
#include "ui/tree/FolderButton.h"
#include "ui/tree/TreeController.h"
#include "ui/tree/TreeDragAndDrop.h"
#include "ui/tree/TreeIndentation.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <deque>

using namespace orvane;
using namespace orvane::ui;
using orvane::testing::waitUntil;

namespace {

// Constructing a node with a parent also appends it to that parent's kids, so both directions of
// the link are set at once. The links are plain pointers that own nothing, so a node has to keep
// its address.
struct LayerNode : TreeNode {
    explicit LayerNode(QString n, LayerNode *p = nullptr) : name(std::move(n)), parent(p)
    {
        if (p)
            p->kids << this;
    }
    QString name;
    LayerNode *parent;
    QList<LayerNode *> kids;
};

// A forest kept alive by the test.
struct LayerForest {
    // A deque, because emplace_back leaves the elements already in it where they are. The parent
    // and kids pointers therefore hold while the forest grows; a vector could move the nodes and
    // leave them dangling.
    std::deque<LayerNode> nodes;
    LayerNode *top;
    LayerForest() { top = &nodes.emplace_back(QStringLiteral("top")); }
    // Without a parent the node goes under top and so becomes a root of the tree.
    LayerNode *add(const QString &name, LayerNode *parent = nullptr)
    {
        return &nodes.emplace_back(name, parent ? parent : top);
    }
    // The parent provider captures this forest, so the forest must outlive the controller. The
    // tests declare the forest first, which makes it the later of the two to be destroyed.
    void attach(TreeController &c)
    {
        // The shape is read from kids at each call, so a node added after attach() is seen as
        // well. value(i) gives null for an index out of range.
        c.setShape({[](const TreeNode *n) -> qsizetype { return static_cast<const LayerNode *>(n)->kids.size(); },
                    [](const TreeNode *n, qsizetype i) -> TreeNode * { return static_cast<const LayerNode *>(n)->kids.value(i); }});
        c.setParentProvider([this](const TreeNode *n) -> TreeNode * {
            auto *p = static_cast<const LayerNode *>(n)->parent;
            // top is a holder for the roots and not a row. Reporting null for it makes an upward
            // walk end at the root nodes.
            return p == top ? nullptr : p;
        });
        c.setRoots(top);
    }
};

// The cast holds because the controllers here are only given nodes of a LayerForest.
QString nameOf(const TreeEntryPtr &e) { return static_cast<LayerNode *>(e->node)->name; }

QStringList walkNames(const TreeController &c)
{
    QStringList out;
    c.depthFirstTraversal([&](const TreeEntryPtr &e) { out << nameOf(e); });
    return out;
}

// Painting is left empty: the tests read rows, heights and animation values from the view, never
// pixels.
class LayerRows : public TreeRowDelegate {
public:
    using TreeRowDelegate::TreeRowDelegate;
    void paintRow(QPainter *, const QRect &, const TreeEntry &, const TreeRowState &) override {}
};

} // namespace

class TstTreeLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controllerNotifies_data();
    void controllerNotifies();
    void nextSiblingIsFinalAfterTheWalk();
    void walkBelowAnEntry();
    void ancestors();
    void guideLinesOfALastChild();
    void guideEquality();
    void folderButtonSwitches();
    void branchOpensAsABlockOfFifty();
    void secondToggleReversesFromTheCurrentValue();
    void dropZones_data();
    void dropZones();
    void dropTargetTracksOneNode();
    void toggleTimerDiesWithItsTarget();
};

// Each operation name selects a branch in controllerNotifies(), and the number is how often
// changed may fire during it. A new row needs its own branch there, since an unmatched name runs
// nothing and counts 0.
void TstTreeLayer::controllerNotifies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("notifications");
    QTest::newRow("same roots again") << "sameRoots" << 0;
    QTest::newRow("another top with the same nodes") << "otherRoots" << 1;
    QTest::newRow("expand an expanded node") << "expandExpanded" << 0;
    QTest::newRow("collapse a collapsed node") << "collapseCollapsed" << 0;
    QTest::newRow("toggle always") << "toggle" << 1;
    QTest::newRow("set expansion state is silent") << "setState" << 0;
    QTest::newRow("expand all: one notification") << "expandAll" << 1;
    QTest::newRow("collapse cascading nothing") << "collapseNothing" << 0;
    QTest::newRow("expand all of no roots") << "expandAllEmpty" << 0;
    QTest::newRow("collapse all: every node, one notification") << "collapseAll" << 1;
}

void TstTreeLayer::controllerNotifies()
{
    QFETCH(QString, operation);
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    f.add(QStringLiteral("a1"), a);
    f.add(QStringLiteral("a2"), a);
    f.add(QStringLiteral("b"));
    TreeController c;
    f.attach(c);
    // Done before the spy exists, so this notification is not counted. It also gives the
    // "expandExpanded" and "toggle" rows an open node to start from.
    c.expand(a);
    QSignalSpy spy(&c, &TreeController::changed);
    LayerForest other;
    // The other top lists the very same nodes but has a different address. That alone makes
    // setRoots() notify, while passing f.top again does not.
    other.top->kids = f.top->kids;
    LayerForest empty;
    if (operation == QLatin1String("sameRoots"))
        c.setRoots(f.top);
    else if (operation == QLatin1String("otherRoots"))
        c.setRoots(other.top);
    else if (operation == QLatin1String("expandExpanded"))
        c.expand(a);
    else if (operation == QLatin1String("collapseCollapsed"))
        c.collapse(f.top->kids.at(1));
    else if (operation == QLatin1String("toggle"))
        QCOMPARE(c.toggleExpansion(a), false);
    else if (operation == QLatin1String("setState")) {
        // Sets the state of b without a notification; the next line proves that the state was
        // stored all the same.
        c.setExpansionState(f.top->kids.at(1), true);
        QVERIFY(c.getExpansionState(f.top->kids.at(1)));
    } else if (operation == QLatin1String("expandAll")) {
        c.expandAll();
        // a2 has no children, so this shows that leaves are marked as expanded too.
        QVERIFY(c.getExpansionState(a->kids.at(1))); // every descendant
    } else if (operation == QLatin1String("collapseAll")) {
        c.expandAll();
        // Drops the notification of expandAll(), leaving only that of collapseAll() to be counted.
        spy.clear();
        c.collapseAll();
        for (LayerNode *n : {a, a->kids.at(0), a->kids.at(1), f.top->kids.at(1)})
            QVERIFY(!c.getExpansionState(n));
        QCOMPARE(c.expandedCount(), 0);
        QCOMPARE(walkNames(c), (QStringList{"a", "b"}));
    } else if (operation == QLatin1String("collapseNothing"))
        c.collapseCascading({});
    else if (operation == QLatin1String("expandAllEmpty")) {
        // A second controller with its own spy, because the outer controller has roots. The outer
        // spy stays at 0, which is what the row expects.
        TreeController none;
        empty.attach(none);
        QSignalSpy noneSpy(&none, &TreeController::changed);
        none.expandAll();
        none.collapseAll();
        QCOMPARE(noneSpy.count(), 0);
    }
    QTEST(int(spy.count()), "notifications");
}

// While the walk runs, an entry's hasNextSibling is provisionally true; the real value is known
// only when the walk has ended. Code that needs the flag must keep the entry and read it
// afterwards.
void TstTreeLayer::nextSiblingIsFinalAfterTheWalk()
{
    LayerForest f;
    f.add(QStringLiteral("a"));
    f.add(QStringLiteral("b"));
    LayerNode *c3 = f.add(QStringLiteral("c"));
    LayerNode *c1 = f.add(QStringLiteral("c1"), c3);
    LayerNode *c2 = f.add(QStringLiteral("c2"), c3);
    LayerNode *leaf = f.add(QStringLiteral("leaf"), c1);
    Q_UNUSED(c2);
    TreeController c;
    f.attach(c);
    // Opens c1 below c as well, which is why the walk reaches leaf at level 2.
    c.expandCascading({c3});
    c.setExpansionState(leaf, true); // an expanded leaf: no children, no descent
    QList<TreeEntryPtr> entries;
    QList<bool> seen;
    c.depthFirstTraversal([&](const TreeEntryPtr &e) {
        // Keeps the shared entry, so a later correction shows through it, whereas seen copies the
        // flag as it was during the callback.
        entries << e;
        seen << e->hasNextSibling; // true at the moment of the call
    });
    QCOMPARE(walkNames(c), (QStringList{"a", "b", "c", "c1", "leaf", "c2"}));
    QCOMPARE(seen, QList<bool>(6, true));
    QList<bool> final;
    QList<int> levels;
    for (const auto &e : entries) {
        final << e->hasNextSibling;
        levels << e->level;
    }
    // In walk order: a and b are followed by other roots, c is the last root, c1 is followed by
    // c2, leaf is an only child and c2 is the last child.
    QCOMPARE(final, (QList<bool>{true, true, false, true, false, false}));
    QCOMPARE(levels, (QList<int>{0, 0, 0, 1, 2, 1}));
    // The two flags are independent: a leaf keeps its expanded state although there is nothing to
    // descend into.
    QVERIFY(entries.at(4)->isExpanded && !entries.at(4)->hasChildren);
    QCOMPARE(entries.at(3)->parent, entries.at(2));
}

void TstTreeLayer::walkBelowAnEntry()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    LayerNode *a1 = f.add(QStringLiteral("a1"), a);
    f.add(QStringLiteral("a11"), a1);
    f.add(QStringLiteral("a2"), a);
    TreeController c;
    f.attach(c);
    // Only a1 is opened. Its parent a stays collapsed, so the full walk that follows reports a
    // alone.
    c.expand(a1);
    TreeEntryPtr first;
    c.depthFirstTraversal([&](const TreeEntryPtr &e) {
        if (!first)
            first = e;
    });
    QStringList below;
    QList<int> levels;
    c.depthFirstTraversal([&](const TreeEntryPtr &e) {
        below << nameOf(e);
        levels << e->level;
    }, {}, first);
    QCOMPARE(below, (QStringList{"a1", "a11", "a2"})); // the collapsed entry's own children, not itself
    // Levels continue from the starting entry: a is at 0, so its children are at 1 and a11 is at
    // 2.
    QCOMPARE(levels, (QList<int>{1, 2, 1}));
}

// The relation is one way, from a node up through its parents, and a node counts as its own
// ancestor. Siblings of an ancestor, such as a2 for a11, do not count.
void TstTreeLayer::ancestors()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    LayerNode *a1 = f.add(QStringLiteral("a1"), a);
    LayerNode *a11 = f.add(QStringLiteral("a11"), a1);
    LayerNode *a2 = f.add(QStringLiteral("a2"), a);
    TreeController c;
    f.attach(c);
    QVERIFY(c.checkNodeHasAncestor(a11, a11));
    QVERIFY(c.checkNodeHasAncestor(a11, a));
    QVERIFY(!c.checkNodeHasAncestor(a11, a2));
    QVERIFY(!c.checkNodeHasAncestor(a, a11));
}

void TstTreeLayer::guideLinesOfALastChild()
{
    // A level-2 row, the last of its siblings, whose parent has a next sibling.
    auto parent = std::make_shared<TreeEntry>();
    parent->level = 1;
    parent->hasNextSibling = true;
    TreeEntry row;
    row.parent = parent;
    row.level = 2;
    row.hasNextSibling = false;
    ConnectingLinesGuide g;
    const QList<QLineF> lines = g.lines(row, QSizeF(400, 50));
    // Each level is 40 wide with its line in the middle. The parent has a next sibling, so its
    // line at 20 runs the full height. The row is the last child, so its own line at 60 stops at
    // half the height, 25, and turns towards the content at 80.
    QCOMPARE(lines, (QList<QLineF>{QLineF(20, 50, 20, 0), QLineF(60, 0, 60, 25), QLineF(60, 25, 80, 25)}));
    QCOMPARE(g.contentRect(row, QRect(0, 0, 400, 50)).left(), 80);
    QCOMPARE(g.offsetOfLevel(1), 20.0);
    // Mirrored in right-to-left layouts.
    const QList<QLineF> rtl = g.lines(row, QSizeF(400, 50), Qt::RightToLeft);
    // Each x becomes 400 - x, so 20, 60 and 80 turn into 380, 340 and 320; the heights stay the
    // same.
    QCOMPARE(rtl, (QList<QLineF>{QLineF(380, 50, 380, 0), QLineF(340, 0, 340, 25), QLineF(340, 25, 320, 25)}));
    // A top-level row has neither inset nor lines.
    TreeEntry top;
    QVERIFY(g.lines(top, QSizeF(400, 50)).isEmpty());
    QCOMPARE(TreeIndentation::contentRect(g, top, QRect(0, 0, 400, 50)), QRect(0, 0, 400, 50));
}

// Equal guides must have equal hashes. For unequal guides only the inequality is checked, because
// two different values may share a hash.
void TstTreeLayer::guideEquality()
{
    ConnectingLinesGuide a, b;
    a.color = b.color = QColor(0x79, 0x74, 0x7E);
    QVERIFY(a == b);
    QCOMPARE(a.hash(), b.hash());
    b.color = Qt::red;
    QVERIFY(a != b);
}

void TstTreeLayer::folderButtonSwitches()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    FolderButton b;
    QCOMPARE(FolderButton::keyFor(std::nullopt), QStringLiteral("FolderButton#null"));
    QCOMPARE(FolderButton::keyFor(true), QStringLiteral("FolderButton#true"));
    b.setState(a, false);
    QCOMPARE(b.progress(a), 1.0); // the first state shows at once
    b.setState(a, true);
    QVERIFY(b.animating());
    // Read straight after the change, while the switch has only begun.
    QVERIFY(b.progress(a) < 1.0);
    // The 60 ms on top of the switch time leave room for the last animation tick to arrive.
    QTest::qWait(FolderButton::switchMs + 60);
    QCOMPARE(b.progress(a), 1.0);
    QVERIFY(!b.animating());
}

// With 120 children the branch is longer than the block that is animated. While it moves, the
// entries hold only the real rows a and b, and the block stands in for the children.
void TstTreeLayer::branchOpensAsABlockOfFifty()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    for (int i = 0; i < 120; ++i)
        f.add(QStringLiteral("child %1").arg(i), a);
    f.add(QStringLiteral("b"));
    TreeController c;
    f.attach(c);
    c.setExpansionState(a, true); // open before the first show
    AnimatedTreeView view;
    LayerRows rows(&view);
    view.setRowDelegate(&rows);
    view.resize(400, 600);
    view.setController(&c);
    view.show();
    // The first show animates nothing, even for an open row.
    QCOMPARE(view.entries().size(), 122);
    QVERIFY(!view.anyAnimation());
    c.toggleExpansion(a); // close
    QCOMPARE(view.entries().size(), 2); // the children leave the rows at once
    QVERIFY(view.isAnimating(a));
    // The block is capped, although 120 children were taken out.
    QCOMPARE(view.animatingBlock(a).size(), AnimatedTreeView::maxAnimatedRows);
    QVERIFY(waitUntil([&] { return !view.anyAnimation(); }, 2000));
    QCOMPARE(view.contentHeight(), 2 * 50);
    c.toggleExpansion(a); // open again: a block of 50 first, then 120 real rows
    QCOMPARE(view.entries().size(), 2);
    QCOMPARE(view.animatingBlock(a).size(), 50);
    QTest::qWait(120);
    // Two rows of 50 make 100, and a full block would add 50 * 50. A height strictly between shows
    // that the partly open block counts towards the content.
    QVERIFY(view.contentHeight() > 100 && view.contentHeight() < 100 + 50 * 50);
    // The block rows are inert and painted below their row.
    const auto painted = view.rowsBetween(0, 600);
    QVERIFY(std::any_of(painted.cbegin(), painted.cend(), [](const auto &r) { return r.virtualRow; }));
    // Row a covers 0 to 50, so y = 75 falls into the block once that is more than 25 high. A block
    // row gives no valid index and cannot be hit.
    QVERIFY(!view.indexAt(QPoint(10, 75)).isValid());
    QVERIFY(waitUntil([&] { return !view.anyAnimation(); }, 2000));
    QCOMPARE(view.entries().size(), 122);
    QCOMPARE(view.contentHeight(), 122 * 50);
}

void TstTreeLayer::secondToggleReversesFromTheCurrentValue()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    for (int i = 0; i < 5; ++i)
        f.add(QStringLiteral("c%1").arg(i), a);
    TreeController c;
    f.attach(c);
    AnimatedTreeView view;
    LayerRows rows(&view);
    view.setRowDelegate(&rows);
    view.resize(400, 400);
    view.setController(&c);
    view.show();
    c.toggleExpansion(a);
    QTest::qWait(150);
    const qreal midway = view.animationValue(a);
    // Makes sure the wait ended in the middle of the animation; at either end the reversal below
    // would prove nothing.
    QVERIFY(midway > 0.1 && midway < 0.9);
    c.toggleExpansion(a); // back from where it stands, no jump
    const qreal after = view.animationValue(a);
    // The allowance covers the time between the two readings. From a midway value of 0.5, a
    // restart at 0 or 1 would differ by 0.5 and fail.
    QVERIFY(std::abs(after - midway) < 0.15);
    QVERIFY(waitUntil([&] { return !view.anyAnimation(); }, 2000));
    QCOMPARE(view.entries().size(), 1);
}

// The borders lie at 0.3 and 0.6 of the row height, 15 and 30 for 50, 12 and 24 for 40, and a
// position exactly on a border belongs to the lower zone. Comparisons with NaN are false, so NaN
// ends up in the last case, below.
void TstTreeLayer::dropZones_data()
{
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<int>("zone");
    const int above = int(DropZone::Above), inside = int(DropZone::Inside), below = int(DropZone::Below);
    QTest::newRow("50: 14 above") << 50.0 << 14.0 << above;
    QTest::newRow("50: 15 inside") << 50.0 << 15.0 << inside;
    QTest::newRow("50: 29 inside") << 50.0 << 29.0 << inside;
    QTest::newRow("50: 30 below") << 50.0 << 30.0 << below;
    QTest::newRow("40: 11 above") << 40.0 << 11.0 << above;
    QTest::newRow("40: 12 inside") << 40.0 << 12.0 << inside;
    QTest::newRow("40: 23.9 inside") << 40.0 << 23.9 << inside;
    QTest::newRow("40: 24 below") << 40.0 << 24.0 << below;
    QTest::newRow("not a number: below") << 40.0 << qreal(std::nan("")) << below;
}

void TstTreeLayer::dropZones()
{
    QFETCH(qreal, height);
    QFETCH(qreal, y);
    // Both nodes are null: the zone comes from the position and the row rectangle alone.
    TreeDragAndDropDetails d{nullptr, nullptr, QPointF(0, y), QRectF(0, 0, 400, height)};
    QTEST(int(dropZoneOf(d)), "zone");
    // The callbacks are given in the order above, below, inside, while the enum counts above,
    // inside, below, as the list in the check shows. Mixing up the two orders would swap two
    // zones.
    const QString zone = mapDropPosition<QString>(d, [] { return QStringLiteral("above"); }, [] { return QStringLiteral("below"); },
                                                   [] { return QStringLiteral("inside"); });
    QCOMPARE(zone, QStringList({"above", "inside", "below"}).at(int(dropZoneOf(d))));
}

void TstTreeLayer::dropTargetTracksOneNode()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    LayerNode *b = f.add(QStringLiteral("b"));
    LayerNode *c1 = f.add(QStringLiteral("c"));
    TreeController c;
    f.attach(c);
    QList<TreeDragAndDropDetails> accepted;
    // The target stands for row b and toggles it after 80 ms of hovering.
    TreeDragTarget target(&c, b, [&](const TreeDragAndDropDetails &d) { accepted << d; }, 80);
    QVERIFY(!target.willAccept(nullptr));
    QVERIFY(!target.willAccept(b));
    target.move(b, QPointF(0, 10), QRectF(0, 0, 400, 50)); // itself: nothing
    QVERIFY(!target.details() && !target.togglePending());
    target.move(a, QPointF(0, 10), QRectF(0, 0, 400, 50));
    QVERIFY(target.details() && target.togglePending());
    target.move(c1, QPointF(0, 30), QRectF(0, 0, 400, 50)); // another node while tracking a: ignored
    QCOMPARE(target.details()->draggedNode, a);
    // Only the tracked node can be dropped. The refused drop does not reach the callback either,
    // as the count of 1 below confirms.
    QVERIFY(!target.accept(c1));
    QVERIFY(target.accept(a));
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.first().targetNode, b);
    // Accepting ends the tracking, so the next move can start afresh.
    QVERIFY(!target.details());
    // Resting on the row toggles it once the delay has passed; over an ancestor of the drag, never.
    target.move(a, QPointF(0, 20), QRectF(0, 0, 400, 50));
    // b starts collapsed, so the toggle shows as an expanded state, even though b has no children.
    QVERIFY(waitUntil([&] { return c.getExpansionState(b); }, 1000));
    LayerNode *a1 = f.add(QStringLiteral("a1"), a);
    TreeDragTarget parentTarget(&c, a, {}, 50);
    parentTarget.move(a1, QPointF(0, 20), QRectF(0, 0, 400, 50));
    QVERIFY(!parentTarget.togglePending());
    target.leave(a);
    QVERIFY(!target.details() && !target.togglePending());
}

// Destroying the target has to cancel its pending toggle; otherwise the timer would still act for
// a target that is gone.
void TstTreeLayer::toggleTimerDiesWithItsTarget()
{
    LayerForest f;
    LayerNode *a = f.add(QStringLiteral("a"));
    LayerNode *b = f.add(QStringLiteral("b"));
    TreeController c;
    f.attach(c);
    QSignalSpy spy(&c, &TreeController::changed);
    {
        TreeDragTarget target(&c, b, {}, 60);
        target.move(a, QPointF(0, 20), QRectF(0, 0, 400, 50));
        QVERIFY(target.togglePending());
    }
    // Well past the delay of 60 ms, so a surviving timer would have fired by now.
    QTest::qWait(150);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!c.getExpansionState(b));
}

ORVANE_TEST_MAIN(TstTreeLayer)
#include "tst_treelayer.moc"
