#include "modules/budget/BudgetModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/Navigator.h"
#include "ui/charts/ChartView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane::budget::overview {

namespace {
constexpr int kBudgetPanelsTop = 170;
constexpr int kBudgetViewMoreTop = 735; // below the top of the content area

// A column of two figures with a short rule between them.
QWidget *budgetStackedPair(const QString &top, const QString &bottom, const ui::AppText::Style &topStyle,
                     const ui::AppText::Style &bottomStyle, QWidget *parent, ui::AppText **bottomOut = nullptr)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 2, 0, 2);
    v->setSpacing(3);
    v->addWidget(cardText(top, topStyle, w));
    v->addWidget(cardRule(w, 60), 0, Qt::AlignLeft);
    auto *b = cardText(bottom, bottomStyle, w);
    v->addWidget(b);
    if (bottomOut)
        *bottomOut = b;
    return w;
}
} // namespace

BudgetModuleScreen::BudgetModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent)
    : ui::OverviewCard(QStringLiteral("BUDGET"), windowWidth, 10, parent), m_values(values), m_context(context),
      m_wide(isWide(windowWidth))
{
    setObjectName(QStringLiteral("overviewCard"));
    setProperty("card", QStringLiteral("BudgetModuleScreen"));
    QWidget *area = content();
    const int areaWidth = width() - 2;

    // The gauge, top left.
    const QList<GaugePoint> points = gaugePoints(values.half_pie_value);
    const QList<QColor> colours{kCardGreen, kCardYellow};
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
    m_gauge = ui::ChartView::pie(data, o, area);
    m_gauge->setObjectName(QStringLiteral("budgetGauge"));
    m_gauge->setGeometry(0, 0, gaugeWidth, 200);
    m_gaugeLabel = cardText(gaugeLabel(values.half_pie_value), cardStyle(m_wide ? 22 : 18, Qt::white, 800), area,
                            QStringLiteral("gaugeLabel"));
    m_gaugeLabel->setGeometry(m_wide ? 120 : 76, 120, gaugeWidth - (m_wide ? 120 : 76), 30);

    // The totals, top right.
    auto *totals = new QWidget(area);
    auto *tl = new QVBoxLayout(totals);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(20);
    const auto totalBlock = [&](const QString &label, const std::optional<QString> &value, const QString &name) {
        auto *row = new QWidget(totals);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new ui::HeadingMarker(row), 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        const qreal size = 18; // in every window
        v->addWidget(cardText(label, cardStyle(size, Qt::white, 600), row));
        v->addWidget(cardText(value.value_or(QString()), cardStyle(size, Qt::white, 600), row, name));
        h->addLayout(v);
        tl->addWidget(row);
    };
    totalBlock(QStringLiteral("Total Budget"), values.total_budget, QStringLiteral("totalBudget"));
    totalBlock(QStringLiteral("Total Spent"), values.total_spend, QStringLiteral("totalSpent"));
    const int rightInset = 30; // 26 down and 30 in from the right, in every window
    // The totals take the room beside the half ring (its box is wider than the ring).
    const int ringRight = gaugeWidth / 2 + int(o.pieSize * qMin(gaugeWidth, 200) / 2);
    totals->setFixedWidth(qBound(100, areaWidth - rightInset - ringRight - 8, 260));
    totals->adjustSize();
    totals->move(areaWidth - rightInset - totals->width(), 26);

    // The panels and the over-budget lists.
    auto *lower = new QWidget(area);
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(14, 0, 14, 0);
    ll->setSpacing(0);
    const double panelWidth = windowWidth / 3.0 - 78;
    ll->addWidget(RawmaterialCont(panelWidth, lower));
    ll->addSpacing(16);
    ll->addWidget(ContractsCont(panelWidth, lower));
    ll->addSpacing(14);
    ll->addWidget(cardHeading(QStringLiteral("Over Budget"), m_wide ? 16 : 14, lower, true, 400));
    ll->addSpacing(4);
    auto *cols = new QHBoxLayout;
    cols->setContentsMargins(0, 0, 0, 0);
    cols->addWidget(overBudgetColumn(QStringLiteral("Raw Material"), values.raw_material_over_budget, lower), 0, Qt::AlignTop);
    cols->addStretch(1);
    cols->addWidget(overBudgetColumn(QStringLiteral("Contract"), values.contract_over_budget, lower), 0, Qt::AlignTop);
    ll->addLayout(cols);
    ll->addStretch(1);
    lower->setGeometry(0, kBudgetPanelsTop, areaWidth, qMax(0, area->height() - kBudgetPanelsTop));

    setViewMoreTop(contentTop() + kBudgetViewMoreTop);
    connect(this, &ui::OverviewCard::viewMoreClicked, this, &BudgetModuleScreen::openBudgetScreen);
}

QString BudgetModuleScreen::gaugeText() const { return m_gaugeLabel->fullText(); }

QStringList BudgetModuleScreen::overBudgetLines() const
{
    QStringList out;
    for (ui::AppText *t : m_overLines)
        out << t->fullText();
    return out;
}

