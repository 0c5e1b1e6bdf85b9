/*
 * Turns answer bodies into records, and records back into the lists, JSON text and form fields the
 * purchase screens use. Two paths lead in: the default list may come back without a response part,
 * and its slabs get their missing choice filled in, while the other readers go through
 * requiredRoot and fail in that case. The helpers after them hold no state and keep the order of
 * the list they are given.
 */
#include "modules/purchase/PurchaseRecords.h"

#include "core/Preferences.h"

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

// Only an absent choice is replaced; a value the server sent stays as it is. After this
// slabSelectedJson writes "0" for such a slab instead of null.
void fillSelected(QList<SlabDetail> &slabs)
{
    for (SlabDetail &s : slabs)
        if (!s.selected)
            s.selected = QStringLiteral("0");
}

Result<PurchaseDefaultOrderRequest> purchaseDefaultOrderRequestFromJson(const QByteArray &body)
{
    // A null Response still counts as a successful read here, so a caller has to test Response
    // before using it.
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

QStringList typeNames(const QList<FinishingTypeList> &types)
{
    QStringList names;
    for (const FinishingTypeList &t : types)
        names << t.name();
    return names;
}

// A slab without a name gives "" and is not skipped, so that index i here and in slabChoices means
// the same slab.
QStringList slabNames(const QList<SlabDetail> &slabs)
{
    QStringList names;
    for (const SlabDetail &s : slabs)
        names << s.name();
    return names;
}

QList<bool> slabChoices(const QList<SlabDetail> &slabs)
{
    QList<bool> chosen;
    for (const SlabDetail &s : slabs)
        chosen << s.isSelected();
    return chosen;
}

// Because entries can be skipped, an index in the result need not match the index in the answer.
QStringList descriptionTexts(const QList<SimilarDescription> &descriptions)
{
    QStringList texts;
    for (const SimilarDescription &d : descriptions)
        if (d.trans_grade_type_name)
            texts << *d.trans_grade_type_name;
    return texts;
}

QString slabSelectedJson(const QList<SlabDetail> &slabs) { return QString::fromUtf8(toJsonText(slabs)); }

QString materialListJson(const QList<POformDataArrayList> &rows) { return QString::fromUtf8(toJsonText(rows)); }

// The user is taken from the session at the moment of the call; the rest comes from the caller.
FormFields customTypeFields(const QString &projectId, const QString &towerId, const QString &name)
{
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("project_id"), projectId},
                      {QStringLiteral("grade_name"), name},
                      {QStringLiteral("towar_id"), towerId}};
}

} // namespace orvane::purchase
