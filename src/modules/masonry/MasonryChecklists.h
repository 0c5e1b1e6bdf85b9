#pragma once

// The checklists of a masonry item: the RCC checklist list and form configured
// with the masonry operations, heading and rules.

#include "core/NotificationArgs.h"
#include "modules/rccchecks/CheckListForm.h"
#include "modules/rccchecks/CheckListScreen.h"

namespace orvane::masonry {

rccchecks::ChecklistFormVariant masonryChecklistFormVariant(bool editing);
rccchecks::ChecklistListVariant masonryChecklistListVariant();

// The checklists of one masonry item (response.slab_id), from the route
// "/checkListMasonryScreen".
class CheckListMasonryScreen : public rccchecks::CheckListScreen {
    Q_OBJECT
public:
    explicit CheckListMasonryScreen(const NotificationArgs &args, QWidget *parent = nullptr);
};

// A new masonry checklist, or a saved one (Arguments::projectSlabCheckId) opened again.
class CreateNewMasnoryCheckList : public rccchecks::CheckListForm {
    Q_OBJECT
public:
    explicit CreateNewMasnoryCheckList(Arguments args, QWidget *parent = nullptr);
};

} // namespace orvane::masonry
