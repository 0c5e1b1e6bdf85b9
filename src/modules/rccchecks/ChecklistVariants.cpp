/*
 * Fills the settings from which the checklist list and its forms are built. A trade's data goes
 * from stagedChecklist() into stagedChecklistFormVariant(), and the resulting form goes into
 * stagedChecklistListVariant().
 */
#include "ChecklistVariants.h"

namespace orvane::rccchecks {

StagedChecklist stagedChecklist(const ChecklistOperations &operations, const QString &formObjectName,
                                const QString &listObjectName, const QString &heading)
{
    StagedChecklist t;
    t.formObjectName = formObjectName;
    t.templateOperation = operations.templateOperation;
    t.saveOperation = operations.saveOperation;
    t.listObjectName = listObjectName;
    t.heading = heading;
    t.listOperation = operations.listOperation;
    return t;
}

// A missing slab number or id becomes an empty text, but the checklist id stays optional, because
// its absence is what marks a new checklist.
ChecklistFormArguments checklistFormArguments(const NotificationArgs &args, const std::optional<QString> &checklistId)
{
    return ChecklistFormArguments{
        .projectId = args.project_id,
        .towarId = args.response.towar_id,
        .projectName = args.project_name,
        .towarName = args.towar_name,
        .slabNo = args.response.slab_no.value_or(QString()),
        .slabId = args.response.slab_id.value_or(QString()),
        .projectSlabCheckId = checklistId,
    };
}

ChecklistFormVariant stagedChecklistFormVariant(const StagedChecklist &trade, bool editing)
{
    ChecklistFormVariant v;
    v.objectName = trade.formObjectName;
    v.heading = QStringLiteral("Checklist");
    v.templateOperation = trade.templateOperation;
    v.saveOperation = trade.saveOperation;
    v.templateAsUserZero = true; // also for a saved checklist
    v.askForChecklistId = true;  // "" for a new one
    v.lock = ChecklistFormVariant::Lock::Staged;
    v.grey = ChecklistFormVariant::Grey::LaterGroupUnanswered;
    v.lockedRemarksDisabled = true;
    v.partialBeforeProjectId = false;
    // When the list opens this form, CheckListScreen::openForm() sets the flag again on its own
    // copy, so the value given here matters only to a form built straight from this preset.
    v.editing = editing;
    return v;
}

// Settings not named here, such as blackViewDocs, keep the defaults of the structure.
ChecklistListVariant stagedChecklistListVariant(const StagedChecklist &trade, ChecklistFormVariant form)
{
    ChecklistListVariant v;
    v.objectName = trade.listObjectName;
    v.heading = trade.heading;
    v.operation = trade.listOperation;
    v.form = std::move(form);
    v.detailedChecklist = false;
    v.emptyTypeParentheses = true;
    v.wrappingNotes = true;
    return v;
}

} // namespace orvane::rccchecks
