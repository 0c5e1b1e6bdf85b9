#include "modules/finishing/FinishingChecklists.h"

namespace orvane::finishing {

rccchecks::ChecklistFormVariant finishingChecklistFormVariant(bool editing)
{
    rccchecks::ChecklistFormVariant v;
    v.objectName = QStringLiteral("CreateNewFinishingCheckList");
    v.heading = QStringLiteral("Checklist");
    v.templateOperation = QStringLiteral("ws-project-finishing-check-list-new");
    v.saveOperation = QStringLiteral("ws-project-finishing-check");
    v.templateAsUserZero = true; // also for a saved checklist
    v.askForChecklistId = true;  // "" for a new one
    v.lock = rccchecks::ChecklistFormVariant::Lock::Staged;
    v.grey = rccchecks::ChecklistFormVariant::Grey::LaterGroupUnanswered;
    v.lockedRemarksDisabled = true;
    v.partialBeforeProjectId = false;
    v.successStatuses = {200};
    v.editing = editing;
    return v;
}

rccchecks::ChecklistListVariant finishingChecklistListVariant()
{
    rccchecks::ChecklistListVariant v;
    v.objectName = QStringLiteral("CheckListFinishingScreen");
    v.heading = QStringLiteral("FINISHING CHECKLIST");
    v.operation = QStringLiteral("ws-project-get-finishing-check-list");
    v.detailedChecklist = false;
    v.emptyTypeParentheses = true;
    v.exactPdfExtension = true;
    v.makeForm = [](const NotificationArgs &args, const std::optional<QString> &checklistId) -> QWidget * {
        rccchecks::CheckListForm::Arguments a;
        a.projectId = args.project_id;
        a.towarId = args.response.towar_id;
        a.projectName = args.project_name;
        a.towarName = args.towar_name;
        a.slabId = QStringLiteral("0");
        a.projectSlabCheckId = checklistId;
        return new CreateNewFinishingCheckList(a);
    };
    return v;
}

NotificationArgs finishingChecklistArgs(const ProjectContext &context)
{
    NotificationArgs args;
    args.project_id = context.projectId;
    args.project_name = context.projectName;
    args.towar_name = context.towerName;
    args.response.towar_id = context.towerId;
    args.response.slab_id = QStringLiteral("0");
    return args;
}

CheckListFinishingScreen::CheckListFinishingScreen(const ProjectContext &context, QWidget *parent)
    : rccchecks::CheckListScreen(finishingChecklistListVariant(), finishingChecklistArgs(context), parent)
{
}

CreateNewFinishingCheckList::CreateNewFinishingCheckList(Arguments args, QWidget *parent)
    : rccchecks::CheckListForm(finishingChecklistFormVariant(args.projectSlabCheckId.has_value()), std::move(args), parent)
{
}

} // namespace orvane::finishing
