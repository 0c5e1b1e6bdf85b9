#pragma once

// The lease schedule as one table: a bold header row, a line per schedule
// row and a bold closing row, five columns sharing the width 12:18:15:15:18,
// thin grey dividers and a black frame. The rows come from the screen on
// demand and only those in sight are drawn, so a lease of thousands of
// months opens as quickly as one of a year (a label per cell made a widget
// for every one of them).

#include <QStringList>
#include <QWidget>
#include <functional>

namespace orvane::paymentterms {

class LeaseScheduleTable : public QWidget {
    Q_OBJECT
public:
    using RowCells = std::function<QStringList(int row)>; // a schedule row's five cells

    explicit LeaseScheduleTable(QWidget *parent = nullptr);

    // The header, `rows` schedule rows and the closing row.
    void setTable(const QStringList &header, int rows, RowCells cells, const QStringList &total);
    // Every line of the table, the header first and the closing row last.
    int lineCount() const { return m_rows + 2; }
    QStringList lineCells(int line) const;
    // Where a line stands (for scrolling to it, and tests).
    QRect lineRect(int line) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void measure();
    int lineTop(int line) const;
    int lineHeight(int line) const;
    QList<int> columnEdges() const; // six x positions, frame included

    QStringList m_header;
    QStringList m_total;
    RowCells m_cells;
    int m_rows = 0;
    int m_boldHeight = 0; // header and closing row
    int m_rowHeight = 0;  // every schedule row (each holds the same number of text lines)
    int m_minimumWidth = 0;
};

} // namespace orvane::paymentterms
