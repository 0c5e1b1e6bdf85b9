#pragma once

// The requests that carry a whole work-order request: the two previews (form
// posts) and the two submissions (multipart, with the upload bearer, without
// the device fields). A submission or a draft counts as done only when the
// server answers HTTP 200 with error_code "0"; anything else shows the
// server's message and the screen keeps its entries.

#include "WizardScreen.h"
#include "WoRequestInput.h"
#include "WoRequestRecords.h"
#include "core/FormFields.h"
#include "net/NetworkHandler.h"

#include <functional>

class QAbstractButton;

namespace orvane::workorders {


FormFields percentagePreviewFields(const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                                   const QList<WoArrHeading> &headings);
FormFields quantityPreviewFields(const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                                 const QList<QtyWoItems> &items);

// The body of ws-set-wo-by-percentage; `valueTotal` in the sender's text form.
// False (and `unreadable` names the file) when an attachment cannot be read.
bool percentageSubmission(MultipartBody &body, const WizardContext &ctx, const WoRequestHeader &h,
                          const QString &valueTotal, const QList<WoArrHeading> &headings,
                          const QString &temporaryFileName, bool draft, QString *unreadable);
// The body of ws-set-wo-by-quantity: the draft (13 fields, an empty
// temporary_file_name, towar_id before project_id) or the review's
// submission (12 fields, project_id before towar_id).
bool quantitySubmission(MultipartBody &body, const WizardContext &ctx, const WoRequestHeader &h, double valueTotal,
                        const QList<QtyWoItems> &items, bool draft, QString *unreadable);

// Sends a submission for `screen`: the loading dialog, `button` disabled in
// flight, the message alert on failure, `onSuccess` on 200 with code "0".
void sendSubmission(QWidget *screen, const Operation &operation, const MultipartBody &body, QAbstractButton *button,
                    std::function<void()> onSuccess);

// "Request submitted successfully" (the review's text ends with a point) on
// the next turn of the event loop; `onClose` runs however it is closed (CLOSE,
// Escape, a tap beside it).
void showSubmitted(QWidget *screen, const QString &message, std::function<void()> onClose);

} // namespace orvane::workorders
