/*
 * Shows the categories of a budget as a table and opens a page with all fields of one category or
 * of all. The constructor builds the empty table and starts the request from the event loop; the
 * answer goes into one of two lists, chosen by the kind, and rebuildRows() gives the list its new
 * row count. From then on texts are made on demand: rowOfCategory() turns a record into a Row for
 * the table, for rows() and for the detail page alike. Column titles, width shares and amounts
 * must keep the same order and number for each kind.
 */
#include "modules/budget/BudgetCategories.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/BudgetWidgets.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBudgetCategories, "orvane.budget")

namespace orvane::budget {

namespace {
// The rule between two columns of a category row: its colour painted, no
// style sheet of its own (the list makes one for every row in view).
QWidget *columnRule(QWidget *parent, const QColor &colour)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("standingRule"));
    line->setFixedWidth(1);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    // A child widget does not paint its palette's Window colour by itself; without this the line
    // would not show.
    line->setAutoFillBackground(true);
    return line;
}

// A missing or blank quantity becomes a dash, while "0" is a value and stays. Trimming serves the
// test only: a quantity with spaces around it is returned with them.
QString quantityText(const std::optional<QString> &q)
{
    return q && !q->trimmed().isEmpty() ? *q : QStringLiteral("-");
}
} // namespace

BudgetCategories::BudgetCategories(Kind kind, const ProjectContext &context, const QList<ArrBudgetCost> &breakdown,
                                   QWidget *parent)
    : QWidget(parent), m_kind(kind), m_context(context), m_breakdown(breakdown)
{
    setObjectName(QStringLiteral("BudgetCategories"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#BudgetCategories")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *bar = new ui::ViewerTitleBar(context.projectName.toUpper(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);

    auto *headRow = new QWidget(this);
    headRow->setFixedHeight(40);
    auto *hl = new QHBoxLayout(headRow);
    hl->setContentsMargins(100, 0, 50, 0);
    hl->setSpacing(10);
    ui::AppText::Style hs;
    hs.fontSize = 14;
    hs.weight = 500;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(this->heading(), hs, headRow);
    heading->setObjectName(QStringLiteral("categoriesHeading"));
    hl->addWidget(heading, 1);
    m_all = new ui::OutlinedButton(QStringLiteral("ALL"), headRow, {},
                                   ui::ButtonShape()
                                       .sized(70, 32)
                                       .plainWidth()
                                       .corners(8)
                                       .pad(0, 0)
                                       .caption(ui::Theme::Size::Field)
                                       .pressed(ui::Role::OutlinePressed)
                                       .whenDisabled(std::nullopt, ui::Role::Primary, ui::Role::Primary));
    m_all->setObjectName(QStringLiteral("allCategories"));
    // Row numbers start at 0, which leaves -1 free to mean all categories.
    connect(m_all, &QPushButton::clicked, this, [this] { openCategory(-1); });
    hl->addWidget(m_all);
    lay->addWidget(headRow);

    lay->addWidget(rule(this));
    QList<QWidget *> headerCells;
    // The first title heads the name column and the others head the amounts; makeRow() takes the
    // two apart.
    QStringList amountTitles = columnTitles();
    const QString first = amountTitles.takeFirst();
    lay->addWidget(makeRow(first, amountTitles, true, headerCells, this));
    m_headerCells = headerCells;
    lay->addWidget(rule(this));

    // A row for each category in view, a grey rule under each.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    // The spacing of 1 and the bottom padding of 1 leave a pixel under each row, the last one
    // included, for the grey rule.
    m_list->setSpacing(1);
    m_list->setPadding(QMargins(0, 0, 0, 1));
    m_list->setDividers(ui::Theme::color(ui::Role::SoftOutline));
    m_list->setRowFactory(
        [this](QWidget *parent) {
            QList<QWidget *> cells;
            // The titles count here only for their number, which tells makeRow() how many amount
            // cells to make: two for raw materials, three for contracts. The second callback
            // replaces the texts.
            QStringList blank = columnTitles();
            blank.removeFirst();
            // The cast holds because makeRow() makes a TapPanel whenever header is false.
            auto *row = static_cast<TapPanel *>(makeRow(QString(), blank, false, cells, parent));
            connect(row, &TapPanel::tapped, this, [this, row] {
                // The index is looked up at the tap and not captured, since the same widget can be
                // bound to another category after it was made. A negative index means the row
                // stands for no category now.
                if (const int index = m_list->rowOf(row); index >= 0)
                    openCategory(index);
            });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // rowOf() reads the category with at(), so an index beyond the present answer must not
            // get through.
            if (index >= categoryCount())
                return;
            // The labels are found in the order makeRow() created them: label 0 is the name and
            // label i shows amount i - 1. Another label added to a row would shift the texts.
            const QList<ui::AppText *> texts = row->findChildren<ui::AppText *>();
            const Row r = rowOf(index, false);
            for (int i = 0; i < texts.size(); ++i)
                texts.at(i)->setText(i == 0 ? r.name : r.amounts.value(i - 1));
            // A row made since the last resize has no column widths yet, so they are set with each
            // binding.
            fitCells(row->findChildren<QWidget *>(QStringLiteral("categoryCell")));
        });
    lay->addWidget(m_list, 1);

    m_bar = new CellBar(50, 14, this);
    QList<BarCell> cells;
    for (const ArrBudgetCost &cost : std::as_const(m_breakdown)) {
        const QString title = cost.title.value_or(QString());
        cells << BarCell{title, formatToIndianStandardText(cost.amount),
                         title == QLatin1String("Total Over Budget Cost") ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black)};
    }
    m_bar->setCells(cells);
    lay->addWidget(m_bar);

    // Runs once control is back in the event loop, when the constructor is done. The timer is tied
    // to this page, so nothing is sent if the page is deleted before that.
    QTimer::singleShot(0, this, [this] { fetchProjectBudgetCategories(); });
}

QString BudgetCategories::heading() const
{
    return m_kind == Kind::RawMaterial ? QStringLiteral("RAW MATERIALS (PURCHASE ORDER)") : QStringLiteral("CONTRACTS (WORK ORDER)");
}

// The titles after the first stand in the order in which rowOfCategory() fills Row::amounts, and
// columnShares() has one share for each title. A new column has to be added in all three places.
QStringList BudgetCategories::columnTitles() const
{
    if (m_kind == Kind::RawMaterial)
        return {QStringLiteral("MATERIAL CATEGORIES"), QStringLiteral("Estimated Cost"), QStringLiteral("Purchased Cost")};
    return {QStringLiteral("CONTRACT CATEGORIES"), QStringLiteral("Estimated Value"), QStringLiteral("Awarded Value"),
            QStringLiteral("Paid Value")};
}

// Shares of the page's width, the name column first. They add up to 0.76 for raw materials and
// 0.88 for contracts; what is left goes to the two stretches in makeRow(), which centre the table.
QList<double> BudgetCategories::columnShares() const
{
    if (m_kind == Kind::RawMaterial)
        return {0.30, 0.23, 0.23};
    return {0.25, 0.21, 0.21, 0.21};
}

// Header and list rows are built alike, so the same shares fit both and their columns line up. The
// cells are appended to the caller's list from left to right, the order fitCells() counts on, so
// the list should come in empty.
QWidget *BudgetCategories::makeRow(const QString &name, const QStringList &amounts, bool header, QList<QWidget *> &cells,
                                   QWidget *parent)
{
    QWidget *row = header ? new QWidget(parent) : static_cast<QWidget *>(new TapPanel(parent));
    row->setObjectName(header ? QStringLiteral("categoryHeader") : QStringLiteral("categoryRow"));
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    rl->addStretch(1);
    const QColor lineColour = header ? QColor(Qt::black) : ui::Theme::color(ui::Role::SoftOutline);
    const int count = int(amounts.size()) + 1;
    for (int i = 0; i < count; ++i) {
        auto *cell = new QWidget(row);
        cell->setObjectName(QStringLiteral("categoryCell"));
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(12, header ? 8 : 12, 12, header ? 8 : 12);
        ui::AppText::Style s;
        s.fontSize = 16;
        s.weight = header || i == 0 ? 600 : 400;
        // The name is set left, the last amount right and those between are centred: of the four
        // contract columns, the second and third.
        if (i == 0)
            s.align = Qt::AlignLeft | Qt::AlignVCenter;
        else if (i == count - 1)
            s.align = Qt::AlignRight | Qt::AlignVCenter;
        else
            s.align = Qt::AlignCenter;
        auto *t = new ui::AppText(i == 0 ? name : amounts.at(i - 1), s, cell);
        t->setObjectName(i == 0 ? QStringLiteral("categoryName") : QStringLiteral("categoryAmount"));
        cl->addWidget(t);
        rl->addWidget(cell);
        // A rule follows each cell but the last, so three cells get two rules.
        if (i < count - 1)
            rl->addWidget(header ? standingRule(row, lineColour) : columnRule(row, lineColour));
        cells << cell;
    }
    rl->addStretch(1);
    return row;
}

// The kind decides both the endpoint and the list that takes the answer. A call can be repeated:
// each answer replaces the stored list whole, and a failure leaves the categories already shown in
// place.
void BudgetCategories::fetchProjectBudgetCategories()
{
    // The categories always cover the whole budget: the budget screen's range is not passed on.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("start_date"), QString()},
                            {QStringLiteral("end_date"), QString()}};
    // The answer can come after the page was closed. The pointer turns null when the page is
    // deleted, so each callback tests it before it touches a member.
    QPointer<BudgetCategories> self(this);
    const auto onFailure = [self](const ui::RoadFailure &f) {
        // No connection or an unreadable answer: the raw-material screen says so
        // on the console (the reason of a transport failure names the server, so
        // it is left out).
        if (!self)
            return;
        if (f.kind == ui::RoadFailure::Unreadable)
            qCWarning(lcBudgetCategories).noquote() << "Exception occurred: " + f.message;
        else if (f.kind == ui::RoadFailure::Transport)
            qCWarning(lcBudgetCategories).noquote() << "Exception occurred: no connection";
    };
    if (m_kind == Kind::RawMaterial) {
        ui::RequestRoad::post(
            this, kGetBudgetCategories, fields, ui::RoadOptions{},
            [self](const ProjectBudgetCategoriesResponse &r) {
                if (!self)
                    return;
                // The new list has to be stored first, because rebuildRows() takes the row count
                // from it.
                self->m_categories = r.budget_group_data;
                self->rebuildRows();
            },
            onFailure);
    } else {
        ui::RequestRoad::post(this, kGetWoBudgetCategories, fields, ui::RoadOptions{},
                                                          [self](const WoBudgetCategoriesResponse &r) {
                                                              if (!self)
                                                                  return;
                                                              self->m_woCategories = r.budget_wo_group_data;
                                                              self->rebuildRows();
                                                          });
    }
}

