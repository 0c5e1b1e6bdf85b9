#pragma once

// The hand signature of one work order: the shared signature dialog with
// the work orders' own upload (ws-set-wo-hand-sign, part wo_hand_sing).

#include "modules/workorders/WoRequestRecords.h"
#include "ui/SignatureUploadDialog.h"

namespace orvane::workorders {

class SignatureWoDialog {
public:
    static ui::SignatureUploadDialog::Upload upload()
    {
        return {kSetWoHandSign, QStringLiteral("wo_hand_sing")};
    }
    // The stored signature's address: media "wo-hand-sign/<file>", empty when
    // the work order has none (a blank file name counts as none).
    static QString signatureUrl(const QString &handSignImage);
    static ui::SignatureUploadDialog *open(QWidget *context, const ui::SignatureUploadDialog::Order &order,
                                           ui::SignatureUploadDialog::OnClosed onClosed)
    {
        return ui::SignatureUploadDialog::open(context, upload(), order, std::move(onClosed));
    }
};

} // namespace orvane::workorders
