/*
 * Turns requirement types and slabs into ready option sets for choice dialogs, and checks and
 * packs a custom requirement type. The functions keep no state of their own: the caller opens the
 * dialog, reacts to the choice and sends the request. For a custom type customTypeProblem comes
 * first, and customTypeFields is meant for a text that has passed it.
 */
#include "modules/purchase/RequirementChoosers.h"

#include "core/Preferences.h"

namespace orvane::purchase {

ui::ChoiceDialog::Options requirementTypeChooser(const QList<FinishingTypeList> &types, const QString &markedId,
                                                 const QString &vendorsCaption, bool offerCustomType)
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Requirement Type");
    o.mark = ui::ChoiceMark::FilledCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Requirement Type");
    o.search.hint = QStringLiteral("Search Requirement Type");
    o.search.minChars = 3;
    o.contentSize = QSize(400, 450);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    if (offerCustomType)
        o.emptyAction = QStringLiteral("ADD CUSTOM TYPE");
    // The caption brings the opening bracket and this line adds the closing one: "(Vendors: " with
    // the count "4" reads "(Vendors: 4)", and a missing count just leaves the number out. An empty
    // markedId marks nothing, even against a type whose own id is empty.
    for (const FinishingTypeList &t : types)
        o.lines.append(ui::ChoiceDialog::Line(t.name(), !markedId.isEmpty() && t.id() == markedId,
                                              vendorsCaption + t.count.value_or(QString()) + QStringLiteral(")")));
    return o;
}

ui::ChoiceDialog::Options slabChooser(const QList<SlabDetail> &slabs, const QString &search, const QList<int> &shown)
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT SLAB");
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Multi;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search Slab");
    o.search.hint = QStringLiteral("Search Slab");
    o.search.minChars = 3;
    o.search.text = search;
    // The shown lines belong to a search text, so with an empty search they are left out and the
    // dialog keeps its default.
    if (!search.isEmpty())
        o.search.shownLines = shown;
    o.windowFraction = QSizeF(2.0 / 3.0, 2.0 / 3.0);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    for (const SlabDetail &s : slabs)
        o.lines.append(ui::ChoiceDialog::Line(s.name(), s.isSelected()));
    return o;
}

std::optional<QString> customTypeProblem(const QList<FinishingTypeList> &types, const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter a requirement type.");
    // Case is ignored but the whole name must match: "STEEL" clashes with "Steel", while "Steel
    // rod" does not.
    for (const FinishingTypeList &t : types)
        if (t.name().compare(text, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Entered requirement type already exists. Please enter new "
                                  "requirement type or select from a requirement type list.");
    return std::nullopt;
}

FormFields customTypeFields(const QString &projectId, const QString &towerId, const QString &name)
{
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("project_id"), projectId},
                      {QStringLiteral("grade_name"), name},
                      {QStringLiteral("towar_id"), towerId}};
}

} // namespace orvane::purchase