// Only the list of the page's own kind is ever filled. The count is 0 until the first answer
// arrives.
int BudgetCategories::categoryCount() const
{
    return int(m_kind == Kind::RawMaterial ? m_categories.size() : m_woCategories.size());
}

// Makes the rows on the first call after an answer and keeps them for later calls. The returned
// reference is to the kept list, which the next answer empties, so callers should not hold on to
// it.
const QList<BudgetCategories::Row> &BudgetCategories::rows() const
{
    if (m_rowsStale) {
        m_rowsStale = false;
        m_rows.clear();
        m_rows.reserve(categoryCount());
        for (int i = 0; i < categoryCount(); ++i)
            m_rows << rowOf(i, false);
    }
    return m_rows;
}

// The index must lie between 0 and categoryCount() - 1; it is not tested here, so callers do that
// first.
BudgetCategories::Row BudgetCategories::rowOf(int index, bool details) const
{
    return rowOfCategory(m_kind, m_categories, m_woCategories, index, details);
}

// Static and fed by its arguments alone, so the "ALL" page can call it on its own copies of the
// lists without needing the table page. Only the list of the given kind is read, and a missing
// name becomes an empty text.
BudgetCategories::Row BudgetCategories::rowOfCategory(Kind kind, const QList<BudgetGroupDatum> &categories,
                                                      const QList<BudgetWoGroupDatum> &woCategories, int index, bool details)
{
    Row row;
    if (kind == Kind::RawMaterial) {
        const BudgetGroupDatum &c = categories.at(index);
        row.name = c.budget_type_name.value_or(QString());
        row.amounts = {formatToIndianStandardText(c.est_total), formatToIndianStandardText(c.purchase_amount)};
        // The details reuse the amounts formatted above, so they must come after them and show the
        // same figures as the table. The quantities appear only here, as the table has no column
        // for them.
        if (details)
            row.details = {{QStringLiteral("Category"), row.name},
                           {QStringLiteral("Estimated Cost"), row.amounts.at(0)},
                           {QStringLiteral("Purchased Cost"), row.amounts.at(1)},
                           {QStringLiteral("Estimated Quantity"), quantityText(c.budget_est_quantity)},
                           {QStringLiteral("Purchased Quantity"), quantityText(c.purchase_total_quantity)}};
    } else {
        const BudgetWoGroupDatum &c = woCategories.at(index);
        row.name = c.budget_type_name.value_or(QString());
        row.amounts = {formatToIndianStandardText(c.budget_wo_est_contract_value),
                       formatToIndianStandardText(c.budget_wo_contract_avoided),
                       formatToIndianStandardText(c.budget_wo_contract_paid)};
        if (details)
            row.details = {{QStringLiteral("Category"), row.name},
                           {QStringLiteral("Estimated Value"), row.amounts.at(0)},
                           {QStringLiteral("Awarded Value"), row.amounts.at(1)},
                           {QStringLiteral("Paid Value"), row.amounts.at(2)}};
    }
    return row;
}

