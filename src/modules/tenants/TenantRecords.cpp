/*
 * Reads the three tenant answer bodies into their root records and works out the dashboard's
 * consent percentages from the pie's texts.
 */
#include "modules/tenants/TenantRecords.h"

#include <cmath>

namespace orvane::tenants {

std::optional<ObtainName> obtainNameOf(const QJsonValue &value)
{
    if (value.isString() && value.toString() == QLatin1String("Rent"))
        return ObtainName::RENT;
    return std::nullopt;
}

// The argument is ignored because RENT is the single value; a second enumerator needs a branch
// here and in obtainNameOf().
QString obtainNameText(ObtainName) { return QStringLiteral("Rent"); }

Result<TenantList> tenantListFromJson(const QByteArray &body) { return fromJsonText<TenantList>(body); }
Result<TenantPaymentList> tenantPaymentListFromJson(const QByteArray &body) { return fromJsonText<TenantPaymentList>(body); }
Result<ResTenantDashbord> resTenantDashbordFromJson(const QByteArray &body) { return fromJsonText<ResTenantDashbord>(body); }

namespace {
double tenantNumber(const std::optional<QString> &text)
{
    bool ok = false;
    const double v = text.value_or(QStringLiteral("0")).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}
} // namespace

ConsentShares consentShares(const std::optional<TenantPie> &pie)
{
    if (!pie)
        return {};
    const double total = tenantNumber(pie->tototal);
    if (total == 0)
        return {}; // no total: no share rather than an endless one
    // With paaa "30", consents "45" and tototal "60" this gives 50 and 75.
    return {tenantNumber(pie->paaa) / total * 100, tenantNumber(pie->consents) / total * 100};
}

} // namespace orvane::tenants
