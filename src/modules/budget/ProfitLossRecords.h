#pragma once

// Records of profit and loss ("ws-get-profitability-list"). Members keep the
// server's key spelling; every scalar is a nullable text.

#include "modules/budget/BudgetRecords.h"
#include "net/Operation.h"

#include <QJsonArray>

namespace orvane::budget {

// One costing line of a card, or of the result (gross profit or loss, per
// square foot): the same keys and defaults as a budget group.
using InventryCostly = FinalBudgetResult;

// The project's budget summary; only budget_status is read.
struct BudgetDetails {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> budget_status; // "2": the budget screen may be opened
    std::optional<QString> contract_status;
    std::optional<QString> statutory_status;
    std::optional<QString> cost_per_sqft;
    std::optional<QString> rear_area_cost;
    std::optional<QString> total_cost;
    std::optional<QString> total_statutory;
    std::optional<QString> total_contract_cost;
    std::optional<QString> total_material_cost;
    std::optional<QString> over_budget_wo_amount;
    std::optional<QString> over_budget_po_amount;
    std::optional<QString> total_paid;
    std::optional<QString> total_cost_to_incur;
    std::optional<QString> total_over_budget_cost;
    QList<InventryCostly> final_budget_result;

    static constexpr auto fields()
    {
        using R = BudgetDetails;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("budget_status", &R::budget_status),
                          field("contract_status", &R::contract_status),
                          field("statutory_status", &R::statutory_status),
                          field("cost_per_sqft", &R::cost_per_sqft),
                          field("rear_area_cost", &R::rear_area_cost),
                          field("total_cost", &R::total_cost),
                          field("total_statutory", &R::total_statutory),
                          field("total_contract_cost", &R::total_contract_cost),
                          field("total_material_cost", &R::total_material_cost),
                          field("over_budget_wo_amount", &R::over_budget_wo_amount),
                          field("over_budget_po_amount", &R::over_budget_po_amount),
                          field("total_paid", &R::total_paid),
                          field("total_cost_to_incur", &R::total_cost_to_incur),
                          field("total_over_budget_cost", &R::total_over_budget_cost),
                          field("final_budget_result", &R::final_budget_result)};
    }
};

struct ResponseProfitLossResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QJsonArray towar_list; // kept as received
    std::optional<BudgetDetails> budget_details;
    QList<InventryCostly> project_costly;
    QList<InventryCostly> inventry_costly;
    QList<InventryCostly> result_costly; // 0: gross profit or loss, 1: per square foot

    static constexpr auto fields()
    {
        using R = ResponseProfitLossResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("towar_list", &R::towar_list),
                          field("budget_details", &R::budget_details),
                          field("project_costly", &R::project_costly),
                          field("inventry_costly", &R::inventry_costly),
                          field("result_costly", &R::result_costly)};
    }
};
using ProfitLossResponse = OptionalEnvelope<ResponseProfitLossResponse>;
Result<ProfitLossResponse> profitLossResponseFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseProfitLossResponse> kGetProfitabilityList{"ws-get-profitability-list"};

} // namespace orvane::budget
