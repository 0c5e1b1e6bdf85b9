/*
 * Sets up the shared staged checklist list and form for masonry, with both variants derived from
 * one trade description so that they use the same operations, names and heading.
 */
#include "modules/masonry/MasonryChecklists.h"

#include "modules/masonry/MasonryRecords.h"

namespace orvane::masonry {

namespace {

rccchecks::StagedChecklist masonryTrade()
{
    return rccchecks::stagedChecklist({kProjectMasnoryCheckListNew, kProjectMasnoryCheck, kProjectGetMasnoryCheckList}, QStringLiteral("CreateNewMasnoryCheckList"), QStringLiteral("CheckListMasonryScreen"),
                                      QStringLiteral("MASONRY CHECKLIST"));
}

} // namespace

rccchecks::ChecklistFormVariant masonryChecklistFormVariant(bool editing)
{
    rccchecks::ChecklistFormVariant v = rccchecks::stagedChecklistFormVariant(masonryTrade(), editing);
    v.templateNeedsIds = true; // a masonry template belongs to one item of one project
    return v;
}

rccchecks::ChecklistListVariant masonryChecklistListVariant()
{
    // Takes the form variant from the function above, not straight from the trade, so
    // templateNeedsIds also holds for it.
    return rccchecks::stagedChecklistListVariant(masonryTrade(), masonryChecklistFormVariant(false));
}

} // namespace orvane::masonry
