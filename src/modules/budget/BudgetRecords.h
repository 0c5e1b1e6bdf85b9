/*
 * Describes the budget answers as plain structs, each listing its JSON keys next to its members in
 * a static fields() tuple. An answer is layered: row structs sit in lists inside a response
 * struct, an alias wraps that response in OptionalEnvelope, and a ...FromJson function turns a
 * body into that alias. The constants at the end pair each operation name with the bare response
 * struct, not with the alias. The structs do no arithmetic and check no totals; amounts, flags and
 * ids are held as texts.
 */
#pragma once

// Records of the project budget ("ws-get-project-budget"), its categories
// ("ws-get-budget-cateogries", "ws-get-wo-budget-cateogries"), the over-budget
// lists ("ws-get-budget-list", "ws-get-wo-budget-list") and the statutory cost
// ("ws-get-budget-statutory"). Members keep the server's key spelling; every
// scalar is a nullable text (a number in its place makes the answer
// unreadable) except the category amounts, which take any scalar.

#include "core/Envelope.h"
#include "core/Record.h"
#include "core/TowarList.h"
#include "net/Operation.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::budget {

// One breakdown row of a budget group.
struct ArrBudgetCost {
    std::optional<QString> id;
    std::optional<QString> title;
    // A text, so it has to be converted before it can be added up. An empty optional is a
    // different state from "0" or an empty text.
    std::optional<QString> amount;

    // Ties each JSON key to the member that holds its value. A new member needs an entry here too,
    // because declaring it does not connect it to a key. As a static function it can be called
    // without an object.
    static constexpr auto fields()
    {
        return std::tuple{field("id", &ArrBudgetCost::id), field("title", &ArrBudgetCost::title),
                          field("amount", &ArrBudgetCost::amount)};
    }
};

// One budget group: raw materials, contracts, statutory cost and the two over-budget groups.
struct FinalBudgetResult {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    // Has its own key and is not summed from arr_budget_cost, so code that shows both relies on
    // the server to make them agree.
    std::optional<QString> totalcost;
    // Unlike the scalars above, the list has no null state: it can be looped over without a check,
    // and a group without rows is simply empty.
    QList<ArrBudgetCost> arr_budget_cost;

    static constexpr auto fields()
    {
        using R = FinalBudgetResult;
        return std::tuple{field("id", &R::id), field("title", &R::title), field("subtitle", &R::subtitle),
                          field("totalcost", &R::totalcost), field("arr_budget_cost", &R::arr_budget_cost)};
    }
};

// Carries the budget in two forms: single totals such as total_material_cost, and the groups in
// final_budget_result with their own breakdown rows. They come from separate keys, and nothing
// here reconciles them.
struct ProjectBudgetResponse {
    // The text-only rule covers this field too, so an answer that sends its error code as a number
    // is unreadable as a whole instead of arriving as an error with a code.
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The three status values are texts: compare them with "2", not with the number 2. An empty
    // optional is unequal to that text, so a missing status does not pass such a test.
    std::optional<QString> budget_status;    // "2": raw-material budget approved
    std::optional<QString> contract_status;  // "2": contract budget approved
    std::optional<QString> statutory_status; // "2": statutory budget approved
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
    QList<FinalBudgetResult> final_budget_result;
    // Typed tower records, whereas OrderList keeps the key of the same name as raw JSON.
    QList<TowarList> towar_list;

    static constexpr auto fields()
    {
        using R = ProjectBudgetResponse;
        // The strings have to match the server's keys letter by letter. A member can be renamed
        // freely as long as its string stays as it is.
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
                          field("final_budget_result", &R::final_budget_result),
                          field("towar_list", &R::towar_list)};
    }
};
using ProjectBudget = OptionalEnvelope<ProjectBudgetResponse>;
// What comes back is a Result holding the envelope, so a caller has to get through both before it
// reaches the totals.
Result<ProjectBudget> projectBudgetFromJson(const QByteArray &body);

// ---- categories -------------------------------------------------------------

// One raw-material category; the amounts arrive as text or as JSON numbers.
struct BudgetGroupDatum {
    // The id and the name stay under the text-only rule; just the four members after them accept
    // numbers.
    std::optional<QString> budget_type_id;
    std::optional<QString> budget_type_name;
    std::optional<QString> est_total;
    std::optional<QString> purchase_amount;
    std::optional<QString> budget_est_quantity;
    std::optional<QString> purchase_total_quantity;

