/*
 * Builds the whole card once, in the constructor, from the values handed in: a half-ring gauge
 * with its label and the two totals placed by hand at the top, then the two panels and the
 * over-budget columns stacked by layouts below. The window width sets font and gauge sizes through
 * m_wide, while the measured texts decide whether the totals fit beside the ring. As the panels
 * and columns are built, their texts, colours and line widgets are also kept in member lists,
 * which the accessors read back. The view-more signal leads to the budget route, pushed with the
 * project context.
 */
#include "modules/budget/BudgetModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/Navigator.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/FoldingLayout.h"
#include "ui/kit/FoldingTable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane::budget::overview {

namespace {
// Least height of the top part; the panels start lower when the totals reach further down.
constexpr int kBudgetPanelsTop = 170;
constexpr int kBudgetViewMoreTop = 735; // below the top of the content area
constexpr int kTotalsTop = 26;
constexpr int kTotalsRightInset = 30; // 26 down and 30 in from the right, in every window
// Used for the side margins of the lower part and for the left limit of totals placed under the
// gauge, so both keep to the same edge.
constexpr int kPanelInset = 14;

// A column of two figures with a short rule between them.
QWidget *budgetStackedPair(const QString &top, const QString &bottom, const ui::AppText::Style &topStyle,
                     const ui::AppText::Style &bottomStyle, QWidget *parent, ui::AppText **bottomOut = nullptr)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 2, 0, 2);
    v->setSpacing(3);
    v->addWidget(cardWords(top, topStyle, w));
    // Given an alignment, the layout leaves the rule at its own width instead of stretching it
    // over the column.
    v->addWidget(cardRule(w, 60), 0, Qt::AlignLeft);
    auto *b = cardWords(bottom, bottomStyle, w);
    v->addWidget(b);
    if (bottomOut)
        *bottomOut = b;
    return w;
}
} // namespace

