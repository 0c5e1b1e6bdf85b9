/*
 * Builds the requests that carry a whole work order and sends the submissions. The preview
 * functions return plain form fields, while the submission functions fill a multipart body
 * supplied by the caller and then attach the files. A caller checks the returned bool first, hands
 * the finished body to sendSubmission(), and can confirm with showSubmitted() from the success
 * callback. The user id and the upload token are read when a request is built, so a body reflects
 * the session and settings of that moment. Numbers, dates and row lists get their sent form from
 * the WoRules functions.
 */
#include "WoSubmission.h"

#include "WoRules.h"
#include "core/Envelope.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/RequestRoad.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace orvane::workorders {

namespace {
// Every attachment is added under this one name, so the files arrive as repeated parts of the same
// field.
const QString kNoteImages = QStringLiteral("upload_note_image[]");

// Adds the files in list order and stops at the first that cannot be added. The files before it
// are already in the body by then, so after false the body is incomplete and must not be sent.
// `unreadable` may be null; otherwise it gets the bare file name without its folder, short enough
// for a message. An empty list succeeds.
bool addAttachments(MultipartBody &body, const QStringList &paths, QString *unreadable)
{
    for (const QString &path : paths) {
        if (!body.addLocalFile(kNoteImages, path, QStringLiteral("application/octet-stream"))) {
            if (unreadable)
                *unreadable = QFileInfo(path).fileName();
            return false;
        }
    }
    return true;
}
} // namespace

// The headings are written exactly as given, with no filtering here, so a caller that wants only
// the filled ones passes the result of keptHeadings(). The total goes through doubleText(), so
// 100000 is sent as "100000.0", while value_one and value_two stay the texts held in the header.
FormFields percentagePreviewFields(const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                                   const QList<WoArrHeading> &headings)
{
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("grade_id"), h.gradeId},
                      {QStringLiteral("order_subject"), h.orderSubject},
                      {QStringLiteral("gst_status"), h.gstStatus},
                      {QStringLiteral("company_id"), h.companyId},
                      {QStringLiteral("remarks"), h.remarks},
                      {QStringLiteral("project_id"), ctx.projectId},
                      {QStringLiteral("towar_id"), ctx.towarId},
                      {QStringLiteral("value_total"), doubleText(valueTotal)},
                      {QStringLiteral("estimation_date"), estimationDateWire(h.estimationDate)},
                      {QStringLiteral("value_one"), h.valueOne},
                      {QStringLiteral("value_two"), h.valueTwo},
                      {QStringLiteral("wo_arr_data"), woArrDataText(headings)},
                      {QStringLiteral("fluter"), QStringLiteral("1")}};
}

// Differs from the percentage preview in two ways: there is no value_one or value_two, and
// wo_arr_data holds the flat item list instead of headings with rows. A field added to one preview
// usually has to be considered for the other, and for the submissions, since each builds its own
// list.
FormFields quantityPreviewFields(const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                                 const QList<QtyWoItems> &items)
{
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("grade_id"), h.gradeId},
                      {QStringLiteral("order_subject"), h.orderSubject},
                      {QStringLiteral("gst_status"), h.gstStatus},
                      {QStringLiteral("company_id"), h.companyId},
                      {QStringLiteral("remarks"), h.remarks},
                      {QStringLiteral("project_id"), ctx.projectId},
                      {QStringLiteral("towar_id"), ctx.towarId},
                      {QStringLiteral("value_total"), doubleText(valueTotal)},
                      {QStringLiteral("estimation_date"), estimationDateWire(h.estimationDate)},
                      {QStringLiteral("wo_arr_data"), qtyWoItemsText(items)},
                      {QStringLiteral("fluter"), QStringLiteral("1")}};
}

