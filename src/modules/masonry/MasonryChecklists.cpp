#include "modules/masonry/MasonryChecklists.h"

#include "modules/rccchecks/StagedChecklists.h"

namespace orvane::masonry {

namespace {

rccchecks::StagedChecklist masonryTrade()
{
    rccchecks::StagedChecklist t;
    t.formObjectName = QStringLiteral("CreateNewMasnoryCheckList");
    t.templateOperation = QStringLiteral("ws-project-masnory-check-list-new");
    t.saveOperation = QStringLiteral("ws-project-masnory-check");
    t.successStatuses = {200, 201};
    t.listObjectName = QStringLiteral("CheckListMasonryScreen");
    t.heading = QStringLiteral("MASONRY CHECKLIST");
    t.listOperation = QStringLiteral("ws-project-get-masnory-check-list");
    return t;
}

} // namespace

rccchecks::ChecklistFormVariant masonryChecklistFormVariant(bool editing)
{
    return rccchecks::stagedChecklistFormVariant(masonryTrade(), editing);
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
