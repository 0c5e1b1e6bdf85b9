/*
 * Each struct here mirrors one JSON object of a sales answer, and its fields() table ties every
 * member to the key it is read from and written to. A Response struct holds error_code, msg and a
 * list of records; an OptionalEnvelope alias wraps it, and a small inline ...FromJson function
 * turns the raw body into a Result of that envelope. The Op constants at the end pair an operation
 * name with the Response type of its answer. The structs hold data only, so checking error_code,
 * paging and arithmetic are left to the screens that use them.
 */
#pragma once

// The brochure, the channel partners, their meetings, brokerage payments and
// the cash-flow buyers. The partner list and the payment list name their
// classes alike (GetBrokerList, GetBrokerListResponse): each has its namespace.

#include "core/Envelope.h"
#include "modules/sales/FlatBuyerRequest.h"
#include "net/Operation.h"

namespace orvane::sales {

// One brochure file: brochure_plan_image is its name under images/brochure-plan/.
struct SellBrochurePlan {
    std::optional<QString> brochure_plan_id;
    std::optional<QString> project_id;
    std::optional<QString> brochure_plan_image;
    // Flagged StrictDate in the table, so this is more than text: a value that does not read as a
    // date-time is an error of the answer, not just an empty column.
    std::optional<QDateTime> created_at;
    std::optional<QString> plan_name;
    std::optional<QString> brochure_tower_id_fk;

    static constexpr auto fields()
    {
        using R = SellBrochurePlan;
        // The key text and the member pointer are paired by hand. Nearly all members share one
        // type, so pairing "plan_name" with &R::project_id would still compile and would put the
        // value in the wrong member.
        return std::tuple{field("brochure_plan_id", &R::brochure_plan_id),
                          field("project_id", &R::project_id),
                          field("brochure_plan_image", &R::brochure_plan_image),
                          field("created_at", &R::created_at, StrictDate),
                          field("plan_name", &R::plan_name),
                          field("brochure_tower_id_fk", &R::brochure_tower_id_fk)};
    }
};

struct BrochurePlanResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // A plain QList, not an optional one, so an empty list is the only way to say there is nothing
    // here. Look at error_code and msg to tell a refusal from a project without brochures.
    QList<SellBrochurePlan> sell_brochure_plan;

    static constexpr auto fields()
    {
        using R = BrochurePlanResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("sell_brochure_plan", &R::sell_brochure_plan, NoNullElements)};
    }
};

using BrochurePlan = OptionalEnvelope<BrochurePlanResponse>;

// Parses the envelope, not the bare BrochurePlanResponse. A caller goes through the Result first,
// then the envelope, and only then reaches error_code and the list.
inline Result<BrochurePlan> brochurePlanFromJson(const QByteArray &body) { return fromJsonText<BrochurePlan>(body); }

// One entry of a partner's meeting log.
struct BrokerMeetingList {
    std::optional<QString> id;
    std::optional<QString> project_id_fk;
    std::optional<QString> towar_id_fk;
    std::optional<QString> broker_id_fk;
    // A date of its own beside created_at and updated_at. All three are optional, so test for a
    // value before formatting or sorting by one: reading an empty std::optional with * is
    // undefined behaviour.
    std::optional<QDateTime> date;
    std::optional<QString> remark;
    std::optional<QString> user_id_fk;
    std::optional<QString> status;
    std::optional<QDateTime> created_at;
    std::optional<QDateTime> updated_at;
    std::optional<QString> broker_name;
    std::optional<QString> user_name;

    static constexpr auto fields()
    {
        using R = BrokerMeetingList;
        // The keys must match the server letter for letter, "towar_id_fk" included. A tidier
        // spelling in this table would no longer match the key in the answer, and the member would
        // stay without a value.
        return std::tuple{field("id", &R::id),
                          field("project_id_fk", &R::project_id_fk),
                          field("towar_id_fk", &R::towar_id_fk),
                          field("broker_id_fk", &R::broker_id_fk),
                          field("date", &R::date, StrictDate),
                          field("remark", &R::remark),
                          field("user_id_fk", &R::user_id_fk),
                          field("status", &R::status),
                          field("created_at", &R::created_at, StrictDate),
                          field("updated_at", &R::updated_at, StrictDate),
                          field("broker_name", &R::broker_name),
                          field("user_name", &R::user_name)};
    }
};

struct BrokerMettingDetailModalResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BrokerMeetingList> broker_meeting_list;

    static constexpr auto fields()
    {
        using R = BrokerMettingDetailModalResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("broker_meeting_list", &R::broker_meeting_list, NoNullElements)};
    }
};

using BrokerMettingDetailModal = OptionalEnvelope<BrokerMettingDetailModalResponse>;

inline Result<BrokerMettingDetailModal> brokerMettingDetailModalFromJson(const QByteArray &body)
{
    // The template argument alone decides which field tables are used: the envelope leads to the
    // response, and its list leads to BrokerMeetingList.
    return fromJsonText<BrokerMettingDetailModal>(body);
}

// ws-get-case-flow-buyer-list: the bookings behind one cash-flow figure.
struct CaseFlowBuyerListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // The elements are shared pointers to full booking records, so handing one to another screen
    // copies a pointer, and a change made there shows in this list too.
    QList<FlatBuyerRequestRef> project_buyer_details_list;
    // Paging position, kept as the text the server sent. The meeting, brochure and payment answers
    // in this header have no such member.
    std::optional<QString> offset;

    static constexpr auto fields()
    {
        using R = CaseFlowBuyerListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("project_buyer_details_list", &R::project_buyer_details_list, NoNullElements),
                          field("offset", &R::offset)};
    }
};

using CaseFlowBuyerList = OptionalEnvelope<CaseFlowBuyerListResponse>;

inline Result<CaseFlowBuyerList> caseFlowBuyerListFromJson(const QByteArray &body) { return fromJsonText<CaseFlowBuyerList>(body); }

} // namespace orvane::sales

// ws-get-broker-list: the project's channel partners, a page at a time.
namespace orvane::sales::brokerlist {

// The project's brokerage totals over all partners.
struct TotalBar {
    // Amounts are decimal text. Convert them before adding or comparing: as text "900" sorts after
    // "1000", because '9' is greater than '1'.
    std::optional<QString> total_amount;
    std::optional<QString> total_paid;
    std::optional<QString> total_balance;

    static constexpr auto fields()
    {
        using R = TotalBar;
        return std::tuple{field("total_amount", &R::total_amount),
                          field("total_paid", &R::total_paid),
                          field("total_balance", &R::total_balance)};
    }
};

// One channel partner.
struct BrokerList {
    std::optional<QString> broker_id;
    // This is the partner's own figure. It has a different key from TotalBar's total_amount, while
    // total_paid and total_balance are spelled the same in both structs, so mind which record a
    // value came from.
    std::optional<QString> broker_total;
    std::optional<QString> company_name;
    std::optional<QString> total_flat;
    std::optional<QString> total_flat_value;
    std::optional<QString> total_paid;
    std::optional<QString> total_balance;

    static constexpr auto fields()
    {
        using R = BrokerList;
        return std::tuple{field("broker_id", &R::broker_id),
                          field("broker_total", &R::broker_total),
                          field("company_name", &R::company_name),
                          field("total_flat", &R::total_flat),
                          field("total_flat_value", &R::total_flat_value),
                          field("total_paid", &R::total_paid),
                          field("total_balance", &R::total_balance)};
    }
};

// Written in this order (read in any).
struct GetBrokerListResponse {
    std::optional<QString> broker_link;
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BrokerList> broker_list;
    // Take project totals from here and not from the loaded rows. With 20 partners loaded out of
    // 50, adding up broker_list would give the sum of those 20 only.
    std::optional<TotalBar> total_bar;
    std::optional<QString> offset;

