#pragma once

// A grid of fixed-size cells whose first column stays in place while the other
// columns scroll sideways; an optional column at the right edge spans every
// line. The floor cards of the interior tab and the inventory matrix use it.
//
//     auto *grid = new FrozenColumnGrid(this);
//     grid->addLine(unitCell, {cellA, cellB}, 86);
//
// Every line has one height for all its cells, so the frozen column and the
// scrolling columns always line up.

#include <QList>
#include <QWidget>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace orvane::finishing {

class FrozenColumnGrid : public QWidget {
    Q_OBJECT
public:
    explicit FrozenColumnGrid(QWidget *parent = nullptr);

    // Appends a line: its frozen cell (may be null: an empty space of the
    // column's width), its scrolling cells and the height of the line.
    // `spans`: how many columns each cell covers (missing: 1); a covering
    // cell is as wide as the cells of the columns it covers.
    void addLine(QWidget *frozen, const QList<QWidget *> &cells, int height, const QList<int> &spans = {});
    // The column at the right edge (replaces the previous one; null: none).
    void setTrailing(QWidget *trailing);
    // Width of the frozen column when a line brings no frozen cell.
    void setFrozenWidth(int width) { m_frozenWidth = width; }

    int lineCount() const { return m_lines; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *frozenColumn() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHeights();

    QWidget *m_frozen = nullptr;
    QVBoxLayout *m_frozenLayout = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_trailing = nullptr;
    QWidget *m_frozenGap = nullptr;
    int m_lines = 0;
    int m_columns = 0;
    int m_height = 0;
    int m_frozenWidth = 100;
};

} // namespace orvane::finishing
