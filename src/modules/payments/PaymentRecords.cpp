/*
 * Reads the bodies of payment answers into their records through the shared JSON reader, and
 * writes the vendor-dues answer back to text.
 */
#include "modules/payments/PaymentRecords.h"

#include "core/JsonText.h"

namespace orvane::payments {

Result<GetPaymentDetailsStatus> getPaymentDetailsStatusFromJson(const QByteArray &body)
{
    return fromJsonText<GetPaymentDetailsStatus>(body);
}

Result<GetPaymentDueList> getPaymentDueListFromJson(const QByteArray &body) { return fromJsonText<GetPaymentDueList>(body); }

Result<TrackAssign> trackAssignFromJson(const QByteArray &body) { return fromJsonText<TrackAssign>(body); }

QByteArray ResponseGetPaymentDueList::toJson() const
{
    QByteArray out = "{\"error_code\":" + toJsonText(error_code) + ",\"msg\":" + toJsonText(msg) + ",\"vender_due_list\":[";
    // A comma goes before every vendor but the first, so an empty list gives [] and two give
    // [a,b].
    for (int i = 0; i < vendor_due_list.size(); ++i)
        out += (i ? "," : "") + vendor_due_list.at(i).toJson();
    out += "],\"total_due\":" + toJsonText(total_due) + "}";
    return out;
}

} // namespace orvane::payments
