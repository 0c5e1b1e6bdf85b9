/*
 * Turns the JSON text of the template answer and of the saved checklists answer into typed
 * records.
 */
#include "CheckListRecords.h"

namespace orvane::rccchecks {

Result<ProjectSlabCheckList> projectSlabCheckListFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectSlabCheckList>(body);
}

Result<GetAllCheckList> getAllCheckListFromJson(const QByteArray &body)
{
    return fromJsonText<GetAllCheckList>(body);
}

} // namespace orvane::rccchecks