// The base class is built first, so content() and contentWidth() can be used in the body. m_values
// and m_wide have to be set before the panel builders run, because those read the members and not
// the constructor's arguments.
BudgetModuleScreen::BudgetModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent)
    : ui::OverviewCard(QStringLiteral("BUDGET"), windowWidth, 10, parent), m_values(values), m_context(context),
      m_wide(isWide(windowWidth))
{
    setObjectName(QStringLiteral("overviewCard"));
    setProperty("card", QStringLiteral("BudgetModuleScreen"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    const int areaWidth = contentWidth();

    // The gauge and the totals, at fixed places in the top of the area.
    auto *top = new QWidget(content());
    // This widget gets no layout: its children are placed with setGeometry(), so its height has to
    // be fixed by hand further down, once the totals are measured.
    top->setObjectName(QStringLiteral("budgetTop"));
    const QList<GaugePoint> points = gaugePoints(values.half_pie_value);
    // Colours are matched to the gauge points by index, so gaugePoints() must give no more than
    // two points: QList::at() needs an index inside the list.
    const QList<QColor> colours{ui::Theme::color(ui::Role::ChartGreen), ui::Theme::color(ui::Role::ChartYellow)};
    QList<ui::ChartData> data;
    for (int i = 0; i < points.size(); ++i)
        data << ui::ChartData{points.at(i).label, points.at(i).value, colours.at(i)};
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabels = false;
    o.pieSize = 0.8;
    o.holeSize = 0.4; // half of the outer radius
    o.startAngle = -90;
    o.endAngle = 90;
    o.sliceBorderColor = Qt::black;
    o.sliceBorderWidth = 2;
    o.animationMs = 1500;
    const int gaugeWidth = m_wide ? 300 : 200;
    const int gaugeHeight = 200;
    m_gauge = ui::ChartView::pie(data, o, top);
    m_gauge->setObjectName(QStringLiteral("budgetGauge"));
    m_gauge->setGeometry(0, 0, gaugeWidth, gaugeHeight);
    // The label runs from here to the right edge of the gauge's box: 300 - 120 = 180 wide in a
    // wide window, 200 - 76 = 124 otherwise.
    const int labelLeft = m_wide ? 120 : 76;
    const int labelTop = 120;
    const int labelHeight = 30;
    m_gaugeLabel = cardText(gaugeLabel(values.half_pie_value), cardStyle(m_wide ? 22 : 18, Qt::white, 800), top,
                            QStringLiteral("gaugeLabel"));
    m_gaugeLabel->setGeometry(labelLeft, labelTop, gaugeWidth - labelLeft, labelHeight);

    // Each total a marker before its label over its value; a value too long
    // for the room breaks after its "Rs".
    m_totals = new QWidget(top);
    m_totals->setObjectName(QStringLiteral("budgetTotals"));
    auto *tl = new QVBoxLayout(m_totals);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(20);
    // A missing value becomes an empty text, so the block still shows its label and keeps its
    // place.
    const auto totalBlock = [&](const QString &label, const std::optional<QString> &value, const QString &name) {
        auto *row = new QWidget(m_totals);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::HeadingMarker(row), 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        const qreal size = 18; // in every window
        v->addWidget(cardWords(label, cardStyle(size, Qt::white, 600), row));
        v->addWidget(cardWords(value.value_or(QString()), cardStyle(size, Qt::white, 600), row, name));
        h->addLayout(v, 1);
        tl->addWidget(row);
    };
    totalBlock(QStringLiteral("Total Budget"), values.total_budget, QStringLiteral("totalBudget"));
    totalBlock(QStringLiteral("Total Spent"), values.total_spend, QStringLiteral("totalSpent"));
    const int totalsRight = areaWidth - kTotalsRightInset;
    // Measured only now, with both blocks in the layout, since the hints depend on their texts.
    const int preferred = m_totals->sizeHint().width();
    const int narrowest = m_totals->minimumSizeHint().width();
    const auto heightAt = [this](int w) { return m_totals->layout()->totalHeightForWidth(w); };
    // Beside the half ring (its box is wider than the ring), above the panels.
    const int ringRight = gaugeWidth / 2 + int(o.pieSize * qMin(gaugeWidth, gaugeHeight) / 2);
    // The ring's radius is 0.8 * 200 / 2 = 80, so it ends at 150 + 80 = 230 in a wide window and
    // at 100 + 80 = 180 otherwise. In a wide window with an area 500 wide, totalsRight is 470 and
    // the room is 470 - 230 - 8 = 232. A very narrow card gives a negative room.
    const int besideRoom = qMin(260, totalsRight - ringRight - 8);
    int totalsTop = kTotalsTop;
    int totalsWidth = qMin(preferred, besideRoom);
    // The totals may be at most 170 - 8 - 26 = 136 tall to stay beside the ring. The width test
    // comes first, so heightAt() is not asked about a negative width.
    m_totalsBeside = narrowest <= besideRoom && kTotalsTop + heightAt(totalsWidth) <= kBudgetPanelsTop - 8;
    if (!m_totalsBeside) {
        // Under the gauge's label, still 30 in from the right.
        totalsTop = labelTop + labelHeight + 8;
        // Keeps the left edge at least 14 inside the area. Height is no limit here, as the panels
        // move down with the totals.
        totalsWidth = qMin(preferred, totalsRight - kPanelInset);
    }
    // The layout's minimum wins over the limit above; the totals then reach further left, since
    // their right edge is fixed.
    totalsWidth = qMax(totalsWidth, narrowest);
    const int totalsHeight = heightAt(totalsWidth);
    m_totals->setGeometry(totalsRight - totalsWidth, totalsTop, totalsWidth, totalsHeight);
    // Totals 120 tall beside the ring need 26 + 120 + 14 = 160, so the height stays 170. Under the
    // gauge they start at 158 and need 158 + 120 + 14 = 292.
    top->setFixedHeight(qMax(kBudgetPanelsTop, totalsTop + totalsHeight + 14));
    lay->addWidget(top);

    // The panels and the over-budget lists.
    auto *lower = new QWidget(content());
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(kPanelInset, 0, kPanelInset, 0);
    ll->setSpacing(0);
    // A window 1200 wide gives 400 - 78 = 322. Below 234 the result is negative, which the panel
    // builders raise to 0.
    const double panelWidth = windowWidth / 3.0 - 78;
    ll->addWidget(RawmaterialCont(panelWidth, lower));
    ll->addSpacing(16);
    ll->addWidget(ContractsCont(panelWidth, lower));
    ll->addSpacing(14);
    ll->addWidget(cardHeading(QStringLiteral("Over Budget"), m_wide ? 16 : 14, lower, true, 400));
    ll->addSpacing(4);
    // The two columns at the two sides of the card, or one under the other
    // where the card has no room for both.
    auto *cols = new ui::FoldingLayout(nullptr, 8, 8);
    // Raw material comes first because each call appends to m_overLines, and overBudgetLines()
    // returns the lines in that order.
    cols->addWidget(overBudgetColumn(QStringLiteral("Raw Material"), values.raw_material_over_budget, lower), 1, Qt::AlignTop);
    cols->addWidget(overBudgetColumn(QStringLiteral("Contract"), values.contract_over_budget, lower), 0,
                    Qt::AlignTop | Qt::AlignLeft);
    // The folding layout was created without a parent; addLayout() makes ll its owner.
    ll->addLayout(cols);
    ll->addStretch(1);
    lay->addWidget(lower);
    lay->addStretch(1);

    // Counted from the top of the content area, not from the end of the panels, so the position
    // passed on does not depend on how many rows there are.
    setViewMoreTop(contentTop() + kBudgetViewMoreTop);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &BudgetModuleScreen::openBudgetScreen);
}

QString BudgetModuleScreen::gaugeText() const { return m_gaugeLabel->fullText(); }

// Reads the texts back from the line widgets, raw material before contracts; the two column
// headings are not included.
QStringList BudgetModuleScreen::overBudgetLines() const
{
    QStringList out;
    for (ui::RunText *t : m_overLines)
        out << t->text();
    return out;
}

// Adds a table row for each entry of m_values.poLines and records the same texts and colour in
// m_rawRows. A second call would append the rows again.
QWidget *BudgetModuleScreen::RawmaterialCont(double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("rawMaterial"));
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    const qreal nameSize = m_wide ? 16 : 14;
    const qreal figureSize = m_wide ? 15 : 13;
    auto *table = new ui::FoldingTable({31, 34, 34}, panel);
    table->setObjectName(QStringLiteral("rawMaterialTable"));
    table->setMargins(QMargins(m_wide ? 8 : 4, 6, m_wide ? 8 : 4, 6));
    table->setSpacing(m_wide ? 4 : 2, 6);
    // The headings are handed over as functions that take their parent. They capture nameSize by
    // value, so they stay valid even if called after this method has returned.
    table->setHeadings({
        [nameSize](QWidget *p) -> QWidget * { return ui::markerHeading(QStringLiteral("Raw Material"), cardStyle(nameSize), p); },
        [nameSize](QWidget *p) -> QWidget * {
            return budgetStackedPair(QStringLiteral("Est. Qty"), QStringLiteral("Est. Cost"), cardStyle(nameSize, ui::Role::ChartBlue),
                                     cardStyle(nameSize, ui::Role::ChartBlue), p);
        },
        [nameSize](QWidget *p) -> QWidget * {
            return budgetStackedPair(QStringLiteral("Purch. Qty"), QStringLiteral("Purch. Cost"), cardStyle(nameSize, ui::Role::ChartBlue),
                                     cardStyle(nameSize, ui::Role::ChartBlue), p);
        },
    });
    for (const PoBudgetList &line : m_values.poLines) {
        PanelRow r;
        const QColor actual = purchaseCostIsRed(line) ? ui::Theme::color(ui::Role::ChartRed) : QColor(Qt::white);
        // The cells below pick these by index: 0 is the name, 1 and 2 the estimated quantity and
        // cost, 3 and 4 the purchased ones. Quantities are shown as they came, while costs go
        // through panelAmountText().
        r.texts = {line.grade_name.value_or(QString()), line.budget_est_quantity.value_or(QString()),
                   panelAmountText(line.est_total), line.purchase_total_quantity.value_or(QString()),
                   panelAmountText(line.purchase_amount)};
        r.actualColor = actual;
        table->addRow({cardWords(r.texts.at(0), cardStyle(nameSize), table),
                       budgetStackedPair(r.texts.at(1), r.texts.at(2), cardStyle(figureSize), cardStyle(figureSize), table),
                       budgetStackedPair(r.texts.at(3), r.texts.at(4), cardStyle(figureSize), cardStyle(figureSize, actual), table)});
        m_rawRows << r;
    }
    // setFixedWidth() resizes the panel at once, so arrange() already gets the final width. The
    // fraction is cut off: 377.33 becomes 377.
    panel->setFixedWidth(qMax(0, int(width)));
    table->arrange(panel->width());
    pl->addWidget(table);
    return panel;
}

