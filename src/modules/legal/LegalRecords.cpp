/*
 * Reads the plans and elevation answer and turns a null Response into a failure, so success
 * implies a Response.
 */
#include "modules/legal/LegalRecords.h"

namespace orvane::legal {

Result<GetPlansElevation> getPlansElevationFromJson(const QByteArray &body)
{
    auto r = fromJsonText<GetPlansElevation>(body);
    if (r && !r->Response)
        return Result<GetPlansElevation>::failure(QStringLiteral("Response: null"));
    return r;
}

} // namespace orvane::legal
