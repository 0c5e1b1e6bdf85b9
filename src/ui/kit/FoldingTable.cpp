/*
 * Lays a table's headings and cells out in one of three arrangements for a given width. Headings,
 * rows, rules, gaps and margins are only stored as they are set; arrange() then measures the
 * columns, asks shareWidths() for their widths, and goes from side by side to first above to row
 * blocks when that comes back empty. Heading and cell widgets stay children of the table from one
 * arrange() to the next, while the layout, the rules and the repeated headings are built anew. A
 * later change shows in the arrangement once arrange() runs again.
 */
#include "ui/kit/FoldingTable.h"
#include "ui/Look.h"

#include "ui/kit/FoldingLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace orvane::ui {

FoldingTable::FoldingTable(const QList<int> &stretches, QWidget *parent) : QWidget(parent), m_stretches(stretches)
{
    setObjectName(QStringLiteral("foldingTable"));
}

void FoldingTable::setHeadings(const QList<Maker> &makers)
{
    qDeleteAll(m_headings);
    m_headings.clear();
    m_makers = makers;
    for (const Maker &make : m_makers)
        m_headings << (make ? make(this) : nullptr);
}

void FoldingTable::addRow(const QList<QWidget *> &cells)
{
    // A row may hold nulls or fewer cells than there are columns: arrange() reads it with value(),
    // which gives null past the end, and leaves that place empty.
    for (QWidget *c : cells)
        if (c && c->parentWidget() != this)
            c->setParent(this);
    m_rows << cells;
}

void FoldingTable::setRulesAfter(const QList<int> &columns, Maker maker)
{
    m_rulesAfter = columns;
    m_ruleMaker = std::move(maker);
}

void FoldingTable::setSpacing(int columns, int rows)
{
    m_columnGap = columns;
    m_rowGap = rows;
}

int FoldingTable::minimumOf(QWidget *cell) const
{
    if (!cell)
        return 0;
    return qMax(cell->minimumSizeHint().width(), cell->minimumWidth());
}

QWidget *FoldingTable::makeRule()
{
    QWidget *rule = m_ruleMaker ? m_ruleMaker(this) : nullptr;
    if (!rule) {
        auto *f = new QFrame(this);
        f->setObjectName(QStringLiteral("tableRule"));
        f->setAttribute(Qt::WA_StyledBackground);
        setThemedStyle(f, QStringLiteral("#tableRule{background:@mutedInk;}"));
        f->setFixedWidth(1);
        rule = f;
    }
    m_made << rule;
    return rule;
}

void FoldingTable::clear()
{
    // A widget takes a new layout only when the old one is gone, so this runs before each
    // arrangement. Deleting the layout leaves its widgets alive; those built for the old
    // arrangement go through m_made, and one missing from that list would pile up with every
    // arrange().
    delete layout();
    qDeleteAll(m_made);
    m_made.clear();
    m_widths.clear();
}

QList<int> FoldingTable::shareWidths(int room, const QList<int> &stretches, const QList<int> &minimums)
{
    // Each column starts with its share by stretch, or its minimum when that is larger, and the
    // sum is then brought to exactly `room`. With room 200, stretches 31, 34, 34 and minimums 90,
    // 20, 20 the shares are 62, 68 and 68; the first is raised to 90, which makes 226, and the
    // other two give up 13 each: 90, 55, 55. Stretches that add up to 0 divide the room evenly.
    const int n = int(minimums.size());
    int least = 0;
    int stretch = 0;
    for (int i = 0; i < n; ++i) {
        least += minimums.at(i);
        stretch += stretches.value(i);
    }
    if (n == 0 || least > room)
        return {};
    QList<int> widths;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const int share = stretch > 0 ? int(qint64(room) * stretches.value(i) / stretch) : room / n;
        widths << qMax(minimums.at(i), share);
        total += widths.last();
    }
    // A column that needs more than its share takes it from the others' slack.
    while (total > room) {
        // The minimums fit, so there is at least as much slack as excess, and a column with slack
        // gives at least 1 px while the sum is too large: each pass shrinks the sum and the loop
        // ends.
        int slack = 0;
        for (int i = 0; i < n; ++i)
            slack += widths.at(i) - minimums.at(i);
        const int excess = total - room;
        for (int i = 0; i < n && total > room; ++i) {
            const int own = widths.at(i) - minimums.at(i);
            if (own <= 0)
                continue;
            const int take = qMin(qMin(own, total - room), qMax(1, int(qint64(excess) * own / qMax(1, slack))));
            widths[i] -= take;
            total -= take;
        }
    }
    // What rounding left over goes to the last column that stretches.
    for (int i = n - 1; i >= 0 && total < room; --i) {
        // Shares are rounded down: 100 by 31, 34, 34 gives 31, 34, 34, and the last column becomes
        // 35. When no column stretches, the first one takes the rest.
        if (stretches.value(i) > 0 || i == 0) {
            widths[i] += room - total;
            total = room;
        }
    }
    return widths;
}

