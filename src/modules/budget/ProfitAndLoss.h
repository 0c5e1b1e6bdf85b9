#pragma once

#include "core/NotificationArgs.h"
#include "modules/budget/ProfitLossRecords.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace orvane::budget {

class TapPanel;

// Profit and loss of a project (or tower): the project costing and the
// inventory sales costing as the server computes them, and the gross profit or
// loss with the per-square-foot figure in a bar at the bottom. The costing card
// opens the budget (when approved), the sales card the sales home.
class ProfitAndLoss : public QWidget {
    Q_OBJECT
public:
    explicit ProfitAndLoss(const ProjectContext &context, QWidget *parent = nullptr);

    void fetchProfitLoss();

    QString title() const;
    const std::optional<BudgetDetails> &budgetDetails() const { return m_budgetDetails; }
    const QList<InventryCostly> &projectCosting() const { return m_project; }
    const QList<InventryCostly> &inventoryCosting() const { return m_inventory; }
    const QList<InventryCostly> &results() const { return m_results; }
    TapPanel *projectCard() const { return m_projectCard; }
    TapPanel *inventoryCard() const { return m_inventoryCard; }
    QWidget *resultBar() const { return m_resultBar; }
    // The lines of the bottom bar as shown (none before a result).
    QStringList resultLines() const { return m_resultLines; }

    void openProjectCosting();
    void openInventoryCosting();

private:
    void rebuild();
    TapPanel *costingCard(const QString &heading, const QList<InventryCostly> &lines, QWidget *parent);

    ProjectContext m_context;
    std::optional<BudgetDetails> m_budgetDetails;
    QList<InventryCostly> m_project;
    QList<InventryCostly> m_inventory;
    QList<InventryCostly> m_results;

    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    TapPanel *m_projectCard = nullptr;
    TapPanel *m_inventoryCard = nullptr;
    QWidget *m_resultBar = nullptr;
    QVBoxLayout *m_resultLayout = nullptr;
    QStringList m_resultLines;
};

} // namespace orvane::budget
