#pragma once

// The checklists of a trade that follows the structure (finishing, masonry):
// the structure's checklist list and form with the trade's names and
// operations and the rules these trades share: the template asked as user "0"
// with the checklist id ("" for a new one), answers unlocked stage by stage,
// a later group grey while its first item is unanswered, a locked item's
// remark disabled; plain list rows, "()" for an empty type.

#include "CheckListForm.h"
#include "CheckListScreen.h"

#include <QList>
#include <QString>
#include <functional>

namespace orvane::rccchecks {

struct StagedChecklist {
    QString formObjectName;
    QString templateOperation;
    QString saveOperation;
    QString listObjectName;
    QString heading;
    QString listOperation;
};

// A trade whose operations follow the server's pattern: "ws-project-<wire>-check-list-new"
// (template), "ws-project-<wire>-check" (save), "ws-project-get-<wire>-check-list" (list).
StagedChecklist stagedChecklist(const QString &wire, const QString &formObjectName, const QString &listObjectName,
                                const QString &heading);

// A checklist form's arguments from a list's project, tower and slab and the
// checklist opened (none for a new one).
CheckListForm::Arguments checklistFormArguments(const NotificationArgs &args, const std::optional<QString> &checklistId);

ChecklistFormVariant stagedChecklistFormVariant(const StagedChecklist &trade, bool editing);

// `makeForm` builds the trade's form from the arguments of the list's project,
// tower and slab and the checklist opened (none for a new one).
ChecklistListVariant stagedChecklistListVariant(const StagedChecklist &trade,
                                                std::function<QWidget *(const CheckListForm::Arguments &)> makeForm);

} // namespace orvane::rccchecks
