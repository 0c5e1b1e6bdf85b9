#pragma once

// The answer of the requested-purchase-order list (ws-po-details-by-status-latest):
// one page of orders with their material rows and documents, the vendors of
// the vendor filter and the base address of the stored hand signatures.

#include "core/Envelope.h"
#include "core/Record.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "modules/purchase/SupplyRecords.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::accounts {

namespace polist {

// One material row of an order: the purchase-order record's line.
using OrderDetail = purchase::OrderDetail;

// A grade type of a booking type.
using Detail = purchase::GradeType;

} // namespace polist

// An order's documents are the shared purchase-order document record.
using purchase::ArrPoDoc;

// One purchase order: the purchase-order record, which this list reads as
// its table says (every member lenient). `towar_id_fk` defaults to ""; the
// value as received (null when absent) is kept beside it
// (receivedTowerId) and never written back.
using purchase::RccBookingHistory;
using purchase::SlabSelected;

struct VenderListPO {
    std::optional<QString> vender_id;
    std::optional<QString> vender_company_name;
    std::optional<QString> vender_name;
    static constexpr auto fields()
    {
        return std::tuple{field("vender_id", &VenderListPO::vender_id), field("vender_company_name", &VenderListPO::vender_company_name),
                          field("vender_name", &VenderListPO::vender_name)};
    }
};

struct BookingType {
    std::optional<QString> grade_id;
    std::optional<QString> name;
    std::optional<QString> count;
    QList<polist::Detail> details;
    static constexpr auto fields()
    {
        return std::tuple{field("grade_id", &BookingType::grade_id), field("name", &BookingType::name),
                          field("count", &BookingType::count), field("details", &BookingType::details, Required)};
    }
};

struct ResponseGetPoDetailsByStatus {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    std::optional<QString> offset;
    QList<VenderListPO> vender_list;
    QList<RccBookingHistory> rcc_booking_history;
    QList<BookingType> booking_type;
    std::optional<QString> hand_sign_url;
    static constexpr auto fields()
    {
        using R = ResponseGetPoDetailsByStatus;
        return std::tuple{
            field("error_code", &R::error_code),
            field("msg", &R::msg),
            field("offset", &R::offset),
            field("vender_list", &R::vender_list),
            field("rcc_booking_history", &R::rcc_booking_history, Required),
            field("booking_type", &R::booking_type, Required),
            field("hand_sign_url", &R::hand_sign_url),
        };
    }
};
using GetPoDetailsByStatus = Envelope<ResponseGetPoDetailsByStatus>;
// Reads the answer; each order also keeps its towar_id_fk as received.
Result<GetPoDetailsByStatus> getPoDetailsByStatusFromJson(const QByteArray &body);
// The same for a payload already taken out of its envelope by the request road.
void keepReceivedTowerIds(ResponseGetPoDetailsByStatus &page, const QByteArray &body);

} // namespace orvane::accounts