    static constexpr auto fields()
    {
        using R = GetBrokerListResponse;
        // The position of an entry sets its place in the written JSON, so broker_link goes out
        // first, ahead of error_code. Moving an entry changes the output but not what can be read.
        return std::tuple{field("broker_link", &R::broker_link),
                          field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("broker_list", &R::broker_list, NoNullElements),
                          field("total_bar", &R::total_bar),
                          field("offset", &R::offset)};
    }
};

using GetBrokerList = OptionalEnvelope<GetBrokerListResponse>;

// Differs from its namesake in brokerpayments by return type only, which C++ cannot overload on.
// Call it with its namespace, since opening both namespaces in one scope makes the call ambiguous.
inline Result<GetBrokerList> getBrokerListFromJson(const QByteArray &body) { return fromJsonText<GetBrokerList>(body); }

} // namespace orvane::sales::brokerlist

// Lets a partner travel in a QVariant, for example as item data, where it is stored by value. The
// macro specialises a Qt template, so it stands outside the namespaces, after the complete type,
// with the full name.
Q_DECLARE_METATYPE(orvane::sales::brokerlist::BrokerList)

// ws-get-broker-payment: brokerage payment requests.
namespace orvane::sales::brokerpayments {

// One request: flat_broker_payment_status "0" pending, "1" approved, "2" rejected.
struct BrokerPayment {
    std::optional<QString> broker_payment_id;
    std::optional<QString> flat_buyer_order_no;
    std::optional<QString> payment_amount;
    std::optional<QDateTime> payment_on_date;
    std::optional<QString> payment_mode;
    std::optional<QString> broker_payment_approved_by;
    std::optional<QString> payment_remark;
    std::optional<QDateTime> created_at;
    // An absent status equals none of the three codes, so a test for "0" does not count it as
    // pending. Code that branches on the status needs a case for no value.
    std::optional<QString> flat_broker_payment_status;
    std::optional<QString> invoice_no;
    std::optional<QString> approved_by_name;

    static constexpr auto fields()
    {
        using R = BrokerPayment;
        return std::tuple{field("broker_payment_id", &R::broker_payment_id),
                          field("flat_buyer_order_no", &R::flat_buyer_order_no),
                          field("payment_amount", &R::payment_amount),
                          field("payment_on_date", &R::payment_on_date, StrictDate),
                          field("payment_mode", &R::payment_mode),
                          field("broker_payment_approved_by", &R::broker_payment_approved_by),
                          field("payment_remark", &R::payment_remark),
                          field("created_at", &R::created_at, StrictDate),
                          field("flat_broker_payment_status", &R::flat_broker_payment_status),
                          field("invoice_no", &R::invoice_no),
                          field("approved_by_name", &R::approved_by_name)};
    }
};

struct GetBrokerListResponse {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    // Holds payments, whereas the struct of the same name in brokerlist holds partners and totals.
    QList<BrokerPayment> broker_payment;

    static constexpr auto fields()
    {
        using R = GetBrokerListResponse;
        return std::tuple{field("error_code", &R::error_code),
                          field("msg", &R::msg),
                          field("broker_payment", &R::broker_payment, NoNullElements)};
    }
};

using GetBrokerList = OptionalEnvelope<GetBrokerListResponse>;

inline Result<GetBrokerList> getBrokerListFromJson(const QByteArray &body) { return fromJsonText<GetBrokerList>(body); }

} // namespace orvane::sales::brokerpayments

namespace orvane::sales {

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<BrokerMettingDetailModalResponse> kBrokerMeetingList{"ws-broker-meeting-list"};
inline constexpr Op<GetBrokerDetailsResponse> kGetBrokerDetails{"ws-get-broker-details"};
// The qualified type is required: from orvane::sales a bare GetBrokerListResponse is not found,
// and choosing the other namespace would tie this name to the payment record.
inline constexpr Op<brokerlist::GetBrokerListResponse> kGetBrokerList{"ws-get-broker-list"};
inline constexpr Op<CaseFlowBuyerListResponse> kGetCaseFlowBuyerList{"ws-get-case-flow-buyer-list"};
inline constexpr Op<brokerpayments::GetBrokerListResponse> kGetBrokerPayment{"ws-get-broker-payment"};
inline constexpr Op<BrochurePlanResponse> kSellBrochurePlan{"ws-sell-brochure-plan"};

} // namespace orvane::sales
