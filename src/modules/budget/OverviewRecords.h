/*
 * Ties the JSON of the overview's answers to typed records. Each record lists its members in a
 * fields() table that pairs a key with a member pointer, and modules nest inside a response, which
 * in turn sits inside OverviewRoot. The loader calls one of the FromJson readers, checks the root
 * and its error_code, and copies out the modules it keeps. The date helpers and operation
 * constants at the end serve the other direction, the building of requests.
 */
#pragma once

// Records of the project overview's ten answers: "ws-project-overview"
// (GetOverView), "ws-wo-company-payment-due" and "ws-po-vender-payment-due"
// (CompanyPaymentDue), "ws-project-budget-overview" (GetOverBugetView),
// "ws-project-rccmodel", "-purchaseordermodel", "-workordermodel",
// "-budgetmodel", "-permissionmodel" and "-salesmodel", with the module
// records the module cards share. Keys keep the server's spelling. Every scalar is a text that
// may be absent (a number where a text belongs makes the answer unreadable);
// a list missing or null is empty; a module missing or null is absent.
// Their own namespace: the budget screen's answers already use some of the names.

#include "core/Record.h"
#include "modules/budget/BudgetRecords.h"
#include "modules/sales/SalesHomeRecords.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::budget::overview {

// One row of a name and an amount. Despite its name it serves the raw material list of
// BudgetModule as well as the contract list.
struct ContractOverBudget {
    std::optional<QString> name;
    std::optional<QString> amount;
    // The table names members by pointer, so it needs no instance and can be built at compile
    // time. The entries differ in type, hence a tuple and not an array. A new member needs an
    // entry here too, as this is the only place its key is given.
    static constexpr auto fields()
    {
        using R = ContractOverBudget;
        return std::tuple{field("name", &R::name), field("amount", &R::amount)};
    }
};

// Arrives in two answers, "ws-project-budgetmodel" and "ws-project-overview"; the loader keeps the
// one from the budget model.
struct BudgetModule {
    std::optional<QString> half_pie;
    std::optional<QString> half_pie_value;
    std::optional<QString> total_budget;
    std::optional<QString> total_spend;
    // Both lists hold the same row type, so swapping them would still compile; only the keys in
    // the table keep them apart.
    QList<ContractOverBudget> raw_material_over_budget;
    QList<ContractOverBudget> contract_over_budget;
    // A text like the other scalars, not a bool: whoever reads it has to compare it and decide
    // what absence means.
    std::optional<QString> is_active;
    static constexpr auto fields()
    {
        using R = BudgetModule;
        return std::tuple{field("half_pie", &R::half_pie),
                          field("half_pie_value", &R::half_pie_value),
                          field("total_budget", &R::total_budget),
                          field("total_spend", &R::total_spend),
                          field("raw_material_over_budget", &R::raw_material_over_budget),
                          field("contract_over_budget", &R::contract_over_budget),
                          field("is_active", &R::is_active)};
    }
};

// Row type of both pie lists in PermissionModule. The sizes arrive as texts and have to be turned
// into numbers before drawing.
struct PieChart {
    std::optional<QString> name;
    std::optional<QString> value;
    // The capital P belongs to the key, and JSON keys are case-sensitive.
    std::optional<QString> Percentage;
    static constexpr auto fields()
    {
        using R = PieChart;
        return std::tuple{field("name", &R::name), field("value", &R::value), field("Percentage", &R::Percentage)};
    }
};

// A name with its date, the date left as the text received.
struct TotoalExpired {
    std::optional<QString> name;
    std::optional<QString> date;
    static constexpr auto fields()
    {
        using R = TotoalExpired;
        return std::tuple{field("name", &R::name), field("date", &R::date)};
    }
};

