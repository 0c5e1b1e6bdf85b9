/*
 * Reads the JSON answers for the item list and the status report into their record types.
 */
#include "modules/masonry/MasonryRecords.h"

namespace orvane::masonry {

Result<GetProjectMasonry> getProjectMasonryFromJson(const QByteArray &text)
{
    return fromJsonText<GetProjectMasonry>(text);
}

Result<GetMasonryStatus> getMasonryStatusFromJson(const QByteArray &text)
{
    return fromJsonText<GetMasonryStatus>(text);
}

} // namespace orvane::masonry
