/*
 * Turns raw JSON response bytes into the typed answers of the account hub and the dashboards; each
 * function only names its envelope type for the shared fromJsonText template and hands the Result
 * back unchanged.
 */
#include "modules/accounts/AccountRecords.h"

namespace orvane::accounts {

Result<GetProjectAccountManagement> getProjectAccountManagementFromJson(const QByteArray &body)
{
    return fromJsonText<GetProjectAccountManagement>(body);
}

Result<GetProjectAccountManagementNew> getProjectAccountManagementNewFromJson(const QByteArray &body)
{
    return fromJsonText<GetProjectAccountManagementNew>(body);
}

Result<GetDeveloperPoDashboard> getDeveloperPoDashboardFromJson(const QByteArray &body)
{
    return fromJsonText<GetDeveloperPoDashboard>(body);
}

Result<GetDeveloperRawMaterialDashboard> getDeveloperRawMaterialDashboardFromJson(const QByteArray &body)
{
    return fromJsonText<GetDeveloperRawMaterialDashboard>(body);
}

} // namespace orvane::accounts
