/*
 * Shows a project's statutory costs as a table above a bar of four totals. The constructor builds
 * the widgets, fills them once without data and queues the request. The reply handler stores the
 * answer and its list of heads, then calls refresh(), which rebuilds table and bar from those two
 * members. New data therefore reaches the screen through the members and refresh(), not by writing
 * to the widgets.
 */
#include "modules/budget/StatutoryCostScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/BudgetRecords.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QTimer>
#include <QVBoxLayout>

namespace orvane::budget {

StatutoryCostScreen::StatutoryCostScreen(const ProjectContext &context, const QString &first, const QString &second,
                                         QWidget *parent)
    : QWidget(parent), m_context(context), m_first(first), m_second(second)
{
    setObjectName(QStringLiteral("StatutoryCostScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute. The look below
    // names the screen by the object name set above, so the two strings must stay equal.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#StatutoryCostScreen")).fill(ui::Role::Surface));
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
    auto *title = new ui::AppText(QStringLiteral("STATUTORY COST"), hs, this);
    title->setObjectName(QStringLiteral("statutoryHeading"));
    title->setFixedHeight(44);
    lay->addWidget(title);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_table = new LinesTable({{QStringLiteral("Statutory Head"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 220},
                              {QStringLiteral("Estimated Cost"), right, Qt::black, 150},
                              {QStringLiteral("Paid"), right, Qt::black, 150},
                              {QStringLiteral("Cost To Incur"), right, Qt::black, 150},
                              {QStringLiteral("Over Budget"), right, ui::Theme::color(ui::Role::Danger), 150},
                              {QStringLiteral("Used"), right, Qt::black, 80}},
                             this);
    m_table->setObjectName(QStringLiteral("statutoryTable"));
    // Table and empty text get the same stretch and refresh() shows one of them at a time, so
    // whichever is visible fills the space between heading and bar.
    lay->addWidget(m_table, 1);
    m_empty = emptyText(QStringLiteral("No Data Found"), this);
    lay->addWidget(m_empty, 1);

    m_bar = new CellBar(64, 14, this);
    lay->addWidget(m_bar);
    // refresh() uses the table, the empty text and the bar without null checks, so all three must
    // exist by now.
    refresh();
    // The request starts from the event loop, after the constructor has returned. With the screen
    // as its context, the timer call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { fetchProjectBudgetList(); });
}

void StatutoryCostScreen::fetchProjectBudgetList()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The reply may arrive after the screen is gone; the QPointer is then null and the handler
    // returns before touching a member.
    QPointer<StatutoryCostScreen> self(this);
    ui::RequestRoad::post(this, kGetBudgetStatutory, fields,
                                                           ui::RoadOptions{},
                                                           [self](const ResponseBudgetStatutoryResponse &r) {
                                                               if (!self)
                                                                   return;
                                                               self->m_answer = r;
                                                               self->m_heads = r.statutory_list;
                                                               self->refresh();
                                                           });
}

// isVisibleTo() tells whether the text would show along with the screen, so this also holds before
// the screen is on display, when isVisible() would be false.
bool StatutoryCostScreen::showsEmpty() const { return m_empty->isVisibleTo(this); }

void StatutoryCostScreen::refresh()
{
    QList<QStringList> rows;
    for (const StatutoryList &h : std::as_const(m_heads)) {
        // The percentage stays the text that came, without rounding: "12.5" becomes "12.5 %", a
        // missing or empty one "-".
        const QString percent = h.statutory_percentage && !h.statutory_percentage->isEmpty()
                                    ? *h.statutory_percentage + QStringLiteral(" %")
                                    : QStringLiteral("-");
        // The six cells follow the order of the columns given to the table in the constructor;
        // change both together.
        rows << QStringList{h.mst_statutory_name.value_or(QString()),
                            formatToIndianStandardText(h.mst_statutory_value),
                            formatToIndianStandardText(h.statutory_amount_paid),
                            formatToIndianStandardText(h.statutory_amount_incur),
                            formatToIndianStandardText(h.statutory_over_budget_amount),
                            percent};
    }
    m_table->setLines(rows);
    m_table->setVisible(!rows.isEmpty());
    m_empty->setVisible(rows.isEmpty());

    // Until an answer is stored an empty one takes its place, so the bar has its four cells from
    // the start. The totals are the answer's own figures, not sums of the rows.
    const ResponseBudgetStatutoryResponse a = m_answer.value_or(ResponseBudgetStatutoryResponse{});
    m_bar->setCells({{QStringLiteral("Total Estimated Cost"), formatToIndianStandardText(a.total_statutory), Qt::black},
                     {QStringLiteral("Total Purchased Cost"), formatToIndianStandardText(a.total_amount_paid), Qt::black},
                     {QStringLiteral("Total Cost To Incur"), formatToIndianStandardText(a.total_amount_incur), Qt::black},
                     {QStringLiteral("Total Over Budget Cost"), formatToIndianStandardText(a.over_budget_amount), ui::Theme::color(ui::Role::Danger)}});
}

} // namespace orvane::budget
