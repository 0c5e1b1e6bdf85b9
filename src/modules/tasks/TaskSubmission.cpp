/*
 * Turns a task request into multipart form fields and uploads it for a page. The body is built
 * completely before anything is sent, so one unreadable picture ends the attempt with an alert and
 * the failure callback. The task kind picks the operation, the extra fields and the request
 * options, and these three have to agree.
 */
#include "modules/tasks/TaskSubmission.h"

#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/RequestRoad.h"

#include <QFileInfo>

namespace orvane::tasks {

// Fields are appended in call order, so moving a line changes the order on the wire. After false
// the body is half filled and must be dropped.
bool buildSubmission(const SubmissionRequest &r, MultipartBody &body, QString *unreadable)
{
    const QString json = QString::fromUtf8(taskDetailsJson(r.kind, r.entry));
    body.addField(QStringLiteral("user_id"), r.userId);
    body.addField(QStringLiteral("project_id"), r.projectId);
    body.addField(QStringLiteral("towar_id"), r.towerId);
    switch (r.kind) {
    case TaskSubmission::AddTask:
        body.addField(QStringLiteral("metting_id"), QStringLiteral("0"));
        body.addField(QStringLiteral("task_details_json"), json);
        break;
    case TaskSubmission::MeetingTask:
        body.addField(QStringLiteral("task_details_json"), json);
        // An empty meeting id goes out as "0", never as an empty field.
        body.addField(QStringLiteral("metting_id"), r.meetingId.isEmpty() ? QStringLiteral("0") : r.meetingId);
        break;
    case TaskSubmission::NewMeeting:
        body.addField(QStringLiteral("metting_tilte"), r.meetingTitle);
        body.addField(QStringLiteral("task_details_json"), json);
        body.addField(QStringLiteral("partician_details"), r.participantIds);
        body.addField(QStringLiteral("metting_create"), wireDate(r.createdOn));
        body.addField(QStringLiteral("metting_id"), QStringLiteral("0"));
        break;
    }
    // The part index is the position in the list: the third picture goes out as "task_image[2][]".
    for (int i = 0; i < r.images.size(); ++i) {
        const QString &path = r.images.at(i);
        if (!body.addLocalFile(taskImagePartName(i), path, uploadContentType(path))) {
            if (unreadable)
                *unreadable = QFileInfo(path).fileName();
            return false;
        }
    }
    return true;
}

void sendSubmission(QWidget *page, QAbstractButton *submit, const SubmissionRequest &request,
                    std::function<void()> onSuccess, std::function<void()> onFailure)
{
    MultipartBody body;
    QString unreadable;
    if (!buildSubmission(request, body, &unreadable)) {
        ui::MessageAlert::show(page, QStringLiteral("Could not read ") + unreadable + QLatin1Char('.'));
        if (onFailure)
            onFailure();
        return;
    }
    ui::RoadOptions options;
    options.button(submit);
    options.loading = request.kind == TaskSubmission::NewMeeting;
    options.alertOnFailure = true;
    // The JSON answer is not read beyond a refusal; a task of its own (not
    // one of a meeting) counts HTTP 200 alone.
    options.anyJsonBody();
    if (request.kind == TaskSubmission::AddTask)
        options.only200();
    ui::RequestRoad::upload(
        page, submissionOperation(request.kind), body, options,
        [onSuccess](const ResponseMessageSuccess &) {
            // Either callback may be empty, and calling an empty std::function throws.
            if (onSuccess)
                onSuccess();
        },
        [onFailure](const ui::RoadFailure &) {
            if (onFailure)
                onFailure();
        });
}

} // namespace orvane::tasks
