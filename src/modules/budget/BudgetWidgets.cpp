/*
 * Draws the tables, bars, panels and rules that budget screens are put together from. LinesTable
 * keeps its column settings from construction, fills its cells from lists of texts and then works
 * out the column widths, which it does again at each resize. CellBar replaces its cells as a
 * whole. TapPanel turns a press and a release into one signal, carrying a flag from one event to
 * the other.
 */
#include "modules/budget/BudgetWidgets.h"

#include "ui/DatePicker.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::budget {

QString projectTowerCaption(const QString &projectName, const QString &towerName)
{
    if (towerName.isEmpty())
        return projectName.toUpper();
    return projectName.toUpper() + QStringLiteral(" - ") + towerName.toUpper();
}

// ---- LinesTable -------------------------------------------------------------

LinesTable::LinesTable(const QList<Column> &columns, QWidget *parent) : QTableWidget(parent), m_columns(columns)
{
    setObjectName(QStringLiteral("LinesTable"));
    setColumnCount(int(columns.size()));
    QStringList titles;
    for (const Column &c : columns)
        titles << c.title;
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        if (QTableWidgetItem *h = horizontalHeaderItem(i))
            h->setTextAlignment(columns.at(i).align);
    verticalHeader()->hide();
    // sizeHint() counts 44 pixels for each row and for the header, so these two heights and that
    // sum must change together.
    verticalHeader()->setDefaultSectionSize(44);
    horizontalHeader()->setFixedHeight(44);
    horizontalHeader()->setHighlightSections(false);
    // fitColumns() sets the widths itself, and setColumnWidth() has no effect on sections in
    // Stretch or ResizeToContents mode. A width dragged by the user lasts until the next fit.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // fitColumns() measures the texts with this font, so it has to be set on the table itself.
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    setFont(f);
    ui::setLook(this, {ui::Look(QStringLiteral("QTableWidget")).fill(ui::Role::Surface).noBorder(),
                       ui::Look(QStringLiteral("QTableWidget::item"))
                           .border(QStringLiteral("bottom"), 1, ui::Role::Divider)
                           .padding(0, 10),
                       ui::Look(QStringLiteral("QHeaderView::section"))
                           .fill(ui::Role::Primary)
                           .ink(ui::Role::OnPrimary)
                           .noBorder()
                           .border(QStringLiteral("right"), 1, ui::Role::TableHeadRule)
                           .padding(0, 10)
                           .font(ui::Theme::Size::Medium, ui::Theme::Weight::SemiBold)});
}

// Replaces all lines. With three columns, a line of two texts leaves the third cell blank, because
// value() returns an empty string past the end, and a fourth text would be dropped. The table owns
// the items and frees those it replaces.
void LinesTable::setLines(const QList<QStringList> &lines)
{
    clearContents();
    setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            auto *item = new QTableWidgetItem(lines.at(r).value(c));
            item->setTextAlignment(m_columns.at(c).align);
            item->setForeground(m_columns.at(c).color);
            // Column widths are capped in fitColumns(), so a long text may be elided; the tool tip
            // gives it whole.
            item->setToolTip(ui::plainToolTip(item->text()));
            setItem(r, c, item);
        }
    }
    fitColumns();
}

QString LinesTable::cell(int row, int column) const
{
    const QTableWidgetItem *i = item(row, column);
    return i ? i->text() : QString();
}

QStringList LinesTable::line(int row) const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c)
        out << cell(row, c);
    return out;
}

// Room for the minimum widths, the header and all rows: three rows give 44 * 4 + 2 = 178 pixels in
// height.
QSize LinesTable::sizeHint() const
{
    int w = 0;
    for (const Column &c : m_columns)
        w += c.minWidth;
    return {w, 44 * (rowCount() + 1) + 2};
}

void LinesTable::resizeEvent(QResizeEvent *e)
{
    QTableWidget::resizeEvent(e);
    fitColumns();
}

