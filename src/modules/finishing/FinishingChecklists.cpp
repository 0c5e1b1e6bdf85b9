/*
 * Turns the shared staged checklist presets into the finishing version. finishingTrade() is the
 * common source: both variants start from it, so the list and its forms agree on operations,
 * screen names and heading. The list variant carries a form variant inside it, and
 * finishingChecklistArgs() supplies the tower that the list is opened for.
 */
#include "modules/finishing/FinishingChecklists.h"

#include "modules/finishing/FinishingRecords.h"

namespace orvane::finishing {

namespace {

rccchecks::StagedChecklist finishingTrade()
{
    return rccchecks::stagedChecklist({kProjectFinishingCheckListNew, kProjectFinishingCheck, kProjectGetFinishingCheckList}, QStringLiteral("CreateNewFinishingCheckList"), QStringLiteral("CheckListFinishingScreen"),
                                      QStringLiteral("FINISHING CHECKLIST"));
}

} // namespace

rccchecks::ChecklistFormVariant finishingChecklistFormVariant(bool editing)
{
    rccchecks::ChecklistFormVariant v = rccchecks::stagedChecklistFormVariant(finishingTrade(), editing);
    // Set after the preset has filled the variant; set earlier, it would be lost when the preset
    // is assigned.
    v.borderedNoteBox = true;
    return v;
}

// The form variant placed inside the list is the one built with editing false.
rccchecks::ChecklistListVariant finishingChecklistListVariant()
{
    // Its forms belong to no slab either: the list's slab "0" goes with them.
    rccchecks::ChecklistListVariant v =
        rccchecks::stagedChecklistListVariant(finishingTrade(), finishingChecklistFormVariant(false));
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

} // namespace orvane::finishing