// Works like RawmaterialCont(), but the middle column has a single estimate, so a row records four
// texts instead of five. Red can fall only on the paid figure.
QWidget *BudgetModuleScreen::ContractsCont(double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("contracts"));
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    const qreal nameSize = m_wide ? 16 : 14;
    const qreal figureSize = m_wide ? 15 : 13;
    auto *table = new ui::FoldingTable({31, 34, 34}, panel);
    table->setObjectName(QStringLiteral("contractsTable"));
    table->setMargins(QMargins(m_wide ? 8 : 4, 6, m_wide ? 8 : 4, 6));
    table->setSpacing(m_wide ? 4 : 2, 6);
    table->setHeadings({
        [nameSize](QWidget *p) -> QWidget * { return ui::markerHeading(QStringLiteral("Contracts"), cardStyle(nameSize), p); },
        [nameSize](QWidget *p) -> QWidget * {
            return cardWords(QStringLiteral("Est. Cost"), cardStyle(nameSize, ui::Role::ChartBlue, 400, Qt::AlignCenter), p);
        },
        [nameSize](QWidget *p) -> QWidget * {
            return budgetStackedPair(QStringLiteral("Cont. Awarded"), QStringLiteral("Cont. Paid"), cardStyle(nameSize, ui::Role::ChartBlue),
                                     cardStyle(nameSize, ui::Role::ChartBlue), p);
        },
    });
    for (const WoBudgetList &line : m_values.woLines) {
        PanelRow r;
        const QColor actual = contractPaidIsRed(line) ? ui::Theme::color(ui::Role::ChartRed) : QColor(Qt::white);
        // The second amount, spelled "avoided" in the record, is the one shown under "Cont.
        // Awarded".
        r.texts = {line.budget_wo_name.value_or(QString()), panelAmountText(line.budget_wo_est_contract_value),
                   panelAmountText(line.budget_wo_contract_avoided), panelAmountText(line.budget_wo_contract_paid)};
        r.actualColor = actual;
        table->addRow({cardWords(r.texts.at(0), cardStyle(nameSize), table),
                       cardWords(r.texts.at(1), cardStyle(figureSize, Qt::white, 400, Qt::AlignCenter), table),
                       budgetStackedPair(r.texts.at(2), r.texts.at(3), cardStyle(figureSize), cardStyle(figureSize, actual), table)});
        m_contractRows << r;
    }
    panel->setFixedWidth(qMax(0, int(width)));
    table->arrange(panel->width());
    pl->addWidget(table);
    return panel;
}

