/*
 * Computes how far a row's content is indented and draws the lines that connect it to its parent
 * and siblings. Line geometry is worked out in the row's own coordinates, gathered into a path,
 * and moved to the row's place only when painted. Rows of level 0 get neither lines nor an inset.
 */
#include "ui/tree/TreeIndentation.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPen>

namespace orvane::ui {

QRect IndentGuide::contentRect(const TreeEntry &entry, const QRect &row, Qt::LayoutDirection dir) const
{
    const int inset = int(std::max(0, entry.level) * indent);
    // The inset is taken from the leading side: with an indent of 20, a level 2 row loses 40 on
    // the left, or on the right in a right-to-left layout.
    return dir == Qt::RightToLeft ? row.adjusted(0, 0, -inset, 0) : row.adjusted(inset, 0, 0, 0);
}

// Reads hasNextSibling along the parent chain, so call it only after the walk that made the
// entries has finished. For a level 3 row that has a next sibling, under a level 2 parent that has
// none and a level 1 ancestor that has one, full-height lines appear for levels 3 and 1 and the
// level 2 column stays empty.
QList<QLineF> ConnectingLinesGuide::lines(const TreeEntry &entry, const QSizeF &size, Qt::LayoutDirection dir) const
{
    QList<QLineF> out;
    if (entry.level < 1)
        return out;
    const bool rtl = dir == Qt::RightToLeft;
    const qreal w = size.width();
    const qreal h = size.height();
    const auto xOf = [&](int level) { return rtl ? w - offsetOfLevel(level) : offsetOfLevel(level); };
    const qreal connectionEnd = rtl ? w - entry.level * indent : entry.level * indent;
    const qreal connectionStart = rtl ? connectionEnd + originOffset() : connectionEnd - originOffset();

    // The lines that pass by towards a next sibling, of the row and its ancestors.
    for (const TreeEntry *e = &entry; e && e->level >= 1; e = e->parent.get())
        if (e->hasNextSibling)
            out << QLineF(xOf(e->level), h, xOf(e->level), 0);
    // The last of its siblings closes the branch with the upper half only.
    if (!entry.hasNextSibling)
        out << QLineF(connectionStart, 0, connectionStart, h / 2);
    out << QLineF(connectionStart, h / 2, connectionEnd, h / 2);
    return out;
}

QPainterPath ConnectingLinesGuide::path(const TreeEntry &entry, const QSizeF &size, Qt::LayoutDirection dir) const
{
    QPainterPath p;
    for (const QLineF &l : lines(entry, size, dir)) {
        // Starting a new subpath for each line keeps separate columns from being joined by a
        // stroke.
        p.moveTo(l.p1());
        p.lineTo(l.p2());
    }
    return p;
}

void ConnectingLinesGuide::paint(QPainter &p, const TreeEntry &entry, const QRectF &row, Qt::LayoutDirection dir) const
{
    if (entry.level < 1)
        return;
    p.save();
    // The lines start from (0, 0), so the painter moves to the row first; save and restore keep
    // this shift and the pen from reaching later drawing.
    p.translate(row.topLeft());
    QPen pen(color, thickness);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawPath(path(entry, row.size(), dir));
    p.restore();
}

size_t ConnectingLinesGuide::hash() const
{
    return qHashMulti(0, indent, color.rgba(), thickness, origin, roundCorners);
}

QRect TreeIndentation::contentRect(const ConnectingLinesGuide &guide, const TreeEntry &entry, const QRect &row,
                                   Qt::LayoutDirection dir)
{
    if (entry.level < 1)
        return row;
    return guide.contentRect(entry, row, dir);
}

QRect TreeIndentation::paint(QPainter &p, const ConnectingLinesGuide &guide, const TreeEntry &entry, const QRect &row,
                             Qt::LayoutDirection dir)
{
    if (entry.level < 1)
        return row;
    guide.paint(p, entry, QRectF(row), dir);
    return guide.contentRect(entry, row, dir);
}

} // namespace orvane::ui
