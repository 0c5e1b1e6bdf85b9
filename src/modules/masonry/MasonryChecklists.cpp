#include "modules/masonry/MasonryChecklists.h"

namespace orvane::masonry {

rccchecks::ChecklistFormVariant masonryChecklistFormVariant(bool editing)
{
    rccchecks::ChecklistFormVariant v;
    v.objectName = QStringLiteral("CreateNewMasnoryCheckList");
    v.heading = QStringLiteral("Checklist");
    v.templateOperation = QStringLiteral("ws-project-masnory-check-list-new");
    v.saveOperation = QStringLiteral("ws-project-masnory-check");
    v.templateAsUserZero = true; // also for a saved checklist
    v.askForChecklistId = true;  // "" for a new one
    v.lock = rccchecks::ChecklistFormVariant::Lock::Staged;
    v.grey = rccchecks::ChecklistFormVariant::Grey::LaterGroupUnanswered;
    v.lockedRemarksDisabled = true;
    v.partialBeforeProjectId = false;
    v.successStatuses = {200, 201};
    v.editing = editing;
    return v;
}

rccchecks::ChecklistListVariant masonryChecklistListVariant()
{
    rccchecks::ChecklistListVariant v;
    v.objectName = QStringLiteral("CheckListMasonryScreen");
    v.heading = QStringLiteral("MASONRY CHECKLIST");
    v.operation = QStringLiteral("ws-project-get-masnory-check-list");
    v.detailedChecklist = false;
    v.emptyTypeParentheses = true;
    v.exactPdfExtension = true;
    v.makeForm = [](const NotificationArgs &args, const std::optional<QString> &checklistId) -> QWidget * {
        rccchecks::CheckListForm::Arguments a;
        a.projectId = args.project_id;
        a.towarId = args.response.towar_id;
        a.projectName = args.project_name;
        a.towarName = args.towar_name;
        a.slabId = args.response.slab_id.value_or(QString());
        a.projectSlabCheckId = checklistId;
        return new CreateNewMasnoryCheckList(a);
    };
    return v;
}

CheckListMasonryScreen::CheckListMasonryScreen(const NotificationArgs &args, QWidget *parent)
    : rccchecks::CheckListScreen(masonryChecklistListVariant(), args, parent)
{
}

CreateNewMasnoryCheckList::CreateNewMasnoryCheckList(Arguments args, QWidget *parent)
    : rccchecks::CheckListForm(masonryChecklistFormVariant(args.projectSlabCheckId.has_value()), std::move(args), parent)
{
}

} // namespace orvane::masonry
