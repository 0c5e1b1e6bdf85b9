#pragma once

#include <QString>
#include <QStringList>

namespace orvane::shell {

// The named routes of the application root, in registration order. The screens
// are registered by their modules (ui::RouteRegistry); this table is the one
// place that lists the names and what argument each route takes. A route whose
// module is not built opens nothing (the registry logs it).
//
//   "/tutorial"                     TutorialScreen          (sign-in)          none
//   "/dashboard"                    SideMenuScreen          (sign-in)          none
//   "/permissions"                  Permissions             (legal)            NotificationArgs
//   "/legal"                        LegalScreen             (legal)            NotificationArgs
//   "/budgetScreen"                 BudgetScreen            (budget)           NotificationArgs
//   "/sopScreen"                    SopScreen               (tasks)            NotificationArgs
//   "/tenantManagementScreen"       TenantManagementList    (tenants)          NotificationArgs
//   "/statusOfSupplyViewScreen"     StatusOfSupplyView      (purchase)         NotificationArgs or none
//   "/orderHistoryViewScreen"       OrderHistoryView        (excavation)       NotificationArgs or none
//   "/myContractsDetailViewScreen"  MyContractsDetailView   (contracts)        NotificationArgs
//   "/dailyProgressReportScreen"    DailyProgressReport     (dpr)              NotificationArgs
//   "/checklistScreen"              CheckListScreen         (rcc)              NotificationArgs
//   "/issueRccReportScreen"         IssueRccReport          (rcc)              NotificationArgs
//   "/architechCertificate"         ArchitechCertificate    (rcc)              NotificationArgs
//   "/checkListMasonryScreen"       CheckListMasonryScreen  (masonry)          NotificationArgs
//   "/issueMasonryReportScreen"     IssueMasonryReport      (masonry)          NotificationArgs
//   "/masonryStatusScreen"          MasonryStatusScreen     (masonry)          NotificationArgs
//   "/poRequestedViewScreen"        PoRequestedView         (accounts)         NotificationArgs
//   "/woRequestedViewScreen"        WoRequestedView         (workorders)       NotificationArgs
//   "/paymentRequestedViewScreen"   PaymentRequestedView    (payments)         none (ignores any)
//
// "NotificationArgs or none": pushed without an argument, the screen gets the
// side-menu default (project "ALL PROJECT", empty ids, navigation_flag "SideMenu").
// "NotificationArgs": pushed without an argument, nothing opens (logged).
// "none": the screen reads no argument; one given is ignored.
// "/" is not registered: it stands for the root's current home page.
struct AppRoute {
    enum Argument { None, Required, OrSideMenuDefault };
    const char *name;
    const char *screen;
    Argument argument;
};

namespace Route {
inline const QString tutorial = QStringLiteral("/tutorial");
inline const QString dashboard = QStringLiteral("/dashboard");
inline const QString home = QStringLiteral("/");
} // namespace Route

// The twenty routes above.
const QList<AppRoute> &appRoutes();
QStringList appRouteNames();

// Applies the argument rules of the table to ui::RouteRegistry.
void installRouteRules();

// The table's routes that no module has registered a screen for.
QStringList missingRoutes();

} // namespace orvane::shell
