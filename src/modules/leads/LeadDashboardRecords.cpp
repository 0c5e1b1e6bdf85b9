/*
 * Parses the dashboard and PDF answers and turns the lead counts into chart shares.
 * leadSharePoints reads its three counts through dashboardNumber, so missing or bad text is
 * already 0 before any division.
 */
#include "LeadDashboardRecords.h"

#include "ui/Theme.h"

#include <cmath>

namespace orvane::leads {

Result<ResSalesLeadDashbord> resSalesLeadDashbordFromJson(const QByteArray &body)
{
    return fromJsonText<ResSalesLeadDashbord>(body);
}

Result<SlaseLeadPdf> slaseLeadPdfFromJson(const QByteArray &body) { return fromJsonText<SlaseLeadPdf>(body); }

double dashboardNumber(const std::optional<QString> &text)
{
    bool ok = false;
    const double v = text.value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QList<ui::ChartData> leadSharePoints(const std::optional<LeadModule> &totals)
{
    const double s = totals ? dashboardNumber(totals->success_lead) : 0.0;
    const double c = totals ? dashboardNumber(totals->fail_lead) : 0.0;
    const double t = totals ? dashboardNumber(totals->total_lead) : 0.0;
    // With 2 successes out of 8 leads the share is 25.0.
    const auto share = [t](double part) { return t == 0.0 ? 0.0 : part / t * 100.0; };
    return {ui::ChartData{QStringLiteral("Total"), 100.0, ui::Theme::color(ui::Role::ChartYellow)},
            ui::ChartData{QStringLiteral("Successful"), share(s), ui::Theme::color(ui::Role::ChartGreen)},
            ui::ChartData{QStringLiteral("Canceled"), share(c), ui::Theme::color(ui::Role::LeadChartCancelled)}};
}

} // namespace orvane::leads
