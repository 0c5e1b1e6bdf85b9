#pragma once

// The answers the order-details screen reads besides the purchase defaults:
// the vendors that can be asked for a quote with the people an order can be
// assigned to (ws-po-requisition), and the approval's answer
// (ws-po-approved-by-user). Keys are written back in this order.

#include "core/AssingToList.h"
#include "core/Envelope.h"
#include "core/Record.h"
#include "net/Operation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::accounts {

namespace requisition {

// A vendor that can be asked for a quote; send_status "1": already asked.
struct VenderList {
    std::optional<QString> select_id;
    std::optional<QString> select_name;
    std::optional<QString> send_status;

    bool alreadyAsked() const { return send_status.value_or(QString()) == QLatin1String("1"); }

    static constexpr auto fields()
    {
        return std::tuple{field("select_id", &VenderList::select_id), field("select_name", &VenderList::select_name),
                          field("send_status", &VenderList::send_status)};
    }
};

struct ResponseGetPoRequistionForm {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    QList<VenderList> vender_list;
    QList<AssingToList> assing_to_list;
    std::optional<QString> purchase_user_track;

    static constexpr auto fields()
    {
        using R = ResponseGetPoRequistionForm;
        return std::tuple{field("error_code", &R::error_code), field("msg", &R::msg),
                          field("vender_list", &R::vender_list, Required | NotNull),
                          field("assing_to_list", &R::assing_to_list), field("purchase_user_track", &R::purchase_user_track)};
    }
};

using GetPoRequistionForm = Envelope<ResponseGetPoRequistionForm>;

Result<GetPoRequistionForm> getPoRequistionFormFromJson(const QByteArray &body);

} // namespace requisition

namespace approval {

struct ResponsePoApprovedByUser {
    std::optional<QString> error_code;
    std::optional<QString> msg;

    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ResponsePoApprovedByUser::error_code),
                          field("msg", &ResponsePoApprovedByUser::msg)};
    }
};

// An answer without "Response" (or with null) holds none: not a success.
using PoApprovedByUser = OptionalEnvelope<ResponsePoApprovedByUser>;

Result<PoApprovedByUser> poApprovedByUserFromJson(const QByteArray &body);

} // namespace approval

// The operations whose answers these records are, as the server spells them.
inline constexpr Op<requisition::ResponseGetPoRequistionForm> kPoRequisition{"ws-po-requisition"};

} // namespace orvane::accounts
