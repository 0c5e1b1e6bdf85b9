#pragma once

// The rules of the task screens that do not need a widget: the dashboard's
// totals and tiles, the task filter, the member pickers' confirmation and
// searches, the ids the meeting dialogs send, and the task entry of a
// submission.

#include "core/NotificationArgs.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/ScreenRegistry.h"

#include <QDate>

namespace orvane::tasks {

// ---- dashboard ------------------------------------------------------------------

struct TaskStats {
    int total = 0;
    int completed = 0;
    int pending = 0;
    int extended = 0;
    bool operator==(const TaskStats &) const = default;
};
// Sums the four counts of every entry, the first included; an absent count,
// one that is not a whole number, or an entry without details adds 0.
TaskStats calculateTaskStats(const QList<TaskArr> &entries);
// A count as a whole number; 0 when absent or not a whole number.
int wholeCount(const Text &count);

// Where a dashboard tile leads.
using TileTarget = ui::Destination;
// The tile of module `id` in a project (project id, tower id, project name,
// tower name) for the assignee the counts answer gave.
TileTarget tileTargetFor(const QString &id, const ProjectContext &context, const QString &assigneeId);

// ---- my task list -------------------------------------------------------------

// "ALL" gives "", "PENDING" "0" and "COMPLETED" "1"; the current value chosen
// again gives "".
QString nextFilterStatus(const QString &current, const QString &chosen);

// ---- member pickers -------------------------------------------------------------

// Appends a value: an empty (or blank) text becomes the value, else text + "," + value.
QString appendJoined(const QString &text, const QString &value);

// What confirming a picker builds from every marked member, hidden ones included.
struct PickerChoice {
    QString names; // the field's text
    QString ids;   // the chosen-member id text
    Members chosen;
};
PickerChoice confirmPicker(const Members &members);

// The New meeting page's search: a text that is blank when trimmed shows every
// member; otherwise the names (lower case) that contain the text as typed
// (lower case); a nameless member never matches.
bool newMeetingSearchMatches(const MemberDetail &member, const QString &text);
// The Meeting task page's search: the name (lower case, absent as empty)
// contains the text (lower case); an empty text shows all.
bool meetingTaskSearchMatches(const MemberDetail &member, const QString &text);
// The share dialog's search: name or contact number, ignoring case.
bool shareSearchMatches(const MemberDetail &member, const QString &text);

// The participant dialog's two fields: every marked member now, and those
// marked when the dialog opened that are no longer.
struct ParticipantChange {
    QString participaint;
    QString removed;
};
QStringList markedIds(const Members &members);
ParticipantChange participantChange(const QStringList &openingIds, const Members &members);
// The share dialog's `share_user`: every marked candidate, shown or not.
QString shareUserIds(const Members &candidates);
// The names of the shares that have one, joined with ",".
QString shareWithText(const QList<ShareDetail> &shares);

// ---- task submission ------------------------------------------------------------

enum class TaskSubmission {
    AddTask,       // outside any meeting ("ws-add-new-task-by-metting", metting_id "0")
    MeetingTask,   // a task for an existing meeting ("ws-add-new-task-by-metting")
    NewMeeting,    // the meeting with its first task ("ws-creat-new-metting")
};

struct TaskEntry {
    QString taskName;
    QString assignTo;   // the chosen ids
    QString assignName; // the assignee field
    QDate deadline;
    std::optional<QString> towarId;
    std::optional<QString> projectId;
};
// The JSON text of the one-element array `task_details_json`, keys in the
// order the operation wants and the deadline in its format (dd-MM-yyyy for a
// quick task, yyyy-MM-dd otherwise); ids as null when absent.
QByteArray taskDetailsJson(TaskSubmission kind, const TaskEntry &entry);
Op<ResponseMessageSuccess> submissionOperation(TaskSubmission kind);
QString submissionSuccessText(TaskSubmission kind);
// "task_image[<i>][]"
QString taskImagePartName(int index);
// Year-month-day ("2025-03-05").
QString wireDate(const QDate &date);
// Day-month-year ("05-03-2025").
QString dashDate(const QDate &date);

} // namespace orvane::tasks
