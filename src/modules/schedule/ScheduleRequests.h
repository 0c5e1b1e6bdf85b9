#pragma once

// The schedule's requests run through the request road with the schedule's
// own parsers (the envelope, then the date checks of its answers).

#include "core/FormFields.h"
#include "core/Preferences.h"
#include "modules/schedule/ScheduleRecords.h"
#include "ui/RequestRoad.h"

#include <functional>

namespace orvane::schedule {

// The signed-in user's number, sent as user_id (empty when absent).
inline QString storedMobileNo() { return Preferences::instance().stringOr(PrefKey::mobileNo); }

template <RecordType P>
ui::RequestRoad::Interpreter scheduleInterpreter(std::function<void(const P &)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = parseScheduleAnswer<P>(r.body);
        if (!parsed) {
            if (auto refusal = ui::RequestRoad::refusalOf(r.body)) {
                refusal->status = r.status;
                return refusal;
            }
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
        }
        if (!isSuccess(parsed.value()))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(parsed.value()), r.body};
        if (onSuccess)
            onSuccess(parsed.value());
        return std::nullopt;
    };
}

template <RecordType P>
void postSchedule(QWidget *screen, const Operation &operation, const FormFields &fields, ui::RoadOptions opts,
                  std::function<void(const P &)> onSuccess, std::function<void(const ui::RoadFailure &)> onFailure = {})
{
    ui::RequestRoad::run(screen, ui::RequestRoad::formSender(operation, fields), std::move(opts),
                         scheduleInterpreter<P>(std::move(onSuccess)), std::move(onFailure));
}

// The text a failed schedule request shows: the server's msg, else the road's text.
inline QString failureMessage(const ui::RoadFailure &f) { return ui::RequestRoad::failureText(f); }

} // namespace orvane::schedule
