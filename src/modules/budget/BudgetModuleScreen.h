#pragma once

// The budget card of the project overview: how much of the budget is used
// (a half ring), the total budget and spend, the raw-material and contract
// panels with the estimated and actual figures of every budget line, and the
// items over budget. "View More" pushes "/budgetScreen" with the card's
// project context. The card fetches nothing: the overview hands it its values.

#include "core/NotificationArgs.h"
#include "modules/budget/OverviewRecords.h"
#include "ui/OverviewCard.h"

#include <QColor>
#include <QStringList>

namespace orvane::ui {
class ChartView;
class RunText;
}

namespace orvane::budget::overview {

class BudgetModuleScreen : public ui::OverviewCard {
    Q_OBJECT
public:
    struct Values {
        std::optional<QString> half_pie_value;
        std::optional<QString> total_budget;
        std::optional<QString> total_spend;
        QList<ContractOverBudget> raw_material_over_budget;
        QList<ContractOverBudget> contract_over_budget;
        QList<PoBudgetList> poLines;
        QList<WoBudgetList> woLines;
    };
    // `context`: the project and tower (tower id empty for the whole project).
    BudgetModuleScreen(const Values &values, const ProjectContext &context, int windowWidth, QWidget *parent = nullptr);

    ui::ChartView *gauge() const { return m_gauge; }
    QString gaugeText() const;
    // One row per budget line: name, the two figures of each column, and the
    // colour of the actual cost.
    struct PanelRow {
        QStringList texts;
        QColor actualColor;
    };
    const QList<PanelRow> &rawMaterialRows() const { return m_rawRows; }
    const QList<PanelRow> &contractRows() const { return m_contractRows; }
    QStringList overBudgetLines() const;
    // The two totals, at the right side of the content area: 26 down and 30
    // in from the right beside the half ring, or, in a card too narrow for
    // them there, under the gauge (the panels then start below them).
    QWidget *totals() const { return m_totals; }
    bool totalsBesideGauge() const { return m_totalsBeside; }

    // The route argument "View More" pushes with.
    NotificationArgs viewMoreArgs() const;

private:
    QWidget *RawmaterialCont(double width, QWidget *parent);
    QWidget *ContractsCont(double width, QWidget *parent);
    QWidget *overBudgetColumn(const QString &heading, const QList<ContractOverBudget> &items, QWidget *parent);
    void openBudgetScreen();

    Values m_values;
    ProjectContext m_context;
    bool m_wide;
    ui::ChartView *m_gauge = nullptr;
    ui::AppText *m_gaugeLabel = nullptr;
    QList<PanelRow> m_rawRows;
    QList<PanelRow> m_contractRows;
    QWidget *m_totals = nullptr;
    bool m_totalsBeside = true;
    QList<ui::RunText *> m_overLines;
};

} // namespace orvane::budget::overview
