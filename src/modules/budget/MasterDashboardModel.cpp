/*
 * Turns the answer body into records and back, leaving both directions to the shared JSON
 * templates.
 */
#include "modules/budget/MasterDashboardModel.h"

namespace orvane::budget::model {

Result<MasterDashboard> masterDashboardFromJson(const QByteArray &body)
{
    return fromJsonText<MasterDashboard>(body);
}

QByteArray masterDashboardToJson(const MasterDashboard &root)
{
    return toJsonText(root);
}

} // namespace orvane::budget::model