// Carried by two answers. From the permission model the loader unpacks four of the lists into
// fields of their own; from the overview it keeps the module whole and copies latest_issued as
// well.
struct PermissionModule {
    QList<PieChart> pie_chart;
    QList<PieChart> pie_chart_value;
    // Plain texts, like totoal_pending, while the expired entries between them are records with a
    // date.
    QList<QString> latest_issued;
    QList<TotoalExpired> totoal_expired;
    QList<QString> totoal_pending;
    std::optional<QString> is_active;
    static constexpr auto fields()
    {
        using R = PermissionModule;
        return std::tuple{field("pie_chart", &R::pie_chart),         field("pie_chart_value", &R::pie_chart_value),
                          field("latest_issued", &R::latest_issued), field("totoal_expired", &R::totoal_expired),
                          field("totoal_pending", &R::totoal_pending), field("is_active", &R::is_active)};
    }
};

// A percentage with its value, shared by available_value and success_lead in SalesModule.
struct AvailableValue {
    std::optional<QString> percentage;
    std::optional<QString> value;
    static constexpr auto fields()
    {
        using R = AvailableValue;
        return std::tuple{field("percentage", &R::percentage), field("value", &R::value)};
    }
};

// The totals of one broker as texts. Note the shortened key tot_paid beside total_sold.
struct BrokerDetail {
    std::optional<QString> broker_total;
    std::optional<QString> company_name;
    std::optional<QString> total_sold;
    std::optional<QString> tot_paid;
    static constexpr auto fields()
    {
        using R = BrokerDetail;
        return std::tuple{field("broker_total", &R::broker_total), field("company_name", &R::company_name),
                          field("total_sold", &R::total_sold), field("tot_paid", &R::tot_paid)};
    }
};

// The sales figures, nearly all of them single texts. As each is optional, a mistyped key in the
// table would go unnoticed: the member would simply stay absent.
struct SalesModule {
    std::optional<QString> payment_status_receive;
    std::optional<QString> payment_status_over;
    std::optional<QString> payment_collectable;
    // The only lists here besides broker_detail; they share one row type and are told apart by key
    // alone.
    QList<AvailableValue> available_value;
    QList<AvailableValue> success_lead;
    std::optional<QString> pending_request;
    std::optional<QString> next_target_price;
    std::optional<QString> flat_reserved;
    std::optional<QString> total_sold_sqft;
    std::optional<QString> total_sold_avg;
    std::optional<QString> total_unsold_avg;
    // The spelling is part of the key, as with flat_reserved_pencentage below; tidying it in the
    // table would leave the member empty.
    std::optional<QString> unsold_inventry;
    std::optional<QString> is_active;
    QList<BrokerDetail> broker_detail;
    std::optional<QString> flat_reserved_pencentage;
    static constexpr auto fields()
    {
        using R = SalesModule;
        return std::tuple{field("payment_status_receive", &R::payment_status_receive),
                          field("payment_status_over", &R::payment_status_over),
                          field("payment_collectable", &R::payment_collectable),
                          field("available_value", &R::available_value),
                          field("success_lead", &R::success_lead),
                          field("pending_request", &R::pending_request),
                          field("next_target_price", &R::next_target_price),
                          field("flat_reserved", &R::flat_reserved),
                          field("total_sold_sqft", &R::total_sold_sqft),
                          field("total_sold_avg", &R::total_sold_avg),
                          field("total_unsold_avg", &R::total_unsold_avg),
                          field("unsold_inventry", &R::unsold_inventry),
                          field("is_active", &R::is_active),
                          field("broker_detail", &R::broker_detail),
                          field("flat_reserved_pencentage", &R::flat_reserved_pencentage)};
    }
};

// One slab on the RCC chart: its label and the days it took (`percentage`).
struct LineChart {
    // All three are texts, the day count included; rccPointValue() turns such a text into a number
    // and takes an absent one as 0.
    std::optional<QString> name;
    std::optional<QString> id;
    std::optional<QString> percentage;
    static constexpr auto fields()
    {
        using R = LineChart;
        return std::tuple{field("name", &R::name), field("id", &R::id), field("percentage", &R::percentage)};
    }
};