void FoldingTable::arrange(int width)
{
    clear();
    const int n = int(m_stretches.size());
    const int room = width - m_margins.left() - m_margins.right();
    QList<int> minimums;
    for (int c = 0; c < n; ++c) {
        int least = minimumOf(m_headings.value(c));
        for (const QList<QWidget *> &row : std::as_const(m_rows))
            least = qMax(least, minimumOf(row.value(c)));
        minimums << least;
    }
    bool anyHeading = false;
    for (int c = 1; c < n; ++c)
        anyHeading = anyHeading || m_headings.value(c);

    // A grid of data columns (even) with gap columns between them (odd), where the rules stand.
    const auto gridFor = [&](const QList<int> &widths) {
        // Three columns take grid columns 0, 2 and 4 with gaps at 1 and 3.
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(m_margins);
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(m_rowGap);
        for (int i = 0; i < widths.size(); ++i) {
            grid->setColumnMinimumWidth(2 * i, widths.at(i));
            grid->setColumnStretch(2 * i, 0);
            if (i + 1 < widths.size())
                grid->setColumnMinimumWidth(2 * i + 1, m_columnGap);
        }
        return grid;
    };

    // There is one gap fewer than columns: 300 px with side margins of 10, three columns and gaps
    // of 4 leave 272 px to share.
    QList<int> widths = shareWidths(room - m_columnGap * qMax(0, n - 1), m_stretches, minimums);
    if (!widths.isEmpty()) {
        m_arrangement = Arrangement::SideBySide;
        m_widths = widths;
        QGridLayout *grid = gridFor(widths);
        int row = 0;
        const bool headings = anyHeading || m_headings.value(0);
        if (headings) {
            for (int c = 0; c < n; ++c)
                if (QWidget *h = m_headings.value(c)) {
                    h->show();
                    grid->addWidget(h, 0, 2 * c);
                }
            ++row;
        }
        for (const QList<QWidget *> &cells : std::as_const(m_rows)) {
            for (int c = 0; c < n; ++c)
                if (QWidget *cell = cells.value(c))
                    grid->addWidget(cell, row, 2 * c);
            ++row;
        }
        for (int c : std::as_const(m_rulesAfter))
            if (c >= 0 && c + 1 < n && row > 0)
                grid->addWidget(makeRule(), 0, 2 * c + 1, row, 1, Qt::AlignHCenter);
        return;
    }

    // Without the first column in the line there is one gap fewer, and figure c stands at grid
    // column 2 * (c - 1). A table of one column has no figures, gets an empty list here and goes
    // on to row blocks.
    const QList<int> figureStretches = m_stretches.mid(1);
    widths = shareWidths(room - m_columnGap * qMax(0, n - 2), figureStretches, minimums.mid(1));
    if (!widths.isEmpty()) {
        m_arrangement = Arrangement::FirstAbove;
        m_widths = widths;
        QGridLayout *grid = gridFor(widths);
        const int span = 2 * int(widths.size()) - 1;
        int row = 0;
        // One rule per row of figures instead of one through the full height, because the first
        // cells span the grid between those rows. A rule after column 0 has no place here and is
        // dropped.
        const auto rulesOn = [&](int r) {
            for (int c : std::as_const(m_rulesAfter))
                if (c >= 1 && c + 1 < n)
                    grid->addWidget(makeRule(), r, 2 * (c - 1) + 1, 1, 1, Qt::AlignHCenter);
        };
        if (QWidget *h = m_headings.value(0)) {
            h->show();
            grid->addWidget(h, row++, 0, 1, span);
        }
        if (anyHeading) {
            for (int c = 1; c < n; ++c)
                if (QWidget *h = m_headings.value(c)) {
                    h->show();
                    grid->addWidget(h, row, 2 * (c - 1));
                }
            rulesOn(row++);
        }
        for (const QList<QWidget *> &cells : std::as_const(m_rows)) {
            if (QWidget *first = cells.value(0))
                grid->addWidget(first, row++, 0, 1, span);
            for (int c = 1; c < n; ++c)
                if (QWidget *cell = cells.value(c))
                    grid->addWidget(cell, row, 2 * (c - 1));
            rulesOn(row++);
        }
        return;
    }

    // Each row a block of its own.
    m_arrangement = Arrangement::RowBlocks;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(m_margins);
    v->setSpacing(m_rowGap);
    if (QWidget *h = m_headings.value(0)) {
        h->show();
        v->addWidget(h);
    }
    for (int c = 1; c < n; ++c)
        if (QWidget *h = m_headings.value(c))
            h->hide(); // shown beside each figure instead
    for (const QList<QWidget *> &cells : std::as_const(m_rows)) {
        auto *block = new QVBoxLayout;
        block->setSpacing(2);
        if (QWidget *first = cells.value(0))
            block->addWidget(first);
        for (int c = 1; c < n; ++c) {
            QWidget *cell = cells.value(c);
            if (!cell)
                continue;
            auto *pair = new FoldingLayout(nullptr, 8, 2);
            if (const Maker &make = m_makers.value(c)) {
                // A widget stands in one place only, so each row gets a fresh heading from the
                // column's maker, listed in m_made for clear() to delete.
                QWidget *heading = make(this);
                m_made << heading;
                pair->addWidget(heading, 0, Qt::AlignLeft);
            }
            pair->addWidget(cell, 0, Qt::AlignRight);
            block->addLayout(pair);
        }
        v->addLayout(block);
    }
}

} // namespace orvane::ui
