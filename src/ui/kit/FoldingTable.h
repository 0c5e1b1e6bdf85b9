#pragma once

// A small table of a card's panel (a name column and figure columns) that
// keeps every cell whole in the width it is given.
//  - Side by side: the columns share the width by their stretch factors (a
//    panel's 31 %, 34 %, 34 %), a column never narrower than its widest cell
//    needs, the others giving up what it takes beyond its share.
//  - First above: when the columns cannot all stand side by side, each row's
//    first cell (and the first heading) takes a line of its own above the
//    row's figures, which share the width as before.
//  - Row blocks: when even the figure columns do not fit side by side, each
//    row is a block: its first cell, then each figure with its column's
//    heading before it (the figure at the right end, or under the heading).
// The arrangement is chosen once, for the width the table is built for
// (arrange()); the cards are built anew for every window width.
//
//     auto *t = new FoldingTable({31, 34, 34}, panel);
//     t->setHeadings({[](QWidget *p) { return heading(p); }, ...});
//     t->addRow({name, estimated, actual});   // cells made with t as parent
//     t->arrange(panelWidth);

#include <QList>
#include <QWidget>
#include <functional>

class QGridLayout;

namespace orvane::ui {

class FoldingTable : public QWidget {
    Q_OBJECT
public:
    // Makes one heading cell under `parent` (row blocks show a column's heading once per row).
    using Maker = std::function<QWidget *(QWidget *parent)>;
    enum class Arrangement { SideBySide, FirstAbove, RowBlocks };

    explicit FoldingTable(const QList<int> &stretches, QWidget *parent = nullptr);

    // One maker per column; an empty maker leaves that heading out.
    void setHeadings(const QList<Maker> &makers);
    // A row's cells, one per column, made with this table as their parent.
    void addRow(const QList<QWidget *> &cells);
    // A thin upright line after each of these columns (side by side and first
    // above), made by `maker` (a widget 1 px wide that takes the rows' height).
    void setRulesAfter(const QList<int> &columns, Maker maker = {});
    // The gap between columns and between rows.
    void setSpacing(int columns, int rows);
    // The margins inside the table, around its cells.
    void setMargins(const QMargins &margins) { m_margins = margins; }

    // Lays the table out for `width` (the table's whole width, margins included).
    void arrange(int width);
    Arrangement arrangement() const { return m_arrangement; }
    // The widths of the columns that stand side by side after arrange(): all of
    // them, the figures' with the first above, none in row blocks.
    QList<int> columnWidths() const { return m_widths; }

    // Column widths sharing `room` by `stretches`, each at least its `minimums`
    // entry: empty when the minimums do not fit.
    static QList<int> shareWidths(int room, const QList<int> &stretches, const QList<int> &minimums);

private:
    int minimumOf(QWidget *cell) const;
    QWidget *makeRule();
    void clear();
    QList<int> m_stretches;
    QList<Maker> m_makers;
    QList<QWidget *> m_headings;
    QList<QList<QWidget *>> m_rows;
    QList<int> m_rulesAfter;
    Maker m_ruleMaker;
    QList<QWidget *> m_made; // rules and repeated headings of the current arrangement
    QList<int> m_widths;
    QMargins m_margins;
    int m_columnGap = 4;
    int m_rowGap = 6;
    Arrangement m_arrangement = Arrangement::SideBySide;
};

} // namespace orvane::ui