// Each column is as wide as its longest text (at least its minimum); spare
// room of the viewport is shared out, so the table always fills the width.
void LinesTable::fitColumns()
{
    // The spare room is divided by the number of columns and last() is taken below, neither of
    // which an empty list allows.
    if (m_columns.isEmpty())
        return;
    const QFontMetrics fm(font());
    QList<int> widths;
    int total = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        int w = qMax(m_columns.at(c).minWidth, fm.horizontalAdvance(m_columns.at(c).title) + 32);
        for (int r = 0; r < rowCount(); ++r)
            w = qMax(w, fm.horizontalAdvance(cell(r, c)) + 32);
        // The cap is applied last, so it also beats a minWidth above 420.
        w = qMin(w, 420);
        widths << w;
        total += w;
    }
    const int room = viewport()->width();
    if (total < room) {
        // Whole pixels are shared out and the last column takes the remainder. Three columns of
        // 120 in a room of 500 leave 140: each gets 46, making 166, and the last gets 2 more, so
        // 166 + 166 + 168 = 500. When the columns already need more than the room, they keep their
        // widths and the table scrolls.
        const int extra = (room - total) / int(widths.size());
        for (int &w : widths)
            w += extra;
        widths.last() += room - total - extra * int(widths.size());
    }
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths.at(c));
}

// ---- CellBar ------------------------------------------------------------------

CellBar::CellBar(int height, int fontSize, QWidget *parent) : QFrame(parent), m_fontSize(fontSize)
{
    setObjectName(QStringLiteral("CellBar"));
    setFixedHeight(height);
    ui::setLook(this, ui::Look(QStringLiteral("#CellBar"))
                          .fill(ui::Role::Surface)
                          .border(QStringLiteral("top"), 1, ui::Role::Primary));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
}

void CellBar::setCells(const QList<BarCell> &cells)
{
    m_cells = cells;
    // The constructor installs a QHBoxLayout, which makes this cast valid; another layout type on
    // the bar would break it.
    auto *row = static_cast<QHBoxLayout *>(layout());
    ui::clearLayout(row);
    for (const BarCell &c : cells) {
        auto *cell = new QWidget(this);
        cell->setObjectName(QStringLiteral("barCell"));
        auto *col = new QVBoxLayout(cell);
        col->setContentsMargins(6, 2, 6, 2);
        col->setSpacing(2);
        ui::AppText::Style s;
        s.fontSize = m_fontSize;
        s.color = c.color;
        s.align = Qt::AlignCenter;
        auto *label = new ui::AppText(c.label, s, cell);
        label->setObjectName(QStringLiteral("barLabel"));
        auto *amount = new ui::AppText(c.amount, s, cell); // the label's size and weight
        amount->setObjectName(QStringLiteral("barAmount"));
        col->addStretch();
        col->addWidget(label);
        col->addWidget(amount);
        col->addStretch();
        row->addWidget(cell, 1);
        row->addWidget(standingRule(this));
    }
}

// ---- TapPanel -----------------------------------------------------------------

TapPanel::TapPanel(QWidget *parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

void TapPanel::mousePressEvent(QMouseEvent *e)
{
    // Set anew on each press, so a right press while the left button is held clears the flag and
    // cancels the tap.
    m_pressed = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void TapPanel::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the position test lets dragging away cancel the tap.
    const bool tap = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(e);
    // Emitted last, with the flag already reset: a slot may rebuild the screen around this panel,
    // and no member is used afterwards.
    if (tap)
        Q_EMIT tapped();
}

// ---- small pieces -------------------------------------------------------------

ui::AppText *emptyText(const QString &text, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = 16;
    s.color = ui::Theme::color(ui::Role::SecondaryInk);
    s.align = Qt::AlignCenter;
    auto *t = new ui::AppText(text, s, parent);
    t->setObjectName(QStringLiteral("emptyText"));
    t->setMinimumHeight(120);
    return t;
}

// Only the height is fixed, so the layout can stretch the line across; standingRule() fixes the
// width instead.
QFrame *rule(QWidget *parent, const QColor &color, int height)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rule"));
    line->setFixedHeight(height);
    ui::setLook(line, ui::Look().fill(color).noBorder());
    return line;
}

QFrame *standingRule(QWidget *parent, const QColor &color, int width)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("standingRule"));
    line->setFixedWidth(width);
    ui::setLook(line, ui::Look().fill(color).noBorder());
    return line;
}

} // namespace orvane::budget
