#pragma once

// The answer of ws-get-project-buyer-inventory, the sales home's one request:
// the sales figures, the server's switches for tiles and actions, the projects
// with their towers, and the address of the sales overview document.

#include "core/Envelope.h"
#include "core/TowarList.h"
#include "net/Operation.h"

#include <QJsonArray>

namespace orvane::sales::home {

// The towers of the answer.
using orvane::TowarList;

// One project of the answer with its towers. OrderList and ProjectBuyerList
// are also the sales records of the project overview's sales card
// (budget::overview), which reads them as their tables say; the sales home
// needs more of them: no null tower of a project and no null configuration
// (getProjectBuyerInventoryFromJson checks them).
struct OrderList {
    std::optional<QString> id;
    std::optional<QString> name;
    QList<TowarList> towar_list;

    static constexpr auto fields()
    {
        using R = OrderList;
        return std::tuple{field("id", &R::id),
                          field("name", &R::name),
                          field("towar_list", &R::towar_list)};
    }
};

// The average rates of one flat configuration ("2 BHK").
struct FlatConfigurationAvg {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> avg_flat_rate;
    std::optional<QString> new_avg_flat_rate;

    static constexpr auto fields()
    {
        using R = FlatConfigurationAvg;
        return std::tuple{field("id", &R::id),
                          field("name", &R::name),
                          field("avg_flat_rate", &R::avg_flat_rate),
                          field("new_avg_flat_rate", &R::new_avg_flat_rate)};
    }
};

// The figures; amounts, areas and counts as the server's decimal text.
struct ProjectBuyerList {
    std::optional<QString> flat_request;
    std::optional<QString> flat_approved;
    std::optional<QString> total_flat_area;
    std::optional<QString> total_sold_flat_area;
    std::optional<QString> total_avi_flat_area;
    std::optional<QString> avaliable_inventory;
    std::optional<QString> inventry_sold;
    std::optional<QString> total_record;
    std::optional<QString> payment_to_collect;
    std::optional<QString> total_sold;
    std::optional<QString> total_receive;
    std::optional<QString> unsold_inventory;
    std::optional<QString> flat_reserved;
    std::optional<QString> total_podium_count;
    std::optional<QString> total_podium_sold_count;
    std::optional<QString> podium_area_cost;
    std::optional<QString> total_remaining_podium_cost;
    std::optional<QString> total_collect;
    std::optional<QString> avg_flat_rate;
    std::optional<QString> new_avg_flat_rate;
    QList<FlatConfigurationAvg> flat_configuration_avg;

    static constexpr auto fields()
    {
        using R = ProjectBuyerList;
        return std::tuple{field("flat_request", &R::flat_request),
                          field("flat_approved", &R::flat_approved),
                          field("total_flat_area", &R::total_flat_area),
                          field("total_sold_flat_area", &R::total_sold_flat_area),
                          field("total_avi_flat_area", &R::total_avi_flat_area),
                          field("avaliable_inventory", &R::avaliable_inventory),
                          field("inventry_sold", &R::inventry_sold),
                          field("total_record", &R::total_record),
                          field("payment_to_collect", &R::payment_to_collect),
                          field("total_sold", &R::total_sold),
                          field("total_receive", &R::total_receive),
                          field("unsold_inventory", &R::unsold_inventory),
                          field("flat_reserved", &R::flat_reserved),
                          field("total_podium_count", &R::total_podium_count),
                          field("total_podium_sold_count", &R::total_podium_sold_count),
                          field("podium_area_cost", &R::podium_area_cost),
                          field("total_remaining_podium_cost", &R::total_remaining_podium_cost),
                          field("total_collect", &R::total_collect),
                          field("avg_flat_rate", &R::avg_flat_rate),
                          field("new_avg_flat_rate", &R::new_avg_flat_rate),
                          field("flat_configuration_avg", &R::flat_configuration_avg)};
    }
};

// Written with sales_plot_flag before broker_list; the two raw lists as they came.
struct ResponseGetProjectBuyerInventory {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<OrderList> order_list;
    std::optional<ProjectBuyerList> project_buyer_list;
    QJsonArray flat_buyer_request;
    std::optional<QString> sale_acc_tab;
    std::optional<QString> show_leads;
    std::optional<QString> sales_plot_flag;
    QJsonArray broker_list;
    QList<TowarList> towar_list;
    std::optional<QString> member_ship_form;
    std::optional<QString> download_link;

    static constexpr auto fields()
    {
        using R = ResponseGetProjectBuyerInventory;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("order_list", &R::order_list, NoNullElements),
                          field("project_buyer_list", &R::project_buyer_list),
                          field("flat_buyer_request", &R::flat_buyer_request),
                          field("sale_acc_tab", &R::sale_acc_tab),
                          field("show_leads", &R::show_leads),
                          field("sales_plot_flag", &R::sales_plot_flag),
                          field("broker_list", &R::broker_list),
                          field("towar_list", &R::towar_list, NoNullElements),
                          field("member_ship_form", &R::member_ship_form),
                          field("download_link", &R::download_link)};
    }
};

using GetProjectBuyerInventory = OptionalEnvelope<ResponseGetProjectBuyerInventory>;

// Fails on text that is not JSON, a value of the wrong type, and a null
// project, tower of a project, tower or flat configuration.
Result<GetProjectBuyerInventory> getProjectBuyerInventoryFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseMessageSuccess> kBrokerMeetingAdd{"ws-broker-meeting-add"};
inline constexpr Op<ResponseMessageSuccess> kBrokerPaymentAccept{"ws-broker-payment-accept"};
inline constexpr Operation kGetFlatStatusNew{"ws-get-flat-status-new"};
inline constexpr Operation kGetPlotFlat{"ws-get-plot-flat"};
inline constexpr Op<home::ResponseGetProjectBuyerInventory> kGetProjectBuyerInventory{"ws-get-project-buyer-inventory"};
inline constexpr Op<ResponseMessageSuccess> kSetRehabTenent{"ws-set-rehab-tenent"};

} // namespace orvane::sales::home
