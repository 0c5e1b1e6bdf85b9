/*
 * Parses backend replies into typed results, with one shared template that also rejects a reply
 * whose Response is null.
 */
#include "WoDefaults.h"

namespace orvane::workorders {

namespace {
template <class E>
Result<E> readRoot(const QByteArray &body)
{
    auto r = fromJsonText<E>(body);
    // A parse failure skips this test and is returned unchanged, so callers given a success can
    // rely on Response being present.
    if (r && !r->Response)
        return Result<E>::failure(QStringLiteral("Response: null"));
    return r;
}
} // namespace

namespace create {
Result<GetDefaultWorkorderCreate> getDefaultWorkorderCreateFromJson(const QByteArray &body)
{
    return readRoot<GetDefaultWorkorderCreate>(body);
}
} // namespace create

namespace quantity {
Result<GetDefaultWorkorderQuantityCreate> getDefaultWorkorderQuantityCreateFromJson(const QByteArray &body)
{
    return readRoot<GetDefaultWorkorderQuantityCreate>(body);
}
} // namespace quantity

Result<AddCustomUnit> addCustomUnitFromJson(const QByteArray &body) { return readRoot<AddCustomUnit>(body); }

} // namespace orvane::workorders
