#pragma once

// Records of the purchase-order history ("ws-get-rcc-booking-history"), read
// by the order history page and the history tab of a slab's supplies page,
// and of a slab's material bookings ("ws-rcc-booking-details").
//
// Both lists of the history answer are required, so a refusal that carries
// only error_code and msg is unreadable: the callers change nothing.

#include "core/Record.h"
#include "core/Result.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "modules/purchase/SupplyRecords.h"
#include "net/Operation.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace orvane::excavation {

// The vendor contact, order document, tower and grade type of the history are
// the purchase-order parts.
using purchase::ArrPoDoc;
using purchase::GradeType;
using purchase::TowarList;
using purchase::VenderPhone;
// An order and its grade lines are the purchase-order record. The history
// needs more of an order than its table asks: the contact and line lists
// given and not null, and an order_delivery_date that is a date-time, which
// is written back as its date alone (getOrderHistoryFromJson checks them).
using purchase::OrderDetail;
using purchase::RccBookingHistory;

// A project offered as a filter, with its towers.
struct OrderList {
    QString id;
    QString name;
    QList<TowarList> towar_list;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderList::id, OrEmpty), field("name", &OrderList::name, OrEmpty),
                          field("towar_list", &OrderList::towar_list)};
    }
};

struct ResponseGetOrderHistory {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<RccBookingHistory> rcc_booking_history;
    QList<OrderList> order_list;

    static constexpr auto fields()
    {
        using R = ResponseGetOrderHistory;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("offset", &R::offset),
                          field("rcc_booking_history", &R::rcc_booking_history, Required | NotNull),
                          field("order_list", &R::order_list, Required | NotNull)};
    }
};

struct GetOrderHistory {
    ResponseGetOrderHistory Response;

    static constexpr auto fields() { return std::tuple{field("Response", &GetOrderHistory::Response, Required | NotNull)}; }
};

Result<GetOrderHistory> getOrderHistoryFromJson(const QByteArray &body);

// ---- a slab's material bookings ----

struct BookingDetail {
    std::optional<QString> grade_id;
    std::optional<QString> name;
    std::optional<QString> unit;
    std::optional<QString> est_qunatity;
    std::optional<QString> amount;
    std::optional<QString> order_quantity;
    std::optional<QString> order_amount;
    std::optional<QString> grade_percentage;
    QList<GradeType> grade_type;

    static constexpr auto fields()
    {
        using R = BookingDetail;
        return std::tuple{field("grade_id", &R::grade_id), field("name", &R::name), field("unit", &R::unit),
                          field("est_qunatity", &R::est_qunatity), field("amount", &R::amount),
                          field("order_quantity", &R::order_quantity), field("order_amount", &R::order_amount),
                          field("grade_percentage", &R::grade_percentage), field("grade_type", &R::grade_type)};
    }
};

struct ResponseRccBookingDetails {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<BookingDetail> booking_details;

    static constexpr auto fields()
    {
        using R = ResponseRccBookingDetails;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg), field("booking_details", &R::booking_details)};
    }
};

struct RccBookingDetails {
    std::optional<ResponseRccBookingDetails> Response;

    static constexpr auto fields() { return std::tuple{field("Response", &RccBookingDetails::Response)}; }
};

Result<RccBookingDetails> rccBookingDetailsFromJson(const QByteArray &body);

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<ResponseGetOrderHistory> kGetRccBookingHistory{"ws-get-rcc-booking-history"};
inline constexpr Op<ResponseRccBookingDetails> kRccBookingDetails{"ws-rcc-booking-details"};

} // namespace orvane::excavation
