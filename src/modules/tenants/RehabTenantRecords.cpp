/*
 * Parses the rehab tenant answer, then copies each tenant's GST percent into the member it is
 * written from; failures pass through unchanged.
 */
#include "modules/tenants/RehabTenantRecords.h"

#include "core/Envelope.h"

namespace orvane::tenants {

Result<GetRehabTenantResponse> getRehabTenantResponseFromJson(const QByteArray &body)
{
    auto parsed = parseEnvelope<GetRehabTenantResponse>(body);
    if (parsed)
        for (TenentDetail &t : parsed.value().tenent_details)
            t.tenantGstPercentage = t.tenant_gst_percentage;
    return parsed;
}

} // namespace orvane::tenants
