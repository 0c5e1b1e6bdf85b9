#pragma once

// Indentation of tree rows by depth and the connecting lines painted in the
// indentation: the vertical line of each level that continues towards a next
// sibling, the half line that closes a branch and the short horizontal line
// into the row's content.

#include "ui/Theme.h"
#include "ui/tree/TreeController.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QRect>

class QPainter;

namespace orvane::ui {

// The inset per level.
struct IndentGuide {
    qreal indent = 40.0;
    // The row's content, inset at its start side by level x indent.
    QRect contentRect(const TreeEntry &entry, const QRect &row, Qt::LayoutDirection dir = Qt::LeftToRight) const;
};

// A guide that paints lines in the indentation.
struct AbstractLineGuide : IndentGuide {
    QColor color = Theme::color(Role::FaintInk);
    qreal thickness = 2.0;
    qreal origin = 0.5;
    qreal originOffset() const { return indent * origin; }
    // The x of the vertical line that belongs to a level: level x indent - indent x origin.
    qreal offsetOfLevel(int level) const { return level * indent - originOffset(); }
};

struct ConnectingLinesGuide : AbstractLineGuide {
    bool roundCorners = false;

    // The line segments of one row of the given size, in the order they are
    // drawn (all in one path). Nothing for a row below level 1.
    QList<QLineF> lines(const TreeEntry &entry, const QSizeF &size, Qt::LayoutDirection dir = Qt::LeftToRight) const;
    QPainterPath path(const TreeEntry &entry, const QSizeF &size, Qt::LayoutDirection dir = Qt::LeftToRight) const;
    // Strokes the lines of `entry` into `row` (the row's full box, indentation included).
    void paint(QPainter &p, const TreeEntry &entry, const QRectF &row, Qt::LayoutDirection dir = Qt::LeftToRight) const;

    // Guides are equal when their line colours are (the other values are the same for every guide).
    bool operator==(const ConnectingLinesGuide &other) const { return color == other.color; }
    bool operator!=(const ConnectingLinesGuide &other) const { return !(*this == other); }
    size_t hash() const;

    // The guide used when a view was given none: grey lines.
    static ConnectingLinesGuide fallback() { return ConnectingLinesGuide{}; }
};

// A row's content placed inside the guides: level 0 stays as it is.
struct TreeIndentation {
    static QRect contentRect(const ConnectingLinesGuide &guide, const TreeEntry &entry, const QRect &row,
                             Qt::LayoutDirection dir = Qt::LeftToRight);
    // Paints the lines (nothing at level 0) and gives the content rectangle.
    static QRect paint(QPainter &p, const ConnectingLinesGuide &guide, const TreeEntry &entry, const QRect &row,
                       Qt::LayoutDirection dir = Qt::LeftToRight);
};

} // namespace orvane::ui