// A used and a total quantity as texts, with the unit in a member of its own, so the numbers can
// be parsed without cutting a suffix off.
struct SlabConsumption {
    std::optional<QString> name;
    std::optional<QString> quantity;
    std::optional<QString> total_quantity;
    std::optional<QString> unit;
    static constexpr auto fields()
    {
        using R = SlabConsumption;
        return std::tuple{field("name", &R::name), field("quantity", &R::quantity),
                          field("total_quantity", &R::total_quantity), field("unit", &R::unit)};
    }
};

// Kept twice by the loader: rccModel comes from "ws-project-rccmodel" and overviewRcc from
// "ws-project-overview". The two are replaced independently, so they may stem from different
// moments.
struct RccModule {
    QList<LineChart> line_chart;
    std::optional<QString> slab_speed;
    QList<SlabConsumption> slab_consumption;
    // Plain texts here, whereas the last_update of PoModule holds records under the same key. The
    // two member types are not interchangeable.
    QList<QString> last_update;
    std::optional<QString> is_active;
    // Both dates stay as received; nothing in the reading checks or converts them.
    std::optional<QString> start_date;
    std::optional<QString> end_date;
    static constexpr auto fields()
    {
        using R = RccModule;
        return std::tuple{field("line_chart", &R::line_chart),   field("slab_speed", &R::slab_speed),
                          field("slab_consumption", &R::slab_consumption), field("last_update", &R::last_update),
                          field("is_active", &R::is_active),     field("start_date", &R::start_date),
                          field("end_date", &R::end_date)};
    }
};

// Has room for four modules, of which the loader keeps the RCC and the permission one. The others
// are still parsed, so a value of the wrong kind in them makes the whole answer unreadable.
struct GetOverViewResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<RccModule> rcc_module;
    std::optional<PermissionModule> permission_module;
    std::optional<BudgetModule> budget_module;
    std::optional<SalesModule> sales_module;
    static constexpr auto fields()
    {
        using R = GetOverViewResponse;
        return std::tuple{field("error_code", &R::error_code),       field("msg", &R::msg),
                          field("rcc_module", &R::rcc_module),       field("permission_module", &R::permission_module),
                          field("budget_module", &R::budget_module), field("sales_module", &R::sales_module)};
    }
};

// Serves two operations. For the company payment the loader takes only total_paid_amount; for the
// vendor payment it takes payment_due, total_paid_amount and payment_balance.
struct CompanyPaymentDueResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> payment_due;
    std::optional<QString> payment_overdue;
    std::optional<QString> total_paid_amount;
    std::optional<QString> payment_balance;
    static constexpr auto fields()
    {
        using R = CompanyPaymentDueResponse;
        return std::tuple{field("error_code", &R::error_code),         field("msg", &R::msg),
                          field("payment_due", &R::payment_due),       field("payment_overdue", &R::payment_overdue),
                          field("total_paid_amount", &R::total_paid_amount), field("payment_balance", &R::payment_balance)};
    }
};

// The same rows the budget screen lists.
using PoBudgetList = budget::BudgetList;

// The same rows the budget screen lists.
using WoBudgetList = budget::BudgetWoList;

// The rows are the budget screen's own records, so a change to their tables also changes how this
// answer is read.
struct GetOverBugetViewResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<PoBudgetList> po_budget_list;
    QList<WoBudgetList> wo_budget_list;
    static constexpr auto fields()
    {
        using R = GetOverBugetViewResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("po_budget_list", &R::po_budget_list), field("wo_budget_list", &R::wo_budget_list)};
    }
};

// With error_code "0" the answer counts as good even when rcc_module is absent, and the loader's
// kept model then becomes absent too.
struct ProjectRccModelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<RccModule> rcc_module;
    static constexpr auto fields()
    {
        using R = ProjectRccModelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("rcc_module", &R::rcc_module)};
    }
};

