#pragma once

// The request road of the report screens with their own parsers (which also
// refuse unreadable dates): HTTP 200/201, the parser's record with a
// "Response", error_code "0"; anything else is a failure for the screen.

#include "core/Result.h"
#include "ui/RequestRoad.h"

#include <QByteArray>
#include <functional>

namespace orvane::dpr {

template <class Root, class P>
ui::RequestRoad::Interpreter parsedBy(Result<Root> (*parse)(const QByteArray &), std::function<void(const P &)> onSuccess)
{
    return [parse, onSuccess = std::move(onSuccess)](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = parse(r.body);
        if (!parsed || !parsed->Response) {
            if (auto refusal = ui::RequestRoad::refusalOf(r.body)) {
                refusal->status = r.status;
                return refusal;
            }
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status,
                                   parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        }
        const P &payload = *parsed->Response;
        if (!isSuccess(payload))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(payload), r.body};
        if (onSuccess)
            onSuccess(payload);
        return std::nullopt;
    };
}

// A form post of `operation` read with `parse`.
template <class Root, class P>
void postParsed(QWidget *screen, const Operation &operation, const FormFields &fields, ui::RoadOptions opts,
                Result<Root> (*parse)(const QByteArray &), std::function<void(const P &)> onSuccess,
                std::function<void(const ui::RoadFailure &)> onFailure = {})
{
    ui::RequestRoad::run(screen, ui::RequestRoad::formSender(operation, fields), std::move(opts),
                         parsedBy<Root, P>(parse, std::move(onSuccess)), std::move(onFailure));
}

} // namespace orvane::dpr
