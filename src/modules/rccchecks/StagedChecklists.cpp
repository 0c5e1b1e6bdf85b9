/*
 * Turns a StagedChecklist, which holds only a trade's names and operations, into the two variants
 * that configure the shared checklist form and list. The rules common to all staged trades are set
 * here once, so a change reaches each of them. The list variant carries a factory that makes the
 * form when a checklist is opened.
 */
#include "StagedChecklists.h"

namespace orvane::rccchecks {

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
    v.successStatuses = trade.successStatuses;
    v.editing = editing;
    return v;
}

ChecklistListVariant stagedChecklistListVariant(const StagedChecklist &trade,
                                                std::function<QWidget *(const CheckListForm::Arguments &)> makeForm)
{
    ChecklistListVariant v;
    v.objectName = trade.listObjectName;
    v.heading = trade.heading;
    v.operation = trade.listOperation;
    v.detailedChecklist = false;
    v.emptyTypeParentheses = true;
    v.exactPdfExtension = true;
    // The factory is moved into the lambda, which refers to neither the trade nor a local and so
    // may outlive this call.
    v.makeForm = [makeForm = std::move(makeForm)](const NotificationArgs &args,
                                                  const std::optional<QString> &checklistId) -> QWidget * {
        CheckListForm::Arguments a;
        a.projectId = args.project_id;
        a.towarId = args.response.towar_id;
        a.projectName = args.project_name;
        a.towarName = args.towar_name;
        // The form takes a plain string, so a missing slab id becomes an empty one.
        a.slabId = args.response.slab_id.value_or(QString());
        a.projectSlabCheckId = checklistId;
        // Calling an empty std::function would throw; without a factory the result is nullptr.
        return makeForm ? makeForm(a) : nullptr;
    };
    return v;
}

} // namespace orvane::rccchecks
