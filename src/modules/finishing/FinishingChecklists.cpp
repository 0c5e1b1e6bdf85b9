#include "modules/finishing/FinishingChecklists.h"

#include "modules/rccchecks/StagedChecklists.h"

namespace orvane::finishing {

namespace {

rccchecks::StagedChecklist finishingTrade()
{
    return rccchecks::stagedChecklist(QStringLiteral("finishing"), QStringLiteral("CreateNewFinishingCheckList"), QStringLiteral("CheckListFinishingScreen"),
                                      QStringLiteral("FINISHING CHECKLIST"));
}

} // namespace

rccchecks::ChecklistFormVariant finishingChecklistFormVariant(bool editing)
{
    rccchecks::ChecklistFormVariant v = rccchecks::stagedChecklistFormVariant(finishingTrade(), editing);
    v.borderedNoteBox = true;
    return v;
}

rccchecks::ChecklistListVariant finishingChecklistListVariant()
{
    rccchecks::ChecklistListVariant v =
        rccchecks::stagedChecklistListVariant(finishingTrade(), [](const rccchecks::CheckListForm::Arguments &args) -> QWidget * {
            rccchecks::CheckListForm::Arguments a = args;
            a.slabId = QStringLiteral("0"); // a tower's finishing belongs to no slab
            return new CreateNewFinishingCheckList(a);
        });
    v.blackViewDocs = true;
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
