/*
 * Reads three kinds of challan answer into records through fromJsonText(). Two are passed on as
 * parsed; the list of uploaded files is also checked for its content and dates.
 */
#include "modules/purchase/ChallanRecords.h"

namespace orvane::purchase {

Result<GetPoChallanByOrder> getPoChallanByOrderFromJson(const QByteArray &body)
{
    return fromJsonText<GetPoChallanByOrder>(body);
}

Result<GetContractorNo> getContractorNoFromJson(const QByteArray &body) { return fromJsonText<GetContractorNo>(body); }

Result<GetPoChallanList> getPoChallanListFromJson(const QByteArray &body)
{
    auto root = fromJsonText<GetPoChallanList>(body);
    if (!root)
        return root;
    if (!root->Response)
        return Result<GetPoChallanList>::failure(QStringLiteral("Response: null"));
    // One unreadable date-time fails the whole answer, so a caller that gets a list can use both
    // dates of its reports unchecked. An empty list passes.
    for (const ChallanReportList &r : root->Response->challan_report_list)
        if (!r.po_challan_updated_at.isValid() || !r.po_challan_cretated_at.isValid())
            return Result<GetPoChallanList>::failure(QStringLiteral("challan_report_list: a date-time that is not one"));
    return root;
}

} // namespace orvane::purchase
