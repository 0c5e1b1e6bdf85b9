#pragma once

#include "modules/budget/BudgetRecords.h"
#include "modules/budget/BudgetWidgets.h"

class QToolButton;

namespace orvane::budget {

// The card of one budget group: title and subtitle at the left, the total at
// the right (red when the group has no breakdown) and a chevron; a group with
// breakdown rows has an arrow that opens or closes them. A tap anywhere but
// the arrow opens the group's own screen.
class BudgetCard : public TapPanel {
    Q_OBJECT
public:
    BudgetCard(int position, const FinalBudgetResult &group, bool open, QWidget *parent = nullptr);

    int position() const { return m_position; }
    bool hasBreakdown() const { return !m_group.arr_budget_cost.isEmpty(); }
    bool isOpen() const { return m_open; }
    QString title() const { return m_group.title.value_or(QString()); }
    // The arrow (null without breakdown rows).
    QToolButton *arrow() const { return m_arrow; }
    // The shown breakdown rows: title and amount texts.
    QList<QStringList> breakdownTexts() const;
    QString totalText() const;
    QColor totalColor() const;

Q_SIGNALS:
    void toggleRequested(int position);
    void openRequested(int position);

private:
    int m_position;
    FinalBudgetResult m_group;
    bool m_open;
    QToolButton *m_arrow = nullptr;
    ui::AppText *m_total = nullptr;
    QList<QStringList> m_rows;
};

} // namespace orvane::budget
