#pragma once

// The figures and texts of the contract screens, apart from the widgets.

#include "ContractRecords.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::contracts {

// A server amount read as a number: absent, empty or not a number counts as 0.
double amountOf(const std::optional<QString> &text);

// What remains to be paid: total - (paid + discount), each absent or empty as 0.
double costToComplete(const std::optional<QString> &total, const std::optional<QString> &paid,
                      const std::optional<QString> &discount);

// A contractor card's ring: "--" (or no number) is 0; the text beside it is
// the share rounded to a whole number (45.6 -> "46%").
double ringShare(const std::optional<QString> &totalPercentage);
QString ringText(const std::optional<QString> &totalPercentage);
// A company work order's ring: the share rounded to a whole number first
// (halves away from zero), its label with one decimal (44.6 -> "45.0%"); an
// empty share is 0.
double companyRingShare(const std::optional<QString> &totalPercentage);
QString companyRingText(const std::optional<QString> &totalPercentage);

// "ALPHA - T1", or "ALPHA" without a tower name.
QString projectTowerTitle(const QString &projectName, const QString &towerName);

// The server search text as sent: each pair of adjacent blanks (left to
// right, without overlap) becomes one, then the ends are trimmed.
QString searchData(const QString &typed);

// Bill-of-quantities lines gathered into groups: consecutive lines with the
// same non-empty key form one group; an empty key always starts its own
// group; a key that comes back after another starts a new one. Two lines
// without any key compare equal (both absent).
QList<QList<details::ContractorDetail>> groupLines(const QList<details::ContractorDetail> &lines);

// The figures of one work order, as the detail page shows them.
struct DetailFigures {
    double contractTotal = 0;  // sum of the lines' percentage (or quantity)
    double completedTotal = 0; // sum of percentage_completed
    double subTotal = 0;
    double gstAmount = 0;
    double debitAmount = 0;    // the header's discount_amount; empty is 0
    double grossTotal = 0;     // sub-total + GST - debit
    double costToComplete = 0; // total_amount - (total_paid + debit)
};
// Fails with "Invalid double: <value>" when a value the figures need is
// missing or not a number; nothing is shown until a whole answer reads.
Result<DetailFigures> detailFigures(const details::ResponseGetWorkOrderDetails &answer);

// Reads the answer of ws-get-contractor-details: debit dates must be dates
// (written back as yyyy-MM-dd), an absent TDS percentage reads "0".
Result<details::ResponseGetWorkOrderDetails> readWorkOrderDetails(const QByteArray &body);

// completed / contracted as a share 0..1 of a progress bar; a line with
// nothing contracted draws an empty bar (never NaN).
double progressShare(const std::optional<QString> &completed, const std::optional<QString> &contracted);
// "(Partially Certified)" shows when partial_flag is "1" and some work is certified.
bool partiallyCertified(const details::ContractorDetail &line);

// A line's figure: "12.50%" for a percentage order (type "0"), "12.50 cum"
// for a quantity order (any other type).
QString figureText(double value, bool percentageOrder, const QString &unit);

// The certification form's check of the amount typed (in order): empty;
// not a number; over the limit of the order's type; zero or less. `upload`
// is true when the amount may be sent; `message` is the refusal (empty when
// nothing happens, as for an unknown type).
struct CertifyVerdict {
    bool upload = false;
    QString message;
};
CertifyVerdict checkCertifyWork(const QString &type, const QString &typed, double lineTotal, double certified);

// Invoice rows: the thumbnail is a PDF sheet when the name's last extension
// is pdf (ignoring case), as the viewer is.
bool invoiceThumbnailIsPdf(const QString &fileName);
struct InvoiceStatus {
    QString text;
    enum Colour { Black, Green, Red } colour = Black;
};
InvoiceStatus invoiceStatus(const std::optional<QString> &status);

} // namespace orvane::contracts
