/*
 * Shows the over-budget lines of one project as a table with a total bar, for raw materials or
 * contracts depending on the kind. The constructor builds the widgets, draws the still empty state
 * with refresh() and starts the fetch from the event loop. fetchProjectBudgetList posts one of two
 * requests; the answer is stored in the members belonging to that kind, and refresh() rebuilds the
 * table, the notice and the total from them. The kind is fixed for the life of the screen, so the
 * other kind's members stay empty.
 */
#include "modules/budget/OverBudgetScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/BudgetWidgets.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "ui/kit/CardFrame.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::budget {

namespace {
// A missing text and an empty one look the same to the user, both as "-".
QString plain(const std::optional<QString> &t) { return t && !t->isEmpty() ? *t : QStringLiteral("-"); }

// Without a quantity the unit is dropped too; with one, the unit is optional: "12" and "kg" give
// "12 kg", "12" alone stays "12".
QString quantityWithUnit(const std::optional<QString> &quantity, const std::optional<QString> &unit)
{
    if (!quantity || quantity->isEmpty())
        return QStringLiteral("-");
    return unit && !unit->isEmpty() ? *quantity + QLatin1Char(' ') + *unit : *quantity;
}

// The figure is passed on as the server wrote it, without rounding: "112.5" becomes "112.5 %".
QString percentText(const std::optional<QString> &p) { return p && !p->isEmpty() ? *p + QStringLiteral(" %") : QStringLiteral("-"); }

// refresh() fills the rows by position, so the order here and there must agree: seven columns and
// seven cells for both kinds. The sixth cell, for example, has to be the over-budget amount,
// because the red belongs to the sixth column.
QList<LinesTable::Column> overBudgetColumns(OverBudgetScreen::Kind kind)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    if (kind == OverBudgetScreen::Kind::RawMaterial)
        return {{QStringLiteral("Category"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 150},
                {QStringLiteral("Grade"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 140},
                {QStringLiteral("Est. Quantity"), right, Qt::black, 120},
                {QStringLiteral("Estimated Cost"), right, Qt::black, 150},
                {QStringLiteral("Purchased Cost"), right, Qt::black, 150},
                {QStringLiteral("Over Budget"), right, ui::Theme::color(ui::Role::Danger), 150},
                {QStringLiteral("Used"), right, Qt::black, 80}};
    return {{QStringLiteral("Work"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 170},
            {QStringLiteral("Category"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 140},
            {QStringLiteral("Estimated Value"), right, Qt::black, 150},
            {QStringLiteral("Awarded Value"), right, Qt::black, 150},
            {QStringLiteral("Paid Value"), right, Qt::black, 150},
            {QStringLiteral("Over Budget"), right, ui::Theme::color(ui::Role::Danger), 150},
            {QStringLiteral("Used"), right, Qt::black, 80}};
}
} // namespace

OverBudgetScreen::OverBudgetScreen(Kind kind, const ProjectContext &context, const QString &first, const QString &second,
                                   QWidget *parent)
    : QWidget(parent), m_kind(kind), m_context(context), m_first(first), m_second(second)
{
    // The look below selects by this object name, so the two texts must stay the same.
    setObjectName(QStringLiteral("OverBudgetScreen"));
    // A QWidget subclass needs this attribute to paint a background that comes from a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#OverBudgetScreen")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::ViewerTitleBar(context.projectName.toUpper(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);

    ui::AppText::Style hs;
    hs.fontSize = 16;
    hs.weight = 600;
    hs.align = Qt::AlignCenter;
    auto *title = new ui::AppText(heading(), hs, this);
    title->setObjectName(QStringLiteral("overBudgetHeading"));
    title->setFixedHeight(44);
    lay->addWidget(title);

    m_table = new LinesTable(overBudgetColumns(kind), this);
    m_table->setObjectName(QStringLiteral("overBudgetTable"));
    lay->addWidget(m_table, 1);
    m_empty = emptyText(QStringLiteral("No Data Found"), this);
    // The table and the notice have the same stretch and refresh() shows exactly one of them, so
    // the total bar keeps its place at the bottom.
    lay->addWidget(m_empty, 1);

    m_total = new QWidget(this);
    // The look further down is built from objectName(), so the name has to be set first.
    m_total->setObjectName(QStringLiteral("overBudgetTotal"));
    m_total->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_total, ui::CardFrame::look(m_total->objectName(), ui::CardFrame::Shape()
                                                                        .filled(ui::Role::Primary)
                                                                        .outlined(ui::Role::Primary)
                                                                        .edge(QStringLiteral("top"))
                                                                        .corners(0)));
    m_total->setFixedHeight(40);
    auto *tl = new QHBoxLayout(m_total);
    tl->setContentsMargins(10, 6, 10, 0);
    ui::AppText::Style ts;
    ts.fontSize = 16;
    ts.weight = 600;
    ts.color = Qt::white;
    ts.align = Qt::AlignCenter;
    auto *text = new ui::AppText(QString(), ts, m_total);
    // refresh() finds the label by this name and not through a member; if the two names differ,
    // the total stays blank without any error.
    text->setObjectName(QStringLiteral("overBudgetTotalText"));
    tl->addWidget(text);
    lay->addWidget(m_total);

    // No answer exists yet, so this first pass shows the notice and a total made from a missing
    // amount.
    refresh();
    // The zero timer lets the constructor and the caller's own set-up finish before the request
    // goes out. With the screen as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { fetchProjectBudgetList(); });
}

QString OverBudgetScreen::heading() const
{
    return m_kind == Kind::RawMaterial ? QStringLiteral("RAW MATERIALS OVER BUDGET") : QStringLiteral("CONTRACTS OVER BUDGET");
}

// Can be called again: an answer replaces the stored lines whole and appends nothing. Until the
// handler runs, the screen keeps showing what it had.
void OverBudgetScreen::fetchProjectBudgetList()
{
    FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("project_id"), m_context.projectId},
                      {QStringLiteral("towar_id"), m_context.towerId},
                      {QStringLiteral("start_date"), QString()},
                      {QStringLiteral("end_date"), QString()}};
    // Only the contract list names a budget type (always empty).
    if (m_kind == Kind::Contract)
        fields.set(QStringLiteral("budget_type_id"), QString());
    // The screen filters nothing itself; every line in the answer becomes a row.
    fields.set(QStringLiteral("over_budget_flag"), QStringLiteral("1"));
    // The answer may arrive after the screen is gone; the guarded pointer is null by then and the
    // handler returns before touching a member.
    QPointer<OverBudgetScreen> self(this);
    if (m_kind == Kind::RawMaterial) {
        ui::RequestRoad::post(this, kGetBudgetList, fields, ui::RoadOptions{},
                                                         [self](const ProjectBudgetListResponse &r) {
                                                             if (!self)
                                                                 return;
                                                             // The whole answer is kept for the total and its
                                                             // lines for the table; both must be set before
                                                             // refresh() reads them.
                                                             self->m_answer = r;
                                                             self->m_lines = r.budget_list;
                                                             self->refresh();
                                                         });
    } else {
        ui::RequestRoad::post(this, kGetWoBudgetList, fields, ui::RoadOptions{},
                                                    [self](const WoBudgetListResponse &r) {
                                                        if (!self)
                                                            return;
                                                        self->m_woAnswer = r;
                                                        self->m_woLines = r.budget_wo_list;
                                                        self->refresh();
                                                    });
    }
}

