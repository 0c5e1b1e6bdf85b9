#pragma once

// How the purchase screens judge an answer read by its own top-level reader:
// HTTP 200/201 (or the statuses its RoadOptions count), a readable body, a
// response part, then error_code "0". A refusal without the operation's members is
// still the server's refusal with its message.

#include "core/Envelope.h"
#include "ui/RequestRoad.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace orvane::purchase {

// The server's msg, for the answers that carry one.
template <class P>
QString refusalMessage(const P &p)
{
    if constexpr (requires { p.msg; })
        return messageOf(p);
    else
        return QString();
}

template <class Root>
using PayloadOf = std::remove_cvref_t<decltype(*std::declval<Root>().Response)>;

template <class Root>
ui::RequestRoad::Interpreter rootInterpreter(Result<Root> (*read)(const QByteArray &),
                                             std::function<void(const PayloadOf<Root> &)> onSuccess)
{
    return [read, onSuccess = std::move(onSuccess)](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto root = read(r.body);
        if (!root || !root->Response) {
            if (auto refusal = ui::RequestRoad::refusalOf(r.body)) {
                refusal->status = r.status;
                return refusal;
            }
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status,
                                   root ? QStringLiteral("Response: null") : root.error(), r.body};
        }
        if (!isSuccess(*root->Response))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, refusalMessage(*root->Response), r.body};
        if (onSuccess)
            onSuccess(*root->Response);
        return std::nullopt;
    };
}

} // namespace orvane::purchase