// The total comes in as a text because its form depends on the sender: a draft uses two decimals
// ("100000.00"), a submission the shortest form ("100000.0"). Formatting it here would force one
// form on both.
bool percentageSubmission(MultipartBody &body, const WizardContext &ctx, const WoRequestHeader &h,
                          const QString &valueTotal, const QList<WoArrHeading> &headings,
                          const QString &temporaryFileName, bool draft, QString *unreadable)
{
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("grade_id"), h.gradeId);
    body.addField(QStringLiteral("order_subject"), h.orderSubject);
    body.addField(QStringLiteral("gst_status"), h.gstStatus);
    body.addField(QStringLiteral("company_id"), h.companyId);
    body.addField(QStringLiteral("remarks"), h.remarks);
    body.addField(QStringLiteral("towar_id"), ctx.towarId);
    body.addField(QStringLiteral("project_id"), ctx.projectId);
    body.addField(QStringLiteral("value_total"), valueTotal);
    body.addField(QStringLiteral("estimation_date"), estimationDateWire(h.estimationDate));
    body.addField(QStringLiteral("value_one"), h.valueOne);
    body.addField(QStringLiteral("value_two"), h.valueTwo);
    body.addField(QStringLiteral("wo_arr_data"), woArrDataText(headings));
    // Sent in both cases, also when the name is empty; draft_flag is what marks the request as a
    // draft.
    body.addField(QStringLiteral("temporary_file_name"), temporaryFileName);
    body.addField(QStringLiteral("draft_flag"), draft ? QStringLiteral("1") : QStringLiteral("0"));
    // The files come last, after all the text fields, and their result is the result of the whole
    // function.
    return addAttachments(body, h.uploadFiles, unreadable);
}

// Draft and submission share this function but not their field list, so `draft` steers the order
// of the two ids, the extra field and the flag. Unlike the percentage body, the total is a number
// here and takes the doubleText() form in both cases.
bool quantitySubmission(MultipartBody &body, const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                        const QList<QtyWoItems> &items, bool draft, QString *unreadable)
{
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("grade_id"), h.gradeId);
    body.addField(QStringLiteral("order_subject"), h.orderSubject);
    body.addField(QStringLiteral("gst_status"), h.gstStatus);
    body.addField(QStringLiteral("company_id"), h.companyId);
    body.addField(QStringLiteral("remarks"), h.remarks);
    // The two branches add the same fields and differ only in their order; merging them would
    // change the body that one of the senders produces.
    if (draft) {
        body.addField(QStringLiteral("towar_id"), ctx.towarId);
        body.addField(QStringLiteral("project_id"), ctx.projectId);
    } else {
        body.addField(QStringLiteral("project_id"), ctx.projectId);
        body.addField(QStringLiteral("towar_id"), ctx.towarId);
    }
    body.addField(QStringLiteral("value_total"), doubleText(valueTotal));
    body.addField(QStringLiteral("estimation_date"), estimationDateWire(h.estimationDate));
    body.addField(QStringLiteral("wo_arr_data"), qtyWoItemsText(items));
    if (draft)
        body.addField(QStringLiteral("temporary_file_name"), QString());
    body.addField(QStringLiteral("draft_flag"), draft ? QStringLiteral("1") : QStringLiteral("0"));
    return addAttachments(body, h.uploadFiles, unreadable);
}

void sendSubmission(QWidget *screen, const Operation &operation, const MultipartBody &body, QAbstractButton *button,
                    std::function<void()> onSuccess)
{
    ui::RoadOptions opts;
    opts.alertOnFailure = true;
    opts.submit = button;
    // Only 200 is a stored request (the server answers 201 for none of these);
    // the JSON answer is not read beyond a refusal.
    opts.only200().anyJsonBody();
    // The success callback is moved into the acknowledgement, so `onSuccess` must not be used
    // after this line.
    ui::RequestRoad::run(screen, ui::RequestRoad::multipartSender(operation, body), opts,
                         ui::RequestRoad::acknowledgement(std::move(onSuccess)), {});
}

void showSubmitted(QWidget *screen, const QString &message, std::function<void()> onClose)
{
    QPointer<QWidget> self(screen);
    // The zero timer lets the current handler, such as the success callback of a request, return
    // before the message opens. With `screen` as its context the timer is dropped if the screen is
    // destroyed first; in that case `onClose` does not run either.
    QTimer::singleShot(0, screen, [self, message, onClose = std::move(onClose)] {
        if (!self)
            return;
        // The wizard returns however the message closes (CLOSE, Escape, a
        // tap beside it): the request cannot be sent again from its pages.
        ui::RequestRoad::afterMessage(ui::MessageAlert::show(self, message), onClose);
    });
}

} // namespace orvane::workorders