// This is the one place that marks the kept rows as out of date. The flag starts as false, which
// fits the empty list a page has before its first answer.
void BudgetCategories::rebuildRows()
{
    // A row's texts are put together when it comes into view (or rows() is
    // asked); a category's every field when its page opens.
    m_rowsStale = true;
    m_rows.clear();
    m_list->setRowCount(categoryCount());
    fitColumns();
}

QList<TapPanel *> BudgetCategories::rowWidgets() const
{
    m_list->layoutRows();
    return m_list->cardsOf<TapPanel>();
}

// Measures by the page's width and not the row's, so header and rows agree even if the list gives
// its rows less room. Fractions are cut off: at a width of 1001 the raw-material columns get 300,
// 230 and 230 pixels. The loop ends with the shorter of the two lists.
void BudgetCategories::fitCells(const QList<QWidget *> &cells) const
{
    const QList<double> shares = columnShares();
    const int w = width();
    for (int i = 0; i < cells.size() && i < shares.size(); ++i)
        cells.at(i)->setFixedWidth(int(w * shares.at(i)));
}

// Sizes the header and the cards that exist now; a card made later gets its widths when it is
// bound. The list is used without a null test, so this must not run before the constructor has
// made it.
void BudgetCategories::fitColumns()
{
    fitCells(m_headerCells);
    for (QWidget *row : m_list->cards())
        fitCells(row->findChildren<QWidget *>(QStringLiteral("categoryCell")));
}

