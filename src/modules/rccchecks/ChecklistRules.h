#pragma once

// The rules of the checklist form, kept apart from the widgets so that the
// masonry and finishing checklists apply exactly the same ones.

#include "CheckListRecords.h"

#include <QByteArray>
#include <optional>

namespace orvane::rccchecks {

// Every item answered "1" or "2"; a group without items is complete.
bool isChecklistCompleted(const SlabCheckList &group);

// Staged checklists (check_list_flag "1"): only the first incomplete group is
// open, every other item is locked; then the saved answers are laid over the
// template. The open group is decided on the answers as sent, before the merge.
// Any other flag: nothing at all changes.
void applyStagedUnlock(SlabCheckListResponse &response);

// Reopening a saved checklist: every item answered in the template ("1"/"2") is
// locked, then the saved answers are laid over it, whatever check_list_flag says.
void lockAnsweredAndMerge(SlabCheckListResponse &response);

// Lays slab_check_list_edited over slab_check_list: groups by id, items by id;
// copies check_flag and check_remark only; adds nothing.
void mergeEditedAnswers(SlabCheckListResponse &response);

// An item the user has something to say about: not locked, and either an
// answer other than "0" (an empty text counts) or a remark that is not blank.
bool isChosenItem(const ListElement &item);

// Tapping "Yes" (answer "1") or "No" (answer "2") on an unlocked item: the same
// answer again clears it to "0". Returns false (and changes nothing) when locked.
bool toggleAnswer(ListElement &item, const QString &answer);

// The value of slab_check_list: every group as JSON text; the text null before
// the template has loaded.
QByteArray groupsJsonText(const std::optional<QList<SlabCheckList>> &groups);

// The value of slab_check_partial_list: per group with chosen items, in order,
// {"id","name","tickflag":"","list":[chosen items]}; "[]" when nothing is chosen.
QByteArray changedItemsJsonText(const std::optional<QList<SlabCheckList>> &groups);


} // namespace orvane::rccchecks