// The amount is the server's own figure, not a sum over the rows. Before the first answer the
// formatter gets an empty optional.
QString OverBudgetScreen::totalText() const
{
    const std::optional<QString> amount = m_kind == Kind::RawMaterial
                                              ? (m_answer ? m_answer->over_budget_amount : std::nullopt)
                                              : (m_woAnswer ? m_woAnswer->over_budget_amount : std::nullopt);
    return QStringLiteral("Total Over Budget Cost ") + formatToIndianStandardText(amount);
}

// Asks whether the notice would show once the screen does, so the result also holds while the
// screen itself is hidden; isVisible() would be false then.
bool OverBudgetScreen::showsEmpty() const { return m_empty->isVisibleTo(this); }

void OverBudgetScreen::refresh()
{
    QList<QStringList> rows;
    if (m_kind == Kind::RawMaterial) {
        // as_const keeps the loop from detaching the implicitly shared list, which could copy it.
        for (const BudgetList &l : std::as_const(m_lines))
            rows << QStringList{plain(l.budget_type_name),
                                plain(l.grade_name),
                                quantityWithUnit(l.budget_est_quantity, l.budget_est_unit),
                                formatToIndianStandardText(l.est_total),
                                formatToIndianStandardText(l.purchase_amount),
                                formatToIndianStandardText(l.budget_over_budget_amount),
                                percentText(l.budget_percentage)};
    } else {
        // The key budget_wo_contract_avoided fills the "Awarded Value" column.
        for (const BudgetWoList &l : std::as_const(m_woLines))
            rows << QStringList{plain(l.budget_wo_name),
                                plain(l.budget_type_name),
                                formatToIndianStandardText(l.budget_wo_est_contract_value),
                                formatToIndianStandardText(l.budget_wo_contract_avoided),
                                formatToIndianStandardText(l.budget_wo_contract_paid),
                                formatToIndianStandardText(l.budget_over_budget_amount),
                                percentText(l.budget_wo_contract_percentage)};
    }
    m_table->setLines(rows);
    m_table->setVisible(!rows.isEmpty());
    m_empty->setVisible(rows.isEmpty());
    if (auto *text = m_total->findChild<ui::AppText *>(QStringLiteral("overBudgetTotalText")))
        text->setText(totalText());
}

} // namespace orvane::budget