// The cells have fixed widths, which no layout will stretch, so each resize has to work them out
// again.
void BudgetCategories::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fitColumns();
}

// A page that was not yet shown may still have had a provisional width, so the columns are fitted
// again now.
void BudgetCategories::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    fitColumns();
}

// Any negative row means all, and a row past the end is ignored: with 5 categories, 4 opens the
// last and 5 does nothing. "ALL" before the first answer opens a page with a count of 0, which
// shows "No Data Found".
void BudgetCategories::openCategory(int row)
{
    if (row >= categoryCount())
        return;
    const QString heading = row < 0 ? QStringLiteral("ALL CATEGORIES") : rowOf(row, false).name.toUpper();
    // The page reads the categories as they are now; a category's fields are
    // put together when its card comes into view.
    auto *page = row < 0 ? new CategoryDetailPage(m_context.projectName, heading, categoryCount(),
                                                  [kind = m_kind, raw = m_categories, wo = m_woCategories](int i) {
                                                      // The lambda works on its own copies of both lists,
                                                      // so a later answer or the end of the table page
                                                      // cannot change or shorten what this page shows.
                                                      // Copying is cheap, since a QList shares its data
                                                      // until one side is changed.
                                                      return rowOfCategory(kind, raw, wo, i, true);
                                                  })
                         : new CategoryDetailPage(m_context.projectName, heading, 1,
                                                  [one = rowOf(row, true)](int) { return one; });
    ui::Navigator::instance().push(page);
}