    static constexpr auto fields()
    {
        using R = BudgetGroupDatum;
        // AnyText lifts the text-only rule for one field: est_total may arrive as 1200 or as
        // "1200". Without it, a single numeric amount in one category would make the whole answer
        // unreadable.
        return std::tuple{field("budget_type_id", &R::budget_type_id),
                          field("budget_type_name", &R::budget_type_name),
                          field("est_total", &R::est_total, AnyText),
                          field("purchase_amount", &R::purchase_amount, AnyText),
                          field("budget_est_quantity", &R::budget_est_quantity, AnyText),
                          field("purchase_total_quantity", &R::purchase_total_quantity, AnyText)};
    }
};

// Holds the categories and no totals. A sum over them has to be made from the rows, whose amounts
// are texts that may also be absent.
struct ProjectBudgetCategoriesResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BudgetGroupDatum> budget_group_data;

    static constexpr auto fields()
    {
        using R = ProjectBudgetCategoriesResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("budget_group_data", &R::budget_group_data)};
    }
};
using ProjectBudgetCategories = OptionalEnvelope<ProjectBudgetCategoriesResponse>;
Result<ProjectBudgetCategories> projectBudgetCategoriesFromJson(const QByteArray &body);

// One contract category; the amounts arrive as text or as JSON numbers.
struct BudgetWoGroupDatum {
    std::optional<QString> budget_type_id;
    std::optional<QString> budget_type_name;
    // The spelling is the server's key. The budget card shows a field of this same name under the
    // heading "Cont. Awarded".
    std::optional<QString> budget_wo_contract_avoided;
    std::optional<QString> budget_wo_est_contract_value;
    std::optional<QString> budget_wo_contract_paid;

    static constexpr auto fields()
    {
        using R = BudgetWoGroupDatum;
        // Split as in BudgetGroupDatum: id and name are strict texts, while the three contract
        // amounts take AnyText.
        return std::tuple{field("budget_type_id", &R::budget_type_id),
                          field("budget_type_name", &R::budget_type_name),
                          field("budget_wo_contract_avoided", &R::budget_wo_contract_avoided, AnyText),
                          field("budget_wo_est_contract_value", &R::budget_wo_est_contract_value, AnyText),
                          field("budget_wo_contract_paid", &R::budget_wo_contract_paid, AnyText)};
    }
};

// Parallel to ProjectBudgetCategoriesResponse, but the rows arrive under budget_wo_group_data and
// have a different type, so one struct cannot read the other's answer.
struct WoBudgetCategoriesResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BudgetWoGroupDatum> budget_wo_group_data;

    static constexpr auto fields()
    {
        using R = WoBudgetCategoriesResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("budget_wo_group_data", &R::budget_wo_group_data)};
    }
};
using WoBudgetCategories = OptionalEnvelope<WoBudgetCategoriesResponse>;
Result<WoBudgetCategories> woBudgetCategoriesFromJson(const QByteArray &body);

// ---- over-budget lists and statutory cost -----------------------------------

// An entry of the answers' order_list (kept, not shown); the towers as they came.
struct OrderList {
    std::optional<QString> id;
    std::optional<QString> name;
    // Left as raw JSON, so the types of its elements are not described here; code that reads them
    // has to check their shape itself.
    QJsonArray towar_list;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id), field("name", &OrderList::name),
                          field("towar_list", &OrderList::towar_list)};
    }
};

// One raw-material line over budget.
struct BudgetList {
    std::optional<QString> budget_type_id;
    std::optional<QString> budget_type_name;
    std::optional<QString> grade_id;
    std::optional<QString> grade_name;
    std::optional<QString> budget_est_rate;
    std::optional<QString> budget_est_quantity;
    std::optional<QString> budget_est_unit;
    // Strict text here, although BudgetGroupDatum accepts a number for the same key: 500 without
    // quotes is fine in a category but makes this list's answer unreadable.
    std::optional<QString> est_total;
    // A nullable text and not a bool, so having a value does not mean that the flag is set; the
    // text itself has to be compared.
    std::optional<QString> over_budget_flag;
    std::optional<QString> purchase_total_quantity;
    std::optional<QString> purchase_amount;
    // Belongs to this one line. The figure for the whole answer is over_budget_amount in the
    // response struct.
    std::optional<QString> budget_over_budget_amount;
    std::optional<QString> budget_percentage;
    std::optional<QString> budget_last_price;
    // Separate from purchase_amount above: the two have different keys and may hold different
    // texts, so one cannot stand in for the other.
    std::optional<QString> budget_purchase_amount;
    std::optional<QString> grade_gst_value;

