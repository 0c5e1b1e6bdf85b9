#pragma once

#include "core/Record.h"

namespace orvane {

// One option of a status filter: an id sent to the server and the name shown.
// The booking list reads its options from the server (`order_short`); other
// screens build theirs in code with the same record.
struct OrderShort {
    std::optional<QString> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return std::tuple{field("id", &OrderShort::id), field("name", &OrderShort::name)};
    }

    static Result<OrderShort> fromJson(const QJsonObject &obj) { return orvane::fromJson<OrderShort>(obj); }
    QByteArray toJson() const { return toJsonText(*this); }

    bool operator==(const OrderShort &) const = default;
};

} // namespace orvane
