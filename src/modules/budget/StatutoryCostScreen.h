#pragma once

#include "core/NotificationArgs.h"
#include "modules/budget/BudgetRecords.h"

#include <QWidget>
#include <optional>

namespace orvane::budget {

class CellBar;
class LinesTable;

// The statutory costs of a project (or tower): one table row per statutory
// head and the four totals (estimated, purchased, to incur, over budget) in a
// bar at the bottom.
class StatutoryCostScreen : public QWidget {
    Q_OBJECT
public:
    // `first` and `second` are the texts the budget screen hands on (the
    // empty text and "CONTRACTS"); they are kept as given.
    StatutoryCostScreen(const ProjectContext &context, const QString &first, const QString &second,
                        QWidget *parent = nullptr);

    void fetchProjectBudgetList();

    const std::optional<ResponseBudgetStatutoryResponse> &answer() const { return m_answer; }
    const QList<StatutoryList> &heads() const { return m_heads; }
    LinesTable *table() const { return m_table; }
    CellBar *bottomBar() const { return m_bar; }
    bool showsEmpty() const;

private:
    void refresh();

    ProjectContext m_context;
    QString m_first;
    QString m_second;
    std::optional<ResponseBudgetStatutoryResponse> m_answer;
    QList<StatutoryList> m_heads;

    LinesTable *m_table = nullptr;
    QWidget *m_empty = nullptr;
    CellBar *m_bar = nullptr;
};

} // namespace orvane::budget
