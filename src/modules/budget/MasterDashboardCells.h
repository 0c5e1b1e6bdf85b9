#pragma once

// What each cell of the master dashboard shows and where a tap on it leads.
// The table is eight columns: the project column, then seven groups of
// sub-columns, each group one tap target (two for the groups split into a
// purchase-order and a work-order half).
//
// Texts: pairs joined by a bare "/"; "amount" is currencyFormatWothoutSymbol
// (Indian grouping, two decimals, "-" before a negative, no symbol). A figure
// the server leaves out shows "0" where the dashboard always showed a zero
// (permission counts, the second figure of the sales pairs, the balance, the
// payments), else "-"; a payments text that is not a number shows "-".

#include "modules/budget/MasterDashboardModel.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvane::budget {

enum class DashboardGroup { Permission, Orders, Invoices, InvoiceAmount, Payments, Sales, Dpr };
inline constexpr int kDashboardGroupCount = 7;

enum class DashboardTarget {
    None,
    Permissions,       // route "/permissions"
    AccountManagement, // "AccountManagementView"
    Contracts,         // "MycontractListView" (group_flag "1") or "MyContractsView"
    Sales,             // "SalesManagementView"
    ReportList,        // route "/dailyProgressReportScreen"
};

struct DashboardColumn {
    QString title;
    QStringList subHeaders;
};

// The seven groups' titles and sub-headers, in table order.
const QList<DashboardColumn> &dashboardColumns();

// The sub-column texts of a group for one row. A "Payments" sub-column holds
// its upper and lower amount separated by "\n" (drawn with a thin line between).
QStringList dashboardCellTexts(const model::MasterDashboardElement &row, DashboardGroup group);

// Where a tap on sub-column `sub` of a group leads for this row (the DPR
// cell: the report list, nothing when `dpr` is empty text).
DashboardTarget dashboardTarget(const model::MasterDashboardElement &row, DashboardGroup group, int sub);

// The DPR link: the address when `dpr_url` is an http or https address with
// a host, else empty; its text is the last segment of the address's path.
QUrl dashboardReportUrl(const model::MasterDashboardElement &row);
QString dashboardReportLinkText(const model::MasterDashboardElement &row);

// A payments amount: missing reads "0"; a text that is not a number shows "-".
QString dashboardPaymentText(const std::optional<QString> &amount);

} // namespace orvane::budget