QWidget *BudgetModuleScreen::RawmaterialCont(double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("rawMaterial"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(m_wide ? 8 : 4, 6, m_wide ? 8 : 4, 6);
    grid->setHorizontalSpacing(m_wide ? 4 : 2);
    grid->setVerticalSpacing(6);
    const qreal nameSize = m_wide ? 16 : 14;
    const qreal figureSize = m_wide ? 15 : 13;
    auto *first = ui::markerHeading(QStringLiteral("Raw Material"), cardStyle(nameSize), panel);
    grid->addWidget(first, 0, 0);
    grid->addWidget(budgetStackedPair(QStringLiteral("Est. Qty"), QStringLiteral("Est. Cost"), cardStyle(nameSize, kCardBlue),
                                cardStyle(nameSize, kCardBlue), panel), 0, 1);
    grid->addWidget(budgetStackedPair(QStringLiteral("Purch. Qty"), QStringLiteral("Purch. Cost"), cardStyle(nameSize, kCardBlue),
                                cardStyle(nameSize, kCardBlue), panel), 0, 2);
    int row = 1;
    for (const PoBudgetList &line : m_values.poLines) {
        PanelRow r;
        const QColor actual = purchaseCostIsRed(line) ? kCardRed : QColor(Qt::white);
        r.texts = {line.grade_name.value_or(QString()), line.budget_est_quantity.value_or(QString()),
                   panelAmountText(line.est_total), line.purchase_total_quantity.value_or(QString()),
                   panelAmountText(line.purchase_amount)};
        r.actualColor = actual;
        grid->addWidget(cardText(r.texts.at(0), cardStyle(nameSize), panel), row, 0);
        grid->addWidget(budgetStackedPair(r.texts.at(1), r.texts.at(2), cardStyle(figureSize), cardStyle(figureSize), panel), row, 1);
        grid->addWidget(budgetStackedPair(r.texts.at(3), r.texts.at(4), cardStyle(figureSize), cardStyle(figureSize, actual), panel),
                        row, 2);
        m_rawRows << r;
        ++row;
    }
    grid->setColumnStretch(0, 31);
    grid->setColumnStretch(1, 34);
    grid->setColumnStretch(2, 34);
    panel->setFixedWidth(qMax(0, int(width)));
    return panel;
}

QWidget *BudgetModuleScreen::ContractsCont(double width, QWidget *parent)
{
    QFrame *panel = cardPanel(parent);
    panel->setProperty("panel", QStringLiteral("contracts"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(m_wide ? 8 : 4, 6, m_wide ? 8 : 4, 6);
    grid->setHorizontalSpacing(m_wide ? 4 : 2);
    grid->setVerticalSpacing(6);
    const qreal nameSize = m_wide ? 16 : 14;
    const qreal figureSize = m_wide ? 15 : 13;
    grid->addWidget(ui::markerHeading(QStringLiteral("Contracts"), cardStyle(nameSize), panel), 0, 0);
    grid->addWidget(cardText(QStringLiteral("Est. Cost"), cardStyle(nameSize, kCardBlue, 400, Qt::AlignCenter), panel), 0, 1);
    grid->addWidget(budgetStackedPair(QStringLiteral("Cont. Awarded"), QStringLiteral("Cont. Paid"), cardStyle(nameSize, kCardBlue),
                                cardStyle(nameSize, kCardBlue), panel), 0, 2);
    int row = 1;
    for (const WoBudgetList &line : m_values.woLines) {
        PanelRow r;
        const QColor actual = contractPaidIsRed(line) ? kCardRed : QColor(Qt::white);
        r.texts = {line.budget_wo_name.value_or(QString()), panelAmountText(line.budget_wo_est_contract_value),
                   panelAmountText(line.budget_wo_contract_avoided), panelAmountText(line.budget_wo_contract_paid)};
        r.actualColor = actual;
        grid->addWidget(cardText(r.texts.at(0), cardStyle(nameSize), panel), row, 0);
        grid->addWidget(cardText(r.texts.at(1), cardStyle(figureSize, Qt::white, 400, Qt::AlignCenter), panel), row, 1);
        grid->addWidget(budgetStackedPair(r.texts.at(2), r.texts.at(3), cardStyle(figureSize), cardStyle(figureSize, actual), panel),
                        row, 2);
        m_contractRows << r;
        ++row;
    }
    grid->setColumnStretch(0, 31);
    grid->setColumnStretch(1, 34);
    grid->setColumnStretch(2, 34);
    panel->setFixedWidth(qMax(0, int(width)));
    return panel;
}

QWidget *BudgetModuleScreen::overBudgetColumn(const QString &heading, const QList<ContractOverBudget> &items, QWidget *parent)
{
    auto *col = new QWidget(parent);
    auto *v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(cardText(heading, cardStyle(14, kCardBlue), col));
    const int lineWidth = overBudgetLineWidth(windowWidth());
    for (const ContractOverBudget &item : items) {
        // The name in white and the amount in red on one line.
        // At least the line's width; a longer name and amount widen it
        // rather than being cut.
        auto *row = new QWidget(col);
        row->setMinimumWidth(lineWidth);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        auto *name = cardText(QStringLiteral("•  ") + item.name.value_or(QString()) + QLatin1Char(' '), cardStyle(14), row);
        auto *amount = cardText(item.amount.value_or(QString()), cardStyle(12, kCardRed), row);
        h->addWidget(name, 0);
        h->addWidget(amount, 0);
        h->addStretch(1);
        auto *line = cardText(name->fullText() + amount->fullText(), cardStyle(14), row);
        line->hide(); // the whole line, for reading back
        m_overLines << line;
        v->addWidget(row);
    }
    return col;
}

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
