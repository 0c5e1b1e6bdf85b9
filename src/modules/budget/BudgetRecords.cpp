/*
 * Turns server answers into records: each ...FromJson function hands the raw body to
 * fromJsonText() with the wanted type, so callers need not name the template. A small date helper
 * stands apart from these.
 */
#include "modules/budget/BudgetRecords.h"

#include "modules/budget/ProfitLossRecords.h"
#include "modules/budget/ReconRecords.h"

namespace orvane::budget {

Result<ProjectBudget> projectBudgetFromJson(const QByteArray &body) { return fromJsonText<ProjectBudget>(body); }

Result<ProjectBudgetCategories> projectBudgetCategoriesFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectBudgetCategories>(body);
}

Result<WoBudgetCategories> woBudgetCategoriesFromJson(const QByteArray &body)
{
    return fromJsonText<WoBudgetCategories>(body);
}

Result<ProjectBudgetList> projectBudgetListFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectBudgetList>(body);
}

Result<WoBudgetList> woBudgetListFromJson(const QByteArray &body) { return fromJsonText<WoBudgetList>(body); }

Result<BudgetStatutoryResponse> budgetStatutoryResponseFromJson(const QByteArray &body)
{
    return fromJsonText<BudgetStatutoryResponse>(body);
}

Result<GetCaseFlowList> getCaseFlowListFromJson(const QByteArray &body) { return fromJsonText<GetCaseFlowList>(body); }

Result<GetCaseFlowDownload> getCaseFlowDownloadFromJson(const QByteArray &body)
{
    return fromJsonText<GetCaseFlowDownload>(body);
}

Result<ProfitLossResponse> profitLossResponseFromJson(const QByteArray &body)
{
    return fromJsonText<ProfitLossResponse>(body);
}

// Joins two empty cases, no value and an invalid one, into one nullopt for the caller to check.
// The time of day is dropped: 5 March 23:30 gives 5 March.
std::optional<QDate> validDate(const std::optional<QDateTime> &value)
{
    if (!value || !value->isValid())
        return std::nullopt;
    return value->date();
}

} // namespace orvane::budget
