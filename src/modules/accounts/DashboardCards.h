#pragma once

// What each card of the account dashboard shows: the points of its chart and
// the rows of its table, read by position from the dashboard answers.

#include "modules/accounts/AccountRecords.h"
#include "ui/charts/ChartData.h"

#include <QList>
#include <QString>

namespace orvane::accounts {

struct DashboardCardSpec {
    enum class Chart { Pie, Doughnut, Column, Bar };
    QString title;
    Chart chart = Chart::Column;
    QList<ui::ChartData> rows;   // the table's rows, top to bottom
    QList<ui::ChartData> points; // what the chart is given, in order
    QString valueHeader;
    bool amount = false;
};

// The short amount of a doughnut label: "2L", "1K", "999"; below zero in full.
QString formatAmount(double value);
// The heading of a card table's label column, from the card's title.
QString headerLabel(const QString &title);
// A table value: with the amount flag two decimals and grouping, no symbol
// ("1,50,000.00"); otherwise a whole number ("13").
QString legendValueText(double value, bool amount);
// A chart's data label: pies "3.0\nPending", doughnuts "2L\nTotal Due".
QString pieLabelText(const DashboardCardSpec &card, const ui::ChartData &point);

// The purchase-order tab's cards.
DashboardCardSpec buildPoStatusCard(const Data &po);
DashboardCardSpec buildWoStatusCard(const Data &po);
DashboardCardSpec buildPaymentDueCard(const Data &po);
DashboardCardSpec buildInvoiceSummaryCard(const Data &po);
DashboardCardSpec buildVendorOrdersCard(const Data &po);
DashboardCardSpec buildPaymentStatusCard(const Data &po);
// The work-order tab's cards.
DashboardCardSpec buildwoStatusCard(const Data &wo);
DashboardCardSpec buildWoCertificateCard(const Data &wo);
DashboardCardSpec buildPaymentDueWoCard(const Data &wo);
DashboardCardSpec buildInvoiceSummaryWoCard(const Data &wo);
DashboardCardSpec buildVendorOrdersWoCard(const Data &wo);
DashboardCardSpec buildPaymentStatusWoCard(const Data &wo);

// The six cards of a tab in their places: the first row, then the second.
QList<DashboardCardSpec> purchaseOrderCards(const Data &po);
QList<DashboardCardSpec> workOrderCards(const Data &wo);

// One raw-material grade as a chart: month labels and the In / Out series.
struct RawMaterialChart {
    QString title;
    QStringList months;
    QList<ui::ChartSeries> series; // "In" (green), "Out" (red)
};
RawMaterialChart rawMaterialChart(const DatumDeveloperRawMaterialDashboard &grade);

} // namespace orvane::accounts
