#pragma once

#include "ui/DateRangeFilter.h"
#include "core/NotificationArgs.h"
#include "modules/budget/BudgetRecords.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class ViewerTitleBar;
}

namespace orvane::budget {

class BudgetCard;
using DateRangeFilter = ui::DateRangeFilter;

// The budget of a project, or of one tower of it, as the backend computes it:
// five budget groups with their totals and breakdowns, a summary panel, a
// from/to filter. Each group opens its own screen (the budget is fetched
// again when it closes); "Auto Reco" opens bank reconciliation.
class BudgetScreen : public QWidget {
    Q_OBJECT
public:
    enum class Body { Empty, Cards, UnderReview };

    // The groups by position: the title that must stand there, and its status.
    struct GroupSlot {
        const char *title;
        enum Status { Budget, Contract, Statutory } status;
    };
    static const QList<GroupSlot> &groupSlots();

    explicit BudgetScreen(const NotificationArgs &args, QWidget *parent = nullptr);

    void fetchProjectBudget();

    Body body() const;
    int openGroup() const { return m_openGroup; }
    bool summaryOpen() const { return m_summaryOpen; }
    const std::optional<ProjectBudgetResponse> &answer() const { return m_answer; }
    const QList<FinalBudgetResult> &groups() const { return m_groups; }
    // The answer's towers, "All Tower" (empty id) first when there are any.
    const QList<TowarList> &towers() const { return m_towers; }
    bool towerRuleShown() const;
    QString title() const;
    // Whether the group at `position` is shown as a card.
    bool groupShown(int position) const;

    DateRangeFilter *filter() const { return m_filter; }
    QList<BudgetCard *> cards() const { return m_cards; }
    QPushButton *autoRecoButton() const { return m_autoReco; }
    QWidget *summaryPanel() const { return m_summary; }
    // The label and amount texts of the summary rows on screen, top to bottom.
    QList<QStringList> summaryRows() const;
    QString costPerSqftText() const;

    // What the taps do.
    void toggleGroup(int position);
    void toggleSummary();
    void openGroupScreen(int position);
    void openAutoRecon();
    void submitFilter();
    void resetFilter();

private:
    std::optional<QString> statusOf(GroupSlot::Status s) const;
    void rebuildBody();
    void rebuildSummary();

    NotificationArgs m_args;
    QString m_projectId;
    QString m_towerId;
    QString m_projectName;
    QString m_towerName;

    bool m_summaryOpen = false;
    int m_openGroup = -1;
    std::optional<QString> m_budgetStatus = QString();
    std::optional<QString> m_contractStatus = QString();
    std::optional<QString> m_statutoryStatus = QString();
    std::optional<ProjectBudgetResponse> m_answer;
    QList<FinalBudgetResult> m_groups;
    QList<TowarList> m_towers;

    ui::ViewerTitleBar *m_bar = nullptr;
    QWidget *m_towerRule = nullptr;
    DateRangeFilter *m_filter = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_summary = nullptr;
    QVBoxLayout *m_summaryLayout = nullptr;
    QList<BudgetCard *> m_cards;
    QPushButton *m_autoReco = nullptr;
    QList<QStringList> m_summaryRows;
    QString m_costPerSqft;
};

} // namespace orvane::budget
