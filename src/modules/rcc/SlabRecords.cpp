/*
 * Reads the slab list and drawing revision answers from JSON text into their records.
 */
#include "modules/rcc/SlabRecords.h"

namespace orvane::rcc {

Result<RccStructureData> rccStructureDataFromJson(const QByteArray &body)
{
    auto r = fromJsonText<RccStructureData>(body);
    // Parsed text without a response counts as a failure.
    if (r && !r->Response)
        return Result<RccStructureData>::failure(QStringLiteral("Response: null"));
    return r;
}

Result<DrawingDetails> drawingDetailsFromJson(const QByteArray &body)
{
    return fromJsonText<DrawingDetails>(body);
}

} // namespace orvane::rcc
