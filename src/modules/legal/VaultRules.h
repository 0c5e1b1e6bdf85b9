#pragma once

// The rules of the vault screens that need no widgets: the texts of a payment
// entry and of its approval, and what a category document is.

#include "modules/legal/VaultRecords.h"

#include <QColor>
#include <QString>
#include <optional>

namespace orvane::legal {

// The requested amount in rupees ("₹ 1,50,000.00"; "₹ 0.00" without one).
QString paymentAmountText(const PlotPayemntList &p);
// A date of a payment as "05 Mar 2026"; "-" when the server sent none.
QString paymentDateText(const std::optional<QDateTime> &date);
// The status word of a payment: "Pending" and "Hold" orange, "Approved" green,
// "Rejected" red; nothing for another code.
struct StatusWord {
    QString text;
    QColor colour;
};
std::optional<StatusWord> paymentStatusWord(const std::optional<QString> &status);
// "You are paying ₹ 1,50,000.00 for <title>".
QString approvalSentence(const PlotPayemntList &p);
// The result alert of a status change ("1" approve, "2" hold, "3" decline).
QString approvalResultText(const QString &status);

// A category document: a PDF of the folder, a link to a PDF (status "0"), or a picture.
enum class VaultDocumentKind { Pdf, Link, Picture };
VaultDocumentKind vaultDocumentKind(const aquisitionfilelist::DocumentList &d);
// A link's label from the last segment of its address: "0" "Initial", "1" "Revised", else "unknown".
QString getTypeFromUrl(const QString &url);
// Whether a file name is a PDF (the text after its last ".", ignoring case).
bool isPdfName(const QString &fileName);

} // namespace orvane::legal
