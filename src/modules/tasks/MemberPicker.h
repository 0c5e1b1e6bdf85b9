#pragma once

// The participant picker of the task pages, in the three forms the pages use,
// and the member rows of the meeting dialogs. Marks live on the member
// records themselves, so they stay when a picker closes and show again when it
// opens.

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskRules.h"

#include <functional>

class QWidget;

namespace orvane::ui {
class ChoiceDialog;
}

namespace orvane::tasks {

enum class PickerForm {
    AddTask,     // the page's members, no search, "OK"
    NewMeeting,  // the same records in a list of its own, "Search by Name", "Close"
    MeetingTask, // the handed members, "Search by Name", "Close"
};

// customShowUpdateDialog: "Select Participants" over `shown` (the records of
// `pageMembers`, or the handed members); a click flips a member's mark; the
// button confirms from every marked member of `pageMembers`, hidden ones too.
ui::ChoiceDialog *openParticipantPicker(QWidget *page, PickerForm form, const Members &pageMembers, const Members &shown,
                                        std::function<void(const PickerChoice &choice)> onConfirm);

} // namespace orvane::tasks