    static constexpr auto fields()
    {
        using R = BudgetList;
        // No field here has AnyText, so all sixteen values must be texts or null. One numeric rate
        // or percentage in one line is enough to lose the whole list.
        return std::tuple{field("budget_type_id", &R::budget_type_id),
                          field("budget_type_name", &R::budget_type_name),
                          field("grade_id", &R::grade_id),
                          field("grade_name", &R::grade_name),
                          field("budget_est_rate", &R::budget_est_rate),
                          field("budget_est_quantity", &R::budget_est_quantity),
                          field("budget_est_unit", &R::budget_est_unit),
                          field("est_total", &R::est_total),
                          field("over_budget_flag", &R::over_budget_flag),
                          field("purchase_total_quantity", &R::purchase_total_quantity),
                          field("purchase_amount", &R::purchase_amount),
                          field("budget_over_budget_amount", &R::budget_over_budget_amount),
                          field("budget_percentage", &R::budget_percentage),
                          field("budget_last_price", &R::budget_last_price),
                          field("budget_purchase_amount", &R::budget_purchase_amount),
                          field("grade_gst_value", &R::grade_gst_value)};
    }
};

struct ProjectBudgetListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderList> order_list;
    QList<BudgetList> budget_list;
    // The odd spelling of this member and the next is repeated in the key strings of fields().
    // Correcting those strings would stop them from matching the answer.
    std::optional<QString> total_estmate_cost;
    std::optional<QString> total_procuite_cost;
    std::optional<QString> total_cost;
    std::optional<QString> over_budget_amount;

    static constexpr auto fields()
    {
        using R = ProjectBudgetListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("order_list", &R::order_list),
                          field("budget_list", &R::budget_list),
                          field("total_estmate_cost", &R::total_estmate_cost),
                          field("total_procuite_cost", &R::total_procuite_cost),
                          field("total_cost", &R::total_cost),
                          field("over_budget_amount", &R::over_budget_amount)};
    }
};
using ProjectBudgetList = OptionalEnvelope<ProjectBudgetListResponse>;
// Despite its name, ProjectBudgetList is the envelope around the answer and not a list; the lines
// are in budget_list of the response inside it.
Result<ProjectBudgetList> projectBudgetListFromJson(const QByteArray &body);

// One contract line over budget.
struct BudgetWoList {
    std::optional<QString> budget_wo_id;
    std::optional<QString> budget_wo_name;
    std::optional<QString> budget_wo_type;
    std::optional<QString> budget_wo_est_contract_area;
    std::optional<QString> budget_wo_est_contract_rate;
    std::optional<QString> budget_wo_est_contract_value;
    std::optional<QString> over_budget_flag;
    std::optional<QString> budget_over_budget_amount;
    // Named differently from budget_percentage in BudgetList, while over_budget_flag and
    // budget_over_budget_amount have the same names in both. Code shared by the two line types can
    // use the common names only.
    std::optional<QString> budget_wo_contract_percentage;
    std::optional<QString> budget_wo_contract_avoided;
    // Strict text, unlike the same key in BudgetWoGroupDatum, where a number is accepted as well.
    std::optional<QString> budget_wo_contract_paid;
    std::optional<QString> budget_type_id;
    std::optional<QString> budget_type_name;
    std::optional<QString> budget_wo_gst_contract_value;

    static constexpr auto fields()
    {
        using R = BudgetWoList;
        return std::tuple{field("budget_wo_id", &R::budget_wo_id),
                          field("budget_wo_name", &R::budget_wo_name),
                          field("budget_wo_type", &R::budget_wo_type),
                          field("budget_wo_est_contract_area", &R::budget_wo_est_contract_area),
                          field("budget_wo_est_contract_rate", &R::budget_wo_est_contract_rate),
                          field("budget_wo_est_contract_value", &R::budget_wo_est_contract_value),
                          field("over_budget_flag", &R::over_budget_flag),
                          field("budget_over_budget_amount", &R::budget_over_budget_amount),
                          field("budget_wo_contract_percentage", &R::budget_wo_contract_percentage),
                          field("budget_wo_contract_avoided", &R::budget_wo_contract_avoided),
                          field("budget_wo_contract_paid", &R::budget_wo_contract_paid),
                          field("budget_type_id", &R::budget_type_id),
                          field("budget_type_name", &R::budget_type_name),
                          field("budget_wo_gst_contract_value", &R::budget_wo_gst_contract_value)};
    }
};

