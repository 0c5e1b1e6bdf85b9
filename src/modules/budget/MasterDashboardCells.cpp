/*
 * Turns one row of dashboard data into the texts its cells show, and decides which screen a tap on
 * each cell leads to. The functions keep no state between calls apart from a fixed column list,
 * and work only from the row they are given. The column list, the cell texts and the tap targets
 * all follow the same group and share order, so a change to one usually needs a matching change in
 * the others.
 */
#include "modules/budget/MasterDashboardCells.h"

#include "core/Format.h"

namespace orvane::budget {

namespace {

// Only a missing value takes the fallback; a value that is present but empty stays empty.
QString textOr(const std::optional<QString> &v, const QString &fallback)
{
    return v ? *v : fallback;
}

QString countOr(const std::optional<qint64> &v, const QString &fallback)
{
    return v ? QString::number(*v) : fallback;
}

// A missing amount shows a dash, which keeps it apart from a real zero, since that is formatted as
// an amount.
QString amountOr(const std::optional<double> &v)
{
    return v ? currencyFormatWothoutSymbol(*v) : QStringLiteral("-");
}

QString pair(const QString &a, const QString &b)
{
    return a + QLatin1Char('/') + b;
}

const QString kDash = QStringLiteral("-");
const QString kZero = QStringLiteral("0");

} // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid. The number
// of sub-headers sets how a group is divided for taps and must equal the number of texts
// dashboardCellTexts returns: 3, 3, 2, 2, 2, 3 and 1.
const QList<DashboardColumn> &dashboardColumns()
{
    static const QList<DashboardColumn> columns{
        {QStringLiteral("Permission"), {QStringLiteral("Total"), QStringLiteral("Pending"), QStringLiteral("Issued")}},
        {QStringLiteral("Purchase/Work Orders"), {QStringLiteral("Total"), QStringLiteral("Pending"), QStringLiteral("Issued")}},
        {QStringLiteral("Paid/Unpaid Invoices"), {QStringLiteral("PO"), QStringLiteral("WO")}},
        {QStringLiteral("Invoice Amount (Paid/Unpaid)"), {QStringLiteral("PO"), QStringLiteral("WO")}},
        {QStringLiteral("Payments"), {QStringLiteral("PO(Due/Overdue)"), QStringLiteral("WO(Work Done/Due)")}},
        {QStringLiteral("Sales Management"),
         {QStringLiteral("Available/Sold"), QStringLiteral("Collectable/Collected"), QStringLiteral("Balance")}},
        {QStringLiteral("DPR"), {QStringLiteral("Latest")}},
    };
    return columns;
}

// Separates two cases: a missing amount counts as zero and is formatted as such, while text that
// can't be read as a number shows a dash.
QString dashboardPaymentText(const std::optional<QString> &amount)
{
    if (!amount)
        return currencyFormatWothoutSymbol(0);
    const std::optional<double> n = parseNumber(*amount);
    return n ? currencyFormatWothoutSymbol(*n) : kDash;
}

QStringList dashboardCellTexts(const model::MasterDashboardElement &r, DashboardGroup group)
{
    switch (group) {
    case DashboardGroup::Permission:
        return {countOr(r.totalPerm, kZero), countOr(r.pendPerm, kZero), countOr(r.issuePerm, kZero)};
    case DashboardGroup::Orders:
        return {pair(textOr(r.TotalPORaise, kDash), textOr(r.TotalWORaise, kDash)),
                pair(textOr(r.totalOpenPo, kDash), textOr(r.totalOpenWo, kDash)),
                pair(textOr(r.poIssued, kDash), textOr(r.woIssued, kDash))};
    case DashboardGroup::Invoices:
        return {pair(countOr(r.po_invoice_paid, kDash), countOr(r.po_invoice_unpaid, kDash)),
                pair(countOr(r.wo_invoice_paid, kDash), countOr(r.wo_invoice_unpaid, kDash))};
    case DashboardGroup::InvoiceAmount:
        return {pair(amountOr(r.po_invoice_paid_amount), amountOr(r.po_invoice_total_unpaid)),
                pair(r.wo_invoice_paid_amount ? doubleText(*r.wo_invoice_paid_amount) : kDash,
                     countOr(r.wo_invoice_total_unpaid, kDash))};
    case DashboardGroup::Payments:
        // The line break makes the cell's painter stack the two amounts with a thin line between
        // them, instead of joining them with a slash.
        return {dashboardPaymentText(r.poDueAmount) + QLatin1Char('\n') + dashboardPaymentText(r.poOverDueAmount),
                dashboardPaymentText(r.woWorkDoneAmount) + QLatin1Char('\n') + dashboardPaymentText(r.woDueAmount)};
    case DashboardGroup::Sales:
        return {pair(textOr(r.total_sold, kDash), textOr(r.total_unsold, kZero)),
                pair(textOr(r.collectable, kDash), textOr(r.collected, kZero)), textOr(r.sales_balance, kZero)};
    case DashboardGroup::Dpr:
        return {textOr(r.dpr, kDash)};
    }
    // A value outside the known groups gives no texts, so its cell is painted as an empty box.
    return {};
}

DashboardTarget dashboardTarget(const model::MasterDashboardElement &r, DashboardGroup group, int sub)
{
    switch (group) {
    case DashboardGroup::Permission:
        return DashboardTarget::Permissions;
    case DashboardGroup::Orders:
    case DashboardGroup::InvoiceAmount:
        return DashboardTarget::AccountManagement;
    case DashboardGroup::Invoices:
    case DashboardGroup::Payments:
        // Share 0 is the PO column and share 1 the WO column, and each opens a different module.
        return sub == 0 ? DashboardTarget::AccountManagement : DashboardTarget::Contracts;
    case DashboardGroup::Sales:
        return DashboardTarget::Sales;
    case DashboardGroup::Dpr:
        // Only a report text that is present but empty makes the cell inactive. A missing one,
        // shown as a dash, still opens the report list.
        return r.dpr && r.dpr->isEmpty() ? DashboardTarget::None : DashboardTarget::ReportList;
    }
    return DashboardTarget::None;
}

// Accepts only a web address with a host and returns an empty QUrl for everything else, such as a
// relative path like "reports/day.pdf". The link text and the opening of the report both go
// through here, so no link is drawn for an address that would be refused.
QUrl dashboardReportUrl(const model::MasterDashboardElement &r)
{
    if (!r.dpr_url || r.dpr_url->trimmed().isEmpty())
        return {};
    const QUrl url(r.dpr_url->trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

QString dashboardReportLinkText(const model::MasterDashboardElement &r)
{
    const QUrl url = dashboardReportUrl(r);
    if (url.isEmpty())
        return {};
    const QString path = url.path();
    // Takes what follows the last slash, so "/reports/day.pdf" gives "day.pdf"; a query isn't part
    // of the path. A path ending in a slash gives an empty text, and the row then shows no link.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace orvane::budget
