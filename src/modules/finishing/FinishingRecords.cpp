/*
 * Parses answer texts into the finishing records through the shared fromJsonText. The exterior
 * reader alone does more, setting each row's loadedBoq.
 */
#include "modules/finishing/FinishingRecords.h"

namespace orvane::finishing {

Result<GetFinishingExteriorListNew> getFinishingExteriorListNewFromJson(const QByteArray &text)
{
    auto r = fromJsonText<GetFinishingExteriorListNew>(text);
    // Failed parses and answers without a Response are returned untouched. The copy is taken here,
    // before an edit can overwrite boq_quantity.
    if (r && r->Response)
        for (FinalResult &row : r->Response->final_result)
            row.loadedBoq = row.boq_quantity;
    return r;
}

Result<GetFinishingInteriorNew> getFinishingInteriorNewFromJson(const QByteArray &text)
{
    return fromJsonText<GetFinishingInteriorNew>(text);
}

Result<FinishingQtyList> finishingQtyListFromJson(const QByteArray &text)
{
    return fromJsonText<FinishingQtyList>(text);
}

Result<FinishingInteriorQuantification> finishingInteriorQuantificationFromJson(const QByteArray &text)
{
    return fromJsonText<FinishingInteriorQuantification>(text);
}

Result<ManageFinishingWorkType> manageFinishingWorkTypeFromJson(const QByteArray &text)
{
    return fromJsonText<ManageFinishingWorkType>(text);
}

} // namespace orvane::finishing
