/*
 * Turns the dashboard records into card descriptions holding a title, a chart kind, table rows and
 * chart points. Counts pass from text to numbers in countOf(), then fixedCard() or vendorCard()
 * assembles the card: the first assigns entries to known categories by position, the second takes
 * its labels from the entries. The small build functions choose the list, labels and colours, and
 * purchaseOrderCards() and workOrderCards() put six cards in order. Raw-material grades take a
 * separate path and become two series over shared months.
 */
#include "modules/accounts/DashboardCards.h"

#include "core/Format.h"
#include "ui/Theme.h"

#include <cmath>

namespace orvane::accounts {

namespace {

using Chart = DashboardCardSpec::Chart;

// The colour is kept as a theme role and looked up when the card is built, so a finished card
// holds a concrete colour.
struct Category {
    const char *label;
    ui::Role color;
};

// A count as a number; absent, empty or not a number counts as 0.
double countOf(const std::optional<QString> &count)
{
    if (!count)
        return 0;
    const auto n = parseNumber(*count);
    // Infinity and NaN are turned into 0 too, as a chart cannot scale to them.
    return n && std::isfinite(*n) ? *n : 0;
}

// A card whose categories are fixed: entry i of the list gives category i.
// A list shorter than the categories gives 0 for the ones it lacks. With
// `truncate` a count is cut towards zero to a whole number (2.9 gives 2)
// before it becomes the point's value, the table's and the chart's alike.
DashboardCardSpec fixedCard(const char *title, Chart chart, const QList<Approval> &list,
                            std::initializer_list<Category> categories, const char *header, bool amount,
                            bool truncate = false)
{
    DashboardCardSpec card;
    card.title = QString::fromLatin1(title);
    card.chart = chart;
    // Read as UTF-8, unlike the title and labels, because the amount header contains the rupee
    // sign, which Latin-1 lacks.
    card.valueHeader = QString::fromUtf8(header);
    card.amount = amount;
    int i = 0;
    for (const Category &c : categories) {
        // Only the position counts; the entry's status text is not compared. For the due card,
        // counts "500" and "200" give Total Due 500, Overdue 200 and Balance 0, and a fourth entry
        // would be ignored.
        double v = i < list.size() ? countOf(list.at(i).count) : 0;
        if (truncate)
            v = std::trunc(v);
        card.rows.append({QString::fromLatin1(c.label), v, ui::Theme::color(c.color)});
        ++i;
    }
    // Table and chart show the same values in the same order on these cards; vendorCard() is where
    // they can differ.
    card.points = card.rows;
    return card;
}

const QList<QColor> &vendorPalette()
{
    // Filled from the theme on the first call and kept from then on, so later cards reuse the same
    // seven colours.
    static const QList<QColor> p = {ui::Theme::color(ui::Role::ChartBlue), ui::Theme::color(ui::Role::DashSeriesTeal), ui::Theme::color(ui::Role::ChartGreen),
                                    ui::Theme::color(ui::Role::DashSeriesPink), ui::Theme::color(ui::Role::ChartOrange), ui::Theme::color(ui::Role::DashSeriesPurple),
                                    ui::Theme::color(ui::Role::ChartYellow)};
    return p;
}

// Vendor cards: one row per entry (up to `limit`, < 0 for all); the palette
// repeats for an eighth and later entry.
DashboardCardSpec vendorCard(const char *title, const QList<Approval> &list, int limit, bool reversedChart)
{
    DashboardCardSpec card;
    card.title = QString::fromLatin1(title);
    card.chart = Chart::Bar;
    card.valueHeader = QStringLiteral("Orders");
    // With a limit of 5, three entries give 3 rows and eight give 5; a limit of -1 gives all
    // eight.
    const int n = limit < 0 ? int(list.size()) : std::min(limit, int(list.size()));
    for (int i = 0; i < n; ++i)
        card.rows.append({list.at(i).status.value_or(QString()), countOf(list.at(i).count), vendorPalette().at(i % vendorPalette().size())});
    // Copied before any reversal, so a vendor's point carries the same colour as its table row.
    card.points = card.rows;
    // Only the chart's points are turned round: rows A, B, C stay as they are while the points
    // become C, B, A.
    if (reversedChart)
        std::reverse(card.points.begin(), card.points.end());
    return card;
}

constexpr const char *kAmountHeader = "Amount (\u20B9)";

DashboardCardSpec dueCard(const Data &d)
{
    // The one card whose values are amounts, which gives it the rupee header and the amount flag.
    return fixedCard("Due And Overdue", Chart::Doughnut, d.dueover,
                     {{"Total Due", ui::Role::ChartBlue}, {"Overdue", ui::Role::ChartRed}, {"Balance", ui::Role::ChartOrange}}, kAmountHeader, true);
}

DashboardCardSpec invoiceCard(const Data &d)
{
    // The last two arguments say that the values are not amounts and that fractions are cut off;
    // the other fixed cards leave their fractions in.
    return fixedCard("Invoices", Chart::Bar, d.invoices,
                     {{"Paid Invoices", ui::Role::DashSeriesLime}, {"Pending Invoices", ui::Role::ChartOrange}, {"Total Invoices", ui::Role::ChartBlue}}, "Count",
                     false, true);
}

DashboardCardSpec paymentsCard(const Data &d)
{
    return fixedCard("Payments", Chart::Column, d.payments,
                     {{"Requested", ui::Role::ChartBlue}, {"Approved", ui::Role::ChartGreen}, {"Hold", ui::Role::ChartYellow}, {"Rejected", ui::Role::ChartRed}}, "Count",
                     false);
}

} // namespace

QString formatAmount(double value) { return shortAmountText(value); }

// The tests are case-sensitive and the first match wins, so a title with both "Vendor" and
// "Invoice" gives "Vendor". "Invoices" gives "Invoice Type", and "Approvals" matches nothing and
// gives "Status".
QString headerLabel(const QString &title)
{
    if (title.contains(QLatin1String("Vendor")))
        return QStringLiteral("Vendor");
    if (title.contains(QLatin1String("Invoice")))
        return QStringLiteral("Invoice Type");
    if (title.contains(QLatin1String("Payment Status")))
        return QStringLiteral("Payment Status");
    if (title.contains(QLatin1String("Payment Due")))
        return QStringLiteral("Category");
    return QStringLiteral("Status");
}

// The flag should come from the card's amount field, so that money gets the currency format and
// counts appear as whole numbers.
QString legendValueText(double value, bool amount)
{
    return amount ? currencyFormatWothoutSymbol(value) : wholeNumberText(value);
}

QString pieLabelText(const DashboardCardSpec &card, const ui::ChartData &point)
{
    // Doughnut values use the short amount form, other charts one decimal: a pie point of 3
    // labelled "Issued" reads "3.0" with "Issued" on the line below.
    const QString value = card.chart == Chart::Doughnut ? formatAmount(point.value) : QString::number(point.value, 'f', 1);
    return value + QLatin1Char('\n') + point.label;
}

DashboardCardSpec buildPoStatusCard(const Data &po)
{
    return fixedCard("Approvals", Chart::Pie, po.approvals,
                     {{"Pending", ui::Role::ChartOrange}, {"Verified", ui::Role::ChartBlue}, {"Assigned", ui::Role::ChartYellow}, {"Issued", ui::Role::ChartGreen}}, "Count",
                     false);
}

// Works on the delivery list of purchase-order data. buildwoStatusCard(), which differs only in
// the case of one letter, makes the work-order approvals card, so the two are easily confused.
DashboardCardSpec buildWoStatusCard(const Data &po)
{
    return fixedCard("Delivery", Chart::Column, po.delivery,
                     {{"Quote Received", ui::Role::ChartBlue}, {"Pending Delivery", ui::Role::ChartOrange}, {"Partially Delivered", ui::Role::ChartGreen},
                      {"Delivered", ui::Role::DashSeriesPurple}},
                     "Count", false);
}

DashboardCardSpec buildPaymentDueCard(const Data &po) { return dueCard(po); }
DashboardCardSpec buildInvoiceSummaryCard(const Data &po) { return invoiceCard(po); }
// Lists at most five vendors, the first five as received, with no sorting by count; the chart
// shows them in reverse.
DashboardCardSpec buildVendorOrdersCard(const Data &po) { return vendorCard("Active Vendors", po.vendor, 5, true); }
DashboardCardSpec buildPaymentStatusCard(const Data &po) { return paymentsCard(po); }

// Work orders have three approval stages here, so a fourth entry in the list would not be shown.
DashboardCardSpec buildwoStatusCard(const Data &wo)
{
    return fixedCard("Approvals", Chart::Pie, wo.approvals,
                     {{"Pending", ui::Role::ChartOrange}, {"Verified", ui::Role::ChartBlue}, {"Assigned", ui::Role::ChartYellow}}, "Count", false);
}

// Certification figures come from the delivery list, which the work-order answer uses for these
// three stages.
DashboardCardSpec buildWoCertificateCard(const Data &wo)
{
    return fixedCard("Certification", Chart::Column, wo.delivery,
                     {{"Tendor Received", ui::Role::ChartBlue}, {"Pending Certification", ui::Role::ChartOrange}, {"Certified", ui::Role::ChartGreen}}, "Count",
                     false);
}

DashboardCardSpec buildPaymentDueWoCard(const Data &wo) { return dueCard(wo); }
DashboardCardSpec buildInvoiceSummaryWoCard(const Data &wo) { return invoiceCard(wo); }
DashboardCardSpec buildVendorOrdersWoCard(const Data &wo)
{
    // No limit and no reversal, so every contractor gets a row and the chart follows the table's
    // order.
    return vendorCard("Active Contractors / Consultants", wo.vendor, -1, false);
}
DashboardCardSpec buildPaymentStatusWoCard(const Data &wo) { return paymentsCard(wo); }

// Gives six cards even when the lists are empty: the fixed cards then show zeros and the vendor
// card has no rows.
QList<DashboardCardSpec> purchaseOrderCards(const Data &po)
{
    return {buildPoStatusCard(po),       buildWoStatusCard(po),     buildPaymentDueCard(po),
            buildInvoiceSummaryCard(po), buildVendorOrdersCard(po), buildPaymentStatusCard(po)};
}

QList<DashboardCardSpec> workOrderCards(const Data &wo)
{
    return {buildwoStatusCard(wo),         buildWoCertificateCard(wo),  buildPaymentDueWoCard(wo),
            buildInvoiceSummaryWoCard(wo), buildVendorOrdersWoCard(wo), buildPaymentStatusWoCard(wo)};
}

// Each month adds one entry to the labels and one to both series, so index i means the same month
// in all three. A month with stock_in "12" and no stock_out gives 12 and 0.
RawMaterialChart rawMaterialChart(const DatumDeveloperRawMaterialDashboard &grade)
{
    RawMaterialChart c;
    c.title = grade.grade_name.value_or(QString()).toUpper();
    ui::ChartSeries in{QStringLiteral("In"), ui::Theme::color(ui::Role::StockIn), {}};
    ui::ChartSeries out{QStringLiteral("Out"), ui::Theme::color(ui::Role::StockOut), {}};
    for (const rawmaterial::Detail &d : grade.details) {
        c.months << d.month_name.value_or(QString());
        in.values << countOf(d.stock_in);
        out.values << countOf(d.stock_out);
    }
    // The series are copied here, so this has to follow the loop that fills them.
    c.series = {in, out};
    return c;
}

} // namespace orvane::accounts