// One recent order of the purchase-order or work-order module.
struct LastUpdate {
    // Element type of last_update in PoModule, and through the alias in WoModule.
    std::optional<QString> name;
    std::optional<QString> type;
    static constexpr auto fields()
    {
        using R = LastUpdate;
        return std::tuple{field("name", &R::name), field("type", &R::type)};
    }
};

// The purchase-order module; the work-order module has the same keys (it
// counts its orders under total_open_po and total_issued_po too).
struct PoModule {
    // Figures stay optional texts so that absent and blank remain distinct until display;
    // woPaidText(), for one, shows the two differently.
    std::optional<QString> total_open_po;
    std::optional<QString> total_issued_po;
    std::optional<QString> total_due;
    std::optional<QString> total_paid;
    QList<LastUpdate> last_update;
    std::optional<QString> is_active;
    static constexpr auto fields()
    {
        using R = PoModule;
        return std::tuple{field("total_open_po", &R::total_open_po), field("total_issued_po", &R::total_issued_po),
                          field("total_due", &R::total_due),         field("total_paid", &R::total_paid),
                          field("last_update", &R::last_update),     field("is_active", &R::is_active)};
    }
};
using WoModule = PoModule;

// Its module sits under po_module; otherwise it matches the work-order response.
struct ProjectPurchaseordermodelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<PoModule> po_module;
    static constexpr auto fields()
    {
        using R = ProjectPurchaseordermodelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("po_module", &R::po_module)};
    }
};

// WoModule is only an alias of PoModule, so the compiler would not notice the two being mixed up.
// The key wo_module is what separates them.
struct ProjectWorkordermodelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<WoModule> wo_module;
    static constexpr auto fields()
    {
        using R = ProjectWorkordermodelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("wo_module", &R::wo_module)};
    }
};

// Its answer also ends the loader's loading state, and does so even if it cannot be read or
// carries another error_code.
struct ProjectBudgetmodelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<BudgetModule> budget_module;
    static constexpr auto fields()
    {
        using R = ProjectBudgetmodelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("budget_module", &R::budget_module)};
    }
};

// An absent module here empties the loader's four permission lists, unlike the other single-module
// answers, where the kept module becomes absent.
struct ProjectPermissionmodelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<PermissionModule> permission_module;
    static constexpr auto fields()
    {
        using R = ProjectPermissionmodelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("permission_module", &R::permission_module)};
    }
};

// The projects with their towers and the sales figures are the sales home's
// records, read here as their tables say.
using sales::home::OrderList;
using sales::home::ProjectBuyerList;

// A second block inside the sales answer with an error_code of its own. goodResponse() looks only
// at the outer code, so this one has to be checked by whoever uses the block.
struct SalesAll {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderList> order_list;
    // Optional because it is a single record; order_list needs no such wrapper, as a missing list
    // is read as empty.
    std::optional<ProjectBuyerList> project_buyer_list;
    QJsonArray flat_buyer_request; // taken as it comes
    static constexpr auto fields()
    {
        using R = SalesAll;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("order_list", &R::order_list),
                          field("project_buyer_list", &R::project_buyer_list),
                          field("flat_buyer_request", &R::flat_buyer_request)};
    }
};

// The loader keeps sales_module alone, yet sales_all is parsed in the same pass and can make the
// whole answer unreadable.
struct ProjectSalesmodelResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<SalesModule> sales_module;
    std::optional<SalesAll> sales_all;
    static constexpr auto fields()
    {
        using R = ProjectSalesmodelResponse;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("sales_module", &R::sales_module), field("sales_all", &R::sales_all)};
    }
};