// Differs from ProjectBudgetListResponse in the key of its lines and in two of its totals,
// total_contract_cost and total_amount_paid. The keys total_cost, over_budget_amount and
// order_list are common to both.
struct WoBudgetListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderList> order_list;
    QList<BudgetWoList> budget_wo_list;
    std::optional<QString> total_contract_cost;
    std::optional<QString> total_amount_paid;
    std::optional<QString> total_cost;
    std::optional<QString> over_budget_amount;

    static constexpr auto fields()
    {
        using R = WoBudgetListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("order_list", &R::order_list),
                          field("budget_wo_list", &R::budget_wo_list),
                          field("total_contract_cost", &R::total_contract_cost),
                          field("total_amount_paid", &R::total_amount_paid),
                          field("total_cost", &R::total_cost),
                          field("over_budget_amount", &R::over_budget_amount)};
    }
};
using WoBudgetList = OptionalEnvelope<WoBudgetListResponse>;
// Gives the envelope of the contract answer. The similar name BudgetWoList is a single line inside
// it, so the two are easy to swap by mistake.
Result<WoBudgetList> woBudgetListFromJson(const QByteArray &body);

// One statutory head.
struct StatutoryList {
    // A head comes with two ids, this one and trans_statutory_id. They are read from separate
    // keys, and either can be absent without the other.
    std::optional<QString> mst_statutory_id;
    std::optional<QString> mst_statutory_name;
    std::optional<QString> mst_statutory_value;
    std::optional<QString> statutory_amount_paid;
    std::optional<QString> statutory_amount_incur;
    // The over-budget figure of this head; over_budget_amount in the response is the one for the
    // whole answer.
    std::optional<QString> statutory_over_budget_amount;
    std::optional<QString> statutory_percentage;
    std::optional<QString> trans_statutory_id;
    std::optional<QString> over_budget_flag;

    static constexpr auto fields()
    {
        using R = StatutoryList;
        return std::tuple{field("mst_statutory_id", &R::mst_statutory_id),
                          field("mst_statutory_name", &R::mst_statutory_name),
                          field("mst_statutory_value", &R::mst_statutory_value),
                          field("statutory_amount_paid", &R::statutory_amount_paid),
                          field("statutory_amount_incur", &R::statutory_amount_incur),
                          field("statutory_over_budget_amount", &R::statutory_over_budget_amount),
                          field("statutory_percentage", &R::statutory_percentage),
                          field("trans_statutory_id", &R::trans_statutory_id),
                          field("over_budget_flag", &R::over_budget_flag)};
    }
};

// The body of the statutory answer. BudgetStatutoryResponse, without the leading "Response", is
// the envelope around it, so the shorter name is the outer type.
struct ResponseBudgetStatutoryResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderList> order_list;
    std::optional<QString> total_statutory;
    std::optional<QString> total_amount_paid;
    std::optional<QString> total_amount_incur;
    std::optional<QString> over_budget_amount;
    QList<StatutoryList> statutory_list;

    static constexpr auto fields()
    {
        using R = ResponseBudgetStatutoryResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("order_list", &R::order_list),
                          field("total_statutory", &R::total_statutory),
                          field("total_amount_paid", &R::total_amount_paid),
                          field("total_amount_incur", &R::total_amount_incur),
                          field("over_budget_amount", &R::over_budget_amount),
                          field("statutory_list", &R::statutory_list)};
    }
};
using BudgetStatutoryResponse = OptionalEnvelope<ResponseBudgetStatutoryResponse>;
Result<BudgetStatutoryResponse> budgetStatutoryResponseFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseBudgetStatutoryResponse> kGetBudgetStatutory{"ws-get-budget-statutory"};
// The template argument has to be the same response struct that the matching envelope alias wraps;
// otherwise the operation and the ...FromJson function would describe one answer in two ways.
inline constexpr Op<ProjectBudgetResponse> kGetProjectBudget{"ws-get-project-budget"};
// The misspelling here and in the next line is part of the operation's name on the server, so
// correcting it would ask for a different operation.
inline constexpr Op<ProjectBudgetCategoriesResponse> kGetBudgetCategories{"ws-get-budget-cateogries"};
inline constexpr Op<WoBudgetCategoriesResponse> kGetWoBudgetCategories{"ws-get-wo-budget-cateogries"};
inline constexpr Op<ProjectBudgetListResponse> kGetBudgetList{"ws-get-budget-list"};
inline constexpr Op<WoBudgetListResponse> kGetWoBudgetList{"ws-get-wo-budget-list"};

} // namespace orvane::budget
