#include "modules/budget/BudgetWidgets.h"

#include "ui/DatePicker.h"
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

// ---- DateField --------------------------------------------------------------

DateField::DateField(const Options &options, QWidget *parent) : QFrame(parent), m_options(options)
{
    // The style sheet names the field by this object name: keep it.
    setObjectName(QStringLiteral("DateField"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(options.hint);
    setFixedHeight(44);
    setMinimumWidth(170);
    setStyleSheet(QStringLiteral("#DateField{background:#fff;border:1px solid #9e9e9e;border-radius:5px;}"
                                 "#DateField:focus{border:2px solid #000;}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(6);
    m_text = new ui::AppText(QString(), 15, this);
    m_text->setObjectName(QStringLiteral("dateText"));
    row->addWidget(m_text, 1);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("calendarIcon"));
    icon->setPixmap(ui::iconPixmap(QStringLiteral("calendar"), 20, Qt::black));
    icon->setFixedSize(20, 20);
    row->addWidget(icon);
    refresh();
}

void DateField::setDate(const std::optional<QDate> &date)
{
    m_date = date && date->isValid() ? date : std::nullopt;
    refresh();
}

QString DateField::text() const { return m_date ? m_date->toString(m_options.pattern) : QString(); }

void DateField::refresh()
{
    ui::AppText::Style s = m_text->style();
    s.color = m_date ? QColor(Qt::black) : QColor(0x75, 0x75, 0x75);
    m_text->setStyle(s);
    m_text->setText(m_date ? text() : m_options.hint);
}

void DateField::openPicker()
{
    if (m_pickerOpen)
        return; // one picker per field
    const QDate today = QDate::currentDate();
    const QDate last = m_options.lastIsToday ? today : m_options.last;
    const QDate initial = (!m_options.openOnToday && m_date) ? *m_date : today;
    m_pickerOpen = true;
    QPointer<DateField> self(this);
    ui::showAutoFormatDatePicker(this, m_options.first, initial, last, [self](std::optional<QDate> picked) {
        if (!self)
            return;
        self->m_pickerOpen = false;
        if (!picked || (self->m_date && *self->m_date == *picked))
            return;
        self->m_date = *picked;
        self->refresh();
        Q_EMIT self->dateChosen(*picked);
    });
}

void DateField::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openPicker();
    QFrame::mouseReleaseEvent(e);
}

void DateField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openPicker();
        return;
    }
    QFrame::keyPressEvent(e);
}

// ---- DateRangeFilter --------------------------------------------------------

DateRangeFilter::DateRangeFilter(const QString &pattern, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DateRangeFilter"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(14);
    row->addStretch(1);
    ui::AppText::Style ls;
    ls.fontSize = 16;
    auto *label = new ui::AppText(QStringLiteral("Filter"), ls, this);
    label->setObjectName(QStringLiteral("filterLabel"));
    row->addWidget(label);
    DateField::Options from;
    from.hint = QStringLiteral("Select From Date");
    from.pattern = pattern;
    DateField::Options to = from;
    to.hint = QStringLiteral("Select To Date");
    m_from = new DateField(from, this);
    m_from->setFixedWidth(210);
    m_to = new DateField(to, this);
    m_to->setFixedWidth(210);
    row->addWidget(m_from);
    row->addWidget(m_to);

    m_submit = new QPushButton(QStringLiteral("Submit"), this);
    m_submit->setObjectName(QStringLiteral("submitFilter"));
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setFixedSize(110, 42);
    m_submit->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:6px;font-size:15px;}"
                                           "QPushButton:pressed{background:#333;}"));
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("resetFilter"));
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setFixedSize(110, 42);
    m_reset->setStyleSheet(QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;border-radius:6px;font-size:15px;}"
                                          "QPushButton:pressed{background:#eee;}"));
    row->addWidget(m_submit);
    row->addWidget(m_reset);
    row->addStretch(1);
    connect(m_submit, &QPushButton::clicked, this, &DateRangeFilter::submitClicked);
    connect(m_reset, &QPushButton::clicked, this, &DateRangeFilter::resetClicked);
}

std::optional<QDate> DateRangeFilter::fromDate() const { return m_from->date(); }
std::optional<QDate> DateRangeFilter::toDate() const { return m_to->date(); }
QString DateRangeFilter::fromText() const { return m_from->text(); }
QString DateRangeFilter::toText() const { return m_to->text(); }

void DateRangeFilter::clear()
{
    m_from->setDate(std::nullopt);
    m_to->setDate(std::nullopt);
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
    verticalHeader()->setDefaultSectionSize(44);
    horizontalHeader()->setFixedHeight(44);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    setFont(f);
    setStyleSheet(QStringLiteral("QTableWidget{background:#fff;border:none;}"
                                 "QTableWidget::item{border-bottom:1px solid #e0e0e0;padding:0 10px;}"
                                 "QHeaderView::section{background:#000;color:#fff;border:none;border-right:1px solid #444;"
                                 "padding:0 10px;font-size:15px;font-weight:600;}"));
}

void LinesTable::setLines(const QList<QStringList> &lines)
{
    clearContents();
    setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            auto *item = new QTableWidgetItem(lines.at(r).value(c));
            item->setTextAlignment(m_columns.at(c).align);
            item->setForeground(m_columns.at(c).color);
            item->setToolTip(item->text());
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
    if (m_columns.isEmpty())
        return;
    const QFontMetrics fm(font());
    QList<int> widths;
    int total = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        int w = qMax(m_columns.at(c).minWidth, fm.horizontalAdvance(m_columns.at(c).title) + 32);
        for (int r = 0; r < rowCount(); ++r)
            w = qMax(w, fm.horizontalAdvance(cell(r, c)) + 32);
        w = qMin(w, 420);
        widths << w;
        total += w;
    }
    const int room = viewport()->width();
    if (total < room) {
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
    setStyleSheet(QStringLiteral("#CellBar{background:#fff;border-top:1px solid #000;}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
}

void CellBar::setCells(const QList<BarCell> &cells)
{
    m_cells = cells;
    auto *row = static_cast<QHBoxLayout *>(layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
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
        s.weight = 600;
        auto *amount = new ui::AppText(c.amount, s, cell);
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
    m_pressed = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void TapPanel::mouseReleaseEvent(QMouseEvent *e)
{
    const bool tap = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(e);
    if (tap)
        Q_EMIT tapped();
}

// ---- small pieces -------------------------------------------------------------

ui::AppText *emptyText(const QString &text, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = 16;
    s.color = QColor(0x61, 0x61, 0x61);
    s.align = Qt::AlignCenter;
    auto *t = new ui::AppText(text, s, parent);
    t->setObjectName(QStringLiteral("emptyText"));
    t->setMinimumHeight(120);
    return t;
}

QFrame *rule(QWidget *parent, const QColor &color, int height)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rule"));
    line->setFixedHeight(height);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return line;
}

QFrame *standingRule(QWidget *parent, const QColor &color, int width)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("standingRule"));
    line->setFixedWidth(width);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return line;
}

} // namespace orvane::budget
