#pragma once

// The settings of a checklist list and its forms, free of widgets. The RCC
// slab list and forms are the defaults; the trades that follow the structure
// (masonry, finishing) build their presets from these and open their lists
// through the screen registry (TradeChecklistArgs, RccChecks.h).

#include "core/NotificationArgs.h"
#include "modules/rccchecks/CheckListRecords.h"

#include <QString>
#include <optional>

namespace orvane::rccchecks {

// The project, tower and item (slab) of a checklist form, and the checklist
// opened again (none for a new one).
struct ChecklistFormArguments {
    QString projectId;
    QString towarId;
    QString projectName;
    QString towarName;
    QString slabNo;
    QString slabId;
    std::optional<QString> projectSlabCheckId; // the edit form only
};

// What makes one checklist form: its operations, the template's fields, the
// locking rule, the grey names, the remark fields of locked items, where the
// changed-items list goes in the upload. The RCC new and edit forms are
// presets (rccChecklistVariant); the masonry and finishing forms are presets
// of their modules.
struct ChecklistFormVariant {
    enum class Lock {
        Staged,           // applyStagedUnlock: check_list_flag "1" only, then the saved answers
        AnsweredAndMerge, // lockAnsweredAndMerge: every answered item locked, then merge
    };
    enum class Grey {
        Never,
        FirstItemLockedUnanswered, // the group's first item is locked and unanswered
        LaterGroupUnanswered,      // not the first group, and its first item unanswered ("0")
    };
    QString objectName = QStringLiteral("CreateNewCheckList");
    QString heading;         // empty: the slab number + " Checklist"
    Operation templateOperation = kProjectSlabCheckListNew;
    Operation saveOperation = kProjectSlabCheck;
    bool templateAsUserZero = true; // the server relies on user "0" for these templates
    bool askForChecklistId = false; // send the given checklist id with the template request
    Lock lock = Lock::Staged;
    Grey grey = Grey::FirstItemLockedUnanswered;
    bool lockedRemarksDisabled = false;
    bool partialBeforeProjectId = true; // else after project_slab_check_id
    bool editing = false; // a saved checklist opened again
    // Nothing is asked for a template without the project and the item (slab id).
    bool templateNeedsIds = false;
    // The note and the upload in a grey box with a black border (else borderless).
    bool borderedNoteBox = false;
};

// What makes one checklist list: its operation, heading, the "Detailed
// Checklist" link, the type text and document kinds, and the forms it opens.
// The RCC slab list is the default; masonry and finishing are presets.
struct ChecklistListVariant {
    QString objectName = QStringLiteral("CheckListScreen");
    QString heading = QStringLiteral("RCC CHECKLIST");
    Operation operation = kProjectGetSlabCheckList;
    bool detailedChecklist = true;
    // An absent checklist type shows "()" (the RCC list leaves it out; an
    // empty one is "()" everywhere).
    bool emptyTypeParentheses = false;
    // "Notes" wraps over several lines, its first line level with the label.
    bool wrappingNotes = false;
    // "View Docs" as a black button (else an outlined one).
    bool blackViewDocs = false;
    // The form the list opens, for a new checklist and (as editing) for a
    // saved one; none: the RCC slab forms.
    std::optional<ChecklistFormVariant> form;
};

// The checklists of a trade that follows the structure (finishing, masonry)
// share their rules: the template asked as user "0" with the checklist id
// ("" for a new one), answers unlocked stage by stage, a later group grey
// while its first item is unanswered, a locked item's remark disabled; plain
// list rows, "()" for an empty type.
struct StagedChecklist {
    QString formObjectName;
    Operation templateOperation;
    Operation saveOperation;
    QString listObjectName;
    QString heading;
    Operation listOperation;
};

// A trade with its three declared checklist operations.
StagedChecklist stagedChecklist(const ChecklistOperations &operations, const QString &formObjectName,
                                const QString &listObjectName, const QString &heading);

// A checklist form's arguments from a list's project, tower and slab and the
// checklist opened (none for a new one).
ChecklistFormArguments checklistFormArguments(const NotificationArgs &args, const std::optional<QString> &checklistId);

ChecklistFormVariant stagedChecklistFormVariant(const StagedChecklist &trade, bool editing);

// The trade's list; it opens `form` (a new checklist's form; a saved one's
// is the same, editing).
ChecklistListVariant stagedChecklistListVariant(const StagedChecklist &trade, ChecklistFormVariant form);

} // namespace orvane::rccchecks
