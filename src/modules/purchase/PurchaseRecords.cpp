#include "modules/purchase/PurchaseRecords.h"

namespace orvane::purchase {

namespace {

// A root whose "Response" is required: a null one fails like a missing one.
template <class Root>
Result<Root> requiredRoot(const QByteArray &body)
{
    auto root = fromJsonText<Root>(body);
    if (root && !root->Response)
        return Result<Root>::failure(QStringLiteral("Response: null"));
    return root;
}

} // namespace

void fillSelected(QList<SlabDetail> &slabs)
{
    for (SlabDetail &s : slabs)
        if (!s.selected)
            s.selected = QStringLiteral("0");
}

Result<PurchaseDefaultOrderRequest> purchaseDefaultOrderRequestFromJson(const QByteArray &body)
{
    auto root = fromJsonText<PurchaseDefaultOrderRequest>(body);
    if (root && root->Response)
        fillSelected(root->Response->slab_details);
    return root;
}

Result<GradeDescription> gradeDescriptionFromJson(const QByteArray &body) { return requiredRoot<GradeDescription>(body); }

Result<GetFinishingUnit> getFinishingUnitFromJson(const QByteArray &body) { return requiredRoot<GetFinishingUnit>(body); }

Result<GetPoPreviewHtml> getPurchaseOrderPreviewHtmlFromJson(const QByteArray &body)
{
    return requiredRoot<GetPoPreviewHtml>(body);
}

} // namespace orvane::purchase
