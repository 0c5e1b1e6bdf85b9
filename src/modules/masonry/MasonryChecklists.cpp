#include "modules/masonry/MasonryChecklists.h"

#include "modules/rccchecks/StagedChecklists.h"

namespace orvane::masonry {

namespace {

rccchecks::StagedChecklist masonryTrade()
{
    return rccchecks::stagedChecklist(QStringLiteral("masnory"), QStringLiteral("CreateNewMasnoryCheckList"), QStringLiteral("CheckListMasonryScreen"),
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
    return rccchecks::stagedChecklistListVariant(masonryTrade(), [](const rccchecks::CheckListForm::Arguments &args) -> QWidget * {
        return new CreateNewMasnoryCheckList(args);
    });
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
