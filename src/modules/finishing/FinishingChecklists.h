#pragma once

// The finishing checklists of a tower (they belong to no slab: slab "0"): the
// checklist list and form of the RCC structure, configured with the
// finishing operations, heading and rules.

#include "core/NotificationArgs.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"

namespace orvane::finishing {

rccchecks::ChecklistFormVariant finishingChecklistFormVariant(bool editing);
rccchecks::ChecklistListVariant finishingChecklistListVariant();
// The list's arguments for a tower: its context, slab "0".
NotificationArgs finishingChecklistArgs(const ProjectContext &context);

class CheckListFinishingScreen : public rccchecks::CheckListScreen {
    Q_OBJECT
public:
    explicit CheckListFinishingScreen(const ProjectContext &context, QWidget *parent = nullptr);
};

// A new finishing checklist, or a saved one (Arguments::projectSlabCheckId) opened again.
class CreateNewFinishingCheckList : public rccchecks::CheckListForm {
    Q_OBJECT
public:
    explicit CreateNewFinishingCheckList(Arguments args, QWidget *parent = nullptr);
};

} // namespace orvane::finishing