// The root of an answer: Response absent when its key is missing or null.
template <class P>
struct OverviewRoot {
    // The member has the same name for every payload, which lets the loader's goodResponse()
    // template check any root. The capital R is part of the key.
    std::optional<P> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &OverviewRoot::Response)}; }
};
using GetOverView = OverviewRoot<GetOverViewResponse>;
using CompanyPaymentDue = OverviewRoot<CompanyPaymentDueResponse>;
using GetOverBugetView = OverviewRoot<GetOverBugetViewResponse>;
using ProjectRccModel = OverviewRoot<ProjectRccModelResponse>;
using ProjectPurchaseordermodel = OverviewRoot<ProjectPurchaseordermodelResponse>;
using ProjectWorkordermodel = OverviewRoot<ProjectWorkordermodelResponse>;
using ProjectBudgetmodel = OverviewRoot<ProjectBudgetmodelResponse>;
using ProjectPermissionmodel = OverviewRoot<ProjectPermissionmodelResponse>;
using ProjectSalesmodel = OverviewRoot<ProjectSalesmodelResponse>;

// The result tests false when the body cannot be read. A readable body may still lack Response or
// carry an error, so callers test the result, then Response, then error_code.
Result<GetOverView> getOverViewFromJson(const QByteArray &body);
// One reader for both payment operations; the caller has to remember which of them it asked.
Result<CompanyPaymentDue> companyPaymentDueFromJson(const QByteArray &body);
Result<GetOverBugetView> getOverBugetViewFromJson(const QByteArray &body);
Result<ProjectRccModel> projectRccModelFromJson(const QByteArray &body);
Result<ProjectPurchaseordermodel> projectPurchaseordermodelFromJson(const QByteArray &body);
Result<ProjectWorkordermodel> projectWorkordermodelFromJson(const QByteArray &body);
Result<ProjectBudgetmodel> projectBudgetmodelFromJson(const QByteArray &body);
Result<ProjectPermissionmodel> projectPermissionmodelFromJson(const QByteArray &body);
// Fills sales_module and sales_all together from the one body.
Result<ProjectSalesmodel> projectSalesmodelFromJson(const QByteArray &body);

// The dates the overview's requests send, from the two fields' texts
// ("dd-MM-yyyy" or empty). The nine module requests send yyyy-MM-dd of the
// from date and of the to date plus one day, both empty while the from field
// is; a from date without a readable to date sends nothing at all (nullopt).
// The budget overview sends the two texts as they stand.
struct OverviewDates {
    // The format depends on the function that filled the pair: the module dates are converted, the
    // budget dates are the field texts. A default pair holds two empty texts, which means sending
    // without a range.
    QString start;
    QString end;
};
// Two outcomes must not be confused: a pair of empty texts still sends the request, nullopt
// withholds it.
std::optional<OverviewDates> overviewModuleDates(const QString &fromText, const QString &toText);
// Returns a plain pair because it has no case in which the request is withheld.
OverviewDates overviewBudgetDates(const QString &fromText, const QString &toText);

// The operations whose answers these records are, as the server spells them
// (the loader reads each answer itself).
inline constexpr Operation kProjectRccModel{"ws-project-rccmodel"};
// `inline` gives one object for the whole program, so the addresses in the loader's start table
// stay the same from every source file.
inline constexpr Operation kProjectPurchaseOrderModel{"ws-project-purchaseordermodel"};
inline constexpr Operation kProjectWorkOrderModel{"ws-project-workordermodel"};
inline constexpr Operation kProjectPermissionModel{"ws-project-permissionmodel"};
inline constexpr Operation kProjectBudgetModel{"ws-project-budgetmodel"};
inline constexpr Operation kProjectSalesModel{"ws-project-salesmodel"};
inline constexpr Operation kProjectOverview{"ws-project-overview"};
inline constexpr Operation kProjectBudgetOverview{"ws-project-budget-overview"};
inline constexpr Operation kWoCompanyPaymentDue{"ws-wo-company-payment-due"};
// "vender" is the spelling sent to the server, so it must stay as it is in the text.
inline constexpr Operation kPoVenderPaymentDue{"ws-po-vender-payment-due"};

} // namespace orvane::budget::overview
