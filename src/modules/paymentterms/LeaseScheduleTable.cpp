/*
 * Paints a five-column table as one widget: a bold header, rows of one height and a bold total.
 * Lines are numbered 0 for the header, 1 to m_rows for the rows and m_rows + 1 for the total.
 * setTable keeps the texts and a callback that supplies a row's cells on demand, and measure()
 * derives the heights and the minimum width from them. Since a line's position is plain arithmetic
 * on those heights, paintEvent goes straight to the lines it must draw, however many rows there
 * are.
 */
#include "modules/paymentterms/LeaseScheduleTable.h"

#include "ui/Theme.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace orvane::paymentterms {

namespace {

constexpr int kPadding = 6;  // inside every cell
constexpr int kFontPx = 14;
// Column shares, which add up to 78. That sum is written out in measure() and columnEdges(), so
// all three must change together.
constexpr int kStretch[5] = {12, 18, 15, 15, 18};
const QColor kDivider = ui::Theme::color(ui::Role::LeaseTableRule);

QFont cellFont(const QFont &base, bool bold)
{
    // The pixel size replaces the size of the base font; its family and other traits remain.
    QFont f = base;
    f.setPixelSize(kFontPx);
    f.setBold(bold);
    return f;
}

// Where a cell's text starts: the padding and, as a framed label indents
// its text, half an "x".
int textInset(const QFontMetrics &fm) { return kPadding + fm.horizontalAdvance(QLatin1Char('x')) / 2; }

int textLines(const QStringList &cells)
{
    int lines = 1;
    for (const QString &c : cells)
        lines = qMax(lines, int(c.count(QLatin1Char('\n'))) + 1);
    return lines;
}

} // namespace

LeaseScheduleTable::LeaseScheduleTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leaseTable"));
    // Qt no longer clears the background, so paintEvent has to fill the whole asked area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The callback is kept and called again on later paints and font changes, so whatever it refers to
// must stay alive until it is replaced. The members are set before measure(), which reads cells
// through them, and the layout is told only once the new size is known.
void LeaseScheduleTable::setTable(const QStringList &header, int rows, RowCells cells, const QStringList &total)
{
    m_header = header;
    m_total = total;
    m_rows = qMax(0, rows);
    m_cells = std::move(cells);
    measure();
    updateGeometry();
    update();
}

QStringList LeaseScheduleTable::lineCells(int line) const
{
    if (line == 0)
        return m_header;
    if (line == m_rows + 1)
        return m_total;
    if (line < 0 || line > m_rows || !m_cells)
        return {};
    return m_cells(line - 1);
}

void LeaseScheduleTable::measure()
{
    const QFontMetrics plain(cellFont(font(), false));
    const QFontMetrics bold(cellFont(font(), true));
    // A cell is its text's lines, the padding around them and its frame (a
    // framed label's: the divider under it and the line above it).
    auto height = [](const QFontMetrics &fm, int lines) { return fm.height() + (lines - 1) * fm.lineSpacing() + 2 * kPadding + 2; };
    m_boldHeight = qMax(height(bold, textLines(m_header)), height(bold, textLines(m_total)));
    // The first row sets the height for all rows, so no later row should have more text lines than
    // it.
    m_rowHeight = height(plain, m_rows > 0 ? textLines(lineCells(1)) : 1);
    // Wide enough for the header, the totals and the first and last rows.
    QList<int> widest(5, 0);
    // Widens each column to its longest single line, with the inset on both sides and a pixel for
    // the divider. Only the first and last rows are looked at, which saves asking for every row; a
    // wider row in between does not count.
    auto widen = [&widest](const QStringList &cells, const QFontMetrics &fm) {
        for (int c = 0; c < 5 && c < cells.size(); ++c)
            for (const QString &line : cells.at(c).split(QLatin1Char('\n')))
                widest[c] = qMax(widest[c], fm.horizontalAdvance(line) + 2 * textInset(fm) + 1);
    };
    widen(m_header, bold);
    widen(m_total, bold);
    if (m_rows > 0) {
        widen(lineCells(1), plain);
        widen(lineCells(m_rows), plain);
    }
    // The columns keep their shares, so the widest cell for its share decides.
    int needed = 0;
    for (int c = 0; c < 5; ++c)
        needed = qMax(needed, (widest.at(c) * 78 + kStretch[c] - 1) / kStretch[c]);
    m_minimumWidth = needed + 2;
}

void LeaseScheduleTable::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The stored heights and width come from the font, so they must be measured again before
        // the layout asks for them.
        measure();
        updateGeometry();
    }
}

int LeaseScheduleTable::lineHeight(int line) const
{
    return line == 0 || line == m_rows + 1 ? m_boldHeight : m_rowHeight;
}

int LeaseScheduleTable::lineTop(int line) const
{
    // The frame, the header, then rows of one height.
    if (line <= 0)
        return 1;
    return 1 + m_boldHeight + (line - 1) * m_rowHeight;
}

QRect LeaseScheduleTable::lineRect(int line) const { return QRect(1, lineTop(line), width() - 2, lineHeight(line)); }

QSize LeaseScheduleTable::sizeHint() const { return {m_minimumWidth, lineTop(m_rows + 1) + m_boldHeight + 1}; }

QSize LeaseScheduleTable::minimumSizeHint() const { return sizeHint(); }

QList<int> LeaseScheduleTable::columnEdges() const
{
    const int inner = width() - 2;
    QList<int> edges{1};
    int share = 0;
    for (int c = 0; c < 5; ++c) {
        share += kStretch[c];
        // Multiplies the running share before dividing, so rounding does not add up and the last
        // edge is exactly 1 + inner. An inner width of 780 gives 1, 121, 301, 451, 601, 781.
        edges << 1 + inner * share / 78;
    }
    return edges;
}

void LeaseScheduleTable::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect asked = e->rect();
    p.fillRect(asked, Qt::white);
    const QList<int> edges = columnEdges();
    const QFont plain = cellFont(font(), false);
    const QFont bold = cellFont(font(), true);
    // The lines that meet the painted area only.
    int first = 0;
    if (asked.top() > lineTop(1) && m_rowHeight > 0)
        first = qMin(m_rows + 1, 1 + (asked.top() - lineTop(1)) / m_rowHeight);
    for (int line = first; line <= m_rows + 1; ++line) {
        const int top = lineTop(line);
        if (top > asked.bottom())
            break;
        const int h = lineHeight(line);
        const QStringList cells = lineCells(line);
        p.setFont(line == 0 || line == m_rows + 1 ? bold : plain);
        p.setPen(palette().color(QPalette::WindowText));
        // Taken after setFont, because the bold and plain fonts may have different insets.
        const int inset = textInset(p.fontMetrics());
        for (int c = 0; c < 5; ++c) {
            const QRect cell(edges.at(c), top, edges.at(c + 1) - edges.at(c), h);
            // Keeps the text off the divider on the right, which the last column lacks, and off
            // the line at the bottom.
            p.drawText(cell.adjusted(inset, kPadding, -inset - (c < 4 ? 1 : 0), -kPadding - 1),
                       Qt::AlignLeft | Qt::AlignVCenter, cells.value(c));
        }
        p.setPen(kDivider);
        p.drawLine(1, top + h - 1, width() - 2, top + h - 1);
        for (int c = 1; c < 5; ++c)
            p.drawLine(edges.at(c) - 1, top, edges.at(c) - 1, top + h - 1);
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // Drawn last so that it lies over the cells. A one-pixel outline reaches one pixel beyond its
    // rectangle's size, hence the -1 to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orvane::paymentterms
