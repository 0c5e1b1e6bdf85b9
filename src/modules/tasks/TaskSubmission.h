#pragma once

// The multipart upload that gives a task to members: a quick task, a task of
// an existing meeting, or a new meeting with its first task. Sent as it is
// (no device fields, no Authorization header).

#include "modules/tasks/TaskRules.h"
#include "net/NetworkHandler.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

namespace orvane::tasks {

struct SubmissionRequest {
    TaskSubmission kind = TaskSubmission::AddTask;
    QString userId;
    QString projectId;
    QString towerId;
    TaskEntry entry;
    QStringList images;     // local files, in picking order
    QString meetingId;      // an existing meeting's id ("0" when it has none)
    QString meetingTitle;   // a new meeting's title
    QString participantIds; // a new meeting's participants, joined with ","
    QDate createdOn;        // a new meeting's date of creation
};

// The body in the operation's field order; false (and `unreadable` names the
// file) when a picture cannot be read.
bool buildSubmission(const SubmissionRequest &request, MultipartBody &body, QString *unreadable = nullptr);

// Sends it for `page`: the loading dialog for a new meeting only, the
// server's message on a refusal; `submit` is off while it is on its way and
// spent once it has succeeded. `onSuccess` runs on HTTP 200/201 with
// error_code "0".
void sendSubmission(QWidget *page, QAbstractButton *submit, const SubmissionRequest &request,
                    std::function<void()> onSuccess, std::function<void()> onFailure);

} // namespace orvane::tasks