QWidget *BudgetModuleScreen::overBudgetColumn(const QString &heading, const QList<ContractOverBudget> &items, QWidget *parent)
{
    auto *col = new QWidget(parent);
    auto *v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(cardWords(heading, cardStyle(14, ui::Role::ChartBlue), col));
    const int lineWidth = overBudgetLineWidth(windowWidth());
    for (const ContractOverBudget &item : items) {
        // The name in white directly followed by the amount in red, laid out
        // in the line's width: what does not fit goes on under the name.
        ui::RunText *line = cardBullet(QStringLiteral("•  "),
                                       {{item.name.value_or(QString()) + QLatin1Char(' '), cardStyle(14)},
                                        {item.amount.value_or(QString()), cardStyle(12, ui::Role::ChartRed)}},
                                       col);
        // A single word wider than the line widens the line, so that the word still fits.
        line->setFixedWidth(qMax(lineWidth, line->widestWordWidth()));
        m_overLines << line;
        v->addWidget(line);
    }
    return col;
}

// The tower's id goes into the nested response, while its name and the project's fields sit on the
// arguments themselves.
NotificationArgs BudgetModuleScreen::viewMoreArgs() const
{
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    return args;
}

void BudgetModuleScreen::openBudgetScreen()
{
    ui::Navigator::instance().pushNamed(QStringLiteral("/budgetScreen"), viewMoreArgs());
}

} // namespace orvane::budget::overview
