/*
 * Turns the bodies of the permission answers into typed records through fromJsonText, one function
 * per answer. The project list takes one more step, which fills in empty statuses, so the rest of
 * the program need not handle them.
 */
#include "modules/legal/PermissionRecords.h"

namespace orvane::legal {

void ProjectPermissionResponse::normalize()
{
    for (PermissionDetail &p : permission_details)
        if (p.status.isEmpty())
            p.status = QStringLiteral("0");
}

Result<ProjectPermission> projectPermissionFromJson(const QByteArray &body)
{
    auto r = fromJsonText<ProjectPermission>(body);
    // A failed parse, or an envelope without Response, skips this step and is returned as it came.
    if (r && r.value().Response)
        r.value().Response->normalize();
    return r;
}

Result<UploadPermissionDiagraMResponse> uploadPermissionDiagraMResponseFromJson(const QByteArray &body)
{
    return fromJsonText<UploadPermissionDiagraMResponse>(body);
}

Result<PermissionPersionResponse> permissionPersionResponseFromJson(const QByteArray &body)
{
    return fromJsonText<PermissionPersionResponse>(body);
}

Result<TracklPermission> tracklPermissionFromJson(const QByteArray &body)
{
    return fromJsonText<TracklPermission>(body);
}

} // namespace orvane::legal