// ---- CategoryDetailPage ---------------------------------------------------------

CategoryDetailPage::CategoryDetailPage(const QString &projectName, const QString &heading, int count, RowAt rowAt,
                                       QWidget *parent)
    : QWidget(parent), m_heading(heading), m_count(count), m_rowAt(std::move(rowAt))
{
    setObjectName(QStringLiteral("CategoryDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#CategoryDetailPage")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::ViewerTitleBar(projectName.toUpper(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    ui::AppText::Style hs;
    hs.fontSize = 16;
    hs.weight = 600;
    hs.align = Qt::AlignCenter;
    auto *title = new ui::AppText(heading, hs, this);
    title->setObjectName(QStringLiteral("categoryHeading"));
    title->setFixedHeight(44);
    lay->addWidget(title);
    lay->addWidget(rule(this));

    // Returning here leaves m_list null and keeps m_rowAt(0) below from asking for a category that
    // does not exist.
    if (m_count == 0) {
        auto *empty = emptyText(QStringLiteral("No Data Found"), this);
        empty->setContentsMargins(40, 16, 40, 16);
        lay->addWidget(empty);
        lay->addStretch(1);
        return;
    }
    // A card for each category in view: every category holds the same fields,
    // so a card is one line per field, its texts bound from the row.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("categoryCards"));
    m_list->setBackground(Qt::white);
    m_list->setPadding(QMargins(40, 16, 40, 16));
    m_list->setSpacing(14);
    // The first category stands for all: rowOfCategory() gives five fields for each raw material
    // and four for each contract.
    const int lines = int(m_rowAt(0).details.size());
    m_list->setRowFactory(
        [lines](QWidget *parent) {
            auto *card = new ui::Card(parent);
            auto *cl = new QVBoxLayout(card);
            cl->setContentsMargins(16, 10, 16, 10);
            cl->setSpacing(0);
            for (int i = 0; i < lines; ++i)
                cl->addWidget(ui::rowThreeText(QString(), QString(), {}, card));
            return card;
        },
        [this](QWidget *card, const QVariant &, int index) {
            const auto details = m_rowAt(index).details;
            // Line i takes field i, which relies on the lines being found in the order the factory
            // added them. Looking at direct children only leaves out widgets nested deeper in the
            // card.
            const QList<QWidget *> lines = card->findChildren<QWidget *>(QStringLiteral("rowThreeText"), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < lines.size(); ++i) {
                // The labels are found by the names that ui::rowThreeText() gives them, and the
                // result is used without a null test, so a name changed there must be changed here
                // too.
                lines.at(i)->findChild<ui::AppText *>(QStringLiteral("rowTitle"))->setText(details.value(i).first);
                lines.at(i)->findChild<ui::AppText *>(QStringLiteral("rowValue"))->setText(details.value(i).second);
            }
        });
    m_list->setRowCount(m_count);
    lay->addWidget(m_list, 1);
}

// Made once and kept, with no mark for being out of date, because the data behind m_rowAt stays
// fixed while the page lives. The cards do not use this list; they call m_rowAt at each binding.
const QList<BudgetCategories::Row> &CategoryDetailPage::rows() const
{
    if (!m_rowsMade) {
        m_rowsMade = true;
        m_rows.reserve(m_count);
        for (int i = 0; i < m_count; ++i)
            m_rows << m_rowAt(i);
    }
    return m_rows;
}

} // namespace orvane::budget
