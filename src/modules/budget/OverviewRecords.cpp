/*
 * Reads each answer's JSON into its record and works out the dates the requests send. The readers
 * only bind fromJsonText to a record type, so the key tables in the header decide what is read.
 */
#include "modules/budget/OverviewRecords.h"

#include "core/Format.h"

#include <QDate>

namespace orvane::budget::overview {

Result<GetOverView> getOverViewFromJson(const QByteArray &body) { return fromJsonText<GetOverView>(body); }
Result<CompanyPaymentDue> companyPaymentDueFromJson(const QByteArray &body) { return fromJsonText<CompanyPaymentDue>(body); }
Result<GetOverBugetView> getOverBugetViewFromJson(const QByteArray &body) { return fromJsonText<GetOverBugetView>(body); }
Result<ProjectRccModel> projectRccModelFromJson(const QByteArray &body) { return fromJsonText<ProjectRccModel>(body); }
Result<ProjectPurchaseordermodel> projectPurchaseordermodelFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectPurchaseordermodel>(body);
}
Result<ProjectWorkordermodel> projectWorkordermodelFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectWorkordermodel>(body);
}
Result<ProjectBudgetmodel> projectBudgetmodelFromJson(const QByteArray &body) { return fromJsonText<ProjectBudgetmodel>(body); }
Result<ProjectPermissionmodel> projectPermissionmodelFromJson(const QByteArray &body)
{
    return fromJsonText<ProjectPermissionmodel>(body);
}
Result<ProjectSalesmodel> projectSalesmodelFromJson(const QByteArray &body) { return fromJsonText<ProjectSalesmodel>(body); }

std::optional<OverviewDates> overviewModuleDates(const QString &fromText, const QString &toText)
{
    // The from field alone decides: while it is empty both dates are empty, even if the to field
    // is filled.
    if (fromText.isEmpty())
        return OverviewDates{};
    const QDate from = QDate::fromString(fromText, QLatin1String(kDashDate));
    const QDate to = QDate::fromString(toText, QLatin1String(kDashDate));
    // Only readability is checked; a to date before the from date passes.
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    // The to date moves on one day, across month and year ends too: 30-12-2024 and 31-12-2024 are
    // sent as 2024-12-30 and 2025-01-01.
    return OverviewDates{from.toString(QLatin1String(kWireDate)), to.addDays(1).toString(QLatin1String(kWireDate))};
}

OverviewDates overviewBudgetDates(const QString &fromText, const QString &toText)
{
    return OverviewDates{fromText, toText};
}

} // namespace orvane::budget::overview
