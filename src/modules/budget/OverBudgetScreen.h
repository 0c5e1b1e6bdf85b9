#pragma once

#include "core/NotificationArgs.h"
#include "modules/budget/BudgetRecords.h"

#include <QWidget>
#include <optional>

namespace orvane::budget {

class CellBar;
class LinesTable;

// What has gone over budget in a project (or tower): raw-material lines
// ("RawMaterialOverBudget") or contract lines ("ContractOverBudgetScreen"),
// one table row per line with its over-budget amount in red, and the server's
// total in a black bar at the bottom.
class OverBudgetScreen : public QWidget {
    Q_OBJECT
public:
    enum class Kind { RawMaterial, Contract };

    // `first` and `second` are the two texts the budget screen hands on
    // (the empty text, and "Over Budget" or "CONTRACTS"); they are kept as given.
    OverBudgetScreen(Kind kind, const ProjectContext &context, const QString &first, const QString &second,
                     QWidget *parent = nullptr);

    void fetchProjectBudgetList();

    Kind kind() const { return m_kind; }
    QString heading() const;
    const std::optional<ProjectBudgetListResponse> &answer() const { return m_answer; }
    const std::optional<WoBudgetListResponse> &woAnswer() const { return m_woAnswer; }
    const QList<BudgetList> &lines() const { return m_lines; }
    const QList<BudgetWoList> &woLines() const { return m_woLines; }
    LinesTable *table() const { return m_table; }
    QString totalText() const;
    bool showsEmpty() const;

private:
    void refresh();

    Kind m_kind;
    ProjectContext m_context;
    QString m_first;
    QString m_second;
    std::optional<ProjectBudgetListResponse> m_answer;
    std::optional<WoBudgetListResponse> m_woAnswer;
    QList<BudgetList> m_lines;
    QList<BudgetWoList> m_woLines;

    LinesTable *m_table = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_total = nullptr;
};

} // namespace orvane::budget
